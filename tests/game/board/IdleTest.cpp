// The board while the player does nothing: seven idle seconds wake the special pieces' idle looks
// and the fall-path arrows, a touch counts from nothing again, one idle timer runs at a time, the
// arrows speed up along a path, and a board with special gravity shows its paths once it has flown in.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "powerups/IdleFigure.h"
#include "support/BoardFixture.h"

namespace game {
namespace {

using testing::Board;
using testing::Cell;
using testing::CellGrid;
using testing::DrawnStage;
using testing::InPlay;
using testing::Place;
using testing::StageText;

SpecialItemAnimation& FigureOf(const Square& square) {
    return *dynamic_cast<SpecialItemAnimation*>(square._SpecialItemAnimation.get());
}

bool ArrowShown(const Square& square, const Direction direction) {
    return square.hint_arrows->transform().GetChild(static_cast<int>(direction))->gameObject().activeSelf();
}

TEST(IdleTimer, SevenIdleSecondsWakeTheIdleLooksAndArrowsAndATouchStartsOver) {
    Board board(InPlay("0/20", 4, 3));
    board.PlacePieces({". P2 . .", ". . . .", ". . . ."});
    const SpecialItemAnimation& figure = FigureOf(board.At(1, 0));
    const auto                  shown = [&] { return figure.package_objs->activeSelf(); };

    double start = fe::Time::realtimeSinceStartup();
    ASSERT_TRUE(board.harness.RunUntil(shown, 600));
    EXPECT_NEAR(fe::Time::realtimeSinceStartup() - start, 7.0, 0.1);
    EXPECT_FALSE(Board::SpriteShown(*board.PieceAt(1, 0)));
    for (int col = 0; col < 4; ++col) EXPECT_TRUE(ArrowShown(board.At(col, 0), Direction::DOWN)) << col;
    EXPECT_FALSE(ArrowShown(board.At(0, 1), Direction::DOWN));  // the arrows run down the columns
    EXPECT_EQ(board.level.idle_determine, 1);

    // A finger on the board: the look goes and the count stays at 0 while it is held.
    board.harness.Press(board.Screen(3, 2));
    board.harness.Step(1);
    EXPECT_FALSE(shown());
    EXPECT_TRUE(Board::SpriteShown(*board.PieceAt(1, 0)));
    board.harness.RunForRealtime(8.0);
    EXPECT_FALSE(shown());
    EXPECT_EQ(board.level.idle_determine, 0);
    board.harness.Release(board.Screen(3, 2));
    board.harness.Step(1);

    start = fe::Time::realtimeSinceStartup();
    ASSERT_TRUE(board.harness.RunUntil(shown, 600));
    EXPECT_NEAR(fe::Time::realtimeSinceStartup() - start, 7.5, 0.6);
}

TEST(IdleTimer, OnlyOpenCellsOutsideTheHintShowTheirSpecialsIdleLook) {
    Board board;
    ASSERT_TRUE(board.OpenStill(DrawnStage({"..IW"}, {.colours = 4}, true)));
    ASSERT_EQ(board.level.GameStatus, GameState::Playing);
    board.PlacePieces({"V0 V1 V2 V3"});
    board.PieceAt(1, 0)->will_be_tip = true;
    board.harness.RunForRealtime(7.5);
    const char* cells[] = {"open", "in the hint", "ice", "wire"};
    for (int col = 0; col < 4; ++col)
        EXPECT_EQ(FigureOf(board.At(col, 0)).stripped_verticle_objs->activeSelf(), col == 0) << cells[col];
}

TEST(IdleTimer, APauseShorterThanASecondLeavesOneTimerRunning) {
    Board board(InPlay());
    board.level.GameStatus = GameState::Pause;
    board.harness.RunForRealtime(0.5);
    board.level.GameStatus = GameState::Playing;
    board.level.RestartIdleTimer();
    EXPECT_EQ(board.level.idle_determine, 1);
    board.harness.RunForRealtime(3.05);
    EXPECT_EQ(board.level.idle_determine, 4);  // one count a second

    // A state other than play ends the timer at its next count.
    board.level.GameStatus = GameState::Pause;
    board.harness.RunForRealtime(1.1);
    board.level.GameStatus = GameState::Playing;
    board.harness.RunForRealtime(2.0);
    EXPECT_EQ(board.level.idle_determine, 4);
}

TEST(FallHints, TheArrowsSpeedUpAlongAPathDownToAFloor) {
    Board                        board(CellGrid(30, 1));
    std::vector<fe::Ref<Square>> path;
    for (int col = 0; col < 30; ++col) path.emplace_back(board.At(col, 0));
    fe::Time::SetTargetFrameRate(10000);  // steps of 0.1 ms
    board.level.StartCoroutine(board.level.HintSquaresCor(path, 0.1f));

    std::vector<double> shownAt(30, -1);
    double              firstHiddenAt = -1;
    const double        start = fe::Time::time();
    board.harness.RunUntil(
        [&] {
            const double now = fe::Time::time() - start;
            for (int col = 0; col < 30; ++col)
                if (shownAt[static_cast<std::size_t>(col)] < 0 &&
                    ArrowShown(board.At(col, 0), Direction::DOWN))
                    shownAt[static_cast<std::size_t>(col)] = now;
            if (firstHiddenAt < 0 && !ArrowShown(board.At(0, 0), Direction::DOWN)) firstHiddenAt = now;
            return shownAt.back() >= 0;
        },
        40000);
    EXPECT_NEAR(shownAt[0], 0, 1e-9);
    // The step after the k-th cell (from 1): 0.1 - (k - 1) x 0.002, down to 0.1 / 1.75.
    const std::map<int, double> steps = {
        {1, 0.1}, {2, 0.098}, {22, 0.058}, {23, 0.1 / 1.75}, {29, 0.1 / 1.75}};
    for (const auto& [cell, step] : steps)
        EXPECT_NEAR(shownAt[static_cast<std::size_t>(cell)] - shownAt[static_cast<std::size_t>(cell - 1)],
                    step, 2e-4)
            << cell;
    // Each arrow stays 0.03 s longer than its step.
    EXPECT_NEAR(firstHiddenAt, 0.13, 2e-4);
}

TEST(FallHints, ABoardWithSpecialGravityShowsItsPathsOnceItHasFlownIn) {
    struct Case {
        const char* name;
        int         gravity;  // of every cell: 0 down, 1 up
        Direction   arrow;
    };
    const Case cases[] = {{"gravity down", 0, Direction::DOWN}, {"gravity up", 1, Direction::UP}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Board                        board;
        std::map<Place, std::string> cells;
        for (int col = 0; col < 3; ++col)
            for (int row = 0; row < 3; ++row) cells[{col, row}] = Cell(1, 0, c.gravity);
        ASSERT_TRUE(board.Fill(StageText(3, 3, cells)));
        ASSERT_TRUE(
            board.harness.RunUntil([&] { return board.level.GameStatus == GameState::Playing; }, 200));
        const bool special = c.gravity != 0;
        // The paths start in the bottom row and run up.
        for (int col = 0; col < 3; ++col) {
            EXPECT_EQ(ArrowShown(board.At(col, 2), c.arrow), special) << col;
            EXPECT_FALSE(ArrowShown(board.At(col, 1), c.arrow)) << col;
        }
        board.harness.RunFor(0.16);  // the first arrow stays 0.125 + 0.03 s
        for (int col = 0; col < 3; ++col) {
            EXPECT_FALSE(ArrowShown(board.At(col, 2), c.arrow)) << col;
            EXPECT_EQ(ArrowShown(board.At(col, 1), c.arrow), special) << col;
        }
    }
}

}  // namespace
}  // namespace game
