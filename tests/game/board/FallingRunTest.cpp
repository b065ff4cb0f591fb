// One run of the falling cycle from its start to its end: a second request joins the running run,
// the run stops every piece's animation as it starts, the watchdog forces a lost show at its sixth
// poll yet waits for colour-bomb stars in flight, the cells of a pass's groups are kept from the
// marmalades, praise needs three passes while playing, and the settle removes strays and lets
// thriving blocks and infection spread by one cell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "support/BoardFixture.h"

namespace game {
namespace {

using testing::Board;
using testing::DrawnStage;

// The fall fixture (3 x 4, generators on top) in play, with colours that make no match.
void OpenRefill(Board& board) {
    ASSERT_TRUE(board.OpenFixture("stage_fall_straight_refill.txt"));
    board.PaintColours({"123", "231", "312", "021"});
}

TEST(FallingRun, ASecondRequestJoinsTheRunningRunWhichLooksOnceMore) {
    Board board;
    OpenRefill(board);
    LevelManager& level = board.level;
    board.StartCycle();
    EXPECT_TRUE(level.FallingRunning());
    // Asked again while the run settles the board: the same run goes on, and finds the line laid
    // meanwhile before it ends.
    ASSERT_TRUE(
        board.harness.RunUntil([&] { return level.fallingState == FallingState::DetermineAllOver; }, 600));
    ASSERT_TRUE(level.FallingRunning());
    board.PaintColours({"...", "...", "...", "000"});
    const std::vector<fe::Ref<Item>> line = {*board.PieceAt(0, 3), *board.PieceAt(1, 3),
                                             *board.PieceAt(2, 3)};
    level.FindMatches();
    ASSERT_TRUE(board.harness.RunUntil([&] { return !level.FallingRunning(); }, 1200));
    EXPECT_EQ(level.fallingRunsFinished, 1);
    for (const fe::Ref<Item>& piece : line) EXPECT_TRUE(!piece || piece->destroying);
    board.ExpectSettledFull();
    board.harness.Step(10);
    EXPECT_EQ(level.fallingRunsFinished, 1);  // no second run was started
}

TEST(FallingRun, TheWatchdogForcesALostShowAtItsSixthPoll) {
    Board board;
    OpenRefill(board);
    // A special's hit whose show never comes: the logical phase now, no visible phase.
    board.At(1, 2).DestroyBlock(true, false);
    const double start = fe::Time::time();
    board.StartCycle();
    ASSERT_TRUE(
        board.harness.RunUntil([] { return fe::Log::Contains("(ERROR) Squares DestroyAnyway"); }, 300));
    EXPECT_NEAR(fe::Time::time() - start, 6 * 0.15, 1.5 / 60);
    ASSERT_TRUE(board.harness.RunUntil([&] { return board.level.fallingRunsFinished == 1; }, 600));
    board.ExpectSettledFull();
}

TEST(FallingRun, TheWatchdogWaitsWhileColourBombStarsFly) {
    // A still board, shows played: the stripe in the match reaches the bomb, whose stars take about
    // two seconds to land on their colour.
    Board board;
    ASSERT_TRUE(board.OpenStill(DrawnStage({".....", ".....", "....."}, {.colours = 3}, true)));
    LevelManager& level = board.level;
    level.GameStatus = GameState::Playing;
    level.bomb_color_random_list = {0};
    board.PlacePieces({"0 1 0 1 0", "1 B 1 0 1", "2 V2 2 1 0"});
    const fe::Ref<Item> far = *board.PieceAt(4, 2);
    const double        start = fe::Time::time();
    board.StartCycle();
    ASSERT_TRUE(board.harness.RunUntil([&] { return far->match_destroying; }, 600));
    EXPECT_GT(fe::Time::time() - start, 1.9);  // landed after its flight
    ASSERT_TRUE(board.harness.RunUntil([&] { return level.fallingRunsFinished == 1; }, 600));
    EXPECT_FALSE(fe::Log::Contains("(ERROR) Squares DestroyAnyway"));
    EXPECT_EQ(board.Snapshot(), (std::vector<std::string>{"...1.", "1.1.1", "...1."}));
}

TEST(FallingRun, AOnePassMoveGetsNoPraiseNorDoesACascadeBeforeTheWin) {
    struct Case {
        GameState state;
        int       passes;  // with a group
        bool      praised;
    };
    for (const Case c : {Case{GameState::Playing, 1, false}, Case{GameState::Playing, 3, true},
                         Case{GameState::PreWinAnimations, 3, false}}) {
        SCOPED_TRACE(std::to_string(c.passes) + (c.state == GameState::Playing ? " playing" : " pre-win"));
        // Nothing refills the still board: only the lines laid here match.
        Board board;
        ASSERT_TRUE(board.OpenStill(DrawnStage({"......", "......", "......"}, {.colours = 4}, true)));
        board.level.GameStatus = c.state;
        fe::GameObject& word = board.Scene().CreateObject("gratzWord");
        word.SetActive(false);
        board.level.gratzWords = {fe::Ref<fe::GameObject>(&word)};
        board.PlacePieces({"1 2 1 2 1 2", "2 1 2 1 2 1", "0 0 0 1 2 3"});
        int          passes = 0;
        FallingState last = board.level.fallingState;
        board.StartCycle();
        ASSERT_TRUE(board.harness.RunUntil(
            [&] {
                const FallingState now = board.level.fallingState;
                // Each pass lays the line the next one finds.
                const std::vector<std::string> next[] = {{".", ".", ". . . 3 3 3"}, {".", "3 3 3"}};
                if (now == FallingState::Vertical_Falling_Animation && last != now && ++passes < c.passes)
                    board.PlacePieces(next[passes - 1]);
                last = now;
                return board.level.fallingRunsFinished == 1;
            },
            6000));
        EXPECT_EQ(word.activeSelf(), c.praised);
        if (!c.praised) {
            EXPECT_EQ(board.level.combo, c.passes);
        }
    }
}

TEST(FallingRun, TheCellsOfAPassesGroupsAreKeptFromMarmaladesUntilThePull) {
    Board board;
    OpenRefill(board);
    board.PaintColours({"...", "...", "...", "000"});
    board.At(1, 0).DestroyBlock(true, false);  // a show's hit still to come holds the pass
    board.StartCycle();
    for (int col = 0; col < 3; ++col) EXPECT_TRUE(board.At(col, 3).marmalade_delete) << col;
    EXPECT_FALSE(board.At(0, 2).marmalade_delete);
    ASSERT_TRUE(board.harness.RunUntil([&] { return board.level.fallingRunsFinished == 1; }, 600));
    for (int col = 0; col < 3; ++col) EXPECT_FALSE(board.At(col, 3).marmalade_delete) << col;
}

TEST(FallingRun, TheStartStopsEveryPiecesAnimationAndAChangeOfKindStillEnds) {
    Board board;
    OpenRefill(board);
    Item& changing = *board.PieceAt(0, 0);
    changing.appeared = false;
    changing.nextType = ItemsTypes::PACKAGE;
    changing.ChangeType(true, false);  // waits for its appear clip
    Item& bouncing = *board.PieceAt(2, 2);
    bouncing.anim->SetTrigger("stop");
    board.harness.Step(2);
    ASSERT_FALSE(bouncing.anim->IsInState("Idle"));
    board.StartCycle();
    EXPECT_TRUE(bouncing.anim->IsInState("Idle"));
    EXPECT_EQ(bouncing.SprRenderer->transform().localScale, (fe::Vector3{1, 1, 1}));
    ASSERT_TRUE(board.harness.RunUntil([&] { return board.level.fallingRunsFinished == 1; }, 600));
    board.harness.Step(2);
    EXPECT_EQ(changing.currentType, ItemsTypes::PACKAGE);
}

TEST(FallingRun, TheSettleRemovesAStrayPiece) {
    Board board;
    OpenRefill(board);
    // A leftover of an interrupted move: it names a square that holds another piece.
    Item* const         owner = board.PieceAt(1, 1);
    const fe::Ref<Item> stray(board.MakePiece(board.At(1, 1)));
    board.At(1, 1).item = *owner;
    ASSERT_TRUE(board.RunCycle());
    board.harness.Step(2);
    EXPECT_FALSE(stray);
    EXPECT_EQ(board.PieceAt(1, 1), owner);
}

TEST(FallingRun, AStableBoardSpreadsOneThrivingBlockAndOneInfection) {
    struct Case {
        const char*              name;
        std::vector<std::string> cells;
        std::vector<std::string> pieces;
        bool                     destroyedSince;  // one of the spreading kind was destroyed
        testing::Place           taken;
    };
    const Case cases[] = {
        // Columns from the left, each from the bottom: the block at (1, 2) spreads first, to its
        // bottom neighbour before the others.
        {"thriving",
         {"..T..", ".....", ".T...", "....."},
         {"0 1 - 2 0", "1 2 0 1 2", "2 - 2 0 1", "0 1 0 2 0"},
         false,
         {1, 3}},
        {"thriving, one destroyed",
         {"..T..", ".....", ".T...", "....."},
         {"0 1 - 2 0", "1 2 0 1 2", "2 - 2 0 1", "0 1 0 2 0"},
         true,
         {-1, -1}},
        // The infected piece's bottom neighbour is a colour bomb: the next in order, the top one, turns.
        {"influenza",
         {".....", ".....", ".....", "....."},
         {"0 1 0 2 0", "1 2 0 1 2", "2 F 2 0 1", "0 B 0 2 0"},
         false,
         {1, 1}},
        {"influenza, one destroyed",
         {".....", ".....", ".....", "....."},
         {"0 1 0 2 0", "1 2 0 1 2", "2 F 2 0 1", "0 B 0 2 0"},
         true,
         {-1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool thriving = std::string(c.name).starts_with("thriving");
        Board      board;
        ASSERT_TRUE(board.OpenStill(DrawnStage(c.cells, {.colours = 3}, true)));
        board.level.GameStatus = GameState::Playing;
        board.level.skip_all_puzzle_animation = true;
        board.PlacePieces(c.pieces);
        (thriving ? board.level.thrivingBlockDestroyed : board.level.influenzaItemDestroyed) =
            c.destroyedSince;
        ASSERT_TRUE(board.RunCycle());
        board.harness.RunFor(0.5);
        int turned = 0;
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 5; ++col) {
                const Square& square = board.At(col, row);
                const bool    was =
                    thriving ? c.cells[row][col] == 'T' : c.pieces[row].substr(2 * col, 1) == "F";
                const bool is = thriving ? square.type == SquareTypes::THRIVING
                                         : square.item && square.item->currentType == ItemsTypes::INFLUENZA;
                if (is && !was) {
                    ++turned;
                    EXPECT_EQ(testing::Place(col, row), c.taken);
                }
            }
        EXPECT_EQ(turned, c.taken.first < 0 ? 0 : 1);
        if (thriving && c.taken.first >= 0) {
            EXPECT_EQ(board.PieceAt(c.taken.first, c.taken.second), nullptr);
        }
        EXPECT_FALSE(board.level.thrivingBlockDestroyed);
        EXPECT_FALSE(board.level.influenzaItemDestroyed);
    }
}

TEST(FallingRun, APlainMatchBesideAOneLayerChainStartsItsWaveWithoutTheWatchdog) {
    Board board;
    ASSERT_TRUE(board.OpenStill(DrawnStage({"gggg", "....", "Kk..", "...."})));
    board.level.GameStatus = GameState::Playing;
    board.PaintColours({"1231", "2312", "..23", "0001"});
    ASSERT_TRUE(board.RunCycle());
    EXPECT_FALSE(fe::Log::Contains("(ERROR) Squares DestroyAnyway"));
    // The flood took the double chain joined to it, whole.
    EXPECT_EQ(board.At(0, 2).type, SquareTypes::EMPTY);
    EXPECT_EQ(board.At(1, 2).type, SquareTypes::EMPTY);
    EXPECT_TRUE(board.At(0, 2).block.empty());
    EXPECT_TRUE(board.At(1, 2).block.empty());
    board.ExpectSettledFull();
}

TEST(FallingRun, TheDelayedAndTheWaitingStartsRunTheCycle) {
    Board board;
    OpenRefill(board);
    LevelManager& level = board.level;
    const double  start = fe::Time::time();
    level.StartCoroutine(level.FindMatchDelay());
    ASSERT_TRUE(board.harness.RunUntil([&] { return level.FallingRunning(); }, 60));
    EXPECT_NEAR(fe::Time::time() - start, 0.2, 1.5 / 60);
    ASSERT_TRUE(board.harness.RunUntil([&] { return level.fallingRunsFinished == 1; }, 600));

    // The start-of-stage check waits 0.5 s, then for every piece to land.
    board.PieceAt(0, 0)->falling = true;
    const double again = fe::Time::time();
    level.StartCoroutine(level.CheckFallingAtStart());
    board.harness.RunFor(0.8);
    EXPECT_FALSE(level.FallingRunning());
    board.PieceAt(0, 0)->falling = false;
    ASSERT_TRUE(board.harness.RunUntil([&] { return level.FallingRunning(); }, 60));
    EXPECT_GT(fe::Time::time() - again, 0.8);
}

TEST(FallingRun, TheRunScansFindTheirRuns) {
    Board         board(testing::DrawnGrid({"aab.", "..b.", "ccb.", "...."}));
    LevelManager& level = board.level;
    // The extra-package check: the first piece in a vertical run of three leads the move.
    const std::vector<std::vector<Item*>> rows = {{board.PieceAt(0, 0), board.PieceAt(2, 0)}};
    EXPECT_TRUE(level.CheckExtraPackage(rows));
    EXPECT_EQ(level.lastDraggedItem.get(), board.PieceAt(2, 0));
    EXPECT_EQ(level.latstMatchColor, 1);
    EXPECT_FALSE(level.CheckExtraPackage({{board.PieceAt(0, 0)}}));

    // The routine scan lists a run once for each of its cells, then says it is done.
    level.matchesGot = false;
    level.StartCoroutine(level.GetMatchesCor(FindSeparating::NONE, 3, false));
    EXPECT_EQ(level.newCombines.size(), 3u);
    for (const std::vector<fe::Ref<Item>>& run : level.newCombines) EXPECT_EQ(Board::Places(run).size(), 3u);
    EXPECT_TRUE(level.matchesGot);
}

}  // namespace
}  // namespace game
