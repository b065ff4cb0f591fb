// Frame-by-frame sprite animations of effect objects, on a UI image or on a sprite renderer. The
// plain one plays as it is enabled and ends its object once through; the UI one plays on enabling
// only when asked and, on a sprite renderer, keeps its object.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"

namespace fe {
class Image;
class SpriteRenderer;
}  // namespace fe

namespace game {

class StopMotionAnimation : public fe::Behaviour {
  public:
    static constexpr float kImageOneShotLinger = 1.0f;  // the object goes this long after the last frame
    static constexpr float kSpriteOneShotLinger = 0.1f;

    // ---- set in the scene --------------------------------------------------------------------------
    std::vector<fe::Sprite>     sprites;  // the frames in order
    bool                        isImage = false;
    fe::Ref<fe::Image>          image;
    fe::Ref<fe::SpriteRenderer> spr;
    bool                        infinity_loop = false;
    float                       switch_interval = 0.02f;  // seconds per frame

    // ---- state -------------------------------------------------------------------------------------
    bool stop_this_animation = false;  // a stop was asked for
    bool animationing = false;         // a frame routine was started and not stopped

    // Clears the stop request, and starts the frames after delay_start unless they already run.
    void PlayAnimation(float delay_start);
    void StopAnimation();

  protected:
    void OnEnable() override;
    // The frames on the UI image: over and over (a stop asked for ends a cycle on frame 0), or once
    // with the object gone a second later.
    fe::Routine ImageFrames(float delay);
    // The frames on the sprite renderer, once, holding the falling cycle's watchdog on every frame of
    // the game; the object goes 0.1 s after the last.
    virtual fe::Routine SpriteFrames(float delay);
    void                ShowFrame(std::size_t index);

  private:
    fe::RoutineHandle frames_;
};

class StopMotionAnimationForUI : public StopMotionAnimation {
  public:
    bool play_on_start = false;  // start when enabled

  protected:
    void OnEnable() override;
    // On a sprite renderer: the frames once, or over and over until infinity_loop is cleared; then it
    // marks itself stopped and keeps its object.
    fe::Routine SpriteFrames(float delay) override;
};

}  // namespace game
