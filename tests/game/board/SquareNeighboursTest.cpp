// Neighbour lookups of a cell: the places asked for, clamping with safe, and the fixed orders of
// the neighbour lists and the diagonal by gravity, which hits and specials depend on.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "support/BoardFixture.h"

namespace game {
namespace {

using testing::Board;
using testing::CellGrid;
using Place = std::pair<int, int>;  // col, row

// Turns a list of squares into coordinates in the same order, so EXPECT_EQ checks both membership
// and order and a failure prints places instead of pointers. Entries are dereferenced unchecked,
// so the list must hold no null; single lookups that may give null go through PlaceOf.
std::vector<Place> Places(const std::vector<Square*>& squares) {
    std::vector<Place> out;
    for (const Square* s : squares) out.emplace_back(s->col, s->row);
    return out;
}

Place PlaceOf(const Square* s) {
    return s ? Place{s->col, s->row} : Place{-99, -99};
}
// Must stay equal to the pair PlaceOf gives for null, or every expectation of a missing square
// fails.
constexpr Place kNull{-99, -99};

TEST(SquareNeighbours, CornerGivesNullWithoutSafeAndItselfWithSafe) {
    Board         board(CellGrid());
    const Square& corner = board.At(0, 0);
    EXPECT_EQ(corner.GetNeighborTop(false), nullptr);
    EXPECT_EQ(corner.GetNeighborLeft(false), nullptr);
    EXPECT_EQ(corner.GetNeighborTop(true), &corner);
    EXPECT_EQ(corner.GetNeighborLeftTop(true), &corner);
    // The list simply leaves out neighbours off the board. Its order is below, above, left, right,
    // so at (0, 0) only below and right remain.
    EXPECT_EQ(Places(corner.GetAllNeghbors()), (std::vector<Place>{{0, 1}, {1, 0}}));

    // Clamped at the far corner, only the way out of the board is pinned.
    const Square& far = board.At(8, 8);
    // Each axis is clamped on its own: right of column 8 stays at 8, while up still moves to row
    // 7.
    EXPECT_EQ(PlaceOf(far.GetNeighborRightTop(true)), (Place{8, 7}));
    EXPECT_EQ(PlaceOf(far.GetNeighborLeftBottom(true)), (Place{7, 8}));
    EXPECT_EQ(PlaceOf(far.GetNeighborRightBottom(false)), kNull);
}

TEST(SquareNeighbours, ListsKeepTheirOrder) {
    Board board(CellGrid());
    struct Case {
        const char*                                  name;
        Place                                        from;
        // The getters differ in name and arguments, so each case wraps its call in a lambda of one
        // common signature.
        std::function<std::vector<Square*>(Square&)> list;
        std::vector<Place>                           expected;
    };
    // The first two cases hold the same four neighbours in different orders: GetAllNeghbors starts
    // below, GetNeighborTopBottomLeftRight above. From (1, 4) the cell two to the left would be
    // column -1, so 11 places remain of 12. The 2_X lists finish one diagonal, near then far,
    // before starting the next.
    const Case cases[] = {
        {"AllNeghbors inner",
         {4, 4},
         [](Square& s) { return s.GetAllNeghbors(); },
         {{4, 5}, {4, 3}, {3, 4}, {5, 4}}},
        {"TopBottomLeftRight with self",
         {4, 4},
         [](Square& s) { return s.GetNeighborTopBottomLeftRight(true); },
         {{4, 3}, {4, 5}, {3, 4}, {5, 4}, {4, 4}}},
        {"9 with self",
         {4, 4},
         [](Square& s) { return s.GetNeighbor9Squares(true); },
         {{4, 3}, {4, 5}, {3, 4}, {5, 4}, {4, 4}, {3, 3}, {5, 3}, {3, 5}, {5, 5}}},
        {"13 without self at column 1: nothing two to the left",
         {1, 4},
         [](Square& s) { return s.GetNeighbor13Squares(false); },
         {{1, 3}, {1, 5}, {0, 4}, {2, 4}, {0, 3}, {2, 3}, {0, 5}, {2, 5}, {1, 2}, {1, 6}, {3, 4}}},
        {"13 at the top row: nothing above",
         {4, 0},
         [](Square& s) { return s.GetNeighbor13Squares(true); },
         {{4, 1}, {3, 0}, {5, 0}, {4, 0}, {3, 1}, {5, 1}, {4, 2}, {2, 0}, {6, 0}}},
        {"1_X inner",
         {4, 4},
         [](Square& s) { return s.GetNeighbor_1_X_Squares(); },
         {{4, 4}, {3, 3}, {5, 3}, {3, 5}, {5, 5}}},
        {"2_X corner",
         {0, 0},
         [](Square& s) { return s.GetNeighbor_2_X_Squares(); },
         {{0, 0}, {1, 1}, {2, 2}}},
        {"2_X inner",
         {4, 4},
         [](Square& s) { return s.GetNeighbor_2_X_Squares(); },
         {{4, 4}, {3, 3}, {2, 2}, {5, 3}, {6, 2}, {3, 5}, {2, 6}, {5, 5}, {6, 6}}},
        {"2_X one from the edge: the far diagonal is cut",
         {1, 1},
         [](Square& s) { return s.GetNeighbor_2_X_Squares(); },
         {{1, 1}, {0, 0}, {2, 0}, {0, 2}, {2, 2}, {3, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Places(c.list(board.At(c.from.first, c.from.second))), c.expected);
    }
}

// A hole stays in the grid as a square of type NONE. Lookups neither skip it nor turn it into
// null, so callers have to test IsNone themselves.
TEST(SquareNeighbours, HoleInsideTheBoardIsReturnedLikeAnySquare) {
    Board board(CellGrid());
    board.At(4, 3).type = SquareTypes::NONE;
    const Square* top = board.At(4, 4).GetNeighborTop(false);
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->IsNone());
    // The hole above still counts as one of the four.
    EXPECT_EQ(board.At(4, 4).GetAllNeghbors().size(), 4u);
}

TEST(SquareNeighbours, ObliqueFollowsGravityDownstreamOrUpstream) {
    Board   board(CellGrid());
    Square& s = board.At(4, 4);
    struct Case {
        Direction gravity;
        bool      left_side, fall_to;
        Place     expected;
    };
    // With vertical gravity left_side picks the column and fall_to the row; with horizontal
    // gravity the roles swap, and left_side true means the row above. So LEFT, true, false gives
    // column 5 (upstream) and row 3. Without gravity there is no diagonal, hence null.
    const Case cases[] = {
        {Direction::DOWN, true, true, {3, 5}},    {Direction::DOWN, false, true, {5, 5}},
        {Direction::DOWN, true, false, {3, 3}},   {Direction::DOWN, false, false, {5, 3}},
        {Direction::UP, true, true, {3, 3}},      {Direction::UP, false, true, {5, 3}},
        {Direction::UP, true, false, {3, 5}},     {Direction::LEFT, true, true, {3, 3}},
        {Direction::LEFT, false, true, {3, 5}},   {Direction::LEFT, true, false, {5, 3}},
        {Direction::RIGHT, true, true, {5, 3}},   {Direction::RIGHT, false, true, {5, 5}},
        {Direction::RIGHT, false, false, {3, 5}}, {Direction::NONE, true, true, kNull},
        {Direction::NONE, false, false, kNull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.gravity)) + (c.left_side ? " left" : " right") +
                     (c.fall_to ? " downstream" : " upstream"));
        // All cases share one square, so its gravity is set anew on each pass.
        s.gravityDir = c.gravity;
        EXPECT_EQ(PlaceOf(s.GetSquareOblique(c.left_side, c.fall_to)), c.expected);
    }
    // At the bottom edge there is nothing downstream.
    board.At(0, 8).gravityDir = Direction::DOWN;
    // Column 1 exists; the null comes from row 9, which is off the board.
    EXPECT_EQ(board.At(0, 8).GetSquareOblique(false, true), nullptr);
}

}  // namespace
}  // namespace game
