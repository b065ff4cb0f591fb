// The world map behind the game scene's full-screen pages: hidden while one is open, back when it closes.
#pragma once

namespace game {

class LinkManager;

// The map's view (the first child of the hub's LevelsMap, the stage icons) shown or hidden. The map's
// input (MapCtrl) goes with it once the map is built: a page that covers the map turns both off.
void SetWorldMapShown(LinkManager& hub, bool shown);

}  // namespace game
