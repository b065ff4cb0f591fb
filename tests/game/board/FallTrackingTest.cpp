// The straight fall's tracking: the empty squares a path end collects, the nearest piece upstream
// pulled in with the turns and teleports it must pass, solid squares that stop it, and the
// square-by-square lookups of the oblique fall and the old path finder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/BoardFixture.h"

namespace game {
namespace {

using testing::Board;
using testing::Cell;
using testing::Place;
using testing::StageText;

constexpr int kDown = 0, kRight = 3, kNoGravity = 4;

std::vector<Place> Places(const std::vector<fe::Ref<Square>>& squares) {
    std::vector<Place> out;
    for (const fe::Ref<Square>& square : squares)
        if (square) out.emplace_back(square->col, square->row);
    return out;
}

struct PullCase {
    const char*        name;
    std::string        stage;
    std::vector<Place> taken;      // pieces taken off before the pull
    Place              into;       // the square that pulls
    Place              from;       // where the pulled piece stood; (-1, -1): nothing is pulled
    std::vector<Place> way;        // the squares added to its path
    std::vector<Place> collected;  // what the square's collection finds empty, in order
};

TEST(FallTracking, ThePathEndPullsTheNearestPieceUpstream) {
    const PullCase cases[] = {
        {"straight", StageText(1, 4), {{0, 3}}, {0, 3}, {0, 2}, {{0, 3}}, {{0, 3}}},
        {"over empty squares", StageText(1, 4), {{0, 3}, {0, 2}}, {0, 3}, {0, 1}, {{0, 3}}, {{0, 3}, {0, 2}}},
        {"not through a solid square",
         StageText(1, 4, {{{0, 1}, Cell(1, 4)}}),
         {{0, 3}, {0, 2}},
         {0, 3},
         {-1, -1},
         {},
         {{0, 3}, {0, 2}}},
        // (0, 0) passes right into (1, 0), which turns the piece down.
        {"round a turn",
         StageText(2, 2, {{{0, 0}, Cell(1, 0, kRight)}}),
         {{1, 1}, {1, 0}},
         {1, 1},
         {0, 0},
         {{1, 0}, {1, 1}},
         {{1, 1}, {1, 0}}},
        // The bottom of column 0 leads to the top of column 1.
        {"through a teleport",
         StageText(2, 2, {}, {.tail = "TELEPORT 0,0,1,1,0\n"}),
         {{1, 1}, {1, 0}, {0, 1}},
         {1, 1},
         {0, 0},
         {{0, 1}, {1, 1}},
         {{1, 1}, {1, 0}, {0, 1}}},
    };
    for (const PullCase& c : cases) {
        SCOPED_TRACE(c.name);
        Board board;
        ASSERT_TRUE(board.Fill(c.stage));
        for (const Place& p : c.taken) board.TakePiece(p.first, p.second);
        LevelManager& level = board.level;
        Square&       into = board.At(c.into.first, c.into.second);
        Item* const   pulled = c.from.first >= 0 ? board.PieceAt(c.from.first, c.from.second) : nullptr;

        level.check_squares.clear();
        into.TrackNullItemInEnterSquares();
        EXPECT_EQ(Places(level.check_squares), c.collected);

        level.need_vertical_fall = false;
        into.Track_enter_squares_Vertical();
        if (!pulled) {
            EXPECT_EQ(into.item, nullptr);
            EXPECT_FALSE(level.need_vertical_fall);
            continue;
        }
        EXPECT_EQ(into.item.get(), pulled);
        EXPECT_EQ(pulled->square.get(), &into);
        EXPECT_EQ(board.PieceAt(c.from.first, c.from.second), nullptr);
        EXPECT_EQ(Places(pulled->falling_path), c.way);
        EXPECT_TRUE(level.need_vertical_fall);
    }
}

TEST(FallTracking, CollectionTakesOnlyOpenEmptySquaresAndMayRepeat) {
    Board board;
    ASSERT_TRUE(board.Fill(StageText(1, 4, {{{0, 1}, Cell(1, 4)}})));
    board.TakePiece(0, 3);
    board.TakePiece(0, 0);
    LevelManager& level = board.level;
    level.check_squares.clear();
    board.At(0, 3).TrackNullItemInEnterSquares();
    board.At(0, 3).TrackNullItemInEnterSquares();
    // The solid square is empty but takes no piece; the list keeps repeats.
    EXPECT_EQ(Places(level.check_squares), (std::vector<Place>{{0, 3}, {0, 0}, {0, 3}, {0, 0}}));
}

struct SolidCase {
    const char* name;
    std::string stage;
    Place       at;
    bool        nothingComes;
};

TEST(FallTracking, SolidAtEnterSquaresTellsWhetherAnythingCanStillComeDown) {
    const SolidCase cases[] = {
        {"a generator upstream", StageText(1, 3, {{{0, 0}, Cell(1, 0, kDown, 1)}}), {0, 2}, false},
        {"a solid square before the generator",
         StageText(1, 3, {{{0, 0}, Cell(1, 0, kDown, 1)}, {{0, 1}, Cell(1, 4)}}),
         {0, 2},
         true},
        {"no generator", StageText(1, 3), {0, 2}, true},
        {"nothing upstream", StageText(1, 3), {0, 0}, true},
    };
    for (const SolidCase& c : cases) {
        SCOPED_TRACE(c.name);
        Board board;
        ASSERT_TRUE(board.Fill(c.stage));
        EXPECT_EQ(board.At(c.at.first, c.at.second).Solid_At_EnterSquares(), c.nothingComes);
    }
}

TEST(FallTracking, FindNextSquareLooksOverHoles) {
    Board board;
    // Column 0: holes at rows 1 and 2 above a square; column 1: holes to the board's edge.
    ASSERT_TRUE(board.Fill(
        StageText(2, 4, {{{0, 1}, Cell(0)}, {{0, 2}, Cell(0)}, {{1, 2}, Cell(0)}, {{1, 3}, Cell(0)}})));
    Square& top = board.At(0, 0);
    top.next_square.reset();
    top.FindNextSquare();
    EXPECT_EQ(top.next_square.get(), &board.At(0, 3));

    Square& above = board.At(1, 1);
    above.FindNextSquare();
    EXPECT_EQ(above.next_square.get(), &board.At(1, 2));  // the hole stays

    above.next_square = board.At(0, 0);
    above.teleport = true;
    above.FindNextSquare();
    EXPECT_EQ(above.next_square.get(), &board.At(0, 0));
    above.teleport = false;
    above.gravityDir = static_cast<Direction>(kNoGravity);
    above.FindNextSquare();
    EXPECT_EQ(above.next_square.get(), &board.At(0, 0));
}

TEST(FallTracking, FallOutMovesThePieceOnlyFromASquareWithAWayOn) {
    Board board;
    ASSERT_TRUE(board.Fill(StageText(1, 3)));
    board.TakePiece(0, 1);
    Item* const bottom = board.PieceAt(0, 2);
    board.At(0, 2).FallOut(1, 0);  // the bottom square has no way on: nothing happens
    EXPECT_EQ(board.PieceAt(0, 2), bottom);
    EXPECT_EQ(board.PieceAt(0, 1), nullptr);

    Item* const piece = board.PieceAt(0, 0);
    board.level.need_vertical_fall = false;
    board.At(0, 0).FallOut(1, 0);
    EXPECT_TRUE(board.level.need_vertical_fall);  // a pull like any other
    EXPECT_EQ(board.PieceAt(0, 1), piece);
    EXPECT_EQ(board.PieceAt(0, 0), nullptr);
    EXPECT_EQ(piece->square.get(), &board.At(0, 1));
}

}  // namespace
}  // namespace game
