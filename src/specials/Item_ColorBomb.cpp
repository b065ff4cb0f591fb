// The colour bomb's colour clear: every piece of one colour gets a waiting hit, the bomb pays its
// score, and the colour-bomb show delivers the visible hits as its stars land.
#include <vector>

#include "board/BoardServices.h"
#include "board/Item.h"
#include "board/LevelManager.h"
#include "board/Square.h"
#include "engine/core/Transform.h"
#include "specials/BombManager.h"

namespace game {

void Item::DirectDestroyBomb(Item& the_bomb_item, const int color) {
    the_bomb_item.hasDestroyBomb = true;
    // A skill or the stage's end set this bomb off, or a hit cleared it directly, so no visible
    // phase of its own will come to shoot its stars: they fly at once.
    const bool firstTrigger = preWinTriggerThisBomb || the_bomb_item.itemTag != ItemTagCondition::MATCH_ITEM;
    preWinTriggerThisBomb = false;
    Square* const cell = the_bomb_item.square.get();
    DestroyColorCorWithOutDelay(the_bomb_item, color, firstTrigger, cell && cell->HasGrass());
    if (cell) cell->DestroyBlock(true, false);
}

void Item::DestroyColor(Item& bombItem, const int p, const bool firstTrigger, const bool destroy_grass_val) {
    DestroyColorCorWithOutDelay(bombItem, p, firstTrigger, destroy_grass_val);
}

void Item::DestroyColorCorWithOutDelay(Item& bombItem, const int p, const bool firstTrigger,
                                       const bool destroy_grass_val) {
    LevelManager* const level = LevelManager::THIS().get();
    if (!level) return;
    // 1. The falling cycle's safety wait starts over.
    level->square_destroy_anyway = 0;

    // 2.
    Square* const     centre = bombItem.square.get();
    const fe::Vector3 at = centre ? centre->transform().position() : bombItem.transform().position();
    BoardServices::Current().PopupScore(3 * level->scoreForItem + 3 * level->scoreForBomb, at, 0);

    // 3. In board order; a piece already being cleared is not hit twice.
    std::vector<fe::Ref<Square>> colourCells;
    for (const fe::Ref<Square>& ref : level->squaresArray) {
        const Item* piece = ref ? ref->item.get() : nullptr;
        if (piece && piece->COLOR == p && !piece->destroying) colourCells.push_back(ref);
    }

    // 4. and 5.
    for (const fe::Ref<Square>& cell : colourCells)
        if (cell && destroy_grass_val) cell->grass_destroyable = true;
    for (const fe::Ref<Square>& cell : colourCells)
        if (cell) cell->DestroyBlock(true, false);

    // 6.
    if (!centre) return;
    BombManager* const show = level->BombShow(*centre, bombItem, colourCells, !firstTrigger);
    bombManager = show ? fe::Ref<BombManager>(*show) : fe::Ref<BombManager>();
}

}  // namespace game
