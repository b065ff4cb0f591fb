// The placeholder painter of the generators, their badges and the teleport markers.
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

// ---- generators and teleports ------------------------------------------------------------------------

// The generator figure over its cell's top: a frame with a window for what it makes and two lamps in
// its state's colours.
void PaintGenerator(Bitmap& out, int state) {
    const GeneratorLook& look = kGeneratorLooks[std::clamp(state, 0, 2)];
    const Vector2        c = Centre(out);
    const Color          body = Color::Hex(look.body), lamp = Color::Hex(look.lamp);
    const Shape          frame = Box(c, {c.x - 0.03f, 0.44f}, 0.2f);
    FillShape(out, frame, body.WithAlpha(0.3f));
    StrokeShape(out, frame, 0.1f, body);
    StrokeShape(out, frame, 0.025f, Darker(body, 0.6f));
    FillShape(out, Ring(Circle(c, 0.4f), 0.07f), Lighter(body, 0.25f));
    for (const float side : {-1.0f, 1.0f}) {
        const Vector2 at{c.x + side * (c.x - 0.25f), c.y};
        FillShape(out, Circle(at, 0.16f), lamp.WithAlpha(0.35f));
        FillOutlined(out, Circle(at, 0.1f), Solid(lamp), 0.025f, kInk);
    }
}

// A generator's badge: what it makes on a white disc, with its dots.
void PaintSourceBadge(Bitmap& out, const std::function<void(Bitmap&)>& icon, int dots, Color rim) {
    const Vector2 c = Centre(out);
    FillOutlined(out, Circle(c, 0.47f), Solid(Color(1, 1, 1, 0.92f)), 0.07f, rim);
    PaintInset(out, {c.x, c.y - (dots ? 0.05f : 0)}, dots ? 0.66f : 0.78f, icon);
    PaintDots(out, {c.x, c.y + 0.3f}, dots, 0.06f, Color::Hex(0xFFCA28));
}

void PaintTeleport(Bitmap& out, const TeleportLook& look) {
    const Vector2 c = Centre(out);
    const Color   ring = Color::Hex(look.ring);
    const Shape   portal = Ellipse(c, {c.x - 0.06f, 0.3f});
    FillShape(out, portal, Color::Hex(look.inside, 0.9f));
    StrokeShape(out, portal, 0.1f, ring);
    StrokeShape(out, Grow(portal, -0.16f), 0.04f, Lighter(ring, 0.4f));
    FillOutlined(out, Chevron({c.x, c.y + 0.02f}, 0.22f, 0.26f, 0.1f), Solid(Color::white()), 0.03f,
                 Darker(ring, 0.5f));
}

}  // namespace game::placeholder
