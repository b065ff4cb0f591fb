// The bot's choice of the next swap: the move the game's hint would show. The older chooser, the
// first swap in board order that lines up three, stays for the move benchmark and the fuzz target,
// whose boards are compared across versions.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "Swap.h"

namespace game {
class LevelManager;
struct HintMove;
}  // namespace game

namespace sim {

// What a chooser needs of one cell.
struct CellView {
    int  lineColor = -1;   // the colour this piece lines up with; -1 for none (no piece, colourless)
    bool canPick = false;  // a touch here picks the piece
    bool canTake = false;  // a picked neighbour may swap onto this cell
};

struct BoardView {
    int                   cols = 0;
    int                   rows = 0;
    std::vector<CellView> cells;  // index col + row * cols

    bool OnBoard(int col, int row) const { return col >= 0 && row >= 0 && col < cols && row < rows; }
    const CellView& At(int col, int row) const { return cells[static_cast<std::size_t>(col + row * cols)]; }
};

BoardView ViewOf(const game::LevelManager& level);

// Cells row by row from the top, each row from the left; at each cell right, down, left, up.
std::optional<Swap> FirstLineSwap(const BoardView& board);

using SwapChooser = std::function<std::optional<Swap>(const game::LevelManager&)>;

// FirstLineSwap on the board as it stands.
std::optional<Swap> ChooseFirstLineSwap(const game::LevelManager& level);

// The hint search's move as a player's swap: the moved piece's cell, towards the cell it swaps onto;
// nothing when the two are not side neighbours.
std::optional<Swap> SwapOf(const game::HintMove& move);

// The bot's chooser: the move the hint shows on the board as it stands.
std::optional<Swap> ChooseHintMove(const game::LevelManager& level);

}  // namespace sim
