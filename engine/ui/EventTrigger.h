// EventTrigger: runs listeners bound in the scene for pointer events on its object (Btn_Down, Btn_Up).
#pragma once

#include <map>

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

namespace fe {

enum class EventTriggerType {
    PointerEnter = 0,
    PointerExit = 1,
    PointerDown = 2,
    PointerUp = 3,
    PointerClick = 4,
    Drag = 5,
    Scroll = 7,
    InitializePotentialDrag = 12,
    BeginDrag = 13,
    EndDrag = 14,
};

// It takes every pointer event, drags included, whether or not a listener is bound: an item with a trigger
// inside a scroll list keeps the list's drags, unless a listener passes them on to the list.
class EventTrigger : public Behaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IScrollHandler {
  public:
    // The listeners of one event type, made on first use.
    UiEvent<PointerEventData&>& On(EventTriggerType type) { return triggers_[type]; }
    void                        RemoveAllListeners() { triggers_.clear(); }

    void OnPointerEnter(PointerEventData& e) override { Run(EventTriggerType::PointerEnter, e); }
    void OnPointerExit(PointerEventData& e) override { Run(EventTriggerType::PointerExit, e); }
    void OnPointerDown(PointerEventData& e) override { Run(EventTriggerType::PointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { Run(EventTriggerType::PointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { Run(EventTriggerType::PointerClick, e); }
    void OnInitializePotentialDrag(PointerEventData& e) override {
        Run(EventTriggerType::InitializePotentialDrag, e);
    }
    void OnBeginDrag(PointerEventData& e) override { Run(EventTriggerType::BeginDrag, e); }
    void OnDrag(PointerEventData& e) override { Run(EventTriggerType::Drag, e); }
    void OnEndDrag(PointerEventData& e) override { Run(EventTriggerType::EndDrag, e); }
    void OnScroll(PointerEventData& e) override { Run(EventTriggerType::Scroll, e); }

  private:
    std::map<EventTriggerType, UiEvent<PointerEventData&>> triggers_;

    void Run(EventTriggerType type, PointerEventData& e) {
        if (const auto it = triggers_.find(type); it != triggers_.end()) it->second.Invoke(e);
    }
};

}  // namespace fe
