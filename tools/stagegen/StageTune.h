// Tuning the stage table by the simulator's bot: what one bot run tells, the stars the runs' scores
// give, the next easing of a row the bot wins too seldom, and the table and the rate file written back.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "StageTable.h"

namespace stagegen {

// Every stage is played this many times, on the seeds from kTuneFirstSeed on, with shows skipped.
inline constexpr int kTuneRuns = 50;
inline constexpr int kTuneFirstSeed = 1;
// A stage is winnable when the bot wins it (and so earns a star) in at least this share of the runs.
inline constexpr double kWinBar = 0.3;
// The stars are set so that at least this many runs still reach star 1.
inline constexpr int kStarOneRuns = 20;

struct RunOutcome {
    bool won = false;
    bool goalMet = false;  // every goal but the score reached (a score stage's always is)
    bool stalled = false;
    int  score = 0;       // at the end, a win's bonus for the moves left included
    int  playScore = 0;   // once the last move settled, before that bonus
    int  passLimits = 0;  // moves whose falling cycle ran to its pass limit
};

// One run's JSON line of ferrumo-sim, with the tuner's "passLimits" added; nothing when it is none.
std::optional<RunOutcome> OutcomeOf(std::string_view line);

struct Measure {
    std::vector<RunOutcome> runs;

    int    Wins() const;
    int    GoalMet() const;
    int    PassLimits() const;
    int    Stalls() const;
    double WinRate() const;
};

// Stars from the play scores of the runs that met the goal: star 1 at their median, or lower where fewer
// than kStarOneRuns runs would reach it; star 3 at what the best tenth of them scores; star 2 between.
// Nothing when too few runs met the goal for star 1 to keep kStarOneRuns of them.
std::optional<std::array<int, 3>> StarsFromRuns(const Measure& measure);

// The wins of kTuneRuns runs that reach kWinBar.
int BarWins();

// The row with its stars set from the runs that met the goal (StarsFromRuns); nothing when the row's
// stars are fixed (Pinned) or too few runs met the goal.
std::optional<StageRecipe> WithStarsFromRuns(const StageRecipe& recipe, const Measure& measure);

// After the text with the new stars was played again: the new row when it still reaches the bar over
// all kTuneRuns runs, else the old row.
StageRecipe KeptStars(const StageRecipe& old, const StageRecipe& restarred, const Measure& remeasured);

// The rows whose goal, size, moves, colours, stars and goal counts the catalogue holds exactly: only
// their layout may change.
bool Pinned(int stage);

// The row a step easier: the goal nearer the top, more moves, a smaller goal, fewer colours, fewer
// obstacles or another board, the first of these from the `step`-th on that is left; nothing when none is.
std::optional<StageRecipe> Eased(const StageRecipe& recipe, int step);

// The table text with the tuned columns of the given rows written back; comments and other rows stay.
std::string RewriteTable(std::string_view table, const std::vector<StageRecipe>& rows);

// The rate file: "stage,runs,wins,winRate", one line per stage in stage order.
std::string WinRatesCsv(const std::map<int, Measure>& measures);

// The rate file read back: stage → (runs, wins); rows that do not read are left out.
std::map<int, std::array<int, 2>> ReadWinRates(std::string_view csv);

}  // namespace stagegen
