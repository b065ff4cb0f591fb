// The developer switches: turning them off, the hotkeys, and the store reset buttons.
#include "foundation/debug/DebugSettings.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "flow/AreaClearEventType.h"
#include "foundation/Common.h"

namespace game {
namespace {

using S = DebugSettings;

// clang-format off
const std::array<S::LogSwitch, 27> kLogSwitches = {{
    {"combine", &S::combine}, {"destroy", &S::destroy},
    {"immediately_DestroyItem", &S::immediately_DestroyItem},
    {"immediately_DestroyBlock", &S::immediately_DestroyBlock},
    {"immediately_DestroyMatchItem", &S::immediately_DestroyMatchItem},
    {"immediately_DestroyMatchBlock", &S::immediately_DestroyMatchBlock},
    {"fall", &S::fall}, {"friend", &S::friend_}, {"friend_ani", &S::friend_ani},
    {"friend_skill", &S::friend_skill}, {"piggy_dex", &S::piggy_dex}, {"menu_play", &S::menu_play},
    {"pre_failed", &S::pre_failed}, {"story", &S::story}, {"tutorial", &S::tutorial},
    {"map_icon", &S::map_icon}, {"map_ctrl", &S::map_ctrl}, {"boost_item", &S::boost_item},
    {"login_verification", &S::login_verification}, {"target_count", &S::target_count},
    {"stage_create", &S::stage_create}, {"adaptiveUI", &S::adaptiveUI}, {"life_timer", &S::life_timer},
    {"AI", &S::AI}, {"show_log_immediately", &S::show_log_immediately},
    {"write_in_file", &S::write_in_file}, {"levels_map", &S::levels_map},
}};

// The hotkeys in DebugHotkey order.
constexpr std::array<fe::Key S::*, kDebugHotkeyCount> kHotkeyKeys = {
    &S::Win, &S::Lose, &S::Nervous, &S::MoveAnyway, &S::HintEvent, &S::AdaptiveScreem,
    &S::FriendSkillProgress, &S::NoMatches, &S::NotShowPuzzleAnimation};
// clang-format on

// The starting records of the eight companions: range, level (0: not yet obtained), obtain order,
// name, running speed and introduction. Progress and usage start at 0.
struct InitFriend {
    // The first and last stage of the companion's range. The eight ranges join without a gap or an
    // overlap: 1 to 11, then 12 to 22, and so on up to 160.
    int              stage_no_start;
    int              stage_no_end;
    // Only the first row starts at 1, so after a reset companion 1 is the only one obtained.
    int              level;
    int              obtain_order;
    std::string_view name;
    float            move_speed;
    std::string_view intro;
};

// A row's place is the companion's ID minus one, which is how GetInitFriendInfo finds it, so
// moving rows hands records to the wrong companions. The size follows kFriendCount: a larger count
// with no new row compiles and leaves an empty last record.
constexpr std::array<InitFriend, DataStorageManager::kFriendCount> kInitFriends = {{
    {1, 11, 1, 1, "ミニブタ", 5, "豚の中では小さい部類。ペットとして人気だが食べすぎると普通に大きくなる。"},
    {12, 22, 0, 2, "海鮮とん", 4,
     "漁港から仕入れた新鮮な海の幸をふんだんにのせた豚。ほんのり酢飯の香りがする。"},
    {23, 44, 0, 3, "独眼ぶぅ", 4, "腕の立つ武将豚。刀のコレクションが趣味。美食家で美味しい料理に目が無い。"},
    {45, 64, 0, 4, "富士とん", 4,
     "写真を撮られるのが大好き。普段は穏やかだが怒ると手がつけられなくなるとの噂。"},
    {65, 90, 0, 5, "桜豚", 4, "桜を愛でる豚。毎年桜前線のチェックは欠かせない。満開も好きだが散り桜も好き。"},
    {91, 114, 0, 6, "ぶたキムチ", 4,
     "とにかく激辛料理が大好き。こだわりの比率で漬け込んだ自家製キムチを広めたい。"},
    {115, 140, 0, 7, "ブタチョゴリ", 4,
     "韓服に合う髪型を楽しむため髪飾りを沢山集めている。韓国歴史ドラマが大好き。"},
    {141, 160, 0, 8, "マンゴーぶた氷", 4,
     "添えられたマンゴーはいつでもフレッシュ。そのために器をキンキンに冷やしている。"},
}};

constexpr int kClearedScore = 99999;
constexpr int kClearedStars = 3;

// The area events Btn_InitAllAreaClear records: the last stage of each area.
constexpr std::array<std::pair<int, AreaClearEventType>, 3> kAreaEnds = {{
    {90, AreaClearEventType::JAPAN_CLEAR},
    {140, AreaClearEventType::KOREAN_CLEAR},
    {160, AreaClearEventType::TAIWAN_CLEAR},
}};

// The guard both store buttons call before their first write, so a refusal leaves the store as it
// was. The refusal line is written whatever the log switches say.
bool StoreButtonsOn(const DebugSettings& settings, std::string_view button) {
    if (settings.enableStoreButtons) return true;
    fe::Log::Write(fmt::format("(DEBUG) {} refused: the store buttons are switched off", button));
    return false;
}

}  // namespace

// The entries hold member pointers, not values, so the one table serves any DebugSettings object.
const std::array<DebugSettings::LogSwitch, 27>& DebugSettings::LogSwitches() {
    return kLogSwitches;
}

// A log switch is reached only through its table row: one left out of kLogSwitches would stay on
// here and go unseen by AnyLogSwitchOn. If the array size grows without a new row, the last entry
// holds a null member pointer and this loop would write through it.
void DebugSettings::TurnOffSwitches() {
    for (const LogSwitch& entry : kLogSwitches) this->*entry.field = false;
    // The two enable flags are not log switches and have no table row, so they are cleared by
    // name.
    enableHotkeys = false;
    enableStoreButtons = false;
}

bool DebugSettings::AnyLogSwitchOn() const {
    for (const LogSwitch& entry : kLogSwitches)
        if (this->*entry.field) return true;
    return false;
}

// The enum value is the index into kHotkeyKeys, so both orders must match: HintEvent is 4 and
// picks the fifth entry, F5 by default. The index is not checked, so the value must lie in 0 to 8.
const fe::Key& DebugSettings::KeyOf(DebugHotkey hotkey) const {
    return this->*kHotkeyKeys[static_cast<std::size_t>(hotkey)];
}

std::optional<DebugHotkey> DebugSettings::HotkeyDown() const {
    if (!enableHotkeys) return std::nullopt;
    // Keys are tried in enum order and the first hit ends the search. If F1 and F2 go down in the
    // same frame, only Win is reported.
    for (int i = 0; i < kDebugHotkeyCount; ++i) {
        const auto     hotkey = static_cast<DebugHotkey>(i);
        const fe::Key& key = KeyOf(hotkey);
        // An empty key is passed over before the input is asked, so emptying a key field unbinds
        // that hotkey.
        if (!key.empty() && fe::Input::GetKeyDown(key)) return hotkey;
    }
    return std::nullopt;
}

bool DebugSettings::Btn_StageProgress() {
    if (!StoreButtonsOn(*this, "Btn_StageProgress")) return false;
    for (int stage = 1; stage <= Common::APP_VERSION_MAX_STAGE_NO; ++stage)
        _DataStorageManager.ClearStageProgress(stage);
    // Companion IDs start at 1, hence the inclusive end. The records take their skills from the
    // stored skill table, so that table has to be filled before this button is used.
    for (int index = 1; index <= DataStorageManager::kFriendCount; ++index)
        _DataStorageManager.SetFriendInfo(GetInitFriendInfo(index));
    // This must follow the clearing loop, which would otherwise wipe these stages again. With
    // stage_no 3, stages 1 to 3 get the score and stars and the later ones stay cleared; with 0
    // none is marked.
    for (int stage = 1; stage <= stage_no; ++stage) {
        _DataStorageManager.SetStageScore(stage, kClearedScore);
        _DataStorageManager.SetStageStarsCount(stage, kClearedStars);
    }
    return true;
}

bool DebugSettings::Btn_InitAllAreaClear() {
    if (!StoreButtonsOn(*this, "Btn_InitAllAreaClear")) return false;
    // Only the area events are recorded here; this button writes no stars or scores for the
    // stages.
    for (const auto& [stage, type] : kAreaEnds) _DataStorageManager.SetAreaClearInfo(stage, type);
    return true;
}

// Builds the record without saving it; Btn_StageProgress passes it to SetFriendInfo. The skill
// part is read from the store at each call, so it follows the table as it stands then.
FriendInfo DebugSettings::GetInitFriendInfo(int index) {
    FriendInfo info;
    if (index >= 1 && index <= DataStorageManager::kFriendCount) {
        const InitFriend& init = kInitFriends[static_cast<std::size_t>(index - 1)];
        info.ID = index;
        info.stage_no_start = init.stage_no_start;
        info.stage_no_end = init.stage_no_end;
        info.level = init.level;
        info.obtain_order = init.obtain_order;
        info.progress = 0;
        info.name = init.name;
        info.move_speed = init.move_speed;
        info.intro = init.intro;
    }
    constexpr int kStartLevel = 1;
    info.usage_counter = 0;
    // Level 1 is used even for companions whose record says level 0, so one not yet obtained
    // already carries its first skill. These reads also run for an index outside 1 to 8.
    info.skill_ID = _DataStorageManager.GetFriendDexSkillID(index, kStartLevel);
    info.skill_color = _DataStorageManager.GetFriendDexSkillColor(index, kStartLevel);
    info.skill_required_quantity = _DataStorageManager.GetFriendDexSkillRequiredQuantity(index, kStartLevel);
    info.skill_target_quantity = _DataStorageManager.GetFriendDexSkillTargetQuantity(index, kStartLevel);
    info.skill_required_itemsTypes =
        _DataStorageManager.GetFriendDexSkillRequiredItemsType(index, kStartLevel);
    info.skill_intro = _DataStorageManager.GetFriendDexSkillIntro(index, kStartLevel);
    return info;
}

}  // namespace game
