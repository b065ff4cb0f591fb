// A square's line search: the column line first, else the row line, the restrictions, the kinds
// that end a line, pieces being cleared, new pieces only while the board falls, and the record of
// every piece visited.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "support/BoardFixture.h"

namespace game {
namespace {

using testing::Board;
using testing::Place;
using testing::StageText;

// Places are {column, row}, counted from the top left. In a grid "....a", "..aaa" the place {2, 1}
// is therefore the left end of the run in the second string. The expected places are a set, so the
// table says which pieces form the line but not their order.
struct LineCase {
    const char*              name;
    std::vector<std::string> grid;  // 5 x 4
    Place                    at;
    FindSeparating           separating;
    int                      matches;
    std::set<Place>          expected;
};

TEST(MatchLine, FindsTheColumnLineFirstThenTheRowLine) {
    // Both grids have a corner at {0, 2}. In lFull the column arm holds rows 0, 1 and 2 and the
    // row arm columns 0, 1 and 2, so both reach three and the order of search decides. In lShort
    // the column arm holds only rows 1 and 2, which leaves the row arm to answer.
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
        Board board;
        ASSERT_TRUE(board.Fill(StageText(5, 4)));
        board.Paint(c.grid);
        // The record is emptied before the search, so it holds nothing left over from setting up
        // the board.
        board.level.countedSquares.clear();
        const std::vector<Item*> line =
            board.At(c.at.first, c.at.second).FindMatchesAround(c.separating, c.matches);
        // A set drops repeats, so this check alone would pass if the start piece came back once
        // for each direction: 4 entries would still give 3 places. The size check closes that gap.
        EXPECT_EQ(Board::Places(line), c.expected);
        EXPECT_EQ(line.size(), c.expected.size());  // no piece twice
    }
}

TEST(MatchLine, RecordsEveryPieceItVisitedEvenOfALineTooShort) {
    Board board;
    ASSERT_TRUE(board.Fill(StageText(5, 4)));
    board.Paint({".....", "a....", "aaa..", "....."});
    LevelManager& level = board.level;
    level.countedSquares.clear();
    const std::vector<Item*> line = board.At(0, 2).FindMatchesAround(FindSeparating::NONE, 3);
    // This has to stop the test on failure, because line[0] is read further down.
    ASSERT_EQ(line.size(), 3u);
    // The column pair was visited first and too short, then the row.
    for (const Place& p : std::vector<Place>{{0, 1}, {0, 2}, {1, 2}, {2, 2}})
        EXPECT_TRUE(level.countedSquares.contains(board.PieceAt(p.first, p.second))) << p.first << p.second;
    // The column pair and the row of three share the corner {0, 2}, which is recorded once: 2 + 3
    // - 1 = 4.
    EXPECT_EQ(level.countedSquares.size(), 4u);

    // The piece's own square first, then outward: left before right.
    EXPECT_EQ(line[0], board.PieceAt(0, 2));
    // The start is the middle of the row, so both directions have a piece to add and the keys 0,
    // 1, 2 show the order in which they were taken.
    Square::MatchTable table = board.At(1, 2).FindMoreMatches(0, {}, FindSeparating::HORIZONTAL);
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0], board.PieceAt(1, 2));
    EXPECT_EQ(table[1], board.PieceAt(0, 2));
    EXPECT_EQ(table[2], board.PieceAt(2, 2));
    // A table already holding a piece is given back unchanged.
    EXPECT_EQ(board.At(2, 2).FindMoreMatches(0, table, FindSeparating::HORIZONTAL), table);
}

TEST(MatchLine, WhileOnlyFallingCountsNewPiecesOnly) {
    Board board;
    ASSERT_TRUE(board.Fill(StageText(5, 4)));
    board.Paint({"aaaa.", ".....", ".....", "....."});
    board.level.onlyFalling = true;
    EXPECT_TRUE(board.At(0, 0).FindMatchesAround(FindSeparating::NONE, 3).empty());
    // Column 0 stays an old piece, so the painted run of four yields a line of three.
    for (int col = 1; col < 4; ++col) board.PieceAt(col, 0)->justCreatedItem = true;
    EXPECT_EQ(Board::Places(board.At(1, 0).FindMatchesAround(FindSeparating::NONE, 3)),
              (std::set<Place>{{1, 0}, {2, 0}, {3, 0}}));
    // The search starts from any piece, but an old one is not taken into the line.
    EXPECT_TRUE(board.At(0, 0).FindMatchesAround(FindSeparating::NONE, 1).empty());
}

TEST(MatchLine, AnEmptySquareFindsNothing) {
    Board board;
    ASSERT_TRUE(board.Fill(StageText(5, 4)));
    board.Paint({"aaa..", ".....", ".....", "....."});
    board.TakePiece(1, 0);
    board.level.countedSquares.clear();
    EXPECT_TRUE(board.At(1, 0).FindMatchesAround(FindSeparating::NONE, 1).empty());
    EXPECT_TRUE(board.level.countedSquares.empty());
    // The gap at {1, 0} cuts the run: {0, 0} stands alone, and {2, 0} behind the gap is not
    // reached to make the pair.
    EXPECT_TRUE(board.At(0, 0).FindMatchesAround(FindSeparating::NONE, 2).empty());
}

}  // namespace
}  // namespace game
