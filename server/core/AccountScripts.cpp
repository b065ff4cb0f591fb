// Registration, login, data-version updates, the skill table, the player setting, dates and the owner name.
#include "core/ScriptSupport.h"
#include "core/Secrets.h"
#include "core/UpdateRecords.h"

namespace gameserver {
namespace {

// The shown player id is the hexadecimal text of 100000000 minus the user id, so ids stay below that.
constexpr std::int64_t kLastUserId = 99999999;
// The owner name a new account is registered with is longer than the names a player may choose.
constexpr int kRegisteringNameUnits = 32;
constexpr int kOwnerNameUnits = 8;

std::int64_t LatestRecordNo(Database& db) {
    Statement last(db, "SELECT max(no) FROM update_records");
    return last.Step() && !last.IsNull(0) ? last.Int(0) : kInstalledDataVersion;
}

}  // namespace

ScriptReply Register(ScriptContext& c, const Form& f) {
    const std::string_view            uuid = f.Text("uuid"), letters = f.Text("uuid_random");
    const std::string_view            name = f.Text("ownerName"), os = f.Text("os");
    const std::optional<std::int32_t> appver = f.Int("appver");
    if (!appver || *appver < 0) return Refuse(Refusal::Number);
    if (!ValidIdentifier(uuid, 200) || !ValidRandomLetters(letters, 8) || !ValidFreeText(os, 200))
        return Refuse(Refusal::Form);
    if (!ValidOwnerName(name, kRegisteringNameUnits)) return Refuse(Refusal::Name);

    // The game sends a registration again, with the same uuid and letters, when it never got the answer:
    // it is told the account it made the first time, and no second one is made.
    const std::string registration = UuidDigest(std::string(uuid) + "_" + std::string(letters));
    Statement         known(c.db, "SELECT id FROM accounts WHERE register_digest = ?");
    known.BindAll(registration);
    if (known.Step()) return Reply(Num(known.Int(0)));

    Statement(c.db,
              "INSERT INTO accounts (uuid_digest, register_digest, name, os, appver, coins, previous_date, "
              "registered_at) VALUES ('pending', ?, ?, ?, ?, ?, ?, ?)")
        .BindAll(registration, name, os, *appver, Setting(c.db, "initial_coins"), c.now, c.now)
        .Run();
    const std::int64_t id = c.db.LastInsertId();
    if (id > kLastUserId) return Refuse(Refusal::Refused);
    // The game keeps the uuid it sent, the new id and its random letters joined by "_"; so does the server.
    const std::string full = std::string(uuid) + "_" + Num(id) + "_" + std::string(letters);
    Statement(c.db, "UPDATE accounts SET uuid_digest = ? WHERE id = ?").BindAll(UuidDigest(full), id).Run();
    return Reply(Num(id));
}

ScriptReply UpdateVersion(ScriptContext& c, const Form& f) {
    const std::optional<std::int32_t> id = f.Int("id"), appver = f.Int("appver");
    if (!id || *id < 0 || !appver) return Refuse(Refusal::Number);
    return Reply(UpdateReply(c.db, *appver));
}

ScriptReply Login(ScriptContext& c, const Form& f, Account& a) {
    const std::optional<std::int32_t> appver = f.Int("appver");
    if (!appver || *appver < 0) return Refuse(Refusal::Number);
    a.appver = *appver;
    SaveAccount(c.db, a);
    // Fields 6 and 7 are not read by the game but must not be empty: the support seconds left and the
    // newest data version.
    return Reply(Join({Num(a.coins), Num(a.items[0]), Num(a.items[1]), Num(a.items[2]), Num(a.items[3]),
                       Num(a.items[4]), Num(a.SupportSeconds(c.now)), Num(LatestRecordNo(c.db)),
                       DailyFlag(a, c.now)}));
}

ScriptReply SetAllItem(ScriptContext& c, const Form& f, Account& a) {
    std::array<std::int32_t, 5> sums{};
    for (std::size_t i = 0; i < sums.size(); ++i) {
        const std::optional<std::int32_t> sum = f.Int("sum" + std::to_string(i + 1));
        if (!sum || *sum < 0) return Refuse(Refusal::Number);
        sums[i] = *sum;
    }
    if (!DigestMatches(c, protocol::DigestScript::SetAllItem, {sums[0], sums[1], sums[2], sums[3]},
                       f.Text("value_key")))
        return Refuse(Refusal::Digest);
    // Stocks fall as the player uses tools in a stage, which only the game sees; they never rise but by a
    // grant of the server, so a reported stock above the server's is not taken.
    for (std::size_t i = 0; i < sums.size(); ++i) a.items[i] = std::min<std::int64_t>(a.items[i], sums[i]);
    SaveAccount(c.db, a);
    return Reply("success");
}

ScriptReply GetFriendsVerification(ScriptContext& c, const Form&) {
    std::string reply;
    Statement   rows(c.db,
                     "SELECT friend_id, level, skill, colour, required, target, kind, text FROM skills "
                       "ORDER BY friend_id, level");
    while (rows.Step()) {
        if (!reply.empty()) reply += ';';
        reply += Join({Num(rows.Int(0)), Num(rows.Int(1)), Num(rows.Int(2)), Num(rows.Int(3)),
                       Num(rows.Int(4)), Num(rows.Int(5)), Num(rows.Int(6)), rows.Text(7)});
    }
    return Reply(reply);
}

ScriptReply GetPlayerSettingVerification(ScriptContext& c, const Form&) {
    return Reply(Join({"success", Num(Setting(c.db, "daily_video_life_limit"))}));
}

ScriptReply UsersDateUpload(ScriptContext& c, const Form&, Account& a) {
    a.previousDate = c.now;
    SaveAccount(c.db, a);
    return Reply("success");
}

ScriptReply GetDateVerification(ScriptContext& c, const Form& f, Account& a) {
    if (!f.Int("os")) return Refuse(Refusal::Number);
    return Reply(Join({DateText(a.previousDate), DateText(c.now), DailyFlag(a, c.now),
                       SettingText(c.db, "store_version")}));
}

ScriptReply RegisterOwnerName(ScriptContext& c, const Form& f, Account& a) {
    const std::string_view name = f.Text("ownername");
    if (!ValidOwnerName(name, kOwnerNameUnits)) return Refuse(Refusal::Name);
    a.name = std::string(name);
    SaveAccount(c.db, a);
    return Reply("SUCCESS");
}

ScriptReply SetPoint(ScriptContext&, const Form&) {
    // The address exists in the game but nothing sends it; coins are the server's to set.
    return Refuse(Refusal::Refused);
}

}  // namespace gameserver
