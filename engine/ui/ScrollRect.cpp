// ScrollRect: bounds, dragging with the movement rules, inertia and springing back.
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace fe {
namespace {
// Scrolls by changing the content's anchored position, in answer to drags, the wheel, normalized
// positions and the motion left after a release. A drag notes its starting points in OnBeginDrag,
// and OnDrag places the content from them. Meanwhile LateUpdate measures velocity_, which it uses
// for coasting and springing once dragging_ is false. The limits come from CalculateOffset, which
// compares the view's and the content's boxes in the viewport's local space.
float& Along(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float Along(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// How far a drag beyond the edge shows: less and less the further it goes, never more than the view.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    const float magnitude = std::fabs(overStretching);
    // In a view of 100, a drag 100 past the edge shows 100 * (1 - 1 / 1.55), about 35; the sign
    // follows overStretching.
    return (1 - 1 / (magnitude * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring from current towards target that settles in about smoothTime seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    // Approximates e to the power of -x and stays between 0 and 1 however long the frame, so a
    // large dt cannot make the spring fly apart.
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = 0;
    }
    return output;
}
}  // namespace

const RectTransform* ScrollRect::viewRect() const {
    if (viewport) return viewport.get();
    return GetComponent<RectTransform>();
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    const RectTransform* view = viewRect();
    if (!view) return {};
    const Rect r = view->rect();
    return {{r.x, r.y}, {r.x + r.width, r.y + r.height}};
}

// The content's box in the viewport's space; content smaller than the view counts as the view's size,
// placed by the content's pivot (a list pivoted at its top stays at the top).
ScrollRect::Bounds ScrollRect::ContentBounds() const {
    const RectTransform* view = viewRect();
    const RectTransform* c = content.get();
    if (!view || !c) return {};
    Bounds b{{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()},
             {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()}};
    for (const Vector2& corner : c->GetWorldCorners()) {
        const Vector2 p = view->ScreenToLocal(corner);
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    const Bounds view_ = ViewBounds();
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = Along(view_.size(), axis) - Along(b.size(), axis);
        if (excess <= 0) continue;
        // In a view from -150 to 150, content from 50 to 150 with pivot.y 1 has an excess of 200.
        // The centre becomes 100 - 200 * 0.5 = 0 and the box -150 to 150, so the list counts as in
        // place.
        const float centre =
            (Along(b.min, axis) + Along(b.max, axis)) / 2 - excess * (Along(c->pivot(), axis) - 0.5f);
        const float half = Along(view_.size(), axis) / 2;
        Along(b.min, axis) = centre - half;
        Along(b.max, axis) = centre + half;
    }
    return b;
}

// Returns what to add to a move by delta so that no gap opens at an edge. With the view from 0 to
// 300 and content from 0 to 1000, a delta.x of 40 gives -40. ContentBounds widens small content to
// the view's size, so an axis has a gap on one side at most.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset{0, 0};
    if (movementType == MovementType::Unrestricted) return offset;
    const Bounds view = ViewBounds();
    Bounds       c = ContentBounds();
    if (horizontal) {
        c.min.x += delta.x;
        c.max.x += delta.x;
        if (c.min.x > view.min.x)
            offset.x = view.min.x - c.min.x;
        else if (c.max.x < view.max.x)
            offset.x = view.max.x - c.max.x;
    }
    if (vertical) {
        c.min.y += delta.y;
        c.max.y += delta.y;
        if (c.max.y < view.max.y)
            offset.y = view.max.y - c.max.y;
        else if (c.min.y > view.min.y)
            offset.y = view.min.y - c.min.y;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.get();
    if (!c) return;
    const Vector2 now = c->anchoredPosition();
    // A locked axis keeps its position, and a move that changes nothing raises no event.
    if (!horizontal) position.x = now.x;
    if (!vertical) position.y = now.y;
    if (position == now) return;
    c->SetAnchoredPosition(position);
    onValueChanged.Invoke(normalizedPosition());
}

// ---- normalized position ----

Vector2 ScrollRect::normalizedPosition() const {
    const Bounds view = ViewBounds();
    const Bounds c = ContentBounds();
    Vector2      out{0, 0};
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = Along(c.size(), axis) - Along(view.size(), axis);
        // Nothing is hidden, so there is no range to divide by and the answer is one end or the
        // other.
        if (hidden <= 0.0001f)
            Along(out, axis) = Along(view.min, axis) > Along(c.min, axis) ? 1.0f : 0.0f;
        else
            Along(out, axis) = (Along(view.min, axis) - Along(c.min, axis)) / hidden;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetNormalizedPositionAxis(value.x, 0);
    SetNormalizedPositionAxis(value.y, 1);
}

void ScrollRect::SetNormalizedPositionAxis(float value, int axis) {
    RectTransform* c = content.get();
    if (!c || std::isnan(value)) return;
    const Bounds view = ViewBounds();
    const Bounds b = ContentBounds();
    const float  hidden = Along(b.size(), axis) - Along(view.size(), axis);
    // For a value of 0.25 with 700 hidden and the view starting at 0, the content should start at
    // -175. Values outside 0 to 1 are not clamped here.
    const float  wantMin = Along(view.min, axis) - value * hidden;
    Vector2      position = c->anchoredPosition();
    const float  next = Along(position, axis) + wantMin - Along(b.min, axis);
    if (std::fabs(Along(position, axis) - next) > 0.01f) {
        Along(position, axis) = next;
        c->SetAnchoredPosition(position);
        onValueChanged.Invoke(normalizedPosition());
    }
    // Otherwise leftover inertia would carry the content away from the position just set.
    Along(velocity_, axis) = 0;
}

// ---- pointer ----

void ScrollRect::OnInitializePotentialDrag(PointerEventData& /*event*/) {
    velocity_ = {0, 0};
}

void ScrollRect::OnBeginDrag(PointerEventData& event) {
    const RectTransform* view = viewRect();
    if (!isActiveAndEnabled() || !view || !content) return;
    // From where the finger went down: the way to the drag threshold is not lost.
    pointerStartLocal_ = view->ScreenToLocal(event.pressPosition);
    // OnDrag works from the whole distance since this start, so rounding and edge corrections do
    // not add up from frame to frame.
    contentStartPosition_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& event) {
    const RectTransform* view = viewRect();
    // dragging_ is false when OnBeginDrag turned the drag down or OnDisable ended it; later moves
    // are then ignored.
    if (!dragging_ || !isActiveAndEnabled() || !view || !content) return;
    const Vector2 pointerDelta = view->ScreenToLocal(event.position) - pointerStartLocal_;
    Vector2       position = contentStartPosition_ + pointerDelta;
    const Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    // Puts the content exactly on the edge; an elastic list then gives back part of the overshoot.
    // With an offset.x of -100 in a view 100 wide, it ends about 35 past the edge.
    position += offset;
    if (movementType == MovementType::Elastic) {
        const Bounds b = ViewBounds();
        if (offset.x != 0) position.x -= RubberDelta(offset.x, b.size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, b.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& /*event*/) {
    // velocity_ is kept, for LateUpdate to coast on.
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& event) {
    if (!isActiveAndEnabled() || !content) return;
    // The wheel scrolls vertically, or sideways in a list that only scrolls sideways.
    Vector2 delta{0, -event.scrollDelta};
    if (horizontal && !vertical) delta = {event.scrollDelta, 0};
    Vector2 position = content->anchoredPosition() + delta * scrollSensitivity;
    // Only a clamped list is corrected here; an elastic one may pass the edge, and LateUpdate
    // springs it back.
    if (movementType == MovementType::Clamped)
        position += CalculateOffset(position - content->anchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnDisable() {
    // Without this reset, enabling again would carry on an old drag or throw.
    dragging_ = false;
    velocity_ = {0, 0};
}

// After a release: inertia carries the content on, and an elastic list springs back inside its bounds.
void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    const float dt = Time::unscaledDeltaTime();
    if (dt <= 0) return;
    const Vector2 offset = CalculateOffset({0, 0});
    if (!dragging_ && (offset != Vector2(0, 0) || velocity_ != Vector2(0, 0))) {
        Vector2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& v = Along(velocity_, axis);
            // Each axis decides for itself: one can spring back while the other coasts. SmoothDamp
            // changes v in place, so a throw's speed carries into the spring.
            if (movementType == MovementType::Elastic && Along(offset, axis) != 0) {
                const float from = Along(position, axis);
                const float target = from + Along(offset, axis);
                float       next = SmoothDamp(from, target, v, elasticity, dt);
                if (std::fabs(target - next) < 0.5f) next = target;  // the spring ends on the edge itself
                Along(position, axis) = next;
                if (std::fabs(v) < 1) v = 0;
            } else if (inertia) {
                // The power makes the slowdown independent of the frame rate: at 0.135, a speed of
                // 1000 falls to 135 after one second, in however many steps.
                v *= std::pow(decelerationRate, dt);
                // The decay alone only approaches zero; this cut-off lets the content come to
                // rest.
                if (std::fabs(v) < 1) v = 0;
                Along(position, axis) += v * dt;
            } else {
                v = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            // Coasting into the end stops there; the speed does not linger against the edge.
            const Vector2 clamp = CalculateOffset(position - c->anchoredPosition());
            position += clamp;
            if (clamp.x != 0) velocity_.x = 0;
            if (clamp.y != 0) velocity_.y = 0;
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia) {
        // Measures the content's movement, not the pointer's, and blends it in: at dt = 0.02 the
        // new speed counts for a fifth, so one uneven frame does not decide the throw.
        const Vector2 moved = (c->anchoredPosition() - prevPosition_) / dt;
        velocity_ = Vector2::Lerp(velocity_, moved, std::min(1.0f, dt * 10));
    }
    // Noted outside drags too, so a drag's first frame has a position to measure its speed from.
    prevPosition_ = c->anchoredPosition();
}

}  // namespace fe
