// The package show on the virtual clock: the centre piece gives way at once, the frames of the
// package's colour play (colour 0's for a colour out of range), each holding the falling cycle's
// watchdog; at the blast every cell of the block is hit at once, pushed away from the centre, with the
// two hit sounds 0.03 s apart and the board shaken; the object goes at the clip's end and its
// explosion 4 s after the blast. Skipped, the cells are hit at once without a push and nothing is made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/GameFieldAnim.h"
#include "game/powerups/ShowClock.h"
#include "scenes/ShowEffects.h"
#include "support/BoardFixture.h"

namespace game {
namespace {

using testing::Board;
using testing::BoardOptions;
using testing::DrawnStage;
using testing::kFrame;
using testing::ShowClock;
using testing::TimedHit;

struct Pushed {
    int   col, row;
    float x, y;
};

// Around the centre (2, 2): 400 a column, 1000 a row upwards, 400 a row downwards.
constexpr Pushed kBlock[] = {
    {2, 2, 0, 0}, {1, 0, -400, 2000}, {4, 3, 800, -400}, {3, 1, 400, 1000}, {0, 2, -800, 0}, {2, 4, 0, -800},
};

struct Opened {
    Board                        board{BoardOptions{.sound = true}};
    std::vector<fe::Ref<Square>> block;
    fe::Ref<Item>                centre;
};

void Open(Opened& o, const bool skip) {
    ASSERT_TRUE(
        o.board.OpenStill(DrawnStage({".....", ".....", ".....", ".....", "....."}, {.colours = 6}, true)));
    o.board.level.GameStatus = GameState::Playing;
    o.board.level.skip_all_puzzle_animation = skip;
    o.board.PlacePieces({"1 2 1 2 1", "2 1 2 1 2", "1 2 3 2 1", "2 1 2 1 2", "1 2 1 2 1"});
    o.centre = *o.board.PieceAt(2, 2);
    for (const Pushed& p : kBlock) {
        o.block.emplace_back(o.board.At(p.col, p.row));
        o.board.At(p.col, p.row).DestroyBlock(true, false);
    }
}

TEST(PackageShow, TheBlastHitsTheBlockAtOnceEachPiecePushedAwayFromTheCentre) {
    Opened o;
    Open(o, false);
    ShowClock clock(o.board.harness);
    o.board.level.PackageShow(o.board.At(2, 2), 1, o.block);
    EXPECT_FALSE(Board::SpriteShown(*o.centre)) << "the centre's piece gives way to the explosion at once";
    clock.RunFor(0.3);

    ASSERT_EQ(clock.hits.size(), std::size(kBlock));
    for (const Pushed& p : kBlock) {
        SCOPED_TRACE(std::to_string(p.col) + "," + std::to_string(p.row));
        const auto hit = std::find_if(clock.hits.begin(), clock.hits.end(),
                                      [&](const TimedHit& h) { return h.col == p.col && h.row == p.row; });
        ASSERT_NE(hit, clock.hits.end());
        EXPECT_EQ(hit->source, "PACKAGE");
        EXPECT_EQ(hit->pushX, p.x);
        EXPECT_EQ(hit->pushY, p.y);
        EXPECT_NEAR(hit->time, ShowEffects::kPackageBlastAt, kFrame + 1e-6);
    }
    const double blast = clock.hits.front().time;
    EXPECT_EQ(clock.SoundTimes("package_start"), std::vector<double>{0});
    const std::vector<double> first = clock.SoundTimes("package_hit_01"),
                              second = clock.SoundTimes("package_hit_02");
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NEAR(first[0], blast, 1e-6);
    EXPECT_NEAR(second[0] - first[0], 0.03, kFrame);
    EXPECT_TRUE(o.board.level.gameFieldAnim->shaking());
    EXPECT_NE(fe::GameObject::Find("package_explosion(Clone)"), nullptr);

    clock.RunFor(ShowEffects::kPackageEndAt - 0.3 + kFrame);
    EXPECT_EQ(fe::GameObject::Find("packageEffect(Clone)"), nullptr);
    EXPECT_TRUE(o.board.level.IsAllDestroyFinished());
    clock.RunFor(4.0);
    EXPECT_EQ(fe::GameObject::Find("package_explosion(Clone)"), nullptr);
}

TEST(PackageShow, ItsFramesAreItsColoursAndEachHoldsTheWatchdog) {
    struct Case {
        int         color;
        const char* firstFrame;
    };
    for (const Case c : {Case{1, "package_fx_10"}, Case{7, "package_fx_0"}}) {
        SCOPED_TRACE(c.color);
        Opened o;
        Open(o, false);
        o.board.level.PackageShow(o.board.At(2, 2), c.color, o.block);
        fe::GameObject* display = fe::GameObject::Find("packageEffect(Clone)/animation");
        ASSERT_NE(display, nullptr);
        EXPECT_EQ(Board::SpriteOf(*display), c.firstFrame);
        std::string shown = Board::SpriteOf(*display);
        int         switches = 0;
        for (int frame = 0; frame < 40 && fe::GameObject::Find("packageEffect(Clone)"); ++frame) {
            o.board.level.square_destroy_anyway = 0.5f;
            o.board.harness.Step(1);
            if (!fe::GameObject::Find("packageEffect(Clone)") || Board::SpriteOf(*display) == shown) continue;
            shown = Board::SpriteOf(*display);
            ++switches;
            EXPECT_EQ(o.board.level.square_destroy_anyway, 0) << shown;
        }
        EXPECT_EQ(switches, 9);
        EXPECT_EQ(shown, "package_fx_" + std::to_string(c.color == 1 ? 19 : 9));
    }
}

TEST(PackageShow, SkippedTheBlockIsHitAtOnceWithoutAPush) {
    Opened o;
    Open(o, true);
    ShowClock clock(o.board.harness);
    o.board.level.PackageShow(o.board.At(2, 2), 1, o.block);
    clock.Step();
    ASSERT_EQ(clock.hits.size(), std::size(kBlock));
    for (const TimedHit& hit : clock.hits) {
        EXPECT_EQ(hit.source, "PACKAGE");
        EXPECT_EQ(hit.pushX, 0);
        EXPECT_EQ(hit.pushY, 0);
    }
    EXPECT_EQ(fe::GameObject::Find("packageEffect(Clone)"), nullptr);
    EXPECT_TRUE(clock.SoundTimes("package_start").empty());
}

}  // namespace
}  // namespace game
