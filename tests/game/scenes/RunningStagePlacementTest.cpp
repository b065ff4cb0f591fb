// The companion's running stage is seen while a stage plays: on the tallest and the widest screens the
// game supports, its root stands in the camera's view between the board's top edge and the display's
// top panel, the figure is drawn there, and where no band is left over the board it is seen through the
// window in the display's top panel, still clear of the board.
#include <gtest/gtest.h>

#include <string>

#include "board/GameFieldAnim.h"
#include "board/LevelManager.h"
#include "companions/FriendBehaviour.h"
#include "companions/FriendsAnimationRootManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/headless/Harness.h"
#include "engine/render/Camera.h"
#include "engine/render/Screenshot.h"
#include "engine/storage/Prefs.h"
#include "foundation/AdaptiveUIManager.h"
#include "foundation/storage/PlainPrefsKeys.h"
#include "scenes/GameHud.h"
#include "scenes/GameScene.h"
#include "scenes/RunningStage.h"
#include "scenes/Scenes.h"

namespace game {
namespace {

constexpr int kShotWidth = 270;

struct Screen {
    const char* name;
    int         height;  // of a 1080-wide screen
};
constexpr Screen kTallest{"19.5:9", 2340};
constexpr Screen kWidest{"4:3", 1440};

// The world's y of the display's lower edge and of the board's top edge at rest.
float HudBottom(const fe::Camera& camera) {
    const float perUnit = 2 * camera.orthographicSize * camera.aspect() / GameScene::kHudReferenceWidth;
    return camera.transform().position().y + camera.orthographicSize - GameScene::kHudTopHeight * perUnit;
}
float BoardTop(const LevelManager& level) {
    const float scale = level.GameField->transform().lossyScale().y;
    return level.gameFieldAnim->originV3.y +
           (level.SquareLocalPosition(0, 0).y + level.squareHeight / 2) * scale;
}

// A stage file's scene on a screen of that shape, run past its fly-in with a companion on the stage.
class RunningStagePlacement : public ::testing::Test {
  protected:
    void Open(const Screen& screen, const std::string& stageFile) {
        fe::Screen::SetSize(1080, screen.height);
        RegisterScenes();
        fe::SceneManager::Register("stage_file", [stageFile](fe::Scene& scene) {
            fe::GameObject& camera = scene.CreateObject("Main Camera");
            camera.tag = "MainCamera";
            camera.AddComponent<fe::Camera>();
            ASSERT_TRUE(BuildGameScene(scene, stageFile));
        });
        fe::SceneManager::LoadSceneNow("stage_file");
        stage = fe::SceneManager::GetActiveScene().FindObjectOfType<FriendsAnimationRootManager>();
        ASSERT_NE(stage, nullptr);
        stage->SetFriendBasicInfo(1, 1);
        stage->SetFriendObj();
        stage->SetGroundObj(0);
        h.Step(120);
        ASSERT_EQ(LevelManager::THIS()->GameStatus, GameState::Playing);
    }
    void TearDown() override { fe::Screen::SetSize(1080, 1920); }

    // The stage's root and extent lie in the view, over the board, under the display.
    void ExpectInBand(const Screen& screen) const {
        SCOPED_TRACE(screen.name);
        const fe::Camera& camera = *fe::Camera::main();
        const fe::Vector3 root = stage->transform().position();
        const float       scale = stage->transform().localScale.y;
        const fe::Vector3 onScreen = camera.WorldToScreenPoint(root);
        EXPECT_GT(onScreen.x, 0);
        EXPECT_LT(onScreen.x, static_cast<float>(fe::Screen::width()));
        EXPECT_GT(onScreen.y, 0);
        EXPECT_LT(onScreen.y, static_cast<float>(fe::Screen::height()));
        EXPECT_GE(scale, RunningStage::kLeastScale);
        EXPECT_GT(root.y + RunningStage::kStageBottom * scale, BoardTop(*LevelManager::THIS()));
        EXPECT_LT(root.y + RunningStage::kStageTop * scale, HudBottom(camera));
    }

    // The figure's torso and the drum under its feet are drawn over the stage's background.
    void ExpectDrawn(const Screen& screen) const {
        const int        shotHeight = kShotWidth * screen.height / 1080;
        const fe::Bitmap shot =
            fe::RenderToPixels(fe::SceneManager::GetActiveScene(), kShotWidth, shotHeight);
        const fe::Camera& camera = *fe::Camera::main();
        const auto        pixel = [&](fe::Vector3 world) {
            const fe::Vector3 at = camera.WorldToScreenPoint(world);
            return shot.At(static_cast<int>(at.x * kShotWidth / 1080),
                                  shotHeight - 1 -
                                      static_cast<int>(at.y * static_cast<float>(shotHeight) /
                                                static_cast<float>(screen.height)));
        };
        const fe::Vector3    root = stage->transform().position();
        const float          scale = stage->transform().localScale.y;
        const fe::Rgba       beside = pixel(root + fe::Vector3{0.8f * scale, 1.3f * scale, 0});
        const fe::Transform* torso = stage->choosing_FriendBehaviour->transform().Find("body/torso");
        ASSERT_NE(torso, nullptr);
        EXPECT_NE(pixel(torso->position()), beside) << "the figure";
        EXPECT_NE(pixel(root + fe::Vector3{0, -0.2f * scale, 0}), beside) << "the drum";
    }

