// The placeholder painter of the square covers: grass and the truck's roads.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <utility>

#include "scenes/PlaceholderPainters.h"
#include "scenes/PlaceholderStrokes.h"

namespace game::placeholder {

// ---- covers ------------------------------------------------------------------------------------------

void PaintGrass(Bitmap& out, int kind) {
    const GrassLook& look = kGrassLooks[std::clamp(kind, 0, 2)];
    const Vector2    c = Centre(out);
    const Shape      tile = Tile(out, 0.02f, 0.06f);
    FillShape(out, tile, Color::Hex(look.ground, look.alpha));
    if (!look.blades) {
        for (int i = 0; i < 9; ++i)
            FillShape(
                out,
                Circle({c.x - 0.3f + 0.3f * static_cast<float>(i % 3), c.y - 0.3f + 0.3f * (i / 3)}, 0.03f),
                Color::Hex(0x5D4037, 0.6f));
        return;
    }
    const Color blade = Color::Hex(look.blades);
    for (int i = 0; i < 12; ++i) {
        const Vector2 root{c.x - 0.36f + 0.24f * static_cast<float>(i % 4) + (i / 4 % 2) * 0.1f,
                           c.y - 0.24f + 0.24f * static_cast<float>(i / 4)};
        FillShape(out, Segment(root, {root.x - 0.05f, root.y - 0.1f}, 0.03f), blade);
        FillShape(out, Segment(root, {root.x + 0.04f, root.y - 0.11f}, 0.03f), blade);
    }
    if (look.chevrons)
        for (const float y : {-0.1f, 0.12f})
            FillOutlined(out, Chevron({c.x, c.y + y}, 0.16f, 0.14f, 0.06f), Solid(Color::Hex(0xFFF59D)),
                         0.015f, Color::Hex(0x558B2F));
}

// A road from the side a truck enters by to the side it leaves by: straight across or a quarter turn
// round the corner between them, with arrows the way it runs.
void PaintRoad(Bitmap& out, int code) {
    if (code < kFirstRoad || code > kLastRoad) return;
    const RoadLook& road = kRoads[code - kFirstRoad];
    const Vector2   c = Centre(out);
    const Vector2   from = kSideDirections[static_cast<int>(road.from)],
                  to = kSideDirections[static_cast<int>(road.to)];
    const float   half = 0.2f;
    const bool    straight = from.x == -to.x && from.y == -to.y;
    const Vector2 corner = c + (from + to) * 0.5f;
    const Shape   cell = Box(c, c);
    const Shape   strip = straight ? Box(c, from.x != 0 ? Vector2{0.6f, half} : Vector2{half, 0.6f})
                                   : Subtract(Circle(corner, 0.5f + half), Circle(corner, 0.5f - half));
    const Shape   asphalt = Intersect(strip, cell);
    FillShape(out, asphalt, Color::Hex(0x546E7A, 0.95f));
    StrokeShape(out, asphalt, 0.025f, Color::Hex(0xECEFF1));
    // Points along the road's middle, from its entry (t 0) to its exit (t 1), and the way it runs there.
    const float a0 = std::atan2(c.y + from.y * 0.5f - corner.y, c.x + from.x * 0.5f - corner.x);
    float       sweep = std::atan2(c.y + to.y * 0.5f - corner.y, c.x + to.x * 0.5f - corner.x) - a0;
    if (sweep > fe::kPi) sweep -= 2 * fe::kPi;
    if (sweep < -fe::kPi) sweep += 2 * fe::kPi;
    for (const float t : {0.3f, 0.78f}) {
        Vector2 at, way;
        if (straight) {
            at = Vector2::Lerp(c + from * 0.5f, c + to * 0.5f, t);
            way = to;
        } else {
            const float a = a0 + sweep * t;
            at = corner + Vector2{std::cos(a), std::sin(a)} * 0.5f;
            way = Vector2{-std::sin(a), std::cos(a)} * (sweep > 0 ? 1.0f : -1.0f);
        }
        PaintArrow(out, at + way * 0.07f, way);
    }
}

}  // namespace game::placeholder
