// The placeholder painter of the pieces: each colour's shape and gloss, eyes, the specials' marks, the
// colourless pieces and the ingredients.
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

// ---- pieces ------------------------------------------------------------------------------------------

Shape PieceShapeOf(PieceShape shape, Vector2 c, float r) {
    // Each shape scales r by its own factor, since shapes with corners reach further than their
    // sides. At r = 0.42 the circle's radius is about 0.39, while the square's half side is about
    // 0.34 and its rounded corners reach about 0.43.
    switch (shape) {
        case PieceShape::Circle:
            return Circle(c, r * 0.92f);
        case PieceShape::Square:
            return Box(c, {r * 0.8f, r * 0.8f}, r * 0.24f);
        case PieceShape::Triangle:
            // An upright triangle reaches twice as far from its centre to the tip as to the base,
            // so the centre moves down by 0.14 r to bring the figure nearer the middle.
            return Grow(RegularPolygon({c.x, c.y + r * 0.14f}, r * 0.92f, 3), r * 0.08f);
        case PieceShape::Star:
            return Grow(Star(c, r * 1.02f, r * 0.5f, 5), r * 0.04f);
        case PieceShape::Diamond:
            return Grow(RegularPolygon(c, r * 0.9f, 4), r * 0.06f);
        case PieceShape::Heart:
            return Heart({c.x, c.y + r * 0.05f}, r * 0.98f);
    }
    // Reached only by a value that has no case above; the plain circle keeps every path returning
    // a shape.
    return Circle(c, r);
}

// A glossy body: gradient, dark outline, a highlight near the top.
void PaintGlossy(Bitmap& out, const Shape& body, Color base, Vector2 c, float radius) {
    // The gradient runs over the height given by c and radius, lighter at the top; the outline is
    // a darker shade of the same base, so one colour sets the whole look.
    FillOutlined(out, body,
                 VerticalGradient(Lighter(base, 0.35f), Darker(base, 0.12f), c.y - radius, c.y + radius),
                 0.045f, Darker(base, 0.55f));
    // Clipping to the body shrunk by 0.05 keeps the highlight off the outline whatever the shape.
    // With radius 0.42 the ellipse lies about 0.09 left of and 0.18 above the centre, and the clip
    // cuts what would stick out of a star or a triangle.
    FillShape(out,
              Intersect(Grow(body, -0.05f), Ellipse({c.x - radius * 0.22f, c.y - radius * 0.42f},
                                                    {radius * 0.42f, radius * 0.2f})),
              Color(1, 1, 1, 0.45f));
}

Shape PaintPiece(Bitmap& out, const PieceLook& look, float radius) {
    const Vector2 c = Centre(out);
    Shape         body = PieceShapeOf(look.shape, c, radius);
    PaintGlossy(out, body, Color::Hex(look.color), c, radius);
    return body;
}

// Two small eyes on a piece, so that a blink (the "_closed" look) can be seen.
void PaintEyes(Bitmap& out, Eyes eyes) {
    if (eyes == Eyes::None) return;
    const Vector2 c = Centre(out);
    for (const float side : {-1.0f, 1.0f}) {
        // Open and closed eyes share this centre, so a blink changes the eye without moving it.
        const Vector2 at{c.x + side * 0.11f, c.y + 0.03f};
        if (eyes == Eyes::Open) {
            FillShape(out, Ellipse(at, {0.055f, 0.07f}), Color::white());
            FillShape(out, Circle({at.x, at.y + 0.015f}, 0.03f), kInk);
        } else {
            FillShape(out, Segment({at.x - 0.05f, at.y + 0.01f}, {at.x + 0.05f, at.y + 0.01f}, 0.025f), kInk);
        }
    }
}

// A piece that lights up (the "_positive" look): a soft white halo behind it.
void PaintHalo(Bitmap& out) {
    const Vector2 c = Centre(out);
    // The discs have radii 0.5, 0.475, 0.45 and 0.425, and their faint alphas add up where they
    // overlap: one layer of 0.12 at the rim, about 0.4 in the middle. It has to be painted before
    // the piece, or it would veil it.
    for (int ring = 0; ring < 4; ++ring)
        FillShape(out, Circle(c, 0.5f - 0.025f * static_cast<float>(ring)), Color(1, 1, 0.85f, 0.12f));
}

