// The marmalade flight: launch, the spinning flight, the arrival with the partner's show, the target's
// hits and the end; and the stand-alone star.
#include "powerups/MarmaladeAnimationManager.h"

#include <algorithm>

#include "board/Item.h"
#include "board/LevelManager.h"
#include "board/Square.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/SoundBase.h"
#include "powerups/ShowEffect.h"

namespace game {
namespace {

void Hide(const fe::Ref<fe::SpriteRenderer>& display) {
    if (display) display->SetEnabled(false);
}

// The angle adds up from frame to frame. At speed 2 the star turns 2 * 500 = 1000 degrees a
// second, so a frame of 0.02 s adds 20.
void Spin(const fe::Ref<fe::GameObject>& part, const float degrees) {
    if (part) part->transform().localEulerAngles.z += degrees;
}

// White with an alpha that grows with the flight: at lerp 0.5 it is 0.5 * 0.4 = 0.2.
void Glow(const fe::Ref<fe::SpriteRenderer>& display, const float lerp) {
    if (display) display->color = fe::Color(1, 1, 1, lerp * MarmaladeAnimationManager::kGlowAlpha);
}

}  // namespace

// ---- aiming --------------------------------------------------------------------------------------

void MarmaladeAnimationManager::setMarmaladeShow(int /*color*/, Square* const square, Item* const item) {
    if (spr) spr->sprite = shuriken;
    // Held as refs because the square or the piece can go during the flight; Deliver tests both
    // again before it hits them.
    target_square = square ? fe::Ref<Square>(*square) : fe::Ref<Square>();
    target_item = item ? fe::Ref<Item>(*item) : fe::Ref<Item>();
    origin_v3 = transform().position();
    if (square) {
        target_v3 = square->transform().position();
    } else {
        fe::Log::Write("Marmalade has no target");
        // The flight still runs to its end towards this point, so the object is cleaned up by
        // Arrival as usual.
        target_v3 = kNoTarget;
    }
    // A second call changes the aim but starts no second Launch.
    if (!launched_) {
        launched_ = true;
        StartCoroutine(Launch());
    }
}

void MarmaladeAnimationManager::setMarmaladeShow(const int marmalade_color, Square& target_square_val,
                                                 Item* const              target_item_val,
                                                 const MarmaladeFollowUp& followUp) {
    // The partner's effect is stored before the call below launches the star, so a delivery at any
    // time after the launch, even from OnDestroy, finds it complete.
    switch2Type = followUp.switch2Type;
    spec_color = followUp.spec_color;
    stripped_top_left_match_squares = followUp.stripped_top_left_match_squares;
    stripped_bottom_right_match_squares = followUp.stripped_bottom_right_match_squares;
    package_match_squares = followUp.package_match_squares;
    package_match_items = followUp.package_match_items;
    setMarmaladeShow(marmalade_color, &target_square_val, target_item_val);
}

// The type also picks the stripe's direction on arrival: HORIZONTAL_STRIPPED runs along the row,
// VERTICAL_STRIPPED along the column. The package lists stay empty.
void MarmaladeAnimationManager::setMarmaladeAndStrippedShow(
    const int marmalade_color, Square& target_square_val, Item* const target_item_val,
    const ItemsTypes itemsTypes, const int spec_color_val,
    const std::vector<fe::Ref<Square>>& top_left_squares,
    const std::vector<fe::Ref<Square>>& bottom_right_squares) {
    setMarmaladeShow(marmalade_color, target_square_val, target_item_val,
                     {itemsTypes, spec_color_val, top_left_squares, bottom_right_squares, {}, {}});
}

// Here the two stripe lists stay empty. The pieces are stored with the star, but ShowFollowUp
// passes on only the squares.
void MarmaladeAnimationManager::setMarmaladeAndPackageShow(
    const int marmalade_color, Square& target_square_val, Item* const target_item_val,
    const ItemsTypes itemsTypes, const int spec_color_val, const std::vector<fe::Ref<Square>>& squares,
    const std::vector<fe::Ref<Item>>& items) {
    setMarmaladeShow(marmalade_color, target_square_val, target_item_val,
                     {itemsTypes, spec_color_val, {}, {}, squares, items});
}

// ---- the flight ----------------------------------------------------------------------------------

fe::Routine MarmaladeAnimationManager::Launch() {
    ShowEffect::ResetWatchdog();
    ShowEffect::Leave(smoke, transform().position(), transform().eulerAngles(), kEffectLifetime);
    ShowEffect::Play(&SoundBase::marmalade_into_shuriken);
    ShowEffect::Play(&SoundBase::marmalade_shuriken_flying);
    co_await fe::WaitForSeconds(delayStart);
    // Until this is set Update only holds the watchdog, so the star stays at its origin for
    // delayStart seconds.
    shooting = true;
}

// With the default values the star waits 0.25 s, flies 1 / 2 = 0.5 s and pauses 0.05 s, so its
// hits come about 0.8 s after the launch.
void MarmaladeAnimationManager::Update() {
    // The falling cycle waits for the star from its launch to its hits.
    if (launched_ && !delivered_) ShowEffect::ResetWatchdog();
    if (!shooting) return;
    const float dt = fe::Time::deltaTime();
    // The shuriken spins with its speed as it flies.
    Spin(shuriken_obj, speed * kSpinPerSpeed * dt);
    // The frame that brings lerp to 1 still draws the star at its target; the arrival starts one
    // frame later. At speed 2 and frames of 0.25 s, lerp goes 0.5, 1.0, and the third frame starts
    // Arrival.
    if (lerp < 1) {
        lerp += speed * dt;
    } else {
        lerp = 1;
        // Update keeps running during the pauses of Arrival, and destroying, set at its start,
        // stops it from starting another one every frame.
        if (!destroying) StartCoroutine(Arrival());
    }
    Glow(spr_slef_light, lerp);
    // The last step can carry lerp past 1, for example from 0.99 to 1.03; the clamp keeps the star
    // from overshooting its target.
    transform().localPosition = fe::Vector3::Lerp(origin_v3, target_v3, std::clamp(lerp, 0.0f, 1.0f));
}

fe::Routine MarmaladeAnimationManager::Arrival() {
    destroying = true;
    ShowEffect::Leave(destroy_smoke, transform().position(), transform().eulerAngles(), kEffectLifetime);
    ShowEffect::Leave(explosion, transform().position(), transform().eulerAngles(), kEffectLifetime);
    // Only the displays go now. The object must live on through both waits, since the hits are
    // still to come.
    for (const auto* display : {&spr, &spr_mawari_light, &spr_slef_light}) Hide(*display);
    ShowEffect::Play(&SoundBase::marmalade_destroy01);
    co_await fe::WaitForSeconds(kArrivalPause);
    Deliver();
    co_await fe::WaitForSeconds(kAfterHits);
    // This leads to OnDestroy as well, where delivered_ keeps the hits from coming twice.
    fe::Destroy(gameObject());
}

// The partner's show first, then the target square, then the piece aimed at wherever it is now.
void MarmaladeAnimationManager::Deliver() {
    // Both Arrival and OnDestroy come here. The flag is set before the first hit, so anything the
    // hits set off that leads back here does nothing, and Update stops holding the watchdog.
    if (delivered_) return;
    delivered_ = true;
    ShowParticleByType();
    if (Square* square = target_square.get())
        square->DestroyMatchBlock(ItemsTypes::MARMALADE, {0, 0}, ParticleType::NONE);
    else
        fe::Log::Write("ninja target_square == null");
    // The piece gets its own hit because it may have left the target square during the flight; a
    // piece already gone is passed over.
    if (Item* piece = target_item.get())
        piece->DestroyMatchItem(ItemsTypes::MARMALADE, {0, 0}, ParticleType::NONE);
}

void MarmaladeAnimationManager::ShowParticleByType() {
    // A target square that has gone takes the partner's show with it, since the show needs a
    // centre.
    if (Square* square = target_square.get())
        ShowFollowUp(*square,
                     {switch2Type, spec_color, stripped_top_left_match_squares,
                      stripped_bottom_right_match_squares, package_match_squares, package_match_items});
}

// Shared by the star's delivery and by the skipped animation in LevelManager, so both set off the
// same partner's show. Without a level nothing happens.
void ShowFollowUp(Square& target, const MarmaladeFollowUp& followUp) {
    LevelManager* level = LevelManager::THIS().get();
    if (!level) return;
    switch (followUp.switch2Type) {
        case ItemsTypes::VERTICAL_STRIPPED:
        case ItemsTypes::HORIZONTAL_STRIPPED:
            // The target's own object gives the stripe its starting position, and the target is
            // its centre.
            level->StrippedShow(target, &target.gameObject(),
                                followUp.switch2Type == ItemsTypes::HORIZONTAL_STRIPPED, followUp.spec_color,
                                followUp.stripped_top_left_match_squares,
                                followUp.stripped_bottom_right_match_squares);
            break;
        case ItemsTypes::PACKAGE:
            level->PackageShow(target, followUp.spec_color, followUp.package_match_squares);
            break;
        // NONE, or a type with no show here, leaves just the star's own hit.
        default:
            break;
    }
}

// A star that goes before it arrives still hits its target.
void MarmaladeAnimationManager::OnDestroy() {
    // A star that was never launched owes no hits, and none are given once the board is gone.
    // After a normal arrival Deliver returns at once.
    if (launched_ && ShowEffect::BoardAlive()) Deliver();
}

// ---- the stand-alone star ------------------------------------------------------------------------

void ShurikenAnimation::Update() {
    // This star has no launch step: it flies from its first Update and delivers no hits.
    const float dt = fe::Time::deltaTime();
    Spin(shuriken_obj, speed * MarmaladeAnimationManager::kSpinPerSpeed * dt);
    if (lerp < 1) {
        lerp += speed * dt;
    } else if (!destroying) {
        // Set once, so the smoke and the delayed Destroy are not repeated in the frames the hidden
        // object still lives.
        destroying = true;
        lerp = 1;
        ShowEffect::Leave(smoke, transform().position(), transform().eulerAngles(), kSmokeLifetime);
        for (const auto* display : {&spr, &spr_mawari_light, &spr_slef_light}) Hide(*display);
        fe::Destroy(gameObject(), kLingers);
    }
    Glow(spr_slef_light, lerp);
    transform().localPosition = fe::Vector3::Lerp(origin_v3, target_v3, std::clamp(lerp, 0.0f, 1.0f));
}

}  // namespace game
