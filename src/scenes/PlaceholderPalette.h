// The placeholder painter's palette: the stand-in looks as data — piece colours and shapes, layer
// shades, the rim's measures, roads, covers, generators, teleports, flashes, badges and sprite sizes.
#pragma once

#include <cstdint>
#include <iterator>
#include <utility>

#include "engine/core/Math.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Paint.h"

namespace game::placeholder {

using fe::Bitmap;
using fe::Color;
using fe::Vector2;
using namespace fe::paint;  // the painter's shapes and fills, for every file of the painter

// ---- looks -----------------------------------------------------------------------------------------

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
// A badge's picture of "a special of any colour".
constexpr int kAnyColor = kPieceColors;

// Obstacle layers get darker as they get thicker.
constexpr std::uint32_t kBlockLayers[] = {0xC19A6B, 0x9C7650, 0x74553A};
constexpr std::uint32_t kExcrementLayers[] = {0x9A6A44, 0x85573A, 0x6E4630};
constexpr std::uint32_t kCellColors[] = {0x2B3553, 0x343F63};

struct ChainLook {
    const char*   name;  // "chain_blue_1", "chain_blue_link"
    std::uint32_t color;
};
constexpr ChainLook kChainLooks[] = {{"blue", 0x4FA3F7}, {"red", 0xEF5350}};

// World sizes of the board (a cell is 1.2 units) and of where it places its rim: a straight piece's
// middle stands kEdgeCentre from the centre of a square on the board's edge and kHoleEdgeCentre from
// the centre of a hole; a corner piece sits kCornerShift off its square's centre. One straight piece
// serves every side of the rim (opposite sides of a hole share its turn), so its band is symmetric about
// its middle. The cells are drawn over the rim: what shows of it is what lies outside them, kRimFrame
// wide beyond the board's edge squares, deeper into holes. Rim pieces are a little longer than a cell
// so that neighbours overlap instead of leaving a seam; the rim is opaque, so overlaps do not show.
constexpr float kCell = 1.2f;
constexpr float kEdgeCentre = 0.425f;
constexpr float kHoleEdgeCentre = 0.395f;
constexpr float kCornerShift = 0.015f;
constexpr float kRimFrame = 0.1f;
constexpr float kCellOverlap = 0.02f;  // cells overlap a little, so no seam between them lets the rim through
constexpr float kRimHalf = kCell / 2 - kEdgeCentre + kRimFrame;  // half the band, about the middle
constexpr float kRimLine = 0.05f;
constexpr float kRimOverlap = 0.03f;
constexpr float kRimMargin = kRimLine;  // clear round a band, for its line and antialiasing
constexpr float kRimEdgeWidth = 2 * (kRimHalf + kRimMargin);
// A corner piece reaches kRimHalf past its band's middle; its picture is square about the piece.
constexpr float kInnerCornerSize = 2 * (kHoleEdgeCentre + kRimHalf + kRimMargin);
constexpr float kOuterCornerSize = 2 * (kEdgeCentre - kCornerShift + kRimHalf + kRimMargin);

// A road's sides, as the stage text's road codes name them.
enum class Side { Up = 0, Down = 1, Left = 2, Right = 3 };
// Painting space runs y down.
constexpr Vector2 kSideDirections[] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};

struct RoadLook {
    Side from, to;  // the side a truck enters by, the side it leaves by
};
// By road code, from ROAD_U2D (3) to ROAD_D2R (14).
constexpr int      kFirstRoad = 3;
constexpr RoadLook kRoads[] = {
    {Side::Up, Side::Down}, {Side::Down, Side::Up},   {Side::Left, Side::Right}, {Side::Right, Side::Left},
    {Side::Left, Side::Up}, {Side::Left, Side::Down}, {Side::Right, Side::Up},   {Side::Right, Side::Down},
    {Side::Up, Side::Left}, {Side::Up, Side::Right},  {Side::Down, Side::Left},  {Side::Down, Side::Right},
};
constexpr int kLastRoad = kFirstRoad + static_cast<int>(sizeof(kRoads) / sizeof(kRoads[0])) - 1;

// The grass cover by its number: none (bare soil), grass, falling grass.
struct GrassLook {
    std::uint32_t ground;
    float         alpha;
    std::uint32_t blades;  // 0: no blades
    bool          chevrons;
};
constexpr GrassLook kGrassLooks[] = {
    {0x8D6E63, 0.45f, 0, false},
    {0x5DAE4F, 0.95f, 0x2E7D32, false},
    {0x9CCC65, 0.95f, 0x558B2F, true},
};

// The generator figure by state: it can make pieces, it cannot, its next piece is special.
struct GeneratorLook {
    std::uint32_t body, lamp;
};
constexpr GeneratorLook kGeneratorLooks[] = {
    {0x26A69A, 0x76FF03},
    {0x78909C, 0xE53935},
    {0xFFB300, 0xFFF176},
};

struct TeleportLook {
    const char*   name;
    std::uint32_t ring, inside;
};
constexpr TeleportLook kTeleportLooks[] = {{"teleport_start", 0xD81B60, 0x2A0A1C},
                                           {"teleport_end", 0x00ACC1, 0xB2EBF2}};

// The merge flashes of a special, in its own tint.
struct FlashLook {
    const char*   kind;
    std::uint32_t tint;
};
constexpr FlashLook kFlashLooks[] = {
    {"stripe", 0x4DD0E1}, {"package", 0xFFB74D}, {"marmalade", 0xF06292}, {"bomb", 0xB388FF}};
enum class Flash { Positive = 0, MergeOutside = 1, MergeTotal = 2 };
constexpr std::pair<const char*, Flash> kFlashes[] = {{"positive", Flash::Positive},
                                                      {"merge_outside", Flash::MergeOutside},
                                                      {"merge_total", Flash::MergeTotal}};

