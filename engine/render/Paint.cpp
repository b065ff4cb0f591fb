// Paint: signed-distance shapes and their antialiased fills, outlines and labels.
#include "engine/render/Paint.h"

#include <algorithm>
#include <cmath>

#include "engine/sdl/SdlText.h"

namespace fe::paint {
namespace {

// Paints shapes by sampling distance functions. The builders return closures that give a distance
// at a point, the combinators wrap those closures, and nothing touches a bitmap until a fill or
// stroke runs. Both of these go through ForBand, which scales the distance to pixels and hands it
// on to become coverage for Blend. Label works apart from this: it blends a ready-made glyph
// bitmap.
float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}
float Length(Vector2 a) {
    return std::sqrt(Dot(a, a));
}

constexpr int kBlock = 8;

// Visits the pixels a band of the shape can touch, with each pixel's point in painting space and the
// shape's distance there in pixels. The bitmap is walked in blocks: a block whose centre lies farther
// from the band than the block's half diagonal is skipped. That is safe because every shape here gives
// at most the true distance (combinations by min and max only ever underestimate it).
template <class Band, class F>
void ForBand(const Bitmap& bitmap, const Band& band, F&& visit) {
    // The shorter side is one unit long, so multiplying a distance by unit gives pixels.
    const float unit = static_cast<float>(std::min(bitmap.width, bitmap.height));
    if (unit <= 0) return;
    // For 8-pixel blocks this is 8 * 0.7072 + 1 = 6.66 pixels. A new shape that overstates its
    // distance would lose whole blocks here and show square holes.
    const float reach = kBlock * 0.7072f + 1;  // half diagonal plus the antialiasing ramp, in pixels
    for (int by = 0; by < bitmap.height; by += kBlock)
        for (int bx = 0; bx < bitmap.width; bx += kBlock) {
            const Vector2 centre{(bx + kBlock / 2.0f) / unit, (by + kBlock / 2.0f) / unit};
            if (band(centre) * unit > reach) continue;
            const int yEnd = std::min(bitmap.height, by + kBlock), xEnd = std::min(bitmap.width, bx + kBlock);
            for (int y = by; y < yEnd; ++y)
                for (int x = bx; x < xEnd; ++x) {
                    // Sampled at the pixel's centre, hence the half.
                    const Vector2 p{(x + 0.5f) / unit, (y + 0.5f) / unit};
                    visit(x, y, p, band(p) * unit);
                }
        }
}

}  // namespace

Vector2 Extent(const Bitmap& bitmap) {
    // A 200×100 bitmap gives {2, 1}; the floor of 1 keeps an empty bitmap from dividing by zero.
    const float unit = static_cast<float>(std::max(1, std::min(bitmap.width, bitmap.height)));
    return {bitmap.width / unit, bitmap.height / unit};
}

Shape Circle(Vector2 center, float radius) {
    return [=](Vector2 p) { return Length(p - center) - radius; };
}

Shape Ellipse(Vector2 center, Vector2 radii) {
    // Close enough to a true distance near the edge, which is all antialiasing needs.
    const float small = std::min(radii.x, radii.y);
    return [=](Vector2 p) {
        const Vector2 q{(p.x - center.x) / radii.x, (p.y - center.y) / radii.y};
        // The smaller radius keeps the result at or below the true distance outside, as ForBand
        // needs: with radii 0.4 and 0.2, a point 0.1 past the long end gives (1.25 - 1) * 0.2 =
        // 0.05. Neither radius may be zero.
        return (Length(q) - 1) * small;
    };
}

Shape Box(Vector2 center, Vector2 half, float corner) {
    // The radius can't exceed the shorter half side, where the ends become fully round. half must
    // not be negative, since clamp needs its bounds in order.
    corner = std::clamp(corner, 0.0f, std::min(half.x, half.y));
    return [=](Vector2 p) {
        // q is measured from a box shrunk by corner, and taking corner off at the end rounds it
        // back out. With half {0.3, 0.2} and corner 0.1, the centre gives q = {-0.2, -0.1} and a
        // result of -0.1 - 0.1 = -0.2, the depth to the nearest side.
        const Vector2 q{std::fabs(p.x - center.x) - half.x + corner,
                        std::fabs(p.y - center.y) - half.y + corner};
        const Vector2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
        return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - corner;
    };
}

