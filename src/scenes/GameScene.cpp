// Builds the game scene's board objects and the templates and sprites of board construction, and
// opens a stage text on them.
#include "scenes/GameScene.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "board/CreateSourceAnimation.h"
#include "board/GameFieldAnim.h"
#include "board/GrassSquare.h"
#include "board/Item.h"
#include "board/LevelManager.h"
#include "board/Square.h"
#include "board/StageText.h"
#include "companions/FriendSkillCounter.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "flow/EventsListener.h"
#include "foundation/GameSession.h"
#include "scenes/GameHud.h"
#include "scenes/GameSceneData.h"
#include "scenes/GameSceneHints.h"
#include "scenes/GameSceneServices.h"
#include "scenes/GameSceneSwap.h"
#include "scenes/RunningStage.h"
#include "scenes/SceneBuild.h"
#include "scenes/ShowEffects.h"
#include "scenes/StageBackgrounds.h"

namespace game::GameScene {
namespace {

using GameSceneData::kItemSortingLayer;
using GameSceneData::kSquareSortingLayer;

// Drawing orders the templates start with; construction sets the layers' own.
constexpr int kCoverOrder = GameSceneData::kSquareOrder + 1;  // over its cell
constexpr int kMarkerOrder = 4;
constexpr int kFigureOrder = 4;
constexpr int kFigureContentOrder = 5;
constexpr int kLinkOrder = 1;

constexpr float kBreakSeconds = 0.35f;
constexpr float kBreakGrowth = 1.3f;
constexpr float kHalfCell = 0.6f;
constexpr float kCameraMargin = 1.2f;  // the view holds the board with this much room around it
// The display's bands above and below the board, in canvas units of its 1080-unit-wide canvas; the top
// one holds the display's panel and, under it, the companion's running stage.
constexpr float kRunningStageBand = 280;
constexpr float kHudTopBand = kHudTopHeight + kRunningStageBand;
constexpr float kHudBottomBand = 230;
constexpr float kLeastBoardShare = 0.3f;

using scenes::Child;
using scenes::Renderer;

fe::Sprite Named(std::string_view name) {
    return fe::Sprite::Named(name);
}

std::vector<fe::Sprite> NumberedSprites(std::string_view prefix, int first, int last) {
    std::vector<fe::Sprite> sprites;
    for (int n = first; n <= last; ++n) sprites.push_back(Named(fmt::format("{}{}", prefix, n)));
    return sprites;
}

// By number; the entries before first stay without a look.
std::vector<fe::Sprite> SpritesFrom(std::string_view prefix, int first, int count) {
    std::vector<fe::Sprite> sprites(static_cast<std::size_t>(first));
    for (int n = first; n < count; ++n) sprites.push_back(Named(fmt::format("{}{}", prefix, n)));
    return sprites;
}

// The break of a layer: it swells and fades. Its animator is off until the layer breaks.
std::shared_ptr<const fe::AnimatorController> BreakController() {
    static const std::shared_ptr<const fe::AnimatorController> controller = [] {
        auto clip = std::make_shared<fe::AnimationClip>("break", kBreakSeconds);
        clip->SetCurve(fe::AnimProperty::Scale, {{0, 1}, {kBreakSeconds, kBreakGrowth}});
        clip->SetCurve(fe::AnimProperty::Alpha, {{0, 1}, {kBreakSeconds, 0}});
        auto made = std::make_shared<fe::AnimatorController>("Layer");
        made->AddState("break", clip);
        return made;
    }();
    return controller;
}

fe::Template LayerTemplate(std::string name, std::string sprite, std::string_view layer) {
    return {name, [sprite = std::move(sprite), layer = std::string(layer)](fe::GameObject& go) {
                Renderer(go, sprite, layer, 0);
                auto& animator = go.AddComponent<fe::Animator>();
                animator.SetController(BreakController());
                animator.SetEnabled(false);
            }};
}

// A chain layer with its four links to chains of its colour beside it, in top, bottom, left, right.
fe::Template ChainTemplate(std::string name, std::string sprite, std::string link) {
    const fe::Template plain = LayerTemplate(std::move(name), std::move(sprite), kItemSortingLayer);
    return {plain.name, [plain, link = std::move(link)](fe::GameObject& go) {
                plain.build(go);
                fe::GameObject&   holder = Child(go, "connectors");
                const fe::Vector3 sides[] = {
                    {0, kHalfCell, 0}, {0, -kHalfCell, 0}, {-kHalfCell, 0, 0}, {kHalfCell, 0, 0}};
                const char* names[] = {"top", "bottom", "left", "right"};
                for (int k = 0; k < 4; ++k) {
                    fe::GameObject& connector = Child(holder, names[k]);
                    connector.transform().localPosition = sides[k];
                    connector.transform().localEulerAngles.z = k < 2 ? 90.0f : 0.0f;
                    Renderer(connector, link, kItemSortingLayer, kLinkOrder);
                    connector.SetActive(false);
                }
            }};
}

fe::Template SquareWithCover() {
    const fe::Template cell = GameSceneData::SquareTemplate();
    return {cell.name, [cell](fe::GameObject& go) {
                cell.build(go);
                Square*         square = go.GetComponent<Square>();
                fe::GameObject& grass = Child(go, "grass");
                auto&           spr = Renderer(grass, "grass_1", kSquareSortingLayer, kCoverOrder);
                spr.SetEnabled(false);
                auto& cover = grass.AddComponent<GrassSquare>();
                cover.spr = spr;
                cover.sprites = {Named("grass_0"), Named("grass_1"), Named("grass_2")};
                if (square) {
                    cover.square = *square;
                    square->grassSquare = cover;
                }
            }};
}

fe::Template GeneratorTemplate() {
    return {"generator", [](fe::GameObject& go) {
                auto& figure = go.AddComponent<CreateSourceAnimation>();
                for (int state = 0; state < 3; ++state) {
                    fe::GameObject& part = Child(go, fmt::format("mechine_{}", state));
                    Renderer(part, fmt::format("generator_{}", state), kItemSortingLayer, kFigureOrder);
                    part.SetActive(state == 0);
                    figure.mechines.emplace_back(part);
                }
                figure.content_spr =
                    Renderer(Child(go, "content"), {}, kItemSortingLayer, kFigureContentOrder);
            }};
}

fe::Template MarkerTemplate(std::string name, std::string sprite) {
    return {name, [sprite = std::move(sprite)](fe::GameObject& go) {
                Renderer(go, sprite, kItemSortingLayer, kMarkerOrder);
            }};
}

void SetConstructionReferences(LevelManager& level) {
    level.squarePrefab = SquareWithCover();
    level.squareSprite1 = Named(kSecondChequerSprite);
    level.outline1 = Named(kOutlineEdgeSprite);
    level.outline2 = Named(kOutlineInnerCornerSprite);
    level.outline3 = Named(kOutlineOuterCornerSprite);
    level.sourcePrefab = GeneratorTemplate();
    level.source_content =
        SpritesFrom("source_", static_cast<int>(CreateSource::ADD_TIMER), kCreateSourceCount);

    // Base blocks lie under the pieces; every other obstacle stands over them.
    level.blockPrefab = LayerTemplate("block", "block_1", kSquareSortingLayer);
    level.doubleBlock = NumberedSprites("block_", 1, 2);
    const auto over = [](std::string name, std::string sprite) {
        return LayerTemplate(std::move(name), std::move(sprite), kItemSortingLayer);
    };
    level.wireBlockPrefab = over("wire", "wire");
    level.liteWireBlockPrefab = over("lite_wire", "lite_wire");
    level.solidBlockPrefab = over("solid", "solid");
    level.thrivingBlockPrefab = over("thriving", "thriving");
    level.excrementBlockPrefab = over("excrement", "excrement_1");
    level.doubleExcrementBlockPrefab = over("double_excrement", "excrement_2");
    level.gravityBlockPrefab = over("gravity_block", "gravity_block");
    level.timeBlockPrefab = over("time_block", "time_block");
    level.truckPrefab = over("truck", "truck");
    level.truckTargetPrefab = over("truck_target", "truck_target");
    for (int i = 0; i < 3; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        level.undestroyBlockPrefabs[at] =
            over(fmt::format("undestroyable_{}", i), fmt::format("undestroyable_{}", i));
        level.icePrefabs[at] = over(fmt::format("ice_{}", i + 1), fmt::format("ice_{}", i + 1));
        level.blueChainPrefabs[at] = ChainTemplate(fmt::format("chain_blue_{}", i + 1),
                                                   fmt::format("chain_blue_{}", i + 1), "chain_blue_link");
        level.redChainPrefabs[at] = ChainTemplate(fmt::format("chain_red_{}", i + 1),
                                                  fmt::format("chain_red_{}", i + 1), "chain_red_link");
    }
    level.doubleExcrement = NumberedSprites("excrement_", 1, 2);
    level.trippleExcrement = NumberedSprites("excrement_", 1, 3);
    level.ice_doubleblock_spr = NumberedSprites("ice_", 1, 3);
    level.blue_chain_spr = NumberedSprites("chain_blue_", 1, 3);
    level.red_chain_spr = NumberedSprites("chain_red_", 1, 3);

    level.teleport_Start = MarkerTemplate("teleport_start", "teleport_start");
    level.teleport_End = MarkerTemplate("teleport_end", "teleport_end");
    level.item_mask.clear();
    for (int d = 0; d < kDirectionCount; ++d)
        level.item_mask.push_back(GameSceneData::ItemMaskTemplate(static_cast<Direction>(d)));
    level.road_sprites = SpritesFrom("road_", static_cast<int>(Grass::ROAD_U2D), kGrassCount);
    level.itemLooks = GameSceneData::MakeItemSprites();
    level.itemPrefab = GameSceneData::ItemTemplate(level.itemLooks);
    ShowEffects::SetShowEffectReferences(level);
}

// The companion the stage's colour list starts with, until the companion choice provides one.
void EnsureCompanion(fe::Scene& scene, LevelManager& level) {
    FriendSkillCounter* counter = scene.FindObjectOfType<FriendSkillCounter>();
    if (!counter) counter = &scene.CreateObject("FriendSkillCounter").AddComponent<FriendSkillCounter>();
    if (!counter->choosing_friendInfo) counter->choosing_friendInfo = std::make_shared<FriendInfo>();
    level._FriendSkillCounter = *counter;
}

// The view holds the board where the fly-in leaves it, between the display's top and bottom bands.
void FitCamera(fe::Scene& scene, const LevelManager& level) {
    fe::GameObject* holder = &scenes::MainCameraObject(scene);
    fe::Camera*     camera = holder->GetComponent<fe::Camera>();
    if (!camera || !level.gameFieldAnim) return;
    const float       scale = kGameFieldScale;
    const float       width = level.squareWidth * static_cast<float>(level.maxCols) * scale;
    const float       height = level.squareHeight * static_cast<float>(level.maxRows) * scale;
    const fe::Vector3 rest = level.gameFieldAnim->originV3;
    const fe::Vector3 centre =
        level.SquareLocalPosition(0, 0) +
        fe::Vector3{level.squareWidth * static_cast<float>(level.maxCols - 1) / 2,
                    -level.squareHeight * static_cast<float>(level.maxRows - 1) / 2, 0};
    const float aspect = camera->aspect() > 0 ? camera->aspect() : 1;
    // The display is laid out on a canvas as wide as the screen: its bands' share of the height.
    const float unitsHigh = kHudReferenceWidth / aspect;
    const float top = kHudTopBand / unitsHigh, bottom = kHudBottomBand / unitsHigh;
    const float free = std::max(1 - top - bottom, kLeastBoardShare);
    const float size = std::max((height / 2 + kCameraMargin) / free, width / 2 / aspect + kCameraMargin);
    camera->orthographicSize = size;
    // The free band's middle, not the view's, lies on the board's centre.
    holder->transform().localPosition = {rest.x + centre.x * scale,
                                         rest.y + centre.y * scale + size * (top - bottom), -10};
}

// Every sprite a stage can show after it has loaded: the pieces of the colours in all their kinds and
// looks, and the layers its obstacles turn into as they are hit.
std::vector<std::string> StageSpriteNames(const LevelManager& level, const std::vector<int>& colours) {
    std::vector<std::string> names =
        GameSceneData::ItemSpriteNames(*GameSceneData::MakeItemSprites(), colours);
    for (const std::vector<fe::Sprite>* layers :
         {&level.doubleBlock, &level.doubleExcrement, &level.trippleExcrement, &level.ice_doubleblock_spr,
          &level.blue_chain_spr, &level.red_chain_spr, &level.road_sprites, &level.source_content})
        for (const fe::Sprite& s : *layers) names.push_back(s.name);
    names.push_back("thriving");  // it spreads to cells that had none
    // The display's: the clock of a time stage, the stars as they light up, the end of a stage.
    for (const char* hud : {"hud_moves", "hud_clock", "hud_trophy", "hud_bar", "star_mark", "star_lit",
                            "panel", "button", "grass_1", "block_1", "excrement_1", "truck"})
        names.emplace_back(hud);
    return names;
}

}  // namespace

LevelManager& BuildBoard(fe::Scene& scene) {
    LevelManager& level = scene.CreateObject("LevelManager").AddComponent<LevelManager>();
    LevelManager::THIS() = level;
    level.CreateCombineManager();
    LevelManager::Instance() = level;

    fe::GameObject& root = scene.CreateObject(std::string(kLevelRoot));
    level.Level = root;
    fe::GameObject& field = Child(root, "GameField");
    field.transform().localScale = {kGameFieldScale, kGameFieldScale, 1};
    field.AddComponent<fe::Animation>();
    level.gameFieldAnim = field.AddComponent<GameFieldAnim>();
    level.GameField = field;
    level.firstSquarePosition = {kFirstSquareX, kFirstSquareY};

    BuildStageBackgrounds(scene, level);

    EnsureCompanion(scene, level);
    RunningStage::Build(scene, level);
    SetConstructionReferences(level);
    GameSceneData::RegisterResources();
    BuildSwapInput(scene, level);
    BuildHints(scene, level);
    level.DebugSettings = GameSession::Current().debugSettings;
    BuildGameHud(scene, level);
    scene.CreateObject("EventsListener").AddComponent<EventsListener>();
    WireBoardServices(level);
    WireFlowServices(level);
    return level;
}

namespace {

// The board of the stage the controller has just read, without the flow around a stage: its score
// and goals start over and the board is built.
void BuildLoadedStage(LevelManager& level, const bool firstFill) {
    LevelManager::Score(0);
    level.PrepareGoals();
    level.GenerateLevel();
    level.GenerateOutline();
    // The first fill sets the stage's boosts and cell links itself; without it they are set here.
    if (firstFill)
        level.ReGenLevel();
    else
        level.SetPreBoostAndSquareSetting();
}

}  // namespace

bool OpenStage(LevelManager& level, const std::string_view stageText, const bool firstFill) {
    level.ProcessGameDataFromString(stageText);
    if (!level.levelLoaded) return false;
    BuildLoadedStage(level, firstFill);
    return true;
}

bool OpenStageNumber(LevelManager& level, const int stage, const bool firstFill) {
    if (!level.LoadDataFromLocal(stage)) return false;
    BuildLoadedStage(level, firstFill);
    return true;
}

}  // namespace game::GameScene

