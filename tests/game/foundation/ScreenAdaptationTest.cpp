// Screen adaptation: the aspect bands, the camera tables by board size, the fit of the stage and map views
// for the window shapes the game meets, the older fitter kept off so the map keeps its size, and the two
// layout tools.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "board/LevelManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/headless/Harness.h"
#include "engine/render/Camera.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiBuild.h"
#include "foundation/AdaptiveUIManager.h"
#include "foundation/CameraFitter.h"
#include "foundation/GameSession.h"
#include "foundation/LayoutTools.h"
#include "scenes/FoundationObjects.h"
#include "scenes/GameScene.h"

namespace game {
namespace {

// The ratio is height over width, rounded to two decimals before the band is chosen, and the
// rounding can move a screen across an edge: 2159 / 1000 becomes 2.16 and falls in E, while 2154 /
// 1000 becomes 2.15 and stays in D. At the lower edge 1.77 is already B and 1.76 is still A.
TEST(AspectBands, ScreensFallIntoTheirBandsAndAnEdgeBelongsToTheHigherBand) {
    struct Case {
        // Height comes before width, as in the call to Aspect; swapping them would give ratios
        // below 1 for these screens.
        float      h, w, aspect;
        AspectBand band;
    };
    const Case cases[] = {
        {1920, 1080, 1.78f, AspectBand::B}, {2436, 1125, 2.17f, AspectBand::E},
        {3040, 1440, 2.11f, AspectBand::D}, {1024, 768, 1.33f, AspectBand::A},
        {1770, 1000, 1.77f, AspectBand::B}, {1769, 1000, 1.77f, AspectBand::B},
        {1764, 1000, 1.76f, AspectBand::A}, {2060, 1000, 2.06f, AspectBand::C},
        {2159, 1000, 2.16f, AspectBand::E}, {2154, 1000, 2.15f, AspectBand::D},
        {2340, 1080, 2.17f, AspectBand::E}, {1440, 1080, 1.33f, AspectBand::A},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        const float aspect = AdaptiveUIManager::Aspect(c.h, c.w);
        EXPECT_FLOAT_EQ(aspect, c.aspect);
        EXPECT_EQ(AdaptiveUIManager::BandOf(aspect), c.band);
    }
}

// Rows change the size but not the position: at 2.08 a board of 7 columns gets 7.9 with 9 rows and
// 7.5 with 7 rows, both at the same offset. The band changes both: 6 x 7 moves from 5.5 to 5.6 and
// from x -0.18 to -0.15 between 1.5 and 1.78.
TEST(CameraTables, SizeByColumnsRowsAndBandPositionByColumnsAndBand) {
    fe::Harness        h;
    AdaptiveUIManager& fit =
        fe::SceneManager::GetActiveScene().CreateObject("Fit").AddComponent<AdaptiveUIManager>();
    struct Case {
        int         cols, rows;
        float       aspect;
        float       size;
        fe::Vector3 position;
    };
    // The 4-column row gets 8.4 and (0, 0.1), the same as a 9 x 9 board on the tall phone in the
    // ViewFit tests, so a narrow board does not mean a small view.
    const Case cases[] = {
        {7, 9, 2.08f, 7.9f, {-0.1f, 0.25f, -10}}, {7, 7, 2.08f, 7.5f, {-0.1f, 0.25f, -10}},
        {7, 8, 1.33f, 6.8f, {-0.1f, 0.35f, -10}}, {6, 7, 1.5f, 5.5f, {-0.18f, 0.6f, -10}},
        {6, 7, 1.78f, 5.6f, {-0.15f, 0.6f, -10}}, {6, 9, 2.2f, 7.9f, {-0.15f, 0.3f, -10}},
        {5, 9, 2.12f, 5.0f, {-0.18f, 0.8f, -10}}, {8, 6, 1.78f, 7.1f, {-0.05f, 0.75f, -10}},
        {9, 9, 1.78f, 7.25f, {0, 0.6f, -10}},     {4, 6, 2.2f, 8.4f, {0, 0.1f, -10}},
        {9, 5, 2.06f, 7.7f, {0, 0.5f, -10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cols) + " x " + std::to_string(c.rows) + " at " +
                     std::to_string(c.aspect));
        EXPECT_FLOAT_EQ(fit.GetCameraSize(c.cols, c.rows, c.aspect), c.size);
        EXPECT_EQ(fit.GetCameraPosOffset(c.cols, c.rows, c.aspect), c.position);
    }
    // The arguments are height and width, in that order. 1920 / 1080 gives 1.78 and an offset of
    // 50; the taller 2436 / 1125 gives 2.17 and only 5.
    EXPECT_FLOAT_EQ(fit.GetUIAnchoredPosition(1920, 1080), 50);
    EXPECT_FLOAT_EQ(fit.GetUIAnchoredPosition(2436, 1125), 5);
}

// The game scene's view objects: the board, a stage map with its view child, the global canvas and the
// top panel, and the adaptation wired as the game scene wires it.
class ViewFit : public ::testing::Test {
  protected:
    // Declared before scene, whose initialiser asks for the active scene and so needs the harness
    // to exist.
    fe::Harness        h;
    fe::Scene&         scene = fe::SceneManager::GetActiveScene();
    LevelManager*      level = nullptr;
    fe::Camera*        camera = nullptr;
    fe::GameObject*    levelsMap = nullptr;
    fe::RectTransform* topPanel = nullptr;
    AdaptiveUIManager* fit = nullptr;
    // Stays -1 until the callback is called, so a call that never came cannot be taken for "off"
    // (0) or "on" (1).
    int                teleportOn = -1;

