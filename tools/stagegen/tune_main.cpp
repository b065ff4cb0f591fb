// ferrumo-stagetune: tunes the stage table by the simulator's bot until every stage is won often
// enough, and writes the texts, the table and assets/stages/winrates.csv (see the usage text).
#include <fmt/format.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "Sim.h"
#include "StageGen.h"
#include "StageTune.h"
#include "engine/core/Log.h"

namespace {

using namespace stagegen;
namespace fs = std::filesystem;

constexpr int              kMaxJobs = 6;      // other work shares the machine
constexpr int              kRunsPerJob = 10;  // a job is one process: one game engine for these runs in turn
constexpr char             kBotMoves[] = "99";  // more than any stage's limit: the bot plays to the end
// Play counts the log lines that begin with exactly this text, so it must match the engine's
// wording; otherwise the pass limits read 0.
constexpr std::string_view kPassLimitLine = "(ERROR) The falling cycle ran ";

struct Options {
    std::string   table = "tools/stagegen/stages.csv";
    std::string   out = "assets/stages";
    std::string   rates = "assets/stages/winrates.csv";
    int           jobs = kMaxJobs;
    int           rounds = 12;
    bool          measureOnly = false;
    bool          starsOnly = false;
    std::string   start;  // --start FILE: rates already measured; the rows below the bar are eased first
    // Empty means every stage.
    std::set<int> only;
    // --play FILE SEED RUNS: the worker a job runs.
    std::optional<std::array<std::string, 3>> play;
};

std::string Usage() {
    return "usage: ferrumo-stagetune [--table FILE] [--out DIR] [--rates FILE] [--jobs N] [--rounds N]\n"
           "                         [--measure | --stars] [STAGE...]\n"
           "  Plays every stage (or the STAGEs named) 50 times with ferrumo-sim's bot, shows skipped, seeds\n"
           "  1 to 50, in at most 6 processes at a time. A row whose goal the bot meets too seldom is eased\n"
           "  (more moves, a smaller goal, fewer obstacles, fewer colours, another board) and laid out\n"
           "  again; the stars of a row that leaves them free are set from the scores of the runs that met\n"
           "  the goal. Stops when every stage is won in at least 30% of its runs, or after N rounds\n"
           "  (default 12). Writes the texts to DIR, the tuned rows to the table and the rates to FILE\n"
           "  (default assets/stages/winrates.csv). Stage 1 is measured, never changed.\n"
           "  --measure  changes nothing: plays the texts in DIR and writes the rates.\n"
           "  --stars    changes only the stars of the rows that leave them free: plays the texts in DIR,\n"
           "             sets the stars from the runs that met the goal, lays the text out again and plays\n"
           "             it; the new stars are kept only where the stage still reaches the bar.\n"
           "  --start FILE  rates of the texts as they are (a rate file): the rows at the bar there are\n"
           "             kept as they are; the rows below it are eased before the first round.\n"
           "  Each stage keeps the text won most often: the texts on trial are played from a temporary\n"
           "  folder, and DIR, the table and FILE always hold the best text, its row and its rate.\n";
}

// Nothing means the file could not be opened; an empty file gives an empty string. Binary mode
// keeps the line ends as they are.
std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    return static_cast<bool>(file);
}

// Returns nothing for anything it does not know, and main then prints the usage. An option that
// lacks its value matches no branch and ends the same way.
std::optional<Options> ParseArgs(const std::vector<std::string>& args) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool         value = i + 1 < args.size();
        if (a == "--play" && i + 3 < args.size()) {
            o.play = std::array<std::string, 3>{args[i + 1], args[i + 2], args[i + 3]};
            i += 3;
        } else if ((a == "--table" || a == "--out" || a == "--rates") && value) {
            (a == "--table" ? o.table : a == "--out" ? o.out : o.rates) = args[++i];
        } else if ((a == "--jobs" || a == "--rounds") && value) {
            // atoi gives 0 for text that is no number, so the test below turns that away together
            // with 0 and negative values. Larger values are capped, not refused: --jobs 20 runs 6.
            const int n = std::atoi(args[++i].c_str());
            if (n < 1) return std::nullopt;
            (a == "--jobs" ? o.jobs : o.rounds) = std::min(n, a == "--jobs" ? kMaxJobs : 100);
        } else if (a == "--start" && value) {
            o.start = args[++i];
        } else if (a == "--measure") {
            o.measureOnly = true;
        } else if (a == "--stars") {
            o.starsOnly = true;
        } else if (!a.empty() && a.size() < 4 && a.find_first_not_of("0123456789") == std::string::npos) {
            // At most three digits get here, so stoi cannot overflow.
            o.only.insert(std::stoi(a));
        } else {
            return std::nullopt;
        }
    }
    if (o.measureOnly && o.starsOnly) return std::nullopt;
    return o;
}

