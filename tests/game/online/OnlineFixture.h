// A headless game on its title scene talking to a real ferrumo-server on an ephemeral loopback port.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/GameServer.h"
#include "engine/core/Component.h"
#include "engine/headless/Harness.h"
#include "engine/routine/Routine.h"
#include "foundation/LinkManager.h"
#include "online/ServerRequest.h"

namespace game::test {

// Monday 10 June 2024, 12:00:00 UTC.
inline constexpr std::int64_t kStartTime = 1718020800;

// A sender as the game's pages write them: a guarded request with an exact field count, its numbers read
// under guard, code 100 and "send again" as the retry.
class ProbeSender : public fe::Behaviour {
  public:
    std::string       script;           // e.g. Common::URL_GET_DAILY_CONTENT
    std::size_t       fields = 0;       // the reply's exact field count
    std::size_t       firstNumber = 0;  // fields from this one on are read as numbers
    fe::Ref<ErrorMsg> popup;
    bool              logTransport = true;

    int                      sent = 0;
    int                      answered = 0;
    std::vector<std::string> reply;  // the last good reply's fields

    void Send();

  private:
    fe::Routine HTTP_Probe();
};

class OnlineTest : public ::testing::Test {
  protected:
    OnlineTest();
    ~OnlineTest() override;

    LinkManager&         Hub();
    ErrorMsg&            Popup() { return *Hub().ErrorMsg; }
    PHPServerController& Server() { return *Hub().PHPServerController; }
    ProbeSender&         MakeProbe(std::string_view script, std::size_t fields);

    // Steps frames, waiting on the network between them, until pred holds; false after `seconds` of real
    // time.
    bool Pump(const std::function<bool()>& pred, double seconds = 10);
    // Until no request is in flight and a frame has passed for the routines to see their replies.
    void Settle();

    // Registers an account through the server as the game's registration does, and stores it.
    void RegisterPlayer();

    void Fault(protocol::Script script, gameserver::FaultKind kind, double seconds = 16, int times = 1) {
        server->SetFault(script, {kind, seconds, times});
    }

    std::vector<std::string> ServerLog() const;

    mutable std::mutex                      logMutex;
    std::vector<std::string>                serverLog;
    std::atomic<std::int64_t>               now{kStartTime};
    fe::Harness                             h;
    std::unique_ptr<gameserver::GameServer> server;
};

// How many log lines since the test began hold the fragment.
std::size_t LogCount(std::string_view fragment);

}  // namespace game::test
