// The game's binary: without --server it plays against a server it starts in-process, its database in the
// data directory; --server takes only http(s) addresses, and the digest settings are checked.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace {

struct TempDir {
    std::filesystem::path path;
    TempDir() {
        std::random_device random;
        path = std::filesystem::temp_directory_path() / ("ferrumo-local-server-" + std::to_string(random()));
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

int RunGame(const std::string& arguments) {
    const std::string command = std::string(FERRUMO_GAME_BINARY) + " " + arguments + " >/dev/null 2>&1";
    const int         status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream      in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(LocalServer, WithoutServerTheGameStartsItsOwnOnLoopback) {
    const TempDir data;
    ASSERT_EQ(RunGame("--headless --frames 5 --data-dir " + data.path.string()), 0);
    EXPECT_TRUE(std::filesystem::exists(data.path / "ferrumo-server.db"));
    EXPECT_NE(ReadFile(data.path / "ferrumo.log").find("local game server at http://127.0.0.1:"),
              std::string::npos);
}

TEST(LocalServer, AGivenServerIsUsedAndOnlyHttpAddressesAreTaken) {
    const TempDir data;
    ASSERT_EQ(
        RunGame("--headless --frames 5 --server https://game.example/ --data-dir " + data.path.string()), 0);
    EXPECT_FALSE(std::filesystem::exists(data.path / "ferrumo-server.db"));
    EXPECT_EQ(RunGame("--headless --frames 1 --server ftp://game.example/ --data-dir " + data.path.string()),
              2);  // The digest constants are settings of the config file, checked like the others.
    std::ofstream(data.path / "ferrumo.conf") << "digest_buy_life = 7\n";
    EXPECT_EQ(RunGame("--headless --frames 1 --data-dir " + data.path.string()), 2);
}

}  // namespace
