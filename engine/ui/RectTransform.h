// RectTransform: a UI object's rectangle — anchors in the parent's rectangle, pivot, anchored position, size.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace fe {

class Canvas;

// Sits beside the object's Transform and drives its local position: the local position is the anchor
// reference point in the parent's rectangle plus anchoredPosition, so a child anchored to its parent's top
// edge follows that edge when the screen changes. Whoever writes the Transform's local position directly (a
// tween, SetParent keeping the world position) moves the anchored position with it; the next query adopts it.
//
// Under a screen-space canvas, world space is screen pixels (origin bottom-left): the canvas sits at the
// screen's centre with its scale factor as its scale.
class RectTransform final : public Component {
  public:
    static constexpr ComponentKind kKind = ComponentKind::RectTransform;
    ComponentKind                  Kind() const override { return kKind; }
    enum class Axis { Horizontal = 0, Vertical = 1 };

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    Vector2 anchoredPosition() const;
    // The lower-left and upper-right corners relative to the lower-left and upper-right anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;

    // Setters keep the other values; the rectangle moves and resizes accordingly.
    void SetAnchorMin(Vector2 value);
    void SetAnchorMax(Vector2 value);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 value);
    void SetSizeDelta(Vector2 value);
    void SetAnchoredPosition(Vector2 value);
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);
    // Makes the rectangle this wide (or high) with its current anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in local space, relative to the pivot: (x, y) is its lower-left corner.
    Rect rect() const;
    // Corners in world space (screen pixels under a canvas): lower-left, upper-left, upper-right,
    // lower-right.
    std::array<Vector2, 4> GetWorldCorners() const;
    // The screen-aligned box around the world corners.
    Rect    screenRect() const;
    Vector2 screenCenter() const;
    // A screen point in this rectangle's local space (relative to the pivot), and back.
    Vector2 ScreenToLocal(Vector2 screen) const;
    Vector2 LocalToScreen(Vector2 local) const;
    bool    ContainsScreenPoint(Vector2 screen) const;

    // The nearest canvas on this object or above it, and the outermost one.
    Canvas*        canvas() const;
    Canvas*        rootCanvas() const;
    RectTransform* parentRect() const;

    // Brings the local positions from the canvas down to here up to date (queries do this themselves).
    void UpdateLayout() const;
    // The same for this object and every UI object below it.
    void UpdateLayoutOfSubtree() const;
    // The frame's layout: the same, but a hidden object and what is below it wait until they are shown
    // (queries and changes bring a hidden object up to date themselves).
    void UpdateShownLayoutOfSubtree() const;

    // One shown rectangle as the frame's layout placed it: the canvas that places it, or the point in
    // its parent's space that its anchored position is measured from.
    struct Placed {
        const RectTransform* rect;
        Transform*           transform;  // the rectangle's own, kept so placing again reads no object
        const Canvas*        driver;
        Vector2              reference;
    };
    // The frame's layout of this shown subtree, noting each rectangle it placed, parents first.
    void UpdateShownLayoutOfSubtree(std::vector<Placed>& placed) const;
    // Places one again as the frame's layout would, on the reference noted: right while no anchor, pivot,
    // size, parent or canvas size that the reference follows from has changed since it was noted.
    // canvasScale and screenCentre: for a root canvas, its scale factor and where it goes, worked out by
    // the caller.
    static void PlaceAgain(const Placed& placed, float canvasScale, Vector2 screenCentre);
    // Asks the memory for what PlaceAgain reads of one, for a walk that will place it soon.
    static void PrefetchPlacing(const Placed& placed) {
        __builtin_prefetch(&placed.rect->anchoredPosition_);
        placed.transform->PrefetchPlacement();
    }

  private:
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};

    // Mutable: a query may adopt a local position that someone else wrote.
    mutable Vector2 anchoredPosition_{0, 0};
    mutable Vector2 writtenLocal_{0, 0};
    mutable bool    synced_ = false;

    bool                drivenByCanvas() const;
    const Canvas*       drivingCanvas() const;
    std::optional<Rect> ParentRectValue() const;
    Vector2             size() const;
    Vector2             SizeIn(const Canvas* driver, const std::optional<Rect>& parent) const;
    Rect                RectOf(Vector2 size) const;
    Vector2             AnchorReferenceIn(const std::optional<Rect>& parent) const;
    void                SyncSelf() const;
    void                SyncSelfIn(const Canvas* driver, const std::optional<Rect>& parent) const;
    void                SyncAt(const Canvas* driver, Vector2 reference,
                               std::optional<float> canvasScale = std::nullopt) const;
    void                SyncAt(Transform& own, const Canvas* driver, Vector2 reference,
                               std::optional<float> canvasScale) const;
    void                Synced(const Transform& own) const;
    void                SyncDown() const;
    void                SyncDownShown(const Canvas* driver, const std::optional<Rect>& parent,
                                      std::vector<Placed>* placed) const;
    void                Changed();
};

}  // namespace fe
