// The world map's test fixture: a headless App whose store is set up first, then the game scene opened on
// its map as a player reaches it (no stage file), with the map's objects at hand and the stage choices
// and state changes recorded.
#pragma once

#include <functional>
#include <vector>

#include "board/LevelManager.h"
#include "engine/core/Math.h"
#include "engine/headless/Harness.h"
#include "flow/map/LevelsMap.h"
#include "flow/map/MapCtrl.h"
#include "flow/map/MapIconCtrl.h"
#include "flow/map/MapLevel.h"
#include "flow/map/StoryUI.h"
#include "foundation/LinkManager.h"
#include "foundation/storage/DataStorageManager.h"

namespace game::testing {

class MapScene {
  public:
    // prepare runs on the fresh store before the scene is built; the store is seeded as a first run
    // leaves it (the eight companions, companion 1 owned, avatar icon 1 chosen) and the name registered.
    explicit MapScene(const std::function<void(DataStorageManager&)>& prepare = {});

    fe::Harness        harness;
    DataStorageManager store;
    LinkManager*       hub = nullptr;
    LevelManager*      level = nullptr;
    MapCtrl*           view = nullptr;
    MapIconCtrl*       avatar = nullptr;
    StoryUI*           story = nullptr;

    // The state changes the map asked of the game flow, in order (each still runs its entry action).
    std::vector<GameState> states;

    MapLevel&   Icon(int stage) const;
    fe::Vector2 ScreenOf(fe::Vector3 world) const;
    // A tap on the icon of a stage, where the main camera shows it.
    void TapIcon(int stage);
    void RunFor(double seconds) { harness.RunFor(seconds); }
};

// Stars for stages first to last.
void GiveStars(DataStorageManager& store, int first, int last, int stars = 1);

}  // namespace game::testing
