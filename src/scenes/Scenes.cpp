// The scene builders: which objects each scene holds and how they are wired.
#include "scenes/Scenes.h"

#include "engine/core/SceneManager.h"

namespace game {

void RegisterScenes() {
    // The title scene; its contents arrive with the title screen.
    fe::SceneManager::Register("main", [](fe::Scene& scene) { scene.CreateObject("Main Camera").tag = "MainCamera"; });
    fe::SceneManager::Register("game", [](fe::Scene& scene) { scene.CreateObject("Main Camera").tag = "MainCamera"; });
}

}  // namespace game
