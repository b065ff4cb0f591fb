// The game scene's answers to the board's and the game flow's hooks: the one place that assigns every
// BoardServices and FlowServices hook.
#pragma once

namespace game {

class LevelManager;

namespace GameScene {

// Starts the session's BoardServices over and points each hook at the object of the scene that
// answers it; a hook whose subsystem the scene does not hold yet stays empty (the list inside names
// who will answer it). Call it once the stage controller is built.
void WireBoardServices(LevelManager& level);
// The same for the session's FlowServices, the steps the game flow hands to the subsystems built after it.
void WireFlowServices(LevelManager& level);

}  // namespace GameScene
}  // namespace game