    void SetUp() override {
        fe::GameObject& holder = scene.CreateObject("Main Camera");
        holder.tag = "MainCamera";
        camera = &holder.AddComponent<fe::Camera>();
        // The board is built before the stage canvas, which is made a child of its Level object.
        level = &GameScene::BuildBoard(scene);
        levelsMap = &scene.CreateObject("LevelsMap");
        // Starts inactive, so the tests can see the map view switch it on.
        scene.CreateObject("MapView", &levelsMap->transform()).SetActive(false);
        fe::ui::MakeCanvas(scene, "CanvasGlobal");
        fe::Canvas& stageCanvas = fe::ui::MakeCanvas(scene, "Canvas", 0, &level->Level->transform());
        topPanel = &fe::ui::MakeRect(stageCanvas.transform(), "Upper", {0, 0}, {1080, 300});
        fit = &BuildScreenAdaptation(scene);
        // These references and the callback are set by hand before the first frame, because the
        // map and panel made here belong to the test alone.
        fit->levelsMap = *levelsMap;
        fit->upperside_UI = *topPanel;
        fit->mapIconTeleport = [this](bool on) { teleportOn = on ? 1 : 0; };
        h.Step();
    }
    // Tests of this fixture change the screen size, and the camera size is worked out from it, so
    // the portrait size is put back for whatever runs next.
    void TearDown() override { fe::Screen::SetSize(1080, 1920); }
};

TEST_F(ViewFit, StageViewFollowsTheWindowShape) {
    struct Shape {
        const char* what;
        int         windowW, windowH;
        float       size;
        fe::Vector3 position;
        float       topOffset;
    };
    const Shape shapes[] = {
        {"phone portrait", 540, 960, 7.25f, {0, 0.6f, -10}, 50},
        {"tall phone", 1125, 2436, 8.4f, {0, 0.1f, -10}, 5},
        {"tablet", 768, 1024, 7.05f, {0, 0.7f, -10}, 60},
        {"wide window", 1920, 1080, 7.05f, {0, 0.7f, -10}, 60},  // the squarest phone screen, letterboxed
    };
    // A stage number other than 0 keeps the fit on its normal path; stage 0 replaces the board's
    // size.
    fe::Prefs::SetInt("OpenLevel", 12);
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.what);
        fe::Screen::FitToWindow(s.windowW, s.windowH);
        // Given a value other than -1, so that the reset made by entering the stage view can be
        // seen.
        level->latstMatchColor = 3;
        // The third argument picks the view: 1 shows the stage and hides the map, 0 does the
        // reverse.
        fit->SetAdaptiveUI(9, 9, 1, *camera);
        EXPECT_FLOAT_EQ(camera->orthographicSize, s.size);
        EXPECT_EQ(camera->transform().position(), s.position);
        EXPECT_FLOAT_EQ(topPanel->offsetMax().y, s.topOffset);
        EXPECT_EQ(level->latstMatchColor, -1);
        EXPECT_FALSE(levelsMap->activeSelf());
        EXPECT_TRUE(level->Level->activeSelf());
        EXPECT_EQ(teleportOn, 1);

        fit->SetAdaptiveUI(9, 9, 0, *camera);
        // The size just set for the stage must not carry over: the map returns to its constant
        // whatever the window's shape.
        EXPECT_FLOAT_EQ(camera->orthographicSize, AdaptiveUIManager::kMapCameraSize);
        EXPECT_TRUE(levelsMap->activeSelf());
        EXPECT_TRUE(levelsMap->transform().GetChild(0)->gameObject().activeSelf());
        EXPECT_FALSE(level->Level->activeSelf());
        // GameField is switched off separately from Level; checking Level alone would miss a field
        // left showing.
        EXPECT_FALSE(level->GameField->activeSelf());
        EXPECT_EQ(teleportOn, 0);
    }
}

