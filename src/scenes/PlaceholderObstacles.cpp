// The placeholder painter of the obstacle layers: blocks, ice, excrement, chains, wire, solid, thriving,
// gravity, time, undestroyable blocks and the truck.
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

// ---- obstacles ---------------------------------------------------------------------------------------

// A base block lies under the piece: a tile with cracks whose count shows round the piece.
void PaintBlock(Bitmap& out, int layers) {
    const Vector2 c = Centre(out);
    // The clamp guards the table's index: 0 layers take the first colour and 5 the third.
    // PaintLayerCount below still receives the number as given.
    const Color   base = Color::Hex(kBlockLayers[std::clamp(layers, 1, 3) - 1]);
    const Shape   tile = Tile(out);
    FillTile(out, tile, base);
    const Color crack = Darker(base, 0.5f);
    // Both cracks are there whatever the count; the colour and the layer marks tell the layers
    // apart. They keep to the upper corners, clear of the middle where the piece lies.
    FillShape(out, Segment({c.x - 0.38f, c.y - 0.34f}, {c.x - 0.22f, c.y - 0.2f}, 0.025f), crack);
    FillShape(out, Segment({c.x + 0.38f, c.y - 0.16f}, {c.x + 0.24f, c.y - 0.3f}, 0.025f), crack);
    PaintLayerCount(out, tile, layers, Lighter(base, 0.35f), Color::white(), Darker(base, 0.7f));
}

void PaintIce(Bitmap& out, int layers) {
    const Vector2 c = Centre(out);
    const Shape   tile = Tile(out, 0.03f, 0.06f);
    // More layers make the ice less transparent: the alpha is 0.42, 0.54 or 0.66 for one, two or
    // three, so the piece beneath still shows.
    const float   a = 0.3f + 0.12f * static_cast<float>(std::clamp(layers, 1, 3));
    FillOutlined(out, tile, VerticalGradient(Color(0.85f, 0.95f, 1, a), Color(0.45f, 0.7f, 0.95f, a), 0, 1),
                 0.035f, Color(1, 1, 1, 0.9f));
    FillShape(out, Segment({c.x - 0.36f, c.y - 0.06f}, {c.x - 0.1f, c.y - 0.36f}, 0.04f),
              Color(1, 1, 1, 0.7f));
    FillShape(out, Segment({c.x - 0.3f, c.y + 0.2f}, {c.x + 0.22f, c.y - 0.3f}, 0.025f),
              Color(1, 1, 1, 0.45f));
    // Painted after the streaks, so that they don't cross the marks.
    PaintLayerCount(out, tile, layers, Color(1, 1, 1, 0.75f), Color::Hex(0x0D47A1), Color::white());
}

// Excrement: a soft heap of one tier a layer.
void PaintExcrement(Bitmap& out, int layers) {
    const Vector2 c = Centre(out);
    const int     tiers = std::clamp(layers, 1, 3);
    const Color   base = Color::Hex(kExcrementLayers[tiers - 1]);
    // The lowest tier moves down by half a step for each further one, which keeps the heap centred
    // 0.12 below the middle. Three tiers lie at 0.29, 0.12 and -0.05 from the centre, and a single
    // one at 0.12.
    const float   step = 0.17f, bottom = c.y + 0.12f + step * 0.5f * static_cast<float>(tiers - 1);
    // Goes from the bottom up, each tier 0.09 narrower to either side. A step of 0.17 is less than
    // a tier's height of 0.28, so each overlaps the one below and no gap opens.
    for (int i = 0; i < tiers; ++i) {
        const float   w = 0.42f - 0.09f * static_cast<float>(i);
        const Vector2 at{c.x, bottom - step * static_cast<float>(i)};
        PaintGlossy(out, Ellipse(at, {w, 0.14f}), base, at, 0.14f);
    }
    // Nearly one step above the top tier, wherever that is: three tiers put it 0.2 above the
    // centre. The slight shift to the right makes the peak lean.
    const Vector2 tip{c.x + 0.03f, bottom - step * static_cast<float>(tiers) + 0.02f};
    FillOutlined(
        out,
        Polygon(
            {{tip.x - 0.1f, tip.y + 0.08f}, {tip.x + 0.1f, tip.y + 0.08f}, {tip.x + 0.06f, tip.y - 0.1f}}),
        Solid(base), 0.035f, Darker(base, 0.55f));
    // The two white dots sit on the lowest tier and come after the loop, as the tier above would
    // otherwise cover part of them.
    for (const float side : {-1.0f, 1.0f})
        FillShape(out, Circle({c.x + side * 0.1f, bottom - 0.02f}, 0.035f), Color::white());
    // Shows the number as given, not the clamped one: five layers read "5" on a heap of three
    // tiers.
    Label(out, std::to_string(layers), {c.x + 0.36f, c.y + 0.36f}, 0.18f, Color::white(), true, 0.03f,
          Darker(base, 0.7f));
}

