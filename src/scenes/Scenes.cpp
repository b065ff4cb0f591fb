// The scene builders: which objects each scene holds and how they are wired.
#include "scenes/Scenes.h"

#include <vector>

#include "board/LevelManager.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayer.h"
#include "flow/InitScript.h"
#include "foundation/LinkManager.h"
#include "foundation/SoundSetup.h"
#include "scenes/CoinShopPages.h"
#include "scenes/FoundationObjects.h"
#include "scenes/FriendPages.h"
#include "scenes/GameScene.h"
#include "scenes/InformPopupPage.h"
#include "scenes/InterfacePanels.h"
#include "scenes/LoadingPages.h"
#include "scenes/LossPages.h"
#include "scenes/OnlinePages.h"
#include "scenes/PlaceholderArt.h"
#include "scenes/ResultPage.h"
#include "scenes/SceneHub.h"
#include "scenes/ServerObjects.h"
#include "scenes/ShopPages.h"
#include "scenes/StagePages.h"
#include "scenes/TitleScene.h"
#include "scenes/TutorialPanel.h"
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
    // In steps, so that a load from the title moves its progress bar.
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
        // A stage file opens its board at once (a developer's run); otherwise the stage controller's
        // start enters the map.
        if (stageFile.empty()) {
            GameScene::BuildBoard(scene).startState = GameState::Map;
            BuildWorldMap(scene);
        } else if (!BuildGameScene(scene, stageFile, &why) && refused) {
            refused(why);
        }
    });
    game.emplace_back([](fe::Scene& scene) {
        BuildLifeTimer(scene, true);
        BuildServerObjects(scene);
        LinkManager& hub = BuildSceneHub(scene);
        WireLifeTimer(scene);
        BuildShopPages(scene);
        BuildLossPages(scene);
        BuildCoinShopPages(scene);
        BuildStagePages(scene);
        BuildFriendPages(scene, hub);  // after the stage menu, whose book it builds
        BuildResultPage(scene);        // under the ranking page, which opens over it
        BuildOnlinePages(scene);
        BuildInterfacePanels(scene);
        BuildTutorialPanel(scene, hub);
        BuildScreenAdaptation(scene);
        BuildInformPopup(scene, hub);
        BuildLoadingOverlay(scene, hub);
        // The start-up script comes last: its creation reads the scene's panels and the hub.
        InitScript& start = scene.CreateObject("InitScript").AddComponent<InitScript>();
        start._LinkManager = hub;
        hub.InitScript = start;
    });
    fe::SceneManager::Register("game", std::move(game));
}

}  // namespace game
