// The colour-bomb show on the virtual clock: one hidden star per cell of the colour takes off 0.1 s
// after the shot, rises on its arc, and lands its cell's hit 0.02 s before the arc's end with its
// sound; the watchdog is held while stars fly; 1.18 s after the last landing the bomb piece goes and
// then the show. A show held for its bomb's own clearing shoots once that bomb is gone. Skipped, the
// cells are hit at once and nothing is made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/powerups/ShowClock.h"
#include "powerups/BombManager.h"
#include "powerups/PhysicsUtil.h"
#include "support/BoardFixture.h"

namespace game {
namespace {

using testing::Board;
using testing::BoardOptions;
using testing::DrawnStage;
using testing::kFrame;
using testing::ShowClock;
using testing::TimedHit;

struct Cell {
    int col, row;
};
constexpr Cell kColourCells[] = {{0, 0}, {4, 0}, {2, 2}, {0, 2}};  // the bomb stands at (2, 1)

void Open(Board& board, const bool skip) {
    ASSERT_TRUE(board.OpenStill(DrawnStage({".....", ".....", "....."}, {.colours = 3}, true)));
    board.level.GameStatus = GameState::Playing;
    board.level.skip_all_puzzle_animation = skip;
    board.level.bomb_color_random_list = {0};
    board.PlacePieces({"0 1 2 1 0", "1 2 B 2 1", "0 1 0 1 2"});
}

std::vector<fe::GameObject*> Stars() {
    std::vector<fe::GameObject*> stars;
    if (fe::GameObject* show = fe::GameObject::Find("bombEffect(Clone)"))
        for (fe::Transform* child : show->transform().children()) stars.push_back(&child->gameObject());
    return stars;
}

TEST(ColourBombShow, EachStarLandsItsCellsHitWhenItsArcEnds) {
    Board board(BoardOptions{.sound = true});
    Open(board, false);
    const fe::Vector3   bomb = board.Centre(2, 1);
    const fe::Ref<Item> bombPiece = *board.PieceAt(2, 1);
    ShowClock           clock(board.harness);
    board.At(2, 1).DestroyBlock(false, false);
    EXPECT_EQ(clock.SoundTimes("bomb_start"), std::vector<double>{0});

    // Hidden until they take off, then above the bomb on their way up.
    clock.RunFor(0.05);
    ASSERT_EQ(Stars().size(), std::size(kColourCells));
    for (fe::GameObject* star : Stars()) EXPECT_FALSE(star->GetComponent<fe::SpriteRenderer>()->enabled());
    clock.RunFor(0.45);
    for (fe::GameObject* star : Stars()) {
        EXPECT_TRUE(star->GetComponent<fe::SpriteRenderer>()->enabled());
        EXPECT_GT(star->transform().position().y, bomb.y + 1);
    }
    board.level.square_destroy_anyway = 0.5f;
    clock.Step();
    EXPECT_EQ(board.level.square_destroy_anyway, 0) << "the watchdog waits while stars fly";

    clock.RunFor(2.5);
    ASSERT_EQ(clock.hits.size(), std::size(kColourCells));
    double last = 0;
    for (const Cell& cell : kColourCells) {
        SCOPED_TRACE(std::to_string(cell.col) + "," + std::to_string(cell.row));
        const auto hit = std::find_if(clock.hits.begin(), clock.hits.end(), [&](const TimedHit& h) {
            return h.col == cell.col && h.row == cell.row;
        });
        ASSERT_NE(hit, clock.hits.end());
        EXPECT_EQ(hit->source, "BOMB");
        const float arc =
            PhysicsUtil::GetParabolaInitTime(bomb, board.Centre(cell.col, cell.row), -9.8f, 5.5f, 0);
        EXPECT_NEAR(hit->time, 0.1 + arc - 0.02, 3 * kFrame);
        last = std::max(last, hit->time);
    }
    const std::vector<double> landings = clock.SoundTimes("bomb_star_hit");
    ASSERT_EQ(landings.size(), std::size(kColourCells));
    EXPECT_NEAR(landings.back(), last, 1e-6);

    // 1.18 s after the last landing the bomb piece is finished, and a physics step later the show goes.
    clock.RunFor(last + 1.18 - clock.Now() - 2 * kFrame);
    EXPECT_NE(fe::GameObject::Find("bombEffect(Clone)"), nullptr);
    clock.RunFor(4 * kFrame);
    EXPECT_EQ(fe::GameObject::Find("bombEffect(Clone)"), nullptr);
    EXPECT_FALSE(bombPiece);
    EXPECT_EQ(board.Snapshot(), (std::vector<std::string>{".121.", "12.21", ".1.12"}));
    EXPECT_TRUE(board.level.IsAllDestroyFinished());
}

TEST(ColourBombShow, AShowHeldForItsBombShootsOnceTheBombIsGone) {
    Board board(BoardOptions{.sound = true});
    Open(board, false);
    std::vector<fe::Ref<Square>> cells;
    for (const Cell& cell : kColourCells) {
        cells.emplace_back(board.At(cell.col, cell.row));
        board.At(cell.col, cell.row).DestroyBlock(true, false);
    }
    Item&        bomb = *board.PieceAt(2, 1);
    BombManager* show = board.level.BombShow(board.At(2, 1), bomb, cells, true);
    ASSERT_NE(show, nullptr);
    ShowClock clock(board.harness);
    clock.RunFor(1.0);
    EXPECT_TRUE(clock.hits.empty()) << "held for the bomb's own clearing";
    fe::Destroy(bomb.gameObject());
    clock.RunFor(3.0);
    EXPECT_EQ(clock.hits.size(), std::size(kColourCells));
    EXPECT_TRUE(fe::Log::Contains("ERROR : (1,2)Bomb Shoot AnyWay"));
}

TEST(ColourBombShow, SkippedTheColourIsHitAtOnceAndNothingIsMade) {
    Board board(BoardOptions{.sound = true});
    Open(board, true);
    ShowClock clock(board.harness);
    board.At(2, 1).DestroyBlock(false, false);
    clock.Step();
    int bombHits = 0;
    for (const TimedHit& hit : clock.hits) bombHits += hit.source == "BOMB";
    EXPECT_EQ(bombHits, static_cast<int>(std::size(kColourCells)));
    EXPECT_EQ(fe::GameObject::Find("bombEffect(Clone)"), nullptr);
    EXPECT_TRUE(clock.SoundTimes("bomb_start").empty());
}

}  // namespace
}  // namespace game
