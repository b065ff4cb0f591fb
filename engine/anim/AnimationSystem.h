// AnimationSystem: the frame system that advances every animator, clip player and particle system.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Ref.h"

namespace fe {

class Animator;
class AnimatorController;
class Animation;
class ParticleSystem;

// Components join when they wake; each frame, after Update and routines, those that are switched on,
// in an active object of the active scene, move on by the frame's scaled delta (or the real one when
// they ask for it). Destroyed ones drop out on their own. An animator that a step would not change
// sleeps and costs nothing until something wakes it (see Animator).
class AnimationSystem final : public FrameSystem {
  public:
    // Before the tweens (which take their own order), so a tween may override an animated value.
    int  order() const override { return -10; }
    void OnAnimate() override;

    void Register(Animator& animator);
    void Register(Animation& animation);
    void Register(ParticleSystem& particles);

    // The live ones.
    std::size_t registeredCount() const;

    static AnimationSystem& Current() { return App::Current().Service<AnimationSystem>(); }

  private:
    friend class Animator;
    struct AwakeAnimator {
        std::uint64_t order;
        Ref<Animator> animator;
    };
    // A controller in use, with the table generation its sleeping animators settled against.
    struct Watched {
        std::weak_ptr<const AnimatorController> controller;
        const AnimatorController*               raw;  // read only while controller has not expired
        unsigned                                generation;
    };

    std::vector<Ref<Animator>>       animators_;
    std::size_t                      sweptAnimators_ = 0;  // animators_'s size after its last sweep
    std::vector<AwakeAnimator>       awake_;               // in registration order
    std::uint64_t                    awakeEdits_ = 0;
    std::uint64_t                    nextAnimatorOrder_ = 1;
    std::vector<Watched>             watched_;
    std::vector<Ref<Animation>>      animations_;
    std::vector<Ref<ParticleSystem>> particles_;

    void WakeUp(Animator& animator);
    void Watch(const std::shared_ptr<const AnimatorController>& controller);
    void WakeUsersOfChangedControllers();
    void AdvanceAnimators(const Scene& active);
    void SweepAnimators();
};

}  // namespace fe
