// PlaceholderArt: the game's stand-in pictures, painted by sprite name until real art exists.
#pragma once

#include <string>
#include <vector>

#include "engine/render/SpritePainterTable.h"

namespace game {

// The table of looks, the colour, layer count or number last:
//  - pieces "item_0".."item_5" (each colour its own shape), blinking "item_closed_N", lit
//    "item_positive_N" / "item_positive_closed_N"; "robot", "old", "influenza", "ingredient_01" and
//    "ingredient_02";
//  - specials "stripe_h_N", "stripe_v_N", "package_N", "marmalade_N" (and their "..._closed_N"), "bomb"
//    and "bomb_closed"; their merge flashes "stripe_positive", "stripe_merge_outside",
//    "stripe_merge_total" and the same for "package", "marmalade" and "bomb";
//  - the board: "cell_N", its rim "outline_1" (edge), "outline_2" (inner corner), "outline_3" (outer
//    corner); layers "block_N", "ice_N", "excrement_N", "chain_blue_N", "chain_red_N" with their
//    "chain_blue_link" / "chain_red_link"; "wire", "lite_wire", "solid", "thriving", "gravity_block",
//    "time_block", "undestroyable_N", "truck", "truck_target"; covers "grass_N" and "road_N" (by road
//    code); "generator_N" (by state), "source_N" (a badge of what a generator makes, by its number),
//    "teleport_start", "teleport_end";
//  - marks "square_mask", "square_focus", "hint_arrow", "arrow_ingredients", "time_plus_5", "bling";
//    "panel", "button";
//  - the heads-up display: "hud_moves" and "hud_clock" (the limit), "hud_trophy" (the score goal),
//    "hud_bar" (the score bar's track), "star_mark" and "star_lit";
//  - the companion figures and their skill effects (scenes/FriendFigureArt.h);
//  - the world map and the story panel (scenes/PlaceholderMap.h);
//  - the special pieces' shows (scenes/ShowEffectArt.h).
const fe::SpritePainterTable& PlaceholderArt();
// Names the looks for the disk cache of painted sprites: raise it with any change to a look.
inline constexpr const char* kPlaceholderArtVersion = "placeholder-6";
// Hands the table to the App's sprite library and gives the sprites their sizes (the board's in cells
// of 1.2 units).
void InstallPlaceholderArt();
// Every piece and obstacle sprite the table paints, in showing order (for the title screen's rows).
std::vector<std::vector<std::string>> PlaceholderPieceRows();

}  // namespace game
