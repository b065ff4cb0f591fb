// The special pairs of a kept swap: the series of checks, each looking at the two pieces' kinds
// itself. The check that applies picks the cells its pair clears, gives them their logical hits,
// starts the pair's show and resets the pieces' kinds, so that no later check of the series applies.
#include <array>
#include <optional>
#include <vector>

#include "board/BoardServices.h"
#include "board/Item.h"
#include "board/LevelManager.h"
#include "board/Square.h"
#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"

namespace game {
namespace {

using SquareList = LevelManager::SquareList;

SquareList Refs(const std::vector<Square*>& squares) {
    return {squares.begin(), squares.end()};
}

void WaitingHits(const SquareList& cells) {
    for (const fe::Ref<Square>& cell : cells)
        if (cell) cell->DestroyBlock(true, false);
}

void WaitingHit(const Item& piece) {
    if (Square* const cell = piece.square.get()) cell->DestroyBlock(true, false);
}

bool OnGrass(const Item& piece) {
    return piece.square && piece.square->HasGrass();
}

bool EitherOnGrass(const Item& item1, const Item& item2) {
    return OnGrass(item1) || OnGrass(item2);
}

void BecomePlain(Item& piece) {
    piece.currentType = piece.debugType = ItemsTypes::NONE;
}

// Grass runs along a stripe's arm from a grassy cell outward: a solid obstacle stops it, any grassy
// cell starts it again. The stripe pair never marks a solid cell; the marmalade's stripe, as the
// solo stripe, marks every cell but a hole.
void SpreadGrassAlong(const SquareList& arm, bool grassy, const bool markSolid) {
    for (const fe::Ref<Square>& ref : arm) {
        Square* const cell = ref.get();
        if (!cell) continue;
        if (cell->solid && cell->type != SquareTypes::NONE) grassy = false;
        if (cell->HasGrass()) grassy = true;
        if (!grassy) continue;
        if (markSolid ? cell->type != SquareTypes::NONE : !cell->solid) cell->grass_destroyable = true;
    }
}

// A line of the package-and-stripe pair: grass marks its open cells up to the first solid obstacle.
void GrassUpToSolid(const SquareList& line) {
    for (const fe::Ref<Square>& ref : line) {
        Square* const cell = ref.get();
        if (!cell) continue;
        if (!cell->solid) {
            cell->grass_destroyable = true;
        } else if (cell->type != SquareTypes::NONE) {
            break;
        }
    }
}

// The marmalade and its partner, whichever of the two the player moved.
struct MarmaladePair {
    Item* marmalade = nullptr;
    Item* partner = nullptr;
};

MarmaladePair MarmaladeWith(Item& item1, Item& item2, bool (*partnerKind)(ItemsTypes)) {
    if (item1.currentType == ItemsTypes::MARMALADE && partnerKind(item2.currentType)) return {&item1, &item2};
    if (item2.currentType == ItemsTypes::MARMALADE && partnerKind(item1.currentType)) return {&item2, &item1};
    return {};
}

bool IsPackage(const ItemsTypes type) {
    return type == ItemsTypes::PACKAGE;
}

// Both cells are the pair's own, so neither can be the marmalade's target; then the target.
Square* ChooseTarget(LevelManager& level, Item& item1, Item& item2) {
    for (const Item* piece : {&item1, &item2})
        if (Square* const cell = piece->square.get()) cell->marmalade_delete = true;
    return level.GetHighestPrioritySquare(EitherOnGrass(item1, item2));
}

}  // namespace

bool Item::IsStripe(const ItemsTypes type) {
    return type == ItemsTypes::VERTICAL_STRIPPED || type == ItemsTypes::HORIZONTAL_STRIPPED;
}

// ---- the series ----------------------------------------------------------------------------------

void Item::CheckSpecialPairs(Item& partner, const int direction) {
    LevelManager* const level = LevelManager::THIS().get();
    if (!level) return;
    // A skipped show's steps run once its check is done, where a played show's would come later.
    const auto check = [level](auto&& run) {
        run();
        level->RunSkippedPairShows();
    };
    check([&] {
        if (!IsIngredient(currentType) && !IsIngredient(partner.currentType)) CheckChocoBomb(*this, partner);
    });
    check([&] {
        if (!IsStripe(currentType) || !IsStripe(partner.currentType)) return;
        partner.currentType = partner.nextType = partner.debugType = ItemsTypes::NONE;
        showParticle = partner.showParticle = false;
        DestroyCross(*this, partner, direction, EitherOnGrass(*this, partner));
    });
    check([&] { CheckPackageAndStripped(*this, partner, direction); });
    check([&] { CheckPackageAndPackage(*this, partner, direction); });
    check([&] { CheckMarmaladeAndStripped(*this, partner, direction); });
    check([&] { CheckMarmaladeAndPackage(*this, partner, direction); });
    check([&] { CheckMarmaladeAndMarmalade(*this, partner, direction); });
}

// ---- colour bomb with anything -------------------------------------------------------------------

void Item::CheckChocoBomb(Item& item1, Item& item2) {
    LevelManager* const level = LevelManager::THIS().get();
    if (!level || IsIngredient(item1.currentType) || IsIngredient(item2.currentType)) return;
    if (item1.currentType != ItemsTypes::BOMB && item2.currentType != ItemsTypes::BOMB) return;
    Item& bomb = item1.currentType == ItemsTypes::BOMB ? item1 : item2;
    Item& partner = &bomb == &item1 ? item2 : item1;

    bomb.hasDestroyBomb = partner.hasDestroyBomb = true;
    const bool grass = EitherOnGrass(item1, item2);
    switch (partner.currentType) {
        case ItemsTypes::NONE:
            DestroyColorCorWithOutDelay(bomb, partner.COLOR, true, grass);
            break;
        case ItemsTypes::VERTICAL_STRIPPED:
        case ItemsTypes::HORIZONTAL_STRIPPED:
            // Every converted piece draws its own direction, so both stripes convert alike.
            level->DestroyTypeByColor(partner.COLOR, ItemsTypes::HORIZONTAL_STRIPPED, bomb, partner, grass);
            break;
        case ItemsTypes::PACKAGE:
        case ItemsTypes::MARMALADE:
            level->DestroyTypeByColor(partner.COLOR, partner.currentType, bomb, partner, grass);
            break;
        case ItemsTypes::BOMB:
            level->DestroyDoubleBomb(bomb, partner);
            break;
        default:
            break;
    }

    WaitingHit(bomb);
}

// ---- stripe with stripe --------------------------------------------------------------------------

void Item::DestroyCross(Item& item1, Item& item2, const int direction, const bool destroy_grass_able) {
    LevelManager* const level = LevelManager::THIS().get();
    Square* const       cell = item1.square.get();
    if (!level || !cell) return;
    // Item2's cell, a side neighbour, is the first cell of one arm.
    item1.stripped_top_match_squares = Refs(level->GetColumnSquaresBySide(cell->row, cell->col, true));
    item1.stripped_bottom_match_squares = Refs(level->GetColumnSquaresBySide(cell->row, cell->col, false));
    item1.stripped_left_match_squares = Refs(level->GetRowSquaresBySide(cell->row, cell->col, true));
    item1.stripped_right_match_squares = Refs(level->GetRowSquaresBySide(cell->row, cell->col, false));
    const std::array<const SquareList*, 4> arms{
        &item1.stripped_top_match_squares, &item1.stripped_bottom_match_squares,
        &item1.stripped_left_match_squares, &item1.stripped_right_match_squares};

    // Both lines run in the first piece's colour.
    level->CrossShow(item1, item2, direction, item1.COLOR, item1.COLOR, *arms[0], *arms[1], *arms[2],
                     *arms[3]);

    if (level->target == Target::GRASS)
        for (const SquareList* arm : arms) SpreadGrassAlong(*arm, destroy_grass_able, false);
    for (const SquareList* arm : arms) WaitingHits(*arm);
}

// ---- package with stripe -------------------------------------------------------------------------

void Item::CheckPackageAndStripped(Item& item1, Item& item2, const int direction) {
    const bool applies = (IsStripe(item1.currentType) && IsPackage(item2.currentType)) ||
                         (IsPackage(item1.currentType) && IsStripe(item2.currentType));
    LevelManager* const level = LevelManager::THIS().get();
    Square* const       cell = item1.square.get();
    if (!applies || !level || !cell) return;

    // Three columns read from the top row down and three rows from the right edge
    // leftward, each up to its first puncture-proof cell; a line off the board is a missing slot.
    std::array<std::optional<SquareList>, 3> columns, rows;
    for (int i = 0; i < 3; ++i) {
        const int c = cell->col - 1 + i;
        const int r = cell->row - 1 + i;
        if (c >= 0 && c < level->maxCols) columns[i] = Refs(level->GetColumnSquaresBySide(-1, c, false));
        if (r >= 0 && r < level->maxRows) rows[i] = Refs(level->GetRowSquaresBySide(r, level->maxCols, true));
    }

    if (EitherOnGrass(item1, item2))
        for (const auto* lines : {&columns, &rows})
            for (const std::optional<SquareList>& line : *lines)
                if (line) GrassUpToSolid(*line);
    item1.showParticle = item2.showParticle = false;

    level->LargeStrippedShow(item1, item2, direction, item1.COLOR, columns, rows);
    for (Item* piece : {&item1, &item2}) {
        piece->currentType = ItemsTypes::NONE;
        if (piece->anim) piece->anim->SetEnabled(false);
    }

    for (const auto* lines : {&columns, &rows})
        for (const std::optional<SquareList>& line : *lines)
            if (line) WaitingHits(*line);
    WaitingHit(item1);
    WaitingHit(item2);
}

// ---- package with package ------------------------------------------------------------------------

void Item::CheckPackageAndPackage(Item& item1, Item& item2, const int direction) {
    LevelManager* const level = LevelManager::THIS().get();
    Square* const       cell = item1.square.get();
    if (!IsPackage(item1.currentType) || !IsPackage(item2.currentType) || !level || !cell) return;

    for (Item* piece : {&item1, &item2}) {
        piece->showParticle = false;
        BecomePlain(*piece);
        piece->special_merge = true;
    }

    // Clamped at the edges, so an edge cell comes back more than once.
    const SquareList block = Refs(level->GetSquareAround(*cell));
    const SquareList large = Refs(level->GetSquareLargeAround(*cell));
    const SquareList ring = Refs(level->GetSquareLargeOutsideAround(*cell));
    item1.packageMatchSquares = large;
    item1.packageMatchItems.clear();
    for (Item* piece : level->GetItemLargeAround(*cell)) item1.packageMatchItems.emplace_back(*piece);

    // A pair on grass spreads it to every square the pair hits.
    if (EitherOnGrass(item1, item2))
        for (const fe::Ref<Square>& s : large)
            if (s) s->grass_destroyable = true;
    for (const fe::Ref<Square>& s : block)
        if (s) s->DestroyTotalBlock();
    for (const Item* piece : {&item1, &item2})
        if (Square* const own = piece->square.get()) own->DestroyBlock(false, false);
    WaitingHits(ring);

    level->LargePackageShow(item1, item2, direction, *cell, item1.COLOR, block, large);
}

// ---- marmalade with stripe -----------------------------------------------------------------------

void Item::CheckMarmaladeAndStripped(Item& item1, Item& item2, const int direction) {
    const MarmaladePair pair = MarmaladeWith(item1, item2, &Item::IsStripe);
    LevelManager* const level = LevelManager::THIS().get();
    if (!pair.marmalade || !level) return;
    Item& marmalade = *pair.marmalade;
    Item& stripe = *pair.partner;

    // The marmalade's target, and no particles of its own while the pair's show runs.
    Square* const target = ChooseTarget(*level, item1, item2);
    item1.target_square = target ? fe::Ref<Square>(*target) : fe::Ref<Square>();
    item1.showParticle = item2.showParticle = false;

    // The stripe runs through the target: its row for a horizontal stripe, else its column. With
    // no target there is no line and nothing to hit.
    const bool horizontal = stripe.currentType == ItemsTypes::HORIZONTAL_STRIPPED;
    SquareList first, second;
    if (target) {
        first = Refs(horizontal ? level->GetRowSquaresBySide(target->row, target->col, true)
                                : level->GetColumnSquaresBySide(target->row, target->col, true));
        second = Refs(horizontal ? level->GetRowSquaresBySide(target->row, target->col, false)
                                 : level->GetColumnSquaresBySide(target->row, target->col, false));
    }
    (horizontal ? item1.stripped_left_match_squares : item1.stripped_top_match_squares) = first;
    (horizontal ? item1.stripped_right_match_squares : item1.stripped_bottom_match_squares) = second;

    if (target && level->target == Target::GRASS) {
        const bool grassy = target->HasGrass() || OnGrass(marmalade) || OnGrass(stripe);
        target->grass_destroyable = grassy;
        SpreadGrassAlong(first, grassy, true);
        SpreadGrassAlong(second, grassy, true);
    }

    Item* const onTarget = target ? target->item.get() : nullptr;
    level->MarmaladeAndStrippedShow(
        item1, item2, direction, item1.gameObject(), target, onTarget,
        horizontal ? ItemsTypes::HORIZONTAL_STRIPPED : ItemsTypes::VERTICAL_STRIPPED, stripe.COLOR, first,
        second);
    BecomePlain(item1);
    BecomePlain(item2);

    WaitingHits(first);
    WaitingHits(second);
    if (target) target->DestroyBlock(true, false);
    item1.SmoothDestroy(false);
    item2.SmoothDestroy(false);
}

// ---- marmalade with package ----------------------------------------------------------------------

void Item::CheckMarmaladeAndPackage(Item& item1, Item& item2, const int direction) {
    const MarmaladePair pair = MarmaladeWith(item1, item2, &IsPackage);
    LevelManager* const level = LevelManager::THIS().get();
    if (!pair.marmalade || !level) return;
    const Item& package = *pair.partner;

    // The marmalade's target.
    Square* const target = ChooseTarget(*level, item1, item2);
    item1.target_square = target ? fe::Ref<Square>(*target) : fe::Ref<Square>();
    if (const Square* own = item1.square.get())
        BoardServices::Current().PopupScore(3 * level->scoreForPackage + 3 * level->scoreForMarmalade,
                                            own->transform().position(), package.COLOR);
    item1.showParticle = item2.showParticle = false;

    // The block around the target; none without one.
    item1.packageMatchSquares.clear();
    item1.packageMatchItems.clear();
    if (target) {
        item1.packageMatchSquares = Refs(level->GetSquareAround(*target));
        for (Item* piece : level->GetItemAround(*target))
            item1.packageMatchItems.push_back(piece ? fe::Ref<Item>(*piece) : fe::Ref<Item>());
    }
    if (EitherOnGrass(item1, item2))
        for (const fe::Ref<Square>& s : item1.packageMatchSquares)
            if (s && !s->solid) s->grass_destroyable = true;

    // The package's block and pieces go with the show that delivers them.
    const SquareList                 block = item1.packageMatchSquares;
    const std::vector<fe::Ref<Item>> pieces = item1.packageMatchItems;
    level->MarmaladeAndPackageShow(item1, item2, direction, item1.gameObject(), target,
                                   target ? target->item.get() : nullptr, package.COLOR, block, pieces);
    BecomePlain(item1);
    BecomePlain(item2);
    WaitingHits(block);
    item1.SmoothDestroy(false);
    item2.SmoothDestroy(false);
}

// ---- marmalade with marmalade --------------------------------------------------------------------

void Item::CheckMarmaladeAndMarmalade(Item& item1, Item& item2, const int direction) {
    LevelManager* const level = LevelManager::THIS().get();
    if (item1.currentType != ItemsTypes::MARMALADE || item2.currentType != ItemsTypes::MARMALADE || !level)
        return;

    // Each choice marks its cell, so the three targets differ; fewer cells, fewer targets.
    for (const Item* piece : {&item1, &item2})
        if (Square* const cell = piece->square.get()) cell->marmalade_delete = true;
    const bool             grass = EitherOnGrass(item1, item2);
    std::array<Square*, 3> targets{};
    std::array<Item*, 3>   onTargets{};
    for (std::size_t k = 0; k < targets.size(); ++k) {
        targets[k] = level->GetHighestPrioritySquare(grass);
        onTargets[k] = targets[k] ? targets[k]->item.get() : nullptr;
    }

    for (Item* piece : {&item1, &item2}) {
        piece->special_merge = true;
        BecomePlain(*piece);
        piece->showParticle = false;
    }
    WaitingHit(item1);
    WaitingHit(item2);

    if (grass) {
        for (const Item* piece : {&item1, &item2})
            if (Square* const cell = piece->square.get()) cell->grass_destroyable = true;
        for (Square* target : targets)
            if (target && !target->solid) target->grass_destroyable = true;
    }
    for (Square* target : targets)
        if (target) target->DestroyBlock(true, false);

    level->MarmaladeAndMarmaladeShow(item1, item2, direction, targets, onTargets);
    if (const Square* own = item1.square.get())
        BoardServices::Current().PopupScore(6 * level->scoreForMarmalade, own->transform().position(),
                                            item1.COLOR);
}

}  // namespace game
