// Graphic: the base of every drawn UI element (image, text) — colour, raycast target, rectangle, masks.
#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenTargets.h"

namespace fe {

class Canvas;
class RectTransform;

class Graphic : public Behaviour, public IColorTarget {
  public:
    Color color = Color::white();
    // A graphic that is not a raycast target lets touches through to what lies below it.
    bool raycastTarget = true;
    // Multiplied into color when drawn. The widgets own it (a button's tint, a toggle's check mark fading),
    // so the game's own colour is never overwritten by them.
    Color rendererColor = Color::white();

    Color GetColor() const override { return color; }
    void  SetColor(Color value) override { color = value; }
    Color drawColor() const;

    // Added by Awake when the object has none.
    RectTransform* rectTransform() const;
    Canvas*        canvas() const;
    // The screen rectangle the enclosing RectMask2D areas leave visible; none when nothing clips.
    std::optional<Rect> clipRect() const;

    // Whether the screen point lies on this graphic: inside its rectangle and inside every enclosing mask.
    virtual bool Raycast(Vector2 screen) const;

    void Awake() override;
};

// Clips the graphics below it to its rectangle, for drawing and for touches (a scroll list's viewport).
class RectMask2D final : public Behaviour {
  public:
    static constexpr ComponentKind kKind = ComponentKind::RectMask2D;
    ComponentKind                  Kind() const override { return kKind; }
};

}  // namespace fe