// What a generator makes, by its number: the sprite on its badge and the dots under it (how often a
// special comes, or when an ingredient does).
struct SourceBadge {
    const char* icon;
    int         dots;
};
constexpr SourceBadge kSourceSingles[] = {
    {"clock", 0},          // 2 ADD_TIMER
    {"hourglass", 0},      // 3 OLDING
    {"old", 0},            // 4 OLD
    {"ingredient_01", 0},  // 5 at start and after
    {"ingredient_01", 1},  // 6 only at start
    {"ingredient_01", 2},  // 7 only after
    {"ingredient_02", 0}, {"ingredient_02", 1}, {"ingredient_02", 2},
};
constexpr int kFirstSource = 2;
// From 11 on, four numbers a kind: always, every second, third and fourth move. A special's '#' stands for
// its colour, and a generator's special comes in any colour.
constexpr int         kFirstSourceGroup = 11;
constexpr const char* kSourceGroups[] = {"package_#",   "stripe_v_#", "stripe_h_#", "bomb",
                                         "marmalade_#", "robot",      "influenza",  "old"};
constexpr int         kLastSource = kFirstSourceGroup + 4 * static_cast<int>(std::size(kSourceGroups)) - 1;

// World sizes: the board's own sprites fill its 1.2-unit cells; pieces, their flashes and marks keep the
// piece's unit, which the board scales by 0.6.
struct SpriteSize {
    const char* pattern;  // '#' runs from first to last
    int         first, last;
    Vector2     size;
    float       border;  // nine-slice border, native pixels
};
constexpr Vector2    kCellSize{kCell, kCell};
constexpr Vector2    kPieceSize{1.75f, 1.75f};
constexpr SpriteSize kSizes[] = {
    {"panel", 0, 0, {2, 2}, 40},
    {"button", 0, 0, {3, 1}, 40},
    {"hud_bar", 0, 0, {4, 0.5f}, 24},
    {"cell_#", 0, 1, {kCell + kCellOverlap, kCell + kCellOverlap}, 0},
    {"outline_1", 0, 0, {kRimEdgeWidth, kCell + kRimOverlap}, 0},
    {"outline_2", 0, 0, {kInnerCornerSize, kInnerCornerSize}, 0},
    {"outline_3", 0, 0, {kOuterCornerSize, kOuterCornerSize}, 0},
    {"block_#", 1, 3, kCellSize, 0},
    {"ice_#", 1, 3, kCellSize, 0},
    {"excrement_#", 1, 3, {1.1f, 1.1f}, 0},
    {"wire", 0, 0, kCellSize, 0},
    {"lite_wire", 0, 0, kCellSize, 0},
    {"solid", 0, 0, kCellSize, 0},
    {"thriving", 0, 0, kCellSize, 0},
    {"gravity_block", 0, 0, kCellSize, 0},
    {"time_block", 0, 0, kCellSize, 0},
    {"undestroyable_#", 0, 2, kCellSize, 0},
    {"truck", 0, 0, {1, 1}, 0},
    {"truck_target", 0, 0, kCellSize, 0},
    {"grass_#", 0, 2, kCellSize, 0},
    {"road_#", kFirstRoad, kLastRoad, kCellSize, 0},
    {"generator_#", 0, 2, {1.1f, 0.55f}, 0},
    {"source_#", kFirstSource, kLastSource, {0.4f, 0.4f}, 0},
    {"teleport_start", 0, 0, {1, 0.45f}, 0},
    {"teleport_end", 0, 0, {1, 0.45f}, 0},
    {"square_mask", 0, 0, kCellSize, 0},
    {"square_focus", 0, 0, kCellSize, 0},
    {"hint_arrow", 0, 0, kCellSize, 0},
    {"arrow_ingredients", 0, 0, {0.5f, 0.5f}, 0},
    {"time_plus_5", 0, 0, {0.5f, 0.5f}, 0},
    {"bling", 0, 0, {1.2f, 1.2f}, 0},
    // Pieces: the board scales them by 0.6, so this fills most of a cell.
    {"item_#", 0, 5, kPieceSize, 0},
    {"item_closed_#", 0, 5, kPieceSize, 0},
    {"item_positive_#", 0, 5, kPieceSize, 0},
    {"item_positive_closed_#", 0, 5, kPieceSize, 0},
    {"stripe_h_#", 0, 5, kPieceSize, 0},
    {"stripe_h_closed_#", 0, 5, kPieceSize, 0},
    {"stripe_v_#", 0, 5, kPieceSize, 0},
    {"stripe_v_closed_#", 0, 5, kPieceSize, 0},
    {"package_#", 0, 5, kPieceSize, 0},
    {"package_closed_#", 0, 5, kPieceSize, 0},
    {"marmalade_#", 0, 5, kPieceSize, 0},
    {"marmalade_closed_#", 0, 5, kPieceSize, 0},
    {"bomb", 0, 0, kPieceSize, 0},
    {"bomb_closed", 0, 0, kPieceSize, 0},
    {"robot", 0, 0, kPieceSize, 0},
    {"old", 0, 0, kPieceSize, 0},
    {"influenza", 0, 0, kPieceSize, 0},
    {"ingredient_0#", 1, 2, kPieceSize, 0},
};
constexpr Vector2 kChainSize = kCellSize;
constexpr Vector2 kChainLinkSize{0.5f, 0.24f};
constexpr Vector2 kFlashSize{1.3f, 1.3f};

const Color kInk(0.1f, 0.1f, 0.15f);

inline const PieceLook& LookOf(int color) {
    return color >= 0 && color < kPieceColors ? kPieceLooks[color] : kUnknownPiece;
}

}  // namespace game::placeholder
