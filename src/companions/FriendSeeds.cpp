// The companions' starting records, by identifier.
#include "companions/FriendSeeds.h"

#include <array>
#include <string_view>

#include "companions/FriendDex.h"

namespace game {
namespace {

// Turns a fixed table, one row per companion, into the records kept in the store.
// GetInitFriendInfo picks the row for an identifier and the stage range the caller asks for, then
// adds skill data read back from the store; InitAllFriendsInfo does this for each identifier and
// stores the result. Rows are found by position alone, so moving or inserting one changes which
// companion it describes.
struct FriendSeed {
    int              level;
    int              stage_no_start;
    int              stage_no_end;
    int              reset_stage_no_start;  // the debug reset's range
    int              reset_stage_no_end;
    float            move_speed;
    int              obtain_order;
    std::string_view name;
    std::string_view intro;
};

// clang-format off
constexpr std::array<FriendSeed, kFDCount> kFriendSeeds = {{
    {1, 1, 11, 1, 11, 5, 1, "ミニブタ",
     "豚の中では小さい部類。ペットとして人気だが食べすぎると普通に大きくなる。"},
    {0, 12, 22, 12, 22, 4, 2, "海鮮とん",
     "漁港から仕入れた新鮮な海の幸をふんだんにのせた豚。ほんのり酢飯の香りがする。"},
    {0, 23, 44, 23, 44, 4, 3, "独眼ぶぅ",
     "腕の立つ武将豚。刀のコレクションが趣味。美食家で美味しい料理に目が無い。"},
    {0, 45, 63, 45, 64, 4, 4, "富士とん",
     "写真を撮られるのが大好き。普段は穏やかだが怒ると手がつけられなくなるとの噂。"},
    {0, 64, 90, 65, 90, 4, 5, "桜豚",
     "桜を愛でる豚。毎年桜前線のチェックは欠かせない。満開も好きだが散り桜も好き。"},
    {0, 91, 114, 91, 114, 4, 6, "ぶたキムチ",
     "とにかく激辛料理が大好き。こだわりの比率で漬け込んだ自家製キムチを広めたい。"},
    {0, 115, 140, 115, 140, 4, 7, "ブタチョゴリ",
     "韓服に合う髪型を楽しむため髪飾りを沢山集めている。韓国歴史ドラマが大好き。"},
    {0, 141, 160, 141, 160, 4, 8, "マンゴーぶた氷",
     "添えられたマンゴーはいつでもフレッシュ。そのために器をキンキンに冷やしている。"},
}};
// clang-format on

constexpr int kSeedSkillLevel = 1;

}  // namespace

FriendInfo GetInitFriendInfo(IDataStorageManager& store, const int index, const FriendSeedRanges ranges) {
    FriendInfo info;
    // Identifiers start at 1 and the table at 0, so index 8 reads row 7. An index outside the
    // range skips the table, and the fields set here keep FriendInfo's own defaults.
    if (index >= 1 && index <= kFDCount) {
        const FriendSeed& seed = kFriendSeeds[static_cast<std::size_t>(index - 1)];
        const bool        reset = ranges == FriendSeedRanges::DebugReset;
        info.ID = index;
        info.level = seed.level;
        // Companion 5, for example, starts at 64 by default and at 65 with DebugReset, where
        // companion 4 ends at 64.
        info.stage_no_start = reset ? seed.reset_stage_no_start : seed.stage_no_start;
        info.stage_no_end = reset ? seed.reset_stage_no_end : seed.stage_no_end;
        info.obtain_order = seed.obtain_order;
        info.name = std::string(seed.name);
        info.intro = std::string(seed.intro);
        info.move_speed = seed.move_speed;
    }
    // Level 1 is asked for even when the seed's own level is 0, so a companion not yet owned
    // already carries skill data.
    const FriendDexEntry skill = GetFriendDexEntry(store, index, kSeedSkillLevel);
    info.skill_intro = skill.skill_intro;
    info.skill_ID = skill.skill;
    info.skill_color = skill.color;
    info.skill_required_quantity = skill.required_quantity;
    info.skill_target_quantity = skill.target_quantity;
    info.skill_required_itemsTypes = skill.itemsTypes;
    return info;
}

void InitAllFriendsInfo(IDataStorageManager& store) {
    for (int index = 1; index <= kFDCount; ++index) store.SetFriendInfo(GetInitFriendInfo(store, index));
}

}  // namespace game
