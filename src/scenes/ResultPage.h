// The game scene's result page of a won stage ("CanvasGlobal/MenuComplete"), hidden until the score
// upload of a win is answered.
#pragma once

#include <string_view>

#include "engine/core/Scene.h"

namespace game {

namespace ResultPage {

inline constexpr std::string_view kPath = "CanvasGlobal/MenuComplete";
inline constexpr std::string_view kNext = "CanvasGlobal/MenuComplete/Panel/Btn_Next";
inline constexpr std::string_view kRanking = "CanvasGlobal/MenuComplete/Panel/Btn_Ranking";
inline constexpr std::string_view kShare = "CanvasGlobal/MenuComplete/Panel/Btn_Share";

}  // namespace ResultPage

// Builds the page on the page canvas "CanvasGlobal" (made when the scene has none yet) and sets it on the
// scene's hub, the hub on it, and its rank label on the stage controller. Call it once the hub and the
// stage controller are built, before the pages that open over it (the ranking).
void BuildResultPage(fe::Scene& scene);

}  // namespace game
