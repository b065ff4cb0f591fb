// The double-bomb show's merge animation and its stars.
#include "powerups/DoubleBombAnimationManager.h"

#include <cmath>

#include "board/Square.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "powerups/ShowEffect.h"

namespace game {

// ---- the merge -----------------------------------------------------------------------------------

void DoubleBombAnimationManager::PlayMerge() {
    // The offsets run from bomb 2 to bomb 1: dx = 0.7 with dy = 0.01 picks the right-hand set, dx
    // = -0.7 the left-hand one. Diagonal or coinciding bombs match neither branch, so sprites
    // keeps what it held, and the routines still start so that the object is removed.
    const float dy = merge_bomb1.y - merge_bomb2.y;
    const float dx = merge_bomb1.x - merge_bomb2.x;
    if (std::abs(dy) < kSideBySide && std::abs(dx) > kSideBySide) {
        fe::Log::Write(dx > 0 ? "(DoubleBomb) : go to Right" : "(DoubleBomb) : go to Left");
        sprites = dx > 0 ? to_right_sprites : to_left_sprites;
        transform().localPosition.y += kRaise;
    } else if (std::abs(dx) < kSideBySide && std::abs(dy) > kSideBySide) {
        fe::Log::Write(dy > 0 ? "(DoubleBomb) : go to Top" : "(DoubleBomb) : go to Bottom");
        sprites = dy > 0 ? to_top_sprites : to_bottom_sprites;
    } else {
        fe::Log::Write("(ERROR) 雙金豬方向判斷錯誤");
    }
    StartCoroutine(FramePlayer());
    StartCoroutine(EndTimer());
}

fe::Routine DoubleBombAnimationManager::EndTimer() {
    co_await fe::WaitForSeconds(animation_time);
    // Only raises the flag. FramePlayer reads it between passes, so a pass under way is finished
    // first.
    end_animtion = true;
}

fe::Routine DoubleBombAnimationManager::FramePlayer() {
    const auto show = [this](const fe::Sprite& frame) {
        if (spr) spr->sprite = frame;
    };
    // The whole set plays once, even if the end time passes meanwhile.
    for (std::size_t k = 0; k < sprites.size(); ++k) {
        show(sprites[k]);
        co_await fe::WaitForSeconds(switch_interval);
    }
    // The last three frames until the end time.
    const std::size_t loop = sprites.size() >= kLoopFrames ? sprites.size() - kLoopFrames : 0;
    while (!end_animtion) {
        // Without this wait an empty set would spin here without ever suspending, and EndTimer
        // could not raise the flag.
        if (sprites.empty()) {
            co_await fe::NextFrame();
            continue;
        }
        for (std::size_t k = loop; k < sprites.size(); ++k) {
            show(sprites[k]);
            co_await fe::WaitForSeconds(switch_interval / 1.2f);
        }
    }
    // At the default 0.06 s interval the shrink takes 0.24 s and the removal comes at 0.30 s,
    // after the tween has ended.
    if (spr) fe::DOScale(spr->transform(), 0.0f, switch_interval * 4);
    fe::Destroy(gameObject(), switch_interval * 5);
}

// ---- a star --------------------------------------------------------------------------------------

void DoubleBombStarAnimation::SetInfo(const fe::Vector3 origin, Square* const target_square_val,
                                      const float delay_at_start_val) {
    origin_v3 = origin;
    target_square = target_square_val ? fe::Ref<Square>(*target_square_val) : fe::Ref<Square>();
    // The position is taken once, so the star does not follow a moving square. With no target it
    // flies to its own origin and still goes through Arrive.
    target_square_v3 = target_square_val ? target_square_val->transform().position() : origin;
    delay_at_start = delay_at_start_val;
    if (spr) spr->SetEnabled(false);
    StartCoroutine(TakeOff());
}

fe::Routine DoubleBombStarAnimation::TakeOff() {
    co_await fe::WaitForSeconds(delay_at_start);
    if (spr) spr->SetEnabled(true);
    shooting = true;
}

void DoubleBombStarAnimation::Update() {
    if (!shooting || has_arrived) return;
    // Progress is a fraction of the path, so flight time does not depend on distance: at 60 frames
    // a second each step adds 0.75, and the second is clamped to 1.
    lerp += speed * fe::Time::deltaTime();
    if (lerp >= 1) {
        lerp = 1;
        Arrive();
    }
    transform().SetPosition(fe::Vector3::Lerp(origin_v3, target_square_v3, lerp));
}

void DoubleBombStarAnimation::Arrive() {
    // Stops Update, and keeps OnDestroy from hitting the cell again when the delayed removal
    // comes.
    has_arrived = true;
    if (Square* square = target_square.get())
        square->DestroyMatchBlock(ItemsTypes::DOUBLE_BOMB, {0, 0}, ParticleType::NONE);
    else
        fe::Log::Write("Double Bomb Target Null ERROR");
    ShowEffect::Leave(bomb_star_hit_effect, transform().position(), transform().eulerAngles(),
                      kHitEffectLifetime);
    fe::Destroy(gameObject(), kLingers);
}

// A star that goes before it lands still hits its cell.
void DoubleBombStarAnimation::OnDestroy() {
    // Shooting is not tested, so a star removed during its start delay delivers its hit too.
    if (!has_arrived && target_square && ShowEffect::BoardAlive()) {
        has_arrived = true;
        target_square->DestroyMatchBlock(ItemsTypes::DOUBLE_BOMB, {0, 0}, ParticleType::NONE);
    }
}

}  // namespace game
