// The tutorial of the first stages: each dialog's button spotlights the squares to swap and lets touch
// through only there, a kept swap opens the next dialog, the last one gives the board back, reveals the
// interface the stage teaches and stores the stage as read; a read stage shows none; a stage played
// again after its tutorial (a retry, a re-deal, another stage) takes touch everywhere.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "TutorialScene.h"
#include "board/Square.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "flow/FlowServices.h"
#include "foundation/debug/DebugSettings.h"

namespace game {
namespace {

using testing::Place;
using testing::TutorialScene;

struct Swap {
    int col, row, dx, dy;
};

// One dialog of a stage's tutorial: the squares its button spotlights (none: it gives the board back)
// and the swap the player then makes.
struct DialogStep {
    int                  dialog;
    std::optional<Place> spot;
    std::set<Place>      touch;
    std::optional<Swap>  swap;
};

struct StageCase {
    int                     stage;
    bool                    chequer;  // the stage deals at random: two colours make every swap a match
    std::vector<DialogStep> steps;
};

const StageCase kStages[] = {
    {1,
     false,
     {{0, Place{2, 3}, {{2, 3}, {1, 3}, {2, 2}, {3, 3}}, Swap{2, 3, 0, -1}},
      {1, Place{2, 3}, {{2, 3}, {2, 2}, {3, 3}, {2, 4}, {2, 5}}, Swap{2, 3, 1, 0}},
      {2, std::nullopt, {}, std::nullopt}}},
    {2, true, {{3, Place{1, 3}, {{1, 3}, {2, 3}}, Swap{1, 3, 1, 0}}, {4, std::nullopt, {}, std::nullopt}}},
    {3,
     true,
     {{5, Place{2, 3}, {{2, 3}, {1, 3}, {2, 2}, {3, 3}}, Swap{2, 3, 0, -1}},
      {6, Place{3, 4}, {{3, 4}, {2, 4}, {4, 4}, {3, 3}}, Swap{3, 4, -1, 0}}}},
    {4, false, {{9, std::nullopt, {}, std::nullopt}}},
};

// The hole of the spotlight lies over the square on the screen.
void ExpectSpotOn(const TutorialScene& scene, const Place square) {
    const fe::RectTransform& hole = *scene.focus->RectImg[4];
    ASSERT_TRUE(scene.focus->TutorialRoot->activeSelf());
    const fe::Vector2 at = hole.screenCenter(), want = scene.ScreenOf(square.first, square.second);
    EXPECT_NEAR(at.x, want.x, 1);
    EXPECT_NEAR(at.y, want.y, 1);
}

TEST(Tutorial, EachOfTheFirstFourStagesTeachesItsSwapsAndStoresItselfAsRead) {
    for (const StageCase& c : kStages) {
        SCOPED_TRACE("stage " + std::to_string(c.stage));
        TutorialScene scene;
        ASSERT_TRUE(scene.Enter(c.stage));
        for (const DialogStep& step : c.steps) {
            SCOPED_TRACE("dialog " + std::to_string(step.dialog));
            ASSERT_TRUE(scene.harness.RunUntil([&] { return scene.ButtonShown(step.dialog); }));
            EXPECT_TRUE(scene.tutorial->isTutorialing);
            EXPECT_EQ(scene.tutorial->index_of_tutorial, step.dialog);
            EXPECT_TRUE(scene.Touchable().empty()) << "the board waits for the dialog";
            EXPECT_FALSE(scene.focus->TutorialRoot->activeSelf());
            ASSERT_TRUE(scene.TapButton(step.dialog));
            if (!step.spot) break;
            scene.harness.RunFor(1.4);
            ExpectSpotOn(scene, *step.spot);
            EXPECT_TRUE(scene.focus->HintImg->gameObject().activeSelf());
            EXPECT_EQ(scene.Touchable(), step.touch);
            EXPECT_FALSE(c.stage != 3 && scene.store.GetTutorialHasReadByStageNo(c.stage));
            if (c.chequer) scene.PaintChequer();
            const Swap& s = *step.swap;
            ASSERT_TRUE(scene.Swipe(s.col, s.row, s.dx, s.dy));
            EXPECT_FALSE(scene.focus->TutorialRoot->activeSelf()) << "a kept swap ends the spotlight";
        }
        int swaps = 0;
        for (const DialogStep& step : c.steps) swaps += step.swap.has_value();
        EXPECT_EQ(scene.level->moveID, swaps) << "every swap the tutorial asks for is kept";
        // The board is free again once the last step's fall is over, and nothing holds it any more.
        scene.harness.RunFor(1.5);
        EXPECT_EQ(scene.level->GameStatus, GameState::Playing);
        EXPECT_FALSE(scene.tutorial->isTutorialing);
        EXPECT_EQ(static_cast<int>(scene.Touchable().size()), scene.SquareCount());
        EXPECT_TRUE(scene.store.GetTutorialHasReadByStageNo(c.stage));
        for (const fe::Ref<fe::GameObject>& dialog : scene.tutorial->tutorial_dialogs)
            EXPECT_FALSE(dialog->activeSelf());
        // What the stage teaches shows from now on.
        const LinkManager& hub = *scene.hub;
        ASSERT_TRUE(hub.Btn_Setting && hub.Btn_PiggyDex && hub.Btn_Mail);
        ASSERT_TRUE(scene.level->bottom_ui_skill_root && scene.level->bottom_ui_item_root);
        EXPECT_EQ(hub.Btn_Setting->activeSelf(), c.stage == 1);
        EXPECT_EQ(hub.Btn_PiggyDex->activeSelf(), c.stage == 3);
        EXPECT_EQ(scene.level->bottom_ui_skill_root->activeSelf(), c.stage == 3);
        EXPECT_EQ(scene.level->bottom_ui_item_root->activeSelf(), c.stage == 4);
        EXPECT_EQ(hub.Btn_Mail->activeSelf(), c.stage == 4);
    }
}

// A closing dialog goes once its character has slid away, whichever dialog it is; the spotlight's
// hole ends about a cell wide on the board's camera.
TEST(Tutorial, AClosingDialogHidesItselfAtTheEndOfItsCharactersSlide) {
    TutorialScene scene;
    ASSERT_TRUE(scene.Enter(1));
    fe::Camera::main()->orthographicSize = 7;
    for (const int dialog : {0, 1}) {
        SCOPED_TRACE("dialog " + std::to_string(dialog));
        ASSERT_TRUE(scene.TapButton(dialog));
        scene.harness.RunFor(0.5);
        EXPECT_TRUE(scene.Dialog(dialog).activeSelf()) << "its character still slides";
        scene.harness.RunFor(0.9);
        EXPECT_FALSE(scene.Dialog(dialog).activeSelf());
        EXPECT_FLOAT_EQ(scene.focus->RectImg[4]->sizeDelta().x, 160);
        ASSERT_TRUE(scene.Swipe(2, 3, dialog == 0 ? 0 : 1, dialog == 0 ? -1 : 0));
    }
}

// The stage-2 tutorial is read by its last dialog: a retry after a loss deals a board that takes
// touch everywhere, and shows no dialog.
TEST(Tutorial, AStageTwoRetryAfterALossTakesTouchEverywhere) {
    TutorialScene scene([](DataStorageManager& store) { store.SetLifeTimerLifes(5); });
    ASSERT_TRUE(scene.Enter(2));
    ASSERT_TRUE(scene.TapButton(3));
    scene.harness.RunFor(1.4);
    scene.PaintChequer();
    ASSERT_TRUE(scene.Swipe(1, 3, 1, 0));
    ASSERT_TRUE(scene.TapButton(4));
    scene.harness.RunFor(1.2);

    // A re-deal hands play back through the state setter.
    scene.level->gameStatus(GameState::Playing);
    EXPECT_EQ(static_cast<int>(scene.Touchable().size()), scene.SquareCount());

    scene.level->Limit(0);
    scene.level->CheckWinLose();
    ASSERT_EQ(scene.level->GameStatus, GameState::PreFailed);
    scene.harness.RunFor(3);
    ASSERT_TRUE(scene.harness.TapObject("LossPagesCanvas/PreFailed/prefail_page/Btn_GiveUp"));
    scene.harness.RunFor(1.4);
    ASSERT_TRUE(scene.harness.TapObject("LossPagesCanvas/Retry/retry_page/Btn_Retry"));
    scene.harness.RunFor(4.1);
    ASSERT_TRUE(scene.harness.RunUntil([&] { return scene.level->GameStatus == GameState::Playing; }))
        << GameStateName(scene.level->GameStatus);
    scene.harness.RunFor(1.5);
    EXPECT_FALSE(scene.tutorial->isTutorialing);
    EXPECT_EQ(static_cast<int>(scene.Touchable().size()), scene.SquareCount());
    for (const fe::Ref<fe::GameObject>& dialog : scene.tutorial->tutorial_dialogs)
        EXPECT_FALSE(dialog->activeSelf());
    scene.PaintChequer();
    ASSERT_TRUE(scene.Swipe(3, 3, 1, 0));
    EXPECT_EQ(scene.level->moveID, 1);
}

// A stage left before its last dialog is not read, and no dialog or spotlight of it holds the next
// stage's board; it runs again from its first dialog next time.
TEST(Tutorial, AStageLeftMidwayHoldsNoOtherBoardAndStartsAgainNextTime) {
    TutorialScene scene([](DataStorageManager& store) { store.SetTutorialHasReadByStageNo(3, true); });
    ASSERT_TRUE(scene.Enter(1));
    ASSERT_TRUE(scene.TapButton(0));
    scene.harness.RunFor(1.4);
    ASSERT_TRUE(scene.focus->TutorialRoot->activeSelf());
    scene.level->gameStatus(GameState::Map);

    ASSERT_TRUE(scene.Enter(3));
    scene.harness.RunFor(1.5);
    EXPECT_FALSE(scene.tutorial->isTutorialing);
    EXPECT_FALSE(scene.focus->TutorialRoot->activeSelf());
    EXPECT_EQ(static_cast<int>(scene.Touchable().size()), scene.SquareCount());
    EXPECT_FALSE(scene.store.GetTutorialHasReadByStageNo(1));

    ASSERT_TRUE(scene.Enter(1));
    EXPECT_TRUE(scene.harness.RunUntil([&] { return scene.ButtonShown(0); }));
    EXPECT_TRUE(scene.Touchable().empty());
}

// A read stage, and stage 5 before the first level-up, open no dialog; a dialog button pressed outside
// a tutorial only logs.
TEST(Tutorial, ReadStagesAndStageFiveShowNoDialog) {
    const struct {
        int         stage;
        const char* error;
    } cases[] = {{1, nullptr}, {4, nullptr}, {5, "ERROR SetTutorial(5) 不正確的Stage_no參數"}};
    for (const auto& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage));
        TutorialScene scene([](DataStorageManager& store) {
            for (int stage = 1; stage <= 4; ++stage) store.SetTutorialHasReadByStageNo(stage, true);
        });
        fe::Log::ClearCapture();
        ASSERT_TRUE(scene.Enter(c.stage));
        scene.harness.RunFor(1.5);
        EXPECT_FALSE(scene.tutorial->isTutorialing);
        for (const fe::Ref<fe::GameObject>& dialog : scene.tutorial->tutorial_dialogs)
            EXPECT_FALSE(dialog->activeSelf());
        EXPECT_EQ(static_cast<int>(scene.Touchable().size()), scene.SquareCount());
        if (c.error) {
            EXPECT_TRUE(fe::Log::Contains(c.error));
        }
        EXPECT_EQ(fe::Log::CountContaining("SetTutorial("), c.error ? 1u : 0u);

