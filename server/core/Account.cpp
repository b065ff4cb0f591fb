// Reading and writing account rows.
#include "core/Account.h"

#include <algorithm>
#include <limits>

#include "core/Secrets.h"
#include "online/protocol/RequestDigest.h"

namespace gameserver {
namespace {

// Turns account rows into Account values and back. LoadAccount and Authenticate select this same
// column list and share Read, which picks columns by position, so the order here, the indexes in
// Read and the digest's index 18 must change together. SaveAccount numbers its own parameters and
// passes coins and item stocks through ClampBalance.
constexpr std::string_view kColumns =
    "id, name, coins, item1, item2, item3, item4, item5, support_until, previous_date, daily_taken_day, "
    "backup_hash, backup_date, registered_at, first_buy_done, weekly_shop_no, weekly_bought, "
    "appver, "
    "uuid_digest";

Account Read(const Statement& row) {
    Account a;
    a.id = row.Int(0);
    a.name = row.Text(1);
    a.coins = row.Int(2);
    for (int i = 0; i < 5; ++i) a.items[static_cast<std::size_t>(i)] = row.Int(3 + i);
    a.supportUntil = row.Int(8);
    a.previousDate = row.Int(9);
    a.dailyTakenDay = row.Int(10);
    // NULL backup columns become an empty hash and a date of -1; SaveAccount writes NULL to both
    // again when the hash is empty.
    a.backupHash = row.IsNull(11) ? std::string() : row.Text(11);
    a.backupDate = row.IsNull(12) ? -1 : row.Int(12);
    a.registeredAt = row.Int(13);
    a.firstBuyDone = row.Int(14) != 0;
    a.weeklyShopNo = row.Int(15);
    a.weeklyBought = row.Int(16);
    a.appver = row.Int(17);
    return a;
}

}  // namespace

std::int64_t Account::SupportSeconds(std::int64_t now) const {
    // With supportUntil at 1000, a now of 400 gives 600 and a now of 1500 gives 0, not -500.
    return std::clamp<std::int64_t>(supportUntil - now, 0, std::numeric_limits<std::int32_t>::max());
}

void Account::SetSupportSeconds(std::int64_t now, std::int64_t seconds) {
    // Stores an end time, not a duration: 60 seconds at 1000 gives 1060, and zero or less stores
    // 0.
    supportUntil = seconds > 0 ? now + ClampBalance(seconds) : 0;
}

std::int64_t ClampBalance(std::int64_t value) {
    return std::clamp<std::int64_t>(value, 0, std::numeric_limits<std::int32_t>::max());
}

std::optional<Account> LoadAccount(Database& db, std::int64_t id) {
    Statement row(db, "SELECT " + std::string(kColumns) + " FROM accounts WHERE id = ?");
    row.BindAll(id);
    if (!row.Step()) return std::nullopt;
    return Read(row);
}

std::optional<Account> Authenticate(Database& db, std::int64_t id, std::string_view uuid) {
    Statement row(db, "SELECT " + std::string(kColumns) + " FROM accounts WHERE id = ?");
    row.BindAll(id);
    if (!row.Step()) return std::nullopt;
    // A wrong uuid gives the same empty result as an unknown id. The row holds a digest, so the
    // given uuid is digested before comparing.
    if (!protocol::ConstantTimeEquals(row.Text(18), UuidDigest(uuid))) return std::nullopt;
    return Read(row);
}

void SaveAccount(Database& db, const Account& account) {
    // Parameters count from 1 while Read's columns count from 0, and registered_at isn't updated,
    // so first_buy_done is 13 here and 14 there.
    Statement update(
        db,
        "UPDATE accounts SET name = ?, coins = ?, item1 = ?, item2 = ?, item3 = ?, item4 = ?, item5 = ?, "
        "support_until = ?, previous_date = ?, daily_taken_day = ?, backup_hash = ?, backup_date = ?, "
        "first_buy_done = ?, weekly_shop_no = ?, weekly_bought = ?, appver = ? "
        "WHERE id = ?");
    update.BindAll(account.name, ClampBalance(account.coins));
    for (int i = 0; i < 5; ++i) update.Bind(3 + i, ClampBalance(account.items[static_cast<std::size_t>(i)]));
    update.Bind(8, account.supportUntil).Bind(9, account.previousDate).Bind(10, account.dailyTakenDay);
    if (account.backupHash.empty())
        update.BindNull(11).BindNull(12);
    else
        update.Bind(11, std::string_view(account.backupHash)).Bind(12, account.backupDate);
    update.Bind(13, static_cast<std::int64_t>(account.firstBuyDone))
        .Bind(14, account.weeklyShopNo)
        .Bind(15, account.weeklyBought)
        .Bind(16, account.appver)
        .Bind(17, account.id)
        .Run();
}

}  // namespace gameserver