Shape Polygon(std::vector<Vector2> points) {
    return [pts = std::move(points)](Vector2 p) {
        // No points means far from everywhere, so a fill paints nothing and a Subtract removes
        // nothing.
        if (pts.empty()) return 1e9f;
        float d = Dot(p - pts[0], p - pts[0]);
        float sign = 1;
        for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i, ++i) {
            const Vector2 e = pts[j] - pts[i];
            const Vector2 w = p - pts[i];
            // Clamping t keeps the nearest point on the edge itself; the tiny floor lets a
            // repeated point act as an edge of no length instead of dividing by zero.
            const float   t = std::clamp(Dot(w, e) / std::max(Dot(e, e), 1e-12f), 0.0f, 1.0f);
            const Vector2 b = w - e * t;
            d = std::min(d, Dot(b, b));
            // Counts the edges crossed to one side of p; an odd count leaves sign negative,
            // meaning inside. Using >= at one end and < at the other counts a corner shared by two
            // edges once. The points may run in either direction.
            const bool c1 = p.y >= pts[i].y, c2 = p.y<pts[j].y, c3 = e.x * w.y> e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
        }
        return sign * std::sqrt(d);
    };
}

Shape RegularPolygon(Vector2 center, float radius, int sides, float rotationDegrees) {
    std::vector<Vector2> pts;
    for (int i = 0; i < sides; ++i) {
        // With y down, -90 degrees puts the first corner straight above center, and positive
        // rotation turns clockwise.
        const float a = (rotationDegrees - 90 + 360.0f * i / sides) * kDeg2Rad;
        pts.push_back({center.x + radius * std::cos(a), center.y + radius * std::sin(a)});
    }
    return Polygon(std::move(pts));
}

Shape Star(Vector2 center, float outerRadius, float innerRadius, int points, float rotationDegrees) {
    std::vector<Vector2> pts;
    // Even corners lie on the outer radius and odd ones on the inner: 5 points make 10 corners, 36
    // degrees apart.
    for (int i = 0; i < points * 2; ++i) {
        const float r = i % 2 == 0 ? outerRadius : innerRadius;
        const float a = (rotationDegrees - 90 + 180.0f * i / points) * kDeg2Rad;
        pts.push_back({center.x + r * std::cos(a), center.y + r * std::sin(a)});
    }
    return Polygon(std::move(pts));
}

Shape Heart(Vector2 center, float radius) {
    // The lobes reach 0.46 + 0.52 = 0.98 of radius to each side. The heart runs from 0.74 of
    // radius above center to 0.92 below it, so center is not its middle in height.
    const float lobe = radius * 0.52f;
    Shape       left = Circle({center.x - radius * 0.46f, center.y - radius * 0.22f}, lobe);
    Shape       right = Circle({center.x + radius * 0.46f, center.y - radius * 0.22f}, lobe);
    Shape       tip = Polygon({{center.x - radius * 0.93f, center.y - radius * 0.05f},
                               {center.x + radius * 0.93f, center.y - radius * 0.05f},
                               {center.x, center.y + radius * 0.92f}});
    return Union(Union(std::move(left), std::move(right)), std::move(tip));
}

Shape Segment(Vector2 a, Vector2 b, float thickness) {
    return [=](Vector2 p) {
        const Vector2 e = b - a;
        // When a equals b, t is 0 and the shape is a disc of diameter thickness.
        const float   t = std::clamp(Dot(p - a, e) / std::max(Dot(e, e), 1e-12f), 0.0f, 1.0f);
        return Length(p - a - e * t) - thickness / 2;
    };
}

Shape Union(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](Vector2 p) { return std::min(a(p), b(p)); };
}

Shape Subtract(Shape a, Shape b) {
    // Negating b turns it inside out, so the max keeps what is in a and outside b.
    return [a = std::move(a), b = std::move(b)](Vector2 p) { return std::max(a(p), -b(p)); };
}

Shape Intersect(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](Vector2 p) { return std::max(a(p), b(p)); };
}

Shape Grow(Shape shape, float distance) {
    return [s = std::move(shape), distance](Vector2 p) { return s(p) - distance; };
}

