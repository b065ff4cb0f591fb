// Running one script of the game's protocol: form check, account check, one transaction, a plain-text reply.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/Database.h"
#include "online/protocol/RequestDigest.h"
#include "online/protocol/ServerScripts.h"

namespace gameserver {

// Why a request was refused. Each has its own one-word body ("error_auth", ...): no "," and no ";", so every
// reader of the game fails its shape test on it, and none is mistaken for a grant.
enum class Refusal {
    Form = 0,      // field names or order other than the script's, or an unreadable body
    Number = 1,    // a number field that does not read as a 32-bit integer, or is out of range
    Auth = 2,      // id and uuid (or id and backup password) do not belong together
    Digest = 3,    // value_key does not match
    Refused = 4,   // the request is well formed but not allowed (unknown shop item, a script nobody sends)
    Coins = 5,     // too few coins for the purchase
    Name = 6,      // a refused owner name
    Password = 7,  // a backup password outside the rules
    Server = 8,    // the database failed; nothing was applied
};
std::string_view RefusalBody(Refusal refusal);
std::string_view RefusalName(Refusal refusal);

struct ScriptContext {
    Database&                   db;
    const protocol::DigestKeys& keys;
    std::int64_t                now = 0;  // seconds since 1970, UTC
    std::string                 peer;     // the client's address, for the backup restore
};

struct ScriptReply {
    std::string            body;
    std::optional<Refusal> refusal;  // set for a refused request; its changes were rolled back
};

// Checks the form against the script's field list (names and order), the account for scripts that send id
// and uuid, runs the script inside one transaction and commits only a reply that is not a refusal.
ScriptReply RunScript(protocol::Script script, ScriptContext& context, std::string_view body);

}  // namespace gameserver
