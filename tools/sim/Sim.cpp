// ferrumo-sim's arguments, its runs and their JSON lines.
#include "Sim.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <ostream>
#include <random>

#include <nlohmann/json.hpp>

#include "SimFriends.h"
#include "SimReport.h"
#include "board/LevelManager.h"
#include "board/StageText.h"
#include "engine/core/Random.h"
#include "flow/GameState.h"

namespace sim {
namespace {

using Json = nlohmann::ordered_json;

// RunSim keeps every report, board included, until the last run is done, so this also bounds the
// memory a call can take.
constexpr int kMaxRuns = 1000000;

// Takes the text only if the number fills it: "12x" stops at the x and fails, and so do an empty
// text, a leading space or plus sign, and a value too large for T. A minus sign passes for signed
// types, so callers check the range themselves.
template <class T>
bool ParseWhole(const std::string& text, T& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc{} && end == text.data() + text.size();
}

// Applies one option with its value; false when the value is not one the option takes.
bool ApplyOption(SimOptions& o, const std::string& name, const std::string& value) {
    // The assignment is meant: seeded records that a seed was read, which keeps RunSim from
    // drawing a random one.
    if (name == "--seed") return o.seeded = ParseWhole(value, o.seed);
    if (name == "--bot") return ParseWhole(value, o.bot) && o.bot >= 0;
    // The assignment takes the result of the whole condition, so --runs 1 turns the summary on as
    // well, while --runs 0 is refused.
    if (name == "--runs") return o.summary = ParseWhole(value, o.runs) && o.runs >= 1 && o.runs <= kMaxRuns;
    if (name == "--friend")
        return ParseWhole(value, o.friendId) && o.friendId >= 1 && o.friendId <= kSimFriends;
    if (name == "--shows") {
        // Any other word sets Play here, but the return below refuses it and ParseSimArgs then
        // discards the options.
        o.shows = value == "skip" ? Shows::Skip : Shows::Play;
        return value == "skip" || value == "play";
    }
    if (name == "--tool") {
        // A later --tool replaces an earlier one, while each --swap below adds to the list.
        o.tool = ParseToolUse(value);
        return o.tool.has_value();
    }
    // --swap has no test of its own and is what remains. A name added to TakesValue needs a branch
    // above, or its value would be parsed as a swap.
    const std::optional<Swap> swap = ParseSwap(value);
    if (swap) o.swaps.push_back(*swap);
    return swap.has_value();
}

bool TakesValue(const std::string& name) {
    return name == "--seed" || name == "--bot" || name == "--runs" || name == "--shows" || name == "--swap" ||
           name == "--friend" || name == "--tool";
}

// Binary mode hands the parser the bytes as they are on disk. An empty file gives an empty text,
// not a failure; only a file that cannot be opened or read gives nothing.
std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return text;
}

// The stage text as the game's parser judges it, and the scripted swaps against its board; the
// one-line error when either is off.
std::optional<std::string> CheckStage(const SimOptions& o) {
    const std::optional<std::string> text = ReadFile(o.file);
    if (!text) return o.file + ": cannot read the file";
    // A throwaway stream: the check must not draw from the game's.
    fe::RandomStream            random(1);
    const game::StageTextResult result = game::ParseStageText(*text, 0, random);
    if (!result.ok()) {
        // The line is named only when the parser gives one above 0.
        const std::string where = result.error.line > 0 ? ", line " + std::to_string(result.error.line) : "";
        return o.file + ": stage text refused" + where + ": " + result.error.reason;
    }
    // Cells count from 0, so on a board of 9 columns and 9 rows the last one accepted is 8,8. Only
    // the touched cell is tested here, not the one it is dragged to.
    for (const Swap& swap : o.swaps)
        if (swap.row < 0 || swap.col < 0 || swap.row >= result.stage->maxRows ||
            swap.col >= result.stage->maxCols)
            return "--swap " + SwapText(swap) + ": the cell is off the " +
                   std::to_string(result.stage->maxCols) + " x " + std::to_string(result.stage->maxRows) +
                   " board";
    // No test for negative numbers: ParseToolUse has already refused them.
    if (const std::optional<ToolUse>& tool = o.tool;
        tool && (tool->row >= result.stage->maxRows || tool->col >= result.stage->maxCols))
        return "--tool " + std::string(game::BoostTypeName(tool->kind)) + "," + std::to_string(tool->row) +
               "," + std::to_string(tool->col) + ": the cell is off the " +
               std::to_string(result.stage->maxCols) + " x " + std::to_string(result.stage->maxRows) +
               " board";
    return std::nullopt;
}

Json MoveJson(const MoveResult& move) {
    return {
        {"swap", SwapText(move.swap)}, {"kept", move.kept}, {"score", move.score}, {"frames", move.frames}};
}

// The figures SummaryJson and the exit status need are kept beside the JSON, so neither has to
// read them back out of it.
struct RunReport {
    Json json;
    bool won = false;
    bool stalled = false;
    int  score = 0;
    int  stars = 0;
};

// The pre-win sequence already counts as won, since FinishStage can reach its bound while the
// sequence is still running.
bool Won(const game::GameState state) {
    return state == game::GameState::PreWinAnimations || state == game::GameState::Win;
}

// Plays one run in a fixed order: scripted swaps, the tool, the bot, the pre-win sequence, then
// the report. A stall skips whatever play is left but still yields a report; nothing is returned
// only when the stage text was not taken.
std::optional<RunReport> RunOne(const SimOptions& o, const std::uint64_t seed, const SimHooks& hooks) {
    // Read before the scene is opened, so cpuSeconds includes loading the stage.
    const double cpuStart = CpuSeconds();
    // The values follow the order in which HeadlessPlay::Options declares its fields; a change to
    // that order has to be made here too.
    HeadlessPlay play({o.file, seed, o.shows, hooks.settleSeconds, hooks.afterRelease, o.friendId});
    if (!play.opened()) return std::nullopt;
    play.WaitForPlay();

    Json               moves = Json::array();
    std::optional<int> stalledMove;
    const auto         apply = [&](const Swap& swap) {
        const MoveResult move = play.Play(swap);
        // Taken before the move is appended, so the size is the index the move is about to get: a
        // stall in the third move gives 2.
        if (!move.settled) stalledMove = static_cast<int>(moves.size());
        moves.push_back(MoveJson(move));
        return move;
    };
    // A scripted swap the game refuses is reported with kept false and the script goes on; only a
    // stall ends it.
    for (const Swap& swap : o.swaps) {
        apply(swap);
        if (stalledMove) break;
    }
    // A tool whose falling cycle never gives touch back stalls the run after the last swap.
    if (!stalledMove && o.tool && !play.UseTool(o.tool->kind, o.tool->row, o.tool->col))
        stalledMove = static_cast<int>(moves.size());
    // StageOver is asked before each choice, so the bot makes no move once the stage has ended,
    // even if --bot allows more.
    for (int i = 0; !stalledMove && i < o.bot && !play.StageOver(); ++i) {
        // An empty chooser is allowed and ends the bot's part without a move.
        const std::optional<Swap> swap = hooks.chooser ? hooks.chooser(play.level()) : std::nullopt;
        // A swap the game refuses leaves the board as it was: the bot would choose it again.
        if (!swap || !apply(*swap).kept) break;
    }

    // Left out after a stall, where it could wait through a second settle bound. The score, stars
    // and state are read after it, so they include what the sequence adds.
    if (!stalledMove) play.FinishStage();
    const game::LevelManager& level = play.level();
    RunReport                 report;
    report.score = StageScore();
    report.stars = level.stars;
    report.won = Won(level.GameStatus);
    report.stalled = stalledMove.has_value();
    Json& j = report.json;
    j["file"] = o.file;
    j["seed"] = seed;
    j["shows"] = ShowsName(o.shows);
    j["moves"] = std::move(moves);
    if (stalledMove) j["stalledMove"] = *stalledMove;
    j["score"] = report.score;
    j["limit"] = level.LimitMax;
    j["movesLeft"] = level.Limit();
    j["state"] = game::GameStateName(level.GameStatus);
    j["stars"] = report.stars;
    j["goals"] = GoalsJson(level, report.score);
    j["frames"] = play.frames();
    j["virtualSeconds"] = play.virtualSeconds();
    j["cpuSeconds"] = CpuSeconds() - cpuStart;
    j["board"] = BoardJson(level);
    j["skill"] = SkillJson(level);
    return report;
}

// Divides by the number of reports, so there must be at least one; ApplyOption refuses fewer than
// one run and RunSim returns early when a run gives no report. Three wins in four runs make a
// winRate of 0.75. Stalled runs count in the means too.
Json SummaryJson(const std::vector<RunReport>& reports) {
    int    wins = 0, stalls = 0;
    // Summed as doubles, since up to a million scores could overflow an int.
    double scores = 0, stars = 0;
    for (const RunReport& r : reports) {
        wins += r.won;
        stalls += r.stalled;
        scores += r.score;
        stars += r.stars;
    }
    const double runs = static_cast<double>(reports.size());
    return {{"summary", true},        {"runs", reports.size()},     {"wins", wins},
            {"winRate", wins / runs}, {"meanScore", scores / runs}, {"meanStars", stars / runs},
            {"stalls", stalls}};
}

// File names may hold bytes that are not UTF-8; the line must still be JSON.
std::string Dump(const Json& j) {
    // The -1 turns indentation off, which keeps each report on one line. The replace handler
    // substitutes bytes that are not UTF-8, where the default would throw.
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

// Splits at the first two commas: in "BombOrigin,3,4" they stand at 10 and 12, which leaves "3" as
// the row and "4" as the column. A third comma stays in the column's text, which ParseWhole then
// refuses.
std::optional<ToolUse> ParseToolUse(const std::string& text) {
    const std::size_t first = text.find(',');
    // A missing first comma is carried over as npos, so the one test below covers both cases and
    // first + 1 never wraps round to 0.
    const std::size_t second = first == std::string::npos ? first : text.find(',', first + 1);
    if (second == std::string::npos) return std::nullopt;
    const std::optional<game::BoostType> kind = game::BoostTypeFromName(text.substr(0, first));
    ToolUse                              use;
    if (!kind || !ParseWhole(text.substr(first + 1, second - first - 1), use.row) ||
        !ParseWhole(text.substr(second + 1), use.col) || use.row < 0 || use.col < 0)
        return std::nullopt;
    // A name can be a known boost and still be refused here: only these four are accepted.
    switch (*kind) {
        case game::BoostType::StripesInGame:
        case game::BoostType::PackageInGame:
        case game::BoostType::KingButaInGame:
        case game::BoostType::BombOrigin:
            use.kind = *kind;
            return use;
        default:
            return std::nullopt;  // not a board tool
    }
}

std::optional<SimOptions> ParseSimArgs(const std::vector<std::string>& args, std::string& error) {
    SimOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i], value;
        if (name == "--help") {
            // Parsing goes on after --help, so a bad argument later in the line is still reported
            // instead of the usage.
            o.help = true;
            continue;
        }
        // Tests the start of the argument only. Whatever does not begin with two dashes is taken
        // as the stage file, even with a single dash.
        if (name.rfind("--", 0) != 0) {
            if (!o.file.empty()) {
                error = "more than one stage file: " + o.file + ", " + name;
                return std::nullopt;
            }
            o.file = name;
            continue;
        }
        // Splits at the first equals sign, so a value may contain others. "--seed=" gives an empty
        // value, which ApplyOption gets to judge, and does not take the next argument.
        const std::size_t eq = name.find('=');
        const bool        inline_value = eq != std::string::npos;
        if (inline_value) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        // Comes before the next argument is consumed, so an unknown option at the end of the line
        // is reported as unknown and not as lacking a value.
        if (!TakesValue(name)) {
            error = "unknown option: " + args[i];
            return std::nullopt;
        }
        if (!inline_value) {
            if (i + 1 >= args.size()) {
                error = name + " needs a value";
                return std::nullopt;
            }
            // The next argument is taken whatever it looks like: "--seed --bot" fails with --bot
            // as a bad value. Advancing i keeps the loop from reading it again as an option.
            value = args[++i];
        }
        if (!ApplyOption(o, name, value)) {
            error = "bad value for " + name + ": " + value;
            return std::nullopt;
        }
    }
    if (o.file.empty() && !o.help) {
        error = "no stage file given (see --help)";
        return std::nullopt;
    }
    return o;
}

