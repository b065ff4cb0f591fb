// The placeholder painter of the world map and the story panel: grounds by area, paths, stage icons with
// digits, stars and locks, the appear ring, the area arrows, the companions' avatars and speaker
// pictures, the story backgrounds and the "next" marker.
#include "scenes/PlaceholderMap.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "scenes/PlaceholderPalette.h"
#include "scenes/PlaceholderStrokes.h"

namespace game {
namespace {

using namespace placeholder;

// Companions count from 1 to 8 in the sprite names made here, but from 0 in the figures' names.
constexpr int kFriends = 8;
// Limits the sprites that get a size; the painter itself takes the level from the name and doesn't
// check it.
constexpr int kAvatarLevels = 4;
constexpr int kSpeakerSteps = 3;

// ---- the grounds of the three areas --------------------------------------------------------------

struct GroundLook {
    std::uint32_t top;
    std::uint32_t speckle;  // flowers or stones
    std::uint32_t tuft;     // grass tufts
};
// The row number is the area. The count taken from this table drives both the clamp in PaintGround
// and the sprites listed by MapSprites, so a new row brings its own sized sprite.
constexpr GroundLook kGroundLooks[] = {
    {0x9CCC65, 0xF8BBD0, 0x558B2F},  // Japan: spring grass and cherry petals
    {0x66BB6A, 0xFFF59D, 0x2E7D32},  // Korea: deeper green and yellow flowers
    {0xFFE082, 0xFFFFFF, 0x9E9D24},  // Taiwan: sun-warm sand and white blossoms
};
constexpr int kGroundCount = static_cast<int>(std::size(kGroundLooks));

// A fixed scatter in the unit square, the same on every tile so that tiles join without a seam.
constexpr Vector2 kScatter[] = {{0.12f, 0.18f}, {0.63f, 0.09f}, {0.86f, 0.41f}, {0.34f, 0.52f},
                                {0.71f, 0.74f}, {0.18f, 0.83f}, {0.48f, 0.31f}, {0.92f, 0.9f},
                                {0.05f, 0.55f}, {0.56f, 0.95f}};

void PaintGround(Bitmap& out, int area) {
    // An area out of range takes the nearest row: -1 paints area 0 and 5 paints area 2.
    const GroundLook& look = kGroundLooks[std::clamp(area, 0, kGroundCount - 1)];
    // One colour, so that tiles side by side show no seam.
    FillShape(out, Box(Centre(out), Centre(out) + Vector2{0.01f, 0.01f}), Color::Hex(look.top));
    // The ten points alternate by index: the five even ones become speckles and the five odd ones
    // tufts.
    for (std::size_t i = 0; i < std::size(kScatter); ++i) {
        const Vector2 at = kScatter[i];
        if (i % 2 == 0) {
            FillShape(out, Circle(at, 0.018f), Color::Hex(look.speckle));
        } else {
            // Three blades share one root and lean left, straight and right; y grows downward, so
            // the negative offset makes them stand up.
            for (const float dx : {-0.02f, 0.0f, 0.02f})
                FillShape(out, Segment(at, at + Vector2{dx, -0.045f}, 0.008f), Color::Hex(look.tuft));
        }
    }
}

// ---- the path and the icons ----------------------------------------------------------------------

// Dots along the long axis (y), drawn between two icons.
void PaintPathLine(Bitmap& out) {
    const Vector2 extent = Extent(out);
    // Dots of diameter 0.6 every 0.75 leave gaps of 0.15 before outlines. With the width as one
    // unit, the sprite's 0.22 by 1.667 makes a strip about 7.6 long, which holds ten dots, from y
    // 0.3 to 7.05.
    for (float y = 0.3f; y < extent.y; y += 0.75f)
        FillOutlined(out, Circle({0.5f, y}, 0.3f), Solid(Color::Hex(0xFFF8E1)), 0.08f, Color::Hex(0x8D6E63));
}

void PaintStageIcon(Bitmap& out) {
    const Vector2 c = Centre(out);
    // Painted first and set 0.04 lower, so that the disc covers all but its lower rim.
    FillShape(out, Circle(c + Vector2{0, 0.04f}, 0.46f), Color(0, 0, 0, 0.25f));  // its shadow
    FillOutlined(out, Circle(c, 0.44f), VerticalGradient(Color::Hex(0xFFF3E0), Color::Hex(0xFFB74D)), 0.06f,
                 Color::Hex(0x6D4C41));
    // A pale line inside the edge, painted after the fill that would otherwise hide it.
    StrokeShape(out, Circle(c, 0.34f), 0.02f, Color(1, 1, 1, 0.7f));
}

void PaintDigit(Bitmap& out, int digit) {
    const Vector2 c = Centre(out);
    // The digit is printed as given, without a range check; MapSprites sizes the names for 0 to 9.
    Label(out, std::to_string(digit), c, 0.85f, Color::Hex(0x4E342E), true, 0.12f, Color::white());
}

void PaintMapStar(Bitmap& out) {
    FillOutlined(out, Star(Centre(out), 0.46f, 0.2f, 5, -90), Solid(Color::Hex(0xFFD600)), 0.07f,
                 Color::Hex(0xE65100));
}

void PaintLock(Bitmap& out) {
    const Vector2 c = Centre(out);
    // A full ring serves as the shackle. It reaches down to 0.12 below the centre while the body
    // starts 0.06 above it, so the body, painted next, hides the lower part and leaves an arch.
    StrokeShape(out, Circle({c.x, c.y - 0.1f}, 0.22f), 0.08f, Color::Hex(0x90A4AE));
    FillOutlined(out, Box({c.x, c.y + 0.16f}, {0.3f, 0.22f}, 0.05f), Solid(Color::Hex(0xFFC107)), 0.04f,
                 kInk);
    FillShape(out, Circle({c.x, c.y + 0.14f}, 0.05f), kInk);
}

void PaintAppearRing(Bitmap& out) {
    const Vector2 c = Centre(out);
    FillShape(out, Circle(c, 0.48f), Color(1, 0.98f, 0.8f, 0.35f));
    StrokeShape(out, Circle(c, 0.46f), 0.06f, Color::Hex(0xFFEB3B));
    // Eight sparkles, 45 degrees apart, sit at radius 0.38 and reach 0.45, just within the middle
    // of the yellow ring.
    for (int i = 0; i < 8; ++i)
        FillShape(out, Star(OnCircle(c, 0.38f, static_cast<float>(i) * 45), 0.07f, 0.02f, 4), Color::white());
}

void PaintAreaArrow(Bitmap& out, bool left) {
    const Vector2 c = Centre(out);
    FillOutlined(out, Circle(c, 0.46f), Solid(Color::Hex(0x29B6F6)), 0.06f, Color::Hex(0x01579B));
    // The sign mirrors the arrow about the centre: to the left, the tail lies at +0.22 and the
    // head at -0.26.
    const float s = left ? -1.0f : 1.0f;
    PaintBigArrow(out, {c.x - 0.22f * s, c.y}, {c.x + 0.26f * s, c.y}, 0.12f, Color::white(),
                  Color::Hex(0x01579B));
}

// ---- companions ------------------------------------------------------------------------------------

// The companion's torso from the figure's own look, with a badge of its level.
void PaintAvatar(const fe::SpritePainterTable& figures, Bitmap& out, int friend_id, int level) {
    const Vector2 c = Centre(out);
    FillShape(out, Ellipse({c.x, c.y + 0.42f}, {0.26f, 0.06f}), Color(0, 0, 0, 0.18f));
    // The figures' names count from 0, so companion 1 is painted from "friend_0_0". The figure
    // goes into an inset of its own, which leaves room for the shadow below and the badge beside
    // it.
    PaintInset(out, {c.x, c.y - 0.04f}, 0.86f,
               [&](Bitmap& inset) { figures.Paint(fmt::format("friend_{}_0", friend_id - 1), inset); });
    // The badge comes after the figure, so the level stays readable where the two overlap.
    const Vector2 badge{c.x + 0.3f, c.y - 0.32f};
    FillOutlined(out, Circle(badge, 0.14f), Solid(Color::Hex(0xFFD54F)), 0.03f, kInk);
    Label(out, std::to_string(level), badge, 0.18f, kInk, true);
}

// The frame, the figure and the dots are painted in that order. Step 2 of companion 1 asks the
// figures for "friend_0_2" and adds two dots.
void PaintSpeaker(const fe::SpritePainterTable& figures, Bitmap& out, int friend_id, int step) {
    const Vector2 c = Centre(out);
    FillOutlined(out, Box(c, {0.47f, 0.47f}, 0.1f),
                 VerticalGradient(Color::Hex(0xFFFDE7), Color::Hex(0xFFE0B2)), 0.03f, Color::Hex(0x8D6E63));
    // The face brightens with the step: 0 open, 2 happy.
    const int face = step == 1 ? 0 : 2;
    PaintInset(out, c, 0.82f, [&](Bitmap& inset) {
        figures.Paint(fmt::format("friend_{}_{}", friend_id - 1, face), inset);
    });
    // The number of dots is what tells step 2 from step 3, since both use the same face.
    PaintDots(out, {c.x, c.y + 0.4f}, step, 0.03f, Color::Hex(0xFFD54F));
}

// Built from plain shapes, so unlike the companions' pictures it needs no figure from the table.
void PaintOwner(Bitmap& out) {
    const Vector2 c = Centre(out);
    FillOutlined(out, Box(c, {0.47f, 0.47f}, 0.1f),
                 VerticalGradient(Color::Hex(0xE3F2FD), Color::Hex(0xBBDEFB)), 0.03f, Color::Hex(0x546E7A));
    FillOutlined(out, Circle({c.x, c.y - 0.05f}, 0.2f), Solid(Color::Hex(0xFFE0BD)), 0.03f, kInk);
    FillOutlined(out, Box({c.x, c.y + 0.33f}, {0.28f, 0.14f}, 0.1f), Solid(Color::Hex(0x1E88E5)), 0.03f,
                 kInk);
    // The brim crosses the top of the head and the hat's crown overlaps the brim, so head, brim
    // and crown must be painted in this order.
    FillOutlined(out, Ellipse({c.x, c.y - 0.22f}, {0.3f, 0.06f}), Solid(Color::Hex(0xFBC02D)), 0.02f, kInk);
    FillOutlined(out, Box({c.x, c.y - 0.28f}, {0.14f, 0.08f}, 0.04f), Solid(Color::Hex(0xFBC02D)), 0.02f,
                 kInk);
}

// ---- stories -----------------------------------------------------------------------------------------

struct SkyLook {
    // Shared by the story and the stage backgrounds; the far hill has no colour of its own but is
    // a darker shade of the ground.
    std::uint32_t sky, ground, sun;
};
constexpr SkyLook kSkyLooks[] = {
    {0xB3E5FC, 0xA5D6A7, 0xFFF59D},  // the first meeting on the farm
    {0xFFCCBC, 0x9CCC65, 0xFFFFFF},  // Japan: spring dusk
    {0xC5CAE9, 0x81C784, 0xFFE082},  // Korea
    {0xFFE0B2, 0xFFCC80, 0xFF7043},  // Taiwan
};
constexpr int kSkyCount = static_cast<int>(std::size(kSkyLooks));

void PaintStoryBackground(Bitmap& out, int n) {
    // A number past the table shows the last row, and a negative one the first.
    const SkyLook& look = kSkyLooks[std::clamp(n, 0, kSkyCount - 1)];
    // Widths below are fractions of 1 while heights are multiplied by extent.y, so the scene keeps
    // its layout in a tall picture: 10.8 by 19.2 is about 1.78 units high.
    const Vector2  extent = Extent(out);
    // The box is 0.01 larger than the picture on each side, which keeps its edge out of sight. The
    // gradient runs over the upper 60 percent, where the sky shows.
    FillShape(
        out, Box(extent * 0.5f, extent * 0.5f + Vector2{0.01f, 0.01f}),
        VerticalGradient(Color::Hex(look.sky), Lighter(Color::Hex(look.sky), 0.3f), 0, extent.y * 0.6f));
    FillShape(out, Circle({0.78f, extent.y * 0.18f}, 0.12f), Color::Hex(look.sun));
    // The hill's centre lies at 62 percent of the height, just where the ground's upper edge runs,
    // so the ground painted next covers its lower half.
    FillShape(out, Ellipse({0.2f, extent.y * 0.62f}, {0.7f, 0.18f}), Darker(Color::Hex(look.ground), 0.1f));
    FillShape(out, Box({0.5f, extent.y * 0.82f}, {0.52f, extent.y * 0.2f}), Color::Hex(look.ground));
}

// The stage backgrounds by range of stages: Japan's four, Korea's two, Taiwan's two.
constexpr SkyLook kStageLooks[] = {
    {0xB3E5FC, 0xA5D6A7, 0xFFF59D}, {0xFFCCBC, 0x9CCC65, 0xFFFFFF}, {0xD1C4E9, 0x8BC34A, 0xFFE082},
    {0x90CAF9, 0xC5E1A5, 0xFFFFFF}, {0xC5CAE9, 0x81C784, 0xFFE082}, {0xB0BEC5, 0x80CBC4, 0xECEFF1},
    {0xFFE0B2, 0xFFCC80, 0xFF7043}, {0xFFF9C4, 0xAED581, 0xFFA726},
};
// Counts both the sharp and the blurred backgrounds, which share these rows.
constexpr int kStageLookCount = static_cast<int>(std::size(kStageLooks));

// A sky over hills; its blurred copy is the same picture at a few pixels a unit, drawn large.
void PaintStageBackground(Bitmap& out, int n) {
    const SkyLook& look = kStageLooks[std::clamp(n, 0, kStageLookCount - 1)];
    const Vector2  extent = Extent(out);
    FillShape(out, Box(extent * 0.5f, extent * 0.5f + Vector2{0.01f, 0.01f}),
              VerticalGradient(Color::Hex(look.sky), Lighter(Color::Hex(look.sky), 0.4f), 0, extent.y));
    FillShape(out, Circle({0.2f, extent.y * 0.1f}, 0.09f), Color::Hex(look.sun));
    FillShape(out, Ellipse({0.8f, extent.y * 0.9f}, {0.6f, 0.12f}), Darker(Color::Hex(look.ground), 0.1f));
    // The ground is a thin strip from 92 percent of the height down, much lower than in the story
    // pictures, leaving most of the picture to the sky.
    FillShape(out, Box({0.5f, extent.y * 0.97f}, {0.52f, extent.y * 0.05f}), Color::Hex(look.ground));
}

void PaintStoryNext(Bitmap& out) {
    const Vector2 c = Centre(out);
    // Two corners above and one below make a triangle that points down.
    FillOutlined(out, Polygon({{c.x - 0.36f, c.y - 0.26f}, {c.x + 0.36f, c.y - 0.26f}, {c.x, c.y + 0.3f}}),
                 Solid(Color::Hex(0xFFB300)), 0.06f, Color::Hex(0x5D4037));
}

// One row of the size list. Rows that leave out the last value get 100 pixels a unit, which suits
// the small, sharp icons.
struct MapSprite {
    std::string name;
    Vector2     size;
    float       pixelsPerUnit = 100;
};

// Grounds and story backgrounds are large and soft: a few pixels a unit are enough.
constexpr float kGroundSize = 10;
// A tile of 10 units comes to 128 pixels a side.
constexpr float kGroundPixelsPerUnit = 12.8f;
// 10.8 by 19.2 units come to 216 by 384 pixels.
constexpr float kStoryPixelsPerUnit = 20;
constexpr float kStageBackgroundPixelsPerUnit = 20;
// The same 10.8 by 19.2 units come to only 27 by 48 pixels, and enlarging so few is what blurs the
// picture.
constexpr float kBlurredPixelsPerUnit = 2.5f;

// Builds the names, sizes and resolutions that DefineMapArtSizes writes to the library. The names
// must match the patterns in AddMapArt, as nothing else ties a size to its painter.
std::vector<MapSprite> MapSprites() {
    std::vector<MapSprite> sprites = {
        {"map_path_line", {0.22f, 1 / 0.6f}}, {"map_stage_icon", {1.3f, 1.3f}},
        {"map_star", {0.42f, 0.42f}},         {"map_lock", {0.6f, 0.6f}},
        {"map_icon_appear", {1.8f, 1.8f}},    {"map_arrow_left", {1.2f, 1.2f}},
        {"map_arrow_right", {1.2f, 1.2f}},    {"story_next", {0.6f, 0.6f}},
        {"story_speaker_owner", {2, 2}},
    };
    for (int area = 0; area < kGroundCount; ++area)
        sprites.push_back(
            {fmt::format("map_ground_{}", area), {kGroundSize, kGroundSize}, kGroundPixelsPerUnit});
    for (int digit = 0; digit <= 9; ++digit)
        sprites.push_back({fmt::format("map_num_{}", digit), {0.42f, 0.56f}});
    for (int n = 0; n < kSkyCount; ++n)
        sprites.push_back({fmt::format("story_bg_{}", n), {10.8f, 19.2f}, kStoryPixelsPerUnit});
    // Both copies have the same world size, so either can fill the same space; they differ in
    // pixels alone.
    for (int n = 0; n < kStageLookCount; ++n) {
        sprites.push_back({fmt::format("stage_bg_{}", n), {10.8f, 19.2f}, kStageBackgroundPixelsPerUnit});
        sprites.push_back({fmt::format("stage_bg_blur_{}", n), {10.8f, 19.2f}, kBlurredPixelsPerUnit});
    }
    // Numbers are padded to two digits: companion 3 at level 2 is "map_icon_friend_03_02". The two
    // inner loops give 32 avatars and 24 speaker pictures.
    for (int f = 1; f <= kFriends; ++f) {
        for (int level = 1; level <= kAvatarLevels; ++level)
            sprites.push_back({fmt::format("map_icon_friend_{:02}_{:02}", f, level), {3, 3}});
        for (int step = 1; step <= kSpeakerSteps; ++step)
            sprites.push_back({fmt::format("friend_{:02}_{:02}", f, step), {2, 2}});
    }
    return sprites;
}

}  // namespace

void AddMapArt(fe::SpritePainterTable& t) {
    t.Add("map_ground_#", [](Bitmap& out, int area) { PaintGround(out, area); });
    t.Add("map_path_line", [](Bitmap& out, int) { PaintPathLine(out); });
    t.Add("map_stage_icon", [](Bitmap& out, int) { PaintStageIcon(out); });
    t.Add("map_num_#", [](Bitmap& out, int digit) { PaintDigit(out, digit); });
    t.Add("map_star", [](Bitmap& out, int) { PaintMapStar(out); });
    t.Add("map_lock", [](Bitmap& out, int) { PaintLock(out); });
    t.Add("map_icon_appear", [](Bitmap& out, int) { PaintAppearRing(out); });
    t.Add("map_arrow_left", [](Bitmap& out, int) { PaintAreaArrow(out, true); });
    t.Add("map_arrow_right", [](Bitmap& out, int) { PaintAreaArrow(out, false); });
    t.Add("story_bg_#", [](Bitmap& out, int n) { PaintStoryBackground(out, n); });
    t.Add("stage_bg_#", [](Bitmap& out, int n) { PaintStageBackground(out, n); });
    // The same painter as the sharp background; the blur comes from the resolution set in
    // DefineMapArtSizes.
    t.Add("stage_bg_blur_#", [](Bitmap& out, int n) { PaintStageBackground(out, n); });
    t.Add("story_next", [](Bitmap& out, int) { PaintStoryNext(out); });
    t.Add("story_speaker_owner", [](Bitmap& out, int) { PaintOwner(out); });
    // The painters added below run after this function has returned, so they capture a copy of the
    // table by value instead of a reference to t. It is taken here, so the companion figures must
    // already be in the table.
    const fe::SpritePainterTable figures = t;
    for (int f = 1; f <= kFriends; ++f) {
        // The # stands for the level alone, so the companion's number is written into the pattern
        // and captured with it. "map_icon_friend_03_0#" therefore always paints companion 3.
        t.Add(fmt::format("map_icon_friend_{:02}_0#", f),
              [figures, f](Bitmap& out, int level) { PaintAvatar(figures, out, f, level); });
        t.Add(fmt::format("friend_{:02}_0#", f),
              [figures, f](Bitmap& out, int step) { PaintSpeaker(figures, out, f, step); });
    }
}

void DefineMapArtSizes(fe::SpriteLibrary& library) {
    for (const MapSprite& s : MapSprites()) {
        // The entry is read, changed and written back, so fields other than the size and the
        // resolution stay as they were.
        fe::Sprite sprite = library.Get(s.name);
        sprite.size = s.size;
        sprite.pixelsPerUnit = s.pixelsPerUnit;
        library.Define(sprite);
    }
}

}  // namespace game
