// The stripe show on the virtual clock: its arms' cells get their visible hits outward from the
// stripe, one every 0.05 s, naming the vertical stripe; its runners run and the one whose arm ends at a
// wall crashes and falls; it plays its sound, shakes the board and goes after 2.5 s. The large show
// over three columns and three rows starts its hits at 0.52 s, 0.1 s apart, with its own sound at 1 s.
// Skipped, every cell is hit at once and nothing is made. A frame drawn mid-show shows it in its row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/GameFieldAnim.h"
#include "engine/core/Screen.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Screenshot.h"
#include "game/powerups/ShowClock.h"
#include "powerups/StrippedAnimationManager.h"
#include "scenes/Scenes.h"
#include "support/BoardFixture.h"

namespace game {
namespace {

using testing::Board;
using testing::BoardOptions;
using testing::DrawnStage;
using testing::kFrame;
using testing::ShowClock;
using testing::TimedHit;

struct Cell {
    int col, row;
};

// One stripe on one drawn board and what its show must do. Each arm leaves out the stripe's own
// cell, and its order matters, because ExpectArm turns a cell's index into its expected delay.
struct StripeCase {
    const char*              name;
    std::vector<std::string> cells;
    std::vector<std::string> pieces;
    Cell                     stripe;
    std::vector<Cell>        firstArm;  // left or up, nearest first
    std::vector<Cell>        secondArm;
    const char*              crashed;  // the runner that crashes, or none
};

// Three rows with the stripe in the middle one. The middle row uses the opposite chequer to the
// fillers, so no two plain neighbours share a colour and only the stripe clears anything. Row(5,
// "H0", 2) gives "1 2 1 2 1", "2 1 H0 1 2", "1 2 1 2 1".
std::vector<std::string> Row(int cols, std::string stripe, int at) {
    std::string filler, middle;
    for (int c = 0; c < cols; ++c) {
        filler += std::string(c ? " " : "") + (c % 2 ? "2" : "1");
        middle += std::string(c ? " " : "") + (c == at ? stripe : c % 2 ? "1" : "2");
    }
    return {filler, middle, filler};
}

// Finds the piece by skipping col spaces, since pieces such as H0 are wider than one character.
// With col 2 in "2 1 2 1 H0 1 2 1 2" the name starts at offset 4 and the row becomes "2 1 R 1 H0 1
// 2 1 2". col must be below the number of pieces: past the last one, find returns npos and adding
// 1 wraps back to 0.
std::vector<std::string> WithRobot(std::vector<std::string> rows, int col, int row) {
    std::string& line = rows[static_cast<std::size_t>(row)];
    std::size_t  at = 0;
    for (int c = 0; c < col; ++c) at = line.find(' ', at) + 1;
    // For the last piece in a row there is no space after it; npos - at is then a huge count,
    // which replace cuts off at the end of the string.
    line.replace(at, line.find(' ', at) - at, "R");
    return rows;
}

// Hits of one arm, in order: the cells, the source, and each one 0.05 s after the one before.
void ExpectArm(const std::vector<TimedHit>& hits, const std::vector<Cell>& arm) {
    std::vector<const TimedHit*> mine;
    // The arm is the outer loop, so mine follows the order of the cells and not of the hits. That
    // is what lets the times below prove that the hits go outward.
    for (const Cell& cell : arm)
        for (const TimedHit& hit : hits)
            if (hit.col == cell.col && hit.row == cell.row && hit.source == "VERTICAL_STRIPPED")
                mine.push_back(&hit);
    // Stops before indexing when a hit is missing or doubled, though it returns from this helper
    // alone and the calling test goes on. An empty arm, as for a stripe on the edge, passes with 0
    // == 0.
    ASSERT_EQ(mine.size(), arm.size());
    for (std::size_t k = 0; k < mine.size(); ++k) {
        SCOPED_TRACE(k);
        // The nearest cell is due one frame after the start, and the third, k = 2, 0.10 s after
        // that. Hits can only land on a frame, hence the tolerance of one frame.
        EXPECT_NEAR(mine[k]->time, kFrame + 0.05 * static_cast<double>(k), kFrame + 1e-6);
        EXPECT_EQ(mine[k]->pushX, 0);
        EXPECT_EQ(mine[k]->pushY, 0);
    }
}

// Looks the runner up by its path under the effect's clone, so callers must be ready for null.
fe::GameObject* Runner(const char* name) {
    return fe::GameObject::Find(std::string("stripesEffect(Clone)/") + name);
}

TEST(StripeShow, ArmsAreHitOutwardOnTimeAndTheRunnerStoppedByAWallCrashes) {
    const std::vector<std::string> row9 = {".........", ".........", "........."};
    const std::vector<std::string> column = {"...", "...", "...", "...", "...", "...", "..."};
    // The stripe stands at column 1, row 2, which gives arms of unequal length: two cells up and
    // four down.
    const std::vector<std::string> columnPieces = {"1 2 1", "2 1 2", "1 V0 1", "2 1 2",
                                                   "1 2 1", "2 1 2", "1 2 1"};
    const StripeCase               cases[] = {
                      {"row",
                       row9,
                       Row(9, "H0", 4),
                       {4, 1},
                       {{3, 1}, {2, 1}, {1, 1}, {0, 1}},
                       {{5, 1}, {6, 1}, {7, 1}, {8, 1}},
                       nullptr},
                      {"row from the left edge",
                       row9,
                       Row(9, "H0", 0),
                       {0, 1},
                       {},
                       {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}},
                       nullptr},
                      // A robot piece stops a stripe: the left arm ends on it, short of the edge.
                      {"row stopped by a wall",
                       row9,
                       WithRobot(Row(9, "H0", 4), 2, 1),
                       {4, 1},
                       {{3, 1}, {2, 1}},
                       {{5, 1}, {6, 1}, {7, 1}, {8, 1}},
                       "L"},
                      {"column", column, columnPieces, {1, 2}, {{1, 1}, {1, 0}}, {{1, 3}, {1, 4}, {1, 5}, {1, 6}}, nullptr},
    };
    for (const StripeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Board board(BoardOptions{.sound = true});
        ASSERT_TRUE(board.OpenStill(DrawnStage(c.cells, {.colours = 6}, true)));
        board.level.GameStatus = GameState::Playing;
        board.PlacePieces(c.pieces);
        // Has to come after PlacePieces, as the robot is not on the board before that.
        if (c.crashed) board.level.SetSquaresPropertyByItem();
        // Made just before the stripe is destroyed, because the times of hits and sounds are
        // compared as if counted from here.
        ShowClock clock(board.harness);
        board.At(c.stripe.col, c.stripe.row).DestroyBlock(false, false);
        // Checked before any frame has run: the shake begins within the DestroyBlock call itself.
        EXPECT_TRUE(board.level.gameFieldAnim->shaking());
        // Long enough for the longest arm, whose eighth cell is due 0.35 s after the first, and
        // short enough that the effect and its runners still exist for the checks below.
        clock.RunFor(0.6);

        ExpectArm(clock.hits, c.firstArm);
        ExpectArm(clock.hits, c.secondArm);
        EXPECT_EQ(clock.SoundTimes("stripped_destroy").size(), 1u);
        // The row cases are drawn on three rows and the column case on seven, so the height tells
        // which pair of runner names to look for.
        const bool row = c.cells.size() == 3;
        for (const char* name : row ? std::vector{"L", "R"} : std::vector{"U", "D"}) {
            fe::GameObject* runner = Runner(name);
            ASSERT_NE(runner, nullptr) << name << " is not running";
            const bool crashed = c.crashed && std::string(c.crashed) == name;
            EXPECT_EQ(runner->GetComponent<StrippedAnimation>()->has_crashed, crashed) << name;
            // Stunned, it lost its look and falls.
            EXPECT_EQ(runner->GetComponent<fe::Rigidbody2D>() != nullptr, crashed) << name;
            EXPECT_EQ(runner->transform().GetChild(0)->gameObject().activeSelf(), !crashed) << name;
        }
        // Brings the total to 2.6 s, just past the effect's life.
        clock.RunFor(2.0);
        EXPECT_EQ(fe::GameObject::Find("stripesEffect(Clone)"), nullptr) << "the effect outlived its 2.5 s";
        EXPECT_TRUE(board.level.IsAllDestroyFinished());
    }
}

TEST(StripeShow, SkippedEveryCellIsHitAtOnceAndNothingIsMade) {
    Board board(BoardOptions{.sound = true});
    ASSERT_TRUE(board.OpenStill(DrawnStage({".....", ".....", "....."}, {.colours = 6}, true)));
    board.level.GameStatus = GameState::Playing;
    // Set before the stripe is destroyed, so that its show is skipped from the start.
    board.level.skip_all_puzzle_animation = true;
    board.PlacePieces(Row(5, "H0", 2));
    ShowClock clock(board.harness);
    board.At(2, 1).DestroyBlock(false, false);
    // A single frame has to be enough for the whole row.
    clock.Step();
    int stripeHits = 0;
    for (const TimedHit& hit : clock.hits)
        if (hit.source == "HORIZONTAL_STRIPPED") ++stripeHits;
    // Five cells in the row less the stripe's own. The hits name the horizontal stripe here, while
    // those of a played show name the vertical one.
    EXPECT_EQ(stripeHits, 4);
    EXPECT_EQ(board.Snapshot()[1], ".....");
    EXPECT_EQ(fe::GameObject::Find("stripesEffect(Clone)"), nullptr);
    EXPECT_TRUE(clock.SoundTimes("stripped_destroy").empty());
}

TEST(StripeShow, TheLargeShowSweepsItsLinesFromHalfASecondWithItsOwnSound) {
    Board board(BoardOptions{.sound = true});
    ASSERT_TRUE(
        board.OpenStill(DrawnStage({".....", ".....", ".....", ".....", "....."}, {.colours = 6}, true)));
    board.level.GameStatus = GameState::Playing;
    using Line = StrippedAnimationManager::Line;
    // Listed from the top down, which is the order in which the show hits them.
    const auto column = [&](int col) {
        StrippedAnimationManager::SquareList line;
        for (int row = 0; row < 5; ++row) line.emplace_back(board.At(col, row));
        return line;
    };
    // Listed from column 4 down to 0, so a cell's place in the line is 4 - col, as the expected
    // times below assume.
    const auto row = [&](int r) {
        StrippedAnimationManager::SquareList line;
        for (int col = 4; col >= 0; --col) line.emplace_back(board.At(col, r));
        return line;
    };
    // Empties each cell of the two columns and three rows in advance. This comes before the clock
    // is made, which keeps these hits out of clock.hits.
    for (int r = 0; r < 5; ++r)
        for (int col = 0; col < 5; ++col)
            if (col == 1 || col == 2 || (r >= 1 && r <= 3)) board.At(col, r).DestroyBlock(true, false);
    ShowClock       clock(board.harness);
    fe::GameObject& made = fe::Instantiate(board.level.largeStrippedEffect, board.Centre(2, 2));
    auto&           large = *made.GetComponent<StrippedAnimationManager>();
    // The lines are filled in before SetStrippedShow, which starts the show on them.
    large.large_top2bottom_1_match_squares = column(1);
    large.large_top2bottom_2_match_squares = column(2);
    large.large_top2bottom_3_match_squares = Line{};  // off the board
    large.large_right2left_1_match_squares = row(1);
    large.large_right2left_2_match_squares = row(2);
    large.large_right2left_3_match_squares = row(3);
    large.SetStrippedShow(0, StrippedAnimationManager::StrippedDirection::LD, &board.At(2, 2), {}, {});
    // Its runners come in from 5 units off the board.
    EXPECT_NEAR(large.L_Stripped->transform().position().x, board.Centre(4, 2).x + 5, 1e-4);
    EXPECT_NEAR(large.D_Stripped->transform().position().y, board.Centre(2, 0).y + 5, 1e-4);
    // The last cell of a line is due at 0.52 + 0.4 = 0.92 s and the sound at 1.0 s, so both fall
    // within this run.
    clock.RunFor(1.6);

    // The show reports this once, not once per line or per frame, and still carries on to the hits
    // checked below.
    EXPECT_EQ(fe::Log::CountContaining("(必看！！！)山豬動畫例外狀況"), 1u);
    // Each line from 0.52 s on, one cell every 0.1 s; a cell on two lines is hit by the first to come.
    for (const TimedHit& hit : clock.hits) {
        SCOPED_TRACE(std::to_string(hit.col) + "," + std::to_string(hit.row));
        EXPECT_EQ(hit.source, "VERTICAL_STRIPPED");
        const int  alongColumn = hit.row, alongRow = 4 - hit.col;
        const bool onColumn = hit.col == 1 || hit.col == 2, onRow = hit.row >= 1 && hit.row <= 3;
        // Cell (2,3) is fourth in its column (3) and third in its row (2), so the row reaches it
        // first, at 0.72 s. Cell (4,3) lies on a row alone and is hit at 0.52 s.
        const int  step = onColumn && onRow ? std::min(alongColumn, alongRow)
                          : onColumn        ? alongColumn
                                            : alongRow;
        EXPECT_NEAR(hit.time, 0.52 + 0.1 * step, kFrame + 1e-6);
    }
    // Three full rows of five, plus the two columns' cells in rows 0 and 4: 19 hits. Cells where
    // lines cross count once, so a second hit by the later line would show up here.
    EXPECT_EQ(clock.hits.size(), 5u * 3 + 2u * 2);
    const std::vector<double> sound = clock.SoundTimes("large_stripped_destroy");
    ASSERT_EQ(sound.size(), 1u);
    EXPECT_NEAR(sound[0], 1.0, kFrame + 1e-6);
    EXPECT_TRUE(clock.SoundTimes("stripped_destroy").empty());
    EXPECT_TRUE(board.level.IsAllDestroyFinished());
}

// The rows of pixels across the band of cell row `row`.
fe::Bitmap RowBand(const fe::Bitmap& shot, const Board& board, int row) {
    const fe::Camera& camera = *fe::Camera::main();
    // Half a cell in world units, taking a cell to be one unit wide and high in the field's own
    // space.
    const float       half = 0.5f * board.level.GameField->transform().lossyScale().x;
    const fe::Vector3 centre = board.Centre(0, row);
    // Turns a world height into a pixel row of the shot. Screen points count up from the bottom
    // and bitmap rows down from the top, hence the flip; the division allows for a shot whose
    // height differs from the screen's.
    const auto        py = [&](float y) {
        return shot.height - 1 -
               static_cast<int>(camera.WorldToScreenPoint({0, y, 0}).y * shot.height / fe::Screen::height());
    };
    // The lower edge has the larger pixel row, and the + 1 keeps both edges: rows 450 to 510 make
    // a band of 61.
    fe::Bitmap band(shot.width, py(centre.y - half) - py(centre.y + half) + 1);
    // Nothing is clipped here, so the whole cell row must be in the camera's view.
    for (int y = 0; y < band.height; ++y)
        for (int x = 0; x < shot.width; ++x) band.Set(x, y, shot.At(x, py(centre.y + half) + y));
    return band;
}

// Loops over the size of a, so b must be at least as large.
int Differing(const fe::Bitmap& a, const fe::Bitmap& b) {
    int n = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) n += a.At(x, y) != b.At(x, y);
    return n;
}

