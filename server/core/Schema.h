// The server database's tables: created and seeded on first start, checked and migrated on later ones.
#pragma once

#include <string>
#include <string_view>

#include "core/Database.h"

namespace gameserver {

inline constexpr int kSchemaVersion = 3;

// A new database (no schema version stored) gets every table and the seed data, in one transaction. An
// older schema is migrated step by step; a newer one than this server knows is refused.
bool PrepareDatabase(Database& db, std::string_view seedJson, std::string& error);

// Reads the seed text into the seed tables of a database whose tables exist; false (with the reason) for
// a seed that is not valid JSON or breaks a rule of the replies it feeds.
bool ApplySeed(Database& db, std::string_view seedJson, std::string& error);

// The seed built into the server (server/seed.json as it was at build time).
std::string_view BuiltInSeed();

}  // namespace gameserver
