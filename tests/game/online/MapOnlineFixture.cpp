// The map fixture against the server: the player, the store's seeds and the game scene.
#include "MapOnlineFixture.h"

#include "companions/FriendSeeds.h"
#include "core/Database.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/UiTesting.h"
#include "foundation/storage/DataStorageManager.h"
#include "foundation/storage/PlainPrefsKeys.h"
#include "online/LoginManager.h"

namespace game::test {

// RegisterPlayer goes first because it stores the user id and uuid that later requests send. The
// companions, avatar icons, owner name and flags are then written before the scene loads, so
// whatever the scene reads on load is already there.
void MapOnlineTest::OpenMap(bool nameRegistered) {
    RegisterPlayer();
    DataStorageManager store;
    InitAllFriendsInfo(store);
    store.SetFriendLevel(1, 1);
    for (int id = 1; id <= 32; ++id) store.SetMapIcon(LoginManager::GetInitMapIconInfo(id));
    store.SetChoosingMapIcon(1);
    store.SetOwnerName("Registering");
    fe::Prefs::SetInt(plain_keys::HasRegisterName, nameRegistered ? 1 : 0);
    // The settings button shows once stage 1's tutorial is read.
    store.SetTutorialHasReadByStageNo(1, true);
    // The game scene becomes the active one here. Hub() searches the active scene on each call, so
    // from this line on it finds this scene's LinkManager.
    fe::SceneManager::LoadSceneNow("game");
    // The scene's date check is the lives timer's suites' business.
    if (fe::GameObject* timer = fe::GameObject::Find("LifeTimer")) fe::DestroyImmediate(*timer);
    h.Step();
}

StoryUI& MapOnlineTest::Story() {
    return *Hub().StoryUI;
}

Settings& MapOnlineTest::SettingsPage() {
    return *Hub().Settings;
}

bool MapOnlineTest::Tap(std::string_view path) {
    return fe::ui::TapObject(h, path);
}

// The tap must come first, as it puts the field into editing. The injected text needs a frame to
// be read, and only then does Return end the edit.
void MapOnlineTest::Type(std::string_view fieldPath, std::string_view text) {
    EXPECT_TRUE(Tap(fieldPath)) << fieldPath;
    fe::Input::InjectText(std::string(text));
    h.Step();
    h.Key("Return");
}

// Reads the server's own database file, at the path the OnlineTest constructor gave the server, so
// the name is checked without a request. Failures come back as text in parentheses, which makes a
// failed comparison show its cause.
std::string MapOnlineTest::ServerName() const {
    std::string                                 error;
    const std::unique_ptr<gameserver::Database> db =
        gameserver::Database::Open((h.dataDir() / "ferrumo-server.db").string(), error);
    if (!db) return "(no database: " + error + ")";
    gameserver::Statement name(*db, "SELECT name FROM accounts WHERE id = ?");
    name.BindAll(DataStorageManager().GetUserID());
    return name.Step() ? name.Text(0) : "(no account)";
}

}  // namespace game::test
