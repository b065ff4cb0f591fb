// What a special piece clears when a match sets it off, on still boards (no gravity, no
// generators) so the cleared cells stay empty: a stripe its row or column, a package its block, a
// colour bomb its colour, a marmalade its one cell, and a chain of specials from one match. Each
// board ends the same with the shows skipped and played.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "foundation/GameSession.h"
#include "support/BoardFixture.h"

namespace game {
namespace {

using testing::Board;
using testing::DrawnStage;

struct Mode {
    bool        skip;
    const char* name;
};
constexpr Mode kModes[] = {{true, "shows skipped"}, {false, "shows played"}};

// The still board drawn by cells, its pieces placed, then one falling cycle.
void ClearOnce(Board& board, const std::vector<std::string>& cells, const std::vector<std::string>& pieces,
               const bool skip) {
    ASSERT_TRUE(board.OpenStill(DrawnStage(cells, {.colours = 6}, true)));
    board.level.GameStatus = GameState::Playing;
    board.level.skip_all_puzzle_animation = skip;
    board.PlacePieces(pieces);
    ASSERT_TRUE(board.RunCycle());
    board.harness.RunFor(0.5);
}

struct TypeAt {
    int         col, row;
    SquareTypes type;
};

struct Case {
    const char*              name;
    std::vector<std::string> cells;
    std::vector<std::string> pieces;
    std::vector<std::string> after;
    std::vector<TypeAt>      types;  // what the obstacles became
};

TEST(SoloEffects, EachSpecialClearsItsCellsObstaclesTakeTheirHitHolesArePassed) {
    const Case cases[] = {
        // The match in column 2 sets the stripe off: its row is cleared both ways, the wire loses
        // its cover and keeps its piece, the hole is passed, the double block loses a layer with its
        // piece, the solid block its only layer.
        {"horizontal stripe",
         {".......", "W...#BS", "......."},
         {"1 2 0 1 2 1 2", "2 1 H0 1 - 2 -", "1 2 0 2 1 1 2"},
         {"12.1212", "2......", "12.2112"},
         {{0, 1, SquareTypes::EMPTY},
          {4, 1, SquareTypes::NONE},
          {5, 1, SquareTypes::BLOCK},
          {6, 1, SquareTypes::EMPTY}}},
        {"vertical stripe",
         {".W.", "...", "...", "...", ".#.", ".B.", ".S."},
         {"1 2 1", "2 1 2", "0 V0 0", "1 1 2", "2 - 1", "1 2 1", "2 - 2"},
         {"121", "2.2", "...", "1.2", "2.1", "1.1", "2.2"},
         {{1, 0, SquareTypes::EMPTY},
          {1, 4, SquareTypes::NONE},
          {1, 5, SquareTypes::BLOCK},
          {1, 6, SquareTypes::EMPTY}}},
        // The package's 3 x 3 block: the excrement and the chain break, the iced piece is freed and
        // stays, the ingredient stays, the hole is passed.
        {"package",
         {".....", ".E.I.", ".....", ".#.K.", "....."},
         {"1 2 1 2 1", "2 - 3 . 2", "1 I P0 3 1", "2 - 0 - 2", "1 2 0 1 2"},
         {"12121", "2..52", "1I..1", "2...2", "12.12"},
         {{1, 1, SquareTypes::EMPTY}, {3, 1, SquareTypes::EMPTY}, {3, 3, SquareTypes::EMPTY}}},
        // The marmalade's one target: the only cell no match and no hit has taken.
        {"marmalade", {"....##"}, {"0 0 M0 1 - -"}, {"......"}, {}},
        // Chains that come back to cells already cleared end there: two stripes in one row, two
        // packages side by side.
        {"two stripes in one row",
         {"......", "......", "......"},
         {"1 2 1 2 1 2", "0 H0 0 H1 2 1", "2 1 2 1 2 1"},
         {"121212", "......", "212121"},
         {}},
        {"two packages side by side",
         {".....", ".....", "....."},
         {"1 2 1 2 1", "0 P0 P0 1 2", "2 1 2 1 2"},
         {"....1", "....2", "....2"},
         {}},
        // The stripe in the match reaches a horizontal stripe, whose row reaches a package.
        {"three specials from one match",
         {".......", ".......", ".......", ".......", ".......", ".......", "......."},
         {"0 V0 0 1 2 1 2", "1 2 1 2 1 2 1", "2 1 2 1 2 1 2", "1 H2 1 2 1 P1 2", "2 1 2 1 2 2 1",
          "1 2 1 2 1 1 2", "2 1 2 1 2 2 1"},
         {"...1212", "1.12121", "2.21...", ".......", "2.21...", "1.12112", "2.21221"},
         {}},
    };
    for (const Case& c : cases)
        for (const Mode mode : kModes) {
            SCOPED_TRACE(std::string(c.name) + ", " + mode.name);
            Board board;
            if (std::string(c.name) == "package") {
                ASSERT_TRUE(board.OpenStill(DrawnStage(c.cells, {.colours = 6}, true)));
                board.At(3, 1).temp_color = 5;  // what the iced piece shows once freed
                board.level.GameStatus = GameState::Playing;
                board.level.skip_all_puzzle_animation = mode.skip;
                board.PlacePieces(c.pieces);
                ASSERT_TRUE(board.RunCycle());
                board.harness.RunFor(0.5);
            } else {
                ClearOnce(board, c.cells, c.pieces, mode.skip);
            }
            EXPECT_EQ(board.Snapshot(), c.after);
            for (const TypeAt& t : c.types)
                EXPECT_EQ(board.At(t.col, t.row).type, t.type) << t.col << "," << t.row;
            EXPECT_TRUE(board.level.IsAllDestroyFinished());
            EXPECT_FALSE(fe::Log::Contains("(ERROR) Squares DestroyAnyway"));
        }
}

TEST(SoloEffects, AColourBombClearsEveryPieceOfOneColour) {
    // The stripe in the match reaches the bomb; the bomb's colour is drawn from the stage's colours.
    const std::vector<std::string> cells = {"......", "......", "......", "......"};
    const std::vector<std::string> layout = {"x y x y x y", "y B y x y x", "z Vz z y z y", "x y x z x y"};
    std::vector<std::string>       results;
    for (const Mode mode : kModes) {
        SCOPED_TRACE(mode.name);
        Board board;
        ASSERT_TRUE(board.OpenStill(DrawnStage(cells, {.colours = 3}, true)));
        const std::vector<int>& colours = board.level.color_list;
        ASSERT_GE(colours.size(), 3u);
        const auto digit = [&](int i) {
            return static_cast<char>('0' + colours[static_cast<std::size_t>(i)]);
        };
        std::vector<std::string> pieces = layout;
        for (std::string& row : pieces)
            for (char& ch : row) ch = ch == 'x' ? digit(0) : ch == 'y' ? digit(1) : ch == 'z' ? digit(2) : ch;
        board.level.GameStatus = GameState::Playing;
        board.level.skip_all_puzzle_animation = mode.skip;
        board.PlacePieces(pieces);
        const std::vector<std::string> before = board.Snapshot();
        ASSERT_TRUE(board.RunCycle());
        board.harness.RunFor(0.5);
        const std::vector<std::string> after = board.Snapshot();

        // Exactly one colour is gone: its every piece, besides the match and the stripe's column.
        std::set<char> gone;
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 6; ++col) {
                const char was = before[row][col];
                const char now = after[row][col];
                const bool byMatch = row == 2 && col <= 2;
                const bool byStripe = col == 1;
                if (byMatch || byStripe) {
                    EXPECT_EQ(now, '.') << col << "," << row;
                } else if (now == '.') {
                    gone.insert(was);
                }
            }
        ASSERT_EQ(gone.size(), 1u);
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 6; ++col) {
                if (before[row][col] != *gone.begin()) continue;
                EXPECT_EQ(after[row][col], '.') << col << "," << row;
            }
        EXPECT_FALSE(fe::Log::Contains("(ERROR) Squares DestroyAnyway"));
        std::string all;
        for (const std::string& row : after) all += row;
        results.push_back(all);
    }
    EXPECT_EQ(results[0], results[1]);
}

