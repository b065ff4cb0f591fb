// The script table: each script's form fields in the game's order, its account check and its handler.
#include "core/Scripts.h"

#include <array>
#include <variant>
#include <vector>

#include "core/ScriptSupport.h"

namespace gameserver {
namespace {

using protocol::Script;
using Plain = ScriptReply (*)(ScriptContext&, const Form&);
using WithAccount = ScriptReply (*)(ScriptContext&, const Form&, Account&);

// One row of the table that RunScript works from. The field list decides which forms pass
// NamesMatch; the handler's signature, not the field list, decides whether Handle checks the
// account first. An empty field list with anyForm false accepts only a form without fields.
struct ScriptEntry {
    Script                           script;
    std::vector<std::string_view>    fields;                // exactly these, in this order
    bool                             anyForm;               // no field list: any form is read (and refused)
    std::variant<Plain, WithAccount> handler;               // WithAccount: "id" and "uuid" are checked first
    bool                             lastOptional = false;  // the last field may be left out
};

const std::vector<ScriptEntry>& Entries() {
    // Built on the first call and constant afterwards, so the pointers FindEntry returns into it
    // stay valid. The initialisers are positional and must follow the member order of ScriptEntry.
    static const std::vector<ScriptEntry> entries = {
        {Script::Register, {"uuid", "uuid_random", "ownerName", "os", "appver"}, false, Register},
        {Script::UpdateVersion, {"id", "appver"}, false, UpdateVersion},
        {Script::Login, {"id", "uuid", "appver"}, false, Login},
        {Script::SetAllItem,
         {"id", "uuid", "sum1", "sum2", "sum3", "sum4", "sum5", "value_key"},
         false,
         SetAllItem},
        {Script::GetFriendsVerification, {}, false, GetFriendsVerification},
        {Script::GetPlayerSettingVerification, {}, false, GetPlayerSettingVerification},
        {Script::BackupUpload, {"id", "uuid", "pw"}, false, BackupUpload},
        {Script::BackupDownload, {"id", "pw"}, false, BackupDownload},
        {Script::BackupDownload2, {"id", "uuid"}, false, BackupDownload2},
        {Script::ScoreUpload,
         {"id", "uuid", "uno", "stage_no", "score", "starcount", "appver", "success", "dougu_times",
          "choosing_friend_id", "value_key"},
         false,
         ScoreUpload},
        {Script::ScoreRankingAll, {"id", "uuid", "stage_no"}, false, ScoreRankingAll},
        {Script::UsersDateUpload, {"id", "uuid"}, false, UsersDateUpload},
        {Script::GetDateVerification, {"id", "uuid", "os"}, false, GetDateVerification},
        {Script::BuyLife, {"id", "uuid", "shop_no", "point", "value_key"}, false, BuyLife},
        {Script::GetDailyContent, {}, false, GetDailyContent},
        {Script::GetDailyBonus, {"id", "uuid"}, false, GetDailyBonus},
        {Script::GetDailyBonusAd, {"id", "uuid"}, false, GetDailyBonusAd},
        {Script::MailItemVerification,
         {"id", "uuid", "mail_server_no", "mail_item_no", "mail_item_quantity", "value_key", "point",
          "item_01", "item_02", "item_03", "item_04", "item_05"},
         false,
         MailItemVerification},
        {Script::RegisterOwnerName, {"id", "uuid", "ownername"}, false, RegisterOwnerName},
        {Script::BuyItem, {"id", "uuid", "shop_item_no", "sum", "money", "value_key"}, false, BuyItem},
        {Script::GetShopContent, {"id", "uuid", "sell_method"}, false, GetShopContent},
        {Script::BuyContent,
         {"id", "uuid", "shop_item_no", "local_item1", "local_item2", "local_item3", "local_item4",
          "support_buff", "receipt"},
         false,
         BuyContent,
         true},
        {Script::SetPoint, {}, true, SetPoint},
    };
    return entries;
}

const ScriptEntry* FindEntry(Script script) {
    for (const ScriptEntry& entry : Entries())
        if (entry.script == script) return &entry;
    return nullptr;
}

bool NamesMatch(const ScriptEntry& entry, const FormFields& fields) {
    if (entry.anyForm) return true;
    // BuyContent lists nine fields ending in "receipt": a form of eight gives 8 + 1 == 9 and
    // passes, one of seven fails. The loop below runs over the fields sent, so the eight must
    // still match by name and position.
    const bool shortened = entry.lastOptional && fields.size() + 1 == entry.fields.size();
    if (fields.size() != entry.fields.size() && !shortened) return false;
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].first != entry.fields[i]) return false;
    return true;
}

ScriptReply Handle(const ScriptEntry& entry, ScriptContext& context, const Form& form) {
    if (const Plain* plain = std::get_if<Plain>(&entry.handler)) return (*plain)(context, form);
    const std::optional<std::int32_t> id = form.Int("id");
    if (!id) return Refuse(Refusal::Number);
    std::optional<Account> account = Authenticate(context.db, *id, form.Text("uuid"));
    // Authenticate returns no account for a wrong pair and also when the database fails. Failed()
    // tells the two apart, so a database failure is not reported to the player as a wrong login.
    if (!account) return context.db.Failed() ? Refuse(Refusal::Server) : Refuse(Refusal::Auth);
    // The account is a local object: what a handler changes in it lasts only if the handler writes
    // it back, as the purchase handlers do with SaveAccount.
    return std::get<WithAccount>(entry.handler)(context, form, *account);
}

}  // namespace

std::string_view RefusalBody(Refusal refusal) {
    // Indexed by the numeric value of Refusal, so the texts must stand in the order of the enum,
    // and a new refusal needs its text here as well.
    static constexpr std::array<std::string_view, 9> kBodies = {
        "error_form",  "error_number", "error_auth",     "error_digest", "error_refused",
        "error_coins", "error_name",   "error_password", "error_server",
    };
    return kBodies[static_cast<std::size_t>(refusal)];
}

std::string_view RefusalName(Refusal refusal) {
    // Cuts the six characters of "error_": "error_auth" gives "auth".
    return RefusalBody(refusal).substr(6);
}

ScriptReply RunScript(Script script, ScriptContext& context, std::string_view body) {
    const ScriptEntry* entry = FindEntry(script);
    if (!entry) return Refuse(Refusal::Refused);
    std::optional<FormFields> fields = DecodeForm(body);
    if (!fields || !NamesMatch(*entry, *fields)) return Refuse(Refusal::Form);
    const Form form(std::move(*fields));

    Database& db = context.db;
    if (!db.Begin()) return Refuse(Refusal::Server);
    ScriptReply reply = Handle(*entry, context, form);
    // Tested before the refusal, because a handler can take a failed query for a missing row:
    // BuyLife answers Refused whenever its price row does not come. Server then replaces that
    // misleading reason.
    if (db.Failed()) {
        db.Rollback();
        return Refuse(Refusal::Server);
    }
    if (reply.refusal) {
        db.Rollback();
        return reply;
    }
    // The reply goes out only after a successful finish; otherwise the game would be told balances
    // that were not stored.
    if (!db.Finish()) return Refuse(Refusal::Server);
    return reply;
}

}  // namespace gameserver
