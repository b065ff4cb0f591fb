// A seeded game played over many moves ends on the same board, score and log every time: the engine's
// frame passes may get faster, never different.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/Item.h"
#include "board/LevelManager.h"
#include "board/Square.h"
#include "engine/core/SceneManager.h"
#include "engine/headless/Harness.h"
#include "foundation/GameSession.h"
#include "foundation/SoundSetup.h"
#include "foundation/debug/DebugSettings.h"
#include "scenes/GameScene.h"
#include "support/SeededBot.h"

namespace game {
namespace {

using testing::BoardText;
using testing::FirstLineSwap;

// Plays each recorded case in a headless harness and compares the end state with values stored in
// the test. NineByNine turns a list of obstacles into stage text; Play writes that text to a file,
// opens the game scene on it, makes the swaps FirstLineSwap offers and gathers an Outcome. The
// board is compared as text, the log as a line count and a hash, so log lines in another order
// show up even when the final board agrees. The stored values belong to one combination of seed,
// stage text, log switches and choice of swaps.
constexpr int kSide = 9;

// A cell of the stage text other than a plain one, at a place of the board.
struct Obstacle {
    int         col, row;
    const char* cell;
};

// A 9 x 9 stage of five colours whose top row makes pieces, with the obstacles given.
std::string NineByNine(const std::vector<Obstacle>& obstacles) {
    // Cells lie row by row: column 1 of row 2 is at 1 + 2 * 9 = 19.
    std::vector<std::string> cells(kSide * kSide);
    for (int row = 0; row < kSide; ++row)
        for (int col = 0; col < kSide; ++col)
            cells[col + row * kSide] = row == 0 ? "1,0,0,1,10,0,0,0" : "1,0,0,0,10,0,0,0";
    // An obstacle replaces the whole text of its cell, so it has to come after the plain fill; of
    // two at one place the later wins.
    for (const Obstacle& o : obstacles) cells[o.col + o.row * kSide] = o.cell;
    std::string text = "MODE 0\nSIZE 9/9\nLIMIT 0/500\nCOLOR LIMIT 5\nSTARS 100/200/300\n";
    for (int row = 0; row < kSide; ++row) {
        for (int col = 0; col < kSide; ++col) text += (col ? " " : "") + cells[col + row * kSide];
        text += "\n";
    }
    return text;
}

// 64-bit FNV-1a over the lines in order. The newline added to each line is hashed too, so "ab",
// "c" and "a", "bc" give different input, and the cast stops bytes above 127 from being
// sign-extended where char is signed.
std::uint64_t Fnv1a(const std::vector<std::string>& lines) {
    std::uint64_t h = 14695981039346656037ull;
    for (const std::string& line : lines)
        for (const char c : line + "\n") h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return h;
}

// The cases below fill this by position, so a field moved or inserted here shifts their values.
struct Outcome {
    int           moves = 0;
    int           score = 0;
    int           limit = 0;
    std::string   board;
    std::size_t   logLines = 0;
    std::uint64_t logHash = 0;
};

// Every optional board and fall line on for the run, so the log pins the order of what happened.
void TurnOnAllBoardLogLines(DebugSettings& debug) {
    debug.stage_create = debug.target_count = true;
    debug.immediately_DestroyBlock = debug.immediately_DestroyMatchBlock = true;
    debug.fall = true;
}

Outcome Play(const std::string& stage, std::uint64_t seed, int moves) {
    fe::Harness::Options options;
    options.seed = seed;
    fe::Harness harness(options);
    TurnOnAllBoardLogLines(DebugSettings::Current());
    const std::string path = (harness.dataDir() / "stage_seeded.txt").string();
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the scene is built from it.
    std::ofstream(path, std::ios::binary) << stage;
    Outcome out;
    // ASSERT macros need a void function, so a refused stage is reported with ADD_FAILURE and an
    // Outcome of zero moves goes back.
    if (!BuildGameScene(fe::SceneManager::GetActiveScene(), path)) {
        ADD_FAILURE() << "the stage was refused";
        return out;
    }
    LevelManager& level = *LevelManager::THIS();
    BuildSoundObject(fe::SceneManager::GetActiveScene());
    EXPECT_TRUE(harness.RunUntil([&] { return level.GameStatus == GameState::Playing; }, 600));
    // Counts only settled moves: either break skips the increment, so a board with no swap left
    // after 37 moves returns 37.
    for (; out.moves < moves; ++out.moves) {
        const auto swap = FirstLineSwap(level);
        if (!swap) break;
        swap->first->item->SwitchObject(swap->second->item.get());
        // One frame runs between the swap and the first look at dragBlocked, the lock that is held
        // while the board is moving.
        harness.Step(1);
        if (!harness.RunUntil([&] { return !level.dragBlocked; }, 1200)) {
            ADD_FAILURE() << "move " << out.moves << " never settled";
            break;
        }
    }
    // Everything is copied into out here, while the harness is still alive; it is destroyed on
    // return.
    out.score = GameSession::Current().score;
    out.limit = level.limit;
    out.board = BoardText(level);
    out.logLines = fe::Harness::LogLines().size();
    out.logHash = Fnv1a(fe::Harness::LogLines());
    return out;
}

// expected.moves is input as well as result: it is the number of moves Play is asked for.
struct SeededCase {
    const char*           name;
    std::vector<Obstacle> obstacles;
    std::uint64_t         seed;
    Outcome               expected;
};

TEST(SeededPlay, ManyMovesEndOnTheRecordedBoardScoreAndLog) {
    const SeededCase cases[] = {
        {"plain",
         {},
         7,
         {120, 11680, 380,
          "1:3/0 1:4/0 1:1/0 1:4/0 1:0/0 1:3/0 1:1/0 1:0/0 1:0/0\n"
          "1:3/0 1:0/0 1:5/0 1:5/0 1:0/0 1:4/0 1:4/0 1:5/0 1:0/0\n"
          "1:5/0 1:4/1 1:1/0 1:5/0 1:1/0 1:5/3 1:0/0 1:5/0 1:5/0\n"
          "1:0/0 1:3/0 1:0/0 1:0/0 1:5/0 1:3/0 1:4/0 1:0/0 1:1/0\n"
          "1:3/0 1:5/0 1:3/0 1:0/0 1:1/0 1:3/0 1:0/0 1:5/0 1:5/0\n"
          "1:5/0 1:5/0 1:3/0 1:4/0 1:4/0 1:5/11 1:1/0 1:3/0 1:1/0\n"
          "1:3/0 1:1/0 1:5/2 1:x/4 1:4/0 1:5/0 1:4/0 1:5/0 1:0/0\n"
          "1:0/0 1:5/0 1:3/0 1:5/0 1:5/0 1:3/0 1:4/0 1:1/3 1:4/0\n"
          "1:1/0 1:1/1 1:0/0 1:3/0 1:1/0 1:5/0 1:5/0 1:1/0 1:0/0\n",
          36485, 0xe0e5aa4a786ab4fdull}},
        {"blocks and ice",
         {{1, 2, "2,0,0,0,10,0,0,0"},
          {2, 2, "5,0,0,0,10,0,0,0"},
          {3, 2, "2,0,0,0,10,0,0,0"},
          {2, 1, "1,0,0,0,0,3,0,0"},  // a package
          {5, 2, "5,0,0,0,10,0,0,0"},
          {6, 1, "1,0,0,0,1,3,0,0"},
          {4, 1, "1,0,0,0,2,1,0,0"},  // a stripe
          {4, 4, "5,0,0,0,10,0,0,0"},
          {1, 6, "1,19,0,0,10,0,0,0"},
          {7, 6, "1,20,0,0,10,0,0,0"},
          {4, 7, "1,22,0,0,10,0,0,0"}},
         11,
         {120, 7850, 380,
          "1:3/0 1:3/0 1:4/0 1:4/0 1:5/0 1:3/0 1:3/0 1:1/0 1:0/0\n"
          "1:5/0 1:0/0 1:0/0 1:1/0 1:3/0 1:5/0 1:4/0 1:0/0 1:0/0\n"
          "1:5/0 1:1/0 1:1/0 1:4/0 1:4/0 1:5/0 1:5/0 1:1/0 1:3/0\n"
          "1:4/0 1:3/3 1:4/0 1:5/0 1:3/0 1:4/0 1:1/0 1:0/11 1:4/0\n"
          "1:0/0 1:0/3 1:3/0 1:1/0 1:4/0 1:1/0 1:4/0 1:5/0 1:4/0\n"
          "1:1/0 1:3/0 1:1/0 1:5/11 1:3/0 1:0/0 1:5/0 1:1/0 1:5/0\n"
          "1:3/0 1:1/0 1:0/0 1:3/0 1:3/0 1:0/0 1:0/0 1:1/0 1:4/0\n"
          "1:0/0 1:4/0 1:0/0 1:4/0 1:5/0 1:4/0 1:4/0 1:3/0 1:4/0\n"
          "1:0/0 1:1/1 1:4/0 1:0/0 1:3/0 1:1/0 1:4/1 1:4/0 1:1/0\n",
          32873, 0x7dbb0afd4e02d684ull}},
    };
    // Each case gets its own harness inside Play. The checks are EXPECTs, so one run reports every
    // value that differs; a limit of 380 is the stage's 500 less the 120 moves.
    for (const SeededCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome got = Play(NineByNine(c.obstacles), c.seed, c.expected.moves);
        EXPECT_EQ(got.moves, c.expected.moves);
        EXPECT_EQ(got.score, c.expected.score);
        EXPECT_EQ(got.limit, c.expected.limit);
        EXPECT_EQ(got.board, c.expected.board);
        EXPECT_EQ(got.logLines, c.expected.logLines);
        EXPECT_EQ(got.logHash, c.expected.logHash);
    }
}

}  // namespace
}  // namespace game
