// The hint search on boards drawn as text: each kind of move it finds and the one it prefers, the
// moves that wire, ice, holes and teleports take away, a board with none, and on dealt boards every
// swap that lines up pieces, each listed once and best first.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/HintSearch.h"
#include "support/BoardFixture.h"

namespace game {
namespace {

using testing::Board;
using testing::DrawnStage;
using testing::Place;

// A board of the drawn cells holding exactly the pieces given (Board::PlacePieces tokens, '-' for no
// piece); pieces on ice are frozen again, as the first fill leaves them.
bool Lay(Board& board, const std::vector<std::string>& cells, const std::vector<std::string>& pieces,
         const std::string& tail = {}) {
    // A failed fill returns false before a piece is placed, so callers wrap Lay in ASSERT_TRUE and
    // the test stops there. The last DrawnStage argument is true only when there is no tail, so
    // the teleport case is drawn with false.
    if (!board.Fill(DrawnStage(cells, {.colours = 6, .tail = tail}, tail.empty()))) return false;
    board.PlacePieces(pieces);
    // Has to follow PlacePieces: the frozen state must be set for the pieces just laid, and the
    // ice cases below depend on it.
    board.level.SetSquares_can_NOT_match_with_other();
    return true;
}

// Column first, then row, as a pair, so that places can be compared, ordered and kept in a set.
Place PlaceOf(const BoardPlace at) {
    return {at.col, at.row};
}

// Each string of pieces is one row from the top, so rows count downwards. The piece at moved swaps
// with its neighbour at onto, and the line or block forms around onto.
struct FoundCase {
    const char*              name;
    std::vector<std::string> cells;
    std::vector<std::string> pieces;
    MoveShape                shape;
    Place                    moved;
    Place                    onto;
};

TEST(HintSearch, FindsEachKindOfMoveAndPrefersTheBest) {
    // Several boards hold more than one move, so they test the ranking too. In "four", the 0 at
    // (2,1) moving up gives 0 0 0 0, which must win over the 0 at (3,0) moving left for a mere
    // three. In the five case, colour 1 further right wins over a three of colour 0 in column 0,
    // so shape counts before colour. In the last case both moves are threes, and colour 1 in
    // column 3 wins over colour 2 in column 0.
    const FoundCase cases[] = {
        {"three across", {"...."}, {"0 0 1 0"}, MoveShape::ThreeInLine, {3, 0}, {2, 0}},
        {"the last row moving up into a column of three",
         {".", ".", ".", "."},
         {"0", "0", "1", "0"},
         MoveShape::ThreeInLine,
         {0, 3},
         {0, 2}},
        {"pieces under wire line up in place", {"WW.."}, {"0 0 1 0"}, MoveShape::ThreeInLine, {3, 0}, {2, 0}},
        {"four", {"....", "...."}, {"0 0 1 0", "- - 0 -"}, MoveShape::FourInLine, {2, 1}, {2, 0}},
        {"five", {".....", "....."}, {"0 0 1 0 0", "- - 0 - -"}, MoveShape::FiveInLine, {2, 1}, {2, 0}},
        {"an L",
         {"...", "...", "...", "..."},
         {"0 - -", "0 - -", "1 0 0", "0 - -"},
         MoveShape::LOrT,
         {0, 3},
         {0, 2}},
        {"a T",
         {"...", "...", "...", "..."},
         {"- 0 -", "- 0 -", "0 1 0", "- 0 -"},
         MoveShape::LOrT,
         {1, 3},
         {1, 2}},
        {"a 2 x 2 block", {"..", "..", ".."}, {"0 0", "0 1", "- 0"}, MoveShape::Square, {1, 2}, {1, 1}},
        {"a stripe with a package below it",
         {".", "."},
         {"V0", "P1"},
         MoveShape::SpecialPair,
         {0, 1},
         {0, 0}},
        {"a colour bomb with a plain piece", {".."}, {"B 2"}, MoveShape::SpecialPair, {1, 0}, {0, 0}},
        {"a marmalade with a stripe", {".."}, {"H3 M1"}, MoveShape::SpecialPair, {1, 0}, {0, 0}},
        {"a five beats a three in column 0",
         {".......", ".......", ".......", "......."},
         {"0 - 1 1 2 1 1", "0 - - - 1 - -", "1 - - - - - -", "0 - - - - - -"},
         MoveShape::FiveInLine,
         {4, 1},
         {4, 0}},
        {"the lower colour beats the leftmost column",
         {"....", "....", "....", "...."},
         {"2 - - 1", "2 - - 1", "3 - - 3", "2 - - 1"},
         MoveShape::ThreeInLine,
         {3, 3},
         {3, 2}},
    };
    for (const FoundCase& c : cases) {
        SCOPED_TRACE(c.name);
        Board board;
        ASSERT_TRUE(Lay(board, c.cells, c.pieces));
        const std::optional<HintMove> move = FirstMove(board.level);
        // An ASSERT, because the lines below read through the optional; a failure here also ends
        // the cases that follow.
        ASSERT_TRUE(move);
        EXPECT_EQ(move->shape, c.shape);
        EXPECT_EQ(PlaceOf(move->moved), c.moved);
        EXPECT_EQ(PlaceOf(move->onto), c.onto);
        EXPECT_TRUE(AnyMove(board.level));
        const std::vector<HintMove> all = FindMoves(board.level);
        ASSERT_FALSE(all.empty());
        // FirstMove and the head of the full list have to agree, or the two searches rank moves
        // differently.
        EXPECT_EQ(PlaceOf(all.front().moved), c.moved);
    }
}

// The tail holds extra stage lines such as a teleport; left out, it is empty.
struct BlockedCase {
    const char*              name;
    std::vector<std::string> cells;
    std::vector<std::string> pieces;
    std::string              tail = {};
};

// The first five boards take the row 0 0 1 0, where (3,0) moving onto (2,0) would make three, and
// change one cell. Wire on either swapped cell stops the move, although wire over the two resting
// pieces does not, as the test above shows. Ice stops it even on a piece that would only rest in
// the line.
TEST(HintSearch, FindsNothingWhereObstaclesOrKindsTakeTheMoveAway) {
    const BlockedCase cases[] = {
        {"the mover under wire", {"...W"}, {"0 0 1 0"}},
        {"the mover under light wire", {"...w"}, {"0 0 1 0"}},
        {"the target under wire", {"..W."}, {"0 0 1 0"}},
        {"the mover frozen under ice", {"...I"}, {"0 0 1 0"}},
        {"a piece of the line frozen under ice", {"I..."}, {"0 0 1 0"}},
        {"a hole where the line would pass", {".#..", "...."}, {"0 - 1 0", "- 0 - -"}},
        {"two specials across a hole", {".#."}, {"V0 - P1"}},
        {"a stripe with a plain piece", {".."}, {"V0 2"}},
        {"a colour bomb with an ingredient", {".."}, {"B I"}},
        {"a colour bomb with a robot", {".."}, {"B R"}},
        // (0,2) feeds (2,0) through a teleport: the link makes no neighbours.
        {"pieces joined only through a teleport",
         {"...", "...", "..."},
         {"2 3 0", "3 2 0", "0 1 3"},
         "TELEPORT 0,0,2,2,0\n"},
    };
    for (const BlockedCase& c : cases) {
        SCOPED_TRACE(c.name);
        Board board;
        ASSERT_TRUE(Lay(board, c.cells, c.pieces, c.tail));
        // The three searches are asked separately, so one that overlooks an obstacle shows up by
        // itself.
        EXPECT_FALSE(AnyMove(board.level));
        EXPECT_FALSE(FirstMove(board.level));
        EXPECT_TRUE(FindMoves(board.level).empty());
    }
}

TEST(HintSearch, AFullBoardWithoutMovesHasNone) {
    // Colour (col + 2 x row) mod 4: no line, no block, and no swap makes one.
    Board board;
    ASSERT_TRUE(board.Fill(DrawnStage(std::vector<std::string>(9, "........."), {.colours = 4}, true)));
    // Overwrites the dealt colours. Row 0 reads 0 1 2 3 and row 1 reads 2 3 0 1, so every 2 x 2
    // block holds four different colours. Equal colours are two apart in a column, but the gap
    // cannot be filled from the side: between the 2s at (2,0) and (2,2), the cell (2,1) has only 3
    // and 1 beside it.
    for (int row = 0; row < 9; ++row)
        for (int col = 0; col < 9; ++col) board.PieceAt(col, row)->SetColor((col + 2 * row) % 4);
    EXPECT_FALSE(AnyMove(board.level));
    EXPECT_TRUE(FindMoves(board.level).empty());

    // One piece changed and the board has a move again.
    board.PieceAt(4, 4)->SetColor(1);
    // The cell (4,4) was (4 + 8) mod 4 = 0. As a 1 it stands next to the 1 at (5,4), and the 1 at
    // (3,3) moving down onto (3,4) completes three across row 4.
    EXPECT_TRUE(AnyMove(board.level));
}

TEST(HintSearch, ListsEverySwapOnceBestFirst) {
    // The five, and the two threes the same gap makes from the side; the swap of the gap with the
    // piece below it counts once, as the five.
    Board board;
    ASSERT_TRUE(Lay(board, {".....", "....."}, {"0 0 1 0 0", "- - 0 - -"}));
    const std::vector<HintMove> moves = FindMoves(board.level);
    // An ASSERT, since the loop indexes the three expected entries by the size of moves.
    ASSERT_EQ(moves.size(), 3u);
    const std::pair<MoveShape, Place> expected[] = {
        {MoveShape::FiveInLine, {2, 1}}, {MoveShape::ThreeInLine, {1, 0}}, {MoveShape::ThreeInLine, {3, 0}}};
    for (std::size_t i = 0; i < moves.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(moves[i].shape, expected[i].first);
        EXPECT_EQ(PlaceOf(moves[i].moved), expected[i].second);
        EXPECT_EQ(PlaceOf(moves[i].onto), (Place{2, 0}));
        // The colour is that of the pieces lining up, not of the 1 they push out of the gap.
        EXPECT_EQ(moves[i].color, 0);
    }
    // The count includes the moved piece: four already in row 0 and the one from below.
    EXPECT_EQ(moves[0].pieceCount, 5);
}

// The swaps of side neighbours after which a line of three or a 2 x 2 block of one colour stands,
// tried one by one on the board's colours.
std::set<std::pair<Place, Place>> LiningSwaps(std::vector<std::string> grid) {
    // The width comes from the first row, so the grid needs at least one row and all rows equally
    // long.
    const int  rows = static_cast<int>(grid.size());
    const int  cols = static_cast<int>(grid[0].size());
    // Outside the grid the answer is '\0', which the loop below takes as no neighbour. The grid is
    // captured by reference.
    const auto at = [&](int col, int row) -> char {
        return col < 0 || row < 0 || col >= cols || row >= rows
                   ? '\0'
                   : grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
    };
    std::set<std::pair<Place, Place>> out;
    // Stepping only right and down meets each pair of neighbours once.
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col)
            for (const Place& step : {Place{1, 0}, Place{0, 1}}) {
                const int c2 = col + step.first;
                const int r2 = row + step.second;
                // Skips the edge, where the swap would index outside the grid, and equal colours,
                // whose swap changes nothing.
                if (!at(c2, r2) || at(c2, r2) == at(col, row)) continue;
                std::swap(grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)],
                          grid[static_cast<std::size_t>(r2)][static_cast<std::size_t>(c2)]);
                // The whole grid is counted, so the result is meaningful only if no match stood
                // before the swap. The smaller place comes first in the pair, since the step only
                // adds to a column or row.
                if (Board::PlainMatches(grid) > 0) out.insert({{col, row}, {c2, r2}});
                // Undoes the swap, so the next pair is tried on the unchanged board.
                std::swap(grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)],
                          grid[static_cast<std::size_t>(r2)][static_cast<std::size_t>(c2)]);
            }
    return out;
}

