// The bot's choosers: the hint's move, and the first swap that lines up three, read from the board
// the way the swap itself judges it.
#include "SwapChooser.h"

#include <cstdlib>

#include "board/HintSearch.h"
#include "board/Item.h"
#include "board/LevelManager.h"
#include "board/Square.h"

namespace sim {
namespace {

using game::ItemsTypes;
using game::SquareTypes;

// Picks the next swap in one of two ways. The line chooser copies the level into a flat BoardView
// and scans that, trying each swap through ColourAfter without moving a piece. The hint chooser
// takes the move from game::FirstMove and turns it into a direction with SwapOf. Both give nothing
// when they find no usable swap.
constexpr int kPieceColours = 6;

// Kinds that a line of colour never runs through.
bool EndsLine(const ItemsTypes kind) {
    // CellOf leaves such pieces at lineColor -1 even when their COLOR is in range.
    return kind == ItemsTypes::BOMB || kind == ItemsTypes::ROBOT || kind == ItemsTypes::INFLUENZA ||
           game::Item::IsIngredient(kind);
}

// Pieces under wire or ice cannot be picked up.
bool Pinned(const SquareTypes type) {
    return type == SquareTypes::WIREBLOCK || type == SquareTypes::LITEWIREBLOCK ||
           type == SquareTypes::ICE_BLOCK || type == SquareTypes::ICE_DOUBLEBLOCK ||
           type == SquareTypes::ICE_TRIPLEBLOCK;
}

CellView CellOf(const game::Square* square) {
    const game::Item* piece = square ? square->item.get() : nullptr;
    // Covers a missing square as well, so square can be dereferenced below. The default cell has
    // no colour and can neither be picked nor take a piece.
    if (!piece) return {};
    CellView cell;
    if (!piece->destroying && !EndsLine(piece->currentType) && piece->COLOR >= 0 &&
        piece->COLOR < kPieceColours)
        cell.lineColor = piece->COLOR;
    cell.canPick = !piece->has_old && !Pinned(square->type);
    // Looser than canPick on the square's type: ice does not rule a cell out here, though its
    // piece cannot be picked up.
    cell.canTake =
        !piece->has_old && square->accessible && square->dropable && square->type != SquareTypes::WIREBLOCK;
    return cell;
}

// The colour at (col, row) once the swap's two cells have traded pieces.
int ColourAfter(const BoardView& board, const Swap& swap, const int col, const int row) {
    // Off the board counts as no colour, which ends a run at the edge.
    if (!board.OnBoard(col, row)) return -1;
    if (col == swap.col && row == swap.row) return board.At(TargetCol(swap), TargetRow(swap)).lineColor;
    if (col == TargetCol(swap) && row == TargetRow(swap)) return board.At(swap.col, swap.row).lineColor;
    return board.At(col, row).lineColor;
}

// A run of three or more of the cell's colour along one axis through it.
bool LinesUp(const BoardView& board, const Swap& swap, const int col, const int row) {
    const int colour = ColourAfter(board, swap, col, row);
    // Needed for the loops below to end: a colour of -1 would match the off-board cells without
    // limit.
    if (colour < 0) return false;
    constexpr int kAxes[2][2] = {{1, 0}, {0, 1}};
    for (const auto& axis : kAxes) {
        // The cell itself counts as 1. Take a row 2 2 5 2 with the last piece swapped left: at
        // column 2 the colour is 2, columns 1 and 0 match, column 3 now holds 5, so the run is 3.
        int run = 1;
        for (const int sign : {-1, 1})
            for (int k = 1;
                 ColourAfter(board, swap, col + sign * k * axis[0], row + sign * k * axis[1]) == colour; ++k)
                ++run;
        if (run >= 3) return true;
    }
    return false;
}

}  // namespace

BoardView ViewOf(const game::LevelManager& level) {
    BoardView board;
    board.cols = level.maxCols;
    board.rows = level.maxRows;
    board.cells.reserve(static_cast<std::size_t>(board.cols * board.rows));
    // Rows must be the outer loop, as BoardView::At finds a cell at col + row * cols.
    for (int row = 0; row < board.rows; ++row)
        for (int col = 0; col < board.cols; ++col)
            board.cells.push_back(CellOf(level.GetSquare(col, row, false)));
    return board;
}

std::optional<Swap> FirstLineSwap(const BoardView& board) {
    constexpr SwapDir kOrder[] = {SwapDir::Right, SwapDir::Down, SwapDir::Left, SwapDir::Up};
    for (int row = 0; row < board.rows; ++row)
        for (int col = 0; col < board.cols; ++col) {
            if (!board.At(col, row).canPick) continue;
            for (const SwapDir dir : kOrder) {
                const Swap swap{row, col, dir};
                if (!board.OnBoard(TargetCol(swap), TargetRow(swap))) continue;
                if (!board.At(TargetCol(swap), TargetRow(swap)).canTake) continue;
                // Both cells are tested, because the piece pushed back may be the one that lines
                // up.
                if (LinesUp(board, swap, col, row) || LinesUp(board, swap, TargetCol(swap), TargetRow(swap)))
                    return swap;
            }
        }
    return std::nullopt;
}

std::optional<Swap> ChooseFirstLineSwap(const game::LevelManager& level) {
    return FirstLineSwap(ViewOf(level));
}

std::optional<Swap> SwapOf(const game::HintMove& move) {
    const int dc = move.onto.col - move.moved.col, dr = move.onto.row - move.moved.row;
    // Exactly one step along one axis passes; a diagonal sums to 2 and a move onto itself to 0.
    if (std::abs(dc) + std::abs(dr) != 1) return std::nullopt;
    const SwapDir dir = dc > 0   ? SwapDir::Right
                        : dc < 0 ? SwapDir::Left
                        : dr > 0 ? SwapDir::Down
                                 : SwapDir::Up;
    return Swap{move.moved.row, move.moved.col, dir};
}

std::optional<Swap> ChooseHintMove(const game::LevelManager& level) {
    const std::optional<game::HintMove> move = game::FirstMove(level);
    return move ? SwapOf(*move) : std::nullopt;
}

}  // namespace sim
