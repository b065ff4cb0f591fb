// Pointer events: the data a UI handler receives and the handler interfaces a component implements.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace fe {

// One pointer (the mouse, or the first finger) as the event system tracks it. Handlers receive the same
// record, so a handler may change what follows (a slider turns the drag threshold off).
struct PointerEventData {
    Vector2 position;       // screen pixels, origin bottom-left
    Vector2 delta;          // movement since the previous frame
    Vector2 pressPosition;  // where the current press began
    float   scrollDelta = 0;

    Ref<GameObject> pointerCurrentRaycast;  // the top-most UI object under the pointer
    Ref<GameObject> pointerEnter;           // the object the pointer is over, as enter/exit saw it
    Ref<GameObject> pointerPress;           // the object that took the press (its down or click handler)
    Ref<GameObject> rawPointerPress;        // the object hit at the press
    Ref<GameObject> pointerDrag;            // the object that takes the drag

    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;

    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
};

class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& event) = 0;
};
class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& event) = 0;
};
// A click is a press and a release on the same object, with no drag taken by another object between.
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& event) = 0;
};
class IPointerEnterHandler {
  public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& event) = 0;
};
class IPointerExitHandler {
  public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& event) = 0;
};
// Told at the press when this object would take a drag.
class IInitializePotentialDragHandler {
  public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& event) = 0;
};
class IBeginDragHandler {
  public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& event) = 0;
};
class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& event) = 0;
};
class IEndDragHandler {
  public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& event) = 0;
};
class IScrollHandler {
  public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& event) = 0;
};
// Selection: the one object keys go to (a focused input field).
class ISelectHandler {
  public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
class IDeselectHandler {
  public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};
// Called every frame, early, on the selected object.
class IUpdateSelectedHandler {
  public:
    virtual ~IUpdateSelectedHandler() = default;
    virtual void OnUpdateSelected() = 0;
};

// Delivering events to the components of an object. A component takes events only while it is active and
// enabled; handlers may deactivate or destroy objects while an event runs.
namespace ExecuteEvents {

bool ComponentTakesEvents(const Component& component);

// Calls f on every live handler of type H on the object; true when there was one.
template <class H, class F>
bool Execute(GameObject* target, F&& f) {
    if (!target) return false;
    std::vector<Ref<Component>> handlers;
    for (const auto& c : target->components())
        if (dynamic_cast<H*>(c.get()) && ComponentTakesEvents(*c)) handlers.emplace_back(c.get());
    for (const Ref<Component>& h : handlers)
        if (Component* c = h.get(); c && ComponentTakesEvents(*c)) f(*dynamic_cast<H*>(c));
    return !handlers.empty();
}

template <class H>
bool CanHandle(const GameObject& target) {
    for (const auto& c : target.components())
        if (dynamic_cast<H*>(c.get()) && ComponentTakesEvents(*c)) return true;
    return false;
}

// The first object from target upwards that has a live handler of type H.
template <class H>
GameObject* GetEventHandler(GameObject* target) {
    for (Transform* t = target ? &target->transform() : nullptr; t; t = t->parent())
        if (CanHandle<H>(t->gameObject())) return &t->gameObject();
    return nullptr;
}

// Delivers to the first object from target upwards that handles H; returns that object.
template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* target, F&& f) {
    GameObject* handler = GetEventHandler<H>(target);
    if (handler) Execute<H>(handler, f);
    return handler;
}

}  // namespace ExecuteEvents
}  // namespace fe
