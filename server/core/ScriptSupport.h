// Helpers shared by the script handlers: refusals, settings, replayed grants, reply joining, text rules.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "core/Account.h"
#include "core/Form.h"
#include "core/Scripts.h"

namespace gameserver {

inline ScriptReply Refuse(Refusal refusal) {
    return {std::string(RefusalBody(refusal)), refusal};
}
inline ScriptReply Reply(std::string body) {
    return {std::move(body), std::nullopt};
}

// "a,b,c" of decimal numbers and texts.
std::string Join(std::initializer_list<std::string> fields);
std::string Num(std::int64_t value);

std::int64_t Setting(Database& db, std::string_view key);
std::string  SettingText(Database& db, std::string_view key);

inline constexpr std::int64_t kSecondsPerDay = 86400;
inline std::int64_t           DayOf(std::int64_t time) {
              return time >= 0 ? time / kSecondsPerDay : (time - kSecondsPerDay + 1) / kSecondsPerDay;
}
std::string DateText(std::int64_t time);

// "hasNOT" while today's daily bonus has not been taken, else "has".
std::string DailyFlag(const Account& account, std::int64_t now);

bool DigestMatches(const ScriptContext& context, protocol::DigestScript script,
                   std::initializer_list<std::int32_t> inputs, std::string_view valueKey);

// The last grant of a script to an account: what the request looked like and what was answered. A request
// that looks the same while the balances are still those its answer reported is the game sending again a
// request whose answer it never got; it gets that answer again and nothing is applied twice.
struct LastGrant {
    std::string  fingerprint;
    std::string  reply;
    std::int64_t at = 0;
};
std::optional<LastGrant> LoadLastGrant(Database& db, const Account& account, protocol::Script script);
void RecordGrant(Database& db, const Account& account, protocol::Script script, std::string_view fingerprint,
                 std::string_view reply, std::int64_t now);

// Text rules. Lengths count UTF-16 units, as the game does; invalid UTF-8 and control characters fail.
bool ValidOwnerName(std::string_view name, int maxUnits);
bool ValidPassword(std::string_view password);
// A device or account identifier text: letters, digits, "_", "-" and ".", 1 to maxBytes bytes.
bool ValidIdentifier(std::string_view text, std::size_t maxBytes);
// Free text such as the OS description: valid UTF-8 without control characters, 1 to maxBytes bytes.
bool ValidFreeText(std::string_view text, std::size_t maxBytes);
// The random letters of an identifier: exactly count of the 62 letters and digits.
bool ValidRandomLetters(std::string_view text, std::size_t count);

// Handlers, one per script, by area. Scripts that send id and uuid get the checked account.
ScriptReply Register(ScriptContext& c, const Form& f);
ScriptReply UpdateVersion(ScriptContext& c, const Form& f);
ScriptReply Login(ScriptContext& c, const Form& f, Account& a);
ScriptReply SetAllItem(ScriptContext& c, const Form& f, Account& a);
ScriptReply GetFriendsVerification(ScriptContext& c, const Form& f);
ScriptReply GetPlayerSettingVerification(ScriptContext& c, const Form& f);
ScriptReply UsersDateUpload(ScriptContext& c, const Form& f, Account& a);
ScriptReply GetDateVerification(ScriptContext& c, const Form& f, Account& a);
ScriptReply RegisterOwnerName(ScriptContext& c, const Form& f, Account& a);
ScriptReply SetPoint(ScriptContext& c, const Form& f);

ScriptReply BackupUpload(ScriptContext& c, const Form& f, Account& a);
ScriptReply BackupDownload(ScriptContext& c, const Form& f);
ScriptReply BackupDownload2(ScriptContext& c, const Form& f);

ScriptReply ScoreUpload(ScriptContext& c, const Form& f, Account& a);
ScriptReply ScoreRankingAll(ScriptContext& c, const Form& f, Account& a);

ScriptReply GetDailyContent(ScriptContext& c, const Form& f);
ScriptReply GetDailyBonus(ScriptContext& c, const Form& f, Account& a);
ScriptReply GetDailyBonusAd(ScriptContext& c, const Form& f, Account& a);
ScriptReply MailItemVerification(ScriptContext& c, const Form& f, Account& a);

ScriptReply BuyLife(ScriptContext& c, const Form& f, Account& a);
ScriptReply BuyItem(ScriptContext& c, const Form& f, Account& a);
ScriptReply GetShopContent(ScriptContext& c, const Form& f, Account& a);
ScriptReply BuyContent(ScriptContext& c, const Form& f, Account& a);

}  // namespace gameserver
