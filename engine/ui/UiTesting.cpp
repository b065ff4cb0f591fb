// UiTesting: tapping UI objects by name in headless runs.
#include "engine/ui/UiTesting.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/headless/Harness.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace fe::ui {

// Finds an object by path, works out its screen point and taps there through the harness.
// TapObject first raycasts that point to learn whether the object would really receive the tap,
// and logs what is in the way if not.
Vector2 ScreenCenterOf(const GameObject& object) {
    if (const RectTransform* rect = object.GetComponent<RectTransform>()) return rect->screenCenter();
    return object.transform().position().xy();
}

bool TapObject(Harness& harness, std::string_view path) {
    GameObject* object = GameObject::Find(path);
    if (!object) {
        Log::Write("TapObject: no active object at " + std::string(path));
        return false;
    }
    EventSystem&                     events = EventSystem::current();
    const Vector2                    point = ScreenCenterOf(*object);
    const std::vector<RaycastResult> hits = events.RaycastAll(point);
    // A hit on a descendant counts, as a button's label may lie above the button itself.
    const bool on = !hits.empty() && hits.front().gameObject->transform().IsChildOf(object->transform());
    if (!on)
        Log::Write("TapObject: " + std::string(path) + " is not the top-most UI at its centre" +
                   (hits.empty() ? std::string() : ", " + hits.front().gameObject->name + " is"));
    // The tap is sent even when something else is on top, so a false result here does not mean
    // that nothing was tapped.
    harness.Tap(point);
    return on;
}

}  // namespace fe::ui
