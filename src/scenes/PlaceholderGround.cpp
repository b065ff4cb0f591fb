// The running stage's stand-in looks: a grassy drum per ground in that ground's colours, trees, rocks,
// clouds, a signpost, and the two extras.
#include "scenes/PlaceholderGround.h"

#include <fmt/format.h>

#include <string>

#include "scenes/PlaceholderPalette.h"
#include "scenes/PlaceholderStrokes.h"

namespace game {
namespace {

using namespace placeholder;

// By ground: the grass on the crown and the earth under it.
struct GroundLook {
    // Packed hex colours, turned into a Color by the painters; the tree shades its leaves from the
    // same grass value as the drum's crown.
    std::uint32_t grass, earth;
};
// The ground number is the index, and row 0 also serves numbers outside the table.
constexpr GroundLook kGroundLooks[] = {
    {0x7CB342, 0x8D6E63}, {0x9CCC65, 0xA1887F}, {0xC0CA33, 0x795548}, {0xFFCA28, 0xBCAAA4},
    {0x66BB6A, 0x6D4C41}, {0xE0E0E0, 0x90A4AE}, {0x26A69A, 0x5D4037}, {0xEF9A9A, 0x8D6E63},
};
constexpr int kGroundLookCount = static_cast<int>(std::size(kGroundLooks));

// Falls back instead of clamping: ground 8 or -1 gets the look of ground 0, not that of the
// nearest row.
const GroundLook& LookOf(int ground) {
    return kGroundLooks[ground >= 0 && ground < kGroundLookCount ? ground : 0];
}

// The crown of the drum's disc: the disc's top touches the picture's top edge.
void PaintDrum(Bitmap& out, int ground) {
    const Vector2     e = Extent(out);
    // 1.6 / 0.8 gives a radius of 2, so the disc is four times as wide as the picture is high.
    const float       r = kDrumRadius / kDrumSize.y;  // in painting units: the picture is 1 high
    const GroundLook& look = LookOf(ground);
    // The centre at y 2.02 puts the top at 0.02 and the bottom at 4.02, far below the picture, so
    // only the crown shows.
    const Shape       disc = Circle({e.x / 2, r + 0.02f}, r);
    FillOutlined(out, disc, Solid(Color::Hex(look.earth)), 0.04f, Darker(Color::Hex(look.earth), 0.35f));
    // Cutting the band with the disc lets the grass follow the curve above and end in a straight
    // line at y 0.22.
    FillShape(out, Intersect(disc, Box({e.x / 2, 0.1f}, {e.x, 0.12f})), Color::Hex(look.grass));
}

void PaintTree(Bitmap& out, int ground) {
    const Vector2 e = Extent(out);
    // The trunk starts at y 0.64 and the leaves end at 0.68, so painting the leaves second hides
    // the joint.
    FillShape(out, Box({e.x / 2, 0.82f}, {0.07f, 0.18f}), Color::Hex(0x6D4C41));
    FillOutlined(out, Circle({e.x / 2, 0.38f}, 0.3f), Solid(Lighter(Color::Hex(LookOf(ground).grass), 0.1f)),
                 0.03f, Darker(Color::Hex(LookOf(ground).grass), 0.4f));
}

void PaintRock(Bitmap& out, int) {
    const Vector2 e = Extent(out);
    FillOutlined(out, Ellipse({e.x / 2, 0.58f}, {e.x * 0.45f, 0.4f}), Solid(Color::Hex(0x9E9E9E)), 0.05f,
                 Color::Hex(0x616161));
}

void PaintCloud(Bitmap& out, int) {
    const Vector2 c = Centre(out);
    // One united shape gets one outline; three separate circles would show lines inside the cloud.
    const Shape   puff =
        Union(Circle({c.x - 0.45f, c.y + 0.1f}, 0.3f),
              Union(Circle({c.x, c.y - 0.05f}, 0.42f), Circle({c.x + 0.45f, c.y + 0.1f}, 0.3f)));
    FillOutlined(out, puff, Solid(Color::Hex(0xFFFFFF)), 0.04f, Color::Hex(0xB0BEC5));
}

void PaintSignpost(Bitmap& out, int) {
    const Vector2 e = Extent(out);
    FillShape(out, Box({e.x / 2, 0.7f}, {0.05f, 0.3f}), Color::Hex(0x5D4037));
    FillOutlined(out, Box({e.x / 2, 0.3f}, {e.x * 0.42f, 0.16f}, 0.04f), Solid(Color::Hex(0xFFE0B2)), 0.03f,
                 Color::Hex(0x5D4037));
}

void PaintPond(Bitmap& out) {
    const Vector2 c = Centre(out);
    FillOutlined(out, Ellipse(c, {c.x * 0.95f, 0.4f}), Solid(Color::Hex(0x4FC3F7)), 0.05f,
                 Color::Hex(0x0277BD));
}

void PaintHill(Bitmap& out) {
    const Vector2 e = Extent(out);
    // The ellipse is centred at y 1, so its upper half forms the hill, with the top at 0.1.
    FillOutlined(out, Ellipse({e.x / 2, 1.0f}, {e.x * 0.48f, 0.9f}), Solid(Color::Hex(0xA5D6A7)), 0.04f,
                 Color::Hex(0x558B2F));
}

struct Sized {
    const char* pattern;
    Vector2     size;
};
constexpr Sized kGroundSizes[] = {
    {"ground_drum_", kDrumSize},     {"ground_tree_", {0.5f, 0.8f}},      {"ground_rock_", {0.4f, 0.28f}},
    {"ground_cloud_", {0.7f, 0.4f}}, {"ground_signpost_", {0.4f, 0.55f}},
};
// Must keep step with the rows of kGroundLooks: a ground beyond this count gets no size here.
constexpr int kGrounds = 8;

void Define(fe::SpriteLibrary& library, const std::string& name, Vector2 size) {
    // Starts from the library's own entry so that fields other than the size keep their values.
    fe::Sprite sprite = library.Get(name);
    sprite.size = size;
    library.Define(sprite);
}

}  // namespace

void AddGroundArt(fe::SpritePainterTable& t) {
    t.Add("ground_drum_#", PaintDrum);
    t.Add("ground_tree_#", PaintTree);
    t.Add("ground_rock_#", PaintRock);
    t.Add("ground_cloud_#", PaintCloud);
    t.Add("ground_signpost_#", PaintSignpost);
    // The two extras have fixed names and painters without a number, so a lambda drops the
    // argument.
    t.Add("ground_dependent_obs_5", [](Bitmap& out, int) { PaintPond(out); });
    t.Add("ground_dependent_obs_7", [](Bitmap& out, int) { PaintHill(out); });
}

void DefineGroundArtSizes(fe::SpriteLibrary& library) {
    for (const Sized& s : kGroundSizes)
        for (int g = 0; g < kGrounds; ++g) Define(library, fmt::format("{}{}", s.pattern, g), s.size);
    Define(library, "ground_dependent_obs_5", {0.9f, 0.25f});
    Define(library, "ground_dependent_obs_7", {1.2f, 0.5f});
}

}  // namespace game
