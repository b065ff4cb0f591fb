// The scene builders: which objects each scene holds and how they are wired.
#include "scenes/Scenes.h"

#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "scenes/PlaceholderArt.h"
#include "scenes/TitlePlaceholder.h"

namespace game {

void RegisterScenes() {
    InstallPlaceholderArt();
    // The title scene shows the placeholder title until the real title screen arrives.
    fe::SceneManager::Register("main", [](fe::Scene& scene) { BuildTitlePlaceholder(scene); });
    fe::SceneManager::Register("game", [](fe::Scene& scene) {
        fe::GameObject& camera = scene.CreateObject("Main Camera");
        camera.tag = "MainCamera";
        camera.AddComponent<fe::Camera>();
    });
}

}  // namespace game