namespace game {

bool BuildGameScene(fe::Scene& scene, const std::string& stageFile, std::string* why) {
    LevelManager& level = GameScene::BuildBoard(scene);
    const auto    refuse = [&](const std::string& line) {
        fe::Log::Write(line);
        if (why) *why = line;
        GameScene::FitCamera(scene, level);
        return false;
    };
    std::ifstream in(stageFile, std::ios::binary);
    if (!in) return refuse(fmt::format("(ERROR) Stage file cannot be read: {}", stageFile));
    // One byte past the longest text a stage may have is enough for the parser to refuse a longer one.
    std::string text(kMaxStageTextBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    // Checked now, on a stream of its own, so that a refused file ends the run before it starts; the
    // stage's preparation reads it again.
    fe::RandomStream      check(1);
    const StageTextResult checked = ParseStageText(text, 0, check);
    if (!checked.ok()) {
        level.stageTextRefusal = StageTextErrorLine(checked.error);
        return refuse(level.stageTextRefusal);
    }
    // The developer's stage is entered at once: prepared, built and played as a stage of the game, its
    // end shown on the board.
    level.developerStageText = std::move(text);
    level.startState = GameState::PrepareGame;
    GameSession::Current().OnLevelLoaded.Subscribe(level, [controller = fe::Ref<LevelManager>(level)] {
        if (controller) GameScene::FitCamera(controller->gameObject().scene(), *controller);
    });
    // Made now: the first stripe or bomb must not stop a frame of play to paint. The colours are drawn
    // as the stage is prepared, so every colour is made.
    fe::SpriteLibrary::Current().Prepare(GameScene::StageSpriteNames(level, {0, 1, 2, 3, 4, 5}));
    return true;
}

}  // namespace game
