// ferrumo-server as a library: start it on a port (or an ephemeral one), ask for its address, stop it.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Faults.h"
#include "core/UpdateRecords.h"
#include "online/protocol/RequestDigest.h"
#include "online/protocol/ServerScripts.h"

namespace gameserver {

struct ServerOptions {
    std::string          host = "127.0.0.1";  // plain http is served on loopback addresses only
    int                  port = 0;            // 0: an ephemeral port; Port() tells which
    std::string          databasePath;        // created with its schema and seed data when missing
    std::string          certFile, keyFile;   // both set: HTTPS
    std::string          seedJson;            // empty: the seed built into the server
    protocol::DigestKeys digestKeys = protocol::DigestKeys::Defaults();
    // The server's clock; empty: the system clock. Tests move it to cross days and weeks.
    std::function<std::chrono::system_clock::time_point()> clock;
    // Where the server's own lines go (refusals, failures; never a request body, uuid or password);
    // empty: standard error.
    std::function<void(std::string_view)> log;
    // Answers POST /_test/fault (fields script, kind, seconds, times) and /_test/clear from loopback peers.
    bool                                                testEndpoints = false;
    std::vector<std::pair<protocol::Script, FaultPlan>> faults;
};

class GameServer {
  public:
    // Opens the database, binds and starts serving on a thread of its own; null with the reason on failure.
    static std::unique_ptr<GameServer> Start(ServerOptions options, std::string& error);
    // Stops serving (a request held back by a fault ends at once) and closes the database.
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    void Stop();

    int Port() const;
    // The base address the game's server setting takes: "http://127.0.0.1:PORT/" (https with a certificate).
    std::string BaseUrl() const;

    // Faults for tests; each replaces the script's fault in force.
    void SetFault(protocol::Script script, FaultPlan plan);
    // Answers the next `times` requests of the script with body (status 200), running nothing.
    void SetReply(protocol::Script script, std::string body, int times = 1);
    void ClearFaults();

    // Adds a data-version update record; false with the reason when it breaks the reply's rules.
    bool AddStageRecord(const StageRecord& record, std::string& error);
    bool AddMailRecord(const MailRecord& record, std::string& error);

    struct Impl;

  private:
    explicit GameServer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl;
};

}  // namespace gameserver
