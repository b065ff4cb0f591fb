// Names of the game states and stage goals, for log lines and reports.
#include "flow/GameState.h"

#include <array>
#include <string_view>

namespace game {
namespace {

// Turns state and goal numbers into text by using the enum value as an index into a name table.
// Both public functions share NameOrNumber, which falls back to the digits for a value outside its
// table.
constexpr int kGameStateCount = 19;

// clang-format off
constexpr std::array<std::string_view, kGameStateCount> kGameStateNames = {
    "Map", "Story", "EndStory", "PrepareGame", "Playing", "Highscore", "GameOver", "Pause",
    "PreWinAnimations", "Win", "WaitForPopup", "WaitAfterClose", "BlockedGame", "PreTutorial",
    "WaitForPotion", "PreFailed", "RegenLevel", "AdBonus", "DailyBonus"};
// The order must follow Target. A name left out at the end would still compile and give an empty
// string.
constexpr std::array<std::string_view, kTargetCount> kTargetNames = {
    "SCORE", "COLLECT", "INGREDIENT", "BLOCKS", "SOLID", "GRASS", "PUSH"};
// clang-format on

template <std::size_t N>
std::string NameOrNumber(const std::array<std::string_view, N>& names, const int value) {
    // State 15 gives "PreFailed", while 19, one past the end, gives "19".
    if (value >= 0 && static_cast<std::size_t>(value) < N)
        return std::string(names[static_cast<std::size_t>(value)]);
    return std::to_string(value);
}

}  // namespace

std::string GameStateName(const GameState state) {
    return NameOrNumber(kGameStateNames, static_cast<int>(state));
}

std::string TargetName(const Target target) {
    return NameOrNumber(kTargetNames, static_cast<int>(target));
}

}  // namespace game
