// The app foundation's scene objects and what they are wired to.
#include "scenes/FoundationObjects.h"

#include "board/LevelManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "flow/map/LevelsMap.h"
#include "flow/map/MapIconCtrl.h"
#include "foundation/AdaptiveUIManager.h"
#include "foundation/CameraFitter.h"
#include "foundation/ChangeLanguage.h"
#include "foundation/LifeCycleManager.h"
#include "foundation/LinkManager.h"
#include "foundation/LocalizationManager.h"

namespace game {

void BuildFoundationObjects(fe::Scene& scene) {
    scene.CreateObject("LifeCycleManager").AddComponent<LifeCycleManager>();
    if (LocalizationManager::_instance()) return;  // the one a former scene made lives on
    fe::GameObject& localization = scene.CreateObject("LocalizationManager");
    // The manager first: the language choice wakes after it and sets its code; the scene's load notice
    // then loads "Common" in that code.
    localization.AddComponent<LocalizationManager>();
    localization.AddComponent<ChangeLanguage>().langType = LanguageType::jp;
    fe::SceneManager::DontDestroyOnLoad(localization);
}

AdaptiveUIManager& BuildScreenAdaptation(fe::Scene& scene) {
    auto& adaptive = scene.CreateObject("AdaptiveUIManager").AddComponent<AdaptiveUIManager>();
    if (fe::GameObject* holder = scene.FindWithTag("MainCamera")) {
        if (auto* camera = holder->GetComponent<fe::Camera>()) adaptive.main_camera = *camera;
        // Kept in the scene but off: on every map state it would size the map to 4 × height ÷ width in
        // place of the adaptation's 7.3.
        holder->AddComponent<AspectCamera>().SetEnabled(false);
    }
    if (LevelManager* level = LevelManager::THIS().get()) adaptive.game_field = level->GameField;
    if (LinkManager* hub = scene.FindObjectOfType<LinkManager>()) {
        hub->AdaptiveUIManager = adaptive;
        if (hub->LevelsMap) adaptive.levelsMap = hub->LevelsMap->gameObject();
        if (hub->MapIconCtrl)
            adaptive.mapIconTeleport = [avatar = hub->MapIconCtrl](bool on) {
                if (avatar) avatar->enable_teleport = on;
            };
    }
    return adaptive;
}

}  // namespace game
