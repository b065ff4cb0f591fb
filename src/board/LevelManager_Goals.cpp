// The stage controller's counters as far as the board needs them: the score a hit pays, the moves
// or seconds left, the block and excrement goals counted by visible hits, squares newly covered with
// grass.
#include <algorithm>

#include "board/LevelManager.h"
#include "board/Square.h"

namespace game {

void LevelManager::PopupScore(const int value, fe::Vector3 /*pos*/, int /*color*/) {
    GameSession& session = GameSession::Current();
    session.score += value;
    session.score_encr = session.score;
}

void LevelManager::Limit(const int value) {
    limit_encr = value;
    limit = value;
}

void LevelManager::TargetBlocks(const int value) {
    targetBlocks = std::max(value, 0);
    targetBlocks_For_UI = targetBlocks;
}

// One cell counts once: a block or excrement of several layers only when its last layer goes, which
// a layer-by-layer hit sees as the one-layer kind and a whole-square hit as the kind it had.
void LevelManager::CheckDestroySquareForTarget(Square& /*square*/, const SquareTypes squareTypes_val,
                                               const bool totalDestroy) {
    const auto counts = [&](SquareTypes single, SquareTypes two, SquareTypes three) {
        return squareTypes_val == single ||
               (totalDestroy && (squareTypes_val == two || squareTypes_val == three));
    };
    bool count = false;
    if (target == Target::BLOCKS)
        count = counts(SquareTypes::BLOCK, SquareTypes::DOUBLEBLOCK, SquareTypes::TRIPLEBLOCK);
    else if (target == Target::SOLID)
        count = counts(SquareTypes::EXCREMENTBLOCK, SquareTypes::DOUBLEEXCREMENTBLOCK,
                       SquareTypes::TRIPLEEXCREMENTBLOCK);
    if (count) TargetBlocks(TargetBlocks() - 1);
}

void LevelManager::CheckDestroyGrassSquareForTarget(Square& /*square*/) {
    if (target == Target::GRASS) TargetBlocks(TargetBlocks() - 1);
}

}  // namespace game
