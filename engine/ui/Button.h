// Button: a widget that runs its onClick listeners when tapped while interactable.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace fe {

class Button : public Selectable, public IPointerClickHandler {
  public:
    UiEvent<> onClick;

    void OnPointerClick(PointerEventData& event) override;
    // What a tap does: the listeners run only while the button is active, enabled and interactable.
    void Press();
};

}  // namespace fe
