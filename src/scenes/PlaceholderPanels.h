// PlaceholderPanels: the stand-in pictures of the pages over the map — the area-clear show and the
// settings screen — until sprite files exist.
#pragma once

#include "engine/render/Sprite.h"
#include "engine/render/SpritePainterTable.h"

namespace game {

// The looks: "area_clear_#" (the banner's picture: 0 Japan, 1 Korea, 2 Taiwan, 3 the area to come),
// "area_helicopter", "area_sparkle" (the particles of an open banner), "switch_on" and "switch_off" (the
// music and sound switches), "icon_frame" (the frame round the chosen avatar icon).
void AddPanelArt(fe::SpritePainterTable& table);
void DefinePanelArtSizes(fe::SpriteLibrary& library);

}  // namespace game
