// The double-bomb show on the virtual clock: its sound, the merge animation between the two bombs'
// cells (raised a little for bombs side by side in a row), its frame set by the way they meet; at
// 1.73 s a star for every cell that is no hole, landing in board order 0.035 s apart, with the falling
// cycle under way from one physics step after the stars start; the merge ends at about the last
// landing and shrinks away.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/powerups/ShowClock.h"
#include "powerups/DoubleBombAnimationManager.h"
#include "support/BoardFixture.h"

namespace game {
namespace {

using testing::Board;
using testing::BoardOptions;
using testing::DrawnStage;
using testing::kFrame;
using testing::ShowClock;
using testing::TimedHit;

struct Case {
    const char* name;
    bool        hole;  // (0, 0) is a hole
    int         col1, row1, col2, row2;
    const char* way;    // the log line of the merge
    float       raise;  // over the midpoint
};

std::vector<std::string> Rows(const bool hole) {
    std::vector<std::string> rows(9, ".........");
    if (hole) rows[0][0] = '#';
    return rows;
}

std::vector<std::string> Pieces(const Case& c) {
    std::vector<std::string> rows;
    for (int row = 0; row < 9; ++row) {
        std::string line;
        for (int col = 0; col < 9; ++col) {
            const bool bomb = (col == c.col1 && row == c.row1) || (col == c.col2 && row == c.row2);
            line += std::string(col ? " " : "") + (c.hole && col == 0 && row == 0 ? "-"
                                                   : bomb                         ? "B"
                                                   : (col + row) % 2              ? "1"
                                                                                  : "2");
        }
        rows.push_back(line);
    }
    return rows;
}

TEST(DoubleBombShow, EveryCellTakesAStarInBoardOrderAfterTheMerge) {
    const Case cases[] = {
        {"side by side in a row", false, 3, 4, 4, 4, "(DoubleBomb) : go to Left", 0.1f},
        {"one above the other, beside a hole", true, 4, 3, 4, 4, "(DoubleBomb) : go to Top", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Board board(BoardOptions{.sound = true});
        ASSERT_TRUE(board.OpenStill(DrawnStage(Rows(c.hole), {.colours = 6}, true)));
        board.level.GameStatus = GameState::Playing;
        board.PlacePieces(Pieces(c));
        ShowClock clock(board.harness);
        board.level.DestroyDoubleBomb(*board.PieceAt(c.col1, c.row1), *board.PieceAt(c.col2, c.row2));
        EXPECT_EQ(clock.SoundTimes("double_bomb"), std::vector<double>{0});
        EXPECT_TRUE(fe::Log::Contains(c.way));
        fe::GameObject* merge = fe::GameObject::Find("double_bomb_total_effect(Clone)");
        ASSERT_NE(merge, nullptr);
        const fe::Vector3 a = board.Centre(c.col1, c.row1), b = board.Centre(c.col2, c.row2);
        EXPECT_NEAR(merge->transform().position().x, (a.x + b.x) / 2, 1e-4);
        EXPECT_NEAR(merge->transform().position().y, (a.y + b.y) / 2 + c.raise, 1e-4);

        clock.RunFor(1.73 + 0.03);
        EXPECT_TRUE(clock.hits.empty()) << "no star before the merge is over";
        EXPECT_TRUE(board.level.FallingRunning()) << "the cycle runs while the stars land";
        clock.RunFor(3.0);

        const int cells = c.hole ? 80 : 81;
        ASSERT_EQ(static_cast<int>(clock.hits.size()), cells);
        for (int k = 1; k <= cells; ++k) {
            const TimedHit& hit = clock.hits[static_cast<std::size_t>(k - 1)];
            const int       index = c.hole ? k : k - 1;  // board order, the hole passed
            SCOPED_TRACE(k);
            EXPECT_EQ(hit.col, index % 9);
            EXPECT_EQ(hit.row, index / 9);
            EXPECT_EQ(hit.source, "DOUBLE_BOMB");
            EXPECT_NEAR(hit.time, 1.73 + 0.035 * k + 1.0 / 45, 2 * kFrame);
        }
        const float end = 1.73f + 0.035f * static_cast<float>(cells);
        EXPECT_NEAR(merge->GetComponent<DoubleBombAnimationManager>()->animation_time, end, 1e-4);
        clock.RunFor(end + 0.6 - clock.Now());
        EXPECT_EQ(fe::GameObject::Find("double_bomb_total_effect(Clone)"), nullptr)
            << "shrunk away after its end";
        EXPECT_EQ(fe::GameObject::Find("double_bomb_star_effect(Clone)"), nullptr);
    }
}

}  // namespace
}  // namespace game
