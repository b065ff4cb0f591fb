// Helpers for scene code that builds UI: a canvas ready for touches, and rectangles under it.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace fe {

class Canvas;
class RectTransform;
class Scene;

namespace ui {

// The component of type T on the object, added when it has none (so a second one is never made by mistake).
template <class T>
T& GetOrAdd(GameObject& object) {
    if (T* existing = object.GetComponent<T>()) return *existing;
    return object.AddComponent<T>();
}

// A root canvas that takes touches: Canvas, CanvasScaler (1080 x 1920, the width decides) and
// GraphicRaycaster. With a parent it is still laid over the whole screen.
Canvas& MakeCanvas(Scene& scene, std::string name, int sortingOrder = 0, Transform* parent = nullptr);

// A UI object under parent with anchors and pivot at the centre, at anchoredPosition with this size.
RectTransform& MakeRect(Transform& parent, std::string name, Vector2 anchoredPosition = {0, 0},
                        Vector2 size = {100, 100});

// Anchors at the corners of the parent, no offsets: the rectangle fills its parent.
void Stretch(RectTransform& rect);

}  // namespace ui
}  // namespace fe
