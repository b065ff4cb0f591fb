// The placeholder painter's drawing primitives.
#include "scenes/PlaceholderStrokes.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "scenes/PlaceholderPalette.h"

namespace game::placeholder {

// ---- shared strokes --------------------------------------------------------------------------------

Vector2 Centre(const Bitmap& out) {
    return Extent(out) / 2;
}

Vector2 Normalized(Vector2 v) {
    const float m = v.Magnitude();
    return m > 0 ? v / m : v;
}

Vector2 Perpendicular(Vector2 v) {
    return {-v.y, v.x};
}

Vector2 OnCircle(Vector2 c, float r, float degrees) {
    const float a = degrees * fe::kDeg2Rad;
    return {c.x + r * std::cos(a), c.y + r * std::sin(a)};
}

// An ellipse turned by degrees (clockwise on screen).
Shape TiltedEllipse(Vector2 c, Vector2 radii, float degrees) {
    const float co = std::cos(degrees * fe::kDeg2Rad), si = std::sin(degrees * fe::kDeg2Rad);
    const float small = std::min(radii.x, radii.y);
    return [=](Vector2 p) {
        const Vector2 d = p - c;
        const Vector2 q{(d.x * co + d.y * si) / radii.x, (-d.x * si + d.y * co) / radii.y};
        return (q.Magnitude() - 1) * small;
    };
}

// A ring of the given wire thickness just inside shape's edge, as a shape.
Shape Ring(const Shape& shape, float thickness) {
    return Subtract(shape, Grow(shape, -thickness));
}

// A cell-sized tile, a little inset so neighbouring tiles keep a seam.
Shape Tile(const Bitmap& out, float inset, float corner) {
    const Vector2 half = Centre(out) - Vector2{inset, inset};
    return Box(Centre(out), half, corner);
}

void FillTile(Bitmap& out, const Shape& tile, Color base, float lighten, float darken) {
    const Vector2 c = Centre(out);
    FillOutlined(out, tile, VerticalGradient(Lighter(base, lighten), Darker(base, darken), 0, 2 * c.y), 0.04f,
                 Darker(base, 0.6f));
}

// Paints a picture into a square of side size (painting units) centred on centre, through its own
// bitmap, so that any look of the table can serve as a small badge or icon.
void PaintInset(Bitmap& out, Vector2 centre, float size, const std::function<void(Bitmap&)>& paint) {
    const float unit = static_cast<float>(std::min(out.width, out.height));
    const int   px = std::max(4, static_cast<int>(std::lround(size * unit)));
    Bitmap      icon(px, px);
    paint(icon);
    const int left = static_cast<int>(std::lround(centre.x * unit - px / 2.0f));
    const int top = static_cast<int>(std::lround(centre.y * unit - px / 2.0f));
    for (int y = 0; y < px; ++y)
        for (int x = 0; x < px; ++x) {
            const fe::Rgba p = icon.At(x, y);
            if (p.a && out.Contains(left + x, top + y)) out.Blend(left + x, top + y, fe::ToColor(p));
        }
}

// An arrow from tail to tip: a shaft and a head, outlined.
void PaintBigArrow(Bitmap& out, Vector2 tail, Vector2 tip, float width, Color fill, Color outline) {
    const Vector2 d = Normalized(tip - tail), side = Perpendicular(d);
    const Vector2 neck = tip - d * width * 1.3f;
    const Shape   head = Polygon({tip, neck + side * width * 1.2f, neck - side * width * 1.2f});
    const Shape   shaft = Segment(tail, neck + d * 0.01f, width);
    FillOutlined(out, Union(head, shaft), Solid(fill), std::max(0.02f, width * 0.22f), outline);
}

// A chevron pointing down: a V of the given stroke thickness, halfWidth wide each way and height tall.
Shape Chevron(Vector2 c, float halfWidth, float height, float thickness) {
    const auto wedge = [&](float lift) {
        return Polygon({{c.x - halfWidth, c.y - height / 2 - lift},
                        {c.x + halfWidth, c.y - height / 2 - lift},
                        {c.x, c.y + height / 2 - lift}});
    };
    return Subtract(wedge(0), wedge(thickness));
}

// A small arrowhead with its tip at tip, pointing along direction.
void PaintArrow(Bitmap& out, Vector2 tip, Vector2 direction) {
    const Vector2 side = Perpendicular(direction);
    const Vector2 back = tip - direction * 0.13f;
    const Shape   head = Polygon({tip, back + side * 0.1f, back - side * 0.1f});
    FillOutlined(out, head, Solid(Color::white()), 0.02f, kInk);
}

// A layered obstacle's count: that many inner rims, and the digit in the bottom-right corner where a
// piece on top leaves it visible.
void PaintLayerCount(Bitmap& out, const Shape& tile, int layers, Color rim, Color digit, Color digitOutline) {
    for (int i = 0; i < std::clamp(layers, 1, 3); ++i)
        StrokeShape(out, Grow(tile, -(0.06f + 0.045f * static_cast<float>(i))), 0.018f, rim);
    const Vector2 c = Centre(out);
    Label(out, std::to_string(layers), {c.x + 0.3f, c.y + 0.3f}, 0.18f, digit, true, 0.03f, digitOutline);
}

// A row of dots centred on centre.
void PaintDots(Bitmap& out, Vector2 centre, int count, float radius, Color color) {
    for (int i = 0; i < count; ++i) {
        const float x = centre.x + (static_cast<float>(i) - (count - 1) / 2.0f) * radius * 2.6f;
        FillOutlined(out, Circle({x, centre.y}, radius), Solid(color), radius * 0.35f, kInk);
    }
}

void PaintClock(Bitmap& out, Vector2 c, float r, Color rim) {
    FillOutlined(out, Circle(c, r), Solid(Color::Hex(0xFAFAFA)), r * 0.16f, rim);
    for (int h = 0; h < 12; h += 3) {
        const float a = static_cast<float>(h) * 30;
        FillShape(out, Segment(OnCircle(c, r * 0.62f, a), OnCircle(c, r * 0.76f, a), r * 0.09f), kInk);
    }
    FillShape(out, Segment(c, OnCircle(c, r * 0.55f, -90), r * 0.12f), kInk);
    FillShape(out, Segment(c, OnCircle(c, r * 0.42f, 0), r * 0.12f), kInk);
    FillShape(out, Circle(c, r * 0.1f), Color::Hex(0xE53935));
}

}  // namespace game::placeholder