// The 9 x 9 passed in is ignored for stage 0. At 1080 x 1920 it would give 7.25 at (0, 0.6), but
// the view comes out as 4.75 at (-0.18, 0.7), the values for 5 columns and 6 rows.
TEST_F(ViewFit, StageZeroIsLaidOutAsAFiveBySixBoardWithAWarning) {
    fe::Prefs::SetInt("OpenLevel", 0);
    fit->SetAdaptiveUI(9, 9, 1, *camera);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 4.75f);
    EXPECT_EQ(camera->transform().position(), fe::Vector3(-0.18f, 0.7f, -10));
    // The expected text has to match the program's message letter for letter, including its
    // spelling.
    EXPECT_TRUE(fe::Log::Contains("(Waring)例外狀況處理：第0關,強制修改MaxCols = 5,MaxRows = 6"));
}

TEST_F(ViewFit, ItsLogSwitchWritesTheFitsLines) {
    fe::Prefs::SetInt("OpenLevel", 7);
    fit->SetAdaptiveUI(7, 9, 1, *camera);
    // The switch is off by default, and the fit above must have left no trace in the log for the
    // later checks to mean anything.
    EXPECT_FALSE(fe::Log::Contains("SetAdaptiveUI =>"));
    fit->adaptiveUI = true;
    // Chosen to give a ratio of exactly 2.08, for which a 7 x 9 board has the size 7.9 and the
    // offset (-0.1, 0.25) also found in the camera table test.
    fe::Screen::SetSize(1000, 2080);
    fit->SetAdaptiveUI(7, 9, 1, *camera);
    for (const char* line :
         {"SetAdaptiveUI => 進入關卡 : aspect = 2.08(MaxCols = 7 , MaxRows = 9 ) , PlayerPref.OpenLevel = 7",
          "GetCameraSize() => 7.9 : maxCols = 7,aspect = 2.08", "UIAnchoredPosition : 25",
          "GetCameraPosOffset() => (-0.10, 0.25, -10.00) : maxCols = 7,aspect = 2.08"})
        EXPECT_TRUE(fe::Log::Contains(line)) << line;
}

