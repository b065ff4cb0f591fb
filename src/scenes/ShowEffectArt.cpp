// ShowEffectArt: the shows' stand-in looks — a runner dashing in its piece's colour with its trail, a
// burst that swells over ten frames, stars, a throwing star with its glows, smoke and blasts, and two
// bombs sliding together.
#include "scenes/ShowEffectArt.h"

#include <cmath>
#include <string>

#include "engine/render/Paint.h"
#include "scenes/PlaceholderPalette.h"
#include "scenes/PlaceholderStrokes.h"

namespace game {
namespace {

using namespace placeholder;

const Color kGold = Color::Hex(0xFFD54F);
const Color kBombTint = Color::Hex(0xB388FF);

// Rays round a centre: a blast, a sparkle.
void PaintRays(Bitmap& out, const Vector2 c, const int rays, const float inner, const float outer,
               const float width, const Color color, const float turn = 0) {
    // The rays stand at equal angles: ten rays are 36 degrees apart. A count of zero paints
    // nothing and never reaches the division.
    for (int i = 0; i < rays; ++i) {
        const float a = turn + 360.0f * static_cast<float>(i) / static_cast<float>(rays);
        FillShape(out, Segment(OnCircle(c, inner, a), OnCircle(c, outer, a), width), color);
    }
}

// Six discs with radii from 0.48 down to 0.13 lie over one another, each at 0.12 opacity. The
// overlap makes the soft falloff: the rim has one layer, while the middle has six and comes to
// about 0.54.
void PaintGlow(Bitmap& out, const Color tint) {
    const Vector2 c = Centre(out);
    for (int ring = 0; ring < 6; ++ring)
        FillShape(out, Circle(c, 0.48f - 0.07f * static_cast<float>(ring)), tint.WithAlpha(0.12f));
}

// A runner faces +x: its body in the piece's colour, a pointed nose and a trail; the two frames swap
// its stride and its trail.
void PaintRunner(Bitmap& out, const int n) {
    // The number packs colour and frame as 2c + f: 7 is colour 3, second frame.
    const Color   body = Color::Hex(LookOf(n / 2).color);
    const bool    second = n % 2 == 1;
    const Vector2 e = Extent(out);
    // The body sits right of the middle, which leaves the left side free for the trail.
    const Vector2 c{e.x * 0.62f, 0.5f};
    for (int line = 0; line < 3; ++line) {
        const float y = 0.3f + 0.2f * static_cast<float>(line);
        // The second frame's trail lines begin further left and so are longer. The middle line
        // starts another 0.06 in, which keeps the three ends from forming a straight edge.
        const float start = second ? 0.08f : 0.2f;
        FillShape(out, Segment({start + 0.06f * static_cast<float>(line % 2), y}, {c.x - 0.3f, y}, 0.05f),
                  Lighter(body, 0.5f).WithAlpha(0.8f));
    }
    // Body and nose are joined into one shape first, so the outline runs round both and no line
    // crosses where they meet.
    const Shape torso =
        Union(Ellipse(c, {0.3f, 0.24f}),
              Polygon({{c.x + 0.2f, c.y - 0.16f}, {c.x + 0.46f, c.y}, {c.x + 0.2f, c.y + 0.16f}}));
    FillOutlined(out, torso, Solid(body), 0.04f, Darker(body, 0.45f));
    const float stride = second ? 0.12f : -0.12f;
    for (const float leg : {stride, -stride})
        FillShape(out, Segment({c.x, c.y + 0.16f}, {c.x + leg, c.y + 0.42f}, 0.07f), Darker(body, 0.35f));
    FillShape(out, Circle({c.x + 0.12f, c.y - 0.06f}, 0.05f), Color::white());
    FillShape(out, Circle({c.x + 0.14f, c.y - 0.06f}, 0.025f), kInk);
}

void PaintStunned(Bitmap& out) {
    const Vector2 c = Centre(out);
    StrokeShape(out, Ellipse(c, {0.4f, 0.16f}), 0.03f, Color(1, 1, 1, 0.6f));
    // The stars stand 120 degrees apart on a circle of 0.34. With their own radius of 0.12 they
    // reach 0.46 and stay inside the picture's half height of 0.5.
    for (int i = 0; i < 3; ++i)
        FillOutlined(out, Star(OnCircle(c, 0.34f, 120.0f * static_cast<float>(i)), 0.12f, 0.05f, 5),
                     Solid(kGold), 0.02f, Darker(kGold, 0.4f));
}

// Frame f of ten: a ring swells out of the package's colour and breaks into sparks.
void PaintPackageFx(Bitmap& out, const int n) {
    // The number packs colour and frame as 10c + f: 37 is colour 3, frame 7, so t is 7/9. Dividing
    // by one less than the frame count lets the last frame reach exactly 1.
    const Color   tint = Color::Hex(LookOf(n / kPackageFxFrames).color);
    const float   t = static_cast<float>(n % kPackageFxFrames) / (kPackageFxFrames - 1);
    const Vector2 c = Centre(out);
    // Fades to 0.3 and not to 0, so the last frame can still be seen.
    const float   fade = 1 - 0.7f * t;
    FillShape(out, Circle(c, 0.1f + 0.3f * t), Lighter(tint, 0.6f).WithAlpha(0.7f * fade));
    // The ring grows from 0.16 to 0.48 while its line thins from 0.09 to 0.04. At the end its
    // outer edge is at 0.5, the border of the picture, so larger values would be cut off.
    StrokeShape(out, Circle(c, 0.16f + 0.32f * t), 0.04f + 0.05f * (1 - t), tint.WithAlpha(fade));
    // Frame 2, at t = 0.22, is the first with sparks. Their turn reaches 18 degrees, half the 36
    // between two rays.
    if (t > 0.2f)
        PaintRays(out, c, 10, 0.2f + 0.25f * t, 0.3f + 0.18f * t, 0.03f, kGold.WithAlpha(fade), 18 * t);
}

void PaintPackageExplosion(Bitmap& out) {
    const Vector2 c = Centre(out);
    FillShape(out, Star(c, 0.48f, 0.22f, 12), Color::Hex(0xFFB74D).WithAlpha(0.6f));
    // The smaller star is painted second, on top. Its turn of 22 degrees is about half its 45
    // degree step, so its points do not line up with those behind.
    FillShape(out, Star(c, 0.32f, 0.16f, 8, 22), Color::Hex(0xFFF59D).WithAlpha(0.85f));
}

void PaintBombStar(Bitmap& out) {
    const Vector2 c = Centre(out);
    FillOutlined(out, Star(c, 0.46f, 0.2f, 5, -90), Solid(Lighter(kBombTint, 0.3f)), 0.05f,
                 Darker(kBombTint, 0.4f));
    // The highlight sits up and to the left, as a smaller y is higher in painting space.
    FillShape(out, Circle({c.x - 0.06f, c.y - 0.08f}, 0.06f), Color(1, 1, 1, 0.8f));
}

void PaintSparkle(Bitmap& out, const Color tint) {
    const Vector2 c = Centre(out);
    // The rays come first, so that the white star lies over them at the centre.
    PaintRays(out, c, 8, 0.12f, 0.46f, 0.04f, tint.WithAlpha(0.9f));
    FillShape(out, Star(c, 0.26f, 0.08f, 4), Color(1, 1, 1, 0.95f));
}

void PaintShuriken(Bitmap& out) {
    const Vector2 c = Centre(out);
    FillOutlined(out, Star(c, 0.48f, 0.14f, 4, 45),
                 VerticalGradient(Color::Hex(0xECEFF1), Color::Hex(0x78909C)), 0.04f, Color::Hex(0x37474F));
    FillShape(out, Circle(c, 0.08f), Color::Hex(0xF06292));
}

void PaintSmoke(Bitmap& out) {
    const Vector2 c = Centre(out);
    const Vector2 puffs[] = {{-0.16f, 0.06f}, {0.14f, 0.08f}, {0, -0.12f}, {0.02f, 0.16f}};
    // The puffs are translucent and overlap, so the cloud is denser in the middle than at its rim.
    // None reaches further than about 0.37 from the centre.
    for (const Vector2 p : puffs) FillShape(out, Circle(c + p, 0.2f), Color(0.85f, 0.85f, 0.88f, 0.55f));
}

// Two bombs sliding together along the way they merge: frame f of five, the way d.
void PaintDoubleBombMerge(Bitmap& out, const int n) {
    constexpr Vector2 kWays[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};  // painting space runs y down
    const Vector2     way = kWays[(n / 10) % 4];
    // The number is 10d + f: 23 is way 2, frame 3, so t is 0.75 and each bomb stands 0.06 from the
    // centre. Only frames 0 to 4 are meaningful; a higher last digit would push t past 1.
    const float       t = static_cast<float>(n % 10) / (kDoubleBombMergeFrames - 1);
    const Vector2     c = Centre(out);
    const float       apart = 0.24f * (1 - t);
    // Opposite ways put the bombs in the same two places. What differs is the order: the bomb on
    // the side of the way is painted last and lies on top.
    for (const float side : {-1.0f, 1.0f}) {
        const Vector2 at = c + way * (side * apart);
        FillOutlined(out, Circle(at, 0.2f + 0.06f * t), Solid(kBombTint.WithAlpha(0.9f)), 0.03f,
                     Darker(kBombTint, 0.5f));
    }
    // Only frames 3 and 4 get rays, since frame 2 has t at exactly 0.5.
    if (t > 0.5f) PaintRays(out, c, 12, 0.3f, 0.48f, 0.03f, kGold.WithAlpha(t), 15 * t);
}

// One picture or a numbered run of them. A '#' in the pattern stands for each number from first to
// last, both included; without one, first and last are not read.
struct EffectSize {
    const char* pattern;
    int         first, last;
    Vector2     size;
};
// The names must match those registered in AddShowEffectArt. The double bomb's merge is absent
// because its numbers have gaps (0 to 4, then 10 to 14 and so on), which one range cannot express.
constexpr EffectSize kEffectSizes[] = {
    {"stripe_runner_#", 0, 2 * kPieceColors - 1, {1.0f, 0.66f}},
    {"stripe_stunned", 0, 0, {0.6f, 0.6f}},
    {"package_fx_#", 0, kPackageFxFrames* kPieceColors - 1, {2.3f, 2.3f}},
    {"package_explosion", 0, 0, {2.6f, 2.6f}},
    {"bomb_star", 0, 0, {0.5f, 0.5f}},
    {"bomb_star_glow", 0, 0, {0.9f, 0.9f}},
    {"bomb_star_hit", 0, 0, {0.8f, 0.8f}},
    {"marmalade_shuriken", 0, 0, {0.75f, 0.75f}},
    {"marmalade_glow", 0, 0, {1.2f, 1.2f}},
    {"marmalade_self_light", 0, 0, {0.9f, 0.9f}},
    {"marmalade_smoke", 0, 0, {1.0f, 1.0f}},
    {"marmalade_explosion", 0, 0, {1.4f, 1.4f}},
    {"double_bomb_star", 0, 0, {0.35f, 0.35f}},
    {"double_bomb_star_hit", 0, 0, {0.6f, 0.6f}},
};

}  // namespace

// A '#' name hands its number to the painter as n. The lambdas drop the number for single
// pictures, and let several names share one painter with different tints.
void AddShowEffectArt(fe::SpritePainterTable& t) {
    t.Add("stripe_runner_#", PaintRunner);
    t.Add("stripe_stunned", [](Bitmap& out, int) { PaintStunned(out); });
    t.Add("package_fx_#", PaintPackageFx);
    t.Add("package_explosion", [](Bitmap& out, int) { PaintPackageExplosion(out); });
    t.Add("bomb_star", [](Bitmap& out, int) { PaintBombStar(out); });
    t.Add("bomb_star_glow", [](Bitmap& out, int) { PaintGlow(out, kBombTint); });
    t.Add("bomb_star_hit", [](Bitmap& out, int) { PaintSparkle(out, kBombTint); });
    t.Add("marmalade_shuriken", [](Bitmap& out, int) { PaintShuriken(out); });
    t.Add("marmalade_glow", [](Bitmap& out, int) { PaintGlow(out, Color::Hex(0xF06292)); });
    t.Add("marmalade_self_light", [](Bitmap& out, int) { PaintGlow(out, Color::white()); });
    t.Add("marmalade_smoke", [](Bitmap& out, int) { PaintSmoke(out); });
    t.Add("marmalade_explosion", [](Bitmap& out, int) { PaintSparkle(out, Color::Hex(0xF06292)); });
    t.Add("double_bomb_merge_#", PaintDoubleBombMerge);
    t.Add("double_bomb_star", [](Bitmap& out, int) { PaintBombStar(out); });
    t.Add("double_bomb_star_hit", [](Bitmap& out, int) { PaintSparkle(out, kGold); });
}

void DefineShowEffectSizes(fe::SpriteLibrary& library) {
    const auto define = [&library](const std::string& name, const Vector2 size) {
        // Works on a copy of the library's entry and defines it again, so everything but the size
        // stays as it was.
        fe::Sprite sprite = library.Get(name);
        sprite.size = size;
        library.Define(sprite);
    };
    for (const EffectSize& s : kEffectSizes) {
        const std::string pattern = s.pattern;
        const auto        hash = pattern.find('#');
        if (hash == std::string::npos) {
            define(pattern, s.size);
            continue;
        }
        for (int n = s.first; n <= s.last; ++n)
            define(pattern.substr(0, hash) + std::to_string(n) + pattern.substr(hash + 1), s.size);
    }
    // Same numbering as the painter, ten per way with five in use: way 3 gives 30 to 34.
    for (int way = 0; way < 4; ++way)
        for (int f = 0; f < kDoubleBombMergeFrames; ++f)
            define("double_bomb_merge_" + std::to_string(10 * way + f), {1.6f, 1.6f});
}

}  // namespace game
