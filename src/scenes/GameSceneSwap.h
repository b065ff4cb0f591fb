// The game scene's swap input: the chooser that follows the finger and the neighbour preview.
#pragma once

#include "engine/core/Scene.h"

namespace game {

class LevelManager;

namespace GameScene {

inline constexpr float kChooserSwitchSpeed = 8.0f;  // preview slide per scaled second
inline constexpr int   kChooserOrder = 30;          // above the pieces and the cell marks
inline constexpr float kPieceScale = 0.6f;          // a piece's own scale inside the board
inline constexpr float kChooserScale = 0.9f;        // the picked piece held up, at rest
inline constexpr float kChooserPickSeconds = 0.15f;

// Builds "OnChooseItem" (tagged "Choosing", its look and pick animation on the child "Sprite") and
// "NeighborItem" (tagged "NeighborItem") under "SwapInput", a holder beside the board object with
// its scale, and hands them to the stage controller; the chooser starts disabled.
void BuildSwapInput(fe::Scene& scene, LevelManager& level);

}  // namespace GameScene
}  // namespace game
