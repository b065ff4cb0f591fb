// A square's line search: the column line first, else the row line, the restrictions, the kinds
// that end a line, pieces being cleared, new pieces only while the board falls, and the record of
// every piece visited.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "FillBoard.h"

namespace game {
namespace {

using testing::FillBoard;
using testing::Place;
using testing::StageText;

// Gives the filled board the drawn colours and kinds:
//   'a'..'d'  colour 0..3     '.' a filler, colours 4 and 5 in a chequer, so fillers never match
//   'B'       a colour bomb   'I' an ingredient     'x' a piece being cleared, colour 0
void Paint(FillBoard& board, const std::vector<std::string>& grid) {
    for (int row = 0; row < static_cast<int>(grid.size()); ++row)
        for (int col = 0; col < static_cast<int>(grid[0].size()); ++col) {
            Item* piece = board.PieceAt(col, row);
            ASSERT_NE(piece, nullptr);
            const char c = grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
            piece->currentType = piece->debugType = ItemsTypes::NONE;
            piece->destroying = c == 'x';
            piece->COLOR = c >= 'a' && c <= 'd' ? c - 'a' : c == 'x' ? 0 : (col + row) % 2 == 0 ? 4 : 5;
            const auto kind = [piece](ItemsTypes type) {
                piece->currentType = piece->debugType = type;
                piece->COLOR = piece->InstanceColor();
            };
            if (c == 'B') kind(ItemsTypes::BOMB);
            if (c == 'I') kind(ItemsTypes::INGREDIENT_01);
        }
}

std::set<Place> Places(const std::vector<Item*>& pieces) {
    std::set<Place> out;
    for (const Item* piece : pieces) out.emplace(piece->square->col, piece->square->row);
    return out;
}

struct LineCase {
    const char*              name;
    std::vector<std::string> grid;  // 5 x 4
    Place                    at;
    FindSeparating           separating;
    int                      matches;
    std::set<Place>          expected;
};

TEST(MatchLine, FindsTheColumnLineFirstThenTheRowLine) {
    const std::vector<std::string> lFull{"a....", "a....", "aaa..", "....."};
    const std::vector<std::string> lShort{".....", "a....", "aaa..", "....."};
    const LineCase                 cases[] = {
                        {"L: the column arm only", lFull, {0, 2}, FindSeparating::NONE, 3, {{0, 0}, {0, 1}, {0, 2}}},
                        {"short column: the row arm", lShort, {0, 2}, FindSeparating::NONE, 3, {{0, 2}, {1, 2}, {2, 2}}},
                        {"rows only", lFull, {0, 2}, FindSeparating::HORIZONTAL, 3, {{0, 2}, {1, 2}, {2, 2}}},
                        {"columns only", lShort, {0, 2}, FindSeparating::VERTICAL, 3, {}},
                        {"a pair is enough for two", lShort, {0, 1}, FindSeparating::NONE, 2, {{0, 1}, {0, 2}}},
                        {"from the line's end",
                         {"....a", "..aaa", ".....", "....."},
                         {2, 1},
                         FindSeparating::NONE,
                         3,
                         {{2, 1}, {3, 1}, {4, 1}}},
                        {"a bomb ends the line",
                         {"aaaBa", ".....", ".....", "....."},
                         {0, 0},
                         FindSeparating::NONE,
                         3,
                         {{0, 0}, {1, 0}, {2, 0}}},
                        {"beyond the bomb", {"aaaBa", ".....", ".....", "....."}, {4, 0}, FindSeparating::NONE, 2, {}},
                        {"an ingredient ends the line",
                         {"aIaa.", ".....", ".....", "....."},
                         {2, 0},
                         FindSeparating::NONE,
                         3,
                         {}},
                        {"a piece being cleared ends the line",
                         {"axaa.", ".....", ".....", "....."},
                         {3, 0},
                         FindSeparating::NONE,
                         2,
                         {{2, 0}, {3, 0}}},
                        {"a bomb finds nothing", {"B....", "B....", "B....", "....."}, {0, 1}, FindSeparating::NONE, 1, {}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        FillBoard board;
        ASSERT_TRUE(board.Open(StageText(5, 4)));
        Paint(board, c.grid);
        board.level.countedSquares.clear();
        const std::vector<Item*> line =
            board.At(c.at.first, c.at.second).FindMatchesAround(c.separating, c.matches);
        EXPECT_EQ(Places(line), c.expected);
        EXPECT_EQ(line.size(), c.expected.size());  // no piece twice
    }
}

TEST(MatchLine, RecordsEveryPieceItVisitedEvenOfALineTooShort) {
    FillBoard board;
    ASSERT_TRUE(board.Open(StageText(5, 4)));
    Paint(board, {".....", "a....", "aaa..", "....."});
    LevelManager& level = board.level;
    level.countedSquares.clear();
    const std::vector<Item*> line = board.At(0, 2).FindMatchesAround(FindSeparating::NONE, 3);
    ASSERT_EQ(line.size(), 3u);
    // The column pair was visited first and too short, then the row.
    for (const Place& p : std::vector<Place>{{0, 1}, {0, 2}, {1, 2}, {2, 2}})
        EXPECT_TRUE(level.countedSquares.contains(board.PieceAt(p.first, p.second))) << p.first << p.second;
    EXPECT_EQ(level.countedSquares.size(), 4u);

    // The piece's own square first, then outward: left before right.
    EXPECT_EQ(line[0], board.PieceAt(0, 2));
    Square::MatchTable table = board.At(1, 2).FindMoreMatches(0, {}, FindSeparating::HORIZONTAL);
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0], board.PieceAt(1, 2));
    EXPECT_EQ(table[1], board.PieceAt(0, 2));
    EXPECT_EQ(table[2], board.PieceAt(2, 2));
    // A table already holding a piece is given back unchanged.
    EXPECT_EQ(board.At(2, 2).FindMoreMatches(0, table, FindSeparating::HORIZONTAL), table);
}

TEST(MatchLine, WhileOnlyFallingCountsNewPiecesOnly) {
    FillBoard board;
    ASSERT_TRUE(board.Open(StageText(5, 4)));
    Paint(board, {"aaaa.", ".....", ".....", "....."});
    board.level.onlyFalling = true;
    EXPECT_TRUE(board.At(0, 0).FindMatchesAround(FindSeparating::NONE, 3).empty());
    for (int col = 1; col < 4; ++col) board.PieceAt(col, 0)->justCreatedItem = true;
    EXPECT_EQ(Places(board.At(1, 0).FindMatchesAround(FindSeparating::NONE, 3)),
              (std::set<Place>{{1, 0}, {2, 0}, {3, 0}}));
    // The search starts from any piece, but an old one is not taken into the line.
    EXPECT_TRUE(board.At(0, 0).FindMatchesAround(FindSeparating::NONE, 1).empty());
}

TEST(MatchLine, AnEmptySquareFindsNothing) {
    FillBoard board;
    ASSERT_TRUE(board.Open(StageText(5, 4)));
    Paint(board, {"aaa..", ".....", ".....", "....."});
    board.TakePiece(1, 0);
    board.level.countedSquares.clear();
    EXPECT_TRUE(board.At(1, 0).FindMatchesAround(FindSeparating::NONE, 1).empty());
    EXPECT_TRUE(board.level.countedSquares.empty());
    EXPECT_TRUE(board.At(0, 0).FindMatchesAround(FindSeparating::NONE, 2).empty());
}

}  // namespace
}  // namespace game
