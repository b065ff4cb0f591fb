// The game scene's interface buttons and pause menu: the map's mail, shop and companion-book buttons, the
// stage's pause button, and the pause menu popup with its opening animation, its switches and its
// how-to-play pages.
//
//   GUIEvents                                   the buttons' handlers
//   CanvasMapButtons/Btn_Mail, Btn_Shop, Btn_PiggyDex
//   Level/Canvas/Top/Btn_Pause
//   Level/Canvas/MenuPause                      MenuPause, AnimationManager; clip "open" ends in OnFinished
//   Level/Canvas/MenuPause/Root                 the pause page: Btn_Music, Btn_Sound, Btn_Continue,
//                                               Btn_BackToMap, Btn_HowToPlay
//   Level/Canvas/MenuPause/HowToPlay            the eight pages and Btn_Prev, Btn_Next, Btn_Close
#pragma once

#include <string_view>

#include "engine/core/Scene.h"

namespace game {

namespace InterfacePanels {
inline constexpr std::string_view kPauseButtonPath = "Level/Canvas/Top/Btn_Pause";
inline constexpr std::string_view kMenuPausePath = "Level/Canvas/MenuPause";
inline constexpr float            kOpenSeconds = 0.3f;  // the pause menu's opening
}  // namespace InterfacePanels

// Call after the hub and the pages the buttons open: sets the hub's MenuPause and map buttons.
void BuildInterfacePanels(fe::Scene& scene);

}  // namespace game
