// TweenManager: steps, kills and sweeps; callbacks may add and kill tweens while it steps.
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace fe {

void TweenManager::Add(std::shared_ptr<Tweener> tween) {
    tween->createdFrame = Time::frameCount();
    tweens_.push_back(std::move(tween));
}

void TweenManager::OnAnimate() {
    const long   frame = Time::frameCount();
    const double scaled = Time::deltaTime();
    const double real = Time::unscaledDeltaTime();
    // Tweens added by callbacks land past `count`, and anything made this frame waits for the next.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::shared_ptr<Tweener> tween = tweens_[i];
        if (tween->nested || tween->createdFrame == frame || !tween->active()) continue;
        tween->Step(tween->unscaled ? real : scaled);
    }
    std::erase_if(tweens_, [](const std::shared_ptr<Tweener>& t) { return !t->active() || t->TargetLost(); });
}

int TweenManager::Kill(const Object& target, bool complete) {
    int               killed = 0;
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count && i < tweens_.size(); ++i) {
        const std::shared_ptr<Tweener> tween = tweens_[i];
        if (!tween->active() || !tween->Targets(target)) continue;
        tween->Kill(complete);
        ++killed;
    }
    return killed;
}

int TweenManager::KillAll(bool complete) {
    int               killed = 0;
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count && i < tweens_.size(); ++i) {
        const std::shared_ptr<Tweener> tween = tweens_[i];
        // Nested tweens end with their sequence, which completes them in its own order.
        if (tween->nested || !tween->active()) continue;
        tween->Kill(complete);
        ++killed;
    }
    return killed;
}

bool TweenManager::IsTweening(const Object& target) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&target](const std::shared_ptr<Tweener>& t) {
        return t->active() && t->Targets(target);
    });
}

std::size_t TweenManager::activeCount() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(),
                      [](const std::shared_ptr<Tweener>& t) { return t->active() && !t->TargetLost(); }));
}

void TweenManager::OnSceneUnload(Scene& /*old*/) {
    // Targeted tweens are left to their targets: those of the old scene end as its objects go.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count && i < tweens_.size(); ++i) {
        const std::shared_ptr<Tweener> tween = tweens_[i];
        if (!tween->nested && !tween->HasTarget()) tween->Kill(false);
    }
}

}  // namespace fe
