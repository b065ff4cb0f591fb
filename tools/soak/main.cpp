// ferrumo-soak: many seeded bot games of ferrumo-sim on the shipped stages, in-process, each judged on
// what a sound run must give: its exit status (every move settled) and its log (no "(ERROR)" line but
// those listed as sound, or as a known fault still to mend). See Usage().
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "Sim.h"
#include "engine/core/Log.h"

namespace {

constexpr int         kUsageStatus = 2;
constexpr const char* kBotMoves = "100";  // more than any shipped stage allows

// "(ERROR)" lines a sound run writes, each with why it is sound.
constexpr std::string_view kSoundErrorLines[] = {
    // A --stage-file run opens the board without the map's companion choice; the colour list then
    // starts with colour 0, as the game does for a stage opened that way.
    "(ERROR) no chosen companion for the colour list, colour 0 used",
    // A --stage-file run skips the title's login, which stores whether the daily bonus is due; the
    // scene's start-up script, looking whether to open the daily bonus page, then finds no record.
    "(ERROR) GetDailyBonusAvailable().每日獎勵資料驗證錯誤 : ",
};

// The beginnings of "(ERROR)" lines that the shipped stages still give in bot play: faults of the
// game to mend, shown on every run but not failing it. Remove a line once its fault is mended.
constexpr std::string_view kKnownFaultLines[] = {
    // Stage 2 (two colours on 6 x 6): nearly every refill lines up again, and the cascade reaches the
    // cycle's pass limit (such a move needs 100 to 200 passes to end by itself). Rarely a 9 x 9 stage
    // whose specials go off one after another runs past the limit too (stage 103, seed 5508).
    "(ERROR) The falling cycle ran ",
};

struct Options {
    std::filesystem::path stages;
    std::string           shows = "skip";
    int                   games = 0;
    int                   firstSeed = 1000;
    int                   part = 0;
    int                   parts = 1;
};

int Usage() {
    std::cerr
        << "usage: ferrumo-soak STAGES --games N [--shows skip|play] [--seed S] [--part I/K]\n"
           "  Plays N seeded bot games (seeds S, S + 1, ...; S is 1000 unless given) of ferrumo-sim, in\n"
           "  this process, on the stage texts of STAGES (a folder, or one text), spread evenly across\n"
           "  them in stage order. With --part I/K it plays only the games whose number (0 to N - 1)\n"
           "  leaves I when divided by K. A game fails when ferrumo-sim\n"
           "  does not end with 0 (a move that never settled, a refused text) or its log holds an\n"
           "  \"(ERROR)\" line that a sound run does not write; lines of known faults still to mend are\n"
           "  shown and counted but fail nothing. Exits 0 only when no game failed.\n";
    return kUsageStatus;
}

bool ParseWhole(const std::string_view text, int& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc{} && end == text.data() + text.size();
}

std::optional<Options> ParseArgs(const std::vector<std::string>& args) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool         hasValue = i + 1 < args.size();
        if (a == "--games" && hasValue) {
            if (!ParseWhole(args[++i], o.games) || o.games < 1) return std::nullopt;
        } else if (a == "--seed" && hasValue) {
            if (!ParseWhole(args[++i], o.firstSeed) || o.firstSeed < 0) return std::nullopt;
        } else if (a == "--shows" && hasValue) {
            o.shows = args[++i];
            if (o.shows != "skip" && o.shows != "play") return std::nullopt;
        } else if (a == "--part" && hasValue) {
            const std::string& v = args[++i];
            const std::size_t  slash = v.find('/');
            if (slash == std::string::npos || !ParseWhole(std::string_view(v).substr(0, slash), o.part) ||
                !ParseWhole(std::string_view(v).substr(slash + 1), o.parts) || o.parts < 1 || o.part < 0 ||
                o.part >= o.parts)
                return std::nullopt;
        } else if (a.rfind("--", 0) != 0 && o.stages.empty()) {
            o.stages = a;
        } else {
            return std::nullopt;
        }
    }
    if (o.stages.empty() || o.games == 0) return std::nullopt;
    return o;
}

// The number in "stageN.txt"; texts without one (the placeholder) come after every stage.
int StageNumber(const std::filesystem::path& file) {
    const std::string stem = file.stem().string();
    int               n = 0;
    if (stem.rfind("stage", 0) == 0 && ParseWhole(std::string_view(stem).substr(5), n)) return n;
    return 1 << 30;
}

