// The running stage's objects: figures, grounds, scenery records and their paths round the drum.
#include "scenes/RunningStage.h"

#include <fmt/format.h>

#include <cmath>
#include <memory>
#include <string>

#include "board/LevelManager.h"
#include "companions/FriendDataManager.h"
#include "companions/FriendSkillCounter.h"
#include "companions/FriendsAnimationRootManager.h"
#include "companions/GroundManager.h"
#include "companions/RotGroundObjBehaviour.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "foundation/GameSession.h"
#include "foundation/LinkManager.h"
#include "scenes/FriendFigures.h"
#include "scenes/SceneBuild.h"

namespace game::RunningStage {
namespace {

using scenes::Child;
using scenes::Renderer;

constexpr std::string_view kLayer = FriendFigures::kFigureLayer;
constexpr float            kDrumRadius = 1.0f;
// The stage stands apart, out of the main camera's view, so that it never covers the board; a camera
// and picture of its own are what can bring it into the display's top band.
constexpr fe::Vector3 kStagePlace{-1000, 0, 0};

// Where the scenery objects stand on their way round: from the far right across past the figure.
constexpr float kPathStartDegrees = 60;
constexpr float kPathEndDegrees = -60;

// The scenery of every ground, by name, side, first entry and drawing order.
struct SceneryLook {
    const char*  name;
    DistanceMode mode;
    float        enter;
    int          order;
};
constexpr SceneryLook kScenery[] = {
    {"tree", DistanceMode::FOREGROUND, 20, 2},
    {"rock", DistanceMode::FOREGROUND, 140, 1},
    {"cloud", DistanceMode::BACKGROUND, 260, 0},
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

fe::Template SceneryTemplate(std::string sprite, int order) {
    return {sprite, [sprite, order](fe::GameObject& go) {
                auto& animator = go.AddComponent<fe::Animator>();
                animator.SetController(PathController());
                auto& scenery = go.AddComponent<RotGroundObjBehaviour>();
                scenery.animator = animator;
                go.AddComponent<RotGroundPath>().animator = animator;
                Renderer(Child(go, "look"), sprite, kLayer, order);
            }};
}

void BuildGround(fe::GameObject& grounds, int index) {
    fe::GameObject& go = Child(grounds, fmt::format("ground_{}", index));
    fe::GameObject& drum = Child(go, "drum");
    drum.transform().localPosition = {0, -0.3f, 0};
    Renderer(drum, fmt::format("ground_drum_{}", index), kLayer, -2);
    auto& ground = go.AddComponent<GroundManager>();
    ground.rot_Obj = drum.transform();
    ground.movable_distance = kMovableDistance;
    ground.ground_objs_background_spawn_point = Child(go, "background");
    ground.ground_objs_foreground_spawn_point = Child(go, "foreground");
    for (const SceneryLook& look : kScenery) {
        SprOnRotGround record;
        record.name = look.name;
        record.obj = SceneryTemplate(fmt::format("ground_{}_{}", look.name, index), look.order);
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
    root.transform().localPosition = kStagePlace;
    fe::GameObject& figures = Child(root, "fd_transform");
    fe::GameObject& extras = Child(root, "ground_dependent");
    fe::GameObject& grounds = Child(root, "grounds");
    for (int g = 0; g < kGrounds; ++g) BuildGround(grounds, g);

    auto& stage = root.AddComponent<FriendsAnimationRootManager>();
    stage.fd_transform = figures.transform();
    stage.friend_obs = FriendFigures::FigureTemplates(GameSession::Current().debugSettings);
    for (const auto& [field, name] : {std::pair{&stage.ground_dependent_obs_5, "ground_dependent_obs_5"},
                                      std::pair{&stage.ground_dependent_obs_7, "ground_dependent_obs_7"}}) {
        fe::GameObject& extra = Child(extras, name);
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

void Connect(fe::Scene& scene, LinkManager& hub) {
    if (auto* stage = scene.FindObjectOfType<FriendsAnimationRootManager>()) {
        hub.FriendsAnimationRootManager = *stage;
        stage->_LinkManager = hub;
    }
    if (auto* choice = scene.FindObjectOfType<FriendDataManager>()) hub.FriendDataManager = *choice;
}

}  // namespace game::RunningStage
