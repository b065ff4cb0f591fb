// What spreads when the board settles: one thriving block grows onto a plain neighbour, one infected
// piece infects a plain neighbour. The scan runs column by column from the left, each column from
// the bottom up; the first source with a neighbour to take (bottom, top, left, right) spreads.
#include "board/Item.h"
#include "board/LevelManager.h"
#include "board/Square.h"

namespace game {
namespace {

// An open cell holding a plain piece.
bool TakesTheSpread(const Square& side) {
    const Item* piece = side.item.get();
    return side.accessible && side.type == SquareTypes::EMPTY && piece &&
           piece->currentType == ItemsTypes::NONE;
}

// The first neighbour of the first source, in scan order; none when nothing can spread.
template <class IsSource>
Square* FirstSpread(const LevelManager& level, IsSource isSource) {
    for (int col = 0; col < level.maxCols; ++col)
        for (int row = level.maxRows - 1; row >= 0; --row) {
            const Square* source = level.GetSquare(col, row, false);
            if (!source || !isSource(*source)) continue;
            for (Square* side : source->GetAllNeghbors())
                if (TakesTheSpread(*side)) return side;
        }
    return nullptr;
}

}  // namespace

void LevelManager::SpreadThrivingBlock() {
    Square* const side = FirstSpread(*this, [](const Square& s) { return s.type == SquareTypes::THRIVING; });
    if (side) CreateObstacles(side->col, side->row, *side, SquareTypes::THRIVING);
}

void LevelManager::SpreadInfluenza() {
    Square* const side = FirstSpread(*this, [](const Square& s) {
        return !s.protection && s.item && s.item->currentType == ItemsTypes::INFLUENZA;
    });
    if (!side) return;
    Item& piece = *side->item;
    piece.nextType = ItemsTypes::INFLUENZA;
    piece.ChangeType(true, true);
}

}  // namespace game
