// The combination shows on the virtual clock, the pair checked as a kept swap checks it: at the call
// both pieces take their kinds' merge looks at scale 0.7 with three lightning lines and the merge
// sound; they move 1.2 apart along the swipe in 0.3 s with a merge flash, rush back to the first
// piece's place and meet 0.4 s after the sequences start, where the pair's own cells are hit, both
// pieces hidden, the pair paid at the first piece's cell in its colour and the merge particle shown;
// nothing else is hit before the payoff. Two packages run their own strand beside it. At the end no
// effect object is left and no cell waits.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/powerups/ShowClock.h"
#include "powerups/PackageMergeAnimation.h"
#include "scenes/GameSceneData.h"
#include "support/BoardFixture.h"

namespace game {
namespace {

using GameSceneData::MergeFlashSpriteName;
using testing::Board;
using testing::BoardOptions;
using testing::DrawnStage;
using testing::kFrame;
using testing::Place;
using testing::ShowClock;
using testing::TimedHit;

constexpr double kMeet = 0.4 + kFrame;  // the sequences start a frame after the call

struct Paid {
    int    value;
    int    color;
    double time;
};

struct Pair {
    Board                 board{BoardOptions{.sound = true}};
    std::vector<Paid>     paid;
    std::set<std::string> rootsBefore;
    fe::Ref<Item>         item1, item2;

