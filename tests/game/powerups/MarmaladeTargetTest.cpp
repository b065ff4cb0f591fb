// The cell a marmalade flies to: what each stage's goal prefers, choices in a row that never repeat
// a cell until the board settles, and the boards that leave no cell to take.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "support/BoardFixture.h"

namespace game {
namespace {

using testing::Board;
using testing::BoardOptions;
using testing::DrawnStage;
using testing::Place;

// The board drawn by cells, pieces placed; its cells fall down and no generator refills them.
void Open(Board& board, const std::vector<std::string>& cells, const std::vector<std::string>& pieces) {
    // ASSERT_TRUE needs a function that returns void, and a failure returns from Open alone, not
    // from the test that called it. The pieces come last because they are laid on the cells of the
    // opened stage.
    ASSERT_TRUE(board.OpenStill(DrawnStage(cells, {.colours = 6})));
    board.level.GameStatus = GameState::Playing;
    board.PlacePieces(pieces);
}

// No choice becomes {-1, -1}, a place no drawn cell has, so a missing choice fails a comparison of
// places instead of dereferencing null.
Place PlaceOf(const Square* square) {
    return square ? Place{square->col, square->row} : Place{-1, -1};
}

// Both drawings are read from the top row down, and chosen is {col, row} counted from 0: the b
// opening the third string is {0, 2}.
struct PreferenceCase {
    const char*                        name;
    std::vector<std::string>           cells;
    std::vector<std::string>           pieces;
    std::function<void(LevelManager&)> goal;
    // Passed straight to GetHighestPrioritySquare; true stands for a marmalade that sets off from
    // grass, which turns the grass goal's preference round.
    bool                               on_grass;
    Place                              chosen;
};

// Seven goals under three seeds make 21 boards. The same cell under each seed shows a preference,
// where a draw among the other cells could differ from seed to seed.
TEST(MarmaladeTarget, EachGoalPrefersItsOwnCells) {
    const PreferenceCase cases[] = {
        {"ingredient: the cell right below it, before any draw",
         {"...", "...", "...", "...", "..."},
         {"1 I 2", "2 1 2", "1 2 1", "2 1 2", "1 2 1"},
         [](LevelManager& l) {
             l.target = Target::INGREDIENT;
             l.targetItems_1 = 1;
         },
         false,
         {1, 1}},
        {"collect: only the colour of the goal still open",
         {"...", "...", "..."},
         {"0 1 0", "1 0 1", "0 1 3"},
         [](LevelManager& l) {
             l.target = Target::COLLECT;
             l.target_color_1 = 0;
             // Colour 0 has nothing left to collect, so its four pieces must not attract the
             // choice; two of colour 3 are still wanted and the only one lies at {2, 2}.
             l.targetItems_1 = 0;
             l.target_color_2 = 3;
             l.targetItems_2 = 2;
         },
         false,
         {2, 2}},
        {"blocks: the block",
         {"...", "...", "b.."},
         {"1 2 1", "2 1 2", "1 2 1"},
         [](LevelManager& l) { l.target = Target::BLOCKS; },
         false,
         {0, 2}},
        {"blocks cleared: an obstacle",
         {"..E", "...", "..."},
         {"1 2 .", "2 1 2", "1 2 1"},
         [](LevelManager& l) { l.target = Target::BLOCKS; },
         false,
         {2, 0}},
        {"blocks cleared: a blocker piece",
         {"...", "...", "..."},
         {"1 2 1", "2 R 2", "1 2 1"},
         [](LevelManager& l) { l.target = Target::BLOCKS; },
         false,
         {1, 1}},
        {"grass, from off grass: the grassy cell",
         {"...", ".G.", "..."},
         {"1 2 1", "2 1 2", "1 2 1"},
         [](LevelManager& l) { l.target = Target::GRASS; },
         false,
         {1, 1}},
        {"grass, from grass: the cell without",
         {"GGG", "GG.", "GGG"},
         {"1 2 1", "2 1 2", "1 2 1"},
         [](LevelManager& l) { l.target = Target::GRASS; },
         true,
         {2, 1}},
    };
    for (const PreferenceCase& c : cases)
        for (const std::uint64_t seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed));
            // A new board for each run, since a choice leaves its mark on the cell and would shut
            // that cell out of the next run.
            Board board(BoardOptions{.seed = seed});
            Open(board, c.cells, c.pieces);
            c.goal(board.level);
            Square* const chosen = board.level.GetHighestPrioritySquare(c.on_grass);
            EXPECT_EQ(PlaceOf(chosen), c.chosen);
            // Stops before the mark is read through a null pointer; the comparison above has by
            // then reported the place as {-1, -1}.
            ASSERT_NE(chosen, nullptr);
            EXPECT_TRUE(chosen->will_be_destroyed_by_marmalade);
        }
}

TEST(MarmaladeTarget, ChoicesInARowNeverRepeatACellUntilTheBoardSettles) {
    Board board;
    // The second row is all holes, so exactly three cells can be chosen and a fourth call must
    // come back empty.
    Open(board, {"...", "###"}, {"1 2 1"});
    std::set<Place> chosen;
    // The set drops duplicates: a repeated cell would leave fewer than three places, and an early
    // null would put {-1, -1} among them.
    for (int i = 0; i < 3; ++i) chosen.insert(PlaceOf(board.level.GetHighestPrioritySquare(false)));
    EXPECT_EQ(chosen, (std::set<Place>{{0, 0}, {1, 0}, {2, 0}}));
    EXPECT_EQ(board.level.GetHighestPrioritySquare(false), nullptr);
    EXPECT_TRUE(fe::Log::Contains("Nothing for ninja delete"));

    // The falling cycle's settle clears the marks: every cell may be chosen again.
    board.StartCycle();
    ASSERT_TRUE(board.RunCycle());
    for (const fe::Ref<Square>& square : board.level.squaresArray)
        EXPECT_FALSE(square->will_be_destroyed_by_marmalade);
    // Would still be null if the three marks had outlived the cycle.
    EXPECT_NE(board.level.GetHighestPrioritySquare(false), nullptr);
}

TEST(MarmaladeTarget, NoCellToTakeAnswersNone) {
    struct Case {
        const char*                        name;
        std::vector<std::string>           cells;
        std::vector<std::string>           pieces;
        std::function<void(LevelManager&)> prepare;
        // Both cases answer null, so the logged line is what tells a board with nothing to take
        // from a goal with nothing to take.
        const char*                        logLine;
    };
    const Case cases[] = {
        {"a board of holes, an undestroyable cell and an empty cell",
         {"#U."},
         {". . -"},
         [](LevelManager&) {},
         "Nothing for ninja delete"},
        // The ingredient's iced cell is its goal's only cell, and it is under a hit already.
        {"an ingredient goal whose only cell is being cleared",
         {"...", "..I"},
         {"1 2 1", "2 1 I"},
         [](LevelManager& l) {
             l.target = Target::INGREDIENT;
             l.targetItems_1 = 1;
             // Set by hand in place of a real hit. Five plain pieces are still on the board, yet
             // the answer must be none: this goal does not fall back on cells that do not serve
             // it.
             l.GetSquare(2, 1, false)->destroying = true;
         },
         "No stage target for ninja delete"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Board board;
        Open(board, c.cells, c.pieces);
        c.prepare(board.level);
        EXPECT_EQ(board.level.GetHighestPrioritySquare(false), nullptr);
        EXPECT_TRUE(fe::Log::Contains(c.logLine));
    }
}

}  // namespace
}  // namespace game
