// TweenManager: the App service that steps every running tween once a frame, in the animate phase.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/App.h"
#include "engine/tween/Tweener.h"

namespace fe {

class Object;

class TweenManager final : public FrameSystem {
  public:
    // Takes a new tween; it starts moving on the next frame's animate phase.
    void Add(std::shared_ptr<Tweener> tween);

    // Each returns how many tweens it ended.
    int  Kill(const Object& target, bool complete);
    int  KillAll(bool complete);
    bool IsTweening(const Object& target) const;
    // Tweens and sequences that have not ended, nested ones included.
    std::size_t activeCount() const;

    void OnAnimate() override;
    // Ends every tween without a target; one with a target lives on exactly when its target survives.
    void OnSceneUnload(Scene& old) override;

  private:
    std::vector<std::shared_ptr<Tweener>> tweens_;
};

}  // namespace fe
