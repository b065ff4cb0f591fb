// The scene builders: which objects each scene holds and how they are wired.
#include "scenes/Scenes.h"

#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayer.h"
#include "flow/InitScript.h"
#include "foundation/LinkManager.h"
#include "foundation/SoundSetup.h"
#include "scenes/FoundationObjects.h"
#include "scenes/GameScene.h"
#include "scenes/PlaceholderArt.h"
#include "scenes/SceneHub.h"
#include "scenes/ServerObjects.h"
#include "scenes/TitlePlaceholder.h"

namespace game {

// Back to front; the board's cells under its pieces, masks and effects over them, UI particles on top.
constexpr const char* kSortingLayers[] = {"Default", "Square", "Item",       "ItemMask",
                                          "Effect",  "UI",     "UI_Particle"};

void RegisterScenes(const std::string& stageFile, std::function<void(const std::string& why)> refused) {
    InstallPlaceholderArt();
    fe::SortingLayer::SetLayers({std::begin(kSortingLayers), std::end(kSortingLayers)});
    // The title scene shows the placeholder title until the real title screen arrives.
    fe::SceneManager::Register("main", [](fe::Scene& scene) {
        BuildFoundationObjects(scene);
        BuildTitlePlaceholder(scene);
        BuildSoundObject(scene);
        BuildServerObjects(scene);
        BuildSceneHub(scene);
    });
    fe::SceneManager::Register("game", [stageFile, refused = std::move(refused)](fe::Scene& scene) {
        fe::GameObject& camera = scene.CreateObject("Main Camera");
        camera.tag = "MainCamera";
        camera.AddComponent<fe::Camera>();
        BuildFoundationObjects(scene);
        BuildSoundObject(scene);
        std::string why;
        if (!stageFile.empty() && !BuildGameScene(scene, stageFile, &why) && refused) refused(why);
        BuildServerObjects(scene);
        LinkManager& hub = BuildSceneHub(scene);
        BuildScreenAdaptation(scene);
        // The start-up script comes last: its creation reads the scene's panels and the hub.
        fe::GameObject& start = scene.CreateObject("InitScript");
        start.AddComponent<InitScript>()._LinkManager = hub;
        hub.InitScript = start;
    });
}

}  // namespace game