        scene.tutorial->Btn_CallTutorialFocus();
        EXPECT_TRUE(fe::Log::Contains("不正確的UI時脈：這個函數不應該在非教學模式下顯示給玩家觸發按鈕事件"));
        EXPECT_EQ(static_cast<int>(scene.Touchable().size()), scene.SquareCount());
    }
}

// Stage 4's dialog gives one cross pipe to a player who has none, and never a second one.
TEST(Tutorial, StageFourGivesACrossPipeOnlyWhenNoneIsOwned) {
    for (const int owned : {0, 3}) {
        SCOPED_TRACE(owned);
        TutorialScene scene([owned](DataStorageManager& store) { store.SetItemQuantity(2, owned); });
        fe::Log::ClearCapture();
        ASSERT_TRUE(scene.Enter(4));
        ASSERT_TRUE(scene.TapButton(9));
        EXPECT_EQ(scene.store.GetItemQuantity(2), owned == 0 ? 1 : owned);
        EXPECT_EQ(fe::Log::Contains("ERROR 在教學模式的時間點，十字土管的道具數量卻已經不是零"), owned != 0);
        EXPECT_TRUE(scene.level->bottom_ui_item_root->activeSelf());
        EXPECT_TRUE(scene.hub->Btn_Mail->activeSelf());
        EXPECT_TRUE(scene.hub->Btn_Shop->activeSelf());
    }
}

// The level-up tutorial: its first dialog's button opens the second, whose button hands on to the
// level-up page and stores the tutorial as read.
TEST(Tutorial, TheLevelUpDialogsLeadToTheLevelUpPageAndAreReadOnce) {
    TutorialScene scene;
    int           handedOn = 0;
    FlowServices::Current().tutorialLevelUpNext.Set(fe::Owner::None(), [&handedOn] { ++handedOn; });
    scene.tutorial->PlayTutorialAnimation(7);
    ASSERT_TRUE(scene.TapButton(7));
    EXPECT_EQ(scene.tutorial->index_of_tutorial, 8);
    EXPECT_EQ(handedOn, 0);
    ASSERT_TRUE(scene.TapButton(8));
    EXPECT_EQ(handedOn, 1);
    EXPECT_FALSE(scene.tutorial->isTutorialing);
    EXPECT_TRUE(scene.store.GetTutorialHasReadByStageNo(5));
    scene.harness.RunFor(1.2);
    EXPECT_FALSE(scene.Dialog(7).activeSelf());
    EXPECT_FALSE(scene.Dialog(8).activeSelf());
}

}  // namespace
}  // namespace game
