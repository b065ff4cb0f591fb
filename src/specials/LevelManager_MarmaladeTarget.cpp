// The cell a marmalade flies to: a clearable cell no hit or other marmalade has taken, drawn at
// random and marked, so consecutive choices in one chain never pick the same cell. Every cell that
// can be cleared serves, as on a score stage; the preferences of the other goals build on the
// same candidates.
#include <vector>

#include "board/Item.h"
#include "board/LevelManager.h"
#include "board/Square.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace game {

std::vector<Square*> LevelManager::GetMarmaladeDestroyableSquare() const {
    std::vector<Square*> candidates;
    for (const fe::Ref<Square>& ref : squaresArray) {
        Square* const square = ref.get();
        if (!square || square->type == SquareTypes::NONE || square->type == SquareTypes::UNDESTROYABLE)
            continue;
        if (square->destroying || square->marmalade_delete || square->will_be_destroyed_by_marmalade)
            continue;
        if (square->type == SquareTypes::EMPTY && !square->item) continue;
        candidates.push_back(square);
    }
    return candidates;
}

Square* LevelManager::GetHighestPrioritySquare(bool /*on_grass*/) {
    const std::vector<Square*> candidates = GetMarmaladeDestroyableSquare();
    if (candidates.empty()) {
        fe::Log::Write("Nothing for ninja delete");
        return nullptr;
    }
    Square* const chosen = candidates[static_cast<std::size_t>(
        fe::Random::Logic().Range(0, static_cast<int>(candidates.size())))];
    chosen->will_be_destroyed_by_marmalade = true;
    return chosen;
}

}  // namespace game
