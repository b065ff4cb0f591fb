// The kinds of square each block goal counts: one set for the stage text's count, the preparation's
// count, the hits that lower the goal and the end check's recount, so that the four always agree.
#pragma once

#include <vector>

#include "board/BoardTypes.h"
#include "board/StageRecords.h"
#include "flow/GameState.h"

namespace game {

// The kinds of a goal, from the one layer that goes last to three layers.
struct GoalKinds {
    SquareTypes single;
    SquareTypes doubled;
    SquareTypes tripled;

    bool Holds(SquareTypes type) const { return type == single || type == doubled || type == tripled; }
    // A hit lowers the goal when it takes the last layer: a one-layer kind, or any kind taken whole.
    bool CountsHit(SquareTypes type, bool totalDestroy) const {
        return type == single || (totalDestroy && Holds(type));
    }
};

inline constexpr GoalKinds kBlockGoalKinds{SquareTypes::BLOCK, SquareTypes::DOUBLEBLOCK,
                                           SquareTypes::TRIPLEBLOCK};
inline constexpr GoalKinds kSolidGoalKinds{SquareTypes::EXCREMENTBLOCK, SquareTypes::DOUBLEEXCREMENTBLOCK,
                                           SquareTypes::TRIPLEEXCREMENTBLOCK};

// The kinds of the goal that counts squares by kind (BLOCKS and SOLID); none for the other goals.
const GoalKinds* GoalKindsOf(Target target);

// Whether one cell of a stage text counts toward its stage's block goal: a block of the BLOCKS set, an
// excrement of the SOLID set (a hole takes no obstacle, so one written on it is never built), a cell that
// grass can still cover (GRASS), a truck (PUSH). Each cell counts once, whatever its layers.
bool CountsTowardBlockGoal(Target target, const SquareBlocks& cell);

// The block goal of a stage text's cells: the cells that count.
int BlockGoalOf(Target target, const std::vector<SquareBlocks>& cells);

}  // namespace game
