// PlaceholderArt: the game's stand-in pictures, painted by sprite name until real art exists.
#pragma once

#include <string>
#include <vector>

#include "engine/render/SpritePainterTable.h"

namespace game {

// The table of looks: pieces "piece_0".."piece_5" (each colour its own shape; "item_N" too, without eyes;
// "piece_N_closed" blinks, "piece_N_positive" glows), "stripe_h_N", "stripe_v_N",
// "package_N", "marmalade_N", "bomb", obstacles "block_N" and "ice_N", board "cell_N", "panel", "button".
const fe::SpritePainterTable& PlaceholderArt();
// Hands the table to the App's sprite library and gives the sprites their sizes.
void InstallPlaceholderArt();
// Every piece and obstacle sprite the table paints, in showing order (for the title screen's rows).
std::vector<std::vector<std::string>> PlaceholderPieceRows();

}  // namespace game