// A strand of chain from a to b: rings seen flat, bars seen edge-on, alternating.
void PaintChainStrand(Bitmap& out, Vector2 a, Vector2 b, Color metal, float link) {
    // The two ends must differ, since the strand takes its direction from them.
    const Vector2 d = Normalized(b - a);
    // The length is cut to whole links, with at least two. A diagonal of PaintChain is about 1.13
    // long, which at 0.16 a link gives 7.
    const int     links = std::max(2, static_cast<int>(Vector2::Distance(a, b) / link));
    const Color   edge = Darker(metal, 0.6f);
    // The upper bound is included so that a link sits on both ends: 7 steps draw 8 links.
    for (int i = 0; i <= links; ++i) {
        const Vector2 at = Vector2::Lerp(a, b, static_cast<float>(i) / static_cast<float>(links));
        // Each link reaches a little more than half a link both ways from its middle, so
        // neighbours overlap and the strand looks joined.
        const Vector2 half = d * link * 0.55f;
        if (i % 2 == 0) {
            const Shape ring = Ring(Segment(at - half, at + half, link * 0.75f), link * 0.24f);
            FillOutlined(out, ring, Solid(metal), link * 0.08f, edge);
        } else {
            FillOutlined(out, Segment(at - half, at + half, link * 0.26f), Solid(Lighter(metal, 0.25f)),
                         link * 0.08f, edge);
        }
    }
}

// A padlock, the chains' mark, with the layer count on it.
void PaintPadlock(Bitmap& out, Vector2 c, float s, Color metal, int layers) {
    // The shackle goes first and the body covers its lower end. Every length is a multiple of s,
    // so the lock keeps its proportions: at s 0.3 the body is 0.27 wide.
    FillOutlined(out, Ring(Segment({c.x, c.y - s * 0.3f}, {c.x, c.y - s * 0.05f}, s * 0.75f), s * 0.14f),
                 Solid(Color::Hex(0xCFD8DC)), s * 0.05f, kInk);
    FillOutlined(out, Box({c.x, c.y + s * 0.18f}, {s * 0.45f, s * 0.34f}, s * 0.08f), Solid(metal), s * 0.07f,
                 Darker(metal, 0.6f));
    Label(out, std::to_string(layers), {c.x, c.y + s * 0.2f}, s * 0.42f, Color::white(), true, s * 0.06f,
          kInk);
}

// Chains: one strand a layer across the cell, and a padlock in the corner.
void PaintChain(Bitmap& out, const ChainLook& look, int layers) {
    const Vector2                                    c = Centre(out);
    const Color                                      metal = Color::Hex(look.color);
    const float                                      r = 0.4f;
    // The order decides what each count looks like: one layer is a single diagonal, two make a
    // cross and three add a bar through the middle.
    const std::array<std::pair<Vector2, Vector2>, 3> strands{{{{c.x - r, c.y - r}, {c.x + r, c.y + r}},
                                                              {{c.x + r, c.y - r}, {c.x - r, c.y + r}},
                                                              {{c.x - r, c.y}, {c.x + r, c.y}}}};
    // The clamp keeps the index within the three strands, and at least one is drawn even for 0.
    for (int i = 0; i < std::clamp(layers, 1, 3); ++i)
        PaintChainStrand(out, strands[static_cast<std::size_t>(i)].first,
                         strands[static_cast<std::size_t>(i)].second, metal, 0.16f);
    // Comes last so that no strand covers the number, which is the unclamped layer count.
    PaintPadlock(out, {c.x + 0.32f, c.y + 0.3f}, 0.3f, metal, layers);
}

