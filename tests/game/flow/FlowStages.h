// Small stages the game flow's tests play to their end: texts written as grids of cell tokens and swaps
// dragged through the harness.
#pragma once

#include <string>
#include <vector>

#include "support/BoardFixture.h"

namespace game::testing {

// One cell per token, tokens split by spaces, rows from the top:
//   a..d   a plain cell whose piece is preset to colour index 0..3 (the stage's colour list)
//   B...   a block under it (base 2)          F...   ice over its piece (obstacle 19)
//   G...   grass on the cell                  W...   wire over its piece (obstacle 3)
//   X      an excrement block, no piece
//   I      an ingredient of kind 1
// so "BFc" is a block under ice over a piece of colour 2.
struct FlowStage {
    int                      mode = 0;
    std::string              limit = "0/2";
    std::string              stars = "30/60/90";
    std::string              collect = "0/0";  // COLLECT COUNT; COLLECT ITEMS follows the mode
    std::vector<std::string> rows;
    std::string              tail = {};  // FALL and other lines after the cells
};
std::string Text(const FlowStage& stage);

// The flow's standard 5 x 4 board: no line stands; "right" at (2, 3) lines up the bottom row's three
// a's, then "up" at (2, 2) the c's of the row above, each clearing three pieces and nothing more (no
// piece refills, so the cleared cells stay empty at the top).
std::vector<std::string> StandardRows();
inline constexpr int     kLineScore = 30;

// Drags the piece at (col, row) one cell along (dx, dy) (dy > 0 is down) as a finger does, then runs
// until the board gives touch back.
void Swipe(Board& board, int col, int row, int dx, int dy);
// Runs until the stage has ended: the win reached or the loss shown; false after maxSeconds.
bool RunToTheEnd(Board& board, double maxSeconds = 60);
bool Ended(const LevelManager& level);

// The game's state changes logged since the capture was last cleared.
std::vector<std::string> StateChanges();

}  // namespace game::testing
