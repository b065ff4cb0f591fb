// Slider: clamping, the pointer along the slider, and the fill and handle placement.
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace fe {
namespace {
// Turns a pointer position into a value and a value into anchors for the fill and the handle. A
// press or drag runs through UpdateDrag, SetNormalizedValue and Set, which clamps, redraws and
// then tells the listeners. The direction is reduced to an axis and a reverse flag, and both the
// pointer reading and the drawing apply them, so the two must change together.
float& Along(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
}  // namespace

void Slider::SetDirection(Direction value) {
    direction_ = value;
    UpdateVisuals();
}

void Slider::SetMinValue(float value) {
    minValue_ = value;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    maxValue_ = value;
    Set(value_, true);
    // Needed even though Set redraws, because Set returns early when the value survives the new
    // limit. With a value of 5 in 0..10, raising the maximum to 20 leaves 5 alone but moves the
    // fill from 0.5 to 0.25.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool value) {
    wholeNumbers_ = value;
    Set(value_, true);
    UpdateVisuals();
}

float Slider::ClampValue(float v) const {
    // The limits may be given in either order; std::clamp requires the lower one first.
    const float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    // NaN would pass through the clamp, and as it never equals itself, Set would see a change on
    // every call.
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    return wholeNumbers_ ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
    const float next = ClampValue(v);
    // Also keeps a drag within one whole step silent: in 0..10 with whole numbers, 0.52 and 0.54
    // both round to 5, so the second raises no event.
    if (next == value_) return;
    value_ = next;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    if (Mathf::Approximately(minValue_, maxValue_)) return 0;
    return Mathf::Clamp01((value_ - minValue_) / (maxValue_ - minValue_));
}

void Slider::SetNormalizedValue(float value) {
    SetValue(Mathf::Lerp(minValue_, maxValue_, std::isnan(value) ? 0 : Mathf::Clamp01(value)));
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Assigned directly rather than through Set, so enabling the slider raises no event.
    value_ = ClampValue(value_);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float n = reverse() ? 1 - normalizedValue() : normalizedValue();
    const int   a = axis();
    if (RectTransform* fill = fillRect.get()) {
        Vector2 min{0, 0}, max{1, 1};
        Image*  image = fill->GetComponent<Image>();
        if (image && image->type == Image::Type::Filled) {
            image->SetFillAmount(normalizedValue());
        } else if (reverse()) {
            Along(min, a) = n;
        } else {
            Along(max, a) = n;
        }
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 min{0, 0}, max{1, 1};
        // Both anchors meet at one point along the axis, while across it the handle keeps the full
        // 0 to 1 stretch.
        Along(min, a) = Along(max, a) = n;
        handle->SetAnchors(min, max);
    }
}

void Slider::UpdateDrag(const PointerEventData& event) {
    const RectTransform* area = nullptr;
    if (handleRect) area = handleRect->parentRect();
    if (!area && fillRect) area = fillRect->parentRect();
    if (!area) area = GetComponent<RectTransform>();
    if (!area) return;
    const Rect  r = area->rect();
    Vector2     local = area->ScreenToLocal(event.position);
    const float start = axis() == 0 ? r.x : r.y;
    const float span = axis() == 0 ? r.width : r.height;
    if (span <= 0) return;
    // With a start of -100 and a span of 200, a local position of 50 gives 0.75, or 0.25 after the
    // flip for a reversed direction.
    const float t = Mathf::Clamp01((Along(local, axis()) - start) / span);
    SetNormalizedValue(reverse() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& event) {
    Selectable::OnPointerDown(event);
    if (IsInteractable()) UpdateDrag(event);
}

void Slider::OnDrag(PointerEventData& event) {
    if (IsInteractable()) UpdateDrag(event);
}

void Slider::OnInitializePotentialDrag(PointerEventData& event) {
    event.useDragThreshold = false;
}

}  // namespace fe
