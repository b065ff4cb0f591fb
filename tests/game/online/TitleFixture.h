// The title scene of a headless game against a real ferrumo-server on an ephemeral loopback port, over
// several runs of the game on one device (one data directory), with faults injected into the server.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include "core/GameServer.h"
#include "engine/headless/Harness.h"

namespace game {
class ErrorMsg;
class LifeTimer;
class LoginManager;
}  // namespace game

namespace game::test {

class TitleTest : public ::testing::Test {
  protected:
    // A guarded request gives up after this long; a delayed reply comes later than that.
    static constexpr double kTimeoutSec = 2.0;
    static constexpr double kDelaySec = 3.0;

    TitleTest();
    ~TitleTest() override;

    // One start of the game on the device: a new App on the same data directory, the title loaded.
    void StartRun();
    // The game closed: quit notices, the store committed, the App gone.
    void EndRun();
    bool running() const { return static_cast<bool>(h); }

    // Steps frames, waiting on the network between them, until pred holds; false after `seconds` of
    // real time.
    bool Pump(const std::function<bool()>& pred, double seconds = 10);
    // The title has finished its chain and its date check: Play may be used.
    bool Settled();
    // Until settled or the error popup shows; true when settled.
    bool UntilSettledOrPopup();
    // A whole first run: registered, then closed.
    void RegisterDevice();

    LoginManager& Login();
    LifeTimer&    Timer();
    ErrorMsg&     Popup();

    void Fault(protocol::Script script, gameserver::FaultKind kind, int times = 1) {
        server->SetFault(script, {kind, kDelaySec, times});
    }
    // Accounts in the server's database, and one account's stock of an item.
    std::int64_t Accounts() const;
    std::int64_t ServerStock(int account, int item) const;

    std::filesystem::path                   root;
    std::filesystem::path                   dataDir;
    std::filesystem::path                   serverDb;
    std::atomic<std::int64_t>               now;
    std::unique_ptr<gameserver::GameServer> server;
    std::unique_ptr<fe::Harness>            h;
};

}  // namespace game::test
