// The world map's test fixture.
#include "MapFixture.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/storage/Prefs.h"
#include "flow/map/MapServices.h"
#include "foundation/storage/PlainPrefsKeys.h"
#include "support/FirstRunScene.h"

namespace game::testing {

MapScene::MapScene(const std::function<void(DataStorageManager&)>& prepare) {
    hub = LoadFirstRunGameScene(store, prepare);
    level = LevelManager::THIS().get();
    view = hub ? hub->MapCtrl.get() : nullptr;
    avatar = hub ? hub->MapIconCtrl.get() : nullptr;
    story = hub ? hub->StoryUI.get() : nullptr;
    // Installed after the scene has loaded, so states holds only changes asked for from here on.
    // Each one is recorded first and then passed to the level, so the flow still runs. The handler
    // keeps this fixture's address.
    MapServices::Current().setGameStatus.Set(fe::Owner::None(), [this](GameState state) {
        states.push_back(state);
        if (level) level->gameStatus(state);
    });
    harness.Step();
}

// Icons are the children of the map's first child in stage order, counted from 0: stage 1 is child
// 0, stage 160 is child 159. The stage is not range checked.
MapLevel& MapScene::Icon(int stage) const {
    return *hub->LevelsMap->transform()
                .GetChild(0)
                ->GetChild(stage - 1)
                ->gameObject()
                .GetComponent<MapLevel>();
}

fe::Vector2 MapScene::ScreenOf(fe::Vector3 world) const {
    return fe::Camera::main()->WorldToScreenPoint(world).xy();
}

void MapScene::TapIcon(int stage) {
    harness.Tap(ScreenOf(Icon(stage).transform().position()));
}

// Both ends are included; a first above last writes nothing.
void GiveStars(DataStorageManager& store, int first, int last, int stars) {
    for (int stage = first; stage <= last; ++stage) store.SetStageStarsCount(stage, stars);
}

}  // namespace game::testing
