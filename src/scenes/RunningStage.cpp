// The running stage's objects: figures, grounds, scenery records and their paths round the drum.
#include "scenes/RunningStage.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "board/GameFieldAnim.h"
#include "board/LevelManager.h"
#include "companions/FriendDataManager.h"
#include "companions/FriendSkillCounter.h"
#include "companions/FriendsAnimationRootManager.h"
#include "companions/GroundManager.h"
#include "companions/RotGroundObjBehaviour.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "foundation/GameSession.h"
#include "foundation/LinkManager.h"
#include "scenes/FriendFigures.h"
#include "scenes/GameHud.h"
#include "scenes/PlaceholderGround.h"
#include "scenes/SceneBuild.h"

namespace game::RunningStage {
namespace {

using scenes::Child;
using scenes::Renderer;

constexpr std::string_view kLayer = FriendFigures::kFigureLayer;

// Where the scenery objects stand on their way round the drum's crown: from the right across past the
// figure, who stands on the crown's top.
constexpr float kPathStartDegrees = 48;
constexpr float kPathEndDegrees = -48;
// A cloud drifts this far over the path; the two extras stand behind the figure.
constexpr float       kCloudHeight = 1.05f;
constexpr fe::Vector3 kExtraPlaces[] = {{-0.75f, -0.12f, 0}, {0.7f, 0.12f, 0}};

// The scenery of every ground, by name, side, first entry and drawing order.
struct SceneryLook {
    const char*  name;
    DistanceMode mode;
    float        enter;
    int          order;
    float        lift;  // how far the picture floats over the path
};
constexpr SceneryLook kScenery[] = {
    {"tree", DistanceMode::FOREGROUND, 20, 2, 0},
    {"rock", DistanceMode::FOREGROUND, 140, 1, 0},
    {"cloud", DistanceMode::BACKGROUND, 260, 0, kCloudHeight},
};
constexpr float kPresetProgress = 0.3f;

// Moves its object along an arc over the drum by the animator's "progress".
class RotGroundPath : public fe::Behaviour {
  public:
    fe::Ref<fe::Animator> animator;

