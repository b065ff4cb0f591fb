// Names of the board's kinds, for log lines and reports.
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
// The position in the array is the enum's number, so a new kind goes in at the same place in both
// and the count constant grows with it. A list that is too short still compiles and leaves empty
// names at its end.
constexpr std::array<std::string_view, kSquareTypesCount> kSquareTypesNames = {
    "NONE", "EMPTY", "BLOCK", "WIREBLOCK", "SOLIDBLOCK", "DOUBLEBLOCK", "UNDESTROYABLE", "THRIVING",
    "DOUBLESOLIDBLOCK", "EXCREMENTBLOCK", "TRIPLESOLIDBLOCK", "DOUBLEEXCREMENTBLOCK",
    "TRIPLEEXCREMENTBLOCK", "GRAVITYBLOCK", "TIMEBLOCK", "LITEWIREBLOCK", "TRIPLEBLOCK", "TRUCKBLOCK",
    "TRUCK_TARGET_BLOCK", "ICE_BLOCK", "ICE_DOUBLEBLOCK", "ICE_TRIPLEBLOCK", "BLUE_CHAIN_BLOCK",
    "BLUE_DOUBLE_CHAIN_BLOCK", "BLUE_TRIPLE_CHAIN_BLOCK", "RED_CHAIN_BLOCK", "RED_DOUBLE_CHAIN_BLOCK",
    "RED_TRIPLE_CHAIN_BLOCK"};
// clang-format on

template <std::size_t N>
std::string NameOrNumber(const std::array<std::string_view, N>& names, const int value) {
    // The sign is tested before the cast, because a negative number cast to an unsigned type would
    // become huge. With 28 square names, 27 gives RED_TRIPLE_CHAIN_BLOCK and 28 comes back as the
    // text "28".
    if (value >= 0 && static_cast<std::size_t>(value) < N)
        return std::string(names[static_cast<std::size_t>(value)]);
    return std::to_string(value);
}

}  // namespace

std::string ItemsTypesName(const ItemsTypes type) {
    return NameOrNumber(kItemsTypesNames, static_cast<int>(type));
}

std::string SquareTypesName(const SquareTypes type) {
    return NameOrNumber(kSquareTypesNames, static_cast<int>(type));
}

}  // namespace game
