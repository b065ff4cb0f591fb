// Builds a scene's server objects: the error popup ErrorMsg on its own canvas and the PHPServerController.
#pragma once

#include "engine/core/Scene.h"

namespace game {

class ErrorMsg;
class PHPServerController;

// The popup is the canvas "ErrorMsg" (always active, it carries the behaviour) with the hidden child
// "Popup": a blocker over the whole screen, the panel, the title, two lines and the button "Btn_OK"
// ("ErrorMsg/Popup/Btn_OK"). Build it before the scene hub, which finds both.
ErrorMsg&            BuildErrorMsg(fe::Scene& scene);
PHPServerController& BuildPHPServerController(fe::Scene& scene);
// Both, as every scene has them.
void BuildServerObjects(fe::Scene& scene);

// Above every canvas of the game's pages, below the test panels of the platform stand-ins.
inline constexpr int kErrorMsgSortingOrder = 20000;

}  // namespace game
