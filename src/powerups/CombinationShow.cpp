// The merge prelude: looks, scale, lightning, sound, the moves and the flash.
#include "powerups/CombinationShow.h"

#include "board/Item.h"
#include "board/LevelManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/LightningLine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "foundation/SoundBase.h"
#include "powerups/ShowEffect.h"

namespace game::CombinationShow {
namespace {

// Flash strengths are alpha values and the others are seconds; the two 0.08 values are separate
// quantities and can be changed independently.
constexpr float kFlashDim = 0.08f;
constexpr float kFlashDimSeconds = 0.08f;
constexpr float kFlashFull = 0.24f;
constexpr float kFlashOuter = 0.32f;
constexpr float kFlashRiseSeconds = 0.22f;

// Depends on the four swipe directions being numbered without a gap from DOWN to RIGHT. Prelude
// casts the number to Direction only after this check.
bool HasMoves(const int direction) {
    return direction >= static_cast<int>(Direction::DOWN) && direction <= static_cast<int>(Direction::RIGHT);
}

// One of the piece's lightning ends; the piece itself when its template carries none.
fe::GameObject& Anchor(Item& piece, const std::size_t k) {
    fe::GameObject* point = piece.LightingPoint(k);
    return point ? *point : piece.gameObject();
}

// Draws one bolt per lightning point of item1, each to the point with the same index on item2, and
// removes it after kLightningSeconds.
void Lightning(const LevelManager& level, Item& item1, Item& item2) {
    for (std::size_t k = 0; k < item1.lightingPoint.size(); ++k) {
        fe::GameObject&    from = Anchor(item1, k);
        fe::LightningLine& bolt = ShowEffect::SpawnShow<fe::LightningLine>(
            level.specialMergeLightingEffect, "specialMergeLightingEffect", from.transform().position());
        bolt.SetAnchors(from, Anchor(item2, k));
        fe::Destroy(bolt.gameObject(), kLightningSeconds);
    }
}

// Moves along one local axis only, so the piece's other coordinates stay as they are.
fe::TweenHandle MoveTo(fe::Transform& piece, const bool vertical, const float to, const float seconds) {
    return vertical ? fe::DOLocalMoveY(piece, to, seconds) : fe::DOLocalMoveX(piece, to, seconds);
}

}  // namespace

void MergeLook(Item& piece, const ItemsTypes kind) {
    switch (kind) {
        case ItemsTypes::VERTICAL_STRIPPED:
        case ItemsTypes::HORIZONTAL_STRIPPED:
            piece.SetStrippedPositiveSpr();
            break;
        case ItemsTypes::PACKAGE:
            piece.SetPackagePositiveSpr();
            break;
        case ItemsTypes::MARMALADE:
            piece.SetMarmaladePositiveSpr();
            break;
        case ItemsTypes::BOMB:
            piece.SetBombPositiveSpr();
            break;
        default:
            break;
    }
}

// Without an outer flash nothing plays, not even the full one, because the rise is started by the
// end of the outer flash's dimming.
void MergeFlash(Item& piece) {
    fe::SpriteRenderer* outer = piece.MergeEffect(Item::MergeFlash::Over03);
    if (!outer) return;
    // The callback runs after the dimming, when a renderer may already be gone, so it holds
    // references and checks each before use.
    const fe::Ref<fe::SpriteRenderer> outerRef(*outer);
    const fe::Ref<fe::SpriteRenderer> full(piece.MergeEffect(Item::MergeFlash::Over04));
    // Dimming and rise take 0.08 + 0.22 = 0.3 s, as long as the move apart, so the flash peaks as
    // the rush back begins.
    fe::DOFade(*outer, kFlashDim, kFlashDimSeconds).OnComplete(*outer, [outerRef, full] {
        if (full) fe::DOFade(*full, kFlashFull, kFlashRiseSeconds);
        if (outerRef) fe::DOFade(*outerRef, kFlashOuter, kFlashRiseSeconds);
    });
}

fe::Sequence Prelude(LevelManager& level, Item& item1, const ItemsTypes look1, Item& item2,
                     const ItemsTypes look2, const int direction) {
    // Two sequences let the pieces move at the same time; steps appended to a single one would run
    // one after the other.
    fe::Sequence lead = fe::Tweens::Sequence();
    fe::Sequence partner = fe::Tweens::Sequence();
    MergeLook(item1, look1);
    MergeLook(item2, look2);
    for (Item* piece : {&item1, &item2})
        piece->transform().localScale = {kMergeScale, kMergeScale, kMergeScale};
    Lightning(level, item1, item2);
    ShowEffect::Play(&SoundBase::merge_sound);
    // Looks, scale, lightning and sound have already been applied by now, so a merge without a
    // swipe still gets them.
    if (!HasMoves(direction)) return lead;

    // item1 goes 1.2 further along the swipe, item2 to 1.2 on the other side of item1's start; both
    // rush back to item1's start.
    const auto        way = static_cast<Direction>(direction);
    const bool        vertical = way == Direction::DOWN || way == Direction::UP;
    // Both pieces' targets come from item1's local position, so they meet only if they share a
    // parent space and lie on one line along the swipe.
    const fe::Vector3 start = item1.transform().localPosition;
    const float       from = vertical ? start.y : start.x;
    // For a swipe RIGHT with item1 at x = 2, item1 goes to 3.2 and item2 to 0.8, then both return
    // to 2. A swipe LEFT swaps the two outer points.
    const float step = way == Direction::DOWN || way == Direction::LEFT ? -kApartDistance : kApartDistance;
    const std::pair<Item*, fe::Sequence*> moves[] = {{&item1, &lead}, {&item2, &partner}};
    for (const auto& [piece, sequence] : moves) {
        const float         apart = piece == &item1 ? from + step : from - step;
        // The flash starts with the move, in a later frame, so the piece is held by reference and
        // checked again then.
        const fe::Ref<Item> flashing(*piece);
        sequence->Append(MoveTo(piece->transform(), vertical, apart, kMoveApart).OnStart(*piece, [flashing] {
            if (flashing) MergeFlash(*flashing);
        }));
        // InExpo starts slowly and ends fast, which makes the pieces slam together.
        sequence->Append(MoveTo(piece->transform(), vertical, from, kRush).SetEase(fe::Ease::InExpo));
    }
    // Steps the caller appends run after item1's 0.3 + 0.1 = 0.4 s of moves, which is also when
    // item2 arrives.
    return lead;
}

}  // namespace game::CombinationShow
