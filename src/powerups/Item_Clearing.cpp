// Clearing a piece whose square was hit: the guards, the companion's charge and the score, how the
// piece leaves (its destroy look, its flight into a new special, or waiting for a show), the solo
// effect of a special piece, and the special a match promised on its square.
#include <fmt/format.h>

#include <string>
#include <vector>

#include "board/BoardServices.h"
#include "board/Item.h"
#include "board/LevelManager.h"
#include "board/Square.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/SoundBase.h"
#include "foundation/debug/DebugSettings.h"

namespace game {
namespace {

// How long a piece may wait for its square's visible phase or its merge flight, and how long its
// destroy look lasts before the object goes.
constexpr float kWaitingPieceLifetime = 15.0f;
constexpr float kMergingPieceLifetime = 3.0f;
constexpr float kDestroyLookSeconds = 1.5f;
constexpr float kColourlessLookDelay = 0.2f;
constexpr float kRunPerClearedPiece = 0.001f;

constexpr std::string_view kDestroyLook = "destroy";

std::vector<fe::Ref<Square>> Refs(const std::vector<Square*>& squares) {
    return {squares.begin(), squares.end()};
}

bool Skipping() {
    const LevelManager* level = LevelManager::THIS().get();
    return level && level->skip_all_puzzle_animation;
}

// On a grass stage, grass runs along a stripe's arm from a grassy cell outward; a solid obstacle
// stops it, and it starts again behind any grassy cell.
void SpreadGrassAlong(const std::vector<fe::Ref<Square>>& arm, bool grassy) {
    for (const fe::Ref<Square>& ref : arm) {
        Square* const cell = ref.get();
        if (!cell) continue;
        if (cell->solid && cell->type != SquareTypes::NONE) grassy = false;
        if (cell->HasGrass()) grassy = true;
        if (grassy && cell->type != SquareTypes::NONE) cell->grass_destroyable = true;
    }
}

void WaitingHits(const std::vector<fe::Ref<Square>>& cells) {
    for (const fe::Ref<Square>& cell : cells)
        if (cell) cell->DestroyBlock(true, false);
}

}  // namespace

void Item::ShowLocationInfo(const Item& item, const std::string& str) {
    const Square* cell = item.square.get();
    fe::Log::Write(str + "[Item:(" + std::to_string(cell ? cell->row : -1) + "," +
                   std::to_string(cell ? cell->col : -1) + ")]");
}

// ---- clearing ------------------------------------------------------------------------------------

void Item::DestroyItem(const bool waitfordestroy, bool /*destroyRoundBlock*/) {
    // Once, never an ingredient, never a piece already waiting for its square.
    if (destroying || IsIngredient(currentType) || itemTag == ItemTagCondition::MATCH_ITEM) return;
    Square* const cell = square.get();
    const bool    debug = DebugSettings::Current().immediately_DestroyItem;

    // An earlier piece still waiting on the square gives the slot up.
    if (cell && cell->matched_item && cell->matched_item.get() != this) {
        ShowLocationInfo(*this, "square.matched_item != null :: ");
        if (debug) fe::Log::Write(PlaceOf(*cell) + " : DestroyItem() 強制觸發 matched_item");
    }
    if (cell) {
        cell->matched_item = *this;
        if (cell->item.get() == this) cell->item.reset();
    }
    destroying = true;
    StopCoroutine(kIdleRoutine);
    if (bling_effects) bling_effects->SetActive(false);
    if (debug && cell) fe::Log::Write(PlaceOf(*cell) + " : DestroyItem() Start");

    DestroyCor(waitfordestroy, false);
}

void Item::DestroyCor(const bool waitfordestroy, bool /*destroyRoundBlock*/) {
    LevelManager* const  level = LevelManager::THIS().get();
    Square* const        cell = square.get();
    const BoardServices& services = BoardServices::Current();

    // The companion's charge.
    if (!delete_from_friend) {
        services.friendCheckRequiredItem(COLOR, currentType);
        services.friendPlayRunAni(kRunPerClearedPiece);
    }

    // How the piece leaves.
    if (waitfordestroy) {
        itemTag = ItemTagCondition::MATCH_ITEM;
        fe::Destroy(gameObject(), kWaitingPieceLifetime);
        if (currentType == ItemsTypes::INFLUENZA && level) level->influenzaItemDestroyed = true;
    } else if (shouldBeMerge) {
        if (cell && cell->matched_item == this) cell->matched_item.reset();
        itemTag = ItemTagCondition::MERGE_ITEM;
        fe::Destroy(gameObject(), kWaitingPieceLifetime);
        merge_ani_start = true;
    } else {
        SoundBase* const sound = SoundBase::Instance().get();
        switch (currentType) {
            case ItemsTypes::VERTICAL_STRIPPED:
            case ItemsTypes::HORIZONTAL_STRIPPED:
            case ItemsTypes::PACKAGE:
                PlayDestroyAnimation(kDestroyLook);
                if (SprRenderer) SprRenderer->SetEnabled(false);
                break;
            case ItemsTypes::BOMB:
            case ItemsTypes::INGREDIENT_01:
            case ItemsTypes::INGREDIENT_02:
                break;  // the colour bomb leaves with its show
            case ItemsTypes::ROBOT:
            case ItemsTypes::OLD:
                DelayPlayDestroyAnimation(kDestroyLook, kColourlessLookDelay);
                break;
            case ItemsTypes::INFLUENZA:
                DelayPlayDestroyAnimation(kDestroyLook, kColourlessLookDelay);
                if (level) level->influenzaItemDestroyed = true;
                break;
            default:
                PlayDestroyAnimation(kDestroyLook);
                if (sound) sound->PlaySound(sound->pig_match_3);
                break;
        }
    }

    // Every cleared piece, special or not, pays the plain piece's score.
    if (level) services.PopupScore(level->scoreForItem, transform().position(), COLOR);

    if (destroyGrass && cell) cell->grass_destroyable = true;

    // The solo effect; a piece cleared directly also starts its show.
    const bool firstTrigger = itemTag != ItemTagCondition::MATCH_ITEM;
    switch (currentType) {
        case ItemsTypes::VERTICAL_STRIPPED:
            DestroyVertical(firstTrigger);
            break;
        case ItemsTypes::HORIZONTAL_STRIPPED:
            DestroyHorizontal(firstTrigger);
            break;
        case ItemsTypes::PACKAGE:
            DestroyPackage(firstTrigger);
            break;
        case ItemsTypes::BOMB:
            if (!hasDestroyBomb && level) DirectDestroyBomb(*this, level->GetBombRandomColor());
            break;
        case ItemsTypes::MARMALADE:
            DestroyMarmalade(firstTrigger);
            break;
        default:
            break;
    }

    // The special piece a match promised on this square takes the square over.
    const bool promised =
        nextType != ItemsTypes::NONE && nextType != ItemsTypes::INFLUENZA && nextType != ItemsTypes::OLD;
    if (promised)
        if (Item* const made = cell ? cell->PrepareGame_GenItem(true) : nullptr) {
            made->nextType = nextType;
            made->SetColor(COLOR);
            made->ChangeType(true, true);
        }

    // A waiting piece is finished by its square's visible phase, a merging one by its flight
    // (one that made the promised piece keeps its delayed removal). A piece cleared directly
    // leaves here, the promised piece's maker too: with the shows skipped a pair's hits can reach
    // a swap's promised piece before its match does, and nothing would finish it later.
    switch (itemTag) {
        case ItemTagCondition::MATCH_ITEM:
            return;
        case ItemTagCondition::MERGE_ITEM:
            if (!promised) fe::Destroy(gameObject(), kMergingPieceLifetime);
            return;
        default:
            break;
    }
    itemTag = ItemTagCondition::DESTROY_ITEM;
    if (cell && cell->matched_item == this && !waitfordestroy) cell->matched_item.reset();
    // What the end of the destroy look stands for is done here, so the goal, the time pickup and
    // the squares around (a chain's wave, grass) never depend on a look playing or being skipped.
    // A package leaves its block to its show.
    if (currentType != ItemsTypes::PACKAGE) CheckMatchSquareAndDestroyMatchBlocks(cell);
    CountAsCleared();
    if (destroying) fe::Destroy(gameObject(), Skipping() ? 0.0f : kDestroyLookSeconds);
}

// ---- solo effects --------------------------------------------------------------------------------

void Item::DestroyVertical(const bool firstTrigger) {
    LevelManager* const level = LevelManager::THIS().get();
    Square* const       cell = square.get();
    if (!level || !cell) return;
    stripped_top_match_squares = Refs(level->GetColumnSquaresBySide(cell->row, cell->col, true));
    stripped_bottom_match_squares = Refs(level->GetColumnSquaresBySide(cell->row, cell->col, false));
    if (level->target == Target::GRASS) {
        SpreadGrassAlong(stripped_top_match_squares, cell->HasGrass());
        SpreadGrassAlong(stripped_bottom_match_squares, cell->HasGrass());
    }
    WaitingHits(stripped_top_match_squares);
    WaitingHits(stripped_bottom_match_squares);
    if (level->skip_all_puzzle_animation) {
        // Finished at once without a show; the visible hits name the horizontal stripe.
        for (const auto* arm : {&stripped_top_match_squares, &stripped_bottom_match_squares})
            for (const fe::Ref<Square>& hit : *arm)
                if (hit)
                    hit->DestroyMatchBlock(ItemsTypes::HORIZONTAL_STRIPPED, {0, 0},
                                           ParticleType::CRASH_EFFECT);
        return;
    }
    if (firstTrigger && showParticle)
        level->StrippedShow(*cell, &gameObject(), false, COLOR, stripped_top_match_squares,
                            stripped_bottom_match_squares);
}

void Item::DestroyHorizontal(const bool firstTrigger) {
    LevelManager* const level = LevelManager::THIS().get();
    Square* const       cell = square.get();
    if (!level || !cell) return;
    stripped_left_match_squares = Refs(level->GetRowSquaresBySide(cell->row, cell->col, true));
    stripped_right_match_squares = Refs(level->GetRowSquaresBySide(cell->row, cell->col, false));
    if (level->target == Target::GRASS) {
        SpreadGrassAlong(stripped_left_match_squares, cell->HasGrass());
        SpreadGrassAlong(stripped_right_match_squares, cell->HasGrass());
    }
    WaitingHits(stripped_left_match_squares);
    WaitingHits(stripped_right_match_squares);
    if (firstTrigger && showParticle)
        level->StrippedShow(*cell, &gameObject(), true, COLOR, stripped_left_match_squares,
                            stripped_right_match_squares);
}

void Item::DestroyPackage(const bool firstTrigger) {
    LevelManager* const level = LevelManager::THIS().get();
    Square* const       cell = square.get();
    if (!level || !cell) return;
    // The 3 x 3 block, clamped at the board's edges, so an edge cell comes back more than once.
    packageMatchSquares = Refs(level->GetSquareAround(*cell));
    const bool grassy = cell->HasGrass();
    for (const fe::Ref<Square>& around : packageMatchSquares) {
        Item* const piece = around ? around->item.get() : nullptr;
        if (!piece || IsIngredient(piece->currentType)) continue;
        packageMatchItems.emplace_back(*piece);
        if (grassy) piece->destroyGrass = true;
    }
    // The block is hit before its show starts: a skipped show delivers its visible hits at once,
    // and a hit made after them (a chain's flood) would wait for a visible phase that never comes.
    WaitingHits(packageMatchSquares);
    if (firstTrigger && showParticle) level->PackageShow(*cell, COLOR, packageMatchSquares);
}

void Item::DestroyMarmalade(const bool firstTrigger) {
    LevelManager* const level = LevelManager::THIS().get();
    Square* const       cell = square.get();
    if (!level || !cell) return;
    cell->marmalade_delete = true;
    Square* const target = level->GetHighestPrioritySquare(cell->HasGrass());
    if (!target) {
        fe::Log::Write("忍者搜尋不到目標");
        return;
    }
    target->marmalade_delete = true;
    const fe::Ref<Item> onTarget = target->item;
    if (cell->HasGrass() && !target->solid) target->grass_destroyable = true;
    target->DestroyBlock(true, false);
    if (firstTrigger && showParticle) {
        HideSprite();
        level->MarmaladeShow(*cell, COLOR, target, onTarget.get());
    } else {
        target_square = *target;
        target_item = onTarget;
    }
}

}  // namespace game
