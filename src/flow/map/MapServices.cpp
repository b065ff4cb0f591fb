// The map's way into the game state: the setter hook, or the bare field while the hook is empty.
#include "flow/map/MapServices.h"

#include "board/LevelManager.h"

namespace game {

void SetGameStatus(GameState state) {
    MapServices& services = MapServices::Current();
    if (services.setGameStatus) {
        services.setGameStatus(state);
        return;
    }
    if (LevelManager* level = LevelManager::THIS().get()) level->GameStatus = state;
}

}  // namespace game
