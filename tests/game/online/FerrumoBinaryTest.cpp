// The game's binary on a fresh device, against the server it starts in-process without --server (its
// database in the data directory): two headless runs register once, and a stage file played headless
// reports its score, which the server keeps.
#include <gtest/gtest.h>

#include <cstdint>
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

struct DataDir {
    std::filesystem::path path;
    explicit DataDir(const std::string& stem) {
        std::random_device random;
        path = std::filesystem::temp_directory_path() / (stem + std::to_string(random()));
    }
    ~DataDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    // The first value of the query on the local server's database; -1 when it cannot be read.
    std::int64_t Query(const std::string& sql) const {
        std::string error;
        const auto  db = gameserver::Database::Open((path / "ferrumo-server.db").string(), error);
        if (!db) return -1;
        gameserver::Statement row(*db, sql);
        return row.Step() ? row.Int(0) : -1;
    }
};

TEST(FerrumoBinary, TwoHeadlessRunsOnOneDataDirLeaveOneAccount) {
    const DataDir dir("ferrumo-two-runs-");
    for (int run = 0; run < 2; ++run)
        ASSERT_EQ(RunGame("--headless --data-dir " + dir.path.string()), 0) << run;
    EXPECT_EQ(dir.Query("SELECT count(*) FROM accounts"), 1);
}

TEST(FerrumoBinary, AStageFilePlayedHeadlessReportsItsScoreToTheLocalServer) {
    const DataDir     dir("ferrumo-stage-run-");
    const std::string play = "--headless --autoplay --seed 3 --frames 3000 --stage-file " FERRUMO_SOURCE_DIR
                             "/tests/fixtures/stages/stage_two_moves_score.txt --data-dir " +
                             dir.path.string();
    // A device that never registered has nobody to report for: the stage ends on its board.
    ASSERT_EQ(RunGame(play), 0);
    EXPECT_EQ(dir.Query("SELECT count(*) FROM stage_scores"), 0);
    ASSERT_EQ(RunGame("--headless --data-dir " + dir.path.string()), 0);  // the title registers it
    ASSERT_EQ(RunGame(play), 0);
    // The stage file plays as stage 1: two moves of at least a line each reach its first star of 30.
    EXPECT_GE(dir.Query("SELECT score FROM stage_scores WHERE account_id = 1 AND stage = 1"), 60);
    EXPECT_GE(dir.Query("SELECT stars FROM stage_scores WHERE account_id = 1 AND stage = 1"), 1);
}

}  // namespace