TEST(HintSearch, OnDealtBoardsListsExactlyTheSwapsThatLineUp) {
    // Counts the boards that had a move, for the check after the loop.
    int withMoves = 0;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        Board board({.seed = seed});
        ASSERT_TRUE(board.Fill(DrawnStage(std::vector<std::string>(9, "........."), {.colours = 5}, true)));
        const std::vector<HintMove>       moves = FindMoves(board.level);
        std::set<std::pair<Place, Place>> listed;
        for (const HintMove& move : moves) {
            const Place a = PlaceOf(move.moved);
            const Place b = PlaceOf(move.onto);
            // Ordering the two places makes a swap and its reverse the same entry, so the insert
            // fails if a move is listed from both ends.
            EXPECT_TRUE(listed.insert(a < b ? std::pair(a, b) : std::pair(b, a)).second) << "listed twice";
        }
        // Equal sets rule out both missed and invented moves. The comparison set knows colours
        // only, so a pair of specials would not be in it.
        EXPECT_EQ(listed, LiningSwaps(board.Snapshot()));
        const std::optional<HintMove> first = FirstMove(board.level);
        ASSERT_EQ(first.has_value(), !moves.empty());
        if (first) {
            EXPECT_EQ(PlaceOf(first->moved), PlaceOf(moves.front().moved));
            EXPECT_EQ(PlaceOf(first->onto), PlaceOf(moves.front().onto));
            ++withMoves;
        }
    }
    // Without this the test could pass on twelve boards with no moves, comparing empty sets.
    EXPECT_GT(withMoves, 0);
}

