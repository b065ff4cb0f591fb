// Wires the scene hub: which of the scene's objects each hub reference names.
#include "scenes/SceneHub.h"

#include "board/Background.h"
#include "board/LevelManager.h"
#include "companions/FriendSkillCounter.h"
#include "engine/core/GameObject.h"
#include "foundation/GameSession.h"
#include "foundation/LinkManager.h"
#include "foundation/debug/DebugSettings.h"
#include "online/ErrorMsg.h"
#include "online/PHPServerController.h"
#include "online/shop/SupportBonus.h"
#include "powerups/BoostIcon.h"
#include "powerups/BoostManager.h"
#include "scenes/StageBackgrounds.h"
#include "scenes/WorldMap.h"

namespace game {

// Fills a reference only when its lookup finds the object, so a scene without a board or a popup
// leaves those hub fields as they were and the build goes on. Several of the objects found get the
// hub back in their own _LinkManager.
LinkManager& BuildSceneHub(fe::Scene& scene) {
    LinkManager& hub = scene.CreateObject("LinkManager").AddComponent<LinkManager>();
    if (LevelManager* level = scene.FindObjectOfType<LevelManager>()) {
        if (level->GameField) hub.GameField = level->GameField->transform();
        level->_LinkManager = hub;
    }
    // Pairs each holder's name with the address of the hub field it fills, so one body serves both
    // backgrounds and a missing one is passed over.
    for (auto [name, field] : {std::pair{StageBackgrounds::kPlain, &hub.Background},
                               std::pair{StageBackgrounds::kBlurred, &hub.BlurBackground}}) {
        fe::GameObject* holder = scene.Find(name);
        if (game::Background* background = holder ? holder->GetComponent<game::Background>() : nullptr) {
            *field = *background;
            background->_LinkManager = hub;
        }
    }
    if (game::FriendSkillCounter* counter = scene.FindObjectOfType<game::FriendSkillCounter>())
        hub.FriendSkillCounter = *counter;
    if (game::SupportBonus* offer = scene.FindObjectOfType<game::SupportBonus>()) hub.SupportBonus = *offer;
    // Set before the server component is looked up, because that block hands the hub's reference
    // on.
    hub.DebugSettings = GameSession::Current().debugSettings;
    if (game::ErrorMsg* popup = scene.FindObjectOfType<game::ErrorMsg>()) hub.ErrorMsg = *popup;
    if (game::PHPServerController* server = scene.FindObjectOfType<game::PHPServerController>()) {
        hub.PHPServerController = *server;
        server->DebugSettings = hub.DebugSettings;
    }
    if (game::BoostManager* tools = scene.FindObjectOfType<game::BoostManager>()) {
        hub.BoostManager = *tools;
        tools->_LinkManager = hub;
        // The icons keep a hub reference of their own beside the manager's; empty slots in the
        // list are skipped.
        for (const fe::Ref<game::BoostIcon>& icon : tools->boostIcons)
            if (icon) icon->_LinkManager = hub;
    }
    // Comes last, so the hub it receives already carries the references set above.
    ConnectWorldMap(scene, hub);
    return hub;
}

}  // namespace game
