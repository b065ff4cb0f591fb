// The placeholder painter of the board itself: the chequered cells and the rim that runs round them.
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

}  // namespace game::placeholder
