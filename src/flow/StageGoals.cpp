// The kinds of square each block goal counts.
#include "flow/StageGoals.h"

#include <algorithm>

namespace game {

// Decides which cells of a stage text make up its block goal and counts them. BlockGoalOf puts
// each cell through CountsTowardBlockGoal, which tests BLOCKS and SOLID against the same kind sets
// that GoalKindsOf hands out. Goals without a kind set get null there, so its callers must test
// the result.
const GoalKinds* GoalKindsOf(const Target target) {
    switch (target) {
        case Target::BLOCKS:
            return &kBlockGoalKinds;
        case Target::SOLID:
            return &kSolidGoalKinds;
        default:
            return nullptr;
    }
}

bool CountsTowardBlockGoal(const Target target, const SquareBlocks& cell) {
    switch (target) {
        case Target::BLOCKS:
            return kBlockGoalKinds.Holds(cell.block);
        case Target::SOLID:
            return cell.block != SquareTypes::NONE && kSolidGoalKinds.Holds(cell.obstacle);
        case Target::GRASS:
            // Leaves out holes, undestroyable squares and cells that already start with grass.
            return cell.block != SquareTypes::NONE && cell.obstacle != SquareTypes::UNDESTROYABLE &&
                   cell.grass != Grass::GRASS;
        case Target::PUSH:
            return cell.block != SquareTypes::NONE && cell.obstacle == SquareTypes::TRUCKBLOCK;
        default:
            return false;
    }
}

int BlockGoalOf(const Target target, const std::vector<SquareBlocks>& cells) {
    return static_cast<int>(std::count_if(cells.begin(), cells.end(), [target](const SquareBlocks& cell) {
        return CountsTowardBlockGoal(target, cell);
    }));
}

}  // namespace game
