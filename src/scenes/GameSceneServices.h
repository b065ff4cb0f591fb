// The game scene's answers to the board's and the map's hooks: the one place that assigns every
// BoardServices and MapServices hook.
#pragma once

namespace game {

class LevelManager;

namespace GameScene {

// Starts the session's BoardServices over and points each hook at the object of the scene that
// answers it; a hook whose subsystem the scene does not hold yet stays empty (the list inside names
// who will answer it). Call it once the stage controller is built.
void WireBoardServices(LevelManager& level);

// The same for the world map's hooks (MapServices): the stage choice goes to the stage controller, and
// each hook into the game flow or a page beside the map names who will answer it. Call it once the map
// and the stage controller are built; the map's own objects and events stay as they are.
void WireMapServices(LevelManager& level);

}  // namespace GameScene
}  // namespace game
