// The game scene's tutorial: the canvas of its ten character dialogs and, under it, the canvas of the
// focus spotlight with its dark panels, hole, highlights and hint arrow.
#pragma once

#include <string_view>

#include "engine/core/Scene.h"

namespace game {

namespace TutorialPanel {
inline constexpr std::string_view kCanvasName = "CanvasTutorial";
inline constexpr std::string_view kFocusCanvasName = "CanvasTutorialFocus";
// The dialogs under the canvas: "Tutorial/dialog_N", the button "Tutorial/dialog_N/character/Btn_Next".
inline constexpr std::string_view kRootName = "Tutorial";
}  // namespace TutorialPanel

class LinkManager;
class Tutorial;

// Both canvases; the tutorial becomes the hub's.
Tutorial& BuildTutorialPanel(fe::Scene& scene, LinkManager& hub);

}  // namespace game
