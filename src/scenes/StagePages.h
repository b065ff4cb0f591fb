// Builds the pages before a stage: the stage menu "CanvasGlobal/MenuPlay", the support offer
// "CanvasGlobal/SupportBonus", the support-time label on the map and the support bonus show's template.
#pragma once

#include <string_view>

#include "engine/core/Scene.h"

namespace game {

namespace StagePages {
inline constexpr std::string_view kMenuPath = "CanvasGlobal/MenuPlay";
inline constexpr std::string_view kSupportPath = "CanvasGlobal/SupportBonus";
inline constexpr std::string_view kTimerPath = "CanvasMapButtons/SupportTimerCounter";
}  // namespace StagePages

// Call after the scene hub, the map and the life shop, before the online pages (the ranking page opens
// over the menu): it sets the hub's MenuPlay, SupportBonus and SupportTimerCounter, gives the story player
// the menu, the stage controller the offer and the show, and the life shop the menu's Play.
void BuildStagePages(fe::Scene& scene);

}  // namespace game
