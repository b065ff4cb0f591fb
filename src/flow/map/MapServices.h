// MapServices: the steps the world map and the story player hand to the game flow and to the pages
// beside them, one hook per step. The game scene assigns them in one place
// (scenes/GameSceneServices.cpp, WireMapServices); an empty hook (or one whose owner is gone) does
// nothing and returns its type's default, so a bare map in a test runs without them. One set per game
// session, beside the map's class-wide objects.
#pragma once

#include <functional>

#include "engine/core/Callback.h"
#include "engine/core/Ref.h"
#include "flow/GameState.h"
#include "flow/map/LevelReachedEventArgs.h"

namespace game {

class LevelsMap;

struct MapServices {
    // The services of the current session.
    static MapServices& Current();

    // ---- class-wide objects of the stage map ------------------------------------------------------
    fe::Ref<LevelsMap> levelsMap;      // LevelsMap::_instance(): the live map, empty when none is
    LevelReachedEvent  LevelSelected;  // an open stage was chosen on the map
    LevelReachedEvent  LevelReached;   // raised by nothing but RaiseLevelReached

    // ---- the game flow ----------------------------------------------------------------------------
    // The game state setter (it runs the new state's entry action). Left empty, SetGameStatus below
    // writes the stage controller's GameStatus itself and nothing more.
    fe::Callback<void(GameState)> setGameStatus;

    // ---- the pages beside the map -----------------------------------------------------------------
    // The new-companion popup: shows itself filled for the companion; while it shows, what its OK runs.
    fe::Callback<void(int friend_id)>                   newFriendShow;
    fe::Callback<bool()>                                newFriendShowing;
    fe::Callback<void(std::function<void()> ok_action)> newFriendSetOkAction;
    // The settings screen opens on its story list page.
    fe::Callback<void()> settingsOpenStoryList;
};

// Through the setter hook, or, while it is empty, straight into the stage controller's field.
void SetGameStatus(GameState state);

}  // namespace game