void PaintStripe(Bitmap& out, int color, bool horizontal) {
    const Vector2 c = Centre(out);
    // Smaller than a plain piece, so that the arrows at 0.48 from the centre stand clear of most
    // of the body. The shape is kept to clip the bands.
    const Shape   body = PaintPiece(out, LookOf(color), 0.36f);
    for (const float offset : {-0.09f, 0.09f}) {
        const Vector2 at = horizontal ? Vector2{c.x, c.y + offset} : Vector2{c.x + offset, c.y};
        // The bands are longer than the body on purpose; the intersection cuts them to its
        // outline, 0.03 inside the edge. Each covers 0.055 to 0.125 from the middle, which leaves
        // a gap of 0.11 between the two.
        const Vector2 half = horizontal ? Vector2{0.5f, 0.035f} : Vector2{0.035f, 0.5f};
        FillShape(out, Intersect(Grow(body, -0.03f), Box(at, half)), Color(1, 1, 1, 0.9f));
    }
    // One direction serves both arrows: the second uses its negative for place and heading, so the
    // pair always points outwards along the bands.
    const Vector2 d = horizontal ? Vector2{1, 0} : Vector2{0, 1};
    PaintArrow(out, c + d * 0.48f, d);
    PaintArrow(out, c - d * 0.48f, -d);
}

void PaintPackage(Bitmap& out, int color) {
    // Everything is placed from a centre moved down by 0.05, which makes room for the bow above
    // the box.
    const Vector2 c = Centre(out) + Vector2{0, 0.05f};
    const Color   base = Color::Hex(LookOf(color).color);
    const Shape   box = Box(c, {0.38f, 0.33f}, 0.06f);
    FillOutlined(out, box,
                 VerticalGradient(Lighter(base, 0.3f), Darker(base, 0.15f), c.y - 0.33f, c.y + 0.33f), 0.04f,
                 Darker(base, 0.55f));
    const Color ribbon(1, 1, 1, 0.92f);
    // Both ribbons reach past the box and are cut to it, 0.035 inside, so its dark outline stays
    // whole.
    FillShape(out, Intersect(Grow(box, -0.035f), Box(c, {0.06f, 0.5f})), ribbon);
    FillShape(out, Intersect(Grow(box, -0.035f), Box(c, {0.5f, 0.06f})), ribbon);
    const Vector2 knot{c.x, c.y - 0.36f};
    for (const float side : {-1.0f, 1.0f})
        FillOutlined(out, Ellipse({knot.x + side * 0.1f, knot.y - 0.02f}, {0.1f, 0.06f}), Solid(ribbon),
                     0.02f, Color(0.3f, 0.3f, 0.35f));
    // The knot goes last: the two loops meet at its centre, and it covers their inner ends.
    FillOutlined(out, Circle(knot, 0.05f), Solid(Color::white()), 0.02f, Color(0.3f, 0.3f, 0.35f));
}

void PaintMarmalade(Bitmap& out, int color) {
    const Vector2 c = Centre(out);
    // The side ovals span 0.14 to 0.46 from the middle and come before the body, which hides their
    // inner ends.
    for (const float side : {-1.0f, 1.0f})
        FillOutlined(out, Ellipse({c.x + side * 0.3f, c.y - 0.12f}, {0.16f, 0.1f}),
                     Solid(Color(1, 1, 1, 0.95f)), 0.025f, Color(0.35f, 0.4f, 0.5f));
    PaintPiece(out, LookOf(color), 0.3f);
    Label(out, "M", {c.x, c.y + 0.02f}, 0.22f, Color::white(), true, 0.035f, Color(0.15f, 0.15f, 0.2f));
}

