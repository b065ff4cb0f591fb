// The game's binary on a fresh device: two headless runs without --server register once, against the
// server it starts in-process with its database in the data directory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "core/Database.h"

namespace {

int RunGame(const std::string& arguments) {
    const std::string command = std::string(FERRUMO_GAME_BINARY) + " " + arguments + " >/dev/null 2>&1";
    const int         status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(FerrumoBinary, TwoHeadlessRunsOnOneDataDirLeaveOneAccount) {
    std::random_device          random;
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("ferrumo-two-runs-" + std::to_string(random()));
    for (int run = 0; run < 2; ++run) ASSERT_EQ(RunGame("--headless --data-dir " + dir.string()), 0) << run;
    std::string error;
    const auto  db = gameserver::Database::Open((dir / "ferrumo-server.db").string(), error);
    ASSERT_TRUE(db) << error;
    gameserver::Statement count(*db, "SELECT count(*) FROM accounts");
    ASSERT_TRUE(count.Step());
    EXPECT_EQ(count.Int(0), 1);
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

}  // namespace