TEST(StripeShow, AFrameDrawnMidShowShowsItInTheStripesRow) {
    Board board(BoardOptions{.sound = true});
    RegisterScenes({}, {});  // the placeholder looks and the sorting layers, as the game has them
    ASSERT_TRUE(board.OpenStill(DrawnStage({".........", ".........", "........."}, {.colours = 6}, true)));
    board.level.GameStatus = GameState::Playing;
    board.PlacePieces(Row(9, "H0", 4));
    // Placed before both shots and left alone between them, so the two bands cover the same pixels
    // and can be compared one by one.
    fe::Camera& camera = *fe::Camera::main();  // the whole board in view
    camera.transform().localPosition = {board.Centre(4, 1).x, board.Centre(4, 1).y, -10};
    camera.orthographicSize = 6;
    board.At(4, 1).DestroyBlock(false, false);
    // By now the arms of four have had their hits, due up to 0.15 s after the first, but the
    // effect is still on the board.
    board.harness.RunFor(0.2);
    const fe::Bitmap mid = fe::RenderToPixels(Board::Scene(), 540, 960);
    // Runs to 3.2 s in all, well after the effect has gone, so the second shot shows the row at
    // rest.
    board.harness.RunFor(3.0);
    const fe::Bitmap settled = fe::RenderToPixels(Board::Scene(), 540, 960);
    const fe::Bitmap midRow = RowBand(mid, board, 1), settledRow = RowBand(settled, board, 1);
    // More than a fiftieth of the band must differ: for a band of 540 x 61 pixels that is over
    // 658, which a few stray pixels cannot reach.
    EXPECT_GT(Differing(midRow, settledRow), midRow.width * midRow.height / 50)
        << "the runners and the leaving pieces are drawn across the row";
}

}  // namespace
}  // namespace game
