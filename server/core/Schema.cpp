// The server database's schema: version 1 as first created, the steps to later versions, and its creation.
#include "core/Schema.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>

namespace gameserver {
namespace {

// Times are whole seconds since 1970 (UTC); days are days since 1970. Balances are 32-bit in the replies.
constexpr std::string_view kSchemaV1 = R"sql(
CREATE TABLE meta (key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE settings (key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE accounts (
    id              INTEGER PRIMARY KEY AUTOINCREMENT,
    uuid_digest     TEXT NOT NULL UNIQUE,
    name            TEXT NOT NULL,
    os              TEXT NOT NULL,
    appver          INTEGER NOT NULL,
    coins           INTEGER NOT NULL,
    item1           INTEGER NOT NULL DEFAULT 0,
    item2           INTEGER NOT NULL DEFAULT 0,
    item3           INTEGER NOT NULL DEFAULT 0,
    item4           INTEGER NOT NULL DEFAULT 0,
    item5           INTEGER NOT NULL DEFAULT 0,
    support_until   INTEGER NOT NULL DEFAULT 0,
    previous_date   INTEGER NOT NULL,
    daily_taken_day INTEGER NOT NULL DEFAULT -1,
    backup_hash     TEXT,
    backup_date     INTEGER,
    registered_at   INTEGER NOT NULL,
    first_buy_done  INTEGER NOT NULL DEFAULT 0,
    weekly_shop_no  INTEGER NOT NULL DEFAULT 0,
    weekly_bought   INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE last_grants (
    account_id  INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
    script      TEXT NOT NULL,
    fingerprint TEXT NOT NULL,
    reply       TEXT NOT NULL,
    at          INTEGER NOT NULL,
    PRIMARY KEY (account_id, script)
);
CREATE TABLE mail_claims (
    account_id     INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
    server_item_no INTEGER NOT NULL,
    PRIMARY KEY (account_id, server_item_no)
);
CREATE TABLE stage_scores (
    account_id  INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
    stage       INTEGER NOT NULL,
    score       INTEGER NOT NULL,
    stars       INTEGER NOT NULL,
    achieved_at INTEGER NOT NULL,
    PRIMARY KEY (account_id, stage)
);
CREATE INDEX stage_scores_ranking ON stage_scores (stage, score DESC, achieved_at, account_id);
CREATE TABLE restore_tickets (
    account_id INTEGER PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,
    peer       TEXT NOT NULL,
    expires_at INTEGER NOT NULL
);
CREATE TABLE update_records (
    no             INTEGER PRIMARY KEY,
    type           INTEGER NOT NULL,
    stage          INTEGER,
    stage_text     TEXT,
    title          TEXT,
    content        TEXT,
    item_no        INTEGER,
    quantity       INTEGER,
    server_item_no INTEGER,
    sent_at        TEXT
);
CREATE TABLE skills (
    friend_id INTEGER NOT NULL,
    level     INTEGER NOT NULL,
    skill     INTEGER NOT NULL,
    colour    INTEGER NOT NULL,
    required  INTEGER NOT NULL,
    target    INTEGER NOT NULL,
    kind      INTEGER NOT NULL,
    text      TEXT NOT NULL,
    PRIMARY KEY (friend_id, level)
);
CREATE TABLE daily_rewards (position INTEGER PRIMARY KEY, item_id INTEGER NOT NULL, amount INTEGER NOT NULL);
CREATE TABLE life_prices (shop_no INTEGER PRIMARY KEY, price INTEGER NOT NULL);
CREATE TABLE item_packs (
    shop_no INTEGER PRIMARY KEY, item INTEGER NOT NULL, count INTEGER NOT NULL, price INTEGER NOT NULL
);
CREATE TABLE coin_packs (shop_no INTEGER PRIMARY KEY, coins INTEGER NOT NULL);
CREATE TABLE sets (
    shop_no         INTEGER PRIMARY KEY,
    kind            TEXT NOT NULL,
    credit          INTEGER NOT NULL,
    coins           INTEGER NOT NULL,
    item1           INTEGER NOT NULL,
    item2           INTEGER NOT NULL,
    item3           INTEGER NOT NULL,
    item4           INTEGER NOT NULL,
    support_minutes INTEGER NOT NULL,
    price           TEXT NOT NULL
);
CREATE TABLE weekly_rotation (position INTEGER PRIMARY KEY, shop_no INTEGER NOT NULL);
)sql";

// Entry i lifts the schema from version i + 1 to i + 2.
constexpr std::array<std::string_view, kSchemaVersion - 1> kMigrations{
    // 2: a registration is known again by its sent uuid and letters (NULL once the account has moved to
    // another device, and for accounts registered before).
    R"sql(
ALTER TABLE accounts ADD COLUMN register_digest TEXT;
CREATE UNIQUE INDEX accounts_register ON accounts (register_digest);
)sql",
    // 3: every store receipt credited, by its store and transaction, so that none is credited twice.
    R"sql(
CREATE TABLE store_receipts (
    store          TEXT NOT NULL,
    transaction_id TEXT NOT NULL,
    account_id     INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
    shop_no        INTEGER NOT NULL,
    at             INTEGER NOT NULL,
    PRIMARY KEY (store, transaction_id)
);
)sql",
};

// 0 for a database without tables; -1 for a version text that is not a number.
int StoredVersion(Database& db) {
    Statement exists(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'meta'");
    if (!exists.Step() || exists.Int(0) == 0) return 0;
    Statement version(db, "SELECT value FROM meta WHERE key = 'schema_version'");
    if (!version.Step()) return 0;
    const std::string text = version.Text(0);
    int               value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && value > 0 ? value : -1;
}

}  // namespace

bool PrepareDatabase(Database& db, std::string_view seedJson, std::string& error) {
    if (!db.Begin()) {
        error = "database: " + db.FirstError();
        return false;
    }
    const int version = StoredVersion(db);
    if (version > kSchemaVersion || version < 0) {
        db.Rollback();
        error = version < 0 ? "database schema version is unreadable"
                            : "database schema version " + std::to_string(version) +
                                  " is newer than this server's " + std::to_string(kSchemaVersion);
        return false;
    }
    if (version == 0) {
        db.Exec(kSchemaV1);
        if (!db.Failed() && !ApplySeed(db, seedJson, error)) {
            db.Rollback();
            return false;
        }
    }
    for (int v = std::max(version, 1); v < kSchemaVersion; ++v)
        db.Exec(kMigrations[static_cast<std::size_t>(v - 1)]);
    // A database already at this version is only read: a start that writes nothing syncs nothing to disk,
    // neither now nor when the database is closed.
    if (version != kSchemaVersion)
        Statement(db, "INSERT OR REPLACE INTO meta (key, value) VALUES ('schema_version', ?)")
            .BindAll(std::to_string(kSchemaVersion))
            .Run();
    if (!db.Finish()) {
        error = "database: " + db.FirstError();
        return false;
    }
    return true;
}

}  // namespace gameserver