// A chain's link to the chain beside it: unrotated it runs left to right across the cells' border.
void PaintChainLink(Bitmap& out, const ChainLook& look) {
    const Vector2 c = Centre(out);
    // The strand covers the middle 70 percent of the width. In a picture one unit wide that is
    // 0.7, less than two links of 0.48, so the minimum applies and it becomes ring, bar, ring.
    PaintChainStrand(out, {c.x - c.x * 0.7f, c.y}, {c.x + c.x * 0.7f, c.y}, Color::Hex(look.color), 0.48f);
}

// Wire: a fence over the piece. The thick one is a dense grey mesh in a frame; the light one a sparse
// copper mesh without.
void PaintWire(Bitmap& out, bool lite) {
    const Vector2 c = Centre(out);
    const Shape   tile = Tile(out, 0.05f, 0.06f);
    const Color   metal = lite ? Color::Hex(0xE0A060) : Color::Hex(0xB0BEC5);
    const float   spacing = lite ? 0.3f : 0.18f, thickness = lite ? 0.022f : 0.032f;
    // A faint dark veil, for the thick wire alone, painted before the mesh so that it dims the
    // piece and not the metal.
    if (!lite) FillShape(out, tile, Color(0.2f, 0.25f, 0.3f, 0.25f));
    // The offsets run a full unit to either side because slanted wires near the centre would leave
    // the corners bare. A spacing of 0.3 gives seven offsets, and so fourteen wires; 0.18 gives
    // twelve offsets.
    for (float k = -1; k <= 1; k += spacing)
        for (const float slope : {1.0f, -1.0f}) {
            const Vector2 a{c.x + k - 0.6f, c.y - slope * 0.6f}, b{c.x + k + 0.6f, c.y + slope * 0.6f};
            // A wider dark stroke under the bright one gives each wire an edge. Both are cut to
            // the tile, since the segments run past it.
            FillShape(out, Intersect(Segment(a, b, thickness + 0.02f), tile), Darker(metal, 0.6f));
            FillShape(out, Intersect(Segment(a, b, thickness), tile), metal);
        }
    // The frame and the corner studs below belong to the thick wire only.
    if (lite) return;
    // Painted after the mesh to cover the cut ends of the wires.
    StrokeShape(out, tile, 0.05f, Darker(metal, 0.2f));
    for (const float x : {-1.0f, 1.0f})
        for (const float y : {-1.0f, 1.0f})
            FillOutlined(out, Circle({c.x + x * 0.4f, c.y + y * 0.4f}, 0.045f), Solid(metal), 0.015f, kInk);
}

// Solid: an opaque stone of bricks.
void PaintSolid(Bitmap& out) {
    const Vector2 c = Centre(out);
    const Shape   tile = Tile(out);
    const Color   base = Color::Hex(0x90A4AE);
    FillTile(out, tile, base, 0.15f, 0.3f);
    const Color joint = Darker(base, 0.45f);
    for (int row = 0; row < 4; ++row) {
        // Four rows of 0.235 fill the height from -0.47 to 0.47 around the centre.
        const float y0 = c.y - 0.47f + 0.235f * static_cast<float>(row);
        // The first row needs no joint above it, as the tile's own edge closes it.
        if (row > 0) FillShape(out, Intersect(Segment({0, y0}, {1, y0}, 0.022f), tile), joint);
        // Every other row moves by 0.16, half the distance between two joints, so upright joints
        // never line up: they stand at -0.16 and 0.16 in one row, at 0 and 0.32 in the next.
        const float shift = row % 2 == 0 ? 0 : 0.16f;
        for (const float x : {c.x - 0.16f + shift, c.x + 0.16f + shift})
            FillShape(out, Intersect(Segment({x, y0 + 0.02f}, {x, y0 + 0.215f}, 0.022f), tile), joint);
    }
}