TEST(HintSearch, SpecialPairsAreTheKindsThatCombine) {
    using K = ItemsTypes;
    struct Pair {
        K    a, b;
        bool pairs;
    };
    // NONE stands for a plain piece. BOMB is the one kind here that pairs with it; stripes and
    // marmalade need another special.
    const Pair pairs[] = {
        {K::VERTICAL_STRIPPED, K::HORIZONTAL_STRIPPED, true},
        {K::VERTICAL_STRIPPED, K::PACKAGE, true},
        {K::PACKAGE, K::PACKAGE, true},
        {K::MARMALADE, K::VERTICAL_STRIPPED, true},
        {K::MARMALADE, K::BOMB, true},
        {K::BOMB, K::NONE, true},
        {K::BOMB, K::BOMB, true},
        {K::VERTICAL_STRIPPED, K::NONE, false},
        {K::MARMALADE, K::NONE, false},
        {K::BOMB, K::INGREDIENT_01, false},
        {K::BOMB, K::INFLUENZA, false},
        {K::PACKAGE, K::ROBOT, false},
        {K::NONE, K::NONE, false},
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(ItemsTypesName(p.a) + " " + ItemsTypesName(p.b));
        EXPECT_EQ(FormsSpecialPair(p.a, p.b), p.pairs);
        // The same answer is required with the kinds exchanged, so it cannot depend on which of
        // the two pieces is moved.
        EXPECT_EQ(FormsSpecialPair(p.b, p.a), p.pairs);
    }
}

}  // namespace
}  // namespace game