std::string SimUsage() {
    return "usage: ferrumo-sim STAGE_FILE [--seed N] [--swap R,C,DIR]... [--bot N] [--shows skip|play]\n"
           "                   [--runs K] [--friend N] [--tool KIND,R,C]\n"
           "  Plays the stage headless on the game scene: the scripted swaps first (row and column of\n"
           "  the touched cell from the top-left, DIR up, down, left or right), then a bot that plays\n"
           "  the move the hint shows, for up to N moves or to the stage's end. One JSON line per run;\n"
           "  with --runs K (seeds N, N+1, ...) a summary line last. \"state\", \"stars\" and \"goals\"\n"
           "  are the game's own; a stage it ends in a win is run through its pre-win sequence (moves\n"
           "  left become bonus stripes) first.\n"
           "  A move whose falling cycle gives no touch back within 120 s of\n"
           "  virtual time stalls the run (\"stalledMove\" is its index in \"moves\").\n"
           "  --friend N (1 to 8) plays with that companion at level 1; \"skill\" reports its charge\n"
           "  (\"charge\" of \"required\" pieces) and how often it \"fired\" (\"friend\" 0: none).\n"
           "  --tool KIND,R,C (StripesInGame, PackageInGame, KingButaInGame or BombOrigin) grants one of\n"
           "  that tool after the scripted swaps and uses it on the cell at row R, column C: a tap on\n"
           "  its icon, a touch on the cell, Use; one that never settles stalls the run (\"stalledMove\"\n"
           "  one past the last swap).\n"
           "  Exit status: 0 done, 1 bad arguments or a refused stage text, 3 a move never settled.\n";
}

