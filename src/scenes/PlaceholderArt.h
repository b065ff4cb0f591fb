// PlaceholderArt: the game's stand-in pictures, painted by sprite name until real art exists.
#pragma once

#include <string>
#include <vector>

#include "engine/render/SpritePainterTable.h"

namespace game {

// The table of looks, the colour or layer count last: pieces "item_0".."item_5" (each colour its own shape),
// blinking "item_closed_N" and lit "item_positive_N" / "item_positive_closed_N"; specials "stripe_h_N",
// "stripe_v_N", "package_N", "marmalade_N" (and their "..._closed_N"), "bomb"; obstacles "block_N" and
// "ice_N"; board "cell_N"; "panel", "button".
const fe::SpritePainterTable& PlaceholderArt();
// Hands the table to the App's sprite library and gives the sprites their sizes.
void InstallPlaceholderArt();
// Every piece and obstacle sprite the table paints, in showing order (for the title screen's rows).
std::vector<std::vector<std::string>> PlaceholderPieceRows();

}  // namespace game
