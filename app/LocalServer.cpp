// The in-process game server: its options, and its log lines handed over to the game's log each frame.
#include "LocalServer.h"

#include <mutex>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/GameServer.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/storage/Storage.h"

namespace app {
namespace {

// The server writes from its own threads; the game's log is the main thread's, so lines wait here.
class LocalServerLog final : public fe::FrameSystem {
  public:
    void Add(std::string_view line) {
        const std::lock_guard lock(mutex);
        waiting.emplace_back(line);
    }
    void OnFrameStart() override { Drain(); }
    void OnQuit() override { Drain(); }

  private:
    void Drain() {
        std::vector<std::string> lines;
        {
            const std::lock_guard lock(mutex);
            lines.swap(waiting);
        }
        for (const std::string& line : lines) fe::Log::Write("ferrumo-server: " + line);
    }

    std::mutex               mutex;
    std::vector<std::string> waiting;
};

}  // namespace

std::future<LocalServerStart> StartLocalServer(const std::filesystem::path& dataDir,
                                               const protocol::DigestKeys&  keys) {
    std::error_code made;
    std::filesystem::create_directories(dataDir, made);
    gameserver::ServerOptions options;
    options.host = "127.0.0.1";
    options.port = 0;
    options.databasePath = (dataDir / kLocalServerDatabase).string();
    // A data directory the game cannot save in keeps the player's prefs in memory; the accounts go the
    // same way, so the run still plays.
    if (!fe::Storage::OpenError().empty()) {
        options.databasePath = ":memory:";
        fe::Log::Write(
            "local game server: the data directory cannot be used; its accounts are kept in memory");
    }
    options.digestKeys = keys;
    // The sink outlives the server: the App ends after main's server is stopped. It is found here, on the
    // main thread; the server's threads only add lines to it.
    LocalServerLog& log = fe::App::Current().Service<LocalServerLog>();
    options.log = [&log](std::string_view line) { log.Add(line); };
    auto start = [options = std::move(options)]() mutable {
        LocalServerStart started;
        started.server = gameserver::GameServer::Start(std::move(options), started.error);
        return started;
    };
    try {
        return std::async(std::launch::async, start);
    } catch (const std::system_error&) {
        return std::async(std::launch::deferred, std::move(start));  // no thread to spare: started when taken
    }
}

}  // namespace app
