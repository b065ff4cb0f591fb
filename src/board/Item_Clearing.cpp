// The board's own clearing of a piece: the bookkeeping a hit on its square relies on (the square's
// slots, the tags, the score, the removal), without the solo effects and shows of special pieces.
#include "board/Item.h"
#include "board/LevelManager.h"
#include "board/Square.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace game {
namespace {

// How long a piece may wait for its square's visible phase, and how long its destroy look lasts.
constexpr float kWaitingPieceLifetime = 15.0f;
constexpr float kDestroyLookSeconds = 1.5f;

}  // namespace

void Item::DestroyItem(const bool waitfordestroy, bool /*destroyRoundBlock*/) {
    if (destroying || IsIngredient(currentType) || itemTag == ItemTagCondition::MATCH_ITEM) return;
    Square* const cell = square.get();
    if (cell) {
        cell->matched_item = *this;
        cell->item.reset();
    }
    destroying = true;
    StopCoroutine(kIdleRoutine);
    if (bling_effects) bling_effects->SetActive(false);

    const LevelManager* level = LevelManager::THIS().get();
    if (BoardServices::Current().PopupScore && level)
        BoardServices::Current().PopupScore(level->scoreForItem, transform().position(), COLOR);
    if (destroyGrass && cell) cell->grass_destroyable = true;

    if (waitfordestroy) {
        itemTag = ItemTagCondition::MATCH_ITEM;
        fe::Destroy(gameObject(), kWaitingPieceLifetime);
        return;
    }
    itemTag = ItemTagCondition::DESTROY_ITEM;
    if (cell && cell->matched_item == this) cell->matched_item.reset();
    // Until the destroy look is drawn, nothing of the piece shows while the pieces above fall
    // onto its cell.
    for (fe::SpriteRenderer* look : gameObject().GetComponentsInChildren<fe::SpriteRenderer>(true))
        look->SetEnabled(false);
    const bool skip = level && level->skip_all_puzzle_animation;
    fe::Destroy(gameObject(), skip ? 0.0f : kDestroyLookSeconds);
}

void Item::DestroyMatchItem(ItemsTypes /*destroy_from_itemType*/, fe::Vector2 /*push*/,
                            ParticleType /*particleType*/) {
    if (match_destroying) return;
    match_destroying = true;
    if (Square* const cell = square.get(); cell && cell->matched_item == this) cell->matched_item.reset();
    fe::Destroy(gameObject());
}

}  // namespace game
