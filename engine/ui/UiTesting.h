// Test helpers: where a UI object is on the screen, and tapping it through the headless harness.
#pragma once

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace fe {

class Harness;

namespace ui {

// The screen point at the centre of the object's rectangle; an object without one gives its position.
Vector2 ScreenCenterOf(const GameObject& object);

// Presses and releases at the centre of the active object at path ("CanvasGlobal/MenuPlay/Play"), a frame
// each, as a finger would. True when the object (or one of its children) was the top-most UI there; false,
// with a log line, when it is missing or inactive (nothing is tapped) or something else lies on top of it.
bool TapObject(Harness& harness, std::string_view path);

}  // namespace ui
}  // namespace fe
