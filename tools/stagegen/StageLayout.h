// Laying out one stage's board from its table row: holes, gravity, walls, teleports, generators,
// ingredient exits and generators, obstacles, blocks and grass, then the checks that make it sound.
#pragma once

#include <optional>
#include <string>

#include "StageBoard.h"
#include "StageTable.h"

namespace stagegen {

struct LayoutResult {
    std::optional<StageBoard> board;
    std::string               error;  // why no layout was found; names the stage
};

// Seeded by the row: the same row always gives the same board.
LayoutResult LayOut(const StageRecipe& recipe);

// Why the board would not play soundly, or nothing when it would: every playable cell filled by falls
// from a generator, every obstacle within reach of a match, room to match, and a goal that can be met.
std::optional<std::string> CheckBoard(const StageRecipe& recipe, const StageBoard& board);

// What the goal asks for, in cells or layers (BLOCKS, SOLID, GRASS) or pieces (COLLECT, INGREDIENT).
int GoalUnits(const StageRecipe& recipe, const StageBoard& board);

}  // namespace stagegen