// Thriving: a mossy growth with fresh leaves, which spreads.
void PaintThriving(Bitmap& out) {
    const Vector2 c = Centre(out);
    const Shape   tile = Tile(out, 0.03f, 0.16f);
    const Color   base = Color::Hex(0x2E7D32);
    FillTile(out, tile, base, 0.1f, 0.25f);
    const Vector2 bumps[] = {{-0.25f, -0.22f}, {0.2f, -0.28f}, {-0.28f, 0.22f}, {0.26f, 0.2f}, {0, 0.02f}};
    for (const Vector2 b : bumps) FillShape(out, Circle(c + b, 0.11f), Color(0.55f, 0.8f, 0.4f, 0.45f));
    // The leaves point to -90, 30 and 150 degrees. Each is centred 0.17 out and is 0.17 long to
    // either side, so its inner tip reaches the middle.
    for (int i = 0; i < 3; ++i) {
        const float a = -90 + 120 * static_cast<float>(i);
        FillOutlined(out, TiltedEllipse(OnCircle(c, 0.17f, a), {0.17f, 0.08f}, a),
                     Solid(Color::Hex(0x9CCC65)), 0.025f, Color::Hex(0x1B5E20));
    }
    // Covers the point where the three leaves meet, so it has to come after them.
    FillOutlined(out, Circle(c, 0.06f), Solid(Color::Hex(0xFFEE58)), 0.02f, Color::Hex(0x1B5E20));
}

// Gravity block: heavy steel with an arrow down.
void PaintGravityBlock(Bitmap& out) {
    const Vector2 c = Centre(out);
    const Shape   tile = Tile(out);
    FillTile(out, tile, Color::Hex(0x5C6BC0), 0.25f, 0.3f);
    StrokeShape(out, Grow(tile, -0.07f), 0.02f, Color::Hex(0x9FA8DA));
    // The arrow runs from 0.28 above the centre to 0.32 below, on top of the inner border line.
    PaintBigArrow(out, {c.x, c.y - 0.28f}, {c.x, c.y + 0.32f}, 0.14f, Color::white(), Color::Hex(0x1A237E));
}

void PaintTimeBlock(Bitmap& out) {
    const Vector2 c = Centre(out);
    const Shape   tile = Tile(out);
    FillTile(out, tile, Color::Hex(0x4DB6AC), 0.25f, 0.25f);
    // The same clock drawing as on the time bonus, here larger and in the tile's own darker green.
    PaintClock(out, c, 0.3f, Color::Hex(0x00695C));
}

// The three looks of a block nothing breaks: an iron plate with rivets and braces, planks or a stud.
void PaintUndestroyable(Bitmap& out, int look) {
    const Vector2 c = Centre(out);
    const Shape   tile = Tile(out, 0.02f, 0.05f);
    const Color   base = Color::Hex(0x455A64);
    FillTile(out, tile, base, 0.15f, 0.35f);
    const Color ridge = Lighter(base, 0.25f), groove = Darker(base, 0.5f);
    // The remainder lets looks repeat: 3 is painted like 0 and 4 like 1. A negative look is
    // accepted too, as a remainder of -1 or -2 falls to the default.
    switch (look % 3) {
        case 0:
            for (const float s : {1.0f, -1.0f}) {
                // The sign picks the diagonal. A wide groove lies under a narrower ridge, so each
                // brace has a dark edge, and the second brace crosses over the first.
                FillShape(out, Segment({c.x - 0.34f, c.y - s * 0.34f}, {c.x + 0.34f, c.y + s * 0.34f}, 0.1f),
                          groove);
                FillShape(out, Segment({c.x - 0.34f, c.y - s * 0.34f}, {c.x + 0.34f, c.y + s * 0.34f}, 0.06f),
                          ridge);
            }
            break;
        case 1:
            // Three planks, 0.1 high with gaps of 0.06, of which the middle one is dark. Comparing
            // with 0 is exact here because the value comes straight from the list.
            for (const float y : {-0.16f, 0.0f, 0.16f})
                FillShape(out, Box({c.x, c.y + y}, {0.36f, 0.05f}, 0.02f), y == 0 ? groove : ridge);
            break;
        default:
            FillOutlined(out, RegularPolygon(c, 0.24f, 4), Solid(ridge), 0.035f, groove);
            break;
    }
    // The corner rivets are common to the three looks and stay clear of the braces' ends, which
    // stop at 0.34.
    for (const float x : {-1.0f, 1.0f})
        for (const float y : {-1.0f, 1.0f})
            FillOutlined(out, Circle({c.x + x * 0.39f, c.y + y * 0.39f}, 0.045f), Solid(Color::Hex(0xB0BEC5)),
                         0.015f, kInk);
}

