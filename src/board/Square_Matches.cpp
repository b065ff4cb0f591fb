// A square's line search: the line of one colour through it, its column first, then its row.
#include <algorithm>
#include <utility>
#include <vector>

#include "board/Item.h"
#include "board/LevelManager.h"
#include "board/Square.h"

namespace game {
namespace {

// Pieces of these kinds never join a line, even when their COLOR is the one searched for.
bool EndsLine(const ItemsTypes kind) {
    switch (kind) {
        case ItemsTypes::BOMB:
        case ItemsTypes::INGREDIENT_01:
        case ItemsTypes::ROBOT:
        case ItemsTypes::INGREDIENT_02:
        case ItemsTypes::INFLUENZA:
            return true;
        default:
            return false;
    }
}

// Grows the line by recursion along one axis. A square that fails a test adds nothing and is not
// searched past, so what the table gains is an unbroken run.
void CollectMatches(const Square& square, const int color, Square::MatchTable& table,
                    const FindSeparating separating) {
    Item* piece = square.item.get();
    if (!piece || piece->destroying || piece->COLOR != color || EndsLine(piece->currentType)) return;
    // The next square looks back at this one, so a piece already in the table must end the call,
    // or two neighbours would call each other forever.
    if (std::find(table.begin(), table.end(), piece) != table.end()) return;
    const LevelManager* level = LevelManager::THIS().get();
    // While onlyFalling is set, a piece that was not just created breaks the line like a foreign
    // colour.
    if (level && level->onlyFalling && !piece->justCreatedItem) return;
    table.push_back(piece);
    Square* first = nullptr;
    Square* second = nullptr;
    switch (separating) {
        case FindSeparating::HORIZONTAL:
            first = square.GetNeighborLeft(false);
            second = square.GetNeighborRight(false);
            break;
        case FindSeparating::VERTICAL:
            first = square.GetNeighborTop(false);
            second = square.GetNeighborBottom(false);
            break;
        case FindSeparating::NONE:
            return;
    }
    if (first) CollectMatches(*first, color, table, separating);
    if (second) CollectMatches(*second, color, table, separating);
}

}  // namespace

// ---- line search ---------------------------------------------------------------------------------

Square::MatchTable Square::FindMoreMatches(const int spr_COLOR, MatchTable countedSquares,
                                           const FindSeparating separating,
                                           const MatchTable* /*countedSquaresGlobal*/) {
    CollectMatches(*this, spr_COLOR, countedSquares, separating);
    return countedSquares;
}

// Gives the column line if it has at least `matches` pieces, else the row line if that is long
// enough, else an empty list.
std::vector<Item*> Square::FindMatchesAround(const FindSeparating separating, const int matches,
                                             const MatchTable* countedSquaresGlobal) {
    MatchTable  table;
    const Item* piece = item.get();
    if (!piece) return {};
    LevelManager* level = LevelManager::THIS().get();
    const auto    record = [&]() {
        // Pieces are noted in countedSquares before the length test, so short lines are noted too.
        // With matches = 3 and a column of 2, both pieces are noted, the table is emptied and the
        // row search starts afresh.
        if (level)
            for (const Item* found : table) level->countedSquares.insert(found);
        if (static_cast<int>(table.size()) < matches) table.clear();
    };
    if (separating != FindSeparating::HORIZONTAL)
        table =
            FindMoreMatches(piece->COLOR, std::move(table), FindSeparating::VERTICAL, countedSquaresGlobal);
    record();
    // A column line long enough holds this square's piece, so the row search adds nothing to it.
    if (separating != FindSeparating::VERTICAL)
        table =
            FindMoreMatches(piece->COLOR, std::move(table), FindSeparating::HORIZONTAL, countedSquaresGlobal);
    record();
    return table;
}

}  // namespace game
