// Camera: the orthographic view of the world onto the logical screen, and screen <-> world conversions.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace fe {

class Scene;

class Camera final : public Behaviour {
  public:
    static constexpr ComponentKind kKind = ComponentKind::Camera;
    ComponentKind                  Kind() const override { return kKind; }

    float orthographicSize = 5;  // half the view's height in world units
    Color backgroundColor = Color::Hex(0x1d2436);

    // The screen is the logical one (Screen::width() × height()), origin bottom-left. A screen point's z
    // is its distance in front of the camera, as the world point's z minus the camera's.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // 0..1 across the view, origin bottom-left.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    float   aspect() const;
    // The world rectangle the camera sees.
    Rect viewRect() const;

    // The enabled camera on the active object tagged "MainCamera"; nullptr when there is none.
    static Camera* main();
    static Camera* MainOf(const Scene& scene);
};

}  // namespace fe
