// The placeholder painter of the area-clear show and the settings screen.
#include "scenes/PlaceholderPanels.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "scenes/PlaceholderPalette.h"
#include "scenes/PlaceholderStrokes.h"

namespace game {
namespace {

using namespace placeholder;

// ---- the area-clear show -------------------------------------------------------------------------

struct AreaLook {
    // The sky fills the whole card, the land is the low hill at its foot, and the mark colours the
    // emblem in the middle.
    std::uint32_t sky, land, mark;
};
// Indexed by area number. The last row also serves numbers past the end, so a new area goes in
// before it.
constexpr AreaLook kAreaLooks[] = {
    {0xFFF8E1, 0x9CCC65, 0xE53935},  // Japan: the red sun over green hills
    {0xE3F2FD, 0x66BB6A, 0x1E88E5},  // Korea: a blue and red circle
    {0xFFF3E0, 0xFFCA28, 0x43A047},  // Taiwan: a green island on a warm sea
    {0xECEFF1, 0xB0BEC5, 0x7E57C2},  // the area to come: a grey land and a purple question
};
// Follows the table, so a new row gets its sprite size in DefinePanelArtSizes by itself; its
// emblem still needs a case in PaintAreaPicture, or it shows the question mark.
constexpr int kAreaCount = static_cast<int>(std::size(kAreaLooks));

void PaintAreaPicture(Bitmap& out, int area) {
    // Clamped so that no number reads outside the table: area 7 takes the colours of row 3. The
    // switch below tests the number as given, and its default draws the question mark.
    const AreaLook& look = kAreaLooks[std::clamp(area, 0, kAreaCount - 1)];
    const Vector2   e = Extent(out);
    const Vector2   c = Centre(out);
    FillOutlined(out, Box(c, e / 2 - Vector2{0.02f, 0.02f}, 0.08f), Solid(Color::Hex(look.sky)), 0.03f,
                 Color::Hex(0x8D6E63));
    // Centred at 0.86 of the height with a half height of 0.22, the hill begins at 0.64 and runs
    // past the bottom edge, so only its upper part shows.
    FillShape(out, Ellipse({c.x, e.y * 0.86f}, {0.6f, e.y * 0.22f}), Color::Hex(look.land));
    switch (area) {
        case 0:
            FillShape(out, Circle({c.x, e.y * 0.42f}, e.y * 0.2f), Color::Hex(look.mark));
            break;
        case 1:
            FillShape(out, Circle({c.x, e.y * 0.42f}, e.y * 0.2f), Color::Hex(0xE53935));
            // The box spans 0.42 to 0.68 of the height and so starts exactly at the circle's
            // centre: the intersection is the lower half, painted over the full red circle.
            FillShape(out,
                      Intersect(Circle({c.x, e.y * 0.42f}, e.y * 0.2f),
                                Box({c.x, e.y * 0.55f}, {0.3f, e.y * 0.13f})),
                      Color::Hex(look.mark));
            break;
        case 2:
            FillOutlined(out, Ellipse({c.x, e.y * 0.45f}, {0.12f, e.y * 0.24f}), Solid(Color::Hex(look.mark)),
                         0.02f, Color::Hex(0x1B5E20));
            break;
        default:
            Label(out, "?", {c.x, e.y * 0.42f}, e.y * 0.45f, Color::Hex(look.mark), true, 0.03f,
                  Color::white());
            break;
    }
}

void PaintHelicopter(Bitmap& out) {
    const Vector2 c = Centre(out);
    // The tail goes first, so that the cabin painted next covers the end where they join.
    FillShape(out, Segment({c.x - 0.05f, c.y - 0.02f}, {c.x - 0.45f, c.y - 0.08f}, 0.06f),
              Color::Hex(0xF57C00));
    FillOutlined(out, Ellipse({c.x + 0.08f, c.y + 0.02f}, {0.26f, 0.15f}), Solid(Color::Hex(0xFFA726)), 0.02f,
                 Color::Hex(0x5D4037));
    FillShape(out, Ellipse({c.x + 0.18f, c.y - 0.02f}, {0.08f, 0.07f}), Color::Hex(0xB3E5FC));
    FillShape(out, Segment({c.x - 0.3f, c.y - 0.2f}, {c.x + 0.46f, c.y - 0.2f}, 0.03f), Color::Hex(0x455A64));
    // The mast runs from the rotor down to 0.12 above the centre, just inside the cabin, whose top
    // is at 0.13, so no gap shows between them.
    FillShape(out, Segment({c.x + 0.08f, c.y - 0.2f}, {c.x + 0.08f, c.y - 0.12f}, 0.03f),
              Color::Hex(0x455A64));
    FillShape(out, Segment({c.x - 0.12f, c.y + 0.2f}, {c.x + 0.28f, c.y + 0.2f}, 0.025f),
              Color::Hex(0x455A64));
}

void PaintSparkle(Bitmap& out) {
    const Vector2 c = Centre(out);
    FillShape(out, Star(c, 0.48f, 0.12f, 4), Color::Hex(0xFFF59D));
    FillShape(out, Circle(c, 0.1f), Color::white());
}

// ---- the settings screen -------------------------------------------------------------------------

void PaintSwitch(Bitmap& out, bool on) {
    const Vector2 e = Extent(out);
    // The corner radius equals the half height, which makes the ends of the pill round; the 0.03
    // taken off each side leaves room for the outline.
    const Shape   pill = Box(e / 2, {e.x / 2 - 0.03f, e.y / 2 - 0.03f}, e.y / 2 - 0.03f);
    FillOutlined(out, pill, Solid(Color::Hex(on ? 0x66BB6A : 0xBDBDBD)), 0.04f, Color::Hex(0x5D4037));
    // The knob sits half a height from its end, concentric with the pill's round cap. On an extent
    // of 2.4 by 1 its centre is at 1.9 when on and at 0.5 when off.
    const float knob = on ? e.x - e.y / 2 : e.y / 2;
    FillOutlined(out, Circle({knob, e.y / 2}, e.y / 2 - 0.1f), Solid(Color::white()), 0.03f,
                 Color::Hex(0x757575));
    // The word takes the end the knob has left: on the same extent, "ON" is centred at 0.8 and
    // "OFF" at 1.6.
    Label(out, on ? "ON" : "OFF", {on ? e.y * 0.8f : e.x - e.y * 0.8f, e.y / 2}, e.y * 0.45f, Color::white(),
          true);
}

void PaintIconFrame(Bitmap& out) {
    const Vector2 c = Centre(out);
    StrokeShape(out, Box(c, {0.46f, 0.46f}, 0.1f), 0.06f, Color::Hex(0xFFB300));
}

// The name is an owning string because the area names are formatted at run time and have to
// outlive the loop that builds them.
struct PanelSprite {
    std::string name;
    Vector2     size;
};

}  // namespace

// The number that stands in place of '#' reaches the painter as its second argument; names without
// one ignore it. The names here and in DefinePanelArtSizes have to stay the same.
void AddPanelArt(fe::SpritePainterTable& t) {
    t.Add("area_clear_#", [](Bitmap& out, int area) { PaintAreaPicture(out, area); });
    t.Add("area_helicopter", [](Bitmap& out, int) { PaintHelicopter(out); });
    t.Add("area_sparkle", [](Bitmap& out, int) { PaintSparkle(out); });
    t.Add("switch_on", [](Bitmap& out, int) { PaintSwitch(out, true); });
    t.Add("switch_off", [](Bitmap& out, int) { PaintSwitch(out, false); });
    t.Add("icon_frame", [](Bitmap& out, int) { PaintIconFrame(out); });
}

void DefinePanelArtSizes(fe::SpriteLibrary& library) {
    std::vector<PanelSprite> sprites = {{"area_helicopter", {3, 2}},
                                        {"area_sparkle", {0.8f, 0.8f}},
                                        {"switch_on", {2.4f, 1}},
                                        {"switch_off", {2.4f, 1}},
                                        {"icon_frame", {2, 2}}};
    for (int area = 0; area < kAreaCount; ++area)
        sprites.push_back({fmt::format("area_clear_{}", area), {4, 3}});
    for (const PanelSprite& s : sprites) {
        // Only the size is replaced; the sprite's other fields stay as the library gave them. This
        // is a local copy, so the change takes effect only through Define.
        fe::Sprite sprite = library.Get(s.name);
        sprite.size = s.size;
        library.Define(sprite);
    }
}

}  // namespace game
