// One player's account row: balances the server holds, dates, the backup password and offer counts.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/Database.h"

namespace gameserver {

struct Account {
    std::int64_t                id = 0;
    std::string                 name;
    std::int64_t                coins = 0;
    std::array<std::int64_t, 5> items{};  // stocks of items 1 to 5
    std::int64_t supportUntil = 0;        // when the bought support time runs out (seconds since 1970)
    std::int64_t previousDate = 0;        // the player's last recorded visit
    std::int64_t dailyTakenDay = -1;
    std::string  backupHash;       // empty: no backup password set
    std::int64_t backupDate = -1;  // when the password was set
    std::int64_t registeredAt = 0;
    bool         firstBuyDone = false;
    std::int64_t weeklyShopNo = 0;
    std::int64_t weeklyBought = 0;
    std::int64_t appver = 0;

    // Support seconds left at the given time (0 once run out).
    std::int64_t SupportSeconds(std::int64_t now) const;
    void         SetSupportSeconds(std::int64_t now, std::int64_t seconds);
};

// Balances never leave what the replies can carry (a 32-bit signed count).
std::int64_t ClampBalance(std::int64_t value);

std::optional<Account> LoadAccount(Database& db, std::int64_t id);
// The account with this id, only when the uuid is the one it was registered with (or moved to).
std::optional<Account> Authenticate(Database& db, std::int64_t id, std::string_view uuid);
// Writes every field but the id and the uuid.
void SaveAccount(Database& db, const Account& account);

}  // namespace gameserver
