// The database across restarts: accounts, scores and grants stay; the schema is versioned; the seed is read
// once, and a seed or database the server cannot use stops it with the reason.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <fstream>
#include <iterator>
#include <string>

#include "ServerFixture.h"
#include "core/Schema.h"

namespace gameserver::test {
namespace {

using protocol::DigestScript;
using protocol::Script;

// Adds two tools to the server fixture, both working on the file at dbPath: one attempts a start
// that is expected to fail, the other edits the tables directly through SQLite. Tests call
// StopServer before Sql, so the server is down while its tables or version row change.
class PersistenceTest : public ServerTest {
  protected:
    // Takes options by value, so a caller can use its own copy again after the move. The check is
    // an EXPECT because gtest's ASSERT macros return without a value and would not compile in a
    // function returning a string.
    std::string StartError(ServerOptions options) {
        StopServer();
        options.databasePath = dbPath.string();
        std::string error;
        server = GameServer::Start(std::move(options), error);
        EXPECT_FALSE(server);
        return error;
    }
    // A failed ASSERT_EQ leaves this function but not the calling test. sqlite3_exec runs
    // statements separated by semicolons in order, so one call can carry a whole schema change.
    void Sql(const std::string& statement) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(dbPath.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, statement.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
};

TEST_F(PersistenceTest, AccountsScoresAndGrantsSurviveARestart) {
    const Player player = Register();
    fe::WebForm  buy = Keys(player);
    buy.AddField("shop_item_no", 1009);
    buy.AddField("sum", 0);
    buy.AddField("money", 100);
    buy.AddField("value_key", ValueKey(DigestScript::BuyItem, {1009, 0}));
    ASSERT_EQ(Reply(Script::BuyItem, buy), "success,1,1,85");
    fe::WebForm name = Keys(player);
    name.AddField("ownername", "こぶた");
    ASSERT_EQ(Reply(Script::RegisterOwnerName, name), "SUCCESS");
    fe::WebForm score = Keys(player);
    // Spelling out the first std::pair fixes the element type of the list, which lets the other
    // entries be plain braces. The order counts too, as the server refuses fields that are out of
    // order.
    for (const auto& [field, value] : {std::pair{"uno", player.id},
                                       {"stage_no", 2},
                                       {"score", 777},
                                       {"starcount", 1},
                                       {"appver", 29},
                                       {"success", 1},
                                       {"dougu_times", 0},
                                       {"choosing_friend_id", 1}})
        score.AddField(field, value);
    score.AddField("value_key", ValueKey(DigestScript::ScoreUpload, {777, 2}));
    ASSERT_EQ(Reply(Script::ScoreUpload, score), "success,1,1");
    ASSERT_EQ(Reply(Script::GetDailyBonus, Keys(player)), "success,3,1");
    std::string error;
    // Version 0 asks for the next free number: the newest record so far is 30, so this one becomes
    // 31, the version the login below reports.
    ASSERT_TRUE(server->AddStageRecord({0, 4, "STAGE 4"}, error)) << error;

    StartServer();
    fe::WebForm login = Keys(player);
    login.AddField("appver", 31);
    // 85 coins are left of 100 after the purchase, one piece of item 1 was bought, one of item 3
    // came from the daily bonus, and "has" says that today's bonus is claimed.
    EXPECT_EQ(Reply(Script::Login, login), "85,1,0,1,0,0,0,31,has");
    // The same form, still claiming 100 coins, gets the first answer again. Handled as a new
    // purchase it would charge another 15 and report 70.
    EXPECT_EQ(Reply(Script::BuyItem, buy), "success,1,1,85") << "the lost answer is still known";
    fe::WebForm ranking = Keys(player);
    ranking.AddField("stage_no", 2);
    EXPECT_EQ(Reply(Script::ScoreRankingAll, ranking), "1::777,こぶた::");
    EXPECT_EQ(Register().id, 2);

    StopServer();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* mode = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &mode, nullptr);
    ASSERT_EQ(sqlite3_step(mode), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0)), "wal");
    sqlite3_finalize(mode);
    sqlite3_close(db);
}

TEST_F(PersistenceTest, SeedIsReadOnlyWhenTheDatabaseIsCreated) {
    ServerOptions options;
    options.seedJson = "not json";
    StartServer(options);  // the database exists: the seed is not read
    EXPECT_EQ(Reply(Script::GetPlayerSettingVerification, {}), "success,3");

    // With the file gone, the next start has to create a database and so reads the seed: the
    // options that were harmless above now stop the server.
    std::filesystem::remove(dbPath);
    EXPECT_EQ(StartError(options), "seed: not a JSON object");
}

