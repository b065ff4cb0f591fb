// The stage controller's counters as far as the board needs them: the score a hit pays, the moves
// or seconds left, the collect and ingredient goals counted by cleared pieces, the block and
// excrement goals counted by visible hits, squares newly covered with grass.
#include <algorithm>
#include <string>

#include "board/LevelManager.h"
#include "board/Square.h"
#include "engine/core/Log.h"
#include "foundation/debug/DebugSettings.h"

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

// A goal never goes below 0; which of the two it lowered is the answer.
int LevelManager::CheckDestroyItemForTarget(const int color_val, const ItemsTypes itemsTypes_val) {
    const auto lower = [](fe::ObscuredInt& goal) { goal = std::max(int(goal) - 1, 0); };
    if (target == Target::COLLECT) {
        if (DebugSettings::Current().target_count) fe::Log::Write("color_val : " + std::to_string(color_val));
        if (color_val == int(target_color_1)) {
            lower(targetItems_1);
            return 1;
        }
        if (color_val == int(target_color_2)) {
            lower(targetItems_2);
            return 2;
        }
    } else if (target == Target::INGREDIENT) {
        if (itemsTypes_val == ItemsTypes::INGREDIENT_01) {
            lower(targetItems_1);
            return 1;
        }
        if (itemsTypes_val == ItemsTypes::INGREDIENT_02) {
            lower(targetItems_2);
            return 2;
        }
    }
    return 0;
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
