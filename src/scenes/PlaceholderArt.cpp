// PlaceholderArt: the table of stand-in looks — every piece colour has its own colour and shape, specials
// add a mark to their colour's piece, obstacles show their layer count, the board's rim hugs its edge,
// covers, generators and markers point the way they work, panels and buttons are framed.
#include "scenes/PlaceholderArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <utility>

#include "engine/render/Paint.h"
#include "engine/render/Sprite.h"
#include "scenes/FriendFigureArt.h"

namespace game {
namespace {

using fe::Bitmap;
using fe::Color;
using fe::Vector2;
using namespace fe::paint;

// ---- looks -----------------------------------------------------------------------------------------

enum class PieceShape { Circle = 0, Square = 1, Triangle = 2, Star = 3, Diamond = 4, Heart = 5 };

struct PieceLook {
    std::uint32_t color;
    PieceShape    shape;
};

// Indexed by piece colour.
constexpr PieceLook kPieceLooks[] = {
    {0xE53935, PieceShape::Circle},    // 0 red
    {0x1E88E5, PieceShape::Square},    // 1 blue
    {0x43A047, PieceShape::Triangle},  // 2 green
    {0xFDD835, PieceShape::Star},      // 3 yellow
    {0x8E24AA, PieceShape::Diamond},   // 4 purple
    {0xFB8C00, PieceShape::Heart},     // 5 orange
};
constexpr int       kPieceColors = static_cast<int>(sizeof(kPieceLooks) / sizeof(kPieceLooks[0]));
constexpr PieceLook kUnknownPiece = {0x9E9E9E, PieceShape::Circle};
// A badge's picture of "a special of any colour".
constexpr int kAnyColor = kPieceColors;

// Obstacle layers get darker as they get thicker.
constexpr std::uint32_t kBlockLayers[] = {0xC19A6B, 0x9C7650, 0x74553A};
constexpr std::uint32_t kExcrementLayers[] = {0x9A6A44, 0x85573A, 0x6E4630};
constexpr std::uint32_t kCellColors[] = {0x2B3553, 0x343F63};

struct ChainLook {
    const char*   name;  // "chain_blue_1", "chain_blue_link"
    std::uint32_t color;
};
constexpr ChainLook kChainLooks[] = {{"blue", 0x4FA3F7}, {"red", 0xEF5350}};

// World sizes of the board (a cell is 1.2 units) and of where it places its rim: a straight piece's
// middle stands kEdgeCentre from the centre of a square on the board's edge and kHoleEdgeCentre from
// the centre of a hole; a corner piece sits kCornerShift off its square's centre. One straight piece
// serves every side of the rim (opposite sides of a hole share its turn), so its band is symmetric about
// its middle. The cells are drawn over the rim: what shows of it is what lies outside them, kRimFrame
// wide beyond the board's edge squares, deeper into holes. Rim pieces are a little longer than a cell
// so that neighbours overlap instead of leaving a seam; the rim is opaque, so overlaps do not show.
constexpr float kCell = 1.2f;
constexpr float kEdgeCentre = 0.425f;
constexpr float kHoleEdgeCentre = 0.395f;
constexpr float kCornerShift = 0.015f;
constexpr float kRimFrame = 0.1f;
constexpr float kCellOverlap = 0.02f;  // cells overlap a little, so no seam between them lets the rim through
constexpr float kRimHalf = kCell / 2 - kEdgeCentre + kRimFrame;  // half the band, about the middle
constexpr float kRimLine = 0.05f;
constexpr float kRimOverlap = 0.03f;
constexpr float kRimMargin = kRimLine;  // clear round a band, for its line and antialiasing
constexpr float kRimEdgeWidth = 2 * (kRimHalf + kRimMargin);
// A corner piece reaches kRimHalf past its band's middle; its picture is square about the piece.
constexpr float kInnerCornerSize = 2 * (kHoleEdgeCentre + kRimHalf + kRimMargin);
constexpr float kOuterCornerSize = 2 * (kEdgeCentre - kCornerShift + kRimHalf + kRimMargin);

// A road's sides, as the stage text's road codes name them.
enum class Side { Up = 0, Down = 1, Left = 2, Right = 3 };
// Painting space runs y down.
constexpr Vector2 kSideDirections[] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};

struct RoadLook {
    Side from, to;  // the side a truck enters by, the side it leaves by
};
// By road code, from ROAD_U2D (3) to ROAD_D2R (14).
constexpr int      kFirstRoad = 3;
constexpr RoadLook kRoads[] = {
    {Side::Up, Side::Down}, {Side::Down, Side::Up},   {Side::Left, Side::Right}, {Side::Right, Side::Left},
    {Side::Left, Side::Up}, {Side::Left, Side::Down}, {Side::Right, Side::Up},   {Side::Right, Side::Down},
    {Side::Up, Side::Left}, {Side::Up, Side::Right},  {Side::Down, Side::Left},  {Side::Down, Side::Right},
};
constexpr int kLastRoad = kFirstRoad + static_cast<int>(sizeof(kRoads) / sizeof(kRoads[0])) - 1;

// The grass cover by its number: none (bare soil), grass, falling grass.
struct GrassLook {
    std::uint32_t ground;
    float         alpha;
    std::uint32_t blades;  // 0: no blades
    bool          chevrons;
};
constexpr GrassLook kGrassLooks[] = {
    {0x8D6E63, 0.45f, 0, false},
    {0x5DAE4F, 0.95f, 0x2E7D32, false},
    {0x9CCC65, 0.95f, 0x558B2F, true},
};

// The generator figure by state: it can make pieces, it cannot, its next piece is special.
struct GeneratorLook {
    std::uint32_t body, lamp;
};
constexpr GeneratorLook kGeneratorLooks[] = {
    {0x26A69A, 0x76FF03},
    {0x78909C, 0xE53935},
    {0xFFB300, 0xFFF176},
};

struct TeleportLook {
    const char*   name;
    std::uint32_t ring, inside;
};
constexpr TeleportLook kTeleportLooks[] = {{"teleport_start", 0xD81B60, 0x2A0A1C},
                                           {"teleport_end", 0x00ACC1, 0xB2EBF2}};

// The merge flashes of a special, in its own tint.
struct FlashLook {
    const char*   kind;
    std::uint32_t tint;
};
constexpr FlashLook kFlashLooks[] = {
    {"stripe", 0x4DD0E1}, {"package", 0xFFB74D}, {"marmalade", 0xF06292}, {"bomb", 0xB388FF}};
enum class Flash { Positive = 0, MergeOutside = 1, MergeTotal = 2 };
constexpr std::pair<const char*, Flash> kFlashes[] = {{"positive", Flash::Positive},
                                                      {"merge_outside", Flash::MergeOutside},
                                                      {"merge_total", Flash::MergeTotal}};

// What a generator makes, by its number: the sprite on its badge and the dots under it (how often a
// special comes, or when an ingredient does).
struct SourceBadge {
    const char* icon;
    int         dots;
};
constexpr SourceBadge kSourceSingles[] = {
    {"clock", 0},          // 2 ADD_TIMER
    {"hourglass", 0},      // 3 OLDING
    {"old", 0},            // 4 OLD
    {"ingredient_01", 0},  // 5 at start and after
    {"ingredient_01", 1},  // 6 only at start
    {"ingredient_01", 2},  // 7 only after
    {"ingredient_02", 0}, {"ingredient_02", 1}, {"ingredient_02", 2},
};
constexpr int kFirstSource = 2;
// From 11 on, four numbers a kind: always, every second, third and fourth move. A special's '#' stands for
// its colour, and a generator's special comes in any colour.
constexpr int         kFirstSourceGroup = 11;
constexpr const char* kSourceGroups[] = {"package_#",   "stripe_v_#", "stripe_h_#", "bomb",
                                         "marmalade_#", "robot",      "influenza",  "old"};
constexpr int         kLastSource = kFirstSourceGroup + 4 * static_cast<int>(std::size(kSourceGroups)) - 1;

// World sizes: the board's own sprites fill its 1.2-unit cells; pieces, their flashes and marks keep the
// piece's unit, which the board scales by 0.6.
struct SpriteSize {
    const char* pattern;  // '#' runs from first to last
    int         first, last;
    Vector2     size;
    float       border;  // nine-slice border, native pixels
};
constexpr Vector2    kCellSize{kCell, kCell};
constexpr Vector2    kPieceSize{1.75f, 1.75f};
constexpr SpriteSize kSizes[] = {
    {"panel", 0, 0, {2, 2}, 40},
    {"button", 0, 0, {3, 1}, 40},
    {"cell_#", 0, 1, {kCell + kCellOverlap, kCell + kCellOverlap}, 0},
    {"outline_1", 0, 0, {kRimEdgeWidth, kCell + kRimOverlap}, 0},
    {"outline_2", 0, 0, {kInnerCornerSize, kInnerCornerSize}, 0},
    {"outline_3", 0, 0, {kOuterCornerSize, kOuterCornerSize}, 0},
    {"block_#", 1, 3, kCellSize, 0},
    {"ice_#", 1, 3, kCellSize, 0},
    {"excrement_#", 1, 3, {1.1f, 1.1f}, 0},
    {"wire", 0, 0, kCellSize, 0},
    {"lite_wire", 0, 0, kCellSize, 0},
    {"solid", 0, 0, kCellSize, 0},
    {"thriving", 0, 0, kCellSize, 0},
    {"gravity_block", 0, 0, kCellSize, 0},
    {"time_block", 0, 0, kCellSize, 0},
    {"undestroyable_#", 0, 2, kCellSize, 0},
    {"truck", 0, 0, {1, 1}, 0},
    {"truck_target", 0, 0, kCellSize, 0},
    {"grass_#", 0, 2, kCellSize, 0},
    {"road_#", kFirstRoad, kLastRoad, kCellSize, 0},
    {"generator_#", 0, 2, {1.1f, 0.55f}, 0},
    {"source_#", kFirstSource, kLastSource, {0.4f, 0.4f}, 0},
    {"teleport_start", 0, 0, {1, 0.45f}, 0},
    {"teleport_end", 0, 0, {1, 0.45f}, 0},
    {"square_mask", 0, 0, kCellSize, 0},
    {"square_focus", 0, 0, kCellSize, 0},
    {"hint_arrow", 0, 0, kCellSize, 0},
    {"arrow_ingredients", 0, 0, {0.5f, 0.5f}, 0},
    {"time_plus_5", 0, 0, {0.5f, 0.5f}, 0},
    {"bling", 0, 0, {1.2f, 1.2f}, 0},
    // Pieces: the board scales them by 0.6, so this fills most of a cell.
    {"item_#", 0, 5, kPieceSize, 0},
    {"item_closed_#", 0, 5, kPieceSize, 0},
    {"item_positive_#", 0, 5, kPieceSize, 0},
    {"item_positive_closed_#", 0, 5, kPieceSize, 0},
    {"stripe_h_#", 0, 5, kPieceSize, 0},
    {"stripe_h_closed_#", 0, 5, kPieceSize, 0},
    {"stripe_v_#", 0, 5, kPieceSize, 0},
    {"stripe_v_closed_#", 0, 5, kPieceSize, 0},
    {"package_#", 0, 5, kPieceSize, 0},
    {"package_closed_#", 0, 5, kPieceSize, 0},
    {"marmalade_#", 0, 5, kPieceSize, 0},
    {"marmalade_closed_#", 0, 5, kPieceSize, 0},
    {"bomb", 0, 0, kPieceSize, 0},
    {"bomb_closed", 0, 0, kPieceSize, 0},
    {"robot", 0, 0, kPieceSize, 0},
    {"old", 0, 0, kPieceSize, 0},
    {"influenza", 0, 0, kPieceSize, 0},
    {"ingredient_0#", 1, 2, kPieceSize, 0},
};
constexpr Vector2 kChainSize = kCellSize;
constexpr Vector2 kChainLinkSize{0.5f, 0.24f};
constexpr Vector2 kFlashSize{1.3f, 1.3f};

const Color kInk(0.1f, 0.1f, 0.15f);

const PieceLook& LookOf(int color) {
    return color >= 0 && color < kPieceColors ? kPieceLooks[color] : kUnknownPiece;
}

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
Shape Tile(const Bitmap& out, float inset = 0.03f, float corner = 0.08f) {
    const Vector2 half = Centre(out) - Vector2{inset, inset};
    return Box(Centre(out), half, corner);
}

void FillTile(Bitmap& out, const Shape& tile, Color base, float lighten = 0.2f, float darken = 0.2f) {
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

// ---- pieces ------------------------------------------------------------------------------------------

Shape PieceShapeOf(PieceShape shape, Vector2 c, float r) {
    switch (shape) {
        case PieceShape::Circle:
            return Circle(c, r * 0.92f);
        case PieceShape::Square:
            return Box(c, {r * 0.8f, r * 0.8f}, r * 0.24f);
        case PieceShape::Triangle:
            return Grow(RegularPolygon({c.x, c.y + r * 0.14f}, r * 0.92f, 3), r * 0.08f);
        case PieceShape::Star:
            return Grow(Star(c, r * 1.02f, r * 0.5f, 5), r * 0.04f);
        case PieceShape::Diamond:
            return Grow(RegularPolygon(c, r * 0.9f, 4), r * 0.06f);
        case PieceShape::Heart:
            return Heart({c.x, c.y + r * 0.05f}, r * 0.98f);
    }
    return Circle(c, r);
}

// A glossy body: gradient, dark outline, a highlight near the top.
void PaintGlossy(Bitmap& out, const Shape& body, Color base, Vector2 c, float radius) {
    FillOutlined(out, body,
                 VerticalGradient(Lighter(base, 0.35f), Darker(base, 0.12f), c.y - radius, c.y + radius),
                 0.045f, Darker(base, 0.55f));
    FillShape(out,
              Intersect(Grow(body, -0.05f), Ellipse({c.x - radius * 0.22f, c.y - radius * 0.42f},
                                                    {radius * 0.42f, radius * 0.2f})),
              Color(1, 1, 1, 0.45f));
}

Shape PaintPiece(Bitmap& out, const PieceLook& look, float radius = 0.42f) {
    const Vector2 c = Centre(out);
    Shape         body = PieceShapeOf(look.shape, c, radius);
    PaintGlossy(out, body, Color::Hex(look.color), c, radius);
    return body;
}

enum class Eyes { None = 0, Open = 1, Closed = 2 };

// Two small eyes on a piece, so that a blink (the "_closed" look) can be seen.
void PaintEyes(Bitmap& out, Eyes eyes) {
    if (eyes == Eyes::None) return;
    const Vector2 c = Centre(out);
    for (const float side : {-1.0f, 1.0f}) {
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
    for (int ring = 0; ring < 4; ++ring)
        FillShape(out, Circle(c, 0.5f - 0.025f * static_cast<float>(ring)), Color(1, 1, 0.85f, 0.12f));
}

void PaintStripe(Bitmap& out, int color, bool horizontal) {
    const Vector2 c = Centre(out);
    const Shape   body = PaintPiece(out, LookOf(color), 0.36f);
    for (const float offset : {-0.09f, 0.09f}) {
        const Vector2 at = horizontal ? Vector2{c.x, c.y + offset} : Vector2{c.x + offset, c.y};
        const Vector2 half = horizontal ? Vector2{0.5f, 0.035f} : Vector2{0.035f, 0.5f};
        FillShape(out, Intersect(Grow(body, -0.03f), Box(at, half)), Color(1, 1, 1, 0.9f));
    }
    const Vector2 d = horizontal ? Vector2{1, 0} : Vector2{0, 1};
    PaintArrow(out, c + d * 0.48f, d);
    PaintArrow(out, c - d * 0.48f, -d);
}

void PaintPackage(Bitmap& out, int color) {
    const Vector2 c = Centre(out) + Vector2{0, 0.05f};
    const Color   base = Color::Hex(LookOf(color).color);
    const Shape   box = Box(c, {0.38f, 0.33f}, 0.06f);
    FillOutlined(out, box,
                 VerticalGradient(Lighter(base, 0.3f), Darker(base, 0.15f), c.y - 0.33f, c.y + 0.33f), 0.04f,
                 Darker(base, 0.55f));
    const Color ribbon(1, 1, 1, 0.92f);
    FillShape(out, Intersect(Grow(box, -0.035f), Box(c, {0.06f, 0.5f})), ribbon);
    FillShape(out, Intersect(Grow(box, -0.035f), Box(c, {0.5f, 0.06f})), ribbon);
    const Vector2 knot{c.x, c.y - 0.36f};
    for (const float side : {-1.0f, 1.0f})
        FillOutlined(out, Ellipse({knot.x + side * 0.1f, knot.y - 0.02f}, {0.1f, 0.06f}), Solid(ribbon),
                     0.02f, Color(0.3f, 0.3f, 0.35f));
    FillOutlined(out, Circle(knot, 0.05f), Solid(Color::white()), 0.02f, Color(0.3f, 0.3f, 0.35f));
}

void PaintMarmalade(Bitmap& out, int color) {
    const Vector2 c = Centre(out);
    for (const float side : {-1.0f, 1.0f})
        FillOutlined(out, Ellipse({c.x + side * 0.3f, c.y - 0.12f}, {0.16f, 0.1f}),
                     Solid(Color(1, 1, 1, 0.95f)), 0.025f, Color(0.35f, 0.4f, 0.5f));
    PaintPiece(out, LookOf(color), 0.3f);
    Label(out, "M", {c.x, c.y + 0.02f}, 0.22f, Color::white(), true, 0.035f, Color(0.15f, 0.15f, 0.2f));
}

void PaintColorBomb(Bitmap& out) {
    const Vector2 c = Centre(out) + Vector2{0, 0.04f};
    const Shape   ball = Circle(c, 0.38f);
    FillOutlined(out, Segment({c.x + 0.18f, c.y - 0.28f}, {c.x + 0.3f, c.y - 0.44f}, 0.07f),
                 Solid(Color::Hex(0x8D6E63)), 0.02f, Color::Hex(0x3E2723));
    FillShape(out, Star({c.x + 0.31f, c.y - 0.46f}, 0.09f, 0.04f, 6), Color::Hex(0xFFEB3B));
    FillOutlined(out, ball,
                 VerticalGradient(Color::Hex(0x4A5070), Color::Hex(0x151826), c.y - 0.38f, c.y + 0.38f),
                 0.04f, Color::Hex(0x05060A));
    for (int i = 0; i < kPieceColors; ++i) {
        const float a = (90.0f + 60.0f * static_cast<float>(i)) * fe::kDeg2Rad;
        FillShape(out, Circle({c.x + 0.2f * std::cos(a), c.y + 0.2f * std::sin(a)}, 0.065f),
                  Color::Hex(kPieceLooks[i].color));
    }
    FillShape(out, Ellipse({c.x - 0.12f, c.y - 0.2f}, {0.13f, 0.07f}), Color(1, 1, 1, 0.35f));
}

// The robot: a steel head with an antenna, square eyes and a grille.
void PaintRobot(Bitmap& out) {
    const Vector2 c = Centre(out) + Vector2{0, 0.05f};
    FillOutlined(out, Segment({c.x, c.y - 0.3f}, {c.x, c.y - 0.42f}, 0.05f), Solid(Color::Hex(0x90A4AE)),
                 0.015f, kInk);
    FillOutlined(out, Circle({c.x, c.y - 0.44f}, 0.055f), Solid(Color::Hex(0xFF5252)), 0.02f, kInk);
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
    FillShape(out, Segment({c.x - 0.04f, c.y}, {c.x + 0.04f, c.y}, 0.025f), kInk);
    FillShape(out, Ring(Ellipse({c.x, c.y + 0.2f}, {0.12f, 0.06f}), 0.02f),
              Darker(Color::Hex(0xBCAAA4), 0.5f));
}

// Influenza: a green virus with knobbed spikes and spots.
void PaintInfluenza(Bitmap& out) {
    const Vector2 c = Centre(out);
    const Color   base = Color::Hex(0x7CB342);
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * 45 + 22.5f;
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
    PaintGlossy(out, Ellipse(nut, {0.26f, 0.3f}), Color::Hex(0xD7A86E), nut, 0.3f);
    FillShape(out, Segment({c.x, c.y - 0.3f}, {c.x + 0.05f, c.y - 0.42f}, 0.05f), Color::Hex(0x4E342E));
    const Shape cap =
        Intersect(Ellipse({c.x, c.y - 0.08f}, {0.34f, 0.22f}), Box({c.x, c.y - 0.2f}, {0.4f, 0.14f}));
    FillOutlined(out, cap,
                 VerticalGradient(Color::Hex(0x8D6E63), Color::Hex(0x5D4037), c.y - 0.3f, c.y - 0.06f),
                 0.035f, Color::Hex(0x3E2723));
    for (const float x : {-0.16f, -0.05f, 0.06f, 0.17f})
        FillShape(out, Segment({c.x + x, c.y - 0.24f}, {c.x + x + 0.03f, c.y - 0.1f}, 0.02f),
                  Color::Hex(0x4E342E));
}

// ---- board -------------------------------------------------------------------------------------------

// Opaque to its very edge, so that nothing under the board (the rim lies under the cells) shows
// between two cells; a darker line inside the border draws the grid.
void PaintCell(Bitmap& out, int shade) {
    const Vector2 c = Centre(out);
    const Color   base = Color::Hex(kCellColors[shade % 2]);
    // The grid line sits on the cell's true side, in the strip its neighbour overlaps too.
    const float side = kCellOverlap / 2 / (kCell + kCellOverlap);
    FillShape(out, Box(c, c + Vector2{1, 1}), base);
    StrokeShape(out, Box(c, c - Vector2{side, side}, 0.03f), 0.02f, Darker(base, 0.35f));
    StrokeShape(out, Box(c, c - Vector2{side + 0.022f, side + 0.022f}, 0.02f), 0.01f, Lighter(base, 0.08f));
}

// The rim: a slate band with a bright line along its sides, within clip. unitWorld is the world size of
// one painting unit of this bitmap, so that every rim piece draws its lines equally thick.
void PaintRim(Bitmap& out, const Shape& band, float unitWorld, const Shape& clip) {
    const float line = kRimLine / unitWorld;
    FillShape(out, Intersect(band, clip), Color::Hex(0x4B5A8A));
    FillShape(out, Intersect(Subtract(Grow(band, line / 2), Grow(band, -line / 2)), clip),
              Color::Hex(0xDCE5FF));
}

// outline_1, a straight piece: unrotated it runs up and down through the middle of its picture.
void PaintRimEdge(Bitmap& out) {
    const Vector2 c = Centre(out);
    const Shape   everything = Box(c, c + Vector2{1, 1});
    PaintRim(out, Box(c, {kRimHalf / kRimEdgeWidth, c.y + 1}), kRimEdgeWidth, everything);
}

// A corner piece's band, in a picture spriteWorld units across: its middle stands middle world units
// from the piece's centre toward the corner at direction (signs of x and y, painting space), and it
// runs kRimHalf to either side of that. Its arms end armEnd world units back from the piece's centre,
// where the next piece takes over. outerCorner rounds the corner's far side, innerCorner its near one.
struct RimCornerLook {
    float   spriteWorld, middle, armEnd;
    Vector2 direction;
    float   innerCorner, outerCorner;
};
// outline_2 sits on a hole's centre, its band along the hole's left and top sides; outline_3 sits a
// little off its square's centre, an L round the bottom-right that lines up with the straight pieces
// and rounds the square's corner at the rim's own width.
constexpr RimCornerLook kInnerRimCorner{kInnerCornerSize, kHoleEdgeCentre, (kCell + kRimOverlap) / 2,
                                        {-1, -1},         0.12f,           0};
constexpr RimCornerLook kOuterRimCorner{
    kOuterCornerSize, kEdgeCentre - kCornerShift, (kCell + kRimOverlap) / 2 + kCornerShift, {1, 1}, 0,
    kRimFrame};

void PaintRimCorner(Bitmap& out, const RimCornerLook& look) {
    const Vector2   c = Centre(out);
    constexpr float far = 4;
    const float     unit = look.spriteWorld;
    // Everything up to reach toward the corner, on both axes, running far back the other way.
    const auto upTo = [&](float reachWorld, float corner) {
        return Box(c + look.direction * (reachWorld / unit - far), {far, far}, corner / unit);
    };
    // Everything from armEnd back from the centre on, on both axes, running far toward the corner.
    const Shape arms = Box(c + look.direction * (far - look.armEnd / unit), {far, far});
    const Shape band = Subtract(upTo(look.middle + kRimHalf, look.outerCorner),
                                upTo(look.middle - kRimHalf, look.innerCorner));
    PaintRim(out, band, unit, arms);
}

void PaintOutline(Bitmap& out, int piece) {
    switch (piece) {
        case 2:
            PaintRimCorner(out, kInnerRimCorner);
            break;
        case 3:
            PaintRimCorner(out, kOuterRimCorner);
            break;
        default:
            PaintRimEdge(out);
            break;
    }
}

// ---- obstacles ---------------------------------------------------------------------------------------

// A base block lies under the piece: a tile with cracks whose count shows round the piece.
void PaintBlock(Bitmap& out, int layers) {
    const Vector2 c = Centre(out);
    const Color   base = Color::Hex(kBlockLayers[std::clamp(layers, 1, 3) - 1]);
    const Shape   tile = Tile(out);
    FillTile(out, tile, base);
    const Color crack = Darker(base, 0.5f);
    FillShape(out, Segment({c.x - 0.38f, c.y - 0.34f}, {c.x - 0.22f, c.y - 0.2f}, 0.025f), crack);
    FillShape(out, Segment({c.x + 0.38f, c.y - 0.16f}, {c.x + 0.24f, c.y - 0.3f}, 0.025f), crack);
    PaintLayerCount(out, tile, layers, Lighter(base, 0.35f), Color::white(), Darker(base, 0.7f));
}

void PaintIce(Bitmap& out, int layers) {
    const Vector2 c = Centre(out);
    const Shape   tile = Tile(out, 0.03f, 0.06f);
    const float   a = 0.3f + 0.12f * static_cast<float>(std::clamp(layers, 1, 3));
    FillOutlined(out, tile, VerticalGradient(Color(0.85f, 0.95f, 1, a), Color(0.45f, 0.7f, 0.95f, a), 0, 1),
                 0.035f, Color(1, 1, 1, 0.9f));
    FillShape(out, Segment({c.x - 0.36f, c.y - 0.06f}, {c.x - 0.1f, c.y - 0.36f}, 0.04f),
              Color(1, 1, 1, 0.7f));
    FillShape(out, Segment({c.x - 0.3f, c.y + 0.2f}, {c.x + 0.22f, c.y - 0.3f}, 0.025f),
              Color(1, 1, 1, 0.45f));
    PaintLayerCount(out, tile, layers, Color(1, 1, 1, 0.75f), Color::Hex(0x0D47A1), Color::white());
}

// Excrement: a soft heap of one tier a layer.
void PaintExcrement(Bitmap& out, int layers) {
    const Vector2 c = Centre(out);
    const int     tiers = std::clamp(layers, 1, 3);
    const Color   base = Color::Hex(kExcrementLayers[tiers - 1]);
    const float   step = 0.17f, bottom = c.y + 0.12f + step * 0.5f * static_cast<float>(tiers - 1);
    for (int i = 0; i < tiers; ++i) {
        const float   w = 0.42f - 0.09f * static_cast<float>(i);
        const Vector2 at{c.x, bottom - step * static_cast<float>(i)};
        PaintGlossy(out, Ellipse(at, {w, 0.14f}), base, at, 0.14f);
    }
    const Vector2 tip{c.x + 0.03f, bottom - step * static_cast<float>(tiers) + 0.02f};
    FillOutlined(
        out,
        Polygon(
            {{tip.x - 0.1f, tip.y + 0.08f}, {tip.x + 0.1f, tip.y + 0.08f}, {tip.x + 0.06f, tip.y - 0.1f}}),
        Solid(base), 0.035f, Darker(base, 0.55f));
    for (const float side : {-1.0f, 1.0f})
        FillShape(out, Circle({c.x + side * 0.1f, bottom - 0.02f}, 0.035f), Color::white());
    Label(out, std::to_string(layers), {c.x + 0.36f, c.y + 0.36f}, 0.18f, Color::white(), true, 0.03f,
          Darker(base, 0.7f));
}

// A strand of chain from a to b: rings seen flat, bars seen edge-on, alternating.
void PaintChainStrand(Bitmap& out, Vector2 a, Vector2 b, Color metal, float link) {
    const Vector2 d = Normalized(b - a);
    const int     links = std::max(2, static_cast<int>(Vector2::Distance(a, b) / link));
    const Color   edge = Darker(metal, 0.6f);
    for (int i = 0; i <= links; ++i) {
        const Vector2 at = Vector2::Lerp(a, b, static_cast<float>(i) / static_cast<float>(links));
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
    const std::array<std::pair<Vector2, Vector2>, 3> strands{{{{c.x - r, c.y - r}, {c.x + r, c.y + r}},
                                                              {{c.x + r, c.y - r}, {c.x - r, c.y + r}},
                                                              {{c.x - r, c.y}, {c.x + r, c.y}}}};
    for (int i = 0; i < std::clamp(layers, 1, 3); ++i)
        PaintChainStrand(out, strands[static_cast<std::size_t>(i)].first,
                         strands[static_cast<std::size_t>(i)].second, metal, 0.16f);
    PaintPadlock(out, {c.x + 0.32f, c.y + 0.3f}, 0.3f, metal, layers);
}

// A chain's link to the chain beside it: unrotated it runs left to right across the cells' border.
void PaintChainLink(Bitmap& out, const ChainLook& look) {
    const Vector2 c = Centre(out);
    PaintChainStrand(out, {c.x - c.x * 0.7f, c.y}, {c.x + c.x * 0.7f, c.y}, Color::Hex(look.color), 0.48f);
}

// Wire: a fence over the piece. The thick one is a dense grey mesh in a frame; the light one a sparse
// copper mesh without.
void PaintWire(Bitmap& out, bool lite) {
    const Vector2 c = Centre(out);
    const Shape   tile = Tile(out, 0.05f, 0.06f);
    const Color   metal = lite ? Color::Hex(0xE0A060) : Color::Hex(0xB0BEC5);
    const float   spacing = lite ? 0.3f : 0.18f, thickness = lite ? 0.022f : 0.032f;
    if (!lite) FillShape(out, tile, Color(0.2f, 0.25f, 0.3f, 0.25f));
    for (float k = -1; k <= 1; k += spacing)
        for (const float slope : {1.0f, -1.0f}) {
            const Vector2 a{c.x + k - 0.6f, c.y - slope * 0.6f}, b{c.x + k + 0.6f, c.y + slope * 0.6f};
            FillShape(out, Intersect(Segment(a, b, thickness + 0.02f), tile), Darker(metal, 0.6f));
            FillShape(out, Intersect(Segment(a, b, thickness), tile), metal);
        }
    if (lite) return;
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
        const float y0 = c.y - 0.47f + 0.235f * static_cast<float>(row);
        if (row > 0) FillShape(out, Intersect(Segment({0, y0}, {1, y0}, 0.022f), tile), joint);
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
    for (int i = 0; i < 3; ++i) {
        const float a = -90 + 120 * static_cast<float>(i);
        FillOutlined(out, TiltedEllipse(OnCircle(c, 0.17f, a), {0.17f, 0.08f}, a),
                     Solid(Color::Hex(0x9CCC65)), 0.025f, Color::Hex(0x1B5E20));
    }
    FillOutlined(out, Circle(c, 0.06f), Solid(Color::Hex(0xFFEE58)), 0.02f, Color::Hex(0x1B5E20));
}

// Gravity block: heavy steel with an arrow down.
void PaintGravityBlock(Bitmap& out) {
    const Vector2 c = Centre(out);
    const Shape   tile = Tile(out);
    FillTile(out, tile, Color::Hex(0x5C6BC0), 0.25f, 0.3f);
    StrokeShape(out, Grow(tile, -0.07f), 0.02f, Color::Hex(0x9FA8DA));
    PaintBigArrow(out, {c.x, c.y - 0.28f}, {c.x, c.y + 0.32f}, 0.14f, Color::white(), Color::Hex(0x1A237E));
}

void PaintTimeBlock(Bitmap& out) {
    const Vector2 c = Centre(out);
    const Shape   tile = Tile(out);
    FillTile(out, tile, Color::Hex(0x4DB6AC), 0.25f, 0.25f);
    PaintClock(out, c, 0.3f, Color::Hex(0x00695C));
}

// The three looks of a block nothing breaks: an iron plate with rivets and braces, planks or a stud.
void PaintUndestroyable(Bitmap& out, int look) {
    const Vector2 c = Centre(out);
    const Shape   tile = Tile(out, 0.02f, 0.05f);
    const Color   base = Color::Hex(0x455A64);
    FillTile(out, tile, base, 0.15f, 0.35f);
    const Color ridge = Lighter(base, 0.25f), groove = Darker(base, 0.5f);
    switch (look % 3) {
        case 0:
            for (const float s : {1.0f, -1.0f}) {
                FillShape(out, Segment({c.x - 0.34f, c.y - s * 0.34f}, {c.x + 0.34f, c.y + s * 0.34f}, 0.1f),
                          groove);
                FillShape(out, Segment({c.x - 0.34f, c.y - s * 0.34f}, {c.x + 0.34f, c.y + s * 0.34f}, 0.06f),
                          ridge);
            }
            break;
        case 1:
            for (const float y : {-0.16f, 0.0f, 0.16f})
                FillShape(out, Box({c.x, c.y + y}, {0.36f, 0.05f}, 0.02f), y == 0 ? groove : ridge);
            break;
        default:
            FillOutlined(out, RegularPolygon(c, 0.24f, 4), Solid(ridge), 0.035f, groove);
            break;
    }
    for (const float x : {-1.0f, 1.0f})
        for (const float y : {-1.0f, 1.0f})
            FillOutlined(out, Circle({c.x + x * 0.39f, c.y + y * 0.39f}, 0.045f), Solid(Color::Hex(0xB0BEC5)),
                         0.015f, kInk);
}

// The truck: a box body and a blue cab, facing right.
void PaintTruck(Bitmap& out) {
    const Vector2 c = Centre(out) + Vector2{0, -0.02f};
    const Color   body = Color::Hex(0xFF7043), cab = Color::Hex(0x1E88E5);
    FillOutlined(out, Box({c.x - 0.1f, c.y - 0.02f}, {0.28f, 0.2f}, 0.04f),
                 VerticalGradient(Lighter(body, 0.3f), Darker(body, 0.15f), c.y - 0.22f, c.y + 0.18f), 0.035f,
                 Darker(body, 0.6f));
    FillOutlined(out, Box({c.x + 0.3f, c.y + 0.04f}, {0.13f, 0.14f}, 0.05f),
                 VerticalGradient(Lighter(cab, 0.3f), Darker(cab, 0.15f), c.y - 0.1f, c.y + 0.18f), 0.035f,
                 Darker(cab, 0.6f));
    FillShape(out, Box({c.x + 0.33f, c.y - 0.02f}, {0.06f, 0.05f}, 0.015f), Color::Hex(0xE1F5FE));
    for (const float x : {-0.24f, 0.06f, 0.3f}) {
        FillOutlined(out, Circle({c.x + x, c.y + 0.22f}, 0.08f), Solid(Color::Hex(0x263238)), 0.02f, kInk);
        FillShape(out, Circle({c.x + x, c.y + 0.22f}, 0.03f), Color::Hex(0xB0BEC5));
    }
}

// The truck's target: a bullseye with corner marks.
void PaintTruckTarget(Bitmap& out) {
    const Vector2 c = Centre(out);
    const Color   red = Color::Hex(0xE53935, 0.85f), white(1, 1, 1, 0.85f);
    for (int i = 0; i < 4; ++i)
        FillShape(out, Circle(c, 0.36f - 0.09f * static_cast<float>(i)), i % 2 ? white : red);
    for (const float x : {-1.0f, 1.0f})
        for (const float y : {-1.0f, 1.0f}) {
            const Vector2 k{c.x + x * 0.44f, c.y + y * 0.44f};
            FillShape(out, Segment(k, {k.x - x * 0.16f, k.y}, 0.05f), Color::Hex(0xFFEB3B));
            FillShape(out, Segment(k, {k.x, k.y - y * 0.16f}, 0.05f), Color::Hex(0xFFEB3B));
        }
}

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

// ---- marks over the board ------------------------------------------------------------------------------

void PaintSquareMask(Bitmap& out) {
    const Vector2 c = Centre(out);
    FillShape(out, Box(c, c, 0.03f), Color(0.02f, 0.02f, 0.08f, 0.6f));
}

void PaintSquareFocus(Bitmap& out) {
    const Vector2 c = Centre(out);
    const Shape   frame = Box(c, c - Vector2{0.03f, 0.03f}, 0.1f);
    FillShape(out, frame, Color(1, 0.95f, 0.6f, 0.18f));
    StrokeShape(out, frame, 0.07f, Color::Hex(0xFFEB3B));
    StrokeShape(out, Grow(frame, -0.07f), 0.02f, Color(1, 1, 1, 0.8f));
}

// The hint arrow points down to the square's lower edge; the board turns it toward the other square.
void PaintHintArrow(Bitmap& out) {
    const Vector2 c = Centre(out);
    PaintBigArrow(out, {c.x, c.y + 0.12f}, {c.x, c.y + 0.48f}, 0.1f, Color::white(), Color::Hex(0xF57C00));
}

// Where ingredients leave the board: a green double chevron pointing down.
void PaintIngredientArrow(Bitmap& out) {
    const Vector2 c = Centre(out);
    for (const float y : {-0.14f, 0.16f})
        FillOutlined(out, Chevron({c.x, c.y + y}, 0.4f, 0.36f, 0.16f), Solid(Color::Hex(0x76FF03)), 0.04f,
                     Color::Hex(0x1B5E20));
}

// The time bonus a piece carries: a clock with "+5" in the piece's lower-right corner.
void PaintTimeBonus(Bitmap& out) {
    const Vector2 at = Centre(out) + Vector2{0.22f, 0.22f};
    PaintClock(out, at, 0.24f, Color::Hex(0x0277BD));
    Label(out, "+5", {at.x, at.y + 0.02f}, 0.2f, Color::Hex(0xFFEB3B), true, 0.04f, kInk);
}

// Sparkles round a piece about to go off.
void PaintBling(Bitmap& out) {
    const Vector2 c = Centre(out);
    const Vector2 at[] = {{-0.3f, -0.28f}, {0.32f, -0.18f}, {0.22f, 0.32f}, {-0.26f, 0.26f}, {0.02f, -0.4f}};
    for (int i = 0; i < 5; ++i) {
        const float r = 0.1f - 0.015f * static_cast<float>(i % 3);
        FillShape(out, Star(c + at[i], r * 1.6f, r * 1.2f, 4), Color(1, 0.95f, 0.6f, 0.3f));
        FillShape(out, Star(c + at[i], r, r * 0.28f, 4), Color(1, 1, 0.9f, 0.95f));
    }
}

// A special's merge flash in its tint: a glow while lit, a burst ring round a merge, a full starburst.
void PaintFlash(Bitmap& out, Color tint, Flash flash) {
    const Vector2 c = Centre(out);
    switch (flash) {
        case Flash::Positive:
            for (int ring = 0; ring < 5; ++ring)
                FillShape(out, Circle(c, 0.48f - 0.05f * static_cast<float>(ring)), tint.WithAlpha(0.1f));
            StrokeShape(out, Circle(c, 0.44f), 0.03f, Lighter(tint, 0.5f).WithAlpha(0.8f));
            break;
        case Flash::MergeOutside:
            StrokeShape(out, Circle(c, 0.4f), 0.06f, tint.WithAlpha(0.9f));
            for (int i = 0; i < 12; ++i) {
                const float a = static_cast<float>(i) * 30;
                FillShape(out, Segment(OnCircle(c, 0.42f, a), OnCircle(c, 0.49f, a), 0.035f),
                          Lighter(tint, 0.4f));
            }
            break;
        case Flash::MergeTotal:
            FillShape(out, Circle(c, 0.46f), tint.WithAlpha(0.35f));
            FillShape(out, Star(c, 0.49f, 0.2f, 8), Lighter(tint, 0.3f).WithAlpha(0.85f));
            FillShape(out, Circle(c, 0.16f), Color(1, 1, 1, 0.9f));
            break;
    }
}

void PaintPanel(Bitmap& out) {
    const Vector2 e = Extent(out);
    FillOutlined(out, Box(e / 2, e / 2 - Vector2{0.02f, 0.02f}, 0.1f),
                 VerticalGradient(Color::Hex(0xFFF8E7), Color::Hex(0xF2DDB3), 0, e.y), 0.035f,
                 Color::Hex(0xA1782F));
}

void PaintButton(Bitmap& out) {
    const Vector2 e = Extent(out);
    const Shape   pill = Box(e / 2, {e.x / 2 - 0.03f, 0.46f}, 0.3f);
    FillOutlined(out, pill, VerticalGradient(Color::Hex(0x81C784), Color::Hex(0x2E7D32), 0, e.y), 0.05f,
                 Color::white());
    FillShape(out, Intersect(Grow(pill, -0.08f), Box({e.x / 2, 0.28f}, {e.x / 2, 0.12f})),
              Color(1, 1, 1, 0.3f));
}

// ---- the table -----------------------------------------------------------------------------------------

using PaintFn = fe::SpritePainterTable::PaintFn;

PaintFn Plain(void (*paint)(Bitmap&)) {
    return [paint](Bitmap& out, int) { paint(out); };
}

PaintFn Numbered(void (*paint)(Bitmap&, int)) {
    return [paint](Bitmap& out, int n) { paint(out, n); };
}

void AddPieces(fe::SpritePainterTable& t) {
    // Pieces: plain, blinking ("closed") and lit up ("positive"), the colour last.
    const auto piece = [](bool positive, Eyes eyes) {
        return [positive, eyes](Bitmap& out, int n) {
            if (positive) PaintHalo(out);
            PaintPiece(out, LookOf(n));
            PaintEyes(out, eyes);
        };
    };
    t.Add("item_#", piece(false, Eyes::Open));
    t.Add("item_closed_#", piece(false, Eyes::Closed));
    t.Add("item_positive_#", piece(true, Eyes::Open));
    t.Add("item_positive_closed_#", piece(true, Eyes::Closed));
    t.Add("stripe_h_#", [](Bitmap& out, int n) { PaintStripe(out, n, true); });
    t.Add("stripe_v_#", [](Bitmap& out, int n) { PaintStripe(out, n, false); });
    t.Add("package_#", Numbered(PaintPackage));
    t.Add("marmalade_#", Numbered(PaintMarmalade));
    t.Add("bomb", Plain(PaintColorBomb));
    t.Add("robot", Plain(PaintRobot));
    t.Add("old", Plain(PaintOld));
    t.Add("influenza", Plain(PaintInfluenza));
    t.Add("ingredient_01", Plain(PaintCherries));
    t.Add("ingredient_02", Plain(PaintAcorn));
    // Specials blink too; without eyes their closed look is their open one.
    for (const std::string kind : {"stripe_h_", "stripe_v_", "package_", "marmalade_"})
        t.Add(kind + "closed_#",
              [kind, open = t](Bitmap& out, int n) { open.Paint(kind + std::to_string(n), out); });
    t.Add("bomb_closed", Plain(PaintColorBomb));
}

void AddBoard(fe::SpritePainterTable& t) {
    t.Add("cell_#", Numbered(PaintCell));
    t.Add("outline_#", Numbered(PaintOutline));
    t.Add("block_#", Numbered(PaintBlock));
    t.Add("ice_#", Numbered(PaintIce));
    t.Add("excrement_#", Numbered(PaintExcrement));
    for (const ChainLook& look : kChainLooks) {
        const std::string prefix = std::string("chain_") + look.name + "_";
        t.Add(prefix + "#", [&look](Bitmap& out, int n) { PaintChain(out, look, n); });
        t.Add(prefix + "link", [&look](Bitmap& out, int) { PaintChainLink(out, look); });
    }
    t.Add("wire", [](Bitmap& out, int) { PaintWire(out, false); });
    t.Add("lite_wire", [](Bitmap& out, int) { PaintWire(out, true); });
    t.Add("solid", Plain(PaintSolid));
    t.Add("thriving", Plain(PaintThriving));
    t.Add("gravity_block", Plain(PaintGravityBlock));
    t.Add("time_block", Plain(PaintTimeBlock));
    t.Add("undestroyable_#", Numbered(PaintUndestroyable));
    t.Add("truck", Plain(PaintTruck));
    t.Add("truck_target", Plain(PaintTruckTarget));
    t.Add("grass_#", Numbered(PaintGrass));
    t.Add("road_#", Numbered(PaintRoad));
    t.Add("generator_#", Numbered(PaintGenerator));
    for (const TeleportLook& look : kTeleportLooks)
        t.Add(look.name, [&look](Bitmap& out, int) { PaintTeleport(out, look); });
}

// What a generator of number n makes, as a picture; false for a number without a badge.
bool SourceBadgeOf(int n, SourceBadge& badge) {
    if (n >= kFirstSource && n < kFirstSourceGroup) {
        badge = kSourceSingles[n - kFirstSource];
        return true;
    }
    if (n < kFirstSourceGroup || n > kLastSource) return false;
    const int k = n - kFirstSourceGroup;
    badge = {kSourceGroups[k / 4], k % 4 == 0 ? 0 : k % 4 + 1};
    return true;
}

void PaintHourglass(Bitmap& out) {
    const Vector2 c = Centre(out);
    const Shape   glass = Union(Polygon({{c.x - 0.28f, c.y - 0.38f}, {c.x + 0.28f, c.y - 0.38f}, c}),
                                Polygon({{c.x - 0.28f, c.y + 0.38f}, {c.x + 0.28f, c.y + 0.38f}, c}));
    FillOutlined(out, glass, Solid(Color::Hex(0xFFE082)), 0.05f, Color::Hex(0x6D4C41));
    for (const float y : {-0.42f, 0.42f})
        FillShape(out, Box({c.x, c.y + y}, {0.34f, 0.04f}, 0.02f), Color::Hex(0x6D4C41));
}

// A badge's icon: a clock, an hourglass, or a look of the table ('#' standing for "any colour").
void PaintSourceIcon(const fe::SpritePainterTable& icons, std::string icon, Bitmap& out) {
    if (icon == "clock") return PaintClock(out, Centre(out), 0.42f, Color::Hex(0x0277BD));
    if (icon == "hourglass") return PaintHourglass(out);
    if (const auto hash = icon.find('#'); hash != std::string::npos)
        icon.replace(hash, 1, std::to_string(kAnyColor));
    icons.Paint(icon, out);
}

void AddSources(fe::SpritePainterTable& t) {
    t.Add("source_#", [icons = t](Bitmap& out, int n) {
        SourceBadge badge{"", 0};
        const bool  known = SourceBadgeOf(n, badge);
        // The kinds from the first group on come in a rhythm: a gold rim.
        const Color rim = Color::Hex(n >= kFirstSourceGroup ? 0xFFA000 : 0x37474F);
        PaintSourceBadge(
            out,
            [&](Bitmap& b) {
                if (known) PaintSourceIcon(icons, badge.icon, b);
            },
            badge.dots, rim);
    });
}

void AddMarks(fe::SpritePainterTable& t) {
    t.Add("square_mask", Plain(PaintSquareMask));
    t.Add("square_focus", Plain(PaintSquareFocus));
    t.Add("hint_arrow", Plain(PaintHintArrow));
    t.Add("arrow_ingredients", Plain(PaintIngredientArrow));
    t.Add("time_plus_5", Plain(PaintTimeBonus));
    t.Add("bling", Plain(PaintBling));
    for (const FlashLook& look : kFlashLooks)
        for (const auto& [suffix, flash] : kFlashes)
            t.Add(std::string(look.kind) + "_" + suffix,
                  [tint = Color::Hex(look.tint), flash = flash](Bitmap& out, int) {
                      PaintFlash(out, tint, flash);
                  });
    t.Add("panel", Plain(PaintPanel));
    t.Add("button", Plain(PaintButton));
}

fe::SpritePainterTable MakeTable() {
    fe::SpritePainterTable t;
    AddPieces(t);
    AddBoard(t);
    AddSources(t);
    AddMarks(t);
    AddFriendFigureArt(t);
    return t;
}

// The rim's pieces meet along the board's edge: painted at twice the density, their bands line up
// to the pixel when the camera magnifies a small board.
constexpr float kRimPixelsPerUnit = 200;

void DefineSize(fe::SpriteLibrary& library, const std::string& name, Vector2 size, float border) {
    fe::Sprite sprite = library.Get(name);
    sprite.size = size;
    sprite.border = border;
    if (name.starts_with("outline_")) sprite.pixelsPerUnit = kRimPixelsPerUnit;
    library.Define(sprite);
}

}  // namespace

const fe::SpritePainterTable& PlaceholderArt() {
    static const fe::SpritePainterTable table = MakeTable();
    return table;
}

void InstallPlaceholderArt() {
    fe::SpriteLibrary& library = fe::SpriteLibrary::Current();
    library.SetPainter(PlaceholderArt().AsPainter(), kPlaceholderArtVersion);
    for (const SpriteSize& s : kSizes) {
        const std::string pattern = s.pattern;
        const auto        hash = pattern.find('#');
        if (hash == std::string::npos) {
            DefineSize(library, pattern, s.size, s.border);
            continue;
        }
        for (int n = s.first; n <= s.last; ++n)
            DefineSize(library, pattern.substr(0, hash) + std::to_string(n) + pattern.substr(hash + 1),
                       s.size, s.border);
    }
    for (const ChainLook& look : kChainLooks) {
        const std::string prefix = std::string("chain_") + look.name + "_";
        for (int n = 1; n <= 3; ++n) DefineSize(library, prefix + std::to_string(n), kChainSize, 0);
        DefineSize(library, prefix + "link", kChainLinkSize, 0);
    }
    for (const FlashLook& look : kFlashLooks)
        for (const auto& [suffix, flash] : kFlashes)
            DefineSize(library, std::string(look.kind) + "_" + suffix, kFlashSize, 0);
    DefineFriendFigureSizes(library);
}

std::vector<std::vector<std::string>> PlaceholderPieceRows() {
    std::vector<std::vector<std::string>> rows;
    for (const char* prefix : {"item_", "stripe_h_", "stripe_v_", "package_", "marmalade_"}) {
        auto& row = rows.emplace_back();
        for (int color = 0; color < kPieceColors; ++color) row.push_back(prefix + std::to_string(color));
    }
    rows.push_back({"bomb", "block_1", "block_2", "block_3", "ice_1", "ice_2"});
    return rows;
}

}  // namespace game
