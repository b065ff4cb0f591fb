// The idle look of a special piece on every cell: the figure groups of the cell template and the
// animations behind their four triggers. Until drawn art exists the groups show the pieces' own
// sprites, breathing.
#pragma once

#include "engine/core/GameObject.h"

namespace game {
class Square;
}

namespace game::IdleLookFigures {

// Adds the cell's idle figure: a child "SpecialItemAnimation" standing where the piece stands, with
// its animator and five hidden groups (stripes, package and marmalade with a child per colour, the
// colour bomb alone), and gives it to the square.
void AddTo(fe::GameObject& cell, Square& square);

}  // namespace game::IdleLookFigures