void PaintColorBomb(Bitmap& out) {
    const Vector2 c = Centre(out) + Vector2{0, 0.04f};
    const Shape   ball = Circle(c, 0.38f);
    // The fuse starts about 0.33 from the ball's centre, inside its radius of 0.38, and is painted
    // before the ball, so its lower end disappears behind it.
    FillOutlined(out, Segment({c.x + 0.18f, c.y - 0.28f}, {c.x + 0.3f, c.y - 0.44f}, 0.07f),
                 Solid(Color::Hex(0x8D6E63)), 0.02f, Color::Hex(0x3E2723));
    FillShape(out, Star({c.x + 0.31f, c.y - 0.46f}, 0.09f, 0.04f, 6), Color::Hex(0xFFEB3B));
    FillOutlined(out, ball,
                 VerticalGradient(Color::Hex(0x4A5070), Color::Hex(0x151826), c.y - 0.38f, c.y + 0.38f),
                 0.04f, Color::Hex(0x05060A));
    for (int i = 0; i < kPieceColors; ++i) {
        // Steps of 60 degrees spread the six piece colours over a full turn; a seventh colour
        // would land on the first. With y running down, 90 degrees is below the centre, so colour
        // 0 is at the bottom and colour 1 at 150 degrees, lower left.
        const float a = (90.0f + 60.0f * static_cast<float>(i)) * fe::kDeg2Rad;
        FillShape(out, Circle({c.x + 0.2f * std::cos(a), c.y + 0.2f * std::sin(a)}, 0.065f),
                  Color::Hex(kPieceLooks[i].color));
    }
    // Painted after the dots, so the shine lies over them as on glass.
    FillShape(out, Ellipse({c.x - 0.12f, c.y - 0.2f}, {0.13f, 0.07f}), Color(1, 1, 1, 0.35f));
}

// The robot: a steel head with an antenna, square eyes and a grille.
void PaintRobot(Bitmap& out) {
    const Vector2 c = Centre(out) + Vector2{0, 0.05f};
    FillOutlined(out, Segment({c.x, c.y - 0.3f}, {c.x, c.y - 0.42f}, 0.05f), Solid(Color::Hex(0x90A4AE)),
                 0.015f, kInk);
    FillOutlined(out, Circle({c.x, c.y - 0.44f}, 0.055f), Solid(Color::Hex(0xFF5252)), 0.02f, kInk);
    // The ears span 0.33 to 0.43 from the middle and the head is 0.34 half wide, so painting them
    // before the head tucks their inner edge under it.
    for (const float side : {-1.0f, 1.0f})
        FillOutlined(out, Box({c.x + side * 0.38f, c.y}, {0.05f, 0.11f}, 0.02f), Solid(Color::Hex(0x78909C)),
                     0.02f, kInk);
    const float r = 0.34f;
    PaintGlossy(out, Box(c, {r, 0.3f}, 0.08f), Color::Hex(0xB0BEC5), c, r);
    for (const float side : {-1.0f, 1.0f})
        FillOutlined(out, Box({c.x + side * 0.14f, c.y - 0.06f}, {0.065f, 0.065f}, 0.015f),
                     Solid(Color::Hex(0x00E5FF)), 0.02f, kInk);
    FillOutlined(out, Box({c.x, c.y + 0.15f}, {0.17f, 0.055f}, 0.02f), Solid(Color::Hex(0x37474F)), 0.015f,
                 kInk);
    // The bars run from 0.11 to 0.19 below the centre, inside the mouth plate, which spans 0.095
    // to 0.205.
    for (const float x : {-0.08f, 0.0f, 0.08f})
        FillShape(out, Segment({c.x + x, c.y + 0.11f}, {c.x + x, c.y + 0.19f}, 0.018f), Color::Hex(0xCFD8DC));
}

// The old piece: a pale, wrinkled face with spectacles.
void PaintOld(Bitmap& out) {
    const Vector2 c = Centre(out);
    PaintGlossy(out, Circle(c, 0.4f), Color::Hex(0xBCAAA4), c, 0.4f);
    for (const float side : {-1.0f, 1.0f}) {
        const Vector2 eye{c.x + side * 0.14f, c.y + 0.02f};
        FillOutlined(out, Circle(eye, 0.1f), Solid(Color(0.9f, 0.95f, 1, 0.6f)), 0.03f, kInk);
        FillShape(out, Circle(eye, 0.03f), kInk);
        FillShape(out,
                  Segment({eye.x - 0.08f, c.y - 0.14f}, {eye.x + 0.08f, c.y - 0.12f - side * 0.03f}, 0.04f),
                  Color::white());
    }
    // The bridge of the spectacles: the lenses have radius 0.1 and stand 0.14 from the middle, so
    // this line from -0.04 to 0.04 just joins them.
    FillShape(out, Segment({c.x - 0.04f, c.y}, {c.x + 0.04f, c.y}, 0.025f), kInk);
    FillShape(out, Ring(Ellipse({c.x, c.y + 0.2f}, {0.12f, 0.06f}), 0.02f),
              Darker(Color::Hex(0xBCAAA4), 0.5f));
}

