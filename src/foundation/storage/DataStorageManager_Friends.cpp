// The data store's companion records, their current skill, the skill table by level, the pending
// level-up show and the map avatar icons that levels unlock.
#include <fmt/format.h>

#include <algorithm>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "foundation/storage/DataStorageManager.h"
#include "foundation/storage/StoreConventions.h"

namespace game {
namespace {

using fe::ObscuredPrefs;
using fe::Prefs;
using store::PaddedNumber;

// Fields of a companion record, after "Friend.{0:000}.".
constexpr std::string_view kFID = "FID";
constexpr std::string_view kStageNoStart = "stage_no_start";
constexpr std::string_view kStageNoEnd = "stage_no_end";
constexpr std::string_view kUsageCounter = "usage_counter";
constexpr std::string_view kObtainOrder = "obtain_order";
constexpr std::string_view kLevel = "Level";
constexpr std::string_view kProgress = "Progress";
constexpr std::string_view kName = "Name";
constexpr std::string_view kIntro = "Intro";
constexpr std::string_view kSkillIntro = "SkillIntro";
constexpr std::string_view kMoveSpeed = "move_speed";

// Fields of the current skill, after "Friend.{0:000}.Skill.".
constexpr std::string_view kSkillID = "SkillID";
constexpr std::string_view kSkillColor = "color";
constexpr std::string_view kSkillRequiredQuantity = "RequiredQuantity";
constexpr std::string_view kSkillTargetQuantity = "TargetQuantity";
constexpr std::string_view kSkillRequiredItemsTypes = "RequiredItemsTypes";

// Fields of the skill table, after "FriendDex.{0:000}.Level{level}.": other words for the same fields.
constexpr std::string_view kDexSkill = "Skill";
constexpr std::string_view kDexColor = "Color";
constexpr std::string_view kDexRequiredQuantity = "RequiredQuantity";
constexpr std::string_view kDexTargetQuantity = "TargetQuantity";
constexpr std::string_view kDexItemsTypes = "ItemsTypes";
constexpr std::string_view kDexSkillIntro = "SkillIntro";

constexpr std::string_view kLevelUpFriendID = "FriendLevelUp.FriendID";
constexpr std::string_view kLevelUpProgress = "FriendLevelUp.Progress";
constexpr std::string_view kLevelUpGettingStars = "FriendLevelUp.GettingStars";

// Map icon fields (plain store), after "MIcon.{0:0000}.".
constexpr std::string_view kIconID = "ID";
constexpr std::string_view kIconFriendID = "FriendID";
constexpr std::string_view kIconFriendLevel = "FriendLevel";
constexpr std::string_view kIconGetOrder = "GetOrder";
constexpr std::string_view kIconChoosing = "MIcon.choosing";

constexpr int kFriendDigits = 3;
constexpr int kIconDigits = 4;

bool IsFriend(int id) {
    return id >= 1 && id <= DataStorageManager::kFriendCount;
}
bool IsFriendLevel(int level) {
    return level >= 1 && level <= DataStorageManager::kFriendLevelMax;
}

// The icon of companion id at level.
int MapIconID(int id, int level) {
    return (id - 1) * DataStorageManager::kFriendLevelMax + level;
}

// The level that progress stars give on a range of `step` stages: one more for every full range.
// Without a division loop, so a huge stored progress cannot stall the game.
int LevelForProgress(int progress, std::int64_t step) {
    if (progress < 0) return 1;
    return store::Clamped(1 + progress / step);
}

}  // namespace

// ---- key texts ----------------------------------------------------------------------------------------

std::string DataStorageManager::GetFriendKey(int id, std::string_view field) {
    return fmt::format("Friend.{}.{}", PaddedNumber(id, kFriendDigits), field);
}
std::string DataStorageManager::GetFriendSkillKey(int id, std::string_view field) {
    return fmt::format("Friend.{}.Skill.{}", PaddedNumber(id, kFriendDigits), field);
}
std::string DataStorageManager::GetFriendDexKey(int id, int level, std::string_view field) {
    return fmt::format("FriendDex.{}.Level{}.{}", PaddedNumber(id, kFriendDigits), level, field);
}
std::string DataStorageManager::GetMapIconKey(int id, std::string_view field) {
    return fmt::format("MIcon.{}.{}", PaddedNumber(id, kIconDigits), field);
}

// ---- companion records ----------------------------------------------------------------------------------

int DataStorageManager::GetFriendIDByStageNo(int stage_no) {
    for (int id = 1; id <= kFriendCount; ++id) {
        if (GetFriendStageNoStart(id) <= stage_no && GetFriendStageNoEnd(id) >= stage_no) return id;
    }
    fe::Log::Write("(ERROR):沒有找到符合的資料!");
    return 0;
}

int DataStorageManager::GetFriendStageNoStart(int id) {
    return ObscuredPrefs::GetInt(GetFriendKey(id, kStageNoStart));
}
int DataStorageManager::GetFriendStageNoEnd(int id) {
    return ObscuredPrefs::GetInt(GetFriendKey(id, kStageNoEnd));
}
int DataStorageManager::GetFriendUsageCounter(int id) {
    return ObscuredPrefs::GetInt(GetFriendKey(id, kUsageCounter));
}
int DataStorageManager::GetFriendObtainOrder(int id) {
    return ObscuredPrefs::GetInt(GetFriendKey(id, kObtainOrder));
}
std::string DataStorageManager::GetFriendName(int id) {
    return ObscuredPrefs::GetString(GetFriendKey(id, kName));
}
std::string DataStorageManager::GetFriendIntro(int id) {
    return ObscuredPrefs::GetString(GetFriendKey(id, kIntro));
}
std::string DataStorageManager::GetFriendSkillIntro(int id) {
    return ObscuredPrefs::GetString(GetFriendKey(id, kSkillIntro));
}
float DataStorageManager::GetFriendMoveSpeed(int id) {
    return ObscuredPrefs::GetFloat(GetFriendKey(id, kMoveSpeed));
}
int DataStorageManager::GetFriendLevel(int id) {
    return ObscuredPrefs::GetInt(GetFriendKey(id, kLevel));
}
int DataStorageManager::GetFriendProgress(int id) {
    return ObscuredPrefs::GetInt(GetFriendKey(id, kProgress));
}

void DataStorageManager::SetFriendID(int id) {
    ObscuredPrefs::SetInt(GetFriendKey(id, kFID), id);
}
void DataStorageManager::SetFriendStageNoStart(int id, int stage_no_start) {
    ObscuredPrefs::SetInt(GetFriendKey(id, kStageNoStart), stage_no_start);
}
void DataStorageManager::SetFriendStageNoEnd(int id, int stage_no_end) {
    ObscuredPrefs::SetInt(GetFriendKey(id, kStageNoEnd), stage_no_end);
}
void DataStorageManager::SetFriendUsageCounter(int id, int usage_times) {
    ObscuredPrefs::SetInt(GetFriendKey(id, kUsageCounter), usage_times);
}
void DataStorageManager::SetFriendObtainOrder(int id, int order) {
    ObscuredPrefs::SetInt(GetFriendKey(id, kObtainOrder), order);
}
void DataStorageManager::SetFriendName(int id, std::string_view name) {
    ObscuredPrefs::SetString(GetFriendKey(id, kName), name);
}
void DataStorageManager::SetFriendIntro(int id, std::string_view intro) {
    ObscuredPrefs::SetString(GetFriendKey(id, kIntro), intro);
}
void DataStorageManager::SetFriendSkillIntro(int id, std::string_view intro) {
    ObscuredPrefs::SetString(GetFriendKey(id, kSkillIntro), intro);
}
void DataStorageManager::SetFriendMoveSpeed(int id, float move_speed) {
    ObscuredPrefs::SetFloat(GetFriendKey(id, kMoveSpeed), move_speed);
}

// A level of 1 to 4 takes its skill from the table. Its map icon is unlocked only when the companion
// really rises to it and the icon is still locked: a level written again, or written on the way to
// another (a record's progress, then its own level), leaves the icons and their order as they are.
void DataStorageManager::SetFriendLevel(int id, int level) {
    const int before = GetFriendLevel(id);
    ObscuredPrefs::SetInt(GetFriendKey(id, kLevel), level);
    if (!IsFriendLevel(level)) return;

    SetFriendSkillID(id, GetFriendDexSkillID(id, level));
    SetFriendSkillColor(id, GetFriendDexSkillColor(id, level));
    SetFriendSkillRequiredQuantity(id, GetFriendDexSkillRequiredQuantity(id, level));
    SetFriendSkillTargetQuantity(id, GetFriendDexSkillTargetQuantity(id, level));
    SetFriendSkillRequiredItemsType(id, GetFriendDexSkillRequiredItemsType(id, level));
    SetFriendSkillIntro(id, GetFriendDexSkillIntro(id, level));

    // Icons exist for companions 1 to 8 only.
    if (!IsFriend(id) || level <= before) return;
    const int icon = MapIconID(id, level);
    if (GetMapIconAvailable(icon)) return;
    SetMapIcon({icon, id, level, store::CountedUp(GetMapIconGetOrderMax())});
}

// A range that ends before it starts holds no stage: the level cannot be counted from it.
void DataStorageManager::SetFriendProgress(int id, int progress) {
    ObscuredPrefs::SetInt(GetFriendKey(id, kProgress), progress);
    const int          start = GetFriendStageNoStart(id);
    const int          end = GetFriendStageNoEnd(id);
    const std::int64_t step = static_cast<std::int64_t>(end) - start + 1;
    if (step <= 0) {
        fe::Log::Write(
            fmt::format("(ERROR) SetFriendProgress({}) stage range {} to {} holds no stage, level 1 given",
                        id, start, end));
        SetFriendLevel(id, 1);
        return;
    }
    SetFriendLevel(id, LevelForProgress(progress, step));
}

FriendInfo DataStorageManager::GetFriendInfo(int id) {
    FriendInfo info;
    info.ID = id;
    info.level = GetFriendLevel(id);
    info.stage_no_start = GetFriendStageNoStart(id);
    info.stage_no_end = GetFriendStageNoEnd(id);
    info.usage_counter = GetFriendUsageCounter(id);
    info.obtain_order = GetFriendObtainOrder(id);
    info.progress = GetFriendProgress(id);
    info.name = GetFriendName(id);
    info.intro = GetFriendIntro(id);
    info.skill_intro = GetFriendSkillIntro(id);
    info.move_speed = GetFriendMoveSpeed(id);
    info.skill_ID = GetFriendSkillID(id);
    info.skill_color = GetFriendSkillColor(id);
    info.skill_required_quantity = GetFriendSkillRequiredQuantity(id);
    info.skill_target_quantity = GetFriendSkillTargetQuantity(id);
    info.skill_required_itemsTypes = GetFriendSkillRequiredItemsType(id);
    return info;
}

// The progress is stored as it stands, without the level it would give: the record's own level is
// written next, and only that one may unlock an icon. The record's skill fields come last and replace
// what the level took from the table.
void DataStorageManager::SetFriendInfo(const FriendInfo& friendInfo) {
    const int id = friendInfo.ID;
    SetFriendID(id);
    SetFriendStageNoStart(id, friendInfo.stage_no_start);
    SetFriendStageNoEnd(id, friendInfo.stage_no_end);
    SetFriendUsageCounter(id, friendInfo.usage_counter);
    SetFriendObtainOrder(id, friendInfo.obtain_order);
    ObscuredPrefs::SetInt(GetFriendKey(id, kProgress), friendInfo.progress);
    SetFriendLevel(id, friendInfo.level);
    SetFriendName(id, friendInfo.name);
    SetFriendIntro(id, friendInfo.intro);
    SetFriendSkillIntro(id, friendInfo.skill_intro);
    SetFriendMoveSpeed(id, friendInfo.move_speed);
    SetFriendSkillID(id, friendInfo.skill_ID);
    SetFriendSkillColor(id, friendInfo.skill_color);
    SetFriendSkillRequiredQuantity(id, friendInfo.skill_required_quantity);
    SetFriendSkillTargetQuantity(id, friendInfo.skill_target_quantity);
    SetFriendSkillRequiredItemsType(id, friendInfo.skill_required_itemsTypes);
}

// ---- current skill ----------------------------------------------------------------------------------------

Skill DataStorageManager::GetFriendSkillID(int friend_id) {
    return static_cast<Skill>(ObscuredPrefs::GetInt(GetFriendSkillKey(friend_id, kSkillID)));
}
int DataStorageManager::GetFriendSkillColor(int friend_id) {
    return ObscuredPrefs::GetInt(GetFriendSkillKey(friend_id, kSkillColor));
}
int DataStorageManager::GetFriendSkillRequiredQuantity(int id) {
    return ObscuredPrefs::GetInt(GetFriendSkillKey(id, kSkillRequiredQuantity));
}
int DataStorageManager::GetFriendSkillTargetQuantity(int id) {
    return ObscuredPrefs::GetInt(GetFriendSkillKey(id, kSkillTargetQuantity));
}
ItemsTypes DataStorageManager::GetFriendSkillRequiredItemsType(int id) {
    return static_cast<ItemsTypes>(ObscuredPrefs::GetInt(GetFriendSkillKey(id, kSkillRequiredItemsTypes)));
}

void DataStorageManager::SetFriendSkillID(int friend_id, Skill skill) {
    ObscuredPrefs::SetInt(GetFriendSkillKey(friend_id, kSkillID), static_cast<int>(skill));
}
void DataStorageManager::SetFriendSkillColor(int friend_id, int skill_color) {
    ObscuredPrefs::SetInt(GetFriendSkillKey(friend_id, kSkillColor), skill_color);
}
void DataStorageManager::SetFriendSkillRequiredQuantity(int id, int required_quantity) {
    ObscuredPrefs::SetInt(GetFriendSkillKey(id, kSkillRequiredQuantity), required_quantity);
}
void DataStorageManager::SetFriendSkillTargetQuantity(int id, int target_quantity) {
    ObscuredPrefs::SetInt(GetFriendSkillKey(id, kSkillTargetQuantity), target_quantity);
}
void DataStorageManager::SetFriendSkillRequiredItemsType(int id, ItemsTypes itemsTypes) {
    ObscuredPrefs::SetInt(GetFriendSkillKey(id, kSkillRequiredItemsTypes), static_cast<int>(itemsTypes));
}

// ---- skill table ------------------------------------------------------------------------------------------

Skill DataStorageManager::GetFriendDexSkillID(int id, int level) {
    return static_cast<Skill>(ObscuredPrefs::GetInt(GetFriendDexKey(id, level, kDexSkill)));
}
int DataStorageManager::GetFriendDexSkillColor(int id, int level) {
    return ObscuredPrefs::GetInt(GetFriendDexKey(id, level, kDexColor));
}
int DataStorageManager::GetFriendDexSkillRequiredQuantity(int id, int level) {
    return ObscuredPrefs::GetInt(GetFriendDexKey(id, level, kDexRequiredQuantity));
}
int DataStorageManager::GetFriendDexSkillTargetQuantity(int id, int level) {
    return ObscuredPrefs::GetInt(GetFriendDexKey(id, level, kDexTargetQuantity));
}
ItemsTypes DataStorageManager::GetFriendDexSkillRequiredItemsType(int id, int level) {
    return static_cast<ItemsTypes>(ObscuredPrefs::GetInt(GetFriendDexKey(id, level, kDexItemsTypes)));
}
std::string DataStorageManager::GetFriendDexSkillIntro(int id, int level) {
    return ObscuredPrefs::GetString(GetFriendDexKey(id, level, kDexSkillIntro));
}

void DataStorageManager::SetFriendDexSkillID(int id, int level, Skill skill) {
    ObscuredPrefs::SetInt(GetFriendDexKey(id, level, kDexSkill), static_cast<int>(skill));
}
void DataStorageManager::SetFriendDexSkillColor(int id, int level, int color) {
    ObscuredPrefs::SetInt(GetFriendDexKey(id, level, kDexColor), color);
}
void DataStorageManager::SetFriendDexSkillRequiredQuantity(int id, int level, int required_quantity) {
    ObscuredPrefs::SetInt(GetFriendDexKey(id, level, kDexRequiredQuantity), required_quantity);
}
void DataStorageManager::SetFriendDexSkillTargetQuantity(int id, int level, int target_quantity) {
    ObscuredPrefs::SetInt(GetFriendDexKey(id, level, kDexTargetQuantity), target_quantity);
}
void DataStorageManager::SetFriendDexSkillRequiredItemsType(int id, int level, ItemsTypes itemsTypes) {
    ObscuredPrefs::SetInt(GetFriendDexKey(id, level, kDexItemsTypes), static_cast<int>(itemsTypes));
}
void DataStorageManager::SetFriendDexSkillIntro(int id, int level, std::string_view skill_intro) {
    ObscuredPrefs::SetString(GetFriendDexKey(id, level, kDexSkillIntro), skill_intro);
}

void DataStorageManager::SetFriendDex(int id, int level, Skill skill, int color, int required_quantity,
                                      int target_quantity, ItemsTypes itemsTypes,
                                      std::string_view skill_intro) {
    SetFriendDexSkillID(id, level, skill);
    SetFriendDexSkillColor(id, level, color);
    SetFriendDexSkillRequiredQuantity(id, level, required_quantity);
    SetFriendDexSkillTargetQuantity(id, level, target_quantity);
    SetFriendDexSkillRequiredItemsType(id, level, itemsTypes);
    SetFriendDexSkillIntro(id, level, skill_intro);
}

// ---- level-up show ----------------------------------------------------------------------------------------

bool DataStorageManager::GetLevelUpAvailable() {
    return GetLevelUpFriendID() != 0;
}
int DataStorageManager::GetLevelUpFriendID() {
    return ObscuredPrefs::GetInt(kLevelUpFriendID);
}
int DataStorageManager::GetLevelUpProgress() {
    return ObscuredPrefs::GetInt(kLevelUpProgress);
}
int DataStorageManager::GetLevelUpGettingStars() {
    return ObscuredPrefs::GetInt(kLevelUpGettingStars);
}

void DataStorageManager::SetLevelUpInfo(int stage_no, int stars) {
    WriteLevelUpInfo(GetFriendIDByStageNo(stage_no), stage_no, stars);
}

// A stage outside every range has no companion to show: nothing is pending, and no record of a
// companion 0 is read.
void DataStorageManager::WriteLevelUpInfo(int id, int stage_no, int stars) {
    if (id == 0) {
        ClearLevelUpInfo();
        return;
    }
    ObscuredPrefs::SetInt(kLevelUpFriendID, id);
    ObscuredPrefs::SetInt(kLevelUpProgress, GetFriendProgress(id));
    ObscuredPrefs::SetInt(kLevelUpGettingStars,
                          store::Clamped(static_cast<std::int64_t>(stars) - GetStageStarsCount(stage_no)));
}

void DataStorageManager::ClearLevelUpInfo() {
    ObscuredPrefs::SetInt(kLevelUpFriendID, 0);
    ObscuredPrefs::SetInt(kLevelUpProgress, 0);
    ObscuredPrefs::SetInt(kLevelUpGettingStars, 0);
}

// ---- map icons -------------------------------------------------------------------------------------------

MapIconInfo DataStorageManager::GetMapIcon(int id) {
    MapIconInfo info;
    info.ID = Prefs::GetInt(GetMapIconKey(id, kIconID));
    info.friend_id = Prefs::GetInt(GetMapIconKey(id, kIconFriendID));
    info.friend_level = Prefs::GetInt(GetMapIconKey(id, kIconFriendLevel));
    info.get_order = Prefs::GetInt(GetMapIconKey(id, kIconGetOrder));
    return info;
}

void DataStorageManager::SetMapIcon(const MapIconInfo& mapIconInfo) {
    const int id = mapIconInfo.ID;
    Prefs::SetInt(GetMapIconKey(id, kIconID), mapIconInfo.ID);
    Prefs::SetInt(GetMapIconKey(id, kIconFriendID), mapIconInfo.friend_id);
    Prefs::SetInt(GetMapIconKey(id, kIconFriendLevel), mapIconInfo.friend_level);
    Prefs::SetInt(GetMapIconKey(id, kIconGetOrder), mapIconInfo.get_order);
}

int DataStorageManager::GetMapIconGetOrderMax() {
    int highest = 0;
    for (int id = 1; id <= kMapIconCount; ++id) highest = std::max(highest, GetMapIcon(id).get_order);
    return highest;
}

// The icon records are searched, not computed from the numbers: the seeded records are the truth.
// Before they are seeded no record matches, and the result is the empty record of identifier 0.
MapIconInfo DataStorageManager::GetMapIcon(int friend_id, int friend_level) {
    MapIconInfo found;
    int         matches = 0;
    for (int id = 1; id <= kMapIconCount; ++id) {
        const MapIconInfo icon = GetMapIcon(id);
        if (icon.friend_id != friend_id || icon.friend_level != friend_level) continue;
        if (matches++ == 0) found = icon;
    }
    if (matches > 1) fe::Log::Write("(ERROR) - MapIcon儲存資料或搜尋方式錯誤");
    if (matches == 0)
        fe::Log::Write(
            fmt::format("(ERROR) - MapIcon of companion {} level {} not found", friend_id, friend_level));
    return found;
}

MapIconInfo DataStorageManager::GetChoosingMapIcon() {
    return GetMapIcon(Prefs::GetInt(kIconChoosing));
}

bool DataStorageManager::GetMapIconAvailable(int id) {
    return GetMapIcon(id).get_order > 0;
}
bool DataStorageManager::GetMapIconAvailable(int friend_id, int friend_level) {
    return GetMapIcon(friend_id, friend_level).get_order > 0;
}

void DataStorageManager::SetChoosingMapIcon(int id) {
    Prefs::SetInt(kIconChoosing, id);
}

void DataStorageManager::SetChoosingMapIcon(int friend_id, int friend_level) {
    const MapIconInfo icon = GetMapIcon(friend_id, friend_level);
    if (icon.ID == 0) return;  // logged by the search; the choice stays
    SetChoosingMapIcon(icon.ID);
}

}  // namespace game
