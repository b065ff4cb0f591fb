// The falling cycle of a move: a match cleared, the pieces above falling straight, generators
// refilling, diagonal steps where nothing comes from above, cascades that end on a full board, and
// the time scale that rises while the cycle waits long and returns once it ends.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "foundation/debug/DebugSettings.h"
#include "support/BoardFixture.h"

namespace game {
namespace {

using testing::Board;
using testing::Cell;
using testing::StageText;

TEST(FallingCycle, AMatchIsClearedThePiecesAboveFallStraightAndGeneratorsRefill) {
    Board board;
    ASSERT_TRUE(board.OpenFixture("stage_fall_straight_refill.txt"));
    board.PaintColours({"123", "231", "312", "000"});
    std::vector<Item*> above[3];
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) above[row].push_back(board.PieceAt(col, row));
    const std::vector<Item*> matched = {board.PieceAt(0, 3), board.PieceAt(1, 3), board.PieceAt(2, 3)};
    const std::vector<fe::Ref<Item>> matchedRefs(matched.begin(), matched.end());

    ASSERT_TRUE(board.RunCycle());
    // Every row above the match came one row down; the generators' new pieces fill row 0.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) EXPECT_EQ(board.PieceAt(col, row + 1), above[row][col]);
    for (int col = 0; col < 3; ++col) {
        EXPECT_NE(board.PieceAt(col, 0), nullptr);
        EXPECT_FALSE(board.PieceAt(col, 0)->justCreatedItem);
        EXPECT_TRUE(Board::SpriteShown(*board.PieceAt(col, 0)));
        EXPECT_EQ(board.At(col, 0).gen_item_count_this_round, 0);
    }
    board.harness.Step(100);  // the matched pieces leave once their clearing look is over
    for (const fe::Ref<Item>& gone : matchedRefs) EXPECT_FALSE(gone);
    board.ExpectSettledFull();
    EXPECT_EQ(board.level.fallingState, FallingState::DetermineAllOver);
    EXPECT_FLOAT_EQ(fe::Time::timeScale(), 1.0f);
}

TEST(FallingCycle, DiagonalStepsFillWhatNothingReachesFromAboveAlternatingSides) {
    Board board;
    ASSERT_TRUE(board.OpenFixture("stage_fall_diagonal_under_solid.txt"));
    // (1, 0) is solid: nothing reaches (1, 1) and (1, 2) from above.
    board.TakePiece(1, 1);
    board.TakePiece(1, 2);
    board.PaintColours({"0.1", "2.3", "1.0"});
    Item* const fromRight = board.PieceAt(2, 1);
    Item* const fromLeft = board.PieceAt(0, 0);
    Item* const rightTop = board.PieceAt(2, 0);
    DebugSettings::Current().fall = true;
    ASSERT_TRUE(board.RunCycle());
    DebugSettings::Current().fall = false;

    // Left first: (2, 1) steps down-left into (1, 2); then the right side: (0, 0) into (1, 1).
    EXPECT_EQ(board.PieceAt(1, 2), fromRight);
    EXPECT_EQ(board.PieceAt(1, 1), fromLeft);
    EXPECT_EQ(board.PieceAt(2, 1), rightTop);  // pulled straight after the diagonal step
    EXPECT_TRUE(fe::Log::Contains("-----------(1,2) 掉落到 (2,1)-----------"));
    EXPECT_TRUE(fe::Log::Contains("-----------(0,0) 掉落到 (1,1)-----------"));
    EXPECT_EQ(board.PieceAt(1, 0), nullptr);
    board.ExpectSettledFull();
}

TEST(FallingCycle, CascadesOverManySeedsEndOnAFullStillBoard) {
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        Board board({.seed = seed});
        ASSERT_TRUE(board.OpenFixture("stage_fall_cascade.txt"));
        // A column of one colour down the middle and a row across the bottom.
        board.PaintColours({"..0...", "..0...", "..0...", "......", "......", "111111"});
        ASSERT_TRUE(board.RunCycle());
        board.ExpectSettledFull();
        EXPECT_TRUE(board.level.IsAllDestroyFinished());
        EXPECT_FLOAT_EQ(fe::Time::timeScale(), 1.0f);
    }
}

TEST(FallingCycle, AMoveOnATwoColourBoardEndsAfterItsPassLimitAndGivesTheBoardBack) {
    // Two colours on an open 9 x 9 board: refills match again and again.
    std::map<testing::Place, std::string> generators;
    for (int col = 0; col < 9; ++col) generators[{col, 0}] = Cell(1, 0, 0, 1);
    Board board;
    ASSERT_TRUE(board.OpenStill(StageText(9, 9, generators, {.colours = 2})));
    board.level.GameStatus = GameState::Playing;
    board.PaintColours({"001", "...", "..."});  // a line to start the move with
    ASSERT_TRUE(board.RunCycle(40000));
    EXPECT_TRUE(fe::Log::Contains(
        "(ERROR) The falling cycle ran 40 passes; the move ends with the board as it stands"));
    EXPECT_FALSE(board.level.dragBlocked);  // touch is back
    EXPECT_EQ(fe::Time::timeScale(), 1.0f);
    for (int row = 0; row < 9; ++row)
        for (int col = 0; col < 9; ++col) {
            const Item* piece = board.PieceAt(col, row);
            ASSERT_NE(piece, nullptr);
            EXPECT_FALSE(piece->falling);
        }
}

