// PlaceholderArt: the table of stand-in looks — every piece colour has its own colour and shape, specials
// add a mark to their colour's piece, obstacles show their layer count, panels and buttons are framed.
#include "scenes/PlaceholderArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/render/Paint.h"
#include "engine/render/Sprite.h"

namespace game {
namespace {

using fe::Bitmap;
using fe::Color;
using fe::Vector2;
using namespace fe::paint;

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

// Obstacle layers get darker as they get thicker.
constexpr std::uint32_t kBlockLayers[] = {0xC19A6B, 0x9C7650, 0x74553A};
constexpr std::uint32_t kCellColors[] = {0x2B3553, 0x343F63};

struct SpriteSize {
    const char* name;
    Vector2     size;
    float       border;  // nine-slice border, native pixels
};
constexpr SpriteSize kSizes[] = {
    {"panel", {2, 2}, 40},
    {"button", {3, 1}, 40},
};

const PieceLook& LookOf(int color) {
    return color >= 0 && color < kPieceColors ? kPieceLooks[color] : kUnknownPiece;
}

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

// A glossy piece: gradient body, dark outline, a highlight near the top.
Shape PaintPiece(Bitmap& out, const PieceLook& look, float radius = 0.42f) {
    const Vector2 c = Extent(out) / 2;
    const Color   base = Color::Hex(look.color);
    Shape         body = PieceShapeOf(look.shape, c, radius);
    FillOutlined(out, body,
                 VerticalGradient(Lighter(base, 0.35f), Darker(base, 0.12f), c.y - radius, c.y + radius),
                 0.045f, Darker(base, 0.55f));
    FillShape(out,
              Intersect(Grow(body, -0.05f), Ellipse({c.x - radius * 0.22f, c.y - radius * 0.42f},
                                                    {radius * 0.42f, radius * 0.2f})),
              Color(1, 1, 1, 0.45f));
    return body;
}

enum class Eyes { None = 0, Open = 1, Closed = 2 };

// Two small eyes on a piece, so that a blink (the "_closed" look) can be seen.
void PaintEyes(Bitmap& out, Eyes eyes) {
    if (eyes == Eyes::None) return;
    const Vector2 c = Extent(out) / 2;
    const Color   ink = Color(0.12f, 0.1f, 0.16f);
    for (const float side : {-1.0f, 1.0f}) {
        const Vector2 at{c.x + side * 0.11f, c.y + 0.03f};
        if (eyes == Eyes::Open) {
            FillShape(out, Ellipse(at, {0.055f, 0.07f}), Color::white());
            FillShape(out, Circle({at.x, at.y + 0.015f}, 0.03f), ink);
        } else {
            FillShape(out, Segment({at.x - 0.05f, at.y + 0.01f}, {at.x + 0.05f, at.y + 0.01f}, 0.025f), ink);
        }
    }
}

// A piece that lights up (the "_positive" look): a soft white halo behind it.
void PaintHalo(Bitmap& out) {
    const Vector2 c = Extent(out) / 2;
    for (int ring = 0; ring < 4; ++ring)
        FillShape(out, Circle(c, 0.5f - 0.025f * static_cast<float>(ring)), Color(1, 1, 0.85f, 0.12f));
}

void PaintArrow(Bitmap& out, Vector2 tip, Vector2 direction) {
    const Vector2 side{-direction.y, direction.x};
    const Vector2 back = tip - direction * 0.13f;
    const Shape   head = Polygon({tip, back + side * 0.1f, back - side * 0.1f});
    FillOutlined(out, head, Solid(Color::white()), 0.02f, Color(0.1f, 0.1f, 0.15f));
}

void PaintStripe(Bitmap& out, int color, bool horizontal) {
    const Vector2 c = Extent(out) / 2;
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
    const Vector2 c = Extent(out) / 2 + Vector2{0, 0.05f};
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
    const Vector2 c = Extent(out) / 2;
    for (const float side : {-1.0f, 1.0f})
        FillOutlined(out, Ellipse({c.x + side * 0.3f, c.y - 0.12f}, {0.16f, 0.1f}),
                     Solid(Color(1, 1, 1, 0.95f)), 0.025f, Color(0.35f, 0.4f, 0.5f));
    PaintPiece(out, LookOf(color), 0.3f);
    Label(out, "M", {c.x, c.y + 0.02f}, 0.22f, Color::white(), true, 0.035f, Color(0.15f, 0.15f, 0.2f));
}

void PaintColorBomb(Bitmap& out) {
    const Vector2 c = Extent(out) / 2 + Vector2{0, 0.04f};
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

void PaintBlock(Bitmap& out, int layers) {
    const Vector2 c = Extent(out) / 2;
    const Color   base = Color::Hex(kBlockLayers[std::clamp(layers, 1, 3) - 1]);
    const Shape   tile = Box(c, {0.46f, 0.46f}, 0.08f);
    FillOutlined(out, tile,
                 VerticalGradient(Lighter(base, 0.2f), Darker(base, 0.2f), c.y - 0.46f, c.y + 0.46f), 0.045f,
                 Darker(base, 0.6f));
    const Color crack = Darker(base, 0.5f);
    FillShape(out, Segment({c.x - 0.34f, c.y - 0.3f}, {c.x - 0.14f, c.y - 0.12f}, 0.025f), crack);
    FillShape(out, Segment({c.x + 0.36f, c.y + 0.22f}, {c.x + 0.16f, c.y + 0.34f}, 0.025f), crack);
    Label(out, std::to_string(layers), c, 0.36f, Color::white(), true, 0.05f, Darker(base, 0.7f));
}

void PaintIce(Bitmap& out, int layers) {
    const Vector2 c = Extent(out) / 2;
    const Shape   tile = Box(c, {0.46f, 0.46f}, 0.06f);
    const float   a = 0.35f + 0.15f * static_cast<float>(std::clamp(layers, 1, 3));
    FillOutlined(
        out, tile,
        VerticalGradient(Color(0.85f, 0.95f, 1, a), Color(0.45f, 0.7f, 0.95f, a), c.y - 0.46f, c.y + 0.46f),
        0.035f, Color(1, 1, 1, 0.9f));
    FillShape(out, Segment({c.x - 0.3f, c.y + 0.05f}, {c.x - 0.05f, c.y - 0.3f}, 0.04f),
              Color(1, 1, 1, 0.7f));
    FillShape(out, Segment({c.x - 0.25f, c.y + 0.25f}, {c.x + 0.2f, c.y - 0.2f}, 0.03f),
              Color(1, 1, 1, 0.5f));
    Label(out, std::to_string(layers), {c.x + 0.22f, c.y + 0.22f}, 0.2f, Color::Hex(0x0D47A1), true, 0.03f,
          Color::white());
}

void PaintCell(Bitmap& out, int shade) {
    const Vector2 c = Extent(out) / 2;
    FillShape(out, Box(c, {0.5f, 0.5f}, 0.04f), Color::Hex(kCellColors[shade % 2], 0.92f));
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

fe::SpritePainterTable MakeTable() {
    fe::SpritePainterTable t;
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
    t.Add("package_#", [](Bitmap& out, int n) { PaintPackage(out, n); });
    t.Add("marmalade_#", [](Bitmap& out, int n) { PaintMarmalade(out, n); });
    t.Add("bomb", [](Bitmap& out, int) { PaintColorBomb(out); });
    t.Add("block_#", [](Bitmap& out, int n) { PaintBlock(out, n); });
    t.Add("ice_#", [](Bitmap& out, int n) { PaintIce(out, n); });
    t.Add("cell_#", [](Bitmap& out, int n) { PaintCell(out, n); });
    t.Add("panel", [](Bitmap& out, int) { PaintPanel(out); });
    t.Add("button", [](Bitmap& out, int) { PaintButton(out); });
    // Specials blink too; without eyes their closed look is their open one.
    for (const std::string kind : {"stripe_h_", "stripe_v_", "package_", "marmalade_"})
        t.Add(kind + "closed_#",
              [kind, open = t](Bitmap& out, int n) { open.Paint(kind + std::to_string(n), out); });
    return t;
}

}  // namespace

const fe::SpritePainterTable& PlaceholderArt() {
    static const fe::SpritePainterTable table = MakeTable();
    return table;
}

void InstallPlaceholderArt() {
    fe::SpriteLibrary& library = fe::SpriteLibrary::Current();
    library.SetPainter(PlaceholderArt().AsPainter());
    for (const SpriteSize& s : kSizes) {
        fe::Sprite sprite = library.Get(s.name);
        sprite.size = s.size;
        sprite.border = s.border;
        library.Define(sprite);
    }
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
