// The frame routines of the frame-by-frame animations.
#include "foundation/StopMotionAnimation.h"

#include "board/LevelManager.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace game {
namespace {

void HoldWatchdog() {
    if (LevelManager* level = LevelManager::THIS().get()) level->square_destroy_anyway = 0;
}

}  // namespace

void StopMotionAnimation::OnEnable() {
    PlayAnimation(0);
}

void StopMotionAnimation::PlayAnimation(const float delay_start) {
    stop_this_animation = false;
    if (!animationing) {
        // One routine at a time: a cycle still finishing after a stop gives way to the new one.
        StopCoroutine(frames_);
        // SpriteFrames is virtual, so StopMotionAnimationForUI gets its own routine here;
        // ImageFrames is shared by both classes.
        frames_ = StartCoroutine(isImage ? ImageFrames(delay_start) : SpriteFrames(delay_start), "Frames");
    }
    animationing = true;
}

// Only the flags change here. The looping ImageFrames reads the stop request after the last frame
// of a cycle, so 10 frames at 0.02 s can run on for up to 0.2 s.
void StopMotionAnimation::StopAnimation() {
    stop_this_animation = true;
    animationing = false;
}

void StopMotionAnimation::ShowFrame(const std::size_t index) {
    if (index >= sprites.size()) return;
    if (isImage) {
        if (image) image->sprite = sprites[index];
    } else if (spr) {
        spr->sprite = sprites[index];
    }
}

fe::Routine StopMotionAnimation::ImageFrames(const float delay) {
    co_await fe::WaitForSeconds(delay);
    if (infinity_loop) {
        // An empty list must end the loop: with no frame there is no wait inside, and the routine
        // would never give control back.
        while (!sprites.empty()) {
            for (std::size_t i = 0; i < sprites.size(); ++i) {
                ShowFrame(i);
                co_await fe::WaitForSeconds(switch_interval);
            }
            if (stop_this_animation) {
                ShowFrame(0);
                co_return;
            }
        }
        co_return;
    }
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        ShowFrame(i);
        co_await fe::WaitForSeconds(switch_interval);
    }
    fe::Destroy(gameObject(), kImageOneShotLinger);
}

fe::Routine StopMotionAnimation::SpriteFrames(const float delay) {
    co_await fe::WaitForSeconds(delay);
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        ShowFrame(i);
        // Every frame of the game while this frame shows, so that the falling cycle waits for the show.
        for (float shown = 0; shown < switch_interval; shown += fe::Time::deltaTime()) {
            // Time is added after each wait, so a sprite stays for whole game frames: with 0.02 s
            // per sprite and 0.016 s per game frame it shows for two.
            HoldWatchdog();
            co_await fe::NextFrame();
        }
    }
    HoldWatchdog();
    fe::Destroy(gameObject(), kSpriteOneShotLinger);
}

void StopMotionAnimationForUI::OnEnable() {
    if (!play_on_start) return;
    // The flag may still be set from before the object was disabled, and PlayAnimation would then
    // start nothing.
    animationing = false;
    PlayAnimation(0);
}

fe::Routine StopMotionAnimationForUI::SpriteFrames(const float delay) {
    co_await fe::WaitForSeconds(delay);
    do {
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            ShowFrame(i);
            co_await fe::WaitForSeconds(switch_interval);
        }
    } while (infinity_loop && !sprites.empty());
    // infinity_loop is read after each full pass, so clearing it lets the cycle finish. Resetting
    // animationing lets the next PlayAnimation start a routine again.
    stop_this_animation = true;
    animationing = false;
}

}  // namespace game
