// ScrollRect: a scroll list — drag (or the wheel) moves the content inside the viewport, within bounds.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

namespace fe {

class RectTransform;

// The content must be a child of the viewport (or of the ScrollRect's own object when no viewport is set).
// Its drag handlers are public so that an item inside the list can pass its drags on.
class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
  public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // empty: the ScrollRect's own rectangle
    bool               horizontal = true;
    bool               vertical = true;
    MovementType       movementType = MovementType::Elastic;
    float              elasticity = 0.1f;  // seconds to spring back
    bool               inertia = true;
    float              decelerationRate = 0.135f;  // velocity kept after one second
    float              scrollSensitivity = 50;     // pixels per wheel step
    UiEvent<Vector2>   onValueChanged;             // the normalized position after a move

    // 0 shows the left (bottom) end of the content, 1 the right (top) end.
    Vector2 normalizedPosition() const;
    void    SetNormalizedPosition(Vector2 value);
    float   horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float   verticalNormalizedPosition() const { return normalizedPosition().y; }
    void    SetHorizontalNormalizedPosition(float value) { SetNormalizedPositionAxis(value, 0); }
    void    SetVerticalNormalizedPosition(float value) { SetNormalizedPositionAxis(value, 1); }
    Vector2 velocity() const { return velocity_; }
    void    StopMovement() { velocity_ = {0, 0}; }

    void OnInitializePotentialDrag(PointerEventData& event) override;
    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;
    void OnScroll(PointerEventData& event) override;
    void LateUpdate() override;
    void OnDisable() override;

  private:
    struct Bounds {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
    };

    Vector2 pointerStartLocal_;
    Vector2 contentStartPosition_;
    Vector2 prevPosition_;
    Vector2 velocity_;
    bool    dragging_ = false;

    const RectTransform* viewRect() const;
    Bounds               ViewBounds() const;
    Bounds               ContentBounds() const;
    Vector2              CalculateOffset(Vector2 delta) const;
    void                 SetContentAnchoredPosition(Vector2 position);
    void                 SetNormalizedPositionAxis(float value, int axis);
};

}  // namespace fe
