// The end of a falling cycle: the charged companion skill acts once on the stable board (not in the
// pre-win sequence), and waits that could hang — a piece whose fall stopped, a piece waiting on a
// square whose hit is over, an ingredient flight that never lands — end with the board settled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "support/BoardFixture.h"

namespace game {
namespace {

using testing::Board;

TEST(FallingEnd, AChargedSkillActsOnceOnTheStableBoardThenTheBoardRunsAgain) {
    struct Case {
        GameState state;
        int       fired;
    };
    for (const Case c : {Case{GameState::Playing, 1}, Case{GameState::PreWinAnimations, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.state));
        Board board;
        ASSERT_TRUE(board.OpenFixture("stage_fall_straight_refill.txt"));
        LevelManager& level = board.level;
        level.GameStatus = c.state;
        level.friend_on_skill = true;
        level.limitTime_start = false;
        int fired = 0;
        BoardServices::Current().fallingFriendSkillActive.Set(fe::Owner::None(), [&] {
            ++fired;
            level.friend_on_skill = false;
            level.friend_skill_animationing = true;
        });
        board.StartCycle();
        board.harness.RunFor(1.0);
        EXPECT_EQ(fired, c.fired);
        if (c.fired) {
            EXPECT_TRUE(level.dragBlocked);  // waits for the skill's show
            level.friend_skill_animationing = false;
        }
        ASSERT_TRUE(board.harness.RunUntil([&] { return level.fallingRunsFinished == 1; }, 600));
        EXPECT_EQ(fired, c.fired);
        EXPECT_EQ(level.limitTime_start, c.fired == 1);
        EXPECT_EQ(level.friend_on_skill, c.fired == 0);
    }
}

TEST(FallingEnd, AnIngredientOnItsExitFliesToItsCounterCountsAndTheBoardRunsAgain) {
    Board board;
    ASSERT_TRUE(board.OpenStill(testing::ReadFixture("stage_fall_straight_refill.txt") + "FALL 1 3\n"));
    LevelManager& level = board.level;
    level.GameStatus = GameState::Playing;
    level.target = Target::INGREDIENT;
    level.targetItems_1 = 2;
    fe::GameObject& counter = board.Scene().CreateObject("collectModeObject_1");
    counter.transform().SetPosition({5, 5, 0});
    level.collectModeObject_1 = counter;
    board.PaintColours({"123", "231", "3.2", "0.1"});
    Item* const ingredient = board.PieceAt(1, 2);
    ingredient->currentType = ingredient->debugType = ItemsTypes::INGREDIENT_01;
    ingredient->COLOR = ingredient->InstanceColor();
    const fe::Ref<Item> flying(*ingredient);
    board.TakePiece(1, 3);
    Item* const second = board.PieceAt(1, 1);

    // No match stands: the first pass only pulls the ingredient onto its exit.
    board.StartCycle();
    ASSERT_TRUE(board.harness.RunUntil([&] { return !level.flying_ingredients.empty(); }, 600));
    EXPECT_EQ(level.flying_ingredients.front().get(), &ingredient->gameObject());
    const double start = fe::Time::time();
    // 1 s out of its exit and 0.8 s to the counter; it counts as it arrives.
    board.harness.RunFor(1.7);
    ASSERT_TRUE(flying);
    EXPECT_TRUE(flying->rotate_myself);
    EXPECT_EQ(int(level.targetItems_1), 2);
    ASSERT_TRUE(board.harness.RunUntil([&] { return !flying; }, 60));
    EXPECT_NEAR(fe::Time::time() - start, 1.8, 0.05);
    EXPECT_EQ(int(level.targetItems_1), 1);
    EXPECT_TRUE(level.flying_ingredients.empty());
    ASSERT_TRUE(board.harness.RunUntil([&] { return level.fallingRunsFinished == 1; }, 600));
    EXPECT_EQ(board.PieceAt(1, 3), second);  // a further pass pulled the column down again
    board.ExpectSettledFull();
    EXPECT_FALSE(fe::Log::Contains("(ERROR) The board never settled; judged as it stands"));
}

TEST(FallingEnd, ATutorialStepIsQueuedForTheEndOfTheFall) {
    struct Case {
        int shown;
        int played;  // -1: nothing queued
    };
    for (const Case c : {Case{0, 1}, {1, 2}, {2, -1}, {3, 4}, {5, 6}, {7, -1}}) {
        SCOPED_TRACE(c.shown);
        Board board;
        ASSERT_TRUE(board.OpenFixture("stage_fall_straight_refill.txt"));
        int guidesEnded = 0;
        int played = -1;
        BoardServices::Current().tutorialDialogIndex.Set(fe::Owner::None(), [&] { return c.shown; });
        BoardServices::Current().tutorialEndGuide.Set(fe::Owner::None(), [&] { ++guidesEnded; });
        BoardServices::Current().tutorialPlay.Set(fe::Owner::None(), [&](int index) { played = index; });
        board.level.CheckTutorial();
        EXPECT_EQ(guidesEnded, 1);
        EXPECT_EQ(played, -1);  // not before the fall has ended
        ASSERT_TRUE(board.RunCycle());
        EXPECT_EQ(played, c.played);
    }
}

TEST(FallingEnd, WaitsThatCouldHangEndWithTheBoardSettled) {
    struct Case {
        const char* name;
        void (*spoil)(Board&);
        int         maxFrames;
        const char* logged;
    };
    const Case cases[] = {
        {"a piece marked falling without its fall", [](Board& b) { b.PieceAt(1, 1)->falling = true; }, 300,
         nullptr},
        {"a piece waiting on a square whose hit is over",
         [](Board& b) {
             Square& square = b.At(1, 3);
             Item*   piece = square.item.get();
             piece->itemTag = ItemTagCondition::MATCH_ITEM;  // still there after its hit...
             square.matched_item = *piece;
             square.item.reset();  // ...while the square's tag is back to SQUARE
         },
         300, "(ERROR) Squares DestroyAnyway"},
        {"an ingredient flight that never lands",
         [](Board& b) { b.level.flying_ingredients.emplace_back(b.Scene().CreateObject("flight")); }, 60 * 25,
         "(ERROR) The board never settled; judged as it stands"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Board board;
        ASSERT_TRUE(board.OpenFixture("stage_fall_straight_refill.txt"));
        board.PaintColours({"123", "231", "312", "021"});
        int judged = 0;
        BoardServices::Current().fallingCheckWinLose.Set(fe::Owner::None(), [&] { ++judged; });
        c.spoil(board);
        ASSERT_TRUE(board.RunCycle(c.maxFrames));
        if (c.logged) {
            EXPECT_TRUE(fe::Log::Contains(c.logged));
        }
        EXPECT_EQ(judged, 1);
        board.ExpectSettledFull();
    }
}

}  // namespace
}  // namespace game
