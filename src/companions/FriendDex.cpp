// The companion skill table: checking the server's reply, storing it, and copying entries into the
// owned companions' current skills.
#include "companions/FriendDex.h"

#include <fmt/format.h>

#include <charconv>
#include <optional>

#include "engine/core/Log.h"

namespace game {
namespace {

// Turns the server's text into table entries: the text is cut into entries and fields, the entries
// are checked in order, and only then are the accepted ones written to the store. The cut pieces
// are views into the reply, so its text must stay alive until the update returns; the skill text
// is copied into a string of its own. A second path reads entries back from the store and copies
// them into the companions' current skills. Nothing is kept here between calls.
constexpr int kFriendLevels = 4;

// The reply's fields, in order.
enum Field { kID = 0, kLevel = 1, kSkill = 2, kColor = 3, kRequired = 4, kTarget = 5, kKind = 6, kText = 7 };
// Holds only while the text field comes right after the numeric ones: this value sizes the number
// array and ends the parse loop, so a numeric field placed behind kText would not be parsed.
constexpr int kNumericFields = kText;  // fields 0 to 6 are numbers

// A dropped piece moves the later ones forward: "1,,3" gives two pieces, so an entry with an empty
// field comes out short and is refused for its length. A separator at the end adds nothing: "a;b;"
// gives two pieces. The skill text can hold neither separator, as it would be cut there too.
std::vector<std::string_view> SplitDroppingEmpty(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    while (!text.empty()) {
        const std::size_t      at = text.find(separator);
        const std::string_view piece = text.substr(0, at);
        if (!piece.empty()) pieces.push_back(piece);
        // The last piece has no separator behind it. Without this exit npos + 1 would wrap to 0,
        // nothing would be removed and the loop would never end.
        if (at == std::string_view::npos) break;
        text.remove_prefix(at + 1);
    }
    return pieces;
}

// A decimal integer with an optional minus sign and nothing else; none for any other text or one that
// does not fit an int.
std::optional<int> DecimalInt(std::string_view text) {
    int         value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Both tests are needed: "5x" parses as 5 without an error but stops before the end, while an
    // empty text, " 5" and "+5" give an error, since from_chars skips no spaces and takes no plus
    // sign.
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

// Indexes the fields without testing their number, so it may be called only after the length check
// has passed.
void LogVerified(const std::vector<std::string_view>& f, const FriendDexEntry& e) {
    fe::Log::Write(fmt::format(
        "Server驗證Dex => Friend_id:{} , Level{} , Skill:{} , color : {} , Required_Quantity : {} , "
        "Target_Quantity : {} , ItemsTypes : {} , SkillIntro : {}",
        f[kID], f[kLevel], SkillName(e.skill), f[kColor], f[kRequired], f[kTarget],
        ItemsTypesName(e.itemsTypes), f[kText]));
}

// The entry returned here holds just its defaults; callers must look at check before using it.
FriendDexEntryResult Refused(FriendDexCheck check, std::string_view line) {
    fe::Log::Write(line);
    return {check, {}};
}

}  // namespace

FriendDexEntryResult CheckFriendDexEntry(const std::vector<std::string_view>& fields,
                                         const bool                           login_verification) {
    // Must come first: everything below indexes the fields up to kText.
    if (fields.size() != kFriendDexFields)
        return Refused(FriendDexCheck::WrongLength,
                       fmt::format("(錯誤的長度)friendDexServerInfo.Length = {}", fields.size()));

    int numbers[kNumericFields] = {};
    // All seven numbers are parsed before any range is tested. An entry with companion 9 and a
    // colour of "x" is therefore NotANumber, which fails the whole reply, and not BadFriendID,
    // which would skip only this entry.
    for (int i = 0; i < kNumericFields; ++i) {
        const std::optional<int> number = DecimalInt(fields[static_cast<std::size_t>(i)]);
        if (!number)
            return Refused(FriendDexCheck::NotANumber,
                           fmt::format("(ERROR) System.Exception e = friendDexServerInfo[{}] = \"{}\" is not "
                                       "a decimal integer",
                                       i, fields[static_cast<std::size_t>(i)]));
        numbers[i] = *number;
    }

    if (numbers[kID] <= 0 || numbers[kID] > kFDCount)
        return Refused(FriendDexCheck::BadFriendID,
                       fmt::format("(錯誤的FriendID)friendDexServerInfo[0] = {}", fields[kID]));
    if (numbers[kLevel] <= 0 || numbers[kLevel] > kFriendLevels)
        return Refused(FriendDexCheck::BadLevel,
                       fmt::format("(錯誤的Friend level)friendDexServerInfo[1] = {}", fields[kLevel]));
    // Tested before the cast to Skill below, so an accepted entry always names a member of the
    // enumeration.
    if (!IsSkill(numbers[kSkill]))
        return Refused(FriendDexCheck::BadSkill,
                       fmt::format("(錯誤的Friend skill)friendDexServerInfo[2] = {}", fields[kSkill]));
    if (numbers[kRequired] <= 0)
        return Refused(
            FriendDexCheck::BadRequiredQuantity,
            fmt::format("(錯誤的Required_Quantity)friendDexServerInfo[4] = {}", fields[kRequired]));

    FriendDexEntryResult result{FriendDexCheck::Accepted, {}};
    FriendDexEntry&      e = result.entry;
    e.friend_id = numbers[kID];
    e.level = numbers[kLevel];
    e.skill = static_cast<Skill>(numbers[kSkill]);
    e.color = numbers[kColor];
    e.required_quantity = numbers[kRequired];
    e.target_quantity = numbers[kTarget];
    e.itemsTypes = static_cast<ItemsTypes>(numbers[kKind]);
    e.skill_intro = std::string(fields[kText]);
    if (login_verification) LogVerified(fields, e);
    return result;
}

FriendDexUpdate UpdateFriendDexByServerFields(IDataStorageManager&                              store,
                                              const std::vector<std::vector<std::string_view>>& entries,
                                              const bool login_verification) {
    // Counts the entries as received, before any is refused: 8 companions times 4 levels.
    if (entries.size() != kFriendDexEntries) {
        fe::Log::Write(fmt::format("(錯誤的豬豬夥伴總數)friendDex_st.Length = {}", entries.size()));
        return FriendDexUpdate::WrongCount;
    }
    // Checked whole before anything is stored: a reply that fails leaves the stored table as it was.
    std::vector<FriendDexEntry> accepted;
    for (const std::vector<std::string_view>& fields : entries) {
        FriendDexEntryResult result = CheckFriendDexEntry(fields, login_verification);
        // Leaving here discards the entries accepted so far. The other refusals cost only their
        // own entry: with one of the 32 at level 5, 31 are written and the result is still Stored.
        if (result.check == FriendDexCheck::NotANumber) return FriendDexUpdate::Failed;
        if (result.check == FriendDexCheck::Accepted) accepted.push_back(std::move(result.entry));
    }
    for (const FriendDexEntry& e : accepted)
        store.SetFriendDex(e.friend_id, e.level, e.skill, e.color, e.required_quantity, e.target_quantity,
                           e.itemsTypes, e.skill_intro);
    return FriendDexUpdate::Stored;
}

FriendDexUpdate UpdateFriendDexByServerString(IDataStorageManager& store, const std::string_view server_info,
                                              const bool login_verification) {
    std::vector<std::vector<std::string_view>> entries;
    for (const std::string_view piece : SplitDroppingEmpty(server_info, ';'))
        entries.push_back(SplitDroppingEmpty(piece, ','));
    return UpdateFriendDexByServerFields(store, entries, login_verification);
}

FriendDexEntry GetFriendDexEntry(IDataStorageManager& store, const int friend_id, const int level) {
    FriendDexEntry e;
    e.friend_id = friend_id;
    e.level = level;
    e.skill = store.GetFriendDexSkillID(friend_id, level);
    e.color = store.GetFriendDexSkillColor(friend_id, level);
    e.required_quantity = store.GetFriendDexSkillRequiredQuantity(friend_id, level);
    e.target_quantity = store.GetFriendDexSkillTargetQuantity(friend_id, level);
    e.itemsTypes = store.GetFriendDexSkillRequiredItemsType(friend_id, level);
    e.skill_intro = store.GetFriendDexSkillIntro(friend_id, level);
    // Only the returned entry is corrected; the table in the store keeps its value, so the line is
    // logged again at the next read.
    if (e.required_quantity <= 0) {
        fe::Log::Write(fmt::format("(ERROR) FriendDex({}, Level{}) required quantity {} read as 1", friend_id,
                                   level, e.required_quantity));
        e.required_quantity = 1;
    }
    return e;
}

void SetFriendInfoByLocalFriendDex(IDataStorageManager& store, const int friend_id, const int level) {
    // Read through GetFriendDexEntry and not straight from the store, so the current skill
    // receives the corrected required quantity of at least 1.
    const FriendDexEntry e = GetFriendDexEntry(store, friend_id, level);
    store.SetFriendSkillID(friend_id, e.skill);
    store.SetFriendSkillColor(friend_id, e.color);
    store.SetFriendSkillRequiredQuantity(friend_id, e.required_quantity);
    store.SetFriendSkillTargetQuantity(friend_id, e.target_quantity);
    store.SetFriendSkillRequiredItemsType(friend_id, e.itemsTypes);
    store.SetFriendSkillIntro(friend_id, e.skill_intro);
}

// The update functions do not call this: after a new table is stored, the current skills are
// copied from it only when this runs.
void CheckFriendsInfoByLocalFriendDex(IDataStorageManager& store) {
    for (int id = 1; id <= kFDCount; ++id) {
        const int level = store.GetFriendLevel(id);
        // A level above 4 is passed over like level 0, because the table has entries for levels 1
        // to 4 only.
        if (level >= 1 && level <= kFriendLevels) SetFriendInfoByLocalFriendDex(store, id, level);
    }
}

}  // namespace game
