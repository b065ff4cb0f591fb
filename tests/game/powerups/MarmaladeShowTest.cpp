// The marmalade flight on the virtual clock: the marmalade gives way to a spinning star with its
// launch sounds, which waits its launch delay, flies to its target in 1 / speed seconds holding the
// falling cycle's watchdog, and on arrival hits the target 0.05 s later, after setting off the
// partner's show it carries; 0.25 s after that the star goes. A star without a target flies off the
// board and hits nothing. Skipped, the partner's hits and the target's come at once.
#include <gtest/gtest.h>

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
using testing::kFrame;
using testing::ShowClock;
using testing::TimedHit;

// No two neighbours among the plain pieces share a colour, so the board starts without a match and
// the hits a test records come from the show it launches.
void Open(Board& board, const bool skip) {
    ASSERT_TRUE(board.OpenStill(DrawnStage({".....", ".....", "....."}, {.colours = 6}, true)));
    board.level.GameStatus = GameState::Playing;
    board.level.skip_all_puzzle_animation = skip;
    board.PlacePieces({"1 2 1 2 1", "M0 1 2 1 2", "1 2 1 2 1"});
}

// Looks the star up by name on each call and gives null when there is none, so the tests also use
// it to check that the star has gone.
MarmaladeAnimationManager* Star() {
    fe::GameObject* star = fe::GameObject::Find("marmaladeEffect(Clone)");
    return star ? star->GetComponent<MarmaladeAnimationManager>() : nullptr;
}

TEST(MarmaladeShow, TheStarLaunchesFliesAndHitsItsTargetOnArrival) {
    Board board(BoardOptions{.sound = true});
    Open(board, false);
    Item&               marmalade = *board.PieceAt(0, 1);
    // Held as a Ref because the piece is destroyed during the test; the Ref then tests false,
    // which is what the check after the hit relies on.
    const fe::Ref<Item> aimedAt = *board.PieceAt(4, 1);
    board.At(4, 1).DestroyBlock(true, false);
    // Made right before the launch, so time 0 on this clock is the call to MarmaladeShow and the
    // launch sounds are expected at 0.
    ShowClock clock(board.harness);
    board.level.MarmaladeShow(board.At(0, 1), 0, &board.At(4, 1), aimedAt.get());
    EXPECT_FALSE(Board::SpriteShown(marmalade)) << "the marmalade turns into the star";
    EXPECT_EQ(clock.SoundTimes("marmalade_into_shuriken"), std::vector<double>{0});
    EXPECT_EQ(clock.SoundTimes("marmalade_shuriken_flying"), std::vector<double>{0});
    MarmaladeAnimationManager* star = Star();
    ASSERT_NE(star, nullptr);
    // Both times come from the star itself, so the checks follow its settings. Speed is the share
    // of the path covered per second: at speed 2 the flight takes 0.5 s, whatever the distance.
    const float       delay = star->delayStart, flight = 1 / star->speed;
    const fe::Vector3 from = board.Centre(0, 1), to = board.Centre(4, 1);

    clock.RunFor(delay - kFrame);
    EXPECT_NEAR(star->transform().position().x, from.x, 1e-4) << "still launching";
    clock.RunFor(flight / 2);
    // The clock stands one frame short of half the flight, hence the tolerance of 5% of the path,
    // about 0.2 of a cell over these four columns.
    EXPECT_NEAR(star->transform().position().x, (from.x + to.x) / 2, 0.05f * (to.x - from.x));
    const float spun = star->shuriken_obj->transform().localEulerAngles.z;
    // A value is planted in the watchdog's timer; finding it at 0 one frame later shows that the
    // flying star resets it.
    board.level.square_destroy_anyway = 0.5f;
    clock.Step();
    EXPECT_EQ(board.level.square_destroy_anyway, 0) << "the cycle waits for the star";
    EXPECT_GT(star->shuriken_obj->transform().localEulerAngles.z, spun);

    // Ends about 0.1 s after the arrival, which takes in the hit due 0.05 s after it.
    clock.RunFor(flight / 2 + 0.1);
    const std::vector<double> arrival = clock.SoundTimes("marmalade_destroy01");
    ASSERT_EQ(arrival.size(), 1u);
    EXPECT_NEAR(arrival[0], delay + flight, 2 * kFrame);
    ASSERT_EQ(clock.hits.size(), 1u);
    EXPECT_EQ(clock.hits[0].col, 4);
    EXPECT_EQ(clock.hits[0].source, "MARMALADE");
    EXPECT_NEAR(clock.hits[0].time, arrival[0] + 0.05, kFrame + 1e-6);
    clock.Step();
    EXPECT_FALSE(aimedAt);
    clock.RunFor(0.25);
    EXPECT_EQ(Star(), nullptr);
    EXPECT_TRUE(board.level.IsAllDestroyFinished());
}

