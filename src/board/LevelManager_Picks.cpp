// The stage controller's picks for the special pieces, the tools and a stage's end: random plain
// pieces, the colour-bomb colour bag, the specials left on the board and its ingredients.
#include <algorithm>
#include <optional>
#include <vector>

#include "board/Item.h"
#include "board/LevelManager.h"
#include "board/Square.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace game {

// Draws without replacement from a filtered list, so no piece comes back twice. The result can be
// shorter than count, or empty, when too few pieces qualify.
std::vector<Item*> LevelManager::GetRandomItems(const int count) {
    // Plain, untagged pieces off protection squares, in index order.
    std::vector<Item*> candidates;
    for (const fe::Ref<Square>& square : squaresArray) {
        Item* piece = square ? square->item.get() : nullptr;
        if (!piece || square->protection || piece->destroying) continue;
        // Both types must be NONE: a piece already due to turn into something else is left out
        // although it is still plain now.
        if (piece->currentType != ItemsTypes::NONE || piece->nextType != ItemsTypes::NONE) continue;
        if (piece->itemTag != ItemTagCondition::ITEM) continue;
        candidates.push_back(piece);
    }

    // With too few or just enough candidates all are taken, in index order and with no random
    // draw. Past this point there are more candidates than count, so the draws below cannot empty
    // the list: 3 wanted of 5 leaves 2.
    if (count >= static_cast<int>(candidates.size())) return candidates;

    std::vector<Item*> chosen;
    for (int draw = 0; draw < kRandomItemsDrawLimit; ++draw) {
        if (static_cast<int>(chosen.size()) >= count) return chosen;
        // Indexing with this number counts on Range leaving out its upper bound.
        const int at = fe::Random::Range(0, static_cast<int>(candidates.size()));
        chosen.push_back(candidates[static_cast<std::size_t>(at)]);
        candidates.erase(candidates.begin() + at);
    }
    // The loop can also end with the last wanted piece drawn on its final pass, so the log depends
    // on the number chosen and not on having got here.
    if (static_cast<int>(chosen.size()) < count)
        fe::Log::Write("GetRandomItems infinity_loop_defender trigger");
    return chosen;
}

// Deals colours from a bag: each entry goes out once before the bag is refilled, so repeats stay
// spread out. ClearPreBoost empties the bag when a stage is committed, which makes the next call
// refill it from the new stage's colours.
int LevelManager::GetBombRandomColor() {
    if (bomb_color_random_list.empty()) {
        // Only the first colorLimit entries go in: a limit of 4 with 6 colours listed fills the
        // bag with the first 4. The min stops the copy at the list's end, and the max turns a
        // negative limit into an empty bag.
        const int colours = std::min(colorLimit, static_cast<int>(color_list.size()));
        bomb_color_random_list.assign(color_list.begin(), color_list.begin() + std::max(colours, 0));
    }
    if (bomb_color_random_list.empty()) {
        fe::Log::Write("(ERROR) GetBombRandomColor without the stage's colours; colour 0 used");
        return 0;
    }
    const int at = fe::Random::Range(0, static_cast<int>(bomb_color_random_list.size()));
    const int color = bomb_color_random_list[static_cast<std::size_t>(at)];
    bomb_color_random_list.erase(bomb_color_random_list.begin() + at);
    return color;
}

std::vector<Item*> LevelManager::GetAllExtaItems() const {
    std::vector<Item*> out;
    for (const fe::Ref<Square>& square : squaresArray) {
        Item* piece = square ? square->item.get() : nullptr;
        if (!piece || square->protection || piece->itemTag != ItemTagCondition::ITEM) continue;
        // The types listed here are the ones that do not count. A type added to ItemsTypes later
        // is returned as a special unless it is listed too.
        switch (piece->currentType) {
            case ItemsTypes::NONE:
            case ItemsTypes::INGREDIENT_01:
            case ItemsTypes::INGREDIENT_02:
            case ItemsTypes::ROBOT:
            case ItemsTypes::INFLUENZA:
                break;
            default:
                out.push_back(piece);
                break;
        }
    }
    return out;
}

// An index other than 1 or 2 gives nullopt, while an empty vector means a valid kind with none on
// the board. Unlike the picks above, this one includes pieces on protection squares.
std::optional<std::vector<Item*>> LevelManager::GetIngredients(const int index) const {
    if (index != 1 && index != 2) return std::nullopt;
    const ItemsTypes   kind = index == 1 ? ItemsTypes::INGREDIENT_01 : ItemsTypes::INGREDIENT_02;
    std::vector<Item*> out;
    for (const fe::Ref<Square>& square : squaresArray)
        if (square && square->item && square->item->currentType == kind) out.push_back(square->item.get());
    return out;
}

}  // namespace game