// ---- the worker: runs of one stage in this process, the sim's lines with the pass limits counted --

int Play(const std::array<std::string, 3>& job) {
    // Several workers run at once, so each keeps its log in a folder named by its process id; a
    // shared log would mix their pass limits.
    const fs::path logDir = fs::temp_directory_path() / fmt::format("ferrumo-stagetune-{}", getpid());
    const int      first = std::stoi(job[1]), runs = std::stoi(job[2]);
    for (int seed = first; seed < first + runs; ++seed) {
        std::error_code ec;
        // The log is pointed away from the file before it is removed and back afterwards, so each
        // seed starts a new file and the count below belongs to that seed alone.
        fe::Log::SetFileDirectory({});
        fs::remove(logDir / "ferrumo.log", ec);
        fe::Log::SetFileDirectory(logDir);
        std::ostringstream out, err;
        // The output is captured instead of printed, because each run's line needs its pass limits
        // added before it goes to the parent process.
        sim::RunSim({job[0], "--seed", std::to_string(seed), "--bot", kBotMoves, "--shows", "skip"}, out,
                    err);
        fe::Log::SetFileDirectory({});
        int           passLimits = 0;
        std::ifstream log(logDir / "ferrumo.log");
        for (std::string line; std::getline(log, line);) passLimits += line.starts_with(kPassLimitLine);
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);) {
            nlohmann::ordered_json j = nlohmann::ordered_json::parse(line, nullptr, false);
            // Drops the summary and anything that is not a JSON object; only run lines are passed
            // on.
            if (!j.is_object() || j.contains("summary")) continue;
            j["passLimits"] = passLimits;
            // One line per object, as MeasureAll splits the output by lines. Bytes that are not
            // valid UTF-8 are replaced, where the default handler would throw and lose the
            // remaining runs of the job.
            std::cout << j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
        }
        // The parent's pipe carries standard output only, so messages sent here do not mix with
        // the run lines.
        if (!err.str().empty()) std::cerr << err.str();
    }
    // The overload with an error code does not throw, so a failed cleanup does not turn finished
    // runs into a failed job.
    std::error_code ec;
    fs::remove_all(logDir, ec);
    return 0;
}

std::string Line(const int stage, const Measure& m) {
    return fmt::format("stage {}: {}/{} won, goal met {}, pass limits {}, stalls {}", stage, m.Wins(),
                       m.runs.size(), m.GoalMet(), m.PassLimits(), m.Stalls());
}

// ---- the pool: jobs of up to kRunsPerJob runs, at most `jobs` processes at a time ----------------

struct Job {
    int         stage;
    std::string file;
    int         firstSeed;
    int         runs;
};

