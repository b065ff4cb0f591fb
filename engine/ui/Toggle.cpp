// Toggle: switching, the group rule and the check mark.
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/ui/Graphic.h"

namespace fe {

// ---- Toggle ----

void Toggle::SetGroup(ToggleGroup* newGroup) {
    // The old group must let go first, or it would go on switching a toggle that has moved
    // elsewhere. An inactive toggle is only remembered here; OnEnable registers it.
    if (ToggleGroup* old = group_.get()) old->UnregisterToggle(*this);
    group_ = Ref<ToggleGroup>(newGroup);
    if (newGroup && isActiveAndEnabled()) {
        newGroup->RegisterToggle(*this);
        if (isOn_) newGroup->NotifyToggleOn(*this, true);
    }
}

void Toggle::Set(bool value, bool notify) {
    if (isOn_ == value) return;
    // Set before the group is told. When B is switched on, the group switches A off, and A's own
    // Set then finds B on and accepts. A's event therefore comes before B's.
    isOn_ = value;
    ToggleGroup* const g = group_.get();
    if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
        // The group keeps one toggle on unless it allows none: switching the last one off is refused.
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            // True for a real switch-on, false for a refused switch-off. In the refused case the
            // toggle goes back on and returns without an event, since its value ends as it began.
            const bool changed = isOn_;
            isOn_ = true;
            g->NotifyToggleOn(*this, notify);
            if (!changed) {
                ShowCheck();
                return;
            }
        }
    }
    ShowCheck();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& /*event*/) {
    if (!IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.get()) {
        // Registration has to come before the notice: the others, told to switch off, look for
        // another toggle that is on in the list and would refuse if this one were absent.
        g->RegisterToggle(*this);
        // Toggles start on; the one enabled last keeps that, quietly, as the scene is set up.
        if (isOn_ && g->isActiveAndEnabled()) g->NotifyToggleOn(*this, false);
    }
    ShowCheck();
}

void Toggle::OnDisable() {
    // Once out of the list, a disabled toggle no longer counts as the one that is on.
    if (ToggleGroup* g = group_.get()) g->UnregisterToggle(*this);
    Selectable::OnDisable();
}

void Toggle::ShowCheck() {
    if (Graphic* g = graphic.get()) g->rendererColor.a = isOn_ ? 1.0f : 0.0f;
}

// ---- ToggleGroup ----

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    for (const Ref<Toggle>& t : toggles_)
        if (t.get() == &toggle) return;
    toggles_.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    // Entries whose toggle is gone are swept out along the way.
    std::erase_if(toggles_, [&toggle](const Ref<Toggle>& t) { return !t || t.get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    // A copy is walked because listeners run by SetIsOn may register or unregister toggles and so
    // change the list during the loop.
    const std::vector<Ref<Toggle>> copy = toggles_;
    for (const Ref<Toggle>& t : copy)
        if (t && t.get() != &toggle) {
            if (notify)
                t->SetIsOn(false);
            else
                t->SetIsOnWithoutNotify(false);
        }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& t) { return t && t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (const Ref<Toggle>& t : toggles_)
        if (t && t->isOn()) out.push_back(t.get());
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool                     keep = allowSwitchOff;
    const std::vector<Ref<Toggle>> copy = toggles_;
    // Without this the last toggle still on would find no other and switch itself back on. The
    // group's own setting returns after the loop.
    allowSwitchOff = true;
    for (const Ref<Toggle>& t : copy)
        if (t) {
            if (notify)
                t->SetIsOn(false);
            else
                t->SetIsOnWithoutNotify(false);
        }
    allowSwitchOff = keep;
}

}  // namespace fe
