// The game scene's swap input: the chooser that follows the finger and the neighbour preview.
#pragma once

#include "engine/core/Scene.h"

namespace game {

class LevelManager;

namespace GameScene {

inline constexpr float kChooserSwitchSpeed = 8.0f;  // preview slide per scaled second
inline constexpr int   kChooserOrder = 30;          // above the pieces and the cell marks

// Builds "OnChooseItem" (tagged "Choosing") and "NeighborItem" (tagged "NeighborItem") and hands
// them to the stage controller; the chooser starts disabled.
void BuildSwapInput(fe::Scene& scene, LevelManager& level);

}  // namespace GameScene
}  // namespace game