// The older fitter would size the map to 4 x height / width (about 7.11 here) once the map state is
// raised; in the game scene it is off, so the map keeps the adaptation's 7.3.
TEST_F(ViewFit, TheMapKeepsItsSizeBecauseTheOlderFitterIsOff) {
    AspectCamera* older = camera->GetComponent<AspectCamera>();
    ASSERT_NE(older, nullptr);
    EXPECT_FALSE(older->enabled());
    // The map status is set before the event is raised, so the scene is in the state in which the
    // older fitter would act.
    level->GameStatus = GameState::Map;
    fit->SetAdaptiveUI(9, 9, 0, *camera);
    GameSession::Current().OnMapState.Invoke();
    // Gives a reaction spread over later frames time to show; checking straight after the event
    // could pass too early.
    h.Step(2);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 7.3f);

    fe::Log::ClearCapture();
    // The counter-check: with the component on, the same event does resize the camera, to 4 x 1920
    // / 1080 = 7.11. This shows that the 7.3 above was kept because the component was off, not
    // because the event had no effect.
    older->SetEnabled(true);
    EXPECT_TRUE(fe::Log::Contains("AspectCamera::OnEnable()"));
    GameSession::Current().OnMapState.Invoke();
    h.Step(2);
    EXPECT_TRUE(fe::Log::Contains("AspectCamera::UpdateAspect()"));
    EXPECT_NEAR(camera->orthographicSize, 4.0f * 1920 / 1080, 1e-4);
    older->SetEnabled(false);
    EXPECT_TRUE(fe::Log::Contains("AspectCamera::OnDisable()"));
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST(LayoutTools, ScaleFixerAppliesEachModeToTheTargetsThatAreSet) {
    fe::Harness     h;
    fe::Scene&      scene = fe::SceneManager::GetActiveScene();
    fe::Canvas&     first = fe::ui::MakeCanvas(scene, "First");
    fe::Canvas&     second = fe::ui::MakeCanvas(scene, "Second");
    fe::GameObject& panel = scene.CreateObject("Fixer");
    auto&           fixer = panel.AddComponent<CanvasScaleFixer>();
    // Two separate canvases are used, and the checks move between them, so a mode applied to only
    // one target would be noticed.
    fixer.target_canvas_01 = *first.GetComponent<fe::CanvasScaler>();
    fixer.target_canvas_04 = *second.GetComponent<fe::CanvasScaler>();
    auto& slider = fe::ui::MakeRect(panel.transform(), "Slider").gameObject().AddComponent<fe::Slider>();
    slider.SetValue(0.75f);
    fixer.match_width_or_height_slider = slider;
    fixer.scaleWithScreenSizeGroup = scene.CreateObject("Scale");
    fixer.expandGroup = scene.CreateObject("Expand");
    fixer.shrinkGroup = scene.CreateObject("Shrink");

    // Each button sets the match mode on the targets and shows only its own group of controls.
    fixer.Btn_Expand();
    EXPECT_EQ(fixer.target_canvas_04->screenMatchMode, fe::CanvasScaler::ScreenMatchMode::Expand);
    EXPECT_TRUE(fixer.expandGroup->activeSelf());
    EXPECT_FALSE(fixer.shrinkGroup->activeSelf());
    fixer.Btn_Shrink();
    EXPECT_EQ(fixer.target_canvas_01->screenMatchMode, fe::CanvasScaler::ScreenMatchMode::Shrink);
    fixer.Btn_ScaleWithScreenSize();
    EXPECT_EQ(fixer.target_canvas_01->screenMatchMode, fe::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
    // The match value is taken from the slider when the button is pressed: 0.75 was set on it
    // before it was handed to the fixer.
    EXPECT_FLOAT_EQ(fixer.target_canvas_04->matchWidthOrHeight, 0.75f);
    EXPECT_TRUE(fixer.scaleWithScreenSizeGroup->activeSelf());
    EXPECT_FALSE(fixer.expandGroup->activeSelf());
    slider.SetValue(0.25f);
    // Copies the slider's new value to the targets. The test calls the handler itself, since
    // nothing here connects the slider to it.
    fixer.Slider_ChangeMatchWidthOrHeightValue();
    EXPECT_FLOAT_EQ(fixer.target_canvas_01->matchWidthOrHeight, 0.25f);
    fixer.Btn_Close();
    EXPECT_FALSE(panel.activeSelf());
}

TEST(LayoutTools, CameraButtonGrowsWhileHoveredAndJumpsToItsStage) {
    fe::Harness     h;
    fe::Scene&      scene = fe::SceneManager::GetActiveScene();
    fe::GameObject& holder = scene.CreateObject("Main Camera");
    // The depth of -10 differs from the icons' 0, so the test can tell whether a jump keeps the
    // camera's own depth.
    holder.transform().localPosition = {0, 0, -10};
    fe::GameObject& icons = scene.CreateObject("Levels");
    // Icon n stands at (n, 2n, 0), so every stage has its own x and y and a jump to the wrong one
    // would show: stage 2 is at (2, 4).
    for (int n = 1; n <= 3; ++n)
        scene.CreateObject("Level" + std::to_string(n), &icons.transform()).transform().localPosition = {
            static_cast<float>(n), 2.0f * static_cast<float>(n), 0};
    auto& button = scene.CreateObject("Jump").AddComponent<CameraMoveBtn>();
    button.camera = holder.AddComponent<fe::Camera>();
    button.levelsRoot = icons.transform();
    button.target_stage_no = 2;
    fe::PointerEventData pointer;

    button.OnPointerEnter(pointer);
    // The button grows by 8 percent while hovered, and leaving has to bring it back to exactly 1,
    // or repeated hovering would let the scale drift.
    EXPECT_FLOAT_EQ(button.transform().localScale.x, 1.08f);
    button.OnPointerExit(pointer);
    EXPECT_FLOAT_EQ(button.transform().localScale.x, 1);
    button.OnPointerDown(pointer);
    // Only x and y come from the icon. The camera keeps its z of -10, while move_to holds the
    // icon's position with z 0.
    EXPECT_EQ(holder.transform().position(), fe::Vector3(2, 4, -10));
    EXPECT_EQ(button.move_to, fe::Vector3(2, 4, 0));
    for (const char* line : {"OnMouseEnter()", "OnMouseExit()", "OnMouseDown()"})
        EXPECT_TRUE(fe::Log::Contains(line));

    button.target_stage_no = 4;  // no such icon: the camera stays
    // Stage numbers run from 1 to the number of icons. With three icons, 4 is out of range, so the
    // press only logs an error and the camera stays where the last jump left it.
    button.OnPointerDown(pointer);
    EXPECT_EQ(holder.transform().position(), fe::Vector3(2, 4, -10));
    EXPECT_TRUE(fe::Log::Contains("(ERROR) CameraMoveBtn : target_stage_no = 4 超出範圍"));
}

}  // namespace
}  // namespace game
