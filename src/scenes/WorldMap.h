// The game scene's world map: the stage map with its 160 stage icons along a path over the three areas,
// the avatar, the map view on the main camera with the area panel, and the story panel with its player
// and stories.
//
// What the map's behaviours expect of the scene:
//  - the LevelsMap object's first child is the stage-icon root, whose child i is stage i + 1's icon;
//  - each icon: its sprite renderer and box collider, its MapLevel, the standing point, the digit
//    holders, the stars, the lock and the appear animation (hidden);
//  - the avatar (MapIconCtrl) beside the icon root, the map view (MapCtrl) on the main camera;
//  - the story panel hidden, carrying StoryEnableEvent; the player and the story list on objects that
//    stay shown.
#pragma once

#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"

namespace game {

class LinkManager;

namespace WorldMap {

inline constexpr std::string_view kLevelsMapName = "LevelsMap";
inline constexpr std::string_view kStageIconRootName = "StageIcons";
inline constexpr std::string_view kStoryTable = "stories/stories";  // under assets/

// Where stage's icon stands in the world (stages from 1; the map's first area starts below the origin).
fe::Vector2 StagePosition(int stage);

}  // namespace WorldMap

// Builds the world map and the story panel into the game scene, with the main camera and the stage
// controller already built; the map's hooks are wired (WireMapServices). Build the scene hub after it.
void BuildWorldMap(fe::Scene& scene);

// Sets the hub's map references (LevelsMap, MapCtrl, MapIconCtrl, StoryUI, SpriteDataManager) and gives
// the hub, and the pages it holds, to the map's behaviours. Called by the scene hub's builder.
void ConnectWorldMap(fe::Scene& scene, LinkManager& hub);

}  // namespace game
