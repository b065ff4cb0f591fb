// Graphic: colour, the rectangle it draws in and the raycast test.
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace fe {

// The widget tint and the game's own colour are multiplied channel by channel, alpha included, so
// two alphas of 0.5 draw at 0.25.
Color Graphic::drawColor() const {
    return {color.r * rendererColor.r, color.g * rendererColor.g, color.b * rendererColor.b,
            color.a * rendererColor.a};
}

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
    return GetComponentInParent<Canvas>();
}

void Graphic::Awake() {
    if (!rectTransform()) gameObject().AddComponent<RectTransform>();
}

// Walks from this object up to the root and intersects the screen rectangles of the enabled masks,
// one on this object included. Disabled masks and masks without a RectTransform do not clip.
std::optional<Rect> Graphic::clipRect() const {
    std::optional<Rect> clip;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        const RectMask2D* mask = t->gameObject().GetComponent<RectMask2D>();
        if (!mask || !mask->isActiveAndEnabled()) continue;
        const RectTransform* r = t->gameObject().GetComponent<RectTransform>();
        if (!r) continue;
        const Rect m = r->screenRect();
        if (!clip) {
            clip = m;
            continue;
        }
        const float x0 = std::max(clip->x, m.x), y0 = std::max(clip->y, m.y);
        const float x1 = std::min(clip->x + clip->width, m.x + m.width);
        const float y1 = std::min(clip->y + clip->height, m.y + m.height);
        // Masks that do not overlap give an empty rectangle, not nullopt, which would mean
        // unclipped: spans 0..100 and 150..200 give x0 = 150, x1 = 100 and a width clamped to 0.
        clip = Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    return clip;
}

bool Graphic::Raycast(Vector2 screen) const {
    const RectTransform* r = rectTransform();
    if (!r || !r->ContainsScreenPoint(screen)) return false;
    // Uses the same masks as clipRect, so a part that is clipped away takes no touches.
    for (const Transform* t = &transform(); t; t = t->parent()) {
        const RectMask2D* mask = t->gameObject().GetComponent<RectMask2D>();
        if (!mask || !mask->isActiveAndEnabled()) continue;
        const RectTransform* maskRect = t->gameObject().GetComponent<RectTransform>();
        if (maskRect && !maskRect->ContainsScreenPoint(screen)) return false;
    }
    return true;
}

}  // namespace fe
