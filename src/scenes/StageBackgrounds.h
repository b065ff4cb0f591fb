// The game scene's two stage backgrounds and their ranges of stages.
#pragma once

#include <string_view>

#include "engine/core/Scene.h"

namespace game {

class LevelManager;

namespace StageBackgrounds {
inline constexpr std::string_view kPlain = "Background";
inline constexpr std::string_view kBlurred = "BlurBackground";
}  // namespace StageBackgrounds

// Both backgrounds behind everything of the board, the blurred one over the plain one; the stage
// controller's fly-in fades the blurred one.
void BuildStageBackgrounds(fe::Scene& scene, LevelManager& level);

}  // namespace game