// A start at the current schema only reads: the file (its change counter included) stays byte for byte.
TEST_F(PersistenceTest, ARestartAtTheCurrentSchemaLeavesTheFileAsItWas) {
    StopServer();
    const auto bytes = [this] {
        std::ifstream in(dbPath, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string before = bytes();
    // A file that cannot be opened reads as an empty string, and two empty strings would compare
    // equal below. Both snapshots are taken with the server stopped, since in WAL mode changes can
    // wait in a side file until the last connection closes.
    ASSERT_FALSE(before.empty());
    StartServer();
    EXPECT_EQ(Reply(Script::GetPlayerSettingVerification, {}), "success,3");
    StopServer();
    // EXPECT_TRUE keeps a failure short, where EXPECT_EQ would print both binary files.
    EXPECT_TRUE(bytes() == before);
}

TEST_F(PersistenceTest, SeedThatWouldBreakAReplyIsRefused) {
    const std::string seed(BuiltInSeed());
    const struct {
        const char* what;
        std::string from, to;
        const char* error;
    } cases[] = {
        {"a skill text with a comma", "ランダムな3マスを消す", "ランダムな,3マス",
         "seed: skills[0] text is empty or holds \",\" or \";\""},
        {"a level out of range", "[1, 4, 1, 0, 12, 6, 0,", "[1, 5, 1, 0, 12, 6, 0,",
         "seed: skills[3][1] = 5 is outside 1..4"},
        {"a price with a comma", "\"¥120\"", "\"¥1,200\"",
         "seed: sets[0].price is empty or holds \",\" or \";\""},
        {"a mail with \"::\"", "ささやかな贈り物です。", "ささやか::贈り物",
         "seed: update_records[0]: mail record: the title or content is empty or holds \";\" or \"::\""},
        {"a rotation of a set that is not weekly", "\"weekly_rotation\": [2017", "\"weekly_rotation\": [3571",
         "seed: weekly_rotation names 3571, no weekly set"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string       broken = seed;
        // Just the first match is replaced, which is why the expected errors name particular
        // positions such as skills[0] or sets[0]. The assertion below catches a built-in seed
        // whose wording has moved away from the case.
        const std::size_t at = broken.find(c.from);
        ASSERT_NE(at, std::string::npos);
        broken.replace(at, c.from.size(), c.to);
        // An existing database would keep the broken seed from being read at all.
        std::filesystem::remove(dbPath);
        ServerOptions options;
        options.seedJson = broken;
        EXPECT_EQ(StartError(options), c.error);
    }
}

// A database of the first schema, made before registrations and store receipts were remembered, is lifted
// in place.
TEST_F(PersistenceTest, FirstSchemaIsMigratedAndItsAccountsKept) {
    const Player player = Register();
    StopServer();
    // Turns the current database back into version 1. The index goes before the column because
    // SQLite refuses to drop a column that an index uses.
    Sql("DROP TABLE store_receipts; DROP INDEX accounts_register; ALTER TABLE accounts DROP COLUMN "
        "register_digest; "
        "UPDATE meta SET value = '1' WHERE key = 'schema_version'");
    StartServer();
    fe::WebForm login = Keys(player);
    login.AddField("appver", 29);
    EXPECT_EQ(Reply(Script::Login, login), "100,0,0,0,0,0,0,30,hasNOT");
    // The kept account still holds id 1, so a registration on the migrated tables has to continue
    // with 2.
    EXPECT_EQ(Register().id, 2);
}

TEST_F(PersistenceTest, NewerOrUnreadableSchemaIsRefusedAndLeftAsItWas) {
    StopServer();
    // Built from kSchemaVersion, so the case stays one version ahead when the schema grows.
    Sql("UPDATE meta SET value = '" + std::to_string(kSchemaVersion + 1) + "' WHERE key = 'schema_version'");
    EXPECT_EQ(StartError({}), "database schema version " + std::to_string(kSchemaVersion + 1) +
                                  " is newer than this server's " + std::to_string(kSchemaVersion));
    // Reuses the file of the refused start, whose meta row must still be there for this update to
    // change anything.
    Sql("UPDATE meta SET value = 'x' WHERE key = 'schema_version'");
    EXPECT_EQ(StartError({}), "database schema version is unreadable");

    std::filesystem::remove(dbPath);
    std::ofstream(dbPath) << "this is not a database";
    // Looks for one word instead of the full message. A start that left the error empty would fail
    // here as well.
    EXPECT_NE(StartError({}).find("database"), std::string::npos);
}

}  // namespace
}  // namespace gameserver::test
