// The stage chosen on the world map reaching the stage controller: it becomes the stage to load, the
// stage is read, and the game goes on to the story before it.
#pragma once

#include "engine/core/Ref.h"
#include "flow/map/LevelReachedEventArgs.h"

namespace game {

class LevelsMap;

// The handler of LevelsMap::LevelSelected. Ignored while the pointer is over the interface or while
// the stage menu, the life shop or the settings screen shows.
void OnLevelClicked(const fe::Ref<LevelsMap>& sender, const LevelReachedEventArgs& args);

}  // namespace game
