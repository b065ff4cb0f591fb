// Toggle and ToggleGroup: an on/off switch, and a set of switches of which at most one is on.
#pragma once

#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace fe {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
  public:
    UiEvent<bool> onValueChanged;
    // The check mark: shown while on (its rendererColor alpha is 1, else 0).
    Ref<Graphic> graphic;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    ToggleGroup* group() const { return group_.get(); }
    void         SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& event) override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class ToggleGroup;
    bool             isOn_ = true;
    Ref<ToggleGroup> group_;

    void Set(bool value, bool notify);
    void ShowCheck();
};

class ToggleGroup final : public Behaviour {
  public:
    // Whether tapping the toggle that is on may leave none on.
    bool allowSwitchOff = false;

    bool                 AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void                 SetAllTogglesOff(bool notify = true);

    // Called by the toggles.
    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    void NotifyToggleOn(Toggle& toggle, bool notify);

  private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace fe