std::vector<std::filesystem::path> StageTexts(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> texts;
    std::error_code                    ec;
    if (std::filesystem::is_regular_file(dir, ec)) return {dir};
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".txt") texts.push_back(entry.path());
    std::ranges::sort(texts, [](const auto& a, const auto& b) {
        return StageNumber(a) != StageNumber(b) ? StageNumber(a) < StageNumber(b) : a < b;
    });
    return texts;
}

enum class LineKind { Sound, KnownFault, Fault };

LineKind Judge(const std::string& line) {
    if (line.find("(ERROR)") == std::string::npos) return LineKind::Sound;
    if (std::ranges::find(kSoundErrorLines, line) != std::end(kSoundErrorLines)) return LineKind::Sound;
    for (const std::string_view known : kKnownFaultLines)
        if (line.starts_with(known)) return LineKind::KnownFault;
    return LineKind::Fault;
}

// Written into the game's log after each move's drag, so a line can be told which move it follows.
constexpr std::string_view kMoveMark = "soak: move ";

struct Tally {
    int played = 0;
    int failed = 0;
    int knownFaultLines = 0;
};

// The run's log goes to a file of its own; the capture the tests read keeps only the current move.
class GameLog {
  public:
    GameLog() : dir_(std::filesystem::temp_directory_path() / ("ferrumo-soak-" + std::to_string(getpid()))) {}
    ~GameLog() {
        fe::Log::SetFileDirectory({});
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    GameLog(const GameLog&) = delete;
    GameLog& operator=(const GameLog&) = delete;

    void Start() {
        fe::Log::SetFileDirectory({});
        std::error_code ec;
        std::filesystem::remove(dir_ / "ferrumo.log", ec);
        fe::Log::SetFileDirectory(dir_);
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::ifstream            in(dir_ / "ferrumo.log");
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

  private:
    std::filesystem::path dir_;
};

// One game; what went wrong (and each known fault) on err.
void PlayGame(const std::filesystem::path& text, const int seed, const std::string& shows, GameLog& log,
              Tally& tally) {
    log.Start();
    int           moves = 0;
    sim::SimHooks hooks;
    hooks.afterRelease = [&moves](game::LevelManager&) {
        fe::Log::Write(std::string(kMoveMark) + std::to_string(moves++));
    };
    std::ostringstream out, err;
    const int          status =
        sim::RunSim({text.string(), "--seed", std::to_string(seed), "--bot", kBotMoves, "--shows", shows},
                    out, err, hooks);
    const std::string game = text.filename().string() + " seed " + std::to_string(seed) + " shows " + shows;
    bool              ok = true;
    if (status != sim::kSimOk) {
        std::cerr << "soak: " << game << ": ferrumo-sim ended with " << status
                  << (status == sim::kSimStalled ? " (a move never settled)" : "") << "\n"
                  << err.str() << out.str();
        ok = false;
    }
    std::string move = "before the first move";
    for (const std::string& line : log.Lines()) {
        if (line.starts_with(kMoveMark)) {
            move = "move " + line.substr(kMoveMark.size());
            continue;
        }
        const LineKind kind = Judge(line);
        if (kind == LineKind::Sound) continue;
        std::cerr << "soak: " << game << ", " << move
                  << (kind == LineKind::KnownFault ? ": known fault: " : ": ") << line << '\n';
        if (kind == LineKind::KnownFault)
            ++tally.knownFaultLines;
        else
            ok = false;
    }
    ++tally.played;
    if (!ok) ++tally.failed;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = ParseArgs(std::vector<std::string>(argv + 1, argv + argc));
    if (!options) return Usage();
    const std::vector<std::filesystem::path> texts = StageTexts(options->stages);
    if (texts.empty()) {
        std::cerr << "soak: no stage texts in " << options->stages << '\n';
        return 1;
    }
    GameLog log;
    Tally   tally;
    for (int game = options->part; game < options->games; game += options->parts) {
        // Evenly across the catalogue: every text once before any text twice.
        const std::size_t at =
            static_cast<std::size_t>(game) * texts.size() / static_cast<std::size_t>(options->games);
        PlayGame(texts[at % texts.size()], options->firstSeed + game, options->shows, log, tally);
    }
    std::cout << "soak: " << tally.played << " games with shows " << options->shows << ", " << tally.failed
              << " failed, " << tally.knownFaultLines << " known-fault lines\n";
    return tally.failed == 0 ? 0 : 1;
}
