// The game scene's answers to the board's, the game flow's and the map's hooks: the one place that
// assigns every BoardServices, FlowServices and MapServices hook.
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

// The same for the world map's hooks (MapServices): the map's state changes go to the stage
// controller's state setter, and each hook into a page beside the map names who will answer it. Call
// it once the map and the stage controller are built; the map's own objects and events stay as they are.
void WireMapServices(LevelManager& level);

}  // namespace GameScene
}  // namespace game