  protected:
    void LateUpdate() override {
        if (!animator) return;
        const float progress = animator->GetFloat(RotGroundObjBehaviour::kProgress);
        const float degrees = kPathStartDegrees + (kPathEndDegrees - kPathStartDegrees) * progress;
        const float radians = degrees * 3.14159265f / 180;
        transform().localPosition = {kDrumRadius * std::sin(radians), kDrumRadius * (std::cos(radians) - 1),
                                     0};
    }
};

std::shared_ptr<const fe::AnimatorController> PathController() {
    static const std::shared_ptr<const fe::AnimatorController> controller = [] {
        auto made = std::make_shared<fe::AnimatorController>("RotGroundObj");
        made->AddState("path", std::make_shared<fe::AnimationClip>("path", 1.0f, fe::WrapMode::Loop));
        made->AddParameter(std::string(RotGroundObjBehaviour::kProgress), fe::AnimatorParameterType::Float);
        return made;
    }();
    return controller;
}

// The picture stands on the path (its foot on it), or floats lift over it.
fe::Template SceneryTemplate(std::string sprite, int order, float lift = 0) {
    return {sprite, [sprite, order, lift](fe::GameObject& go) {
                auto& animator = go.AddComponent<fe::Animator>();
                animator.SetController(PathController());
                auto& scenery = go.AddComponent<RotGroundObjBehaviour>();
                scenery.animator = animator;
                go.AddComponent<RotGroundPath>().animator = animator;
                fe::GameObject& look = Child(go, "look");
                look.transform().localPosition = {0, fe::Sprite::Named(sprite).size.y / 2 + lift, 0};
                Renderer(look, sprite, kLayer, order);
            }};
}

// Keeps the stage in the band over the board, in the camera's view, or out of view without a board.
class RunningStagePlacement : public fe::Behaviour {
  protected:
    void LateUpdate() override {
        const LevelManager* level = LevelManager::THIS().get();
        const fe::Camera*   camera = fe::Camera::main();
        const Placement     at = level && camera ? PlaceNow(*level, *camera) : Placement{};
        transform().localPosition = at.position;
        transform().localScale = {at.scale, at.scale, 1};
    }
};

void BuildGround(fe::GameObject& grounds, int index) {
    fe::GameObject& go = Child(grounds, fmt::format("ground_{}", index));
    fe::GameObject& drum = Child(go, "drum");
    drum.transform().localPosition = {0, -kDrumSize.y / 2, 0};
    Renderer(drum, fmt::format("ground_drum_{}", index), kLayer, -2);
    auto& ground = go.AddComponent<GroundManager>();
    ground.rot_Obj = drum.transform();
    ground.movable_distance = kMovableDistance;
    ground.ground_objs_background_spawn_point = Child(go, "background");
    ground.ground_objs_foreground_spawn_point = Child(go, "foreground");
    for (const SceneryLook& look : kScenery) {
        SprOnRotGround record;
        record.name = look.name;
        record.obj = SceneryTemplate(fmt::format("ground_{}_{}", look.name, index), look.order, look.lift);
        record._DistanceMode = look.mode;
        record.enter_mileage = look.enter;
        record.order_in_layer = look.order;
        ground.sprOnRotGroundObjs.push_back(std::move(record));
    }
    PreSetSprOnRotGround preset;
    preset.name = "signpost";
    preset.obj = SceneryTemplate(fmt::format("ground_signpost_{}", index), 3);
    preset.animator_progress = kPresetProgress;
    preset.order_in_layer = 3;
    ground.pre_sprOnRotGroundObjs.push_back(std::move(preset));
    go.SetActive(index == 0);
}

}  // namespace

FriendsAnimationRootManager& Build(fe::Scene& scene, LevelManager& level) {
    fe::GameObject& root = scene.CreateObject("FriendsAnimationRoot");
    root.transform().localPosition = kParkedPlace;
    root.AddComponent<RunningStagePlacement>();
    fe::GameObject& figures = Child(root, "fd_transform");
    fe::GameObject& extras = Child(root, "ground_dependent");
    fe::GameObject& grounds = Child(root, "grounds");
    for (int g = 0; g < kGrounds; ++g) BuildGround(grounds, g);

    auto& stage = root.AddComponent<FriendsAnimationRootManager>();
    stage.fd_transform = figures.transform();
    stage.friend_obs = FriendFigures::FigureTemplates(GameSession::Current().debugSettings);
    int extraAt = 0;
    for (const auto& [field, name] : {std::pair{&stage.ground_dependent_obs_5, "ground_dependent_obs_5"},
                                      std::pair{&stage.ground_dependent_obs_7, "ground_dependent_obs_7"}}) {
        fe::GameObject& extra = Child(extras, name);
        extra.transform().localPosition = kExtraPlaces[extraAt++];
        Renderer(extra, name, kLayer, -1);
        extra.SetActive(false);
        *field = extra;
    }
    stage.choosing_ground_obj = grounds.transform().GetChild(0)->gameObject();

    auto& choice = scene.CreateObject("FriendDataManager").AddComponent<FriendDataManager>();
    choice._FriendsAnimationRootManager = stage;
    choice._FriendSkillCounter = level._FriendSkillCounter;
    return stage;
}

Placement PlaceInBand(const float boardTop, const float hudBottom, const float centreX) {
    const float low = boardTop + kBandMargin, high = hudBottom - kBandMargin;
    const float scale = std::min(1.0f, (high - low) / (kStageTop - kStageBottom));
    if (!(scale >= kLeastScale)) return {};
    // Centred in the band: a stage smaller than the band leaves room on both sides.
    const float middle = (low + high) / 2 - (kStageTop + kStageBottom) / 2 * scale;
    return {{centreX, middle, 0}, scale, true};
}

Placement PlaceNow(const LevelManager& level, const fe::Camera& camera) {
    const fe::GameObject* root = level.Level.get();
    const fe::GameObject* field = level.GameField.get();
    if (!root || !field || !root->activeInHierarchy() || !level.gameFieldAnim || level.squaresArray.empty() ||
        level.maxRows <= 0 || level.maxCols <= 0)
        return {};
    // The board's top edge and middle where the fly-in leaves it, not where it is on the way.
    const fe::Transform* parent = field->transform().parent();
    const fe::Vector3    rest =
        parent ? parent->TransformPoint(level.gameFieldAnim->originV3) : level.gameFieldAnim->originV3;
    const float       scale = field->transform().lossyScale().y;
    const fe::Vector3 first = level.SquareLocalPosition(0, 0);
    const float       top = rest.y + (first.y + level.squareHeight / 2) * scale;
    const float       middle =
        rest.x + (first.x + level.squareWidth * static_cast<float>(level.maxCols - 1) / 2) * scale;
    // The display's canvas is as wide as the screen, so its units follow the view's width.
    const float viewTop = camera.transform().position().y + camera.orthographicSize;
    const float viewMiddle = camera.transform().position().x;
    const float worldPerUnit = 2 * camera.orthographicSize * camera.aspect() / GameScene::kHudReferenceWidth;
    const Placement band = PlaceInBand(top, viewTop - GameScene::kHudTopHeight * worldPerUnit, middle);
    if (band.shown) return band;
    // No band over the board: the stage shows through the display's window, still clear of the board.
    const float windowBottom = viewTop + GameScene::kHudWindowBottom * worldPerUnit;
    return PlaceInBand(
        std::max(top, windowBottom), viewTop + GameScene::kHudWindowTop * worldPerUnit,
        viewMiddle + (GameScene::kHudWindowLeft + GameScene::kHudWindowRight) / 2 * worldPerUnit);
}

void Connect(fe::Scene& scene, LinkManager& hub) {
    if (auto* stage = scene.FindObjectOfType<FriendsAnimationRootManager>()) {
        hub.FriendsAnimationRootManager = *stage;
        stage->_LinkManager = hub;
    }
    if (auto* choice = scene.FindObjectOfType<FriendDataManager>()) hub.FriendDataManager = *choice;
}

}  // namespace game::RunningStage
