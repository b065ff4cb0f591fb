// The game server started inside the game when no --server is given, so that a fresh install plays online
// with nothing else to start.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "online/protocol/RequestDigest.h"

namespace gameserver {
class GameServer;
}

namespace app {

// The server's database in the data directory.
inline constexpr const char* kLocalServerDatabase = "ferrumo-server.db";

// Starts ferrumo-server on 127.0.0.1 at an ephemeral port with its database DATA_DIR/ferrumo-server.db
// (created on first start) and the game's digest constants. Its log lines reach the game's log once a
// frame through the running App, which must exist. Null, with the reason, when it cannot start.
std::unique_ptr<gameserver::GameServer> StartLocalServer(const std::filesystem::path& dataDir,
                                                         const protocol::DigestKeys&  keys,
                                                         std::string&                 error);

}  // namespace app
