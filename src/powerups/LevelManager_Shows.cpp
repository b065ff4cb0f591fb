// The stage controller's entries to the solo shows of special pieces: one per kind. Each makes its
// show's effect object from the scene's template, which delivers the visible phase of the squares
// its special hit when its animation reaches them, with the source kind the show names. With
// skip_all_puzzle_animation nothing is made and every square gets its visible phase at once.
#include <utility>
#include <vector>

#include "board/Item.h"
#include "board/LevelManager.h"
#include "board/Square.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "foundation/SoundBase.h"
#include "powerups/BombManager.h"
#include "powerups/MarmaladeAnimationManager.h"
#include "powerups/PackageAnimationManager.h"
#include "powerups/ShowEffect.h"
#include "powerups/StrippedAnimationManager.h"

namespace game {
namespace {

using SquareList = std::vector<fe::Ref<Square>>;
using StrippedDirection = StrippedAnimationManager::StrippedDirection;

void BothArms(const SquareList& top_left, const SquareList& bottom_right, const ItemsTypes source) {
    ShowEffect::VisibleHits(top_left, source);
    ShowEffect::VisibleHits(bottom_right, source);
}

void StartStripe(const fe::Template& effect, const fe::Vector3 position, Square& square,
                 const bool horrizontal, const int color, const SquareList& top_left,
                 const SquareList& bottom_right) {
    ShowEffect::SpawnShow<StrippedAnimationManager>(effect, "stripesEffect", position)
        .SetStrippedShow(color, horrizontal ? StrippedDirection::LR : StrippedDirection::UD, &square,
                         top_left, bottom_right);
}

// The package's blast without its animation: the block hit at once, pushed away from the centre.
void BlastAtOnce(Square& centre, const SquareList& squares) {
    for (const fe::Ref<Square>& hit : squares)
        if (hit)
            hit->DestroyMatchBlock(ItemsTypes::PACKAGE, PackageAnimation::BlastPush(centre, *hit),
                                   ParticleType::NONE);
}

MarmaladeAnimationManager& SpawnStar(const fe::Template& effect, Square& ninja_square) {
    if (Item* piece = ninja_square.item.get()) ShowEffect::HideSpriteDisplay(*piece);
    return ShowEffect::SpawnShow<MarmaladeAnimationManager>(effect, "marmaladeEffect",
                                                            ninja_square.transform().position());
}

}  // namespace

// ---- stripes -------------------------------------------------------------------------------------

void LevelManager::StrippedShow(Square& square, fe::GameObject* obj, const bool horrizontal, const int color,
                                const SquareList& top_left_squares, const SquareList& bottom_right_squares) {
    if (skip_all_puzzle_animation) {
        BothArms(top_left_squares, bottom_right_squares, ItemsTypes::HORIZONTAL_STRIPPED);
        return;
    }
    const fe::Vector3 at = obj ? obj->transform().position() : square.transform().position();
    StartStripe(stripesEffect, at, square, horrizontal, color, top_left_squares, bottom_right_squares);
}

void LevelManager::StrippedShow_Delay(Square& square, const fe::Vector3 position, const bool horrizontal,
                                      const int color, const SquareList& top_left_squares,
                                      const SquareList& bottom_right_squares, const float delay_time) {
    // Skipped, its hits come at once, as its runners' hits do, naming the vertical stripe.
    if (skip_all_puzzle_animation) {
        BothArms(top_left_squares, bottom_right_squares, ItemsTypes::VERTICAL_STRIPPED);
        return;
    }
    StartCoroutine(StrippedShow_DelayCor(square, position, horrizontal, color, top_left_squares,
                                         bottom_right_squares, delay_time));
}

fe::Routine LevelManager::StrippedShow_DelayCor(const fe::Ref<Square> square, const fe::Vector3 position,
                                                const bool horrizontal, const int color,
                                                const SquareList top_left_squares,
                                                const SquareList bottom_right_squares,
                                                const float      delay_time) {
    square_destroy_anyway = 0;
    co_await fe::WaitForSeconds(delay_time);
    if (!square) {
        // Its centre went with the board meanwhile: the arms still get their hits.
        BothArms(top_left_squares, bottom_right_squares, ItemsTypes::VERTICAL_STRIPPED);
        co_return;
    }
    StartStripe(stripesEffect, position, *square, horrizontal, color, top_left_squares, bottom_right_squares);
}

// ---- packages ------------------------------------------------------------------------------------

void LevelManager::PackageShow(Square& square, const int color, const SquareList& packageMatchSquares) {
    if (skip_all_puzzle_animation) {
        ShowEffect::VisibleHits(packageMatchSquares, ItemsTypes::PACKAGE);
        return;
    }
    // The package on the centre (its own piece, waiting there or not) gives way to the explosion.
    if (Item* piece = square.item ? square.item.get() : square.matched_item.get())
        ShowEffect::HideSpriteDisplay(*piece);
    if (!packageEffect) {
        BlastAtOnce(square, packageMatchSquares);
        return;
    }
    fe::GameObject& effect = ShowEffect::Spawn(packageEffect, "packageEffect", square.transform().position());
    if (PackageAnimationManager* show = effect.GetComponent<PackageAnimationManager>();
        show && show->packageAnimation)
        show->setPackageShow(color, packageMatchSquares, square);
    else
        BlastAtOnce(square, packageMatchSquares);
}

// ---- colour bombs --------------------------------------------------------------------------------

BombManager* LevelManager::BombShow(Square& bomb_square, Item& bomb_Item, const SquareList& color_squares,
                                    const bool waitForShoot) {
    if (skip_all_puzzle_animation) {
        ShowEffect::VisibleHits(color_squares, ItemsTypes::BOMB);
        return nullptr;
    }
    BombManager& show =
        ShowEffect::SpawnShow<BombManager>(bombEffect, "bombEffect", bomb_square.transform().position());
    show.SetBombShow(bomb_square, bomb_Item, waitForShoot, color_squares);
    if (waitForShoot) return &show;
    ShowEffect::Play(&SoundBase::bomb_start);
    return nullptr;
}

// ---- marmalades ----------------------------------------------------------------------------------

void LevelManager::MarmaladeShow(Square& ninja_square, const int color, Square* const target_square,
                                 Item* const target_item) {
    if (skip_all_puzzle_animation) {
        if (target_square)
            target_square->DestroyMatchBlock(ItemsTypes::MARMALADE, {0, 0}, ParticleType::NONE);
        return;
    }
    SpawnStar(marmaladeEffect, ninja_square).setMarmaladeShow(color, target_square, target_item);
}

void LevelManager::MarmaladeShow(Square& ninja_square, const int marmalade_color, Square* const target_square,
                                 Item* const target_item, const MarmaladeFollowUp& followUp) {
    if (skip_all_puzzle_animation) {
        // Landed at once, the partner's show first; the target's piece went with its hit.
        if (!target_square) return;
        ShowFollowUp(*target_square, followUp);
        target_square->DestroyMatchBlock(ItemsTypes::MARMALADE, {0, 0}, ParticleType::NONE);
        return;
    }
    // A star with no target flies off the board and lands nowhere.
    MarmaladeAnimationManager& star = SpawnStar(marmaladeEffect, ninja_square);
    if (target_square)
        star.setMarmaladeShow(marmalade_color, *target_square, target_item, followUp);
    else
        star.setMarmaladeShow(marmalade_color, nullptr, target_item);
}

}  // namespace game
