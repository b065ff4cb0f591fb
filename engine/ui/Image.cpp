// Image: fill amount, native size and the rectangles a renderer draws.
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace fe {

void Image::SetNativeSize() {
    RectTransform* r = rectTransform();
    const Vector2  size = sprite.pixelSize();
    // Without a sprite or a positive size the rectangle keeps the size it had.
    if (!r || !sprite || size.x <= 0 || size.y <= 0) return;
    r->SetSizeDelta(size);
}

void Image::SetFillAmount(float value) {
    // NaN is caught first because clamping by comparisons cannot be relied on to remove it.
    fillAmount_ = std::isnan(value) ? 0 : Mathf::Clamp01(value);
}

Rect Image::DrawRect() const {
    const RectTransform* r = rectTransform();
    if (!r) return {};
    const Rect    full = r->screenRect();
    const Vector2 size = sprite.pixelSize();
    // Zero sizes leave here, before the divisions below.
    if (!preserveAspect || !sprite || size.x <= 0 || size.y <= 0 || full.width <= 0 || full.height <= 0)
        return full;
    const float spriteRatio = size.x / size.y;
    const float rectRatio = full.width / full.height;
    Rect        out = full;
    // A sprite wider in proportion than the rectangle keeps the full width and loses height:
    // 200x100 in a 100x100 rectangle gives height 50, moved by 25 to stay centred.
    if (spriteRatio > rectRatio) {
        out.height = full.width / spriteRatio;
        out.y = full.y + (full.height - out.height) / 2;
    } else {
        out.width = full.height * spriteRatio;
        out.x = full.x + (full.width - out.width) / 2;
    }
    return out;
}

// Cuts the box DrawRect returns, so preserveAspect is applied before the fill. Radial methods pass
// through uncut.
Rect Image::FilledRect() const {
    Rect out = DrawRect();
    if (type != Type::Filled) return out;
    if (fillMethod == FillMethod::Horizontal) {
        const float w = out.width * fillAmount_;
        // Origin 1 keeps the far edge fixed: width 200 at fill 0.25 leaves 50, shifted by 150.
        if (fillOrigin == 1) out.x += out.width - w;
        out.width = w;
    } else if (fillMethod == FillMethod::Vertical) {
        const float h = out.height * fillAmount_;
        if (fillOrigin == 1) out.y += out.height - h;
        out.height = h;
    }
    return out;
}

}  // namespace fe
