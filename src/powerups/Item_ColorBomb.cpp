// The colour bomb's colour clear: every piece of one colour gets a waiting hit, the bomb pays its
// score, and the colour-bomb show delivers the visible hits as its stars land. Swapped with a
// special, the bomb first turns every plain piece of the partner's colour into the partner's kind.
// A colour is only ever compared with the pieces' colours: one that no piece has (outside the
// stage's colours, or the number a colourless piece carries) clears nothing and indexes nothing.
#include <vector>

#include "board/BoardServices.h"
#include "board/Item.h"
#include "board/LevelManager.h"
#include "board/Square.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "powerups/BombManager.h"

namespace game {

std::vector<fe::Ref<Square>> LevelManager::GetColourClearSquares(const int p) const {
    std::vector<fe::Ref<Square>> cells;
    for (const fe::Ref<Square>& ref : squaresArray) {
        const Item* piece = ref ? ref->item.get() : nullptr;
        if (piece && piece->COLOR == p && !piece->destroying) cells.push_back(ref);
    }
    return cells;
}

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

namespace {

std::vector<fe::Ref<Square>> ColourCells(const LevelManager& level, const int p) {
    return level.GetColourClearSquares(p);
}

bool Wired(const Square& square) {
    return square.type == SquareTypes::WIREBLOCK || square.type == SquareTypes::LITEWIREBLOCK;
}

// The kind a converted piece takes and the score it pays.
struct Conversion {
    ItemsTypes kind;
    int        score;
};

Conversion ConversionTo(const LevelManager& level, const ItemsTypes nextType) {
    switch (nextType) {
        case ItemsTypes::VERTICAL_STRIPPED:
        case ItemsTypes::HORIZONTAL_STRIPPED:
            // Each piece draws its own direction.
            return {static_cast<ItemsTypes>(fe::Random::Logic().Range(1, 3)), level.scoreForStripped};
        case ItemsTypes::PACKAGE:
            return {ItemsTypes::PACKAGE, level.scoreForPackage};
        case ItemsTypes::MARMALADE:
            return {ItemsTypes::MARMALADE, level.scoreForMarmalade};
        default:
            return {ItemsTypes::NONE, 0};
    }
}

}  // namespace

void Item::DestroyColor(Item& bombItem, const int p, const bool firstTrigger, const bool destroy_grass_val) {
    DestroyColorCorWithOutDelay(bombItem, p, firstTrigger, destroy_grass_val);
}

// The colour clear's start: the watchdog, the score, the colour cells and their grass.
std::vector<fe::Ref<Square>> Item::ColourClearCells(Item& bombItem, const int p,
                                                    const bool destroy_grass_val) {
    LevelManager* const level = LevelManager::THIS().get();
    if (!level) return {};
    // The falling cycle's safety wait starts over.
    level->square_destroy_anyway = 0;

    const Square* const centre = bombItem.square.get();
    const fe::Vector3   at = centre ? centre->transform().position() : bombItem.transform().position();
    BoardServices::Current().PopupScore(3 * level->scoreForItem + 3 * level->scoreForBomb, at, 0);

    // In board order; a piece already being cleared is not hit twice.
    std::vector<fe::Ref<Square>> colourCells = ColourCells(*level, p);

    if (destroy_grass_val)
        for (const fe::Ref<Square>& cell : colourCells) cell->grass_destroyable = true;
    return colourCells;
}

// Its end: the waiting hits, then the show, whose controller this piece keeps.
void Item::ColourClearHits(Item& bombItem, const std::vector<fe::Ref<Square>>& colourCells,
                           const bool firstTrigger) {
    for (const fe::Ref<Square>& cell : colourCells)
        if (cell) cell->DestroyBlock(true, false);
    LevelManager* const level = LevelManager::THIS().get();
    Square* const       centre = bombItem.square.get();
    if (!level || !centre) return;
    BombManager* const show = level->BombShow(*centre, bombItem, colourCells, !firstTrigger);
    bombManager = show ? fe::Ref<BombManager>(*show) : fe::Ref<BombManager>();
}

void Item::DestroyColorCorWithOutDelay(Item& bombItem, const int p, const bool firstTrigger,
                                       const bool destroy_grass_val) {
    ColourClearHits(bombItem, ColourClearCells(bombItem, p, destroy_grass_val), firstTrigger);
}

fe::Routine Item::DestroyColorCor(const fe::Ref<Item> bombItem, const int p, const bool firstTrigger,
                                  const bool destroy_grass_val) {
    if (!bombItem) co_return;
    const std::vector<fe::Ref<Square>> colourCells = ColourClearCells(*bombItem, p, destroy_grass_val);
    co_await fe::WaitForFixedUpdate();
    if (bombItem) ColourClearHits(*bombItem, colourCells, firstTrigger);
}

void LevelManager::DestroyTypeByColor(const int p, const ItemsTypes nextType, Item& item1,
                                      Item& /*item2_val*/, const bool destroyGrass_val) {
    Square* const bombCell = item1.square.get();
    if (!bombCell) return;
    const BoardServices& services = BoardServices::Current();
    const fe::Vector3    at = bombCell->transform().position();

    // The partner is among the colour cells; only plain pieces off wire convert. Their
    // look changes when the stars reach them.
    const std::vector<fe::Ref<Square>> colourCells = ColourCells(*this, p);
    for (const fe::Ref<Square>& cell : colourCells) {
        Item* const piece = cell->item.get();
        if (piece->currentType != ItemsTypes::NONE || Wired(*cell)) continue;
        const Conversion to = ConversionTo(*this, nextType);
        if (to.kind == ItemsTypes::NONE) continue;
        piece->currentType = piece->debugType = to.kind;
        services.PopupScore(to.score, at, p);
    }

    services.PopupScore(3 * scoreForBomb, at, p);
    for (const fe::Ref<Square>& cell : colourCells) {
        if (!cell) continue;
        if (Item* const piece = cell->item.get(); piece && !Wired(*cell)) piece->showParticle = true;
        if (destroyGrass_val) cell->grass_destroyable = true;
    }

    // Each converted piece computes its effect now and shows it when a star reaches it.
    for (const fe::Ref<Square>& cell : colourCells)
        if (cell) cell->DestroyBlock(true, false);
    BombShow(*bombCell, item1, colourCells, false);
    bombCell->DestroyBlock(true, false);
}

}  // namespace game
