// The state of the game scene, the goal of a stage and the kind of its limit.
#pragma once

#include <string>

namespace game {

// Held in LevelManager::GameStatus and written only by its state setter. Highscore, WaitAfterClose,
// BlockedGame, PreTutorial, WaitForPotion and DailyBonus are never entered.
enum class GameState {
    Map = 0,
    Story = 1,
    EndStory = 2,
    PrepareGame = 3,
    Playing = 4,
    Highscore = 5,
    GameOver = 6,
    Pause = 7,
    PreWinAnimations = 8,
    Win = 9,
    WaitForPopup = 10,
    WaitAfterClose = 11,
    BlockedGame = 12,
    PreTutorial = 13,
    WaitForPotion = 14,
    PreFailed = 15,
    RegenLevel = 16,
    AdBonus = 17,
    DailyBonus = 18,
};

// The goal of a stage (the MODE line of its text).
enum class Target {
    SCORE = 0,
    COLLECT = 1,  // pieces of two colours
    INGREDIENT = 2,
    BLOCKS = 3,  // blocks of one to three layers
    SOLID = 4,   // excrement blocks
    GRASS = 5,
    PUSH = 6,  // trucks onto their target cells
};
inline constexpr int kTargetCount = 7;

// The limit of a stage (the first number of its LIMIT line).
enum class LIMIT {
    MOVES = 0,
    TIME = 1,
};
inline constexpr int kLimitCount = 2;

// Names for log lines and reports; a number from outside the enumeration is written as the number.
std::string GameStateName(GameState state);
std::string TargetName(Target target);

}  // namespace game
