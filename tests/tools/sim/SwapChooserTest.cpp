// The bot's choosers: the hint's move as a swap, and the first swap in board order that lines up
// three, never one the game would refuse to pick or take.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "SwapChooser.h"
#include "board/HintSearch.h"

namespace sim {
namespace {

// 'a'..'f' a piece of colour 0..5; '*' a piece that lines up with nothing; 'w' a colour 0 piece
// that cannot be picked but may be swapped with; 'x' a colour 0 piece that moves neither way (under
// wire); '.' no piece.
BoardView Board(const std::vector<std::string>& rows) {
    BoardView board;
    board.rows = static_cast<int>(rows.size());
    board.cols = static_cast<int>(rows[0].size());
    for (const std::string& row : rows)
        for (const char c : row) {
            CellView cell;
            cell.canPick = cell.canTake = c != '.';
            if (c >= 'a' && c <= 'f') cell.lineColor = c - 'a';
            if (c == 'w' || c == 'x') cell.lineColor = 0;
            if (c == 'w' || c == 'x') cell.canPick = false;
            if (c == 'x') cell.canTake = false;
            board.cells.push_back(cell);
        }
    return board;
}

TEST(SwapChooser, TakesTheFirstSwapInBoardOrderThatLinesUpThree) {
    const struct {
        const char*              what;
        std::vector<std::string> rows;
        std::optional<Swap>      expected;
    } cases[] = {
        {"no swap lines anything up", {"abc", "def"}, std::nullopt},
        {"a row of three after moving right", {"abaa", "cdcd"}, Swap{0, 0, SwapDir::Right}},
        {"a column of three after moving down", {"acd", "bef", "adc", "afe"}, Swap{0, 0, SwapDir::Down}},
        {"the partner lines up", {"cab", "adc", "aef"}, Swap{0, 0, SwapDir::Right}},
        {"a row of three after moving down", {"bcde", "eaaf", "afbc"}, Swap{1, 0, SwapDir::Down}},
        {"the first cell in board order wins", {"bcabef", "aadcbb"}, Swap{0, 2, SwapDir::Down}},
        {"a piece that cannot be picked is swapped from its partner's side",
         {"wbaa", "cdef"},
         Swap{0, 1, SwapDir::Left}},
        {"a piece that moves neither way is left alone", {"bxbb", "cdef"}, std::nullopt},
        {"nothing swaps into an empty cell", {"a.aa", "cdef"}, std::nullopt},
        {"colourless pieces line up with nothing", {"*a**", "cdef"}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FirstLineSwap(Board(c.rows)), c.expected);
    }
}

TEST(SwapChooser, AHintMoveIsTheSwapFromTheMovedPieceTowardsItsPartner) {
    const auto move = [](const game::BoardPlace moved, const game::BoardPlace onto) {
        game::HintMove m;
        m.moved = moved;
        m.onto = onto;
        return m;
    };
    EXPECT_EQ(SwapOf(move({2, 3}, {3, 3})), (Swap{3, 2, SwapDir::Right}));
    EXPECT_EQ(SwapOf(move({2, 3}, {1, 3})), (Swap{3, 2, SwapDir::Left}));
    EXPECT_EQ(SwapOf(move({2, 3}, {2, 4})), (Swap{3, 2, SwapDir::Down}));
    EXPECT_EQ(SwapOf(move({2, 3}, {2, 2})), (Swap{3, 2, SwapDir::Up}));
    for (const game::BoardPlace far :
         {game::BoardPlace{2, 3}, game::BoardPlace{3, 4}, game::BoardPlace{4, 3}})
        EXPECT_EQ(SwapOf(move({2, 3}, far)), std::nullopt) << far.col << "," << far.row;
}

TEST(SwapText, ReadsWhatItWritesAndNothingElse) {
    for (const Swap swap : {Swap{0, 0, SwapDir::Up}, Swap{8, 3, SwapDir::Down}, Swap{2, 7, SwapDir::Left},
                            Swap{5, 5, SwapDir::Right}})
        EXPECT_EQ(ParseSwap(SwapText(swap)), swap) << SwapText(swap);
    EXPECT_EQ(SwapText({2, 3, SwapDir::Right}), "2,3,right");
    for (const char* bad : {"", "1,2", "1,2,", "1,,up", "a,2,up", "1,2,UP", "1,2,up,", " 1,2,up", "1.5,2,up"})
        EXPECT_EQ(ParseSwap(bad), std::nullopt) << bad;
}

}  // namespace
}  // namespace sim
