// AnimationSystem: one pass a frame over the registered components.
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace fe {
namespace {

// Components registered during the pass (an event that builds an object) wait for the next frame.
template <class T>
void AdvanceAll(std::vector<Ref<T>>& list, const Scene& active) {
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count && i < list.size(); ++i) {
        T* c = list[i].get();
        if (!c || !c->isActiveAndEnabled() || &c->gameObject().scene() != &active) continue;
        c->Advance(c->useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
    }
    std::erase_if(list, [](const Ref<T>& r) { return !r; });
}

}  // namespace

void AnimationSystem::Register(Animator& animator) {
    animators_.emplace_back(animator);
    animator.registered_ = true;
    animator.animatorOrder_ = nextAnimatorOrder_++;
    animator.awake_ = true;
    awake_.push_back({animator.animatorOrder_, Ref<Animator>(animator)});
    ++awakeEdits_;
    if (animator.controller_) Watch(animator.controller_);
}

void AnimationSystem::WakeUp(Animator& animator) {
    const auto at =
        std::lower_bound(awake_.begin(), awake_.end(), animator.animatorOrder_,
                         [](const AwakeAnimator& a, std::uint64_t order) { return a.order < order; });
    awake_.insert(at, {animator.animatorOrder_, Ref<Animator>(animator)});
    ++awakeEdits_;
}

void AnimationSystem::Watch(const std::shared_ptr<const AnimatorController>& controller) {
    for (const Watched& w : watched_)
        if (w.controller.lock() == controller) return;
    watched_.push_back({controller, controller.get(), controller->table_.generation});
}

// A controller changed after its animators settled may now lead them elsewhere: they all wake.
void AnimationSystem::WakeUsersOfChangedControllers() {
    std::erase_if(watched_, [](const Watched& w) { return w.controller.expired(); });
    for (Watched& w : watched_) {
        // Not expired, so the plain pointer is good for this pass: no lock is needed to read it.
        const AnimatorController* c = w.raw;
        if (!c->tableStale_ && c->table_.generation == w.generation) continue;
        w.generation = c->table_.generation;
        for (const Ref<Animator>& ref : animators_)
            if (Animator* a = ref.get(); a && a->controller_.get() == c) a->Wake();
    }
}

void AnimationSystem::SweepAnimators() {
    std::erase_if(animators_, [](const Ref<Animator>& r) { return !r; });
    sweptAnimators_ = animators_.size();
}

std::size_t AnimationSystem::registeredCount() const {
    // Destroyed animators wait for the next sweep; only the live ones count.
    const auto live =
        std::count_if(animators_.begin(), animators_.end(), [](const Ref<Animator>& r) { return !!r; });
    return static_cast<std::size_t>(live) + animations_.size() + particles_.size();
}

// In registration order, as the other lists; a step may wake, put to sleep or register animators.
// Those registered during the pass wait for the next frame; one woken during the pass is stepped in it
// when its turn is still to come, as it would be had it never slept.
void AnimationSystem::AdvanceAnimators(const Scene& active) {
    const std::uint64_t limit = nextAnimatorOrder_;
    const auto          place = [this](std::uint64_t order) {
        return static_cast<std::size_t>(
            std::lower_bound(awake_.begin(), awake_.end(), order,
                                      [](const AwakeAnimator& a, std::uint64_t o) { return a.order < o; }) -
            awake_.begin());
    };
    // Entries that leave during the pass are emptied where they stand and go in one sweep at its end:
    // taking each out at once would shift the rest of the list every time.
    std::uint64_t edits = awakeEdits_, next = 0;
    bool          emptied = false;
    for (std::size_t i = 0;;) {
        if (awakeEdits_ != edits) {
            edits = awakeEdits_;
            i = place(next);
        }
        if (i >= awake_.size() || awake_[i].order >= limit) break;
        next = awake_[i].order + 1;
        Animator* a = awake_[i].animator.get();
        if (!a) {
            emptied = true;
            ++i;
            continue;
        }
        ++i;
        if (!a->isActiveAndEnabled() || &a->gameObject().scene() != &active) continue;
        const Ref<Animator> keep(*a);
        a->Advance(a->useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
        if (keep && a->awake_ && a->Idle()) {
            a->awake_ = false;
            // Its own entry: one woken again during the pass is put before an emptied one of the same order.
            awake_[place(a->animatorOrder_)].animator.reset();
            emptied = true;
        }
    }
    if (emptied) {
        std::erase_if(awake_, [](const AwakeAnimator& e) { return !e.animator; });
        ++awakeEdits_;
    }
}
void AnimationSystem::Register(Animation& animation) {
    animations_.emplace_back(animation);
}
void AnimationSystem::Register(ParticleSystem& particles) {
    particles_.emplace_back(particles);
}

void AnimationSystem::OnAnimate() {
    const Scene& active = SceneManager::GetActiveScene();
    WakeUsersOfChangedControllers();
    AdvanceAnimators(active);
    // Every animator is registered here, but most sleep: the list is swept of destroyed ones once it has
    // doubled since the last sweep, not every frame, so a frame pays for the awake ones only.
    if (animators_.size() >= 2 * sweptAnimators_ + 16) SweepAnimators();
    AdvanceAll(animations_, active);
    AdvanceAll(particles_, active);
}

}  // namespace fe
