// The tuner's reading of bot runs, its stars, its easings and the files it writes back.
#include "StageTune.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include <nlohmann/json.hpp>

namespace stagegen {
namespace {

// The rows the catalogue's telling rows hold.
constexpr int kPinnedStages[] = {3, 5, 17, 91, 145, 160};

// MoreMoves goes up by kMoreMoves and is cut off here, so a row at 36 moves ends at 37 and is then
// left alone.
constexpr int kMaxMoves = 37;
constexpr int kMoreMoves = 2;
constexpr int kFewestColours = 3;  // two colours cascade without end: the tuner never goes there
constexpr int kFewestBlockPercent = 5;
constexpr int kFewestSolidDensity = 6;
constexpr int kFewestDensity = 4;
constexpr int kMostGrassSeeds = 24;
constexpr int kMoreGrassSeeds = 2;
constexpr int kSeedStep = 7919;
constexpr int kFirstReach = 4;
constexpr int kFewestReach = 3;
constexpr int kFirstCut = 6;
constexpr int kFewestCut = 4;

// Column numbers of the table.
enum Column {
    // Zero-based indexes into what SplitFields returns. The numbers left out are columns the tuner
    // hands back as it found them.
    kMoves = 6,
    kColors = 7,
    kStars = 8,
    kCount = 10,
    kShape = 11,
    kDensity = 17,
    kBlocks = 18,
    kGrass = 19,
    kSeed = 21,
    kReach = 22
};

// Plain splitting without quoting, so a field cannot hold a comma. Empty fields are kept: "a,,b"
// gives three fields and an empty line gives one. Joining the result with commas restores the
// line, which RewriteTable relies on for the columns it does not set.
std::vector<std::string> SplitFields(const std::string_view line) {
    std::vector<std::string> fields;
    std::size_t              at = 0;
    for (std::size_t comma; (comma = line.find(',', at)) != std::string_view::npos; at = comma + 1)
        fields.emplace_back(line.substr(at, comma - at));
    fields.emplace_back(line.substr(at));
    return fields;
}

// Scores rounded down to a step that reads well beside them.
int RoundDown(const int score) {
    // 1987 becomes 1980, 2049 becomes 2000 and 20099 becomes 20000. The max below keeps a tiny
    // score from giving a star at 0: a score of 7 gives 10.
    const int step = score < 2000 ? 10 : score < 20000 ? 50 : 100;
    return std::max(step, score / step * step);
}

// The division drops the remainder, so repeated calls keep moving until the floor holds them: a
// blockPercent of 10 at 80 percent goes to 8, 6 and then 5, where kFewestBlockPercent stops it.
int Scaled(const int value, const int percent, const int least) {
    return std::max(least, value * percent / 100);
}

// ---- easings -------------------------------------------------------------------------------------

bool MoreMoves(StageRecipe& s) {
    // As in the other easings, false means the row was left unchanged, and Eased then tries the
    // next one.
    if (Pinned(s.stage) || s.moves >= kMaxMoves) return false;
    s.moves = std::min(kMaxMoves, s.moves + kMoreMoves);
    return true;
}

// Changes the row in place and compares it with a copy at the end, because a value already at its
// limit passes through its case unchanged and must be reported as no easing.
bool SmallerGoal(StageRecipe& s) {
    const StageRecipe before = s;
    switch (s.goal) {
        case Goal::COLLECT:
            // A pinned row keeps its counts. The block, solid and grass cases have no such test,
            // since they touch layout values only.
            if (Pinned(s.stage)) return false;
            // Rounding to the nearest turns 20 into 17 and 4 into 3, but leaves 3 (2.55) and 2
            // (1.7) as they are, so a row without a larger count reports no change.
            for (int& c : s.count)
                if (c > 1) c = std::max(1, static_cast<int>(std::lround(c * 0.85)));
            break;
        case Goal::INGREDIENT:
            if (Pinned(s.stage)) return false;
            for (int& c : s.count)
                if (c > 1) --c;
            break;
        case Goal::BLOCKS:
            s.blockPercent = Scaled(s.blockPercent, 80, kFewestBlockPercent);
            s.doublePercent = Scaled(s.doublePercent, 70, 0);
            break;
        case Goal::SOLID:
            s.density = Scaled(s.density, 85, kFewestSolidDensity);
            break;
        case Goal::GRASS:
            s.grassSeeds = std::min(kMostGrassSeeds, s.grassSeeds + kMoreGrassSeeds);
            break;
        case Goal::SCORE:
            break;
    }
    return s.count != before.count || s.blockPercent != before.blockPercent ||
           s.doublePercent != before.doublePercent || s.density != before.density ||
           s.grassSeeds != before.grassSeeds;
}

// Of equal moves the bot plays the one the hint shows, the leftmost and topmost, so the goal is
// brought up to it: blocks and excrement keep to the top rows; a grass or ingredient board loses its
// bottom rows.
bool CloserGoal(StageRecipe& s) {
    if (s.goal == Goal::BLOCKS || s.goal == Goal::SOLID) {
        const int before = s.reach;
        // 0 stands for every row, so it is the widest reach and not the narrowest. Repeated calls
        // go from 0 to 4 to 3 and then report no change.
        s.reach = s.reach == 0 ? kFirstReach : std::max(kFewestReach, s.reach - 1);
        return s.reach != before;
    }
    if (s.goal != Goal::GRASS && s.goal != Goal::INGREDIENT) return false;
    const std::size_t at = s.shape.find("cut:");
    // The first cut is never taller than the board: 6 on a board of 9 rows, 5 on a board of 5.
    if (at == std::string::npos) {
        s.shape += fmt::format("+cut:{}", std::min(s.rows, kFirstCut));
        return true;
    }
    // Later calls lower the number already in the shape, from 6 to 5 to 4, and then refuse.
    const int cut = std::atoi(s.shape.c_str() + at + 4);
    if (cut <= kFewestCut) return false;
    s.shape = s.shape.substr(0, at) + fmt::format("cut:{}", cut - 1);
    return true;
}

bool FewerObstacles(StageRecipe& s) {
    // On a solid stage the density is the goal itself and belongs to SmallerGoal. A density of 0
    // has to leave here too, because Scaled would lift it to kFewestDensity and put obstacles on a
    // bare board.
    if (s.goal == Goal::SOLID || s.density == 0) return false;
    const int before = s.density;
    s.density = Scaled(s.density, 80, kFewestDensity);
    return s.density != before;
}

bool FewerColours(StageRecipe& s) {
    if (Pinned(s.stage) || s.colors <= kFewestColours) return false;
    --s.colors;
    return true;
}

// The one easing that never refuses. While it is in kEasings, Eased always has something to
// return.
bool OtherBoard(StageRecipe& s) {
    s.seed += kSeedStep;
    return true;
}

using Easing = bool (*)(StageRecipe&);
// In the order they are tried: the goal nearer the bot first, the board's own character last.
constexpr Easing kEasings[] = {CloserGoal, MoreMoves, SmallerGoal, FewerColours, FewerObstacles, OtherBoard};

}  // namespace

std::optional<RunOutcome> OutcomeOf(const std::string_view line) {
    // With exceptions turned off, a line that is not JSON gives a discarded value, which is no
    // object and so fails the next test.
    const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    if (!j.is_object() || !j.contains("state") || !j.contains("score") || !j.contains("goals"))
        return std::nullopt;
    RunOutcome        o;
    const std::string state = j["state"].is_string() ? j["state"].get<std::string>() : "";
    o.won = state == "Win" || state == "PreWinAnimations";
    o.score = j["score"].is_number_integer() ? j["score"].get<int>() : 0;
    // The score the moves themselves made, before a win's bonus: a higher star 1 would have taken
    // that bonus away and kept the bot playing instead.
    o.playScore = o.score;
    // The last entry in "moves" carries the score wanted here; a run without moves keeps the final
    // score.
    if (j.contains("moves") && j["moves"].is_array() && !j["moves"].empty())
        o.playScore = j["moves"].back().value("score", o.score);
    // The presence of the key is the signal; its value is not read.
    o.stalled = j.contains("stalledMove");
    o.passLimits = j.value("passLimits", 0);
    // Starts as met, and one open goal undoes it. A goal without a "remaining" value counts as
    // open through the default of 1.
    o.goalMet = true;
    for (const nlohmann::json& goal : j["goals"])
        if (goal.value("goal", "") != "SCORE" && goal.value("remaining", 1) > 0) o.goalMet = false;
    return o;
}

int Measure::Wins() const {
    return static_cast<int>(std::ranges::count_if(runs, [](const RunOutcome& r) { return r.won; }));
}

int Measure::GoalMet() const {
    return static_cast<int>(std::ranges::count_if(runs, [](const RunOutcome& r) { return r.goalMet; }));
}

int Measure::PassLimits() const {
    int n = 0;
    for (const RunOutcome& r : runs) n += r.passLimits;
    return n;
}

int Measure::Stalls() const {
    return static_cast<int>(std::ranges::count_if(runs, [](const RunOutcome& r) { return r.stalled; }));
}

double Measure::WinRate() const {
    return runs.empty() ? 0.0 : static_cast<double>(Wins()) / static_cast<double>(runs.size());
}

std::optional<std::array<int, 3>> StarsFromRuns(const Measure& measure) {
    std::vector<int> scores;
    for (const RunOutcome& r : measure.runs)
        if (r.goalMet && !r.stalled) scores.push_back(r.playScore);
    // Stalled runs were left out above, so they do not help to reach this count even when their
    // goal was met.
    if (static_cast<int>(scores.size()) < kStarOneRuns) return std::nullopt;
    std::ranges::sort(scores);
    const int n = static_cast<int>(scores.size());
    // With 50 scores the median is index 24 and keeps is index 30, which the top 20 runs reach;
    // the median is lower and becomes star 1. With 30 scores the indexes are 14 and 10, so keeps
    // decides.
    const int median = scores[static_cast<std::size_t>((n - 1) / 2)];
    const int keeps = scores[static_cast<std::size_t>(n - kStarOneRuns)];
    const int star1 = RoundDown(std::min(median, keeps));
    // Index 44 of 50 scores. The max makes sure star 3 is not below star 1, an order the clamp for
    // star 2 requires of its bounds.
    const int star3 = std::max(star1, RoundDown(scores[static_cast<std::size_t>((n - 1) * 9 / 10)]));
    const int star2 = std::clamp(RoundDown((star1 + star3) / 2), star1, star3);
    return std::array<int, 3>{star1, star2, star3};
}

int BarWins() {
    // 50 runs at 0.3 make 15 wins. The small subtraction stops a product a hair above 15 from
    // being rounded up to 16.
    return static_cast<int>(std::ceil(kTuneRuns * kWinBar - 1e-9));
}

std::optional<StageRecipe> WithStarsFromRuns(const StageRecipe& recipe, const Measure& measure) {
    if (Pinned(recipe.stage)) return std::nullopt;
    const std::optional<std::array<int, 3>> stars = StarsFromRuns(measure);
    if (!stars) return std::nullopt;
    StageRecipe restarred = recipe;
    restarred.stars = *stars;
    return restarred;
}

StageRecipe KeptStars(const StageRecipe& old, const StageRecipe& restarred, const Measure& remeasured) {
    // The full number of runs is asked for as well as the wins: if a job delivered fewer, the
    // measure is incomplete and the old row stays.
    const bool reaches =
        static_cast<int>(remeasured.runs.size()) == kTuneRuns && remeasured.Wins() >= BarWins();
    return reaches ? restarred : old;
}

bool Pinned(const int stage) {
    return std::ranges::find(kPinnedStages, stage) != std::end(kPinnedStages);
}

std::optional<StageRecipe> Eased(const StageRecipe& recipe, const int step) {
    const int kinds = static_cast<int>(std::size(kEasings));
    for (int k = 0; k < kinds; ++k) {
        // A fresh copy for each attempt, so an easing that refuses leaves nothing behind. Step 7
        // starts at index 1, MoreMoves, and wraps round past the end to CloserGoal. The step must
        // not be negative.
        StageRecipe eased = recipe;
        if (kEasings[(step + k) % kinds](eased)) return eased;
    }
    return std::nullopt;
}

std::string RewriteTable(const std::string_view table, const std::vector<StageRecipe>& rows) {
    std::string out;
    int         line = 1;
    // Rows are matched by line number counted from 1, with comments and blank lines counted too.
    // The text must therefore be the one the rows were read from.
    for (std::size_t at = 0; at < table.size(); ++line) {
        const std::size_t      end = table.find('\n', at);
        const std::size_t      stop = end == std::string_view::npos ? table.size() : end;
        const std::string_view text = table.substr(at, stop - at);
        at = stop + (end == std::string_view::npos ? 0 : 1);
        const auto row = std::ranges::find(rows, line, &StageRecipe::line);
        if (row == rows.end()) {
            out.append(text);
        } else {
            std::vector<std::string> f = SplitFields(text);
            const StageRecipe&       s = *row;
            f[kMoves] = std::to_string(s.moves);
            f[kColors] = std::to_string(s.colors);
            f[kStars] =
                s.stars ? fmt::format("{}/{}/{}", (*s.stars)[0], (*s.stars)[1], (*s.stars)[2]) : "auto";
            f[kCount] = fmt::format("{}/{}", s.count[0], s.count[1]);
            f[kShape] = s.shape;
            f[kDensity] = std::to_string(s.density);
            f[kBlocks] = s.blockPercent > 0 ? fmt::format("{}/{}", s.blockPercent, s.doublePercent) : "-";
            f[kGrass] = s.grassSeeds > 0 ? std::to_string(s.grassSeeds) : "-";
            f[kSeed] = std::to_string(s.seed);
            // A table without the last column keeps to every row.
            if (f.size() > kReach) f[kReach] = s.reach > 0 ? std::to_string(s.reach) : "-";
            out += fmt::format("{}", fmt::join(f, ","));
        }
        // A last line without a line end stays without one.
        if (end != std::string_view::npos) out += '\n';
    }
    return out;
}

std::string WinRatesCsv(const std::map<int, Measure>& measures) {
    std::string out = "stage,runs,wins,winRate\n";
    for (const auto& [stage, m] : measures)
        out += fmt::format("{},{},{},{:.2f}\n", stage, m.runs.size(), m.Wins(), m.WinRate());
    return out;
}

// The header needs no special case: "stage" is not a number, so the line is dropped like any other
// that does not read. If a stage occurs twice, the later line counts.
std::map<int, std::array<int, 2>> ReadWinRates(const std::string_view csv) {
    std::map<int, std::array<int, 2>> rates;
    std::size_t                       at = 0;
    for (std::size_t end; at < csv.size(); at = end + 1) {
        end = csv.find('\n', at);
        if (end == std::string_view::npos) end = csv.size();
        const std::vector<std::string> f = SplitFields(csv.substr(at, end - at));
        int                            n[3] = {};
        bool                           ok = f.size() == 4;
        // The fourth field, the rate, must be there but is not parsed, since it follows from the
        // other two.
        for (std::size_t i = 0; ok && i < 3; ++i) {
            const auto [p, ec] = std::from_chars(f[i].data(), f[i].data() + f[i].size(), n[i]);
            // The whole field has to be a number: "12x" and an empty field both fail.
            ok = ec == std::errc{} && p == f[i].data() + f[i].size();
        }
        if (ok) rates[n[0]] = {n[1], n[2]};
    }
    return rates;
}

}  // namespace stagegen
