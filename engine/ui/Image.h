// Image: a UI graphic that shows a sprite (or a plain colour) — simple, sliced, tiled or filled.
#pragma once

#include <string_view>

#include "engine/render/Sprite.h"
#include "engine/tween/TweenTargets.h"
#include "engine/ui/Graphic.h"

namespace fe {

class Image : public Graphic, public IFillTarget {
  public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    // fillOrigin by method: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360 0 bottom,
    // 1 right, 2 top, 3 left; Radial90 and Radial180 name the corner or edge the fill turns around.

    // No sprite (an empty name) draws the rectangle in the colour alone.
    Sprite     sprite;
    Type       type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int        fillOrigin = 0;
    bool       fillClockwise = true;
    bool       preserveAspect = false;

    // The sprite of that name as the sprite library knows it.
    void SetSprite(std::string_view name) { sprite = Sprite::Named(name); }
    // Sizes the rectangle to the sprite's pixels (in canvas units).
    void SetNativeSize();

    float fillAmount() const { return fillAmount_; }
    // Kept within 0..1; a value that is not a number counts as 0.
    void  SetFillAmount(float value) override;
    float GetFillAmount() const override { return fillAmount_; }

    // The screen rectangle the sprite covers: the whole rectangle, or with preserveAspect the largest
    // centred box of the sprite's proportions.
    Rect DrawRect() const;
    // For a horizontal or vertical fill, the part of DrawRect that shows; the whole of it otherwise.
    Rect FilledRect() const;

  private:
    float fillAmount_ = 1;
};

}  // namespace fe
