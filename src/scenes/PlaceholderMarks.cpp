// The placeholder painter of the marks over the board: mask, focus, arrows, the time bonus, sparkles, merge
// flashes, panels and buttons.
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

}  // namespace game::placeholder
