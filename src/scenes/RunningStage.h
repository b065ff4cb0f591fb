// The companion's running stage above the board: the eight figure templates, the eight turning grounds
// with their scenery, the two ground-dependent extras, and the companion choice beside them.
//
// "FriendsAnimationRoot" holds the FriendsAnimationRootManager and, in order, the children "fd_transform"
// (the figure's parent), "ground_dependent" (the extras "ground_dependent_obs_5" and
// "ground_dependent_obs_7") and "grounds" ("ground_0" to "ground_7", each a GroundManager whose first
// child "drum" turns, with the spawn points "background" and "foreground" of its scenery).
#pragma once

#include "engine/core/Scene.h"

namespace game {

class FriendsAnimationRootManager;
class LevelManager;
class LinkManager;

namespace RunningStage {

inline constexpr int   kGrounds = 8;
inline constexpr float kMovableDistance = 100;

// Builds the stage and the companion choice (object "FriendDataManager") for the stage controller.
FriendsAnimationRootManager& Build(fe::Scene& scene, LevelManager& level);
// Puts both on the hub, and the hub on them.
void Connect(fe::Scene& scene, LinkManager& hub);

}  // namespace RunningStage
}  // namespace game
