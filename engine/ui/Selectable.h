// Selectable: the base of the widgets a player works (button, toggle, slider, input field) — interactable,
// pointer state and the colour tint of its target graphic.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace fe {

class Graphic;

struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor = {0.961f, 0.961f, 0.961f, 1};
    Color pressedColor = {0.784f, 0.784f, 0.784f, 1};
    Color selectedColor = {0.961f, 0.961f, 0.961f, 1};
    Color disabledColor = {0.784f, 0.784f, 0.784f, 0.502f};
    float colorMultiplier = 1;
};

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
  public:
    enum class Transition { None = 0, ColorTint = 1 };
    enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    // The graphic the tint goes to; Awake takes the object's own graphic when none is set.
    Ref<Graphic> targetGraphic;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    // Interactable, and active and enabled: a widget that can be worked right now.
    bool           IsInteractable() const;
    SelectionState currentSelectionState() const;

    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;
    void OnPointerEnter(PointerEventData& event) override;
    void OnPointerExit(PointerEventData& event) override;
    void OnSelect() override;
    void OnDeselect() override;

  protected:
    void UpdateVisual();

  private:
    bool interactable_ = true;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool selected_ = false;
};

}  // namespace fe
