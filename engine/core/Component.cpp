// Component and Behaviour hooks: enabling, waking and named event handlers.
#include "engine/core/Component.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace fe {

// Turns changes in a behaviour's state into hook calls and into updates of the scene's lists.
// SetEnabled tells the scene first and runs the hook last, so the hook sees the new state. The
// Internal methods let the enabled flag decide whether a hook runs when the object itself changes.
// Named handlers sit in a small list that BindEvent fills and HandleEvent searches.
Component::~Component() = default;

Transform& Component::transform() const {
    return gameObject_->transform();
}
const std::string& Component::tag() const {
    return gameObject_->tag;
}

Behaviour::~Behaviour() = default;

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    gameObject().scene().Reshaped(gameObject());
    gameObject().scene().Relist(*this);
    // Before waking only the flag and the lists change; AwakeInternal reads the flag later, so
    // OnEnable still follows Awake.
    if (!awoken_ || !gameObject().activeInHierarchy()) return;
    if (value)
        OnEnable();
    else
        OnDisable();
}

void Behaviour::SleepUpdate() {
    if (!updateAsleep_) SetUpdateAsleep(true);
}

void Behaviour::SetUpdateAsleep(bool asleep) {
    updateAsleep_ = asleep;
    gameObject().scene().RelistUpdate(*this);
}

bool Behaviour::LiveNow() const {
    return enabled_ && awoken_ && !destroyed_ && gameObject().activeInHierarchy();
}

void Behaviour::AwakeInternal() {
    Awake();
    // Read after Awake, which may itself have disabled or destroyed this behaviour or deactivated
    // its object.
    if (enabled_ && gameObject().activeInHierarchy() && !destroyed_) OnEnable();
}

void Behaviour::EnableInternal() {
    if (enabled_) OnEnable();
}

void Behaviour::DisableInternal() {
    if (enabled_) OnDisable();
}

void Behaviour::DestroyInternal() {
    StopAllCoroutines();
    OnDestroy();
}

void Behaviour::BindEvent(std::string eventName, std::function<void(std::optional<int>)> handler) {
    // Binding a name again replaces its handler, so a name has one entry at most.
    for (auto& [name, bound] : events_)
        if (name == eventName) {
            bound = std::move(handler);
            return;
        }
    events_.emplace_back(std::move(eventName), std::move(handler));
}

bool Behaviour::HandleEvent(std::string_view eventName, std::optional<int> arg) {
    const auto it = std::find_if(events_.begin(), events_.end(),
                                 [eventName](const auto& bound) { return bound.first == eventName; });
    if (it == events_.end()) return false;
    // Copy: the handler may rebind or destroy this behaviour's bindings.
    const auto handler = it->second;
    handler(arg);
    return true;
}

}  // namespace fe