// Checks the arguments and the stage text before the first run, so these errors leave out empty.
// Each run then gets its own HeadlessPlay.
int RunSim(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           const SimHooks& hooks) {
    std::string                     error;
    const std::optional<SimOptions> options = ParseSimArgs(args, error);
    if (!options) {
        err << "ferrumo-sim: " << error << '\n';
        return kSimRefused;
    }
    if (options->help) {
        out << SimUsage();
        return kSimOk;
    }
    if (const std::optional<std::string> refused = CheckStage(*options)) {
        err << "ferrumo-sim: " << *refused << '\n';
        return kSimRefused;
    }
    // Drawn once for the whole call: with --seed 7 --runs 3 the runs use 7, 8 and 9. A random seed
    // is printed in each run's line as well, so that run can be asked for again.
    const std::uint64_t    seed = options->seeded ? options->seed : std::random_device{}();
    std::vector<RunReport> reports;
    for (int run = 0; run < options->runs; ++run) {
        std::optional<RunReport> report = RunOne(*options, seed + static_cast<std::uint64_t>(run), hooks);
        // Can still happen after CheckStage has passed. Lines of earlier runs stay written, but no
        // summary follows.
        if (!report) {
            err << "ferrumo-sim: " << options->file << ": the game refused the stage text\n";
            return kSimRefused;
        }
        // Flushed per run, so a reader gets each result while later runs are still playing.
        out << Dump(report->json) << '\n' << std::flush;
        reports.push_back(std::move(*report));
    }
    if (options->summary) out << Dump(SummaryJson(reports)) << '\n' << std::flush;
    // Looked at only after the last run: a stalled run does not stop the others, but one is enough
    // to change the exit status.
    for (const RunReport& r : reports)
        if (r.stalled) return kSimStalled;
    return kSimOk;
}

}  // namespace sim
