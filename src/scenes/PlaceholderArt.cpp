// PlaceholderArt: the table of stand-in looks by sprite name — every piece colour has its own colour
// and shape, specials add a mark to their colour's piece, obstacles show their layer count, the board's
// rim hugs its edge, covers, generators and markers point the way they work, panels and buttons are
// framed; the looks themselves are painted by the family files named in PlaceholderPainters.h.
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
#include "scenes/PlaceholderGround.h"
#include "scenes/PlaceholderMap.h"
#include "scenes/PlaceholderPainters.h"
#include "scenes/PlaceholderPanels.h"
#include "scenes/PlaceholderStrokes.h"
#include "scenes/ShowEffectArt.h"

namespace game {
namespace {

using namespace placeholder;

// ---- the table -----------------------------------------------------------------------------------------

using PaintFn = fe::SpritePainterTable::PaintFn;

// Adapts a painter that takes no number to the table's signature; the number from the sprite's
// name is dropped.
PaintFn Plain(void (*paint)(Bitmap&)) {
    return [paint](Bitmap& out, int) { paint(out); };
}

// Adapts a painter that does take the number. It is passed on unchecked, so each painter has to
// cope with values outside its own range.
PaintFn Numbered(void (*paint)(Bitmap&, int)) {
    return [paint](Bitmap& out, int n) { paint(out, n); };
}

// The loop near the end adds the closed specials, which repaint the open look through a copy of
// the table: "stripe_h_closed_2" paints "stripe_h_2". The copy holds only what was added before
// it, so the open specials must stay above that loop.
void AddPieces(fe::SpritePainterTable& t) {
    // Pieces: plain, blinking ("closed") and lit up ("positive"), the colour last.
    const auto piece = [](bool positive, Eyes eyes) {
        // The painting order matters: the halo goes first so that it lies behind the piece, and
        // the eyes go last so that the body does not cover them.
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
    // The bomb has no colour number, so it does not fit the loop's pattern and gets its closed
    // look by naming the same painter again.
    t.Add("bomb_closed", Plain(PaintColorBomb));
}

void AddBoard(fe::SpritePainterTable& t) {
    t.Add("cell_#", Numbered(PaintCell));
    t.Add("outline_#", Numbered(PaintOutline));
    t.Add("block_#", Numbered(PaintBlock));
    t.Add("ice_#", Numbered(PaintIce));
    t.Add("excrement_#", Numbered(PaintExcrement));
    // The painters keep a reference to their entry of kChainLooks, not a copy, so that array must
    // live as long as the table. The teleport looks below are held in the same way.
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
    // The first range maps one number to one badge: kFirstSource is entry 0 of kSourceSingles, and
    // kFirstSourceGroup already belongs to the groups.
    if (n >= kFirstSource && n < kFirstSourceGroup) {
        badge = kSourceSingles[n - kFirstSource];
        return true;
    }
    // The singles have returned by now, so the first test catches numbers below kFirstSource.
    // badge is left untouched when the result is false.
    if (n < kFirstSourceGroup || n > kLastSource) return false;
    const int k = n - kFirstSourceGroup;
    // Each group takes four numbers in a row: k / 4 picks the group and k % 4 the dots, which run
    // 0, 2, 3, 4 and skip 1. For example, k = 6 is group 1 with 3 dots.
    badge = {kSourceGroups[k / 4], k % 4 == 0 ? 0 : k % 4 + 1};
    return true;
}

void PaintHourglass(Bitmap& out) {
    const Vector2 c = Centre(out);
    // Two triangles, one from the upper and one from the lower side, meet with their tips at the
    // centre c and make the glass in a single outlined shape.
    const Shape   glass = Union(Polygon({{c.x - 0.28f, c.y - 0.38f}, {c.x + 0.28f, c.y - 0.38f}, c}),
                                Polygon({{c.x - 0.28f, c.y + 0.38f}, {c.x + 0.28f, c.y + 0.38f}, c}));
    FillOutlined(out, glass, Solid(Color::Hex(0xFFE082)), 0.05f, Color::Hex(0x6D4C41));
    for (const float y : {-0.42f, 0.42f})
        FillShape(out, Box({c.x, c.y + y}, {0.34f, 0.04f}, 0.02f), Color::Hex(0x6D4C41));
}

// A badge's icon: a clock, an hourglass, or a look of the table ('#' standing for "any colour").
void PaintSourceIcon(const fe::SpritePainterTable& icons, std::string icon, Bitmap& out) {
    // The clock and the hourglass are painted directly and need no entry in the table; other names
    // are looked up in icons.
    if (icon == "clock") return PaintClock(out, Centre(out), 0.42f, Color::Hex(0x0277BD));
    if (icon == "hourglass") return PaintHourglass(out);
    // icon is this function's own copy, so the replacement leaves the badge unchanged. Only the
    // first '#' is replaced, which is enough for names with a single number.
    if (const auto hash = icon.find('#'); hash != std::string::npos)
        icon.replace(hash, 1, std::to_string(kAnyColor));
    icons.Paint(icon, out);
}

void AddSources(fe::SpritePainterTable& t) {
    // The painter keeps its own copy of the table, because t is a local of MakeTable. The copy is
    // taken before "source_#" is added, so a badge can show pieces and board looks but never
    // another source, and painting one cannot recurse.
    t.Add("source_#", [icons = t](Bitmap& out, int n) {
        SourceBadge badge{"", 0};
        // A number without a badge still gets a frame: known stays false, the icon is skipped and
        // there are no dots.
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
    // Makes one look for each pair of kind and suffix, such as "stripe" with "positive" giving
    // "stripe_positive". The tint and the flash are copied into the painter. InstallPlaceholderArt
    // builds the same names to size them, so the two must change together.
    for (const FlashLook& look : kFlashLooks)
        for (const auto& [suffix, flash] : kFlashes)
            t.Add(std::string(look.kind) + "_" + suffix,
                  [tint = Color::Hex(look.tint), flash = flash](Bitmap& out, int) {
                      PaintFlash(out, tint, flash);
                  });
    t.Add("panel", Plain(PaintPanel));
    t.Add("button", Plain(PaintButton));
}

void AddHud(fe::SpritePainterTable& t) {
    t.Add("hud_moves", Plain(PaintMovesIcon));
    t.Add("hud_clock", Plain(PaintClockIcon));
    t.Add("hud_trophy", Plain(PaintTrophy));
    t.Add("hud_bar", Plain(PaintBarTrack));
    t.Add("star_mark", [](Bitmap& out, int) { PaintStarMark(out, false); });
    t.Add("star_lit", [](Bitmap& out, int) { PaintStarMark(out, true); });
}

// The order counts for AddSources: it copies the table as it stands, so AddPieces and AddBoard
// have to run before it for the badges to find their icons.
fe::SpritePainterTable MakeTable() {
    fe::SpritePainterTable t;
    AddPieces(t);
    AddBoard(t);
    AddSources(t);
    AddMarks(t);
    AddHud(t);
    AddFriendFigureArt(t);
    AddGroundArt(t);
    AddMapArt(t);
    AddPanelArt(t);
    AddShowEffectArt(t);
    return t;
}

// The rim's pieces meet along the board's edge: painted at twice the density, their bands line up
// to the pixel when the camera magnifies a small board.
constexpr float kRimPixelsPerUnit = 200;

void DefineSize(fe::SpriteLibrary& library, const std::string& name, Vector2 size, float border) {
    // Works on a copy of the library's sprite, so fields not set here keep their values, and the
    // library changes only at Define.
    fe::Sprite sprite = library.Get(name);
    sprite.size = size;
    sprite.border = border;
    // The prefix test covers every rim piece by name; other sprites keep the density they came
    // with.
    if (name.starts_with("outline_")) sprite.pixelsPerUnit = kRimPixelsPerUnit;
    library.Define(sprite);
}

}  // namespace

// The table is built at the first call and then kept until the program ends, so callers may hold
// on to the reference.
const fe::SpritePainterTable& PlaceholderArt() {
    static const fe::SpritePainterTable table = MakeTable();
    return table;
}

void InstallPlaceholderArt() {
    fe::SpriteLibrary& library = fe::SpriteLibrary::Current();
    // The version goes in with the painter because painted sprites are cached on disk under it; an
    // unchanged version after a changed look could bring back the old picture.
    library.SetPainter(PlaceholderArt().AsPainter(), kPlaceholderArtVersion);
    for (const SpriteSize& s : kSizes) {
        const std::string pattern = s.pattern;
        const auto        hash = pattern.find('#');
        // A pattern without '#' names a single sprite, and its first and last are not read.
        if (hash == std::string::npos) {
            DefineSize(library, pattern, s.size, s.border);
            continue;
        }
        // Both ends are included. For "item_#" the '#' is at index 5, so n = 3 joins "item_", "3"
        // and an empty rest to "item_3"; text after the '#' would be kept.
        for (int n = s.first; n <= s.last; ++n)
            DefineSize(library, pattern.substr(0, hash) + std::to_string(n) + pattern.substr(hash + 1),
                       s.size, s.border);
    }
    // Chain names are put together from kChainLooks exactly as in AddBoard, so a new chain look
    // gets its sizes without an entry in kSizes. Layers 1 to 3 are sized, plus the link.
    for (const ChainLook& look : kChainLooks) {
        const std::string prefix = std::string("chain_") + look.name + "_";
        for (int n = 1; n <= 3; ++n) DefineSize(library, prefix + std::to_string(n), kChainSize, 0);
        DefineSize(library, prefix + "link", kChainLinkSize, 0);
    }
    for (const FlashLook& look : kFlashLooks)
        for (const auto& [suffix, flash] : kFlashes)
            DefineSize(library, std::string(look.kind) + "_" + suffix, kFlashSize, 0);
    // Each of these five calls is the counterpart of an Add...Art call in MakeTable; a family
    // added there needs its sizes defined here as well.
    DefineFriendFigureSizes(library);
    DefineGroundArtSizes(library);
    DefineMapArtSizes(library);
    DefinePanelArtSizes(library);
    DefineShowEffectSizes(library);
}

// Gives one row for each coloured kind, with the colour rising from 0 along it, then a last row of
// mixed sprites that have no colour.
std::vector<std::vector<std::string>> PlaceholderPieceRows() {
    std::vector<std::vector<std::string>> rows;
    for (const char* prefix : {"item_", "stripe_h_", "stripe_v_", "package_", "marmalade_"}) {
        // The reference is used only until the next emplace_back, which may move the rows in
        // memory.
        auto& row = rows.emplace_back();
        for (int color = 0; color < kPieceColors; ++color) row.push_back(prefix + std::to_string(color));
    }
    rows.push_back({"bomb", "block_1", "block_2", "block_3", "ice_1", "ice_2"});
    return rows;
}

}  // namespace game
