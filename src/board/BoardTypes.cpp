// Names of the board's kinds, for log lines.
#include "board/BoardTypes.h"

#include <array>
#include <string_view>

namespace game {
namespace {

// clang-format off
constexpr std::array<std::string_view, kItemsTypesCount> kItemsTypesNames = {
    "NONE", "VERTICAL_STRIPPED", "HORIZONTAL_STRIPPED", "PACKAGE", "BOMB", "COLOR_BOMB",
    "INGREDIENT_01", "BOMB_VERTICAL_STRIPPED", "BOMB_HORIZONTAL_STRIPPED", "BOMB_PACKAGE", "ROBOT",
    "MARMALADE", "INGREDIENT_02", "DOUBLE_BOMB", "BOMB_SELFKILL", "INFLUENZA", "OLD"};
// clang-format on

}  // namespace

std::string ItemsTypesName(const ItemsTypes type) {
    const auto index = static_cast<std::size_t>(type);
    if (index < kItemsTypesNames.size()) return std::string(kItemsTypesNames[index]);
    return std::to_string(static_cast<int>(type));
}

}  // namespace game
