// The scene builders: which objects each scene holds and how they are wired.
#include "scenes/Scenes.h"

#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayer.h"
#include "engine/storage/Prefs.h"
#include "foundation/SoundSetup.h"
#include "foundation/storage/PlainPrefsKeys.h"
#include "scenes/FoundationObjects.h"
#include "scenes/GameScene.h"
#include "scenes/OnlinePages.h"
#include "scenes/PlaceholderArt.h"
#include "scenes/SceneHub.h"
#include "scenes/ServerObjects.h"
#include "scenes/ShopPages.h"
#include "scenes/TitleScene.h"
#include "scenes/WorldMap.h"

namespace game {

// Back to front; the board's cells under its pieces, masks and effects over them, UI particles on top.
constexpr const char* kSortingLayers[] = {"Default", "Square", "Item",       "ItemMask",
                                          "Effect",  "UI",     "UI_Particle"};

void RegisterScenes(const std::string& stageFile, std::function<void(const std::string& why)> refused) {
    InstallPlaceholderArt();
    fe::SortingLayer::SetLayers({std::begin(kSortingLayers), std::end(kSortingLayers)});
    fe::SceneManager::Register("main", [](fe::Scene& scene) {
        BuildFoundationObjects(scene);
        BuildTitleScene(scene);
        BuildSoundObject(scene);
        BuildServerObjects(scene);
        BuildSceneHub(scene);
        WireTitleScene(scene);
    });
    // In steps, so that a load from the title moves its progress bar. Without a stage file the scene
    // opens the stage "OpenLevel" names (stage 1 when none is named) until the world map takes over.
    std::vector<fe::SceneManager::BuildStep> game;
    game.emplace_back([](fe::Scene& scene) {
        fe::GameObject& camera = scene.CreateObject("Main Camera");
        camera.tag = "MainCamera";
        camera.AddComponent<fe::Camera>();
        BuildFoundationObjects(scene);
        BuildSoundObject(scene);
    });
    game.emplace_back([stageFile, refused = std::move(refused)](fe::Scene& scene) {
        std::string why;
        // A stage file opens its board at once (a developer's run); otherwise the scene starts on the map.
        if (stageFile.empty()) {
            GameScene::BuildBoard(scene);
            BuildWorldMap(scene);
        } else if (!BuildGameScene(scene, stageFile, &why) && refused) {
            refused(why);
        }
    });
    game.emplace_back([](fe::Scene& scene) {
        BuildLifeTimer(scene, true);
        BuildServerObjects(scene);
        BuildSceneHub(scene);
        WireLifeTimer(scene);
        BuildShopPages(scene);
        BuildOnlinePages(scene);
        BuildScreenAdaptation(scene);
    });
    fe::SceneManager::Register("game", std::move(game));
}

}  // namespace game