// Influenza: a green virus with knobbed spikes and spots.
void PaintInfluenza(Bitmap& out) {
    const Vector2 c = Centre(out);
    const Color   base = Color::Hex(0x7CB342);
    for (int i = 0; i < 8; ++i) {
        // Angles are in degrees here; the half step of 22.5 keeps the eight spikes off the
        // vertical and the horizontal.
        const float a = static_cast<float>(i) * 45 + 22.5f;
        // Spikes start at 0.28, inside the body's radius of 0.32. The body is painted after the
        // loop and covers their roots, so the two must keep this order.
        FillOutlined(out, Segment(OnCircle(c, 0.28f, a), OnCircle(c, 0.42f, a), 0.05f),
                     Solid(Darker(base, 0.1f)), 0.015f, Darker(base, 0.6f));
        FillOutlined(out, Circle(OnCircle(c, 0.43f, a), 0.05f), Solid(Color::Hex(0xD4E157)), 0.015f,
                     Darker(base, 0.6f));
    }
    PaintGlossy(out, Circle(c, 0.32f), base, c, 0.32f);
    const Vector2 spots[] = {{-0.12f, 0.1f}, {0.14f, 0.06f}, {0.02f, -0.14f}, {-0.02f, 0.2f}};
    for (const Vector2 s : spots) FillShape(out, Circle(c + s, 0.05f), Darker(base, 0.35f));
}

// The first ingredient: a pair of cherries with a leaf.
void PaintCherries(Bitmap& out) {
    const Vector2 c = Centre(out);
    const Vector2 top{c.x + 0.04f, c.y - 0.36f};
    // The left cherry is finished before the right one, and they overlap by 0.08 in the middle, so
    // the right one lies in front. Each stalk ends 0.04 inside its own cherry, which is painted
    // straight after it and hides the end.
    for (const float side : {-1.0f, 1.0f}) {
        const Vector2 at{c.x + side * 0.16f, c.y + 0.14f};
        FillShape(out, Segment(top, {at.x, at.y - 0.16f}, 0.035f), Color::Hex(0x5D4037));
        PaintGlossy(out, Circle(at, 0.2f), Color::Hex(0xC2185B), at, 0.2f);
    }
    FillOutlined(out, TiltedEllipse({top.x + 0.12f, top.y + 0.02f}, {0.13f, 0.055f}, 20),
                 Solid(Color::Hex(0x66BB6A)), 0.02f, Color::Hex(0x1B5E20));
}

// The second ingredient: an acorn with its cap and stalk.
void PaintAcorn(Bitmap& out) {
    const Vector2 c = Centre(out) + Vector2{0, 0.04f};
    const Vector2 nut{c.x, c.y + 0.08f};
    // The nut goes before the cap, which then covers its top.
    PaintGlossy(out, Ellipse(nut, {0.26f, 0.3f}), Color::Hex(0xD7A86E), nut, 0.3f);
    FillShape(out, Segment({c.x, c.y - 0.3f}, {c.x + 0.05f, c.y - 0.42f}, 0.05f), Color::Hex(0x4E342E));
    // The box is wider than the ellipse and so only cuts its lower part away: the cap runs from
    // 0.3 to 0.06 above c with a flat lower edge, the same span the gradient below uses.
    const Shape cap =
        Intersect(Ellipse({c.x, c.y - 0.08f}, {0.34f, 0.22f}), Box({c.x, c.y - 0.2f}, {0.4f, 0.14f}));
    FillOutlined(out, cap,
                 VerticalGradient(Color::Hex(0x8D6E63), Color::Hex(0x5D4037), c.y - 0.3f, c.y - 0.06f),
                 0.035f, Color::Hex(0x3E2723));
    // The strokes lean 0.03 to the right and stay between 0.24 and 0.1 above c, within the cap, so
    // they need no clipping.
    for (const float x : {-0.16f, -0.05f, 0.06f, 0.17f})
        FillShape(out, Segment({c.x + x, c.y - 0.24f}, {c.x + x + 0.03f, c.y - 0.1f}, 0.02f),
                  Color::Hex(0x4E342E));
}

}  // namespace game::placeholder
