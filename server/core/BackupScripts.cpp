// The data backup: setting a backup password, reading the backup, and moving the account to a new device.
#include "core/ScriptSupport.h"
#include "core/Secrets.h"

namespace gameserver {

ScriptReply BackupUpload(ScriptContext& c, const Form& f, Account& a) {
    const std::string_view password = f.Text("pw");
    if (!ValidPassword(password)) return Refuse(Refusal::Password);
    const std::int64_t today = DayOf(c.now);
    if (!a.backupHash.empty() && DayOf(a.backupDate) == today) {
        // Once a day: the game reads fields 1 and 2 as "0"; the last two say when it was set and from when
        // a new one may be.
        return Reply(
            Join({"once", "0", "0", DateText(a.backupDate), DateText((today + 1) * kSecondsPerDay)}));
    }
    const std::string hash = HashPassword(password);
    if (hash.empty()) return Refuse(Refusal::Server);
    a.backupHash = hash;
    a.backupDate = c.now;
    SaveAccount(c.db, a);
    return Reply(Join({"success", "1"}));
}

ScriptReply BackupDownload(ScriptContext& c, const Form& f) {
    const std::optional<std::int32_t> id = f.Int("id");
    if (!id) return Refuse(Refusal::Number);
    const std::optional<Account> account = LoadAccount(c.db, *id);
    if (!account || account->backupHash.empty() || !VerifyPassword(f.Text("pw"), account->backupHash))
        return Refuse(Refusal::Auth);

    std::string reply = Join({DateText(account->backupDate), account->name, Num(account->coins),
                              Num(account->items[0]), Num(account->items[1]), Num(account->items[2]),
                              Num(account->items[3]), Num(account->items[4])});
    // Score and stars of every stage from 1 up to the highest one played; stages never won read 0,0.
    Statement scores(c.db,
                     "SELECT stage, score, stars FROM stage_scores WHERE account_id = ? ORDER BY stage");
    scores.BindAll(account->id);
    std::int64_t next = 1;
    while (scores.Step()) {
        for (; next < scores.Int(0); ++next) reply += ",0,0";
        reply += "," + Join({Num(scores.Int(1)), Num(scores.Int(2))});
        next = scores.Int(0) + 1;
    }
    // Only the device that showed the password may move the account, and only for a while.
    Statement(c.db, "INSERT OR REPLACE INTO restore_tickets (account_id, peer, expires_at) VALUES (?, ?, ?)")
        .BindAll(account->id, c.peer, c.now + Setting(c.db, "backup_restore_minutes") * 60)
        .Run();
    return Reply(reply);
}

ScriptReply BackupDownload2(ScriptContext& c, const Form& f) {
    const std::optional<std::int32_t> id = f.Int("id");
    if (!id) return Refuse(Refusal::Number);
    // The new identifier is the device's, 4 letters, the restored id and 8 letters, joined by "_".
    const std::string_view uuid = f.Text("uuid");
    const std::string      middle = "_" + Num(*id) + "_";
    const std::size_t      at = uuid.size() >= middle.size() + 8 ? uuid.size() - middle.size() - 8 : 0;
    if (!ValidIdentifier(uuid, 200) || at == 0 || uuid.substr(at, middle.size()) != middle ||
        !ValidRandomLetters(uuid.substr(uuid.size() - 8), 8))
        return Refuse(Refusal::Form);

    bool ticketed = false;
    {
        Statement ticket(c.db, "SELECT peer, expires_at FROM restore_tickets WHERE account_id = ?");
        ticket.BindAll(*id);
        ticketed = ticket.Step() && ticket.Text(0) == c.peer && ticket.Int(1) >= c.now;
    }
    if (!ticketed) return Refuse(Refusal::Auth);
    Statement(c.db, "DELETE FROM restore_tickets WHERE account_id = ?").BindAll(*id).Run();
    // The registration that made the account no longer names it: sent again, it makes a new one.
    Statement(c.db, "UPDATE accounts SET uuid_digest = ?, register_digest = NULL WHERE id = ?")
        .BindAll(UuidDigest(uuid), *id)
        .Run();
    return Reply("success");
}

}  // namespace gameserver
