// A collect goal counts every cleared piece of its colour exactly once, whichever way it left (a
// plain match, a merge into a new special, a stripe's hit, a colour bomb's stars), and a timed
// stage's extra-time pickup is granted once when its piece is cleared, with the shows skipped or
// played.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "support/BoardFixture.h"

namespace game {
namespace {

using testing::Board;
using testing::DrawnStage;
using testing::StageHeader;

struct Mode {
    bool        skip;
    const char* name;
};
constexpr Mode kModes[] = {{true, "shows skipped"}, {false, "shows played"}};

constexpr int kCollected = 0;  // the collect goal's colour
constexpr int kGoal = 100;

void OpenStill(Board& board, const std::vector<std::string>& cells, const StageHeader& header,
               const bool skip) {
    ASSERT_TRUE(board.OpenStill(DrawnStage(cells, header, true)));
    board.level.GameStatus = GameState::Playing;
    board.level.skip_all_puzzle_animation = skip;
}

std::vector<fe::Ref<Item>> PiecesOfColour(const Board& board, const int colour) {
    std::vector<fe::Ref<Item>> out;
    for (const fe::Ref<Square>& square : board.level.squaresArray)
        if (square && square->item && square->item->COLOR == colour) out.emplace_back(*square->item);
    return out;
}

TEST(GoalCount, EveryClearedPieceOfTheColourCountsOnce) {
    struct Case {
        const char*              name;
        std::vector<std::string> pieces;
        int                      cleared;  // pieces of the collect colour the move clears
    };
    const Case cases[] = {
        {"a plain match", {"0 0 0 1 2", "1 2 1 2 1", "2 1 2 1 2"}, 3},
        {"four in a line merging into a stripe", {"0 0 0 0 1", "1 2 1 2 2", "2 1 2 1 1"}, 4},
        {"a stripe's column", {"1 0 2 1 2", "0 V0 0 2 1", "2 1 1 2 1"}, 4},
        // The stripe reaches the bomb, whose stars take every piece of the collect colour.
        {"colour-bomb stars", {"0 1 0 1 0", "1 B 1 0 1", "2 V2 2 1 0"}, 5},
    };
    for (const Case& c : cases)
        for (const Mode mode : kModes) {
            SCOPED_TRACE(std::string(c.name) + ", " + mode.name);
            Board board;
            OpenStill(board, {".....", ".....", "....."}, {.colours = 3}, mode.skip);
            LevelManager& level = board.level;
            level.target = Target::COLLECT;
            level.target_color_1 = kCollected;
            level.target_color_2 = 5;
            level.targetItems_1 = kGoal;
            level.bomb_color_random_list = {kCollected};
            board.PlacePieces(c.pieces);
            const std::vector<fe::Ref<Item>> before = PiecesOfColour(board, kCollected);

            ASSERT_TRUE(board.RunCycle());
            board.harness.RunFor(4.0);  // merge flights and falls under the stars are over
            int gone = 0;
            for (const fe::Ref<Item>& piece : before) gone += !piece;
            EXPECT_EQ(gone, c.cleared);
            EXPECT_EQ(int(level.targetItems_1), kGoal - c.cleared);
            EXPECT_EQ(int(level.targetItems_2), 0);
        }
}

TEST(GoalCount, ATimedStagesPickupAddsFiveSecondsOnceWhenItsPieceIsCleared) {
    struct Case {
        const char*              name;
        std::string              limit;
        std::vector<std::string> pieces;
        testing::Place           carrier;
        int                      added;
        bool                     markStays;
    };
    const Case cases[] = {
        {"cleared by a plain match", "1/60", {"0 0 0 1 2", "1 2 1 2 1", "2 1 2 1 2"}, {1, 0}, 5, false},
        {"cleared by a stripe's column", "1/60", {"1 2 1 2 1", "0 V0 0 1 2", "2 1 2 1 2"}, {1, 2}, 5, false},
        {"left standing", "1/60", {"0 0 0 1 2", "1 2 1 2 1", "2 1 2 1 2"}, {4, 2}, 0, true},
        {"on a moves stage", "0/20", {"0 0 0 1 2", "1 2 1 2 1", "2 1 2 1 2"}, {1, 0}, 0, false},
    };
    for (const Case& c : cases)
        for (const Mode mode : kModes) {
            SCOPED_TRACE(std::string(c.name) + ", " + mode.name);
            Board board;
            OpenStill(board, {".....", ".....", "....."}, {.colours = 3, .limit = c.limit}, mode.skip);
            board.PlacePieces(c.pieces);
            board.level.Limit(30);
            Item* const     carrier = board.PieceAt(c.carrier.first, c.carrier.second);
            fe::GameObject& mark = board.Scene().CreateObject("5sec");
            mark.transform().SetParent(&carrier->transform());
            const fe::Ref<fe::GameObject> markRef(mark);

            ASSERT_TRUE(board.RunCycle());
            board.harness.RunFor(2.0);
            EXPECT_EQ(board.level.Limit(), 30 + c.added);
            EXPECT_EQ(static_cast<bool>(markRef), c.markStays);
        }
}

}  // namespace
}  // namespace game