// Cuts each stage's 50 runs into five jobs, with seeds 1 to 10, 11 to 20 and so on up to 41 to 50,
// and returns once all of them have ended. Jobs finish in no fixed order, so the runs of a measure
// are not sorted by seed. A job that cannot be started adds no runs, which leaves that stage with
// fewer than 50.
std::map<int, Measure> MeasureAll(const std::vector<std::pair<int, std::string>>& stages, const int jobs) {
    std::vector<Job> queue;
    for (const auto& [stage, file] : stages)
        for (int s = 0; s < kTuneRuns; s += kRunsPerJob)
            queue.push_back({stage, file, kTuneFirstSeed + s, std::min(kRunsPerJob, kTuneRuns - s)});
    // Each job starts this same program again with --play. The link gives its real path, so it is
    // found whatever name or folder it was started from.
    const std::string        self = fs::read_symlink("/proc/self/exe").string();
    std::map<int, Measure>   measures;
    std::mutex               guard;
    std::map<int, int>       jobsDone;
    // The threads share the queue through this counter alone: each increment hands out one index
    // once, and the queue itself no longer changes.
    std::atomic<std::size_t> next = 0;
    const auto               work = [&] {
        for (std::size_t i; (i = next++) < queue.size();) {
            const Job&        job = queue[i];
            const std::string command =
                fmt::format("'{}' --play '{}' {} {}", self, job.file, job.firstSeed, job.runs);
            std::FILE* pipe = popen(command.c_str(), "r");
            if (!pipe) continue;
            std::string out;
            char        buffer[65536];
            // The output is read to its end before pclose, which waits for the child; a child
            // still writing into a full pipe would otherwise not finish normally.
            for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
            pclose(pipe);
            std::vector<RunOutcome> runs;
            std::istringstream      lines(out);
            // Parsing happens before the lock is taken, so the threads hold it only to merge their
            // results.
            for (std::string line; std::getline(lines, line);)
                if (const std::optional<RunOutcome> o = OutcomeOf(line)) runs.push_back(*o);
            // Guards measures and jobsDone, and keeps the progress lines from being mixed
            // together.
            const std::lock_guard    lock(guard);
            std::vector<RunOutcome>& all = measures[job.stage].runs;
            all.insert(all.end(), runs.begin(), runs.end());
            // True when the fifth job of a stage is in: 5 times 10 reaches 50.
            if (++jobsDone[job.stage] * kRunsPerJob >= kTuneRuns)
                std::cerr << Line(job.stage, measures[job.stage]) << '\n';
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < jobs; ++t) threads.emplace_back(work);
    // The workers use this function's local variables by reference, so all of them must have ended
    // before it returns.
    for (std::thread& t : threads) t.join();
    return measures;
}

// ---- tuning --------------------------------------------------------------------------------------

struct Tuned {
    // The row on trial, which Decide changes after each round. It can be worse than best.
    StageRecipe recipe;
    // The step Eased starts from. It moves on only when an easing gave no board, so an easing that
    // works is used again until it refuses.
    int         easings = 0;
    bool        done = false;
    int         round = 0;
    // The row whose text won most often so far, and its runs: what the tuner keeps in the end.
    StageRecipe best;
    Measure     bestMeasure;
    // Until this is set, the first measure is taken as the best whatever it shows.
    bool        measured = false;  // best has a measure (from this run or the start file)
};

// A measure with only the win counts of a rate file row.
Measure FromRates(const std::array<int, 2>& runsWins) {
    // The counts, and with them the rate, come out as in the file: {50, 15} gives 50 runs, the
    // first 15 of them won. Scores and goals stay at their defaults, so such a measure cannot give
    // stars.
    Measure m;
    for (int i = 0; i < runsWins[0]; ++i) m.runs.push_back({.won = i < runsWins[1]});
    return m;
}

// Decides one stage after its measurement: done, new stars, or an easing. False when it is stuck.
bool Decide(Tuned& t, const Measure& m, const int round) {
    // Leaves t.recipe as the row to play in the next round, or sets t.done. The stars are looked
    // at before the layout: when enough runs meet the goal, the row needs a fitting star 1 and not
    // an easier board.
    const int bar = BarWins();
    // Its stars are fixed, so a pinned row is judged by its wins alone; below the bar it goes
    // straight to the easings.
    if (Pinned(t.recipe.stage) && m.Wins() >= bar) {
        t.done = true;
        return true;
    }
    if (!Pinned(t.recipe.stage)) {
        if (const std::optional<std::array<int, 3>> stars = StarsFromRuns(m)) {
            // A reference into the row: what is written through it below changes t.recipe.
            std::optional<std::array<int, 3>>& mine = t.recipe.stars;
            // Within a tenth of the newly computed star 1. If that is 1000, a present value from
            // 900 to 1100 is near enough.
            const bool near = mine && std::abs((*mine)[0] - (*stars)[0]) * 10 <= (*stars)[0];
            // Late rounds only lower star 1, so that the tuning ends.
            if (m.Wins() >= bar && (near || (round >= 4 && mine))) {
                (*mine)[2] = std::max((*mine)[0], (*stars)[2]);
                (*mine)[1] = std::clamp((*stars)[1], (*mine)[0], (*mine)[2]);
                t.done = true;
                return true;
            }
            std::array<int, 3> next = *stars;
            if (round >= 4 && mine) next[0] = std::min(next[0], (*mine)[0]);
            mine = next;
            // Not done yet: star 1 may have changed, and with it how long the bot plays, so the
            // row needs another round to show its wins.
            return true;
        }
    }
    // The further the bot is from the goal, the more easings at once: a round of 50 runs is dear.
    const int met = Pinned(t.recipe.stage) ? m.Wins() : m.GoalMet();
    // Of 50 runs, 0 to 4 give three easings, 5 to 11 give two and 12 or more give one.
    const int steps = met < kTuneRuns / 10 ? 3 : met < kTuneRuns / 4 ? 2 : 1;
    bool      eased = false;
    // k limits the attempts and done counts those that gave a board. Twelve attempts are enough to
    // go through the six easings twice.
    for (int k = 0, done = 0; k < 12 && done < steps; ++k) {
        const std::optional<StageRecipe> next = Eased(t.recipe, t.easings);
        if (!next) break;
        if (Generate(*next).text.empty()) {  // no sound board that way: the next easing
            ++t.easings;
            continue;
        }
        // Taken over only after a board was laid out, so the row on trial is one that Generate
        // could turn into a text.
        t.recipe = *next;
        eased = true;
        ++done;
    }
    // False only when no attempt gave a board; the row is then as it was.
    return eased;
}

std::optional<TableResult> ReadTable(const std::string& path, std::string& text) {
    const std::optional<std::string> read = ReadFile(path);
    if (!read) {
        std::cerr << "ferrumo-stagetune: cannot read " << path << '\n';
        return std::nullopt;
    }
    // The raw text goes back to the caller as well, because RewriteTable needs it to keep comments
    // and untouched rows.
    text = *read;
    TableResult table = ReadStageTable(text);
    if (!table.error.empty()) {
        std::cerr << "ferrumo-stagetune: " << path << ": " << table.error << '\n';
        return std::nullopt;
    }
    return table;
}

// The rate file with the given stages' rates replaced and the others kept.
void WriteRates(const std::string& path, const std::map<int, Measure>& fresh) {
    // Old rates go in first and fresh ones over them, so a run on a few named stages does not lose
    // the rates of the others. A rate file that cannot be read counts as empty.
    std::map<int, Measure> merged;
    if (const std::optional<std::string> old = ReadFile(path))
        for (const auto& [stage, rw] : ReadWinRates(*old)) merged[stage] = FromRates(rw);
    for (const auto& [stage, m] : fresh) merged[stage] = m;
    WriteFile(path, WinRatesCsv(merged));
}

// --stars: the texts as they are played, the free rows' stars set from those runs, and each new text
// played again; a stage keeps its new stars only while it still reaches the bar.
int StarsOnly(const Options& o) {
    std::string                      tableText;
    const std::optional<TableResult> table = ReadTable(o.table, tableText);
    if (!table) return 1;
    const auto keptFile = [&](const int stage) {
        return (fs::path(o.out) / fmt::format("stage{}.txt", stage)).string();
    };
    std::map<int, StageRecipe>               rows;
    std::vector<std::pair<int, std::string>> pending;
    // Pinned rows are left out because their stars may not change, so this mode does not play them
    // either.
    for (const StageRecipe& recipe : table->rows)
        if (!recipe.placeholder() && !Pinned(recipe.stage) &&
            (o.only.empty() || o.only.contains(recipe.stage))) {
            rows[recipe.stage] = recipe;
            pending.emplace_back(recipe.stage, keptFile(recipe.stage));
        }
    std::cerr << fmt::format("as they are: {} stages\n", pending.size());
    // Starts with the rates of the texts as they are. An entry is replaced further down only when
    // the stage's new text is kept.
    std::map<int, Measure> final = MeasureAll(pending, o.jobs);
    const fs::path trials = fs::temp_directory_path() / fmt::format("ferrumo-stagetune-stars-{}", getpid());
    fs::create_directories(trials);
    std::map<int, StageRecipe>               trial;
    std::map<int, std::string>               trialText;
    std::vector<std::pair<int, std::string>> again;
    for (const auto& [stage, recipe] : rows) {
        const std::optional<StageRecipe> restarred = WithStarsFromRuns(recipe, final[stage]);
        // Stars that come out the same need no second play. This also ensures that the old and new
        // stars differ, which the test after KeptStars depends on.
        if (!restarred || restarred->stars == recipe.stars) continue;
        const Generated g = Generate(*restarred);
        const fs::path  file = trials / fmt::format("stage{}.txt", stage);
        // A stage that fails here or at the next write is skipped, and keeps its text, row and
        // first rate.
        if (g.text.empty()) {
            std::cerr << "ferrumo-stagetune: " << g.error << '\n';
            continue;
        }
        if (!WriteFile(file, g.text)) {
            std::cerr << "ferrumo-stagetune: cannot write " << file.string() << '\n';
            continue;
        }
        trial[stage] = *restarred;
        trialText[stage] = g.text;
        again.emplace_back(stage, file.string());
    }
    std::cerr << fmt::format("with new stars: {} stages\n", again.size());
    std::vector<StageRecipe> changed;
    for (const auto& [stage, m] : MeasureAll(again, o.jobs)) {
        const StageRecipe kept = KeptStars(rows[stage], trial[stage], m);
        // KeptStars gives back either the old row or the trial row, and their stars tell which.
        if (kept.stars != trial[stage].stars) {
            std::cerr << fmt::format("stage {}: keeps its stars, the new ones fall below the bar\n", stage);
            continue;
        }
        // The text is written first, and the rate and table row follow only if that worked, so the
        // three do not drift apart.
        if (!WriteFile(keptFile(stage), trialText[stage])) {
            std::cerr << "ferrumo-stagetune: cannot write " << keptFile(stage) << '\n';
            continue;
        }
        final[stage] = m;
        changed.push_back(kept);
    }
    std::error_code ec;
    fs::remove_all(trials, ec);
    // Only the rows in changed are rewritten; with none, the text goes back as it was read.
    WriteFile(o.table, RewriteTable(tableText, changed));
    WriteRates(o.rates, final);
    std::cerr << fmt::format("{} stages have new stars\n", changed.size());
    return 0;
}

int Tune(const Options& o) {
    std::string                      tableText;
    const std::optional<TableResult> read = ReadTable(o.table, tableText);
    if (!read) return 1;
    const TableResult&   table = *read;
    std::map<int, Tuned> tuned;
    for (const StageRecipe& recipe : table.rows)
        if (!recipe.placeholder() && (o.only.empty() || o.only.contains(recipe.stage)))
            tuned[recipe.stage] = {.recipe = recipe, .best = recipe, .bestMeasure = {}};
    // Stage 1 has its own flag, because it is measured from the kept text and not laid out again.
    bool                   withStageOne = o.only.empty() || o.only.contains(1);
    std::map<int, Measure> final;
    if (!o.start.empty()) {
        const std::optional<std::string> rates = ReadFile(o.start);
        if (!rates) {
            std::cerr << "ferrumo-stagetune: cannot read " << o.start << '\n';
            return 1;
        }
        // The texts as they are keep their rates: a row at the bar is done, one below it is eased
        // before the first round, and the eased text replaces it only if it is won more often.
        for (const auto& [stage, rw] : ReadWinRates(*rates)) {
            // A rate from the start file takes the place of playing stage 1.
            if (stage == 1 && withStageOne) {
                final[1] = FromRates(rw);
                withStageOne = false;
            }
            if (!tuned.contains(stage)) continue;
            Tuned& t = tuned[stage];
            t.bestMeasure = final[stage] = FromRates(rw);
            t.measured = true;
            // Wins over runs of at least 0.3, in whole numbers to avoid rounding: 15 of 50
            // compares 150 with 150 and is at the bar.
            if (rw[1] * 10 >= rw[0] * 3) {
                t.done = true;
                continue;
            }
            // The rate file does not tell how many runs met the goal, so Decide gets 50 runs that
            // all failed. These give no stars and put the row in the hardest group, which means up
            // to three easings before the first round.
            Measure none;
            none.runs.resize(static_cast<std::size_t>(kTuneRuns));
            Decide(t, none, 0);
        }
    }
    std::string currentTable = tableText;
    // The texts on trial are written aside: the stage folder holds the best text of each stage
    // at every point, with its rate in the rate file.
    const fs::path trials = fs::temp_directory_path() / fmt::format("ferrumo-stagetune-trials-{}", getpid());
    if (!o.measureOnly) fs::create_directories(trials);
    const auto keptFile = [&](const int stage) {
        return (fs::path(o.out) / fmt::format("stage{}.txt", stage)).string();
    };
    // When only measuring, and for stage 1, the kept text itself is played. Every other stage is
    // played from the trial folder, so an attempt does not overwrite the best text.
    const auto fileOf = [&](const int stage) {
        return o.measureOnly || stage == 1 ? keptFile(stage)
                                           : (trials / fmt::format("stage{}.txt", stage)).string();
    };
    for (int round = 0; round < o.rounds; ++round) {
        std::vector<std::pair<int, std::string>> pending;
        if (round == 0 && withStageOne) pending.emplace_back(1, fileOf(1));
        for (auto& [stage, t] : tuned) {
            if (t.done) continue;
            if (!o.measureOnly) {
                // Laid out from the row on trial in each round, since Decide may have changed its
                // stars or its layout after the last one.
                const Generated g = Generate(t.recipe);
                if (g.text.empty() || !WriteFile(fileOf(stage), g.text)) {
                    std::cerr << "ferrumo-stagetune: " << g.error << '\n';
                    return 1;
                }
            }
            pending.emplace_back(stage, fileOf(stage));
        }
        // Ends the loop early once every stage is done. When only measuring, that is right after
        // the first round.
        if (pending.empty()) break;
        std::cerr << fmt::format("round {}: {} stages\n", round, pending.size());
        const std::map<int, Measure> measures = MeasureAll(pending, o.jobs);
        for (const auto& [stage, m] : measures) {
            if (stage == 1) {
                final[1] = m;
                continue;
            }
            Tuned& t = tuned[stage];
            if (o.measureOnly) {
                final[stage] = m;
                t.done = true;
                continue;
            }
            // Strictly more wins are needed, so on a tie the earlier row stays.
            const bool better = !t.measured || m.Wins() > t.bestMeasure.Wins();
            if (better) {
                t.best = t.recipe;
                // The rate to be written follows the best row and not the latest attempt.
                t.bestMeasure = final[stage] = m;
                t.measured = true;
            }
            // Must come after the best row is recorded: Decide changes t.recipe, while m belongs
            // to the row as it was played.
            if (!Decide(t, m, round)) {
                std::cerr << fmt::format("stage {}: nothing left to ease\n", stage);
                t.done = true;
            }
            // A row finished here changed only stars 2 and 3, which no win depends on.
            if (t.done && better) t.best = t.recipe;
        }
        if (!o.measureOnly) {
            // Takes every tuned stage and not only those played in this round, each with its best
            // row so far.
            std::vector<StageRecipe> rows;
            for (const auto& [stage, t] : tuned) {
                rows.push_back(t.best);
                const Generated g = Generate(t.best);
                if (!g.text.empty()) WriteFile(keptFile(stage), g.text);
            }
            // Starts from the text as first read, whose line numbers the rows carry, so no round
            // builds on the output of the one before.
            currentTable = RewriteTable(tableText, rows);
            WriteFile(o.table, currentTable);
        }
        // Written after every round, so a run that is stopped midway leaves the rates of the
        // rounds already finished.
        WriteRates(o.rates, final);
    }
    if (!o.measureOnly) {
        std::error_code ec;
        fs::remove_all(trials, ec);
    }
    int below = 0;
    for (const auto& [stage, m] : final)
        if (stage != 1 && m.WinRate() < kWinBar) {
            std::cerr << "below the bar: " << Line(stage, m) << '\n';
            ++below;
        }
    return below == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        // --help is recognised only as the sole argument; next to others it counts as a bad
        // argument.
        if (args.size() == 1 && args[0] == "--help") {
            std::cout << Usage();
            return 0;
        }
        const std::optional<Options> o = ParseArgs(args);
        if (!o) {
            std::cerr << "ferrumo-stagetune: bad arguments\n" << Usage();
            // Bad arguments exit with 2, which sets them apart from the 1 used for failures and
            // for stages below the bar.
            return 2;
        }
        // --play comes first: in a worker process it takes precedence over every other mode.
        return o->play ? Play(*o->play) : o->starsOnly ? StarsOnly(*o) : Tune(*o);
    } catch (const std::exception& e) {
        std::cerr << "ferrumo-stagetune: " << e.what() << '\n';
        return 1;
    }
}
