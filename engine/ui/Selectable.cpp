// Selectable: pointer state, selection and the tint.
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace fe {

// Folds a widget's pointer, selection and interactable flags into one state and paints that state
// onto a graphic. The event handlers each change a flag and then call UpdateVisual, which asks
// currentSelectionState for the state and writes the matching colour to the graphic's
// rendererColor. Slider and Toggle build on this and call the base OnEnable, OnDisable or
// OnPointerDown from their own overrides, so the flags and the tint stay in step.
void Selectable::SetInteractable(bool value) {
    if (interactable_ == value) return;
    interactable_ = value;
    if (!value && selected_ && App::HasCurrent()) {
        EventSystem& events = EventSystem::current();
        if (events.currentSelectedGameObject() == &gameObject()) events.SetSelectedGameObject(nullptr);
    }
    UpdateVisual();
}

bool Selectable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled();
}

Selectable::SelectionState Selectable::currentSelectionState() const {
    // The order of these tests is the priority. A widget held down with the pointer over it is
    // Pressed, not Highlighted, and a selected one shows Selected only once the pointer has left.
    if (!interactable_) return SelectionState::Disabled;
    // A switched-off widget still drawn (its object active) looks plain, as if nothing touched it.
    if (!isActiveAndEnabled()) return SelectionState::Normal;
    if (pointerDown_) return SelectionState::Pressed;
    if (pointerInside_) return SelectionState::Highlighted;
    if (selected_) return SelectionState::Selected;
    return SelectionState::Normal;
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = Ref<Graphic>(GetComponent<Graphic>());
    UpdateVisual();
}

void Selectable::OnEnable() {
    UpdateVisual();
}

void Selectable::OnDisable() {
    // Cleared together so that a widget switched on again does not come back looking pressed or
    // selected.
    pointerInside_ = pointerDown_ = selected_ = false;
    UpdateVisual();
}

void Selectable::OnPointerDown(PointerEventData& /*event*/) {
    if (!IsInteractable()) return;
    if (App::HasCurrent()) EventSystem::current().SetSelectedGameObject(&gameObject());
    pointerDown_ = true;
    UpdateVisual();
}

void Selectable::OnPointerUp(PointerEventData& /*event*/) {
    // Not guarded by IsInteractable, unlike the press: a widget made non-interactable while held
    // must still drop its pressed flag.
    pointerDown_ = false;
    UpdateVisual();
}

void Selectable::OnPointerEnter(PointerEventData& /*event*/) {
    pointerInside_ = true;
    UpdateVisual();
}

void Selectable::OnPointerExit(PointerEventData& /*event*/) {
    pointerInside_ = false;
    UpdateVisual();
}

void Selectable::OnSelect() {
    selected_ = true;
    UpdateVisual();
}

void Selectable::OnDeselect() {
    selected_ = false;
    UpdateVisual();
}

void Selectable::UpdateVisual() {
    if (transition != Transition::ColorTint) return;
    // The graphic may have been added after this widget woke.
    if (!targetGraphic) targetGraphic = Ref<Graphic>(GetComponent<Graphic>());
    Graphic* g = targetGraphic.get();
    if (!g) return;
    Color tint = colors.normalColor;
    switch (currentSelectionState()) {
        case SelectionState::Normal:
            tint = colors.normalColor;
            break;
        case SelectionState::Highlighted:
            tint = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            tint = colors.pressedColor;
            break;
        case SelectionState::Selected:
            tint = colors.selectedColor;
            break;
        case SelectionState::Disabled:
            tint = colors.disabledColor;
            break;
    }
    const float m = colors.colorMultiplier;
    // The cap matters once the multiplier exceeds 1: at 1.5 a channel of 0.784 gives 1.176 and is
    // cut to 1, while an alpha of 0.502 becomes 0.753.
    g->rendererColor = {std::min(1.0f, tint.r * m), std::min(1.0f, tint.g * m), std::min(1.0f, tint.b * m),
                        std::min(1.0f, tint.a * m)};
}

}  // namespace fe
