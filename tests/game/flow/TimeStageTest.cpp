// The clock of a time stage on the virtual clock: it starts with the first kept move, loses a second a
// second while the stage is played, stands still while paused and while a time stop is pending, never
// shows less than 0, goes on from seconds added to it, and ends the stage in a win or a loss by time.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "FlowStages.h"

namespace game {
namespace {

using testing::Board;
using testing::PlayingStage;

std::string TimeStage(const std::string& seconds, const std::string& stars) {
    return testing::Text({.limit = "1/" + seconds, .stars = stars, .rows = testing::StandardRows()});
}

void FirstMove(Board& board) {
    testing::Swipe(board, 2, 3, 1, 0);
}

TEST(TimeStage, TheClockStartsWithTheFirstMoveAndHoldsWhilePausedOrStopped) {
    Board         board(PlayingStage(TimeStage("20", "30/60/90")));
    LevelManager& level = board.level;
    board.harness.RunForRealtime(3);
    EXPECT_EQ(level.Limit(), 20);  // no move yet

    // Each second's step comes 1 s after the last, paused or not: the spans below keep clear of them.
    FirstMove(board);
    ASSERT_TRUE(board.harness.RunUntil([&] { return level.Limit() == 19; }, 60));
    board.harness.RunForRealtime(2.5);
    EXPECT_EQ(level.Limit(), 17);

    level.gameStatus(GameState::Pause);
    board.harness.RunForRealtime(3);
    EXPECT_EQ(level.Limit(), 17);
    level.gameStatus(GameState::Playing);
    board.harness.RunForRealtime(2);
    EXPECT_EQ(level.Limit(), 15);

    // The companion's time stop holds the clock; the extra-time pickup's seconds count on.
    level.freeze_the_Limit = "frz_01";
    board.harness.RunForRealtime(3);
    EXPECT_EQ(level.Limit(), 15);
    level.freeze_the_Limit = "";
    level.Limit(level.Limit() + 5);
    board.harness.RunForRealtime(2);
    EXPECT_EQ(level.Limit(), 18);
    EXPECT_EQ(level.GameStatus, GameState::Playing);
}

// Under 30 seconds a settled board lets the generators make the piece that carries five seconds more.
TEST(TimeStage, UnderThirtySecondsTheBoardMayMakeATimeBonusPiece) {
    Board         board(PlayingStage(TimeStage("32", "30/60/90")));
    LevelManager& level = board.level;
    FirstMove(board);
    EXPECT_FALSE(level.can_gen_extra_item_this_round);
    ASSERT_TRUE(board.harness.RunUntil([&] { return level.Limit() < 30; }, 60 * 10));
    board.harness.RunForRealtime(1);
    EXPECT_TRUE(level.can_gen_extra_item_this_round);
}

TEST(TimeStage, TheStageEndsWhenItsSecondsRunOut) {
    const struct {
        const char* stars;
        GameState   end;
    } cases[] = {{"30/60/90", GameState::Win}, {"100/200/300", GameState::PreFailed}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stars);
        Board         board(PlayingStage(TimeStage("5", c.stars)));
        LevelManager& level = board.level;
        FirstMove(board);
        int least = level.Limit();
        ASSERT_TRUE(board.harness.RunUntil(
            [&] {
                least = std::min(least, level.Limit());
                return testing::Ended(level);
            },
            60 * 30));
        EXPECT_EQ(level.GameStatus, c.end);
        EXPECT_EQ(least, 0);  // shown as 0, never below
        EXPECT_EQ(level.Limit(), 0);
        EXPECT_EQ(level.stars, c.end == GameState::Win ? 1 : 0);
    }
}

}  // namespace
}  // namespace game
