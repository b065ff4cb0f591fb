// The stage text of a laid-out board, in the line order and with the "\r\n" line ends the game's
// built-in texts use; and the star scores estimated for a row that leaves them to the generator.
#pragma once

#include <array>
#include <string>

#include "StageBoard.h"
#include "StageTable.h"

namespace stagegen {

// The row's stars, or an estimate: star 1 a little under what a typical game on this board scores,
// star 3 what a good one does.
std::array<int, 3> StarsFor(const StageRecipe& recipe, const StageBoard& board);

std::string WriteStageText(const StageRecipe& recipe, const StageBoard& board);

}  // namespace stagegen