    fe::Harness                  h;
    FriendsAnimationRootManager* stage = nullptr;
};

TEST_F(RunningStagePlacement, TheStageStandsBetweenTheBoardAndTheDisplayAndIsDrawnThere) {
    for (const Screen& screen : {kTallest, kWidest}) {
        SCOPED_TRACE(screen.name);
        Open(screen, std::string(FERRUMO_SOURCE_DIR) + "/assets/stages/stage10.txt");
        ExpectInBand(screen);
        ExpectDrawn(screen);
    }
}

// The screen adaptation's camera leaves a full board almost no band under the display (none at all on
// the widest screens): there the stage shows through the display's window, over the board's top edge.
TEST_F(RunningStagePlacement, UnderTheAdaptationsCameraTheStageShowsThroughTheDisplaysWindow) {
    for (const Screen& screen : {kTallest, kWidest}) {
        SCOPED_TRACE(screen.name);
        Open(screen, std::string(FERRUMO_SOURCE_DIR) + "/assets/stages/stage10.txt");
        fe::Prefs::SetInt(plain_keys::OpenLevel, 10);
        LevelManager& level = *LevelManager::THIS();
        auto&         adaptive =
            fe::SceneManager::GetActiveScene().CreateObject("Fit").AddComponent<AdaptiveUIManager>();
        const fe::Camera& camera = *fe::Camera::main();
        adaptive.SetAdaptiveUI(level.maxCols, level.maxRows, 1, *fe::Camera::main());
        h.Step();
        EXPECT_LT(HudBottom(camera) - BoardTop(level),
                  RunningStage::kLeastScale * (RunningStage::kStageTop - RunningStage::kStageBottom));

        // In the window, in canvas units from the display's top edge and the screen's middle.
        const float perUnit = 2 * camera.orthographicSize * camera.aspect() / GameScene::kHudReferenceWidth;
        const fe::Vector3 view = camera.transform().position() + fe::Vector3{0, camera.orthographicSize, 0};
        const fe::Vector3 root = stage->transform().position();
        const float       scale = stage->transform().localScale.y;
        EXPECT_GE(scale, RunningStage::kLeastScale);
        EXPECT_GT((root.x - view.x) / perUnit, GameScene::kHudWindowLeft);
        EXPECT_LT((root.x - view.x) / perUnit, GameScene::kHudWindowRight);
        EXPECT_LT(root.y + RunningStage::kStageTop * scale, view.y + GameScene::kHudWindowTop * perUnit);
        const float bottom = root.y + RunningStage::kStageBottom * scale;
        EXPECT_GT(bottom, view.y + GameScene::kHudWindowBottom * perUnit);
        EXPECT_GT(bottom, BoardTop(level)) << "the board's cells stay clear";
        ExpectDrawn(screen);
    }
}

TEST(RunningStageBand, TheStageTakesTheBandsMiddleAtMostItsOwnSize) {
    const float height = RunningStage::kStageTop - RunningStage::kStageBottom;
    const float m = RunningStage::kBandMargin;
    struct Case {
        float boardTop, hudBottom, scale;
        bool  shown;
    };
    const Case cases[] = {
        {0, 2 * height + 2 * m, 1, true},                                   // roomy: its own size
        {1, 1 + height / 2 + 2 * m, 0.5f, true},                            // half the room: half the size
        {0, RunningStage::kLeastScale * height + 2 * m - 0.01f, 1, false},  // too low to read
        {3, 2, 1, false},                                                   // the display covers the board
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hudBottom);
        const RunningStage::Placement at = RunningStage::PlaceInBand(c.boardTop, c.hudBottom, 0.5f);
        EXPECT_EQ(at.shown, c.shown);
        EXPECT_FLOAT_EQ(at.scale, c.scale);
        if (!c.shown) {
            EXPECT_EQ(at.position.x, RunningStage::kParkedPlace.x);
            continue;
        }
        EXPECT_FLOAT_EQ(at.position.x, 0.5f);
        const float bottom = at.position.y + RunningStage::kStageBottom * at.scale;
        const float top = at.position.y + RunningStage::kStageTop * at.scale;
        EXPECT_NEAR(bottom - c.boardTop, c.hudBottom - top, 1e-4f) << "centred";
        EXPECT_GE(bottom, c.boardTop + m - 1e-4f);
    }
}

}  // namespace
}  // namespace game
