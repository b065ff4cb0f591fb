// The title fixture: the server, the device's data directory and the runs of the game on it.
#include "TitleFixture.h"

#include <chrono>
#include <random>

#include "core/Database.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Platform.h"
#include "foundation/Common.h"
#include "foundation/LinkManager.h"
#include "foundation/storage/DataStorageManager.h"
#include "online/ErrorMsg.h"
#include "online/LifeTimer.h"
#include "online/LoginManager.h"
#include "scenes/Scenes.h"

namespace game::test {

// Each test gets a temporary directory of its own with the device's data and the server's
// database, so several runs in one test find what earlier ones saved. StartRun builds the harness,
// the platform fakes, the settings and the title in that order, Pump alternates network waits with
// frames, and EndRun takes the run down again. The server outlives the runs and takes its time
// from the shared field now.
TitleTest::TitleTest() {
    std::random_device random;
    root = std::filesystem::temp_directory_path() / ("ferrumo-title-" + std::to_string(random()));
    dataDir = root / "device";
    serverDb = root / "ferrumo-server.db";
    std::filesystem::create_directories(dataDir);
    // The server's clock starts at the device's, so that both agree until a test moves one.
    now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    gameserver::ServerOptions options;
    options.databasePath = serverDb.string();
    options.clock = [this] {
        // now is loaded at each call, so a test that stores to it moves the server's time without
        // a restart.
        return std::chrono::system_clock::time_point(std::chrono::seconds(now.load()));
    };
    options.log = [](std::string_view) {};
    std::string error;
    server = gameserver::GameServer::Start(std::move(options), error);
    EXPECT_TRUE(server) << error;
}

TitleTest::~TitleTest() {
    // A run is still open here when a failed assertion ended the test early. It is closed first
    // and the server next, before the directory beneath both is removed.
    if (h) EndRun();
    server.reset();
    std::error_code ignored;
    // The error_code overload reports a failed removal instead of throwing, which inside a
    // destructor would end the process.
    std::filesystem::remove_all(root, ignored);
}

void TitleTest::StartRun() {
    fe::Harness::Options options;
    options.dataDir = dataDir;
    h = std::make_unique<fe::Harness>(options);
    fe::Platform::InstallFakes();
    CommonSettings& common = CommonSettings::Current();
    // The address has to be set before the title loads below, because the title's login chain
    // sends its requests there.
    if (server) common.serverBase = server->BaseUrl();
    common.requestTimeoutSec = kTimeoutSec;
    RegisterScenes();
    fe::SceneManager::LoadSceneNow("main");
    h->Step();
}

void TitleTest::EndRun() {
    h->Quit();
    fe::WebRequest::Shutdown();
    h.reset();
    fe::Platform::Reset();
}

bool TitleTest::Pump(const std::function<bool()>& pred, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The condition is tested before the deadline, so one that already holds returns true without
    // stepping a frame.
    while (!pred()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        fe::WebRequest::WaitForActivity(5);
        h->Step();
    }
    return true;
}

bool TitleTest::Settled() {
    return Login().Ready() && !Timer().counting && !Popup().IsShowing() &&
           fe::WebRequest::InFlightCount() == 0;
}

bool TitleTest::UntilSettledOrPopup() {
    // Accepting the popup ends the wait as soon as the title reports an error, instead of after
    // the full ten seconds. Settled is false while the popup shows, so the second call tells the
    // two outcomes apart.
    EXPECT_TRUE(Pump([this] { return Settled() || Popup().IsShowing(); }));
    return Settled();
}

void TitleTest::RegisterDevice() {
    StartRun();
    ASSERT_TRUE(UntilSettledOrPopup());
    ASSERT_FALSE(DataStorageManager().GetRegisterCondition());
    EndRun();
}

LoginManager& TitleTest::Login() {
    LoginManager* login = fe::SceneManager::GetActiveScene().FindObjectOfType<LoginManager>();
    EXPECT_NE(login, nullptr);
    return *login;
}

LifeTimer& TitleTest::Timer() {
    return *fe::SceneManager::GetActiveScene().FindObjectOfType<LinkManager>()->LifeTimer;
}

ErrorMsg& TitleTest::Popup() {
    return *fe::SceneManager::GetActiveScene().FindObjectOfType<LinkManager>()->ErrorMsg;
}

std::int64_t TitleTest::Accounts() const {
    std::string                                 error;
    const std::unique_ptr<gameserver::Database> db = gameserver::Database::Open(serverDb.string(), error);
    // -1 stands for "could not be read" and stays distinct from a real count of 0.
    if (!db) return -1;
    gameserver::Statement count(*db, "SELECT count(*) FROM accounts");
    return count.Step() ? count.Int(0) : -1;
}

std::int64_t TitleTest::ServerStock(int account, int item) const {
    std::string                                 error;
    const std::unique_ptr<gameserver::Database> db = gameserver::Database::Open(serverDb.string(), error);
    if (!db) return -1;
    // A column name cannot be a bound parameter, so the number is joined into the text: item 3
    // reads column item3.
    gameserver::Statement stock(*db, "SELECT item" + std::to_string(item) + " FROM accounts WHERE id = ?");
    stock.BindAll(account);
    return stock.Step() ? stock.Int(0) : -1;
}

}  // namespace game::test
