/*
 * Puts a starting state into the store and the preferences first, and only then registers the
 * scenes and loads the game scene, which therefore starts on that state.
 */
#include "support/FirstRunScene.h"

#include "companions/FriendSeeds.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "foundation/storage/PlainPrefsKeys.h"
#include "scenes/Scenes.h"

namespace game::testing {

LinkManager* LoadFirstRunGameScene(DataStorageManager&                             store,
                                   const std::function<void(DataStorageManager&)>& prepare) {
    InitAllFriendsInfo(store);
    store.SetFriendLevel(1, 1);
    store.SetChoosingMapIcon(1);
    fe::Prefs::SetInt(plain_keys::HasRegisterName, 1);
    // Comes after the defaults, so what prepare writes wins; an empty function is skipped.
    if (prepare) prepare(store);
    RegisterScenes();
    fe::SceneManager::LoadSceneNow("game");
    return fe::SceneManager::GetActiveScene().FindObjectOfType<LinkManager>();
}

}  // namespace game::testing
