// The sim's companions and their level-1 skills.
#include "SimFriends.h"

namespace sim {
namespace {

struct SimSkill {
    game::Skill skill;
    int         color;
    int         required;
    int         targets;
    float       move_speed;
};

// A small table in the server's shape: a skill each, charged by ten or twelve pieces of one colour.
constexpr SimSkill kSimSkills[kSimFriends] = {
    {game::Skill::DESTROY_SOLO_MINIBUTA_LV1, 0, 10, 3, 5},
    {game::Skill::ADD_STRIPPED_KAISENDO_LV1, 1, 10, 2, 4},
    {game::Skill::DESTROY_X_SAMURAI_LV1, 2, 12, 1, 4},
    {game::Skill::DESTROY_PACKAGE_FUJISAN_LV1, 3, 12, 1, 4},
    {game::Skill::ADD_RANDOM_SAKURA_LV1, 0, 12, 0, 4},
    {game::Skill::DESTROY_KIMUCHI_LV1, 1, 12, 2, 4},
    {game::Skill::DESTROY_CHIMACHUGORI_LV1, 2, 12, 5, 4},
    {game::Skill::FUNC_TIME_STOP_MANGO_LV1, 3, 12, 0, 4},
};

}  // namespace

std::shared_ptr<game::FriendInfo> SimFriend(const int id) {
    if (id < 1 || id > kSimFriends) return nullptr;
    const SimSkill& s = kSimSkills[id - 1];
    auto            info = std::make_shared<game::FriendInfo>();
    info->ID = id;
    info->level = 1;
    info->move_speed = s.move_speed;
    info->skill_ID = s.skill;
    info->skill_color = s.color;
    info->skill_required_quantity = s.required;
    info->skill_target_quantity = s.targets;
    info->skill_required_itemsTypes = game::ItemsTypes::NONE;
    return info;
}

}  // namespace sim
