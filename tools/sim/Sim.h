// ferrumo-sim: plays a stage headless with scripted swaps and a bot, and reports every run as one
// JSON line (and a summary line with --runs).
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "HeadlessPlay.h"
#include "Swap.h"
#include "SwapChooser.h"

namespace sim {

inline constexpr int kSimOk = 0;
inline constexpr int kSimRefused = 1;  // bad arguments, or a stage text the game refuses
inline constexpr int kSimStalled = 3;  // a move never settled

// --tool KIND,R,C: one of that tool granted and used on the cell after the scripted swaps.
struct ToolUse {
    game::BoostType kind = game::BoostType::None;
    int             row = 0;
    int             col = 0;
};
std::optional<ToolUse> ParseToolUse(const std::string& text);

struct SimOptions {
    std::string            file;
    std::uint64_t          seed = 0;
    bool                   seeded = false;
    std::vector<Swap>      swaps;
    int                    bot = 0;
    Shows                  shows = Shows::Play;
    int                    runs = 1;
    int                    friendId = 0;     // --friend: the companion played with, 1 to 8
    std::optional<ToolUse> tool;             // --tool
    bool                   summary = false;  // --runs was given
    bool                   help = false;
};

// Nothing, with a one-line error, for anything ferrumo-sim does not take.
std::optional<SimOptions> ParseSimArgs(const std::vector<std::string>& args, std::string& error);
std::string               SimUsage();

// What tests may change of a run; the command line always runs with the defaults.
struct SimHooks {
    SwapChooser                              chooser = ChooseHintMove;
    double                                   settleSeconds = 120;
    std::function<void(game::LevelManager&)> afterRelease;
};

// The whole program: its JSON lines on out, its one-line errors on err; returns the exit status.
int RunSim(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           const SimHooks& hooks = {});

}  // namespace sim
