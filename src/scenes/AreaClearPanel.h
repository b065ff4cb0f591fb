// The game scene's area-clear show: a full-screen fade over the map, the banner with its picture, title
// and two lines, the sparkles of an open banner and the helicopter with its flight.
#pragma once

#include <string_view>

#include "engine/core/Scene.h"

namespace game {

namespace AreaClearPanel {
inline constexpr std::string_view kCanvasName = "CanvasAreaClear";
inline constexpr std::string_view kPanelName = "AreaClearAnimation";  // the show's object, under the canvas
}  // namespace AreaClearPanel

class AreaClearAnimation;
class LinkManager;

// The show's object starts hidden; its behaviour is on it.
AreaClearAnimation& BuildAreaClearPanel(fe::Scene& scene);

// Gives the show the hub and the map's avatar.
void ConnectAreaClearPanel(AreaClearAnimation& show, LinkManager& hub);

}  // namespace game
