// The stage controller's board queries: the cells of lines, crosses, blocks and rings with their
// fixed orders and clamped repeats at the edges; whether a match stands, hits and falls have
// finished and ingredients are under way; and the guard and position resets.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "support/BoardFixture.h"

namespace game {
namespace {

using testing::Board;
using testing::DrawnGrid;
using testing::Place;

// Turns squares into comparable (column, row) pairs, keeping order and repeats. A null entry
// becomes {-9, -9}, off any board, so gaps keep their place in the list.
std::vector<Place> Places(const std::vector<Square*>& squares) {
    std::vector<Place> out;
    for (const Square* s : squares) out.push_back(s ? Place{s->col, s->row} : Place{-9, -9});
    return out;
}

// The position comes from the piece's own square link and not from the cell it was found in, so a
// piece that is not null must be seated on a square.
std::vector<Place> Places(const std::vector<Item*>& pieces) {
    std::vector<Place> out;
    for (const Item* p : pieces) out.push_back(p ? Place{p->square->col, p->square->row} : Place{-9, -9});
    return out;
}

// Nine by nine leaves the centre (4, 4) far enough from the edges for a 5 x 5 block, so clamping
// shows in the corner tests alone.
const std::vector<std::string> kNine(9, ".........");

// ---- blocks and rings ----------------------------------------------------------------------------

TEST(BoardQueriesBlocks, CornerBlockRepeatsTheClampedCells) {
    Board      board(DrawnGrid(kNine));
    // Around (0, 0) the columns -1, 0, 1 clamp to 0, 0, 1 and the rows do the same, so the nine
    // entries cover just four cells.
    const auto around = board.level.GetSquareAround(board.At(0, 0));
    EXPECT_EQ(Places(around),
              (std::vector<Place>{{0, 0}, {0, 0}, {1, 0}, {0, 0}, {0, 0}, {1, 0}, {0, 1}, {0, 1}, {1, 1}}));
    std::map<Place, int> times;
    for (const Place& p : Places(around)) ++times[p];
    // Whoever acts on each entry therefore meets the corner cell four times and (1, 1) once; the
    // repeats are part of the expected result.
    EXPECT_EQ(times, (std::map<Place, int>{{{0, 0}, 4}, {{1, 0}, 2}, {{0, 1}, 2}, {{1, 1}, 1}}));
}

TEST(BoardQueriesBlocks, PiecesOfABlockKeepOrSkipEmptyCells) {
    // A space in the grid is a square without a piece.
    Board         board(DrawnGrid({"a b", " c ", "dab"}));
    const Square& centre = board.At(1, 1);
    // GetItemAround keeps a null for an empty cell, so an index still tells the position in the
    // block. GetItemsAround, one letter apart, drops the nulls and returns the six pieces found
    // here.
    const auto    nine = board.level.GetItemAround(centre);
    ASSERT_EQ(nine.size(), 9u);
    EXPECT_EQ(
        Places(nine),
        (std::vector<Place>{{0, 0}, {-9, -9}, {2, 0}, {-9, -9}, {1, 1}, {-9, -9}, {0, 2}, {1, 2}, {2, 2}}));
    EXPECT_EQ(Places(board.level.GetItemsAround(centre)),
              (std::vector<Place>{{0, 0}, {2, 0}, {1, 1}, {0, 2}, {1, 2}, {2, 2}}));
}

TEST(BoardQueriesBlocks, LargeBlockAndRing) {
    Board         board(DrawnGrid(kNine));
    const Square& centre = board.At(4, 4);
    // The 25 cells run row by row from the upper left, so index 5 is the start of the second row.
    const auto    large = board.level.GetSquareLargeAround(centre);
    ASSERT_EQ(large.size(), 25u);
    EXPECT_EQ(Places(large).front(), (Place{2, 2}));
    EXPECT_EQ(Places(large)[5], (Place{2, 3}));
    EXPECT_EQ(Places(large).back(), (Place{6, 6}));
    EXPECT_EQ(board.level.GetItemLargeAround(centre).size(), 25u);

    // The ring is the 5 x 5 block without its inner 3 x 3, 25 - 9 = 16 cells: the full top row,
    // then left and right cells in turn, then the full bottom row.
    const std::vector<Place> ring = Places(board.level.GetSquareLargeOutsideAround(centre));
    EXPECT_EQ(ring, (std::vector<Place>{{2, 2},
                                        {3, 2},
                                        {4, 2},
                                        {5, 2},
                                        {6, 2},
                                        {2, 3},
                                        {6, 3},
                                        {2, 4},
                                        {6, 4},
                                        {2, 5},
                                        {6, 5},
                                        {2, 6},
                                        {3, 6},
                                        {4, 6},
                                        {5, 6},
                                        {6, 6}}));
    EXPECT_EQ(std::set<Place>(ring.begin(), ring.end()).size(), 16u);

    // At the corner the ring is clamped onto the board's first cells.
    const std::vector<Place> corner = Places(board.level.GetSquareLargeOutsideAround(board.At(0, 0)));
    // Columns and rows -2 to 2 clamp to 0, 0, 0, 1, 2. The list keeps its 16 entries, but they
    // fall on eight cells; (1, 1) is not among them, as it belongs to the inner block.
    ASSERT_EQ(corner.size(), 16u);
    EXPECT_EQ(std::set<Place>(corner.begin(), corner.end()),
              (std::set<Place>{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}));
}

// ---- lines and crosses ---------------------------------------------------------------------------

TEST(BoardQueriesLines, BySideStopsAfterAPunctureProofCell) {
    Board board(DrawnGrid({".......", ".......", "......."}));
    // The protected cell is itself returned and ends the walk. From column 2 rightwards that gives
    // columns 3 and 4; starting at column 9, beside the board, it gives 6, 5 and 4.
    board.At(4, 1).defend_puncture = true;
    // The arguments are row, column and direction, where true walks towards column 0. The starting
    // cell is not part of the result.
    EXPECT_EQ(Places(board.level.GetRowSquaresBySide(1, 2, false)), (std::vector<Place>{{3, 1}, {4, 1}}));
    EXPECT_EQ(Places(board.level.GetRowSquaresBySide(1, 2, true)), (std::vector<Place>{{1, 1}, {0, 1}}));
    // Starting on the last column and walking right leaves nothing to return.
    EXPECT_EQ(Places(board.level.GetRowSquaresBySide(1, 6, false)), (std::vector<Place>{}));
    EXPECT_EQ(Places(board.level.GetRowSquaresBySide(1, 6, true)), (std::vector<Place>{{5, 1}, {4, 1}}));

    board.At(2, 0).defend_puncture = true;
    // For columns, true walks up. The order is still row first, as the next call shows: row 1,
    // column 2, downwards, yields (2, 2).
    EXPECT_EQ(Places(board.level.GetColumnSquaresBySide(2, 2, true)), (std::vector<Place>{{2, 1}, {2, 0}}));
    EXPECT_EQ(Places(board.level.GetColumnSquaresBySide(1, 2, false)), (std::vector<Place>{{2, 2}}));
    // A cell given beside the board walks only the board's own cells.
    EXPECT_EQ(Places(board.level.GetRowSquaresBySide(1, 9, true)).size(), 3u);
}

TEST(BoardQueriesLines, RowsColumnsAndCrossInTheirOrders) {
    Board board(DrawnGrid({"ab c", "dabc", "cdab", "bcda"}));
    // An UNDESTROYABLE square is left out of the plain row and column lists but stays in the
    // cross, so (1, 2) is absent from GetRowSquares(2) and GetColumnSquares(1) yet present below.
    board.At(1, 2).type = SquareTypes::UNDESTROYABLE;
    board.At(3, 2).destroyable = true;
    board.At(0, 2).destroyable = true;

    // GetRow and GetColumn return pieces and keep a null where a cell is empty, so the index is
    // still the column or the row.
    EXPECT_EQ(Places(board.level.GetRow(0)), (std::vector<Place>{{0, 0}, {1, 0}, {-9, -9}, {3, 0}}));
    EXPECT_EQ(Places(board.level.GetColumn(2)), (std::vector<Place>{{-9, -9}, {2, 1}, {2, 2}, {2, 3}}));
    EXPECT_EQ(Places(board.level.GetRowSquares(2)), (std::vector<Place>{{0, 2}, {2, 2}, {3, 2}}));
    EXPECT_EQ(Places(board.level.GetColumnSquares(1)), (std::vector<Place>{{1, 0}, {1, 1}, {1, 3}}));
    // The obstacle lists take squares marked destroyable, hence the two flags set above.
    EXPECT_EQ(Places(board.level.GetRowSquaresObstacles(2)), (std::vector<Place>{{0, 2}, {3, 2}}));
    EXPECT_EQ(Places(board.level.GetColumnSquaresObstacles(3)), (std::vector<Place>{{3, 2}}));
    // The arguments are row 2, column 1. The whole column comes first and then the row without the
    // crossing cell, so (1, 2) appears once.
    EXPECT_EQ(Places(board.level.GetCrossSquares(2, 1)),
              (std::vector<Place>{{1, 0}, {1, 1}, {1, 2}, {1, 3}, {0, 2}, {2, 2}, {3, 2}}));
    // A position is (column, row), for a square and for the piece on it alike.
    EXPECT_EQ(board.level.GetPosition(board.At(3, 1)), (fe::Vector2{3, 1}));
    EXPECT_EQ(board.level.GetPosition(*board.PieceAt(3, 1)), (fe::Vector2{3, 1}));
}

TEST(BoardQueriesLines, BottomRowSkipsHolesAndEmptyColumns) {
    Board board(DrawnGrid({"..#.", "..#.", ".##.", "#.#."}));
    // Column 0 answers with row 2 because its row 3 is a hole. Column 2 is all holes and adds no
    // entry, so an index in this list is not a column number.
    EXPECT_EQ(Places(board.level.GetBottomRow()), (std::vector<Place>{{0, 2}, {1, 3}, {3, 3}}));
}

TEST(BoardQueriesLines, CrossPiecesByColourExceptionAndEdge) {
    Board         board(DrawnGrid({"aba.", "bab.", "aaa."}));
    LevelManager& level = board.level;
    // Left, right, up, down.
    EXPECT_EQ(Places(level.GetItemsCross(board.At(1, 1))),
              (std::vector<Place>{{0, 1}, {2, 1}, {1, 0}, {1, 2}}));
    // Colour 1 is the b of the grid: the left, right and upper neighbours match, and the a below
    // is left out.
    EXPECT_EQ(Places(level.GetItemsCross(board.At(1, 1), {}, 1)),
              (std::vector<Place>{{0, 1}, {2, 1}, {1, 0}}));
    // The second argument lists pieces to leave out, so the right-hand b is dropped although its
    // colour fits.
    EXPECT_EQ(Places(level.GetItemsCross(board.At(1, 1), {board.PieceAt(2, 1)}, 1)),
              (std::vector<Place>{{0, 1}, {1, 0}}));
    // At the corner the clamped left and upper cells are the cell itself: no neighbour of its own.
    EXPECT_EQ(Places(level.GetItemsCross(board.At(0, 0))), (std::vector<Place>{{1, 0}, {0, 1}}));
}

// ---- tests of the board --------------------------------------------------------------------------

TEST(BoardQueriesTests, FinishMatchSeesLinesAndBlocksByColourOnly) {
    struct Case {
        const char*              name;
        std::vector<std::string> grid;
        bool                     finished;
    };
    // True means that no match stands. Three in a line or a full 2 x 2 block makes it false; the L
    // has three cells of a block and is not enough. A bomb or an empty cell breaks a line, and
    // ingredients do not join one.
    const Case cases[] = {
        {"a chequer", {"....", "....", "...."}, true},
        {"three in a column", {".a..", ".a..", ".a..", "...."}, false},
        {"three in a row at the right edge", {"....", ".aaa", "...."}, false},
        {"a 2 x 2 at the bottom right", {"....", "..aa", "..aa"}, false},
        {"an L of three", {"aa..", "a...", "...."}, true},
        {"a bomb between pieces", {"aBaa", "....", "...."}, true},
        {"two ingredients and a piece", {"IJa.", "....", "...."}, true},
        {"an empty cell in the line", {"a aa", "....", "...."}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Board board(DrawnGrid(c.grid));
        EXPECT_EQ(board.level.FinishMatch(), c.finished);
    }
    // A special piece in a line counts by its colour like any other.
    Board board(DrawnGrid({"aaa.", "...."}));
    // Both type fields are changed together while the colour is left alone, so the row of three
    // still stands.
    board.PieceAt(1, 0)->currentType = board.PieceAt(1, 0)->debugType = ItemsTypes::HORIZONTAL_STRIPPED;
    EXPECT_FALSE(board.level.FinishMatch());
}

TEST(BoardQueriesTests, SquareTests) {
    Board board(DrawnGrid({"a ", ".."}));
    EXPECT_TRUE(board.level.IsSquareNotNull(&board.At(0, 0)));
    // The name suggests a null test, but a square that exists without a piece is refused as well.
    EXPECT_FALSE(board.level.IsSquareNotNull(&board.At(1, 0)));
    EXPECT_FALSE(board.level.IsSquareNotNull(nullptr));
    EXPECT_TRUE(board.level.CheckSquare(&board.At(0, 0), 0));
    EXPECT_FALSE(board.level.CheckSquare(&board.At(0, 0), 1));
    // An empty cell and a null square both answer false for colour 0, so callers need no check of
    // their own first.
    EXPECT_FALSE(board.level.CheckSquare(&board.At(1, 0), 0));
    EXPECT_FALSE(board.level.CheckSquare(nullptr, 0));
}

TEST(BoardQueriesTests, HitsAndFallsFinished) {
    Board         board(DrawnGrid({"ab", "ba"}));
    LevelManager& level = board.level;
    EXPECT_TRUE(level.IsAllDestroyFinished());
    // Either sign alone keeps the hits open: a square still tagged MATCH_SQUARE, or one still
    // holding a matched_item. The tag is put back before the second is tried, so each is tested by
    // itself.
    board.At(1, 1).squareTagCondition = SquareTagCondition::MATCH_SQUARE;
    EXPECT_FALSE(level.IsAllDestroyFinished());
    board.At(1, 1).squareTagCondition = SquareTagCondition::SQUARE;
    board.At(0, 1).matched_item = board.At(0, 1).item;
    EXPECT_FALSE(level.IsAllDestroyFinished());
    board.At(0, 1).matched_item.reset();

    EXPECT_TRUE(level.IsAllItemsFallDown());
    Item& moving = *board.PieceAt(1, 0);
    // One falling piece anywhere is enough to hold up the whole board.
    moving.falling = true;
    EXPECT_FALSE(level.IsAllItemsFallDown());
    // A piece already on its merge flight does not hold the cycle.
    moving.itemTag = ItemTagCondition::MERGE_ITEM;
    EXPECT_TRUE(level.IsAllItemsFallDown());
}

TEST(BoardQueriesTests, IngredientsFallingExistingAndNeeded) {
    Board         board(DrawnGrid({"aI", "b."}));
    LevelManager& level = board.level;
    EXPECT_FALSE(level.IsIngredientFalling());
    // A plain piece that falls does not count; the ingredient at (1, 0) has to be the one moving.
    board.PieceAt(0, 0)->falling = true;
    EXPECT_FALSE(level.IsIngredientFalling());
    board.PieceAt(1, 0)->falling = true;
    EXPECT_TRUE(level.IsIngredientFalling());
    board.PieceAt(1, 0)->falling = false;
    // In this state the answer is true even though the ingredient's falling flag has just been
    // cleared.
    level.GameStatus = GameState::PreWinAnimations;
    EXPECT_TRUE(level.IsIngredientFalling());

    EXPECT_TRUE(level.CheckIngredientExist(1));
    EXPECT_FALSE(level.CheckIngredientExist(2));
    // Ingredient 1 has nothing left to collect and ingredient 2 still has two, so only the second
    // needs generating.
    level.targetItems_1 = 0;
    level.targetItems_2 = 2;
    EXPECT_FALSE(level.CheckIngredientNeedGenByTarget(1));
    EXPECT_TRUE(level.CheckIngredientNeedGenByTarget(2));
    // Indexes 1 and 2 log nothing, so the messages found below can come from the invalid indexes
    // alone.
    EXPECT_TRUE(fe::Log::Captured().empty());

    // An index outside 1 and 2 is logged and answered with true, so the return value alone does
    // not tell a bad index from a real yes.
    EXPECT_TRUE(level.CheckIngredientNeedGenByTarget(3));
    EXPECT_TRUE(fe::Log::Contains("(必看)例外狀況-CheckIngredientNeedGenByTarget的索引值可能發生錯誤"));
    EXPECT_TRUE(level.CheckIngredientExist(0));
    EXPECT_TRUE(fe::Log::Contains("(必看)例外狀況-CheckIngredientExist的索引值可能發生錯誤"));
}

// ---- collecting and resets -----------------------------------------------------------------------

TEST(BoardQueriesActions, IngredientsOnExitCellsAreCollected) {
    Board         board(DrawnGrid({"I.J", "J.I"}));
    LevelManager& level = board.level;
    EXPECT_FALSE(level.CheckIngredient());  // no exit cells yet

    // The whole bottom row becomes an exit, including the middle cell, whose plain piece shows
    // that an exit by itself does not collect.
    board.At(0, 1).can_let_ingredient_fall_out = true;
    board.At(1, 1).can_let_ingredient_fall_out = true;
    board.At(2, 1).can_let_ingredient_fall_out = true;
    // The pieces are fetched beforehand because their cells are empty once CheckIngredient has
    // run.
    const Item* second = board.PieceAt(0, 1);
    const Item* first = board.PieceAt(2, 1);
    EXPECT_TRUE(level.CheckIngredient());
    EXPECT_FALSE(board.At(0, 1).item);
    EXPECT_FALSE(board.At(2, 1).item);
    EXPECT_TRUE(board.At(1, 1).item);  // a plain piece stays
    EXPECT_TRUE(board.At(0, 0).item);  // not an exit
    ASSERT_EQ(level.flying_ingredients.size(), 2u);
    // Collection goes from left to right, so the piece from column 0 comes first in the list,
    // whatever the two variables are called.
    EXPECT_EQ(level.flying_ingredients[0].get(), &second->gameObject());
    EXPECT_EQ(level.flying_ingredients[1].get(), &first->gameObject());
    EXPECT_FALSE(level.CheckIngredient());  // each is collected once
}

TEST(BoardQueriesActions, GuardsClearedAndPiecesReseated) {
    Board   board(DrawnGrid({"ab", "ba"}));
    Square& square = board.At(1, 0);
    // Five of the six flags set here guard a single pass and must all be cleared together; one
    // left set would show in the combined check below.
    square.destroying = square.match_destroying = square.total_destroying = true;
    square.marmalade_delete = square.will_be_destroyed_by_marmalade = true;
    square.chain_destroying = true;
    board.level.SetAllSquaresDestroyable();
    EXPECT_FALSE(square.destroying || square.match_destroying || square.total_destroying ||
                 square.marmalade_delete || square.will_be_destroyed_by_marmalade);
    EXPECT_TRUE(square.chain_destroying);  // not a guard of one pass

    Item& piece = *board.PieceAt(1, 1);
    // Depth is moved along with x and y, so the reset has to restore all three.
    piece.transform().SetPosition({50, 50, 3});
    board.level.CheckItemsPositions();
    const fe::Vector3 cell = board.At(1, 1).transform().position();
    // A seated piece shares x and y with its cell and lies 0.2 lower in z, so the 3 set above must
    // become cell.z - 0.2.
    EXPECT_EQ(piece.transform().position(), (fe::Vector3{cell.x, cell.y, cell.z - 0.2f}));
}

}  // namespace
}  // namespace game