Shape Translate(Shape shape, Vector2 offset) {
    // The sample point moves back by offset, which moves the shape forward.
    return [s = std::move(shape), offset](Vector2 p) { return s(p - offset); };
}

Fill Solid(Color color) {
    return [color](Vector2) { return color; };
}

Fill VerticalGradient(Color top, Color bottom, float y0, float y1) {
    return [=](Vector2 p) {
        // If y1 is not below y0 on the picture, the floor turns the gradient into a hard step at
        // y0.
        return Color::Lerp(top, bottom, Mathf::Clamp01((p.y - y0) / std::max(y1 - y0, 1e-6f)));
    };
}

void FillShape(Bitmap& bitmap, const Shape& shape, const Fill& fill) {
    ForBand(bitmap, shape, [&](int x, int y, Vector2 p, float d) {
        // A one-pixel ramp centred on the edge: d = -0.5 is full, 0 is half, 0.2 is 0.3 and 0.5 is
        // nothing.
        const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
        if (coverage > 0) bitmap.Blend(x, y, fill(p), coverage);
    });
}

void FillShape(Bitmap& bitmap, const Shape& shape, Color color) {
    FillShape(bitmap, shape, Solid(color));
}

void StrokeShape(Bitmap& bitmap, const Shape& shape, float width, Color color) {
    // Folds the distance around the band's middle line: for width 0.04, shape values of 0 and
    // -0.04 both give 0, and -0.02 gives -0.02.
    const auto band = [&](Vector2 p) { return std::fabs(shape(p) + width / 2) - width / 2; };
    ForBand(bitmap, band, [&](int x, int y, Vector2, float d) {
        const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
        if (coverage > 0) bitmap.Blend(x, y, color, coverage);
    });
}

void FillOutlined(Bitmap& bitmap, const Shape& shape, const Fill& fill, float outlineWidth, Color outline) {
    FillShape(bitmap, shape, fill);
    // A zero width has to be skipped, as StrokeShape would still leave a faint line along the
    // edge.
    if (outlineWidth > 0) StrokeShape(bitmap, shape, outlineWidth, outline);
}

void Label(Bitmap& bitmap, std::string_view text, Vector2 center, float height, Color color, bool bold,
           float outlineWidth, Color outline) {
    // A height of 0.36 on a 100-pixel shorter side asks for a font size of 36 / 0.72 = 50 pixels.
    const float unit = static_cast<float>(std::min(bitmap.width, bitmap.height));
    // Digits and capitals stand about 0.72 of the font's size tall.
    const int    pixelSize = std::max(4, static_cast<int>(std::lround(height * unit / 0.72f)));
    const int    outlinePx = static_cast<int>(std::lround(outlineWidth * unit));
    const Bitmap glyphs = RenderTextBitmap(text, pixelSize, bold, color, outlinePx, outline);
    if (glyphs.empty()) return;
    // Centre the ink, not the line box, so a digit sits in the middle whatever its font metrics.
    int minX = glyphs.width, minY = glyphs.height, maxX = -1, maxY = -1;
    // Fainter pixels don't count towards the ink box, though the last loop still blends them.
    for (int y = 0; y < glyphs.height; ++y)
        for (int x = 0; x < glyphs.width; ++x)
            if (glyphs.At(x, y).a > 24) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    if (maxX < 0) return;
    // The + 1 is there because maxX is inclusive: ink in columns 3 to 12 has its centre at 8, so a
    // centre at pixel 50 gives left = 42.
    const int left = static_cast<int>(std::lround(center.x * unit - (minX + maxX + 1) / 2.0f));
    const int top = static_cast<int>(std::lround(center.y * unit - (minY + maxY + 1) / 2.0f));
    for (int y = 0; y < glyphs.height; ++y)
        for (int x = 0; x < glyphs.width; ++x) {
            const Rgba g = glyphs.At(x, y);
            if (g.a) bitmap.Blend(left + x, top + y, ToColor(g));
        }
}

Color Lighter(Color c, float amount) {
    // White takes c's own alpha, so only the colour shifts.
    return Color::Lerp(c, Color(1, 1, 1, c.a), amount);
}
Color Darker(Color c, float amount) {
    return Color::Lerp(c, Color(0, 0, 0, c.a), amount);
}

}  // namespace fe::paint
