// The companion's running stage above the board: the eight figure templates, the eight turning grounds
// with their scenery, the two ground-dependent extras, and the companion choice beside them.
//
// "FriendsAnimationRoot" holds the FriendsAnimationRootManager and, in order, the children "fd_transform"
// (the figure's parent), "ground_dependent" (the extras "ground_dependent_obs_5" and
// "ground_dependent_obs_7") and "grounds" ("ground_0" to "ground_7", each a GroundManager whose first
// child "drum" turns, with the spawn points "background" and "foreground" of its scenery).
//
// While a stage is on the board the root stands in the band between the board's top edge and the
// display's top panel, in the main camera's view, scaled down when the band is low. Where no band is
// left (the screen adaptation's camera), it stands behind the window in the display's top panel, over
// the board's top edge. On the map and before a board is built it waits out of view.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Scene.h"

namespace fe {
class Camera;
}

namespace game {

class FriendsAnimationRootManager;
class LevelManager;
class LinkManager;

namespace RunningStage {

inline constexpr int   kGrounds = 8;
inline constexpr float kMovableDistance = 100;

// The stage's extent around its root at scale 1: from under the drum to over the figure's head.
inline constexpr float kStageBottom = -0.85f;
inline constexpr float kStageTop = 1.55f;
// Room kept between the stage and the board's top edge, and below the display, in world units.
inline constexpr float kBandMargin = 0.1f;
// Smaller than this the figure is no longer readable; the stage then waits out of view.
inline constexpr float kLeastScale = 0.25f;
// Where the stage waits while it is not shown.
inline constexpr fe::Vector3 kParkedPlace{-1000, 0, 0};

struct Placement {
    fe::Vector3 position = kParkedPlace;
    float       scale = 1;
    bool        shown = false;
};
// The stage in the band from boardTop up to hudBottom (world y), centred on centreX: as large as the
// band allows, at most its own size, and parked when the band is too low for it.
Placement PlaceInBand(float boardTop, float hudBottom, float centreX);
// The band of the scene now: the camera's view, the board at its resting place and the display's top
// panel across the screen's width; without one, the panel's window. Parked while no board is shown.
Placement PlaceNow(const LevelManager& level, const fe::Camera& camera);

// Builds the stage and the companion choice (object "FriendDataManager") for the stage controller.
FriendsAnimationRootManager& Build(fe::Scene& scene, LevelManager& level);
// Puts both on the hub, and the hub on them.
void Connect(fe::Scene& scene, LinkManager& hub);

}  // namespace RunningStage
}  // namespace game
