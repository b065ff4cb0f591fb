// A show that goes before its animation reaches its cells (its object destroyed by something else)
// still gives them their visible hits as it goes, so the falling cycle is never left waiting for it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/powerups/ShowClock.h"
#include "powerups/MarmaladeAnimationManager.h"
#include "support/BoardFixture.h"

namespace game {
namespace {

using testing::Board;
using testing::BoardOptions;
using testing::DrawnStage;
using testing::ShowClock;

using SquareList = std::vector<fe::Ref<Square>>;

struct Case {
    const char* name;
    const char* effect;  // the object that goes
    std::size_t atOnce;  // the hits that come as it goes; the rest come from the partner's show it sets off
    std::function<void(Board&, const SquareList&)> start;
};

TEST(ShowsCutShort, AShowThatGoesEarlyDeliversEveryHitItStillOwes) {
    const Case cases[] = {
        {"stripe", "stripesEffect(Clone)", 4,
         [](Board& b, const SquareList& cells) {
             b.level.StrippedShow(b.At(0, 1), nullptr, true, 0, {}, cells);
         }},
        {"package", "packageEffect(Clone)", 4,
         [](Board& b, const SquareList& cells) { b.level.PackageShow(b.At(2, 0), 0, cells); }},
        {"colour bomb", "bombEffect(Clone)", 4,
         [](Board& b, const SquareList& cells) {
             b.level.BombShow(b.At(0, 1), *b.PieceAt(0, 1), cells, false);
         }},
        {"marmalade", "marmaladeEffect(Clone)", 1,
         [](Board& b, const SquareList& cells) {
             MarmaladeFollowUp stripe{ItemsTypes::HORIZONTAL_STRIPPED, 0, {}, {}, {}, {}};
             stripe.stripped_bottom_right_match_squares.assign(cells.begin() + 1, cells.end());
             b.level.MarmaladeShow(b.At(0, 1), 0, cells.front().get(), cells.front()->matched_item.get(),
                                   stripe);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Board board(BoardOptions{.sound = true});
        ASSERT_TRUE(board.OpenStill(DrawnStage({".....", ".....", "....."}, {.colours = 6}, true)));
        board.level.GameStatus = GameState::Playing;
        board.PlacePieces({"1 2 1 2 1", "2 1 2 1 2", "1 2 1 2 1"});
        SquareList cells;
        for (int col = 1; col < 5; ++col) {
            cells.emplace_back(board.At(col, 1));
            board.At(col, 1).DestroyBlock(true, false);
        }
        ShowClock clock(board.harness);
        c.start(board, cells);
        clock.Step();
        fe::GameObject* effect = fe::GameObject::Find(c.effect);
        ASSERT_NE(effect, nullptr);
        fe::Destroy(*effect);
        clock.Step();
        EXPECT_EQ(clock.hits.size(), c.atOnce);
        clock.RunFor(1.5);
        EXPECT_EQ(clock.hits.size(), cells.size());
        EXPECT_TRUE(board.level.IsAllDestroyFinished());
    }
}

}  // namespace
}  // namespace game
