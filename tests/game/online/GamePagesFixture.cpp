// The game pages fixture: the device's runs into the game scene and the other players of the rankings.
#include "GamePagesFixture.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/net/WebRequest.h"
#include "foundation/LinkManager.h"
#include "online/LifeTimer.h"
#include "scenes/OnlinePages.h"
#include "scenes/TitleScene.h"

namespace game::test {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
constexpr std::int64_t kDailyRewardDays = 7;  // the server's seed repeats its rewards weekly

}  // namespace

// Moves the clock forward to a day number divisible by seven, adding whole days so that the time
// of day stays. Day 20000 leaves remainder 1, so six days are added and it becomes 20006.
GamePagesTest::GamePagesTest() {
    const std::int64_t day = now.load() / kSecondsPerDay;
    // The outer remainder turns a full week into zero: a day already divisible by seven stays
    // where it is.
    now += (kDailyRewardDays - day % kDailyRewardDays) % kDailyRewardDays * kSecondsPerDay;
}

// A failed ASSERT here returns from this helper only, and the calling test carries on.
// Registration happens once per fixture, so a second call starts the same device again.
void GamePagesTest::EnterGame() {
    if (!registered_) RegisterDevice();
    registered_ = true;
    StartRun();
    ASSERT_TRUE(UntilSettledOrPopup());
    ASSERT_TRUE(h->TapObject(TitleScene::kPlayButtonPath));
    ASSERT_TRUE(h->RunUntil([] { return fe::SceneManager::GetActiveScene().name() == "game"; }, 120));
    h->Step();
    // Both conditions are needed: the timer's count is unknown while its date check is out, and
    // other requests may outlast that check.
    ASSERT_TRUE(Pump([this] { return !Timer().counting && fe::WebRequest::InFlightCount() == 0; }));
    h->Step(2);
}

LinkManager& GamePagesTest::Hub() {
    // Looked up on each call, since every new run builds its own scene. The active scene must hold
    // a LinkManager, as the result is dereferenced unchecked.
    return *fe::SceneManager::GetActiveScene().FindObjectOfType<LinkManager>();
}

void GamePagesTest::Settle() {
    EXPECT_TRUE(Pump([] { return fe::WebRequest::InFlightCount() == 0; }));
    h->Step(3);
}

void GamePagesTest::RunFor(double seconds) {
    h->RunFor(seconds);
}

bool GamePagesTest::Tap(std::string_view pathUnderCanvas) {
    return h->TapObject(std::string(OnlinePages::kCanvas) + "/" + std::string(pathUnderCanvas));
}

void GamePagesTest::RunSql(std::string_view sql, const std::function<void(gameserver::Statement&)>& bind) {
    std::string                                 error;
    // Each call opens its own connection to the server's database file and closes it on return.
    // The statement is declared after the connection, so it is destroyed first.
    const std::unique_ptr<gameserver::Database> db = gameserver::Database::Open(serverDb.string(), error);
    ASSERT_TRUE(db) << error;
    gameserver::Statement statement(*db, sql);
    bind(statement);
    ASSERT_TRUE(statement.Run());
}

void GamePagesTest::AddRankedPlayer(std::string_view name, int stage, int score, std::int64_t achievedAt) {
    // The counter gives each player a distinct digest, "ranked-player-1" for the first, so players
    // may share a name and the score insert below still finds the right account.
    const std::string digest = "ranked-player-" + std::to_string(++addedPlayers_);
    RunSql(
        "INSERT INTO accounts (uuid_digest, name, os, appver, coins, previous_date, registered_at) "
        "VALUES (?, ?, 'Linux', 29, 0, 0, 0)",
        [&](gameserver::Statement& s) { s.BindAll(std::string_view(digest), name); });
    RunSql(
        "INSERT INTO stage_scores (account_id, stage, score, stars, achieved_at) "
        "SELECT id, ?, ?, 1, ? FROM accounts WHERE uuid_digest = ?",
        [&](gameserver::Statement& s) {
            s.BindAll(std::int64_t{stage}, std::int64_t{score}, achievedAt, std::string_view(digest));
        });
}

// Writes to account 1, so the device must have registered before other players are added. The
// replace also lets a lower score overwrite a higher one.
void GamePagesTest::SetOwnScore(int stage, int score, std::int64_t achievedAt) {
    RunSql(
        "INSERT OR REPLACE INTO stage_scores (account_id, stage, score, stars, achieved_at) VALUES (1, ?, ?, "
        "1, ?)",
        [&](gameserver::Statement& s) { s.BindAll(std::int64_t{stage}, std::int64_t{score}, achievedAt); });
}

std::int64_t GamePagesTest::ServerCoins(int account) const {
    std::string                                 error;
    const std::unique_ptr<gameserver::Database> db = gameserver::Database::Open(serverDb.string(), error);
    // -1 stands for a database that cannot be opened and, below, for an account that does not
    // exist, which keeps both apart from a balance of zero.
    if (!db) return -1;
    gameserver::Statement coins(*db, "SELECT coins FROM accounts WHERE id = ?");
    coins.BindAll(account);
    return coins.Step() ? coins.Int(0) : -1;
}

}  // namespace game::test