    bool Open(const std::vector<std::string>& cells, const std::vector<std::string>& pieces,
              const Target goal) {
        if (!board.OpenStill(DrawnStage(cells, {.colours = 6}, true))) return false;
        board.level.GameStatus = GameState::Playing;
        board.level.target = goal;
        board.PlacePieces(pieces);
        board.harness.Step(1);
        for (fe::Transform* root : Board::Scene().roots()) rootsBefore.insert(root->gameObject().name);
        return true;
    }
    // The check the swap runs, with the clock started at the call.
    void Check(ShowClock& clock, const Place moved, const Place partner, const Direction direction) {
        item1 = *board.PieceAt(moved.first, moved.second);
        item2 = *board.PieceAt(partner.first, partner.second);
        BoardServices::Current().PopupScore.Set(fe::Owner::None(),
                                                [this, &clock](int value, fe::Vector3, int c) {
                                                    if (value != board.level.scoreForItem)
                                                        paid.push_back({value, c, clock.Now()});
                                                });
        item1->CheckSpecialPairs(*item2, static_cast<int>(direction));
    }
    // Run out: every effect object gone, no cell left waiting.
    void ExpectCleanEnd(ShowClock& clock) {
        clock.RunFor(5.0);
        BoardServices::Current().PopupScore.Reset();
        std::set<std::string> left;
        for (fe::Transform* root : Board::Scene().roots())
            if (!rootsBefore.count(root->gameObject().name)) left.insert(root->gameObject().name);
        EXPECT_TRUE(left.empty()) << *left.begin();
        EXPECT_TRUE(board.level.IsAllDestroyFinished());
        for (const fe::Ref<Square>& cell : board.level.squaresArray)
            if (cell && cell->item) {
                EXPECT_FALSE(cell->item->special_merge) << cell->col << "," << cell->row;
            }
    }
};

int Count(const std::string& name) {
    int n = 0;
    for (fe::Transform* root : Board::Scene().roots()) n += root->gameObject().name == name;
    return n;
}

void ExpectMergeLook(const Item& piece, const char* kind) {
    EXPECT_EQ(Board::SpriteOf(piece), MergeFlashSpriteName(kind, "positive"));
    EXPECT_EQ(piece.SprRenderer->sortingOrder, 10);
    EXPECT_EQ(piece.merge_effect_01->sprite.name, MergeFlashSpriteName(kind, "merge_outside"));
    EXPECT_EQ(piece.merge_effect_04->sprite.name, MergeFlashSpriteName(kind, "merge_total"));
    for (const auto* effect : {&piece.merge_effect_01, &piece.merge_effect_03, &piece.merge_effect_04})
        EXPECT_TRUE((*effect)->enabled());
    EXPECT_FLOAT_EQ(piece.transform().localScale.x, 0.7f);
}

const std::vector<std::string> kCells = {".......", ".......", ".......", ".......", "......."};
const std::vector<std::string> kOneBlock = {".....b.", ".......", ".......", ".......", "......."};
const std::vector<std::string> kThreeBlocks = {"b.....b", ".......", ".......", ".......", "b......"};

std::vector<std::string> Pieces(const std::string& pair) {
    return {"1 2 1 2 1 2 1", "2 1 2 1 2 1 2", "1 2 " + pair + " 1 2 1", "2 1 2 1 2 1 2", "1 2 1 2 1 2 1"};
}

struct Case {
    const char*                     name;
    const std::vector<std::string>* cells;
    std::string                     pair;  // the pieces at (2,2) and (3,2); the first is moved right
    Target                          goal;
    const char*                     look1;
    const char*                     look2;
    std::vector<Place>              meetCells;   // hit when the pieces meet
    double                          payoffFrom;  // no other cell hit before
    std::vector<Paid>               paid;        // the pair's scores, by time
};

TEST(CombinationShow, EachPairMergesMeetsAtItsTimeAndLeavesNothingBehind) {
    const Case cases[] = {
        {"stripe + stripe",
         &kCells,
         "H0 V3",
         Target::SCORE,
         "stripe",
         "stripe",
         {{2, 2}},
         0.5,
         {{600, 0, kMeet}}},
        {"package + stripe",
         &kCells,
         "P0 V3",
         Target::SCORE,
         "package",
         "stripe",
         {{2, 2}, {3, 2}},
         0.9,
         {{660, 0, kMeet}}},
        {"stripe + package: the package look goes to the package",
         &kCells,
         "V4 P3",
         Target::SCORE,
         "stripe",
         "package",
         {{2, 2}, {3, 2}},
         0.9,
         {{660, 4, kMeet}}},
        {"marmalade + stripe",
         &kOneBlock,
         "M0 H3",
         Target::BLOCKS,
         "marmalade",
         "stripe",
         {{2, 2}, {3, 2}},
         kMeet,
         {{540, 0, kMeet}}},
        {"stripe moved onto a marmalade: paid in the stripe's colour",
         &kOneBlock,
         "H3 M0",
         Target::BLOCKS,
         "stripe",
         "marmalade",
         {{2, 2}, {3, 2}},
         kMeet,
         {{540, 3, kMeet}}},
        {"marmalade + package: paid by the check and by the show",
         &kOneBlock,
         "M0 P3",
         Target::BLOCKS,
         "marmalade",
         "package",
         {{2, 2}, {3, 2}},
         kMeet,
         {{600, 3, 0}, {600, 0, kMeet}}},
        {"marmalade + marmalade",
         &kThreeBlocks,
         "M0 M3",
         Target::BLOCKS,
         "marmalade",
         "marmalade",
         {{2, 2}, {3, 2}},
         kMeet,
         {{480, 0, 0}, {480, 0, kMeet}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pair pair;
        ASSERT_TRUE(pair.Open(*c.cells, Pieces(c.pair), c.goal));
        const float x1 = pair.board.PieceAt(2, 2)->transform().localPosition.x;
        ShowClock   clock(pair.board.harness);
        pair.Check(clock, {2, 2}, {3, 2}, Direction::RIGHT);

        // At the call.
        ExpectMergeLook(*pair.item1, c.look1);
        ExpectMergeLook(*pair.item2, c.look2);
        EXPECT_EQ(Count("specialMergeLightingEffect(Clone)"), 3);
        EXPECT_EQ(clock.SoundTimes("merge_sound"), std::vector<double>{0});

        // Apart, either side of item1's start; the lightning gone at 0.35 s.
        clock.RunFor(0.3 + kFrame);
        ASSERT_TRUE(pair.item1 && pair.item2);
        EXPECT_NEAR(pair.item1->transform().localPosition.x, x1 + 1.2f, 0.05);
        EXPECT_NEAR(pair.item2->transform().localPosition.x, x1 - 1.2f, 0.05);
        clock.RunFor(0.36 - clock.Now());
        EXPECT_EQ(Count("specialMergeLightingEffect(Clone)"), 0);

        // They meet on item1's start, flashed, and are hidden.
        const std::size_t paidBefore = static_cast<std::size_t>(
            std::count_if(c.paid.begin(), c.paid.end(), [](const Paid& p) { return p.time == 0; }));
        ASSERT_TRUE(pair.board.harness.RunUntil([&] { return pair.paid.size() > paidBefore; }, 60));
        clock.Step(0);
        ASSERT_TRUE(pair.item1 && pair.item2);
        EXPECT_NEAR(pair.item1->transform().localPosition.x, x1, 1e-3);
        EXPECT_NEAR(pair.item2->transform().localPosition.x, x1, 1e-3);
        for (const Item* piece : {pair.item1.get(), pair.item2.get()}) {
            EXPECT_NEAR(piece->merge_effect_03->color.a, 0.32f, 0.02f);
            EXPECT_NEAR(piece->merge_effect_04->color.a, 0.24f, 0.02f);
            EXPECT_FALSE(Board::SpriteShown(*piece));
            EXPECT_FALSE(piece->merge_effect_04->enabled());
        }
        EXPECT_EQ(Count("stripped_merge_stripped_effect(Clone)"), 1);

        clock.RunFor(3.0);
        ASSERT_EQ(pair.paid.size(), c.paid.size());
        for (std::size_t k = 0; k < c.paid.size(); ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(pair.paid[k].value, c.paid[k].value);
            EXPECT_EQ(pair.paid[k].color, c.paid[k].color);
            EXPECT_NEAR(pair.paid[k].time, c.paid[k].time, kFrame + 1e-6);
        }
        for (const TimedHit& hit : clock.hits) {
            const bool meets =
                std::count(c.meetCells.begin(), c.meetCells.end(), Place{hit.col, hit.row}) > 0;
            SCOPED_TRACE(std::to_string(hit.col) + "," + std::to_string(hit.row));
            if (meets)
                EXPECT_NEAR(hit.time, kMeet, kFrame + 1e-6);
            else
                EXPECT_GE(hit.time, c.payoffFrom - 1e-6);
        }
        pair.ExpectCleanEnd(clock);
    }
}

TEST(CombinationShow, WithoutASwipeThePiecesStayAndMeetAtTheFirstFrame) {
    Pair pair;
    ASSERT_TRUE(pair.Open(kCells, Pieces("H0 V3"), Target::SCORE));
    const fe::Vector3 at1 = pair.board.PieceAt(2, 2)->transform().localPosition;
    const fe::Vector3 at2 = pair.board.PieceAt(3, 2)->transform().localPosition;
    ShowClock         clock(pair.board.harness);
    pair.Check(clock, {2, 2}, {3, 2}, Direction::NONE);
    ExpectMergeLook(*pair.item1, "stripe");
    EXPECT_EQ(Count("specialMergeLightingEffect(Clone)"), 3);
    clock.Step(1);
    ASSERT_EQ(pair.paid.size(), 1u);
    EXPECT_NEAR(pair.paid[0].time, kFrame, 1e-6);
    ASSERT_TRUE(pair.item1 && pair.item2);
    EXPECT_EQ(pair.item1->transform().localPosition, at1);
    EXPECT_EQ(pair.item2->transform().localPosition, at2);
    EXPECT_NEAR(pair.item1->merge_effect_03->color.a, 1.0f, 1e-6) << "no flash";
    // The row and the column come 0.1 s later.
    clock.RunFor(0.5);
    ASSERT_FALSE(clock.hits.empty());
    for (const TimedHit& hit : clock.hits)
        if (hit.col != 2 || hit.row != 2) {
            EXPECT_GE(hit.time, kFrame + 0.1 - 1e-6);
        }
    pair.ExpectCleanEnd(clock);
}

TEST(CombinationShow, TwoPackagesPayTwiceThenBlowTheBlockThenTheRing) {
    Pair pair;
    ASSERT_TRUE(pair.Open(kCells, Pieces("P1 P3"), Target::SCORE));
    const fe::Ref<Item> inBlock = *pair.board.PieceAt(2, 1);
    ShowClock           clock(pair.board.harness);
    pair.Check(clock, {2, 2}, {3, 2}, Direction::RIGHT);
    ExpectMergeLook(*pair.item1, "package");
    ExpectMergeLook(*pair.item2, "package");

    clock.RunFor(0.6);
    EXPECT_EQ(clock.SoundTimes("packageAndpackage_merge").size(), 1u);
    fe::GameObject* merge = fe::GameObject::Find("package_merge_package_ani(Clone)");
    ASSERT_NE(merge, nullptr);
    const fe::Ref<PackageMergeAnimation> frames(*merge->GetComponent<PackageMergeAnimation>());

    // The 3 x 3 block around item1's cell is finished at 1.8 s, its pieces flying into the centre;
    // the ring goes with the blast from 2.1 s.
    ASSERT_TRUE(inBlock);
    const fe::Vector3 rest = inBlock->transform().position();
    clock.RunFor(1.8 - kFrame - clock.Now());
    ASSERT_TRUE(inBlock);
    EXPECT_EQ(inBlock->transform().position(), rest);
    clock.RunFor(3 * kFrame);
    ASSERT_TRUE(inBlock);
    EXPECT_NE(inBlock->transform().position(), rest);
    ASSERT_TRUE(frames);
    EXPECT_NE(frames->spr->sortingOrder, 3);
    clock.RunFor(2.1 + kFrame - clock.Now());
    ASSERT_TRUE(frames);
    EXPECT_EQ(frames->spr->sortingOrder, 3);
    fe::GameObject* blast = fe::GameObject::Find("packageEffect(Clone)");
    ASSERT_NE(blast, nullptr);
    EXPECT_FLOAT_EQ(blast->transform().localScale.x, 2.2f);

    clock.RunFor(1.0);
    ASSERT_EQ(pair.paid.size(), 2u);
    EXPECT_EQ(pair.paid[0].value, 720);
    EXPECT_EQ(pair.paid[0].color, 1);
    EXPECT_NEAR(pair.paid[0].time, kMeet, kFrame + 1e-6);
    EXPECT_EQ(pair.paid[1].value, 720);
    EXPECT_EQ(pair.paid[1].color, 0);
    EXPECT_NEAR(pair.paid[1].time, 0.5, kFrame + 1e-6);
    // Each cell of the ring of the 5 x 5 on the board takes the blast.
    std::set<Place> ring;
    for (const TimedHit& hit : clock.hits)
        if (hit.time > 2.1 - 1e-6) ring.insert({hit.col, hit.row});
    EXPECT_TRUE(ring.count({0, 0}) && ring.count({4, 4}) && ring.count({4, 2}) && ring.count({0, 2}));
    pair.ExpectCleanEnd(clock);
}

}  // namespace
}  // namespace game
