// The loading pages' pieces: the game scene's black start overlay and the three dots of a loading page.
#pragma once

#include <string_view>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace game {

class LinkManager;
class LoadPageAnimation;

namespace LoadingPages {
inline constexpr std::string_view kOverlayPath = "CanvasGlobal/Loading";
}

// The overlay "Loading", last on the pages' canvas so that it lies over them; the start script shows it.
void BuildLoadingOverlay(fe::Scene& scene, LinkManager& hub);
// Three dots in a row under parent, the left one lit first.
LoadPageAnimation& AddLoadingDots(fe::Transform& parent, fe::Vector2 at);

}  // namespace game
