// The server component: digests, random letters, the date push and the two table readers.
#include "online/PHPServerController.h"

#include <array>
#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/SecureRandom.h"
#include "foundation/Common.h"
#include "online/ServerReply.h"
#include "online/ServerRequest.h"

namespace game {
namespace {

// Signs and sends the small pushes of the player's data, and turns two kinds of server reply into
// stored settings. Each push is a public method that checks registration and then starts a
// coroutine, which builds the form and waits for the request. The skill-table reader works in two
// passes, parsing the whole reply before it writes, while the player-setting reader checks a
// single pair. Both readers write through _DataStorageManager, and their bool tells the caller
// whether the reply was acceptable.
constexpr std::size_t      kFriendDexEntries = 32;
constexpr std::size_t      kFriendDexFields = 8;
// Also the index of the skill text, which follows the seven numbers.
constexpr std::size_t      kFriendDexNumbers = 7;  // every field but the skill text
constexpr std::string_view kPlayerSettingSuccess = "success";

// Indexed by Skill, for the verification log.
constexpr std::array<std::string_view, 21> kSkillNames{
    "DESTROY_SOLO_MINIBUTA_LV1",   "DESTROY_SOLO_MINIBUTA_MAX",   "ADD_STRIPPED_KAISENDO_LV1",
    "ADD_STRIPPED_KAISENDO_MAX",   "DESTROY_X_SAMURAI_LV1",       "DESTROY_X_SAMURAI_MAX",
    "DESTROY_PACKAGE_FUJISAN_LV1", "DESTROY_PACKAGE_FUJISAN_LV2", "DESTROY_PACKAGE_FUJISAN_MAX",
    "ADD_RANDOM_SAKURA_LV1",       "ADD_RANDOM_SAKURA_MAX",       "ADD_RANDOM_BOMB_SAKURA",
    "ADD_RANDOM_PACKAGE_SAKURA",   "ADD_RANDOM_STRIPPED_SAKURA",  "ADD_RANDOM_MARMALADE_SAKURA",
    "DESTROY_KIMUCHI_LV1",         "DESTROY_KIMUCHI_MAX",         "DESTROY_CHIMACHUGORI_LV1",
    "DESTROY_CHIMACHUGORI_MAX",    "FUNC_TIME_STOP_MANGO_LV1",    "FUNC_TIME_STOP_MANGO_MAX",
};

// Used for the log only. A number outside the table is written as digits, so 5 gives
// DESTROY_X_SAMURAI_MAX and 21 gives "21".
std::string SkillName(int skill) {
    if (skill >= 0 && skill < static_cast<int>(kSkillNames.size()))
        return std::string(kSkillNames[static_cast<std::size_t>(skill)]);
    return std::to_string(skill);
}

// One entry of the skill table as the reply gives it.
struct FriendDexEntry {
    std::array<std::int32_t, kFriendDexNumbers>
                                              numbers{};  // id, level, skill, colour, required, target, kind
    std::string                               skillIntro;
    std::array<std::string, kFriendDexFields> fields;  // as sent, for the log lines
};

// Skipped drops one entry and lets the rest be stored; NotANumber makes the caller refuse the
// whole reply.
enum class EntryCheck { Stored, Skipped, NotANumber };

// The order of the checks decides the outcome. A wrong field count returns before any number is
// parsed, so it only skips the entry. The numbers are parsed before the ranges are tested, so a
// bad number spoils the reply even in an entry whose companion is out of range.
EntryCheck ReadFriendDexEntry(std::string_view piece, FriendDexEntry& entry) {
    const std::vector<std::string> fields = SplitReply(piece, ",");
    // A comma inside the skill text would add a field and so cause the entry to be skipped.
    if (fields.size() != kFriendDexFields) {
        fe::Log::Write("(錯誤的長度)friendDexServerInfo.Length = " + std::to_string(fields.size()));
        return EntryCheck::Skipped;
    }
    for (std::size_t i = 0; i < kFriendDexNumbers; ++i) {
        const std::optional<std::int32_t> number = ParseReplyInt(fields[i]);
        if (!number) {
            LogReplyNumberError("friendDexServerInfo[" + std::to_string(i) + "]", fields[i]);
            return EntryCheck::NotANumber;
        }
        entry.numbers[i] = *number;
    }
    for (std::size_t i = 0; i < kFriendDexFields; ++i) entry.fields[i] = fields[i];
    entry.skillIntro = fields[kFriendDexNumbers];
    // Companions run from 1 to kFriendCount, and levels below from 1 to kFriendLevelMax, both ends
    // included.
    if (entry.numbers[0] <= 0 || entry.numbers[0] >= DataStorageManager::kFriendCount + 1) {
        fe::Log::Write("(錯誤的FriendID)friendDexServerInfo[0] = " + fields[0]);
        return EntryCheck::Skipped;
    }
    if (entry.numbers[1] <= 0 || entry.numbers[1] >= DataStorageManager::kFriendLevelMax + 1) {
        fe::Log::Write("(錯誤的Friend level)friendDexServerInfo[1] = " + fields[1]);
        return EntryCheck::Skipped;
    }
    return EntryCheck::Stored;
}

}  // namespace

std::string PHPServerController::CreateSha256(std::string_view key) {
    return protocol::CreateSha256(key);
}

std::string PHPServerController::ValueKey(protocol::DigestScript              script,
                                          std::initializer_list<std::int32_t> inputs) {
    return CommonSettings::Current().digestKeys.ValueKey(script, inputs);
}

std::string PHPServerController::GetRandomWords(int bit) {
    // Has to come before the cast below, which would turn a negative count into a huge size.
    if (bit <= 0) return {};
    std::optional<std::string> words =
        fe::SecureRandomText(Common::RANDOM_WORDS, static_cast<std::size_t>(bit));
    if (!words) {
        fe::Log::Write("(ERROR) GetRandomWords: the secure random source is unavailable");
        return {};
    }
    return *words;
}

void PHPServerController::PHP_Update_Users_Date(std::string id, std::string uuid) {
    // Two separate tests: the store has to hold a uuid, and the one passed in must not be the
    // value that stands for having none.
    if (!_DataStorageManager.HasUserUUID() || uuid == IDataStorageManager::kUserUUIDNoKey) {
        fe::Log::Write("HTTP_Update_Users_Date: not registered, nothing sent");
        return;
    }
    StartCoroutine(HTTP_Update_Users_Date(std::move(id), std::move(uuid)), "HTTP_Update_Users_Date");
}

// The texts are taken by value because the coroutine still needs them after the caller has
// returned.
fe::Routine PHPServerController::HTTP_Update_Users_Date(std::string id, std::string uuid) {
    fe::WebForm form;
    form.AddField("id", id);
    form.AddField("uuid", uuid);
    const std::shared_ptr<ServerRequest> request = ServerRequest::Push(Common::URL_USERS_DATE_UPLOAD, form);
    co_await fe::WaitDone(request);
    request->Passed();  // the reply is ignored; a failure is only logged
}

void PHPServerController::PHP_SetAllItem(std::string id, std::string uuid, std::array<int, 5> sums) {
    // The same registration test as for the date push, but without a log line.
    if (!_DataStorageManager.HasUserUUID() || uuid == IDataStorageManager::kUserUUIDNoKey) return;
    StartCoroutine(HTTP_SetAllItem(std::move(id), std::move(uuid), sums), "HTTP_SetAllItem");
}

fe::Routine PHPServerController::HTTP_SetAllItem(std::string id, std::string uuid, std::array<int, 5> sums) {
    const std::string valueKey =
        ValueKey(protocol::DigestScript::SetAllItem, {sums[0], sums[1], sums[2], sums[3]});
    fe::WebForm form;
    form.AddField("id", id);
    form.AddField("uuid", uuid);
    // Names count from 1: sums[0] goes out as "sum1" and sums[4] as "sum5".
    for (std::size_t i = 0; i < sums.size(); ++i) form.AddField("sum" + std::to_string(i + 1), sums[i]);
    form.AddField("value_key", valueKey);
    const std::shared_ptr<ServerRequest> request = ServerRequest::Push(Common::URL_SET_ALL_ITEM, form);
    co_await fe::WaitDone(request);
    request->Passed();
    if (LogsVerification()) fe::Log::Write("set all item result = " + request->text());
}

bool PHPServerController::UpdateFriendDexByServerString(std::string_view server_info) {
    const std::vector<std::string> pieces = SplitReply(server_info, ";");
    // A wrong number of entries is logged and stores nothing, yet returns true; only a field that
    // is no number makes the result false.
    if (pieces.size() != kFriendDexEntries) {
        fe::Log::Write("(錯誤的豬豬夥伴總數)friendDex_st.Length = " + std::to_string(pieces.size()));
        return true;
    }
    // Read the whole table first: a field that is no number spoils the reply, and then nothing is stored.
    std::vector<FriendDexEntry> entries;
    for (const std::string& piece : pieces) {
        FriendDexEntry   entry;
        const EntryCheck check = ReadFriendDexEntry(piece, entry);
        // Returns before the storing loop has begun, so the entries already read are dropped with
        // the local vector.
        if (check == EntryCheck::NotANumber) return false;
        // A skipped entry is left out of the writes below, so this call does not touch what the
        // store holds for it.
        if (check == EntryCheck::Stored) entries.push_back(std::move(entry));
    }
    for (const FriendDexEntry& e : entries) {
        const auto& n = e.numbers;
        if (LogsVerification()) {
            fe::Log::Write("Server驗證Dex => Friend_id:" + e.fields[0] + " , Level" + e.fields[1] +
                           " , Skill:" + SkillName(n[2]) + " , color : " + e.fields[3] +
                           " , Required_Quantity : " + e.fields[4] + " , Target_Quantity : " + e.fields[5] +
                           " , ItemsTypes : " + ItemsTypesName(static_cast<ItemsTypes>(n[6])) +
                           " , SkillIntro : " + e.skillIntro);
        }
        // An entry "3,2,5,1,10,4,0,text" is stored as companion 3 at level 2 with skill 5, colour
        // 1, required 10, target 4, kind 0 and its text. The skill and kind numbers are cast
        // without a range test; only companion and level were checked.
        _DataStorageManager.SetFriendDex(n[0], n[1], static_cast<Skill>(n[2]), n[3], n[4], n[5],
                                         static_cast<ItemsTypes>(n[6]), e.skillIntro);
    }
    return true;
}

bool PHPServerController::UpdatePlayerSettingByServerString(std::string_view server_info) {
    const std::vector<std::string>    fields = SplitReply(server_info, ",");
    // The count is tested first, so fields[1] is read only when it exists. "success,5" gives 5;
    // another first word, a third field or a value that is no number gives none, and the limit
    // stored before stays.
    const std::optional<std::int32_t> limit =
        fields.size() == 2 && fields[0] == kPlayerSettingSuccess ? ParseReplyInt(fields[1]) : std::nullopt;
    if (!limit) {
        fe::Log::Write("(ERROR) PlayerSetting驗證錯誤! => server_info : " + std::string(server_info));
        return false;
    }
    _DataStorageManager.SetLifeAdsLimit(*limit);
    return true;
}

}  // namespace game
