// AnimationSystem: the frame system that advances every animator, clip player and particle system.
#pragma once

#include <vector>

#include "engine/core/App.h"
#include "engine/core/Ref.h"

namespace fe {

class Animator;
class Animation;
class ParticleSystem;

// Components join when they wake; each frame, after Update and routines, those that are switched on,
// in an active object of the active scene, move on by the frame's scaled delta (or the real one when
// they ask for it). Destroyed ones drop out on their own.
class AnimationSystem final : public FrameSystem {
  public:
    // Before the tweens (which take their own order), so a tween may override an animated value.
    int  order() const override { return -10; }
    void OnAnimate() override;

    void Register(Animator& animator);
    void Register(Animation& animation);
    void Register(ParticleSystem& particles);

    std::size_t registeredCount() const { return animators_.size() + animations_.size() + particles_.size(); }

    static AnimationSystem& Current() { return App::Current().Service<AnimationSystem>(); }

  private:
    std::vector<Ref<Animator>>       animators_;
    std::vector<Ref<Animation>>      animations_;
    std::vector<Ref<ParticleSystem>> particles_;
};

}  // namespace fe
