// Slider: a value between a minimum and a maximum, set by dragging along the slider.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace fe {

class RectTransform;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
  public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    UiEvent<float> onValueChanged;
    // The fill stretches from the start to the value; the handle sits at the value. Both are optional,
    // and the slider reads the pointer along the fill's (or the handle's) parent rectangle.
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;

    Direction direction() const { return direction_; }
    void      SetDirection(Direction value);
    float     minValue() const { return minValue_; }
    float     maxValue() const { return maxValue_; }
    void      SetMinValue(float value);
    void      SetMaxValue(float value);
    bool      wholeNumbers() const { return wholeNumbers_; }
    void      SetWholeNumbers(bool value);

    float value() const { return value_; }
    // Kept within min..max (and whole when wholeNumbers); listeners hear only a real change.
    void  SetValue(float value) { Set(value, true); }
    void  SetValueWithoutNotify(float value) { Set(value, false); }
    float normalizedValue() const;
    void  SetNormalizedValue(float value);

    void OnPointerDown(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnInitializePotentialDrag(PointerEventData& event) override;
    void OnEnable() override;

  private:
    Direction direction_ = Direction::LeftToRight;
    float     minValue_ = 0;
    float     maxValue_ = 1;
    bool      wholeNumbers_ = false;
    float     value_ = 0;

    float ClampValue(float v) const;
    void  Set(float v, bool notify);
    void  UpdateVisuals();
    void  UpdateDrag(const PointerEventData& event);
    bool  reverse() const {
         return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    }
    int axis() const {
        return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
    }
};

}  // namespace fe
