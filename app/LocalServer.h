// The game server started inside the game when no --server is given, so that a fresh install plays online
// with nothing else to start.
#pragma once

#include <filesystem>
#include <future>
#include <memory>
#include <string>

#include "online/protocol/RequestDigest.h"

namespace gameserver {
class GameServer;
}

namespace app {

// The server's database in the data directory.
inline constexpr const char* kLocalServerDatabase = "ferrumo-server.db";

// What the local server's start gives: the server, or null and the reason.
struct LocalServerStart {
    std::unique_ptr<gameserver::GameServer> server;
    std::string                             error;
};

// Starts ferrumo-server on 127.0.0.1 at an ephemeral port with its database DATA_DIR/ferrumo-server.db
// (created on first start) and the game's digest constants, on a thread of its own: opening the database
// and binding overlap the game's own set-up, and the caller takes the result before the server's address
// is first needed. Its log lines reach the game's log once a frame through the running App, which must
// exist; call this on the main thread.
std::future<LocalServerStart> StartLocalServer(const std::filesystem::path& dataDir,
                                               const protocol::DigestKeys&  keys);

}  // namespace app
