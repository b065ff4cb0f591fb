// Button: a click runs the listeners.
#include "engine/ui/Button.h"

namespace fe {

void Button::OnPointerClick(PointerEventData& /*event*/) {
    Press();
}

void Button::Press() {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace fe
