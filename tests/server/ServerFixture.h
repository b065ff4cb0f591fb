// A ferrumo-server on an ephemeral loopback port with a fresh database and a clock the test moves.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/GameServer.h"
#include "engine/net/WebForm.h"
#include "online/protocol/RequestDigest.h"
#include "online/protocol/ServerScripts.h"

namespace gameserver::test {

// What the game's transport saw of one request.
struct Exchange {
    bool        networkError = false;
    bool        httpError = false;
    long        status = 0;
    std::string body;
};

struct Player {
    int         id = 0;
    std::string uuid;  // as the game stores it: sent uuid + "_" + id + "_" + the 8 letters
};

// Monday 10 June 2024, 12:00:00 UTC.
inline constexpr std::int64_t kStartTime = 1718020800;

class ServerTest : public ::testing::Test {
  protected:
    ServerTest();
    ~ServerTest() override;
    void SetUp() override { ASSERT_TRUE(server) << "the server did not start"; }

    // (Re)starts the server on the same database file.
    void StartServer(ServerOptions options = {});
    void StopServer();

    // Posts a form the way the game does (the engine's web request, pumped until done).
    Exchange    Post(protocol::Script script, const fe::WebForm& form, double timeoutSeconds = 15);
    std::string Reply(protocol::Script script, const fe::WebForm& form) { return Post(script, form).body; }

    // Registers a new account as the game's registration does and returns its keys.
    Player Register(const std::string& device = "0123456789abcdef0123456789abcdef");
    // A form that starts with the player's id and uuid.
    static fe::WebForm Keys(const Player& player);

    std::string ValueKey(protocol::DigestScript script, std::initializer_list<std::int32_t> inputs) const {
        return keys.ValueKey(script, inputs);
    }

    void                     AdvanceSeconds(std::int64_t seconds) { now += seconds; }
    std::vector<std::string> LogLines() const;

    std::filesystem::path       dir;
    std::filesystem::path       dbPath;
    std::unique_ptr<GameServer> server;
    protocol::DigestKeys        keys = protocol::DigestKeys::Defaults();
    std::atomic<std::int64_t>   now{kStartTime};

  private:
    mutable std::mutex       logMutex;
    std::vector<std::string> logLines;
    int                      registrations = 0;
};

// Splits on a separator; keepEmpty false drops empty pieces as the game's readers do.
std::vector<std::string> Split(const std::string& text, const std::string& separator, bool keepEmpty = false);

}  // namespace gameserver::test