TEST(MarmaladeShow, AStarCarryingAStripeSetsItOffAtTheTargetBeforeTheTargetsOwnHit) {
    Board board(BoardOptions{.sound = true});
    Open(board, false);
    MarmaladeFollowUp stripe{ItemsTypes::HORIZONTAL_STRIPPED, 2, {}, {}, {}, {}};
    // Both lists run outward from the target's column. Column 2 is in neither, because the star's
    // own hit takes it: 1 + 4 gives the five hits expected below.
    for (const int col : {1, 0}) stripe.stripped_top_left_match_squares.emplace_back(board.At(col, 0));
    for (const int col : {3, 4}) stripe.stripped_bottom_right_match_squares.emplace_back(board.At(col, 0));
    for (int col = 0; col < 5; ++col) board.At(col, 0).DestroyBlock(true, false);
    ShowClock clock(board.harness);
    board.level.MarmaladeShow(board.At(0, 1), 0, &board.At(2, 0), board.PieceAt(2, 0), stripe);
    clock.RunFor(1.5);

    ASSERT_EQ(clock.hits.size(), 5u);
    EXPECT_EQ(clock.hits[0].col, 2);
    EXPECT_EQ(clock.hits[0].source, "MARMALADE");
    const std::vector<double> stripeSound = clock.SoundTimes("stripped_destroy");
    ASSERT_EQ(stripeSound.size(), 1u);
    EXPECT_NEAR(stripeSound[0], clock.hits[0].time, 1e-6) << "started in the frame of the target's hit";
    // The stripe starts in the frame of the target's hit, but its cells are hit in later frames.
    // Played, they report VERTICAL_STRIPPED for this follow-up; the skipped run below expects
    // HORIZONTAL_STRIPPED.
    for (std::size_t k = 1; k < clock.hits.size(); ++k) {
        EXPECT_EQ(clock.hits[k].source, "VERTICAL_STRIPPED");
        EXPECT_GT(clock.hits[k].time, clock.hits[0].time);
    }
}

TEST(MarmaladeShow, AStarWithoutATargetFliesOffTheBoardAndHitsNothing) {
    Board board(BoardOptions{.sound = true});
    Open(board, false);
    ShowClock clock(board.harness);
    board.level.MarmaladeShow(board.At(0, 1), 0, nullptr, nullptr);
    EXPECT_TRUE(fe::Log::Contains("Marmalade has no target"));
    // Long enough for the star to pass the last column, yet short of its arrival, so it must still
    // exist here.
    clock.RunFor(0.6);
    ASSERT_NE(Star(), nullptr);
    EXPECT_GT(Star()->transform().position().x, board.Centre(4, 1).x) << "on its way to (100, 100, 100)";
    clock.RunFor(1.0);
    EXPECT_TRUE(fe::Log::Contains("ninja target_square == null"));
    EXPECT_TRUE(clock.hits.empty());
    EXPECT_EQ(Star(), nullptr);
}

TEST(MarmaladeShow, SkippedThePartnersHitsAndTheTargetsComeAtOnce) {
    Board board(BoardOptions{.sound = true});
    Open(board, true);
    MarmaladeFollowUp stripe{ItemsTypes::HORIZONTAL_STRIPPED, 2, {}, {}, {}, {}};
    stripe.stripped_top_left_match_squares.emplace_back(board.At(1, 0));
    stripe.stripped_bottom_right_match_squares.emplace_back(board.At(3, 0));
    ShowClock clock(board.harness);
    board.level.MarmaladeShow(board.At(0, 1), 0, &board.At(2, 0), board.PieceAt(2, 0), stripe);
    // One frame is enough: with the shows skipped there is no launch delay or flight to wait for.
    clock.Step();
    std::vector<std::string> sources;
    for (const TimedHit& hit : clock.hits) sources.push_back(std::to_string(hit.col) + " " + hit.source);
    // Comparing the whole list checks cells, sources and order together. The partner's cells come
    // first and the target last, the reverse of the played show, where the target's hit leads.
    EXPECT_EQ(sources,
              (std::vector<std::string>{"1 HORIZONTAL_STRIPPED", "3 HORIZONTAL_STRIPPED", "2 MARMALADE"}));
    EXPECT_EQ(Star(), nullptr);
}

}  // namespace
}  // namespace game
