// Names of the companions and their skills, for log lines.
#include "companions/FriendInfo.h"

#include <array>
#include <string_view>

namespace game {
namespace {

// clang-format off
constexpr std::array<std::string_view, kSkillCount> kSkillNames = {
    "DESTROY_SOLO_MINIBUTA_LV1", "DESTROY_SOLO_MINIBUTA_MAX", "ADD_STRIPPED_KAISENDO_LV1",
    "ADD_STRIPPED_KAISENDO_MAX", "DESTROY_X_SAMURAI_LV1", "DESTROY_X_SAMURAI_MAX",
    "DESTROY_PACKAGE_FUJISAN_LV1", "DESTROY_PACKAGE_FUJISAN_LV2", "DESTROY_PACKAGE_FUJISAN_MAX",
    "ADD_RANDOM_SAKURA_LV1", "ADD_RANDOM_SAKURA_MAX", "ADD_RANDOM_BOMB_SAKURA", "ADD_RANDOM_PACKAGE_SAKURA",
    "ADD_RANDOM_STRIPPED_SAKURA", "ADD_RANDOM_MARMALADE_SAKURA", "DESTROY_KIMUCHI_LV1", "DESTROY_KIMUCHI_MAX",
    "DESTROY_CHIMACHUGORI_LV1", "DESTROY_CHIMACHUGORI_MAX", "FUNC_TIME_STOP_MANGO_LV1",
    "FUNC_TIME_STOP_MANGO_MAX"};
// The position is the member's number in FD, so the order must match. Too few names would still
// compile and leave empty ones at the end, so raising kFDCount calls for a new name here.
constexpr std::array<std::string_view, kFDCount> kFDNames = {
    "MINIBUTA", "KAISENDON", "SAMURAI", "FUJISAN", "SAKURA", "KIMUCHI", "CHUGORI", "MANGO"};
// clang-format on

template <std::size_t N>
std::string NameOrNumber(const std::array<std::string_view, N>& names, int value) {
    // With the eight companion names, 7 gives "MANGO", while 8 and -1 come back as "8" and "-1".
    if (value >= 0 && static_cast<std::size_t>(value) < N)
        return std::string(names[static_cast<std::size_t>(value)]);
    return std::to_string(value);
}

}  // namespace

std::string SkillName(const Skill skill) {
    return NameOrNumber(kSkillNames, static_cast<int>(skill));
}

// Takes the member number, not the identifier: identifier 1 must be passed as member 0 to give
// "MINIBUTA".
std::string FDName(const FD fd) {
    return NameOrNumber(kFDNames, static_cast<int>(fd));
}

}  // namespace game
