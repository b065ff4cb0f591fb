// The placeholder looks of the heads-up display: the moves and clock icons of the limit, the score
// goal's trophy, the star marks of the score bar unlit and lit, and the bar's track.
#include "scenes/PlaceholderPainters.h"
#include "scenes/PlaceholderStrokes.h"

namespace game::placeholder {
namespace {

constexpr float kStarOuter = 0.46f;
constexpr float kStarInner = 0.2f;

}  // namespace

// Two arrows swapping, as a move does.
void PaintMovesIcon(Bitmap& out) {
    const Vector2 c = Centre(out);
    FillOutlined(out, Circle(c, 0.46f), Solid(Color::Hex(0xFFF3E0)), 0.05f, Color::Hex(0xE65100));
    PaintBigArrow(out, {c.x - 0.26f, c.y - 0.1f}, {c.x + 0.28f, c.y - 0.1f}, 0.12f, Color::Hex(0xFB8C00),
                  Color::Hex(0x6D4C41));
    PaintBigArrow(out, {c.x + 0.26f, c.y + 0.14f}, {c.x - 0.28f, c.y + 0.14f}, 0.12f, Color::Hex(0x43A047),
                  Color::Hex(0x6D4C41));
}

void PaintClockIcon(Bitmap& out) {
    PaintClock(out, Centre(out), 0.44f, Color::Hex(0x0277BD));
}

void PaintStarMark(Bitmap& out, const bool lit) {
    const Shape star = Star(Centre(out), kStarOuter, kStarInner, 5);
    if (lit)
        FillOutlined(out, star, VerticalGradient(Color::Hex(0xFFF176), Color::Hex(0xF9A825)), 0.05f,
                     Color::Hex(0x8D6E00));
    else
        FillOutlined(out, star, Solid(Color::Hex(0x5C6480)), 0.05f, Color::Hex(0x2B3150));
}

void PaintTrophy(Bitmap& out) {
    const Vector2 c = Centre(out);
    const Shape   cup =
        Union(Box({c.x, c.y - 0.12f}, {0.26f, 0.2f}, 0.12f), Box({c.x, c.y + 0.18f}, {0.06f, 0.14f}));
    FillOutlined(out, Union(cup, Box({c.x, c.y + 0.36f}, {0.22f, 0.06f}, 0.03f)),
                 VerticalGradient(Color::Hex(0xFFE082), Color::Hex(0xFFA000)), 0.045f, Color::Hex(0x8D6E00));
}

void PaintBarTrack(Bitmap& out) {
    const Vector2 e = Extent(out);
    FillOutlined(out, Box(e / 2, e / 2 - Vector2{0.02f, 0.02f}, 0.45f), Solid(Color::Hex(0x2B3150)), 0.06f,
                 Color::Hex(0xFFF8E7));
}

}  // namespace game::placeholder
