// The server test fixture: a temporary directory, the in-process server, and the game's transport.
#include "ServerFixture.h"

#include <chrono>
#include <random>

#include "engine/net/WebRequest.h"

namespace gameserver::test {

// StartServer's ASSERT leaves only StartServer, not this constructor, so a failed start shows up
// as a null server, which SetUp then catches before the test body runs.
ServerTest::ServerTest() {
    std::random_device random;
    dir = std::filesystem::temp_directory_path() / ("ferrumo-server-test-" + std::to_string(random()));
    std::filesystem::create_directories(dir);
    dbPath = dir / "server.db";
    StartServer();
}

// The server goes before the directory that holds its database. The error_code overload keeps a
// failed removal from throwing out of the destructor.
ServerTest::~ServerTest() {
    fe::WebRequest::Shutdown();
    StopServer();
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

// A restart keeps dbPath, so accounts registered earlier are still there. The path, keys, clock
// and log of the caller's options are overwritten; the rest pass through.
void ServerTest::StartServer(ServerOptions options) {
    StopServer();
    options.databasePath = dbPath.string();
    options.digestKeys = keys;
    // Reads now on each call, so AdvanceSeconds moves the server's time without a restart.
    options.clock = [this] {
        return std::chrono::system_clock::time_point(std::chrono::seconds(now.load()));
    };
    options.log = [this](std::string_view line) {
        const std::lock_guard lock(logMutex);
        logLines.emplace_back(line);
    };
    std::string error;
    server = GameServer::Start(std::move(options), error);
    ASSERT_TRUE(server) << error;
}

void ServerTest::StopServer() {
    fe::WebRequest::Shutdown();
    server.reset();
}

Exchange ServerTest::Post(protocol::Script script, const fe::WebForm& form, double timeoutSeconds) {
    const std::string url = server->BaseUrl() + std::string(protocol::ScriptPath(script));
    const auto        request = fe::WebRequest::Post(url, form, timeoutSeconds);
    // A second limit beside timeoutSeconds: the pump gives up after 30 seconds even if the request
    // never reports its end.
    const auto        deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    fe::WebRequest::PollAll();
    while (!request->IsDone() && std::chrono::steady_clock::now() < deadline) {
        fe::WebRequest::WaitForActivity(20);
        fe::WebRequest::PollAll();
    }
    EXPECT_TRUE(request->IsDone()) << url << " did not end";
    return {request->isNetworkError(), request->isHttpError(), request->responseCode(), request->text()};
}

Player ServerTest::Register(const std::string& device) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    ++registrations;
    std::string four, eight;
    // Both suffixes follow from the count, so runs repeat: the first registration gives "hijk" and
    // "nsx27CHM". The modulo keeps the index off the closing null.
    for (int i = 0; i < 4; ++i) four += kLetters[(registrations * 7 + i) % 62];
    for (int i = 0; i < 8; ++i) eight += kLetters[(registrations * 13 + i * 5) % 62];
    const std::string sent = device + "_" + four;
    fe::WebForm       form;
    form.AddField("uuid", sent);
    form.AddField("uuid_random", eight);
    form.AddField("ownerName", "Registering");
    form.AddField("os", "Linux 6.1 x86_64");
    form.AddField("appver", 29);
    const std::string body = Reply(protocol::Script::Register, form);
    Player            player;
    // atoi gives 0 for text that is not a number, so an error reply fails the check below and is
    // printed.
    player.id = std::atoi(body.c_str());
    EXPECT_GT(player.id, 0) << body;
    player.uuid = sent + "_" + body + "_" + eight;
    return player;
}

fe::WebForm ServerTest::Keys(const Player& player) {
    fe::WebForm form;
    form.AddField("id", player.id);
    form.AddField("uuid", player.uuid);
    return form;
}

std::vector<std::string> ServerTest::LogLines() const {
    const std::lock_guard lock(logMutex);
    return logLines;
}

// With keepEmpty, "a,,b" gives three pieces, otherwise two. Empty text gives one empty piece or
// none. The separator must not be empty, or start would never advance.
std::vector<std::string> Split(const std::string& text, const std::string& separator, bool keepEmpty) {
    std::vector<std::string> pieces;
    std::size_t              start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        const std::string piece =
            text.substr(start, at == std::string::npos ? std::string::npos : at - start);
        if (keepEmpty || !piece.empty()) pieces.push_back(piece);
        if (at == std::string::npos) return pieces;
        start = at + separator.size();
    }
}

}  // namespace gameserver::test
