// The package show: its colour's frames, the frame events, the blast with its pushes, sounds and
// shake, and the end that takes the effect object away.
#include "powerups/PackageAnimationManager.h"

#include "board/LevelManager.h"
#include "board/Square.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/SoundBase.h"
#include "powerups/ShowEffect.h"

namespace game {

// ---- the effect object ---------------------------------------------------------------------------

void PackageAnimationManager::setPackageShow(const int color_val, const SquareList& squares,
                                             Square& package_square_val) {
    // The package show takes the colour's look (the first one for a colour out of range).
    const int         index = color_val >= 0 && color_val < kColours ? color_val : 0;
    PackageAnimation* child = packageAnimation.get();
    // Without the child nothing is set up and no block is hit; LevelManager::PackageShow checks
    // for it first and hits the block itself.
    if (!child) return;
    // The centre and the block must be in place before the animation's events fire, because
    // HitBlock reads them from the child.
    child->package_square = package_square_val;
    child->match_squares = squares;
    ShowEffect::Play(&SoundBase::package_start);
    const std::vector<fe::Sprite>& frames = package_color[static_cast<std::size_t>(index)];
    // Copies up to the shorter of the two lists; if the colour has fewer frames, the remaining
    // slots keep the sprites they had.
    for (std::size_t k = 0; k < child->package_sprite.size() && k < frames.size(); ++k)
        child->package_sprite[k] = frames[k];
    // Shows the first frame of the new colour at once, without waiting for a SwitchSprite event.
    if (child->_spr) child->_spr->sprite = child->package_sprite[0];
}

// When the effect hangs under a parent, the parent goes and takes this object with it.
void PackageAnimationManager::DestroyPackage() {
    fe::Transform* parent = transform().parent();
    fe::Destroy(parent ? parent->gameObject() : gameObject());
}

// ---- the animation child -------------------------------------------------------------------------

fe::Vector2 PackageAnimation::BlastPush(const Square& centre, const Square& hit) {
    // The push grows with the distance from the centre. For a centre at row 4, column 4, a square
    // at row 3, column 5 has d = 1 and gets {kPushX, kPushUp}; one at row 5, column 4 has d = -1
    // and gets {0, -kPushDown}.
    const int d = centre.row - hit.row;
    return {static_cast<float>((hit.col - centre.col) * kPushX),
            static_cast<float>(d * (d > 0 ? kPushUp : kPushDown))};
}

// The animation drives the show through these names, so they must match the events in its clip. A
// SwitchSprite event without an index shows frame 0.
void PackageAnimation::Awake() {
    BindEvent("SwitchSprite", [this](std::optional<int> index) { SwitchSprite(index.value_or(0)); });
    BindEvent("DestroyMatchItem", [this](std::optional<int>) { DestroyMatchItem(); });
    BindEvent("EndAnimation", [this](std::optional<int>) { EndAnimation(); });
    if (!_spr) _spr = GetComponent<fe::SpriteRenderer>();
}

void PackageAnimation::SwitchSprite(const int index) {
    // An index out of range leaves the current frame, but the watchdog is still reset.
    if (_spr && index >= 0 && index < kFrames) _spr->sprite = package_sprite[static_cast<std::size_t>(index)];
    ShowEffect::ResetWatchdog();
}

void PackageAnimation::DestroyMatchItem() {
    // A repeated event gives neither second hits nor a second explosion.
    if (blasted_) return;
    HitBlock();
    // The second hit's explosion and sound.
    ShowEffect::Leave(explosion, transform().position(), transform().eulerAngles(), kExplosionLifetime);
    ShowEffect::Play(&SoundBase::package_hit_01);
    StartCoroutine(SecondHitSound());
    if (_spr) _spr->sortingOrder = kBlastOrder;
    ShowEffect::ShakeWithAni(shakeMagnitude, shakeDecrese);
}

void PackageAnimation::HitBlock() {
    // Set before the hits, so that if one of them ends this show, OnDestroy does not hit the block
    // again.
    blasted_ = true;
    const Square* centre = package_square.get();
    for (const fe::Ref<Square>& ref : match_squares) {
        Square* square = ref.get();
        if (!square) continue;
        // If the centre has gone, the squares are still hit, just without a push.
        const fe::Vector2 push = centre ? BlastPush(*centre, *square) : fe::Vector2{0, 0};
        square->DestroyMatchBlock(ItemsTypes::PACKAGE, push, ParticleType::NONE);
    }
}

fe::Routine PackageAnimation::SecondHitSound() {
    co_await fe::WaitForSeconds(kSecondHitDelay);
    ShowEffect::Play(&SoundBase::package_hit_02);
}

// The effect object is removed through its manager, which lies on this object or above it.
void PackageAnimation::EndAnimation() {
    if (PackageAnimationManager* owner = GetComponentInParent<PackageAnimationManager>())
        owner->DestroyPackage();
}

// A show that goes before its blast still hits its block.
void PackageAnimation::OnDestroy() {
    // After a normal blast the flag is already set and nothing more happens; when the board itself
    // is gone, the hits are dropped.
    if (!blasted_ && ShowEffect::BoardAlive()) HitBlock();
}

}  // namespace game