// The truck: a box body and a blue cab, facing right.
void PaintTruck(Bitmap& out) {
    const Vector2 c = Centre(out) + Vector2{0, -0.02f};
    const Color   body = Color::Hex(0xFF7043), cab = Color::Hex(0x1E88E5);
    // The body ends at 0.18 and the cab begins at 0.17, so they overlap slightly and no gap shows.
    // The gradient's limits are the box's own top and bottom; moving the box means moving them
    // too.
    FillOutlined(out, Box({c.x - 0.1f, c.y - 0.02f}, {0.28f, 0.2f}, 0.04f),
                 VerticalGradient(Lighter(body, 0.3f), Darker(body, 0.15f), c.y - 0.22f, c.y + 0.18f), 0.035f,
                 Darker(body, 0.6f));
    FillOutlined(out, Box({c.x + 0.3f, c.y + 0.04f}, {0.13f, 0.14f}, 0.05f),
                 VerticalGradient(Lighter(cab, 0.3f), Darker(cab, 0.15f), c.y - 0.1f, c.y + 0.18f), 0.035f,
                 Darker(cab, 0.6f));
    FillShape(out, Box({c.x + 0.33f, c.y - 0.02f}, {0.06f, 0.05f}, 0.015f), Color::Hex(0xE1F5FE));
    // Two wheels under the body and one under the cab. They are painted last because they reach up
    // over the lower edge of both.
    for (const float x : {-0.24f, 0.06f, 0.3f}) {
        FillOutlined(out, Circle({c.x + x, c.y + 0.22f}, 0.08f), Solid(Color::Hex(0x263238)), 0.02f, kInk);
        FillShape(out, Circle({c.x + x, c.y + 0.22f}, 0.03f), Color::Hex(0xB0BEC5));
    }
}

// The truck's target: a bullseye with corner marks.
void PaintTruckTarget(Bitmap& out) {
    const Vector2 c = Centre(out);
    const Color   red = Color::Hex(0xE53935, 0.85f), white(1, 1, 1, 0.85f);
    // From the largest disc to the smallest, with radii 0.36, 0.27, 0.18 and 0.09, as each covers
    // the middle of the one before. Red comes first, so the centre is white.
    for (int i = 0; i < 4; ++i)
        FillShape(out, Circle(c, 0.36f - 0.09f * static_cast<float>(i)), i % 2 ? white : red);
    for (const float x : {-1.0f, 1.0f})
        for (const float y : {-1.0f, 1.0f}) {
            // The corner point of one mark. The signs turn both arms inward, so the same two
            // strokes serve the four corners.
            const Vector2 k{c.x + x * 0.44f, c.y + y * 0.44f};
            FillShape(out, Segment(k, {k.x - x * 0.16f, k.y}, 0.05f), Color::Hex(0xFFEB3B));
            FillShape(out, Segment(k, {k.x, k.y - y * 0.16f}, 0.05f), Color::Hex(0xFFEB3B));
        }
}

}  // namespace game::placeholder
