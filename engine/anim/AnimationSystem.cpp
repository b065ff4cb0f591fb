// AnimationSystem: one pass a frame over the registered components.
#include "engine/anim/AnimationSystem.h"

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
}
void AnimationSystem::Register(Animation& animation) {
    animations_.emplace_back(animation);
}
void AnimationSystem::Register(ParticleSystem& particles) {
    particles_.emplace_back(particles);
}

void AnimationSystem::OnAnimate() {
    const Scene& active = SceneManager::GetActiveScene();
    AdvanceAll(animators_, active);
    AdvanceAll(animations_, active);
    AdvanceAll(particles_, active);
}

}  // namespace fe