TEST(SoloEffects, AColourBombClearedDirectlyThrowsItsStarsAtOnce) {
    // A hit that does not wait (a truck running over the bomb) leaves no visible phase to come for
    // the bomb itself: its stars may not wait for one.
    Board board;
    ASSERT_TRUE(board.OpenStill(DrawnStage({"...", "..."}, {.colours = 3}, true)));
    board.level.GameStatus = GameState::Playing;
    board.level.bomb_color_random_list = {0};
    board.PlacePieces({"0 1 0", "1 B 1"});
    board.At(1, 1).DestroyBlock(false, false);
    board.harness.RunFor(4.0);  // about 2.1 s of flight and 1.2 s of shake
    EXPECT_EQ(board.Snapshot(), (std::vector<std::string>{".1.", "1.1"}));
    EXPECT_TRUE(board.level.IsAllDestroyFinished());
    EXPECT_FALSE(fe::Log::Contains("Bomb Shoot AnyWay"));
}

TEST(SoloEffects, TheTimedColourClearPaysAtOnceAndHitsOnePhysicsStepLater) {
    Board board;
    ASSERT_TRUE(board.OpenStill(DrawnStage({"...", "..."}, {.colours = 3}, true)));
    board.level.GameStatus = GameState::Playing;
    board.level.skip_all_puzzle_animation = true;
    board.PlacePieces({"0 1 0", "1 B 1"});
    Item&     bomb = *board.PieceAt(1, 1);
    const int before = GameSession::Current().score;
    bomb.StartCoroutine(bomb.DestroyColorCor(bomb, 0, true, false));
    EXPECT_EQ(GameSession::Current().score - before, 630);
    EXPECT_FALSE(board.PieceAt(0, 0)->destroying);
    board.harness.RunUntil([&] { return board.PieceAt(0, 0) == nullptr; }, 3);
    EXPECT_EQ(board.Snapshot(), (std::vector<std::string>{".1.", "1B1"}));
}

TEST(SoloEffects, AMarmaladeWithNoCellToTakeOnlySaysSo) {
    Board board;
    ClearOnce(board, {"...###"}, {"0 0 M0 - - -"}, true);
    EXPECT_EQ(board.Snapshot(), (std::vector<std::string>{"......"}));
    EXPECT_TRUE(fe::Log::Contains("Nothing for ninja delete"));
    EXPECT_TRUE(fe::Log::Contains("忍者搜尋不到目標"));
}

}  // namespace
}  // namespace game
