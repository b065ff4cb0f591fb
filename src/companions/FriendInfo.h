// The companion record, the companions and their figure's skin levels, and the skills a companion can have.
#pragma once

#include <string>

#include "board/BoardTypes.h"
#include "engine/storage/Obscured.h"

namespace game {

// The eight companions in order; a companion's identifier is its member number plus one.
enum class FD {
    MINIBUTA = 0,
    KAISENDON = 1,
    SAMURAI = 2,
    FUJISAN = 3,
    SAKURA = 4,
    KIMUCHI = 5,
    CHUGORI = 6,
    MANGO = 7,
};
inline constexpr int kFDCount = 8;

// The skin level of a companion's figure: its level minus one.
enum class FD_Level {
    LV1 = 0,
    LV2 = 1,
    LV3 = 2,
    LVMAX = 3,
};

// The companions as the stage texts' "SUGGEST FRIEND" numbers them; the values are the identifiers.
enum class SuggestFriends {
    NoSuggest = 0,
    Minibuta = 1,
    Kaisenton = 2,
    Samurai = 3,
    Fujisan = 4,
    Sakura = 5,
    Kimuchi = 6,
    Chimachogori = 7,
    Mango = 8,
    Lenth = 9,  // the count
};

// The companion skills by companion and level; the store keeps them as their numbers.
enum class Skill {
    DESTROY_SOLO_MINIBUTA_LV1 = 0,
    DESTROY_SOLO_MINIBUTA_MAX = 1,
    ADD_STRIPPED_KAISENDO_LV1 = 2,
    ADD_STRIPPED_KAISENDO_MAX = 3,
    DESTROY_X_SAMURAI_LV1 = 4,
    DESTROY_X_SAMURAI_MAX = 5,
    DESTROY_PACKAGE_FUJISAN_LV1 = 6,
    DESTROY_PACKAGE_FUJISAN_LV2 = 7,
    DESTROY_PACKAGE_FUJISAN_MAX = 8,
    ADD_RANDOM_SAKURA_LV1 = 9,
    ADD_RANDOM_SAKURA_MAX = 10,
    ADD_RANDOM_BOMB_SAKURA = 11,
    ADD_RANDOM_PACKAGE_SAKURA = 12,
    ADD_RANDOM_STRIPPED_SAKURA = 13,
    ADD_RANDOM_MARMALADE_SAKURA = 14,
    DESTROY_KIMUCHI_LV1 = 15,
    DESTROY_KIMUCHI_MAX = 16,
    DESTROY_CHIMACHUGORI_LV1 = 17,
    DESTROY_CHIMACHUGORI_MAX = 18,
    FUNC_TIME_STOP_MANGO_LV1 = 19,
    FUNC_TIME_STOP_MANGO_MAX = 20,
};
inline constexpr int kSkillCount = 21;

// Whether a number from outside (the server's table, the store) names a skill.
constexpr bool IsSkill(int value) {
    return value >= 0 && value < kSkillCount;
}
// A skill's member name for log lines; a number outside the enumeration is written as the number.
std::string SkillName(Skill skill);
// The member name of companion fd ("MINIBUTA"); a number outside the enumeration as the number.
std::string FDName(FD fd);

// One companion; every field starts zero or empty. The counters a memory editor would look for are
// held obscured.
struct FriendInfo {
    int             ID = 0;     // 1 to 8
    fe::ObscuredInt level = 0;  // 0: not yet obtained
    int             stage_no_start = 0;
    int             stage_no_end = 0;
    int             usage_counter = 0;
    int             obtain_order = 0;
    fe::ObscuredInt progress = 0;  // stars gathered on the companion's stage range
    std::string     name;
    std::string     intro;
    std::string     skill_intro;
    float           move_speed = 0;
    Skill           skill_ID = Skill::DESTROY_SOLO_MINIBUTA_LV1;
    fe::ObscuredInt skill_color = 0;  // a piece colour 0 to 5
    fe::ObscuredInt skill_required_quantity = 0;
    fe::ObscuredInt skill_target_quantity = 0;
    ItemsTypes      skill_required_itemsTypes = ItemsTypes::NONE;
};

}  // namespace game
