// ferrumo-sim end to end: the built binary on small stage files (the exact board after a scripted
// swap, the same output for the same seed, refusals), and the same program in-process where a test
// needs to hold the falling cycle.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Sim.h"
#include "board/LevelManager.h"

namespace sim {
namespace {

using Json = nlohmann::json;

const std::string kStages = std::string(FERRUMO_FIXTURES) + "/stages/";
// 3 x 4, every piece preset, no generator: nothing refills what a match clears.
const std::string kNoRefill = kStages + "stage_no_refill_line.txt";
const std::string kStage1 = kStages + "stage1.txt";  // 5 x 6, generators on the top row, 4 moves

// The fixture's pieces by preset colour index, rows from the top.
const std::vector<std::string> kNoRefillLayout = {"abc", "bca", "cab", "ada"};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream       in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<Json> JsonLines(const std::string& text) {
    std::vector<Json> out;
    for (const std::string& line : Lines(text)) out.push_back(Json::parse(line));
    return out;
}

// Everything but the CPU time, which no two runs share.
std::vector<Json> Comparable(std::vector<Json> runs) {
    for (Json& run : runs) run.erase("cpuSeconds");
    return runs;
}

struct ToolRun {
    int         exitStatus = -1;  // -1 when the tool did not exit normally (a crash)
    std::string out;
    std::string err;
};

#ifdef FERRUMO_SIM_TOOL
ToolRun RunTool(const std::string& args) {
    ToolRun run;
    // Suites run side by side: every run gets its own file.
    static int        runs = 0;
    const std::string errFile = ::testing::TempDir() + "ferrumo_sim_stderr_" + std::to_string(getpid()) +
                                "_" + std::to_string(++runs) + ".txt";
    const std::string command = std::string("'") + FERRUMO_SIM_TOOL + "' " + args + " 2>'" + errFile + "'";
    std::FILE*        pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
    const int status = pclose(pipe);
    if (WIFEXITED(status)) run.exitStatus = WEXITSTATUS(status);
    std::ifstream err(errFile, std::ios::binary);
    run.err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
    std::remove(errFile.c_str());
    return run;
}
#else
ToolRun RunTool(const std::string&) {
    ADD_FAILURE() << "tools/sim/CMakeLists.txt did not hand over the tool's path";
    return {};
}
#endif

ToolRun RunInProcess(const std::vector<std::string>& args, const SimHooks& hooks = {}) {
    std::ostringstream out, err;
    ToolRun            run;
    run.exitStatus = RunSim(args, out, err, hooks);
    run.out = out.str();
    run.err = err.str();
    return run;
}

Json Cell(const Json& colour, const char* item = "NONE") {
    if (colour.is_null()) return {{"square", "EMPTY"}, {"item", nullptr}, {"color", nullptr}};
    return {{"square", "EMPTY"}, {"item", item}, {"color", colour}};
}

// The game draws which colour each preset index stands for; read it off the untouched board.
std::map<char, Json> ColoursOf(const Json& board) {
    std::map<char, Json> colours;
    for (std::size_t row = 0; row < kNoRefillLayout.size(); ++row)
        for (std::size_t col = 0; col < kNoRefillLayout[row].size(); ++col) {
            const Json& cell = board.at(row).at(col);
            EXPECT_EQ(cell.at("item"), "NONE");
            const auto [at, added] = colours.emplace(kNoRefillLayout[row][col], cell.at("color"));
            EXPECT_EQ(at->second, cell.at("color")) << "one preset index, two colours";
        }
    EXPECT_EQ(colours.size(), 4u);
    return colours;
}

TEST(SimTool, AScriptedSwapOnABoardThatDoesNotRefillGivesTheExactBoard) {
    const ToolRun before = RunTool("'" + kNoRefill + "' --seed 5");
    ASSERT_EQ(before.exitStatus, 0) << before.err;
    const std::map<char, Json> c = ColoursOf(JsonLines(before.out).at(0).at("board"));

    // The bottom row's "d" goes up: "a a a" clears, every column drops a cell, the top row empties.
    const ToolRun after = RunTool("'" + kNoRefill + "' --seed 5 --swap 3,1,up --shows skip");
    ASSERT_EQ(after.exitStatus, 0) << after.err;
    EXPECT_EQ(after.err, "");
    const std::vector<Json> runs = JsonLines(after.out);
    ASSERT_EQ(runs.size(), 1u);
    const Json& run = runs[0];
    const Json  expectedBoard = {
         {Cell(nullptr), Cell(nullptr), Cell(nullptr)},
         {Cell(c.at('a')), Cell(c.at('b')), Cell(c.at('c'))},
         {Cell(c.at('b')), Cell(c.at('c')), Cell(c.at('a'))},
         {Cell(c.at('c')), Cell(c.at('d')), Cell(c.at('b'))},
    };
    EXPECT_EQ(run.at("board"), expectedBoard);
    ASSERT_EQ(run.at("moves").size(), 1u);
    const Json& move = run.at("moves")[0];
    EXPECT_EQ(move.at("swap"), "3,1,up");
    EXPECT_EQ(move.at("kept"), true);
    EXPECT_EQ(move.at("score"), 30);
    EXPECT_GT(move.at("frames").get<long>(), 0);
    EXPECT_EQ(run.at("file"), kNoRefill);
    EXPECT_EQ(run.at("seed"), 5);
    EXPECT_EQ(run.at("shows"), "skip");
    EXPECT_EQ(run.at("score"), 30);
    EXPECT_EQ(run.at("limit"), 10);
    EXPECT_EQ(run.at("movesLeft"), 9);
    EXPECT_EQ(run.at("state"), "Playing");
    EXPECT_EQ(run.at("stars"), 1);  // 30 reaches the first of 30/60/90
    EXPECT_EQ(run.at("goals"), Json::parse(R"([{"goal": "SCORE", "remaining": 0}])"));
    EXPECT_FALSE(run.contains("stalledMove"));
}

TEST(SimTool, AToolGrantedAndUsedAfterTheSwapsHitsItsSquaresAndCostsNoMove) {
    const ToolRun before = RunTool("'" + kNoRefill + "' --seed 5");
    ASSERT_EQ(before.exitStatus, 0) << before.err;
    const std::map<char, Json> c = ColoursOf(JsonLines(before.out).at(0).at("board"));

    // The large bomb on (1, 1) takes the 3 x 3 block around it and the cell two below; nothing refills.
    const ToolRun run = RunTool("'" + kNoRefill + "' --seed 5 --tool PackageInGame,1,1 --shows skip");
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const Json line = JsonLines(run.out).at(0);
    const Json expectedBoard = {
        {Cell(nullptr), Cell(nullptr), Cell(nullptr)},
        {Cell(nullptr), Cell(nullptr), Cell(nullptr)},
        {Cell(nullptr), Cell(nullptr), Cell(nullptr)},
        {Cell(c.at('a')), Cell(nullptr), Cell(c.at('a'))},
    };
    EXPECT_EQ(line.at("board"), expectedBoard);
    EXPECT_EQ(line.at("movesLeft"), 10);
    EXPECT_EQ(line.at("moves").size(), 0u);
    EXPECT_GT(line.at("score").get<int>(), 0);
    EXPECT_FALSE(line.contains("stalledMove"));
}

TEST(SimTool, ASwapThatLinesUpNothingIsUndoneAndCostsNoMove) {
    const ToolRun before = RunTool("'" + kNoRefill + "' --seed 5");
    const ToolRun after = RunTool("'" + kNoRefill + "' --seed 5 --swap 0,0,right");
    ASSERT_EQ(after.exitStatus, 0) << after.err;
    const Json run = JsonLines(after.out).at(0);
    EXPECT_EQ(run.at("moves")[0].at("kept"), false);
    EXPECT_EQ(run.at("movesLeft"), 10);
    EXPECT_EQ(run.at("board"), JsonLines(before.out).at(0).at("board"));
}

TEST(SimTool, TheSameSeedGivesTheSameOutputInAFreshProcessAndInOneProcess) {
    const std::vector<std::string> args = {kStage1, "--seed", "7", "--bot", "4", "--swap", "1,0,right"};
    std::string                    joined;
    for (const std::string& a : args) joined += "'" + a + "' ";
    const ToolRun first = RunTool(joined);
    const ToolRun second = RunTool(joined);
    ASSERT_EQ(first.exitStatus, 0) << first.err;
    const std::vector<Json> reference = Comparable(JsonLines(first.out));
    ASSERT_EQ(reference.size(), 1u);
    EXPECT_EQ(Comparable(JsonLines(second.out)), reference);
    // Twice in one process: nothing of the first run may leak into the second.
    EXPECT_EQ(Comparable(JsonLines(RunInProcess(args).out)), reference);
    EXPECT_EQ(Comparable(JsonLines(RunInProcess(args).out)), reference);

    ToolRun other = RunTool("'" + kStage1 + "' --seed 8 --bot 4 --swap 1,0,right");
    EXPECT_NE(Comparable(JsonLines(other.out)).at(0).at("board"), reference[0].at("board"));
}

TEST(SimTool, TheBotPlaysToTheStagesEndAndRunsAddUpInTheSummary) {
    const ToolRun run = RunTool("'" + kStage1 + "' --seed 3 --bot 50 --runs 3 --shows skip");
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const std::vector<Json> lines = JsonLines(run.out);
    ASSERT_EQ(lines.size(), 4u);
    double scores = 0, stars = 0;
    int    wins = 0;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Json& r = lines[static_cast<std::size_t>(i)];
        EXPECT_EQ(r.at("seed"), 3 + i);
        EXPECT_EQ(r.at("shows"), "skip");
        // Four moves and the stage is over, though the bot may play fifty: won with a star, after the
        // pre-win sequence (which may set off specials for more points), or lost without one.
        EXPECT_EQ(r.at("moves").size(), 4u);
        EXPECT_EQ(r.at("movesLeft"), 0);
        for (const Json& m : r.at("moves")) EXPECT_TRUE(m.at("kept").get<bool>());
        EXPECT_GE(r.at("score").get<int>(), r.at("moves").back().at("score").get<int>());
        const bool won = r.at("state") == "Win";
        EXPECT_TRUE(won || r.at("state") == "PreFailed") << r.at("state");
        EXPECT_EQ(won, r.at("stars").get<int>() >= 1);
        EXPECT_EQ(won, r.at("score").get<int>() >= 50);
        wins += won;
        EXPECT_EQ(r.at("board").size(), 6u);
        EXPECT_EQ(r.at("board")[0].size(), 5u);
        scores += r.at("score").get<double>();
        stars += r.at("stars").get<double>();
    }
    const Json& summary = lines[3];
    EXPECT_EQ(summary.at("summary"), true);
    EXPECT_EQ(summary.at("runs"), 3);
    EXPECT_EQ(summary.at("wins"), wins);
    EXPECT_DOUBLE_EQ(summary.at("winRate").get<double>(), wins / 3.0);
    EXPECT_DOUBLE_EQ(summary.at("meanScore").get<double>(), scores / 3);
    EXPECT_DOUBLE_EQ(summary.at("meanStars").get<double>(), stars / 3);
    EXPECT_EQ(summary.at("stalls"), 0);
}

// Each of the bot's moves is the one the game's hint shows on the board the move starts from.
TEST(SimTool, TheBotPlaysTheMoveTheHintShows) {
    const ToolRun run = RunInProcess({kStage1, "--seed", "6", "--bot", "4", "--shows", "skip"});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const Json moves = JsonLines(run.out).at(0).at("moves");
    ASSERT_EQ(moves.size(), 4u);
    HeadlessPlay::Options options;
    options.stageFile = kStage1;
    options.seed = 6;
    options.shows = Shows::Skip;
    HeadlessPlay play(std::move(options));
    ASSERT_TRUE(play.opened());
    ASSERT_TRUE(play.WaitForPlay());
    for (const Json& move : moves) {
        const std::optional<Swap> hint = ChooseHintMove(play.level());
        ASSERT_TRUE(hint.has_value());
        EXPECT_EQ(move.at("swap"), SwapText(*hint));
        EXPECT_TRUE(play.Play(*hint).kept);
    }
}

// The game judges the stage: the blocks' stage is won by its first move, its three moves left turned
// into bonus stripes before the report, which gives the game's own state, stars and goal counts.
TEST(SimTool, AStageWonEarlyIsReportedAsTheGameEndsIt) {
    const std::string file = ::testing::TempDir() + "sim_blocks_" + std::to_string(getpid()) + ".txt";
    std::ofstream(file, std::ios::binary)
        << "MODE 3\nSIZE 5/4\nLIMIT 0/4\nCOLOR LIMIT 4\nSTARS 30/60/90\n"
           "1,0,0,0,0,0,0,0 1,0,0,0,1,0,0,0 1,0,0,0,2,0,0,0 1,0,0,0,0,0,0,0 1,0,0,0,1,0,0,0\n"
           "1,0,0,0,1,0,0,0 1,0,0,0,2,0,0,0 1,0,0,0,0,0,0,0 1,0,0,0,1,0,0,0 1,0,0,0,2,0,0,0\n"
           "1,0,0,0,2,0,0,0 1,0,0,0,0,0,0,0 1,0,0,0,1,0,0,0 1,0,0,0,2,0,0,0 1,0,0,0,0,0,0,0\n"
           "2,0,0,0,0,0,0,0 2,0,0,0,0,0,0,0 2,0,0,0,3,0,0,0 1,0,0,0,0,0,0,0 1,0,0,0,3,0,0,0\n";
    const ToolRun run = RunInProcess({file, "--seed", "4", "--swap", "3,2,right", "--shows", "skip"});
    std::remove(file.c_str());
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const Json r = JsonLines(run.out).at(0);
    EXPECT_EQ(r.at("state"), "Win");
    EXPECT_EQ(r.at("stars"), 3);
    EXPECT_EQ(r.at("movesLeft"), 0);
    EXPECT_GE(r.at("score").get<int>(), 30 + 3 * 1000);
    EXPECT_EQ(r.at("goals"), Json::parse(R"([{"goal": "BLOCKS", "remaining": 0}])"));
    EXPECT_EQ(r.at("moves").at(0).at("score"), 30);
}

// Every companion's skill charges from the bot's clears on a 6 x 6 stage, fires and lets the board
// settle; without --friend no companion plays.
TEST(SimTool, AChosenCompanionChargesAndFiresItsSkill) {
    const std::string stage = kStages + "stage_6x6_skill_charge.txt";
    for (int id = 1; id <= 8; ++id)
        for (const char* shows : {"play", "skip"}) {
            SCOPED_TRACE(std::to_string(id) + " " + shows);
            const ToolRun run = RunTool("'" + stage + "' --seed 3 --bot 15 --shows " + std::string(shows) +
                                        " --friend " + std::to_string(id));
            ASSERT_EQ(run.exitStatus, 0) << run.err;
            const Json r = JsonLines(run.out).at(0);
            EXPECT_FALSE(r.contains("stalledMove"));
            EXPECT_EQ(r.at("moves").size(), 15u);
            const Json& skill = r.at("skill");
            EXPECT_EQ(skill.at("friend"), id);
            EXPECT_GE(skill.at("fired").get<int>(), 1);
            EXPECT_LT(skill.at("charge").get<int>(), skill.at("required").get<int>());
            EXPECT_EQ(run.err.find("(ERROR)"), std::string::npos) << run.err;
        }
    const ToolRun none = RunTool("'" + stage + "' --seed 3 --bot 2");
    ASSERT_EQ(none.exitStatus, 0) << none.err;
    EXPECT_EQ(JsonLines(none.out).at(0).at("skill"),
              Json::parse(R"({"friend": 0, "charge": 0, "required": 0, "fired": 0})"));
}

TEST(SimTool, RefusedStageTextsAndBadArgumentsExitOneWithOneLine) {
    const std::string refused = kStages + "stage_triple_block_base.txt";
    const struct {
        std::string args;
        std::string error;  // the start of the line after "ferrumo-sim: "
    } cases[] = {
        {"'" + refused + "'", refused + ": stage text refused, line 12: cell 2 of board row 2: base 16"},
        {"'" + kStages + "no_such_stage.txt'", kStages + "no_such_stage.txt: cannot read the file"},
        {"", "no stage file given"},
        {"'" + kNoRefill + "' '" + kStage1 + "'", "more than one stage file"},
        {"'" + kNoRefill + "' --swap 1,2,sideways", "bad value for --swap: 1,2,sideways"},
        {"'" + kNoRefill + "' --swap 1,2", "bad value for --swap: 1,2"},
        {"'" + kNoRefill + "' --swap 4,0,up", "--swap 4,0,up: the cell is off the 3 x 4 board"},
        {"'" + kNoRefill + "' --bot -1", "bad value for --bot: -1"},
        {"'" + kNoRefill + "' --runs 0", "bad value for --runs: 0"},
        {"'" + kNoRefill + "' --seed x", "bad value for --seed: x"},
        {"'" + kNoRefill + "' --shows some", "bad value for --shows: some"},
        {"'" + kNoRefill + "' --friend 9", "bad value for --friend: 9"},
        {"'" + kNoRefill + "' --friend 0", "bad value for --friend: 0"},
        {"'" + kNoRefill + "' --bot", "--bot needs a value"},
        {"'" + kNoRefill + "' --fast", "unknown option: --fast"},
        {"'" + kNoRefill + "' --tool Hand,1,1", "bad value for --tool: Hand,1,1"},
        {"'" + kNoRefill + "' --tool StripesInGame,1", "bad value for --tool: StripesInGame,1"},
        {"'" + kNoRefill + "' --tool BombOrigin,0,3",
         "--tool BombOrigin,0,3: the cell is off the 3 x 4 board"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const ToolRun run = RunTool(c.args);
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_EQ(run.out, "");
        const std::vector<std::string> lines = Lines(run.err);
        ASSERT_EQ(lines.size(), 1u) << run.err;
        EXPECT_EQ(lines[0].rfind("ferrumo-sim: " + c.error, 0), 0u) << lines[0];
    }
}

// A companion skill show that does not end holds the falling cycle past the bound (shortened
// here). Moves are counted over all runs of the program.
SimHooks HoldTheCycleOnMove(const int heldMove) {
    SimHooks hooks;
    hooks.settleSeconds = 10;
    hooks.afterRelease = [heldMove, moves = std::make_shared<int>(0)](game::LevelManager& level) {
        if ((*moves)++ != heldMove) return;
        level.friend_on_skill = true;
        level.friend_skill_animationing = true;
    };
    return hooks;
}

TEST(SimTool, AMoveThatNeverGivesTouchBackExitsThreeAndSaysWhichMove) {
    const ToolRun run =
        RunInProcess({kStage1, "--seed", "2", "--bot", "3", "--runs", "2"}, HoldTheCycleOnMove(1));
    EXPECT_EQ(run.exitStatus, kSimStalled);
    const std::vector<Json> lines = JsonLines(run.out);
    ASSERT_EQ(lines.size(), 3u);
    // The hook holds the second move of the first run only; the second run plays on.
    EXPECT_EQ(lines[0].at("stalledMove"), 1);
    EXPECT_EQ(lines[0].at("moves").size(), 2u);
    EXPECT_GE(lines[0].at("virtualSeconds").get<double>(), 10.0);
    EXPECT_FALSE(lines[1].contains("stalledMove"));
    EXPECT_EQ(lines[1].at("moves").size(), 3u);
    EXPECT_EQ(lines[2].at("stalls"), 1);
}

TEST(SimTool, HelpExplainsTheOptionsAndExitsZero) {
    const ToolRun run = RunTool("--help");
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_NE(
        run.out.find("ferrumo-sim STAGE_FILE [--seed N] [--swap R,C,DIR]... [--bot N] [--shows skip|play]"),
        std::string::npos);
}

}  // namespace
}  // namespace sim
