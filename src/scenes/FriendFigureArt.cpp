// FriendFigureArt: the companions' stand-in looks — a pig of its own shape and colour with its mark (a
// bowl, an eye patch, a snow cap, a blossom, a chili, a hanbok, an ice bowl), faces for the poses, and
// the skill effects.
#include "scenes/FriendFigureArt.h"

#include <fmt/format.h>

#include <array>
#include <string>

#include "engine/render/Paint.h"

namespace game {
namespace {

using fe::Bitmap;
using fe::Color;
using fe::Vector2;
using namespace fe::paint;

// Paints the companions' figures, their level parts, shadows and skill effects from simple shapes,
// without image files. AddFriendFigureArt registers painters under sprite names, and
// DefineFriendFigureSizes gives the same names their sizes from the FigureSprites list, so a name
// must agree in both. A torso's name carries the companion's number and the face; the number picks
// a row of kFriendLooks, which sets the colours and the body shape. Parts are laid out around the
// bitmap's centre, with y growing downward, and painted back to front, so the order of the calls
// decides what covers what.
enum class BodyShape { Circle, Wide, Square, Mountain, Heart, Hexagon, Tall, Diamond };

// Colours are 0xRRGGBB. The outline, ears, snout and legs are shades worked out from the body
// colour, so a new companion needs no more than these two colours, a shape and, if wanted, a mark.
struct FriendLook {
    std::uint32_t body;
    std::uint32_t accent;
    BodyShape     shape;
};

// By FD number.
constexpr std::array<FriendLook, kFDCount> kFriendLooks = {{
    {0xF8BBD0, 0x66BB6A, BodyShape::Circle},    // MINIBUTA: small and round
    {0xFFCCBC, 0x1E88E5, BodyShape::Wide},      // KAISENDON: seafood on a bowl
    {0xD7CCC8, 0x37474F, BodyShape::Square},    // SAMURAI: eye patch and topknot
    {0x90CAF9, 0xECEFF1, BodyShape::Mountain},  // FUJISAN: a snow-capped peak
    {0xF48FB1, 0xFCE4EC, BodyShape::Heart},     // SAKURA: a blossom
    {0xEF5350, 0x43A047, BodyShape::Hexagon},   // KIMUCHI: a chili
    {0xFFE0B2, 0xAB47BC, BodyShape::Tall},      // CHUGORI: hanbok stripes and a hair ornament
    {0xFFD54F, 0x4FC3F7, BodyShape::Diamond},   // MANGO: mango on shaved ice
}};

const Color kInk(0.12f, 0.1f, 0.12f);
const Color kTear = Color::Hex(0x81D4FA);

// A number outside the table falls back to row 0 instead of reading past the array, so -1 or
// kFDCount gives the look of MINIBUTA. The marks are chosen by the number itself, so such a figure
// would have no mark.
const FriendLook& LookOf(int fd) {
    return kFriendLooks[static_cast<std::size_t>(fd >= 0 && fd < kFDCount ? fd : 0)];
}

// Eyes, cheeks and snout sit at fixed offsets from c whatever the shape, so a new shape has to
// cover roughly 0.25 to each side of the centre and 0.17 below it.
Shape BodyOf(BodyShape shape, Vector2 c) {
    switch (shape) {
        case BodyShape::Circle:
            return Circle(c, 0.3f);
        case BodyShape::Wide:
            return Ellipse(c, {0.42f, 0.3f});
        case BodyShape::Square:
            return Box(c, {0.33f, 0.31f}, 0.12f);
        case BodyShape::Mountain:
            // A triangle of radius 0.4 reaches 0.4 up from its centre but only 0.2 down, so it is
            // set 0.04 lower to sit better around the face. Grow then adds 0.06 all round.
            return Grow(RegularPolygon({c.x, c.y + 0.04f}, 0.4f, 3), 0.06f);
        case BodyShape::Heart:
            return Heart(c, 0.38f);
        case BodyShape::Hexagon:
            return Grow(RegularPolygon(c, 0.35f, 6, 30), 0.04f);
        case BodyShape::Tall:
            return Ellipse(c, {0.29f, 0.38f});
        case BodyShape::Diamond:
            return Grow(RegularPolygon(c, 0.38f, 4), 0.06f);
    }
    // Reached just for a value that matches no case. The switch has no default, so a compiler can
    // warn when a new shape is left out.
    return Circle(c, 0.34f);
}

// ---- torso ------------------------------------------------------------------------------------------------

void PaintEars(Bitmap& out, Vector2 c, Color body) {
    for (const float side : {-1.0f, 1.0f}) {
        // The ear's base ends 0.18 above the centre, which is inside the body for a circle of
        // radius 0.3, and its tip leans outward by side. PaintTorso paints the ears before the
        // body so that the body hides the base.
        const Vector2 base{c.x + side * 0.18f, c.y - 0.22f};
        const Shape   ear = Polygon({{base.x - 0.09f, base.y + 0.04f},
                                     {base.x + side * 0.06f, base.y - 0.17f},
                                     {base.x + 0.09f, base.y + 0.04f}});
        FillOutlined(out, ear, Solid(Darker(body, 0.08f)), 0.03f, Darker(body, 0.55f));
    }
}

void PaintSnout(Bitmap& out, Vector2 c, Color body) {
    const Vector2 at{c.x, c.y + 0.09f};
    FillOutlined(out, Ellipse(at, {0.11f, 0.075f}), Solid(Lighter(body, 0.25f)), 0.025f, Darker(body, 0.5f));
    // Multiplying the offset by side mirrors one drawing to left and right, as the ears, eyes and
    // cheeks do.
    for (const float side : {-1.0f, 1.0f})
        FillShape(out, Ellipse({at.x + side * 0.04f, at.y}, {0.02f, 0.03f}), Darker(body, 0.55f));
}

void PaintOpenEye(Bitmap& out, Vector2 at, float pupil) {
    // The white goes first and the pupil on top, 0.01 lower. The pupil's radius must stay below
    // the white's 0.045 or it would spill over the edge.
    FillShape(out, Ellipse(at, {0.045f, 0.055f}), Color::white());
    FillShape(out, Circle({at.x, at.y + 0.01f}, pupil), kInk);
}

// The eyes (and a tear or a drop of sweat) of each face.
void PaintFace(Bitmap& out, Vector2 c, int face) {
    for (const float side : {-1.0f, 1.0f}) {
        const Vector2 at{c.x + side * 0.12f, c.y - 0.04f};
        switch (face) {
            case FriendFace::Blink:
                FillShape(out, Segment({at.x - 0.045f, at.y}, {at.x + 0.045f, at.y}, 0.022f), kInk);
                break;
            case FriendFace::Happy:
                // Two strokes meet at a point 0.045 above their outer ends, which makes the
                // upturned arch of a laughing eye.
                FillShape(out, Segment({at.x - 0.045f, at.y + 0.02f}, {at.x, at.y - 0.025f}, 0.022f), kInk);
                FillShape(out, Segment({at.x, at.y - 0.025f}, {at.x + 0.045f, at.y + 0.02f}, 0.022f), kInk);
                break;
            case FriendFace::Sad:
                // Both ends are mirrored by side, so on each eye the inner end is the higher one
                // and the outer end droops. Without the mirroring both eyes would slope the same
                // way.
                FillShape(out,
                          Segment({at.x - side * 0.045f, at.y - 0.02f}, {at.x + side * 0.04f, at.y + 0.02f},
                                  0.022f),
                          kInk);
                break;
            case FriendFace::Skill:
                FillOutlined(out, Star(at, 0.06f, 0.028f, 5), Solid(Color::Hex(0xFFEE58)), 0.012f, kInk);
                break;
            // Takes Tense, with its smaller pupil, and also a face number without a case of its
            // own, so an unknown face still gets plain open eyes.
            default:
                PaintOpenEye(out, at, face == FriendFace::Tense ? 0.016f : 0.026f);
                break;
        }
    }
    // Outside the loop so that it is painted once: a single tear under the left eye, not one for
    // each eye.
    if (face == FriendFace::Sad) FillShape(out, Ellipse({c.x - 0.15f, c.y + 0.05f}, {0.022f, 0.034f}), kTear);
    if (face == FriendFace::Tense)
        FillOutlined(out, Ellipse({c.x + 0.27f, c.y - 0.2f}, {0.03f, 0.045f}), Solid(kTear), 0.01f, kInk);
}

// Each companion's mark, over or under its body.
void PaintMarkBehind(Bitmap& out, int fd, Vector2 c, const FriendLook& look) {
    const Color accent = Color::Hex(look.accent);
    // The bowl starts 0.2 below the centre and is painted before the body, so the body hides the
    // middle of its rim and the figure seems to sit in it. Painted afterwards, it would cut across
    // the belly.
    if (fd == static_cast<int>(FD::KAISENDON) || fd == static_cast<int>(FD::MANGO)) {
        const Shape bowl = Polygon({{c.x - 0.36f, c.y + 0.2f},
                                    {c.x + 0.36f, c.y + 0.2f},
                                    {c.x + 0.24f, c.y + 0.42f},
                                    {c.x - 0.24f, c.y + 0.42f}});
        FillOutlined(out, bowl, Solid(accent), 0.03f, Darker(accent, 0.5f));
    }
}

// Runs last, over the finished face. The body shape is passed in so that marks lying on the body
// can be cut to its outline with Intersect.
void PaintMarkOver(Bitmap& out, int fd, Vector2 c, const Shape& body, const FriendLook& look) {
    const Color accent = Color::Hex(look.accent);
    switch (static_cast<FD>(fd)) {
        case FD::MINIBUTA:  // a sprout on its head
            FillOutlined(out, Ellipse({c.x + 0.05f, c.y - 0.33f}, {0.06f, 0.03f}), Solid(accent), 0.012f,
                         kInk);
            break;
        case FD::KAISENDON:  // slices of fish on its back
            for (const float x : {-0.16f, 0.0f, 0.16f})
                FillOutlined(out, Ellipse({c.x + x, c.y - 0.25f}, {0.07f, 0.035f}),
                             Solid(Color::Hex(0xFF7043)), 0.012f, kInk);
            break;
        case FD::SAMURAI:  // an eye patch and a topknot
            FillShape(out, Segment({c.x - 0.3f, c.y - 0.16f}, {c.x + 0.3f, c.y + 0.02f}, 0.02f), kInk);
            // The centre is that of the left eye in PaintFace, and the radius of 0.06 covers an
            // open eye of 0.045 by 0.055. If the eyes move, the patch has to move with them.
            FillShape(out, Circle({c.x - 0.12f, c.y - 0.04f}, 0.06f), kInk);
            FillOutlined(out, Ellipse({c.x, c.y - 0.36f}, {0.05f, 0.035f}), Solid(accent), 0.012f, kInk);
            break;
        case FD::FUJISAN:  // the snow cap of the peak
            // The polygon rises to 0.5 above the centre, beyond the peak, and its lower edge
            // zigzags between 0.13 and 0.2 above it. Cutting it with the body leaves snow that
            // follows the slopes instead of a block around the summit.
            FillShape(out,
                      Intersect(body, Polygon({{c.x - 0.3f, c.y - 0.5f},
                                               {c.x + 0.3f, c.y - 0.5f},
                                               {c.x + 0.2f, c.y - 0.14f},
                                               {c.x + 0.08f, c.y - 0.2f},
                                               {c.x - 0.04f, c.y - 0.13f},
                                               {c.x - 0.16f, c.y - 0.2f},
                                               {c.x - 0.22f, c.y - 0.14f}})),
                      accent);
            break;
        case FD::SAKURA:  // a blossom by its ear
            FillOutlined(out, Star({c.x + 0.24f, c.y - 0.24f}, 0.085f, 0.05f, 5), Solid(accent), 0.014f,
                         Color::Hex(0xC2185B));
            FillShape(out, Circle({c.x + 0.24f, c.y - 0.24f}, 0.02f), Color::Hex(0xFFEB3B));
            break;
        case FD::KIMUCHI:  // a chili on its head
            FillOutlined(out, Ellipse({c.x + 0.06f, c.y - 0.33f}, {0.09f, 0.03f}),
                         Solid(Color::Hex(0xC62828)), 0.012f, kInk);
            FillShape(out, Segment({c.x - 0.03f, c.y - 0.34f}, {c.x - 0.07f, c.y - 0.38f}, 0.02f), accent);
            break;
        case FD::CHUGORI:  // hanbok bands and a hair ornament
            // The bands lie 0.2, 0.27 and 0.34 below the centre, in accent, yellow and accent
            // again. Each box is wider than the body and is trimmed to its outline, so the stripes
            // end at the curve.
            for (int band = 0; band < 3; ++band)
                FillShape(out,
                          Intersect(body, Box({c.x, c.y + 0.2f + 0.07f * static_cast<float>(band)},
                                              {0.5f, 0.022f})),
                          band % 2 == 0 ? accent : Color::Hex(0xFFEE58));
            FillOutlined(out, Grow(RegularPolygon({c.x + 0.2f, c.y - 0.33f}, 0.05f, 4), 0.01f), Solid(accent),
                         0.01f, kInk);
            break;
        case FD::MANGO:  // a cube of mango on top
            FillOutlined(out, Box({c.x, c.y - 0.36f}, {0.06f, 0.05f}, 0.015f), Solid(Color::Hex(0xFB8C00)),
                         0.012f, kInk);
            break;
    }
}

// The order is the layering: bowl, ears, body, cheeks, snout, face, and the mark on top. Moving
// the ears after the body would show their bases, and moving the mark before the face would leave
// the eye patch under the eye.
void PaintTorso(Bitmap& out, int fd, int face) {
    const FriendLook& look = LookOf(fd);
    const Color       body = Color::Hex(look.body);
    const Vector2     c = Extent(out) / 2;
    const Shape       shape = BodyOf(look.shape, c);
    PaintMarkBehind(out, fd, c, look);
    PaintEars(out, c, body);
    FillOutlined(out, shape,
                 VerticalGradient(Lighter(body, 0.25f), Darker(body, 0.1f), c.y - 0.4f, c.y + 0.4f), 0.035f,
                 Darker(body, 0.55f));
    // The cheeks are mostly transparent, at 0.35, so the body's own colour shows through and one
    // pink suits all the looks.
    for (const float side : {-1.0f, 1.0f})
        FillShape(out, Ellipse({c.x + side * 0.2f, c.y + 0.05f}, {0.045f, 0.025f}),
                  Color(1, 0.4f, 0.5f, 0.35f));
    PaintSnout(out, c, body);
    PaintFace(out, c, face);
    PaintMarkOver(out, fd, c, shape, look);
}

// The leg has no face and is a little darker than the torso, so the two can be told apart where
// they meet.
void PaintLeg(Bitmap& out, int fd) {
    const Color body = Color::Hex(LookOf(fd).body);
    const float w = Extent(out).x;
    // Widths scale with the bitmap, but the heights are fixed and suit one that is 1 wide and 1.6
    // high, the ratio of the 0.25 by 0.4 given in FigureSprites. The leg spans 0.05 to 1.45 and
    // the foot below ends at 1.56, so a change of that ratio needs new numbers here.
    FillOutlined(out, Box({w / 2, 0.75f}, {w * 0.4f, 0.7f}, w * 0.3f), Solid(Darker(body, 0.12f)), 0.05f,
                 Darker(body, 0.55f));
    FillShape(out, Box({w / 2, 1.4f}, {w * 0.4f, 0.16f}, w * 0.15f), Darker(body, 0.6f));
}

// ---- level parts, shadows ---------------------------------------------------------------------------------

void PaintLevelPart(Bitmap& out, int level) {
    const Vector2 c = Extent(out) / 2;
    const Color   light = Color::Hex(0xF5F5F5);
    switch (level) {
        case 1:  // a leaf
            FillOutlined(out, Ellipse({c.x, c.y + 0.05f}, {0.3f, 0.16f}), Solid(light), 0.04f, kInk);
            FillShape(out, Segment({c.x - 0.25f, c.y + 0.05f}, {c.x + 0.25f, c.y + 0.05f}, 0.025f), kInk);
            break;
        case 2:  // a ribbon
            for (const float side : {-1.0f, 1.0f})
                FillOutlined(out,
                             Polygon({c, {c.x + side * 0.4f, c.y - 0.22f}, {c.x + side * 0.4f, c.y + 0.22f}}),
                             Solid(light), 0.04f, kInk);
            FillOutlined(out, Circle(c, 0.09f), Solid(light), 0.035f, kInk);
            break;
        case 3:  // a hat
            FillOutlined(out, Box({c.x, c.y + 0.25f}, {0.42f, 0.07f}, 0.04f), Solid(light), 0.04f, kInk);
            FillOutlined(out, Box({c.x, c.y - 0.05f}, {0.24f, 0.26f}, 0.06f), Solid(light), 0.04f, kInk);
            break;
        // Level 4 arrives here, and so does a number outside 1 to 4, so an unexpected level shows
        // the crown and not an empty picture.
        default:  // a crown
            FillOutlined(out,
                         Polygon({{c.x - 0.4f, c.y + 0.3f},
                                  {c.x - 0.4f, c.y - 0.25f},
                                  {c.x - 0.2f, c.y},
                                  {c.x, c.y - 0.35f},
                                  {c.x + 0.2f, c.y},
                                  {c.x + 0.4f, c.y - 0.25f},
                                  {c.x + 0.4f, c.y + 0.3f}}),
                         Solid(light), 0.04f, kInk);
            for (const float x : {-0.22f, 0.0f, 0.22f})
                FillShape(out, Circle({c.x + x, c.y + 0.15f}, 0.05f), Color::Hex(0xE53935));
            break;
    }
}

constexpr std::uint32_t kShadowColors[] = {0xFFFFFF, 0x5D4037, 0x2E7D32, 0x424242};

void PaintShadow(Bitmap& out, int shadow) {
    const Vector2 c = Extent(out) / 2;
    // An index outside the four colours uses the last one, so 4 or -1 gives the dark grey shadow
    // and never reads past the array.
    const int     at = shadow >= 0 && shadow < 4 ? shadow : 3;
    // The half-width follows the bitmap, at nine tenths of half its width, while the half-height
    // is a fixed 0.4. The colour is laid on at 0.45, so the ground shows through.
    FillShape(out, Ellipse(c, {c.x * 0.9f, 0.4f}), Color::Hex(kShadowColors[at], 0.45f));
}

// ---- effects ----------------------------------------------------------------------------------------------

void PaintBall(Bitmap& out) {
    const Vector2 c = Extent(out) / 2;
    FillOutlined(out, Circle(c, 0.42f), VerticalGradient(Color::Hex(0xFFF59D), Color::Hex(0xF06292)), 0.05f,
                 kInk);
    FillShape(out, Ellipse({c.x - 0.12f, c.y - 0.16f}, {0.14f, 0.08f}), Color(1, 1, 1, 0.6f));
}

void PaintBallPulse(Bitmap& out) {
    const Vector2 c = Extent(out) / 2;
    // The radii are 0.46, 0.39, 0.32 and 0.25. Steps of 0.07 with strokes of 0.03 leave clear
    // gaps, so the rings stay apart.
    for (int ring = 0; ring < 4; ++ring)
        StrokeShape(out, Circle(c, 0.46f - 0.07f * static_cast<float>(ring)), 0.03f,
                    Color(1, 0.9f, 0.5f, 0.5f));
}

void PaintEgg(Bitmap& out) {
    const Vector2 c = Extent(out) / 2;
    // Needs the taller bitmap that the 0.5 by 0.6 size gives: the egg reaches 0.53 below the
    // centre, which would be cut off in a square one with just 0.5 there.
    FillOutlined(out, Ellipse({c.x, c.y + 0.05f}, {0.38f, 0.48f}), Solid(Color::Hex(0xFFF8E1)), 0.05f, kInk);
    FillShape(out, Ellipse({c.x + 0.08f, c.y - 0.15f}, {0.1f, 0.14f}), Color(1, 1, 1, 0.8f));
}

void PaintSlash(Bitmap& out) {
    const Vector2 c = Extent(out) / 2;
    // The circle taken away is slightly smaller and shifted by about 0.16 to the lower right. What
    // remains is a crescent up to about 0.19 thick at the upper left, which thins out to nothing
    // on the opposite side.
    const Shape   crescent = Subtract(Circle(c, 0.45f), Circle({c.x + 0.12f, c.y + 0.1f}, 0.42f));
    FillShape(out, crescent, Color(0.85f, 0.95f, 1, 0.95f));
    StrokeShape(out, crescent, 0.02f, Color::Hex(0x4FC3F7));
}

void PaintSmoke(Bitmap& out) {
    const Vector2     c = Extent(out) / 2;
    constexpr Vector2 kPuffs[] = {
        {-0.2f, 0.12f}, {0.18f, 0.14f}, {0, -0.05f}, {-0.12f, -0.22f}, {0.15f, -0.2f}};
    // Each puff is partly transparent, so the cloud grows denser where they overlap. The farthest
    // edge lies 0.42 from the centre, inside the bitmap.
    for (const Vector2 p : kPuffs)
        FillShape(out, Circle({c.x + p.x, c.y + p.y}, 0.2f), Color(0.75f, 0.75f, 0.78f, 0.7f));
}

void PaintPetals(Bitmap& out) {
    const Vector2     c = Extent(out) / 2;
    constexpr Vector2 kAt[] = {
        {-0.28f, -0.2f}, {0.25f, -0.28f}, {0.02f, 0.02f}, {-0.22f, 0.26f}, {0.3f, 0.22f}};
    for (const Vector2 p : kAt)
        FillOutlined(out, Heart({c.x + p.x, c.y + p.y}, 0.1f), Solid(Color::Hex(0xF8BBD0)), 0.015f,
                     Color::Hex(0xD81B60));
}

void PaintFireball(Bitmap& out) {
    const Vector2 c = Extent(out) / 2;
    // The tail goes first so that the ball covers its blunt right side. It trails to the left, so
    // the picture reads as flying to the right.
    FillShape(out, Polygon({{c.x - 0.45f, c.y - 0.3f}, {c.x + 0.1f, c.y - 0.3f}, {c.x + 0.1f, c.y + 0.3f}}),
              Color::Hex(0xFF7043, 0.7f));
    FillOutlined(out, Circle({c.x + 0.1f, c.y}, 0.32f), Solid(Color::Hex(0xFF5722)), 0.04f,
                 Color::Hex(0xBF360C));
    FillShape(out, Circle({c.x + 0.14f, c.y - 0.03f}, 0.15f), Color::Hex(0xFFEB3B));
}

// ---- sizes ------------------------------------------------------------------------------------------------

struct FigureSprite {
    std::string name;
    Vector2     size;
};

// The one list of names and sizes. Each name painted in AddFriendFigureArt needs its entry here,
// or DefineFriendFigureSizes passes it by and its size is not set. The proportions matter too,
// since the painters' numbers are fitted to them.
std::vector<FigureSprite> FigureSprites() {
    std::vector<FigureSprite> sprites;
    for (int fd = 0; fd < kFDCount; ++fd) {
        // The companion comes first and the face second, so friend_3_2 is companion 3 with face 2.
        // The loop stops at FriendFace::Count, so the face numbers must run from 0 without gaps.
        for (int face = 0; face < FriendFace::Count; ++face)
            sprites.push_back({fmt::format("friend_{}_{}", fd, face), {1.2f, 1.2f}});
        sprites.push_back({fmt::format("friend_leg_{}", fd), {0.25f, 0.4f}});
    }
    for (int level = 1; level <= 4; ++level)
        sprites.push_back({fmt::format("friend_lv_{}", level), {0.5f, 0.5f}});
    for (int shadow = 0; shadow < 4; ++shadow)
        sprites.push_back({fmt::format("friend_shadow_{}", shadow), {1.0f, 0.3f}});
    const FigureSprite effects[] = {
        {"friend_fx_ball", {0.5f, 0.5f}},    {"friend_fx_ball_pulse", {0.8f, 0.8f}},
        {"friend_fx_egg", {0.5f, 0.6f}},     {"friend_fx_slash", {1.4f, 1.4f}},
        {"friend_fx_smoke", {1.5f, 1.5f}},   {"friend_fx_petals", {1.2f, 1.2f}},
        {"friend_fx_fireball", {0.6f, 0.6f}}};
    sprites.insert(sprites.end(), std::begin(effects), std::end(effects));
    return sprites;
}

}  // namespace

// Reads the same table as the painters, so anything coloured with it matches the figure: KAISENDON
// gives 0x1E88E5, the blue of its bowl.
fe::Color FriendAccentColor(const FD fd) {
    return Color::Hex(LookOf(static_cast<int>(fd)).accent);
}

void AddFriendFigureArt(fe::SpritePainterTable& t) {
    for (int fd = 0; fd < kFDCount; ++fd) {
        // The # stands for the number handed to the painter: friend_3_2 is served by the pattern
        // friend_3_# with face 2. The companion's number is captured by value, because the table
        // runs the painter after the loop variable is gone.
        t.Add(fmt::format("friend_{}_#", fd), [fd](Bitmap& out, int face) { PaintTorso(out, fd, face); });
        t.Add(fmt::format("friend_leg_{}", fd), [fd](Bitmap& out, int) { PaintLeg(out, fd); });
    }
    // These two painters already take a bitmap and a number, so they are registered directly, and
    // the number is the level or the shadow's index.
    t.Add("friend_lv_#", PaintLevelPart);
    t.Add("friend_shadow_#", PaintShadow);
    // The effects have one picture each, so the lambdas take the number the table's signature
    // calls for and drop it.
    t.Add("friend_fx_ball", [](Bitmap& out, int) { PaintBall(out); });
    t.Add("friend_fx_ball_pulse", [](Bitmap& out, int) { PaintBallPulse(out); });
    t.Add("friend_fx_egg", [](Bitmap& out, int) { PaintEgg(out); });
    t.Add("friend_fx_slash", [](Bitmap& out, int) { PaintSlash(out); });
    t.Add("friend_fx_smoke", [](Bitmap& out, int) { PaintSmoke(out); });
    t.Add("friend_fx_petals", [](Bitmap& out, int) { PaintPetals(out); });
    t.Add("friend_fx_fireball", [](Bitmap& out, int) { PaintFireball(out); });
}

void DefineFriendFigureSizes(fe::SpriteLibrary& library) {
    for (const FigureSprite& s : FigureSprites()) {
        // Starts from the library's present entry and changes just the size, so its other settings
        // are kept. The change is made on a local copy and takes effect through Define.
        fe::Sprite sprite = library.Get(s.name);
        sprite.size = s.size;
        library.Define(sprite);
    }
}

}  // namespace game