TEST(FallingCycle, LongWaitsForHitsRaiseTheTimeScaleWhichReturnsAtTheEnd) {
    Board board;
    ASSERT_TRUE(board.OpenFixture("stage_fall_straight_refill.txt"));
    board.PaintColours({"123", "231", "312", "021"});
    // A special's hit whose show is still under way: the logical phase now, the visible phase
    // when the show arrives. The show keeps the watchdog at zero while it plays.
    board.At(1, 2).DestroyBlock(true, false);
    board.StartCycle();
    const double start = fe::Time::time();
    while (fe::Time::time() - start < 4.0) {
        board.level.square_destroy_anyway = 0;
        board.harness.Step();
    }
    EXPECT_GT(fe::Time::timeScale(), 1.0f);
    EXPECT_FALSE(fe::Log::Contains("(ERROR) Squares DestroyAnyway"));
    EXPECT_TRUE(board.level.dragBlocked);

    // The show is lost: the cycle forces the visible phase, and ends with the time scale back.
    ASSERT_TRUE(board.harness.RunUntil([&] { return board.level.fallingRunsFinished == 1; }, 3000));
    EXPECT_TRUE(fe::Log::Contains("(ERROR) Squares DestroyAnyway"));
    board.ExpectSettledFull();
    EXPECT_FLOAT_EQ(fe::Time::timeScale(), 1.0f);
}

TEST(FallingCycle, TheTimeScaleStepsFollowTheStateAndTheLimitKind) {
    struct Case {
        GameState state;
        LIMIT     limit;
        float     from;
        float     to;
    };
    const Case cases[] = {
        {GameState::Playing, LIMIT::MOVES, 1.0f, 1.002f},
        {GameState::Playing, LIMIT::MOVES, 1.1f, 1.104f},
        {GameState::Playing, LIMIT::MOVES, 1.5f, 1.51f},
        {GameState::Playing, LIMIT::MOVES, 2.5f, 2.5f},
        {GameState::Playing, LIMIT::TIME, 2.5f, 2.51f},
        {GameState::Playing, LIMIT::TIME, 4.0f, 4.0f},
        {GameState::Playing, LIMIT::MOVES, 0.5f, 0.5f},
        {GameState::PreWinAnimations, LIMIT::MOVES, 1.0f, 1.004f},
        {GameState::PreWinAnimations, LIMIT::MOVES, 1.5f, 1.508f},
        {GameState::PreWinAnimations, LIMIT::MOVES, 3.0f, 3.012f},
        {GameState::PreWinAnimations, LIMIT::MOVES, 6.0f, 6.0f},
    };
    Board board;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from));
        board.level.GameStatus = c.state;
        board.level.limitType = c.limit;
        fe::Time::SetTimeScale(c.from);
        board.level.AddTimeScale();
        EXPECT_NEAR(fe::Time::timeScale(), c.to, 1e-5);
    }
}

TEST(FallingCycle, TheEndRunsQueuedActionsInOrderAndAPraiseWordAfterThreePasses) {
    Board board;
    ASSERT_TRUE(board.OpenFixture("stage_fall_cascade.txt"));
    fe::GameObject& word = board.Scene().CreateObject("gratzWord");
    word.SetActive(false);
    board.level.gratzWords = {fe::Ref<fe::GameObject>(&word)};
    std::vector<int> ran;
    board.level.SetFunctionWaitForEnd(fe::Owner::None(), [&] { ran.push_back(1); });
    board.level.SetFunctionWaitForEnd(fe::Owner::None(), [&] {
        ran.push_back(2);
        board.level.SetFunctionWaitForEnd(fe::Owner::None(),
                                          [&] { ran.push_back(3); });  // kept for the next end
    });
    int judged = 0;
    BoardServices::Current().fallingCheckWinLose.Set(fe::Owner::None(), [&] { ++judged; });

    // Three passes with a group each: the cascade is forced by repainting after every clearing.
    board.PaintColours({"......", "......", "......", "......", "......", "000..."});
    int passes = 0;
    board.StartCycle();
    FallingState last = board.level.fallingState;
    ASSERT_TRUE(board.harness.RunUntil(
        [&] {
            const FallingState now = board.level.fallingState;
            if (now == FallingState::Vertical_Falling_Animation && last != now && ++passes < 3)
                board.PaintColours({"......", "......", "......", "......", "......", "222..."});
            last = now;
            return board.level.fallingRunsFinished == 1;
        },
        6000));
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(board.level.actions_when_finish_falling.size(), 1u);
    EXPECT_EQ(judged, 1);
    EXPECT_TRUE(word.activeSelf());
    EXPECT_EQ(board.level.combo, 0);
}

}  // namespace
}  // namespace game
