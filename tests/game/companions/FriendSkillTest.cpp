// The companion's skill: the charge from cleared pieces by colour and kind and its gauge, the target
// choice's weights, tiers and draw on small drawn boards, and every skill fired on a board in play with
// its show skipped and played.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "companions/FriendSkillCounter.h"
#include "support/BoardFixture.h"

namespace game {
namespace {

using testing::Board;
using testing::DrawnGrid;

// Gives the level a counter, or reuses the one it has, and hands it a new FriendInfo. A loop may
// call this repeatedly on one board, since SetFriendInfo starts the charge again from zero;
// otherwise progress would carry over from case to case.
FriendSkillCounter& AddCounter(LevelManager& level, Skill skill, int color, int required, int targets,
                               ItemsTypes kind = ItemsTypes::NONE) {
    FriendSkillCounter* counter = level._FriendSkillCounter.get();
    if (!counter) {
        counter = &Board::Scene().CreateObject("FriendSkillCounter").AddComponent<FriendSkillCounter>();
        level._FriendSkillCounter = *counter;
    }
    auto info = std::make_shared<FriendInfo>();
    info->ID = 1;
    info->level = 1;
    info->skill_ID = skill;
    info->skill_color = color;
    info->skill_required_quantity = required;
    info->skill_target_quantity = targets;
    info->skill_required_itemsTypes = kind;
    counter->SetFriendInfo(info);
    return *counter;
}

TEST(FriendSkillCharge, CountsClearedPiecesOfTheSkillColourAndKind) {
    struct Case {
        ItemsTypes required;
        int        color;
        ItemsTypes kind;
        int        counted;
    };
    // With NONE as the required kind, a piece counts by colour alone, stripes and packages
    // included. With a named kind, both colour and kind must match, so a horizontal stripe doesn't
    // count for a vertical one.
    const Case cases[] = {
        {ItemsTypes::NONE, 2, ItemsTypes::NONE, 1},
        {ItemsTypes::NONE, 2, ItemsTypes::HORIZONTAL_STRIPPED, 1},
        {ItemsTypes::NONE, 2, ItemsTypes::PACKAGE, 1},
        {ItemsTypes::NONE, 3, ItemsTypes::NONE, 0},
        {ItemsTypes::VERTICAL_STRIPPED, 2, ItemsTypes::VERTICAL_STRIPPED, 1},
        {ItemsTypes::VERTICAL_STRIPPED, 2, ItemsTypes::HORIZONTAL_STRIPPED, 0},
        {ItemsTypes::VERTICAL_STRIPPED, 3, ItemsTypes::VERTICAL_STRIPPED, 0},
    };
    Board board(DrawnGrid({"ab", "ba"}));
    for (const Case& c : cases) {
        SCOPED_TRACE(ItemsTypesName(c.required) + " / " + std::to_string(c.color) + " " +
                     ItemsTypesName(c.kind));
        // The required 10 is far above the single piece cleared, so the charge can't complete and
        // reset the progress that is read below.
        FriendSkillCounter& counter =
            AddCounter(board.level, Skill::DESTROY_SOLO_MINIBUTA_LV1, 2, 10, 1, c.required);
        counter.CheckFriendRequiredItem(c.color, c.kind);
        EXPECT_EQ(static_cast<int>(counter.item_progress), c.counted);
    }
}

TEST(FriendSkillCharge, TheLastPieceChargesAndFurtherPiecesAddNothingUntilItFires) {
    Board               board(DrawnGrid({"ab", "ba"}));
    FriendSkillCounter& counter = AddCounter(board.level, Skill::DESTROY_SOLO_MINIBUTA_LV1, 2, 10, 1);
    fe::Text&           text = Board::Scene().CreateObject("progress").AddComponent<fe::Text>();
    // The text has to be attached before the next call, which sets the charge to 7 of 10 and
    // writes it there.
    counter.skill_progress_text = text;
    counter.SetProgressForTutorial();
    EXPECT_EQ(text.text, "7/10");
    EXPECT_FALSE(board.level.friend_on_skill);
    // 7 + 3 reaches 10 exactly. The last piece raises the level's flag and returns the progress to
    // 0, while the text keeps "10/10"; the text is therefore not simply the current progress while
    // a skill waits to fire.
    for (int i = 0; i < 3; ++i) counter.CheckFriendRequiredItem(2, ItemsTypes::NONE);
    EXPECT_TRUE(board.level.friend_on_skill);
    EXPECT_EQ(static_cast<int>(counter.item_progress), 0);
    EXPECT_EQ(text.text, "10/10");
    counter.CheckFriendRequiredItem(2, ItemsTypes::NONE);
    counter.PlayRunAni(0.001f);
    EXPECT_EQ(text.text, "10/10");
    EXPECT_EQ(counter.run_sec, 0);  // a charged skill holds the run

    // The gauge rises at a quarter a second, and drops at once when the charge starts over.
    board.harness.RunFor(2);
    // Two seconds at 0.25 a second give 0.5, although the charge is already full: the bar lags
    // behind the count. The tolerance allows for frame steps.
    EXPECT_NEAR(counter.skill_progress_bar_now_value, 0.5f, 0.03f);
    counter.SetFriendInit();
    EXPECT_FALSE(board.level.friend_on_skill);
    EXPECT_EQ(text.text, "0/10");
    EXPECT_EQ(counter.skill_progress_bar_now_value, 0);
}

TEST(FriendSkillCharge, ARequiredQuantityBelowOneIsTakenAsOne) {
    Board board(DrawnGrid({"ab", "ba"}));
    // Cleared after the board is built and before the counter is set up, because the correction is
    // logged while the companion is assigned and must be the only line captured.
    fe::Log::ClearCapture();
    FriendSkillCounter& counter = AddCounter(board.level, Skill::DESTROY_SOLO_MINIBUTA_LV1, 2, 0, 1);
    EXPECT_EQ(static_cast<int>(counter.item_max), 1);
    EXPECT_EQ(fe::Log::Captured(),
              std::vector<std::string>{"(ERROR) Friend 1 required quantity 0 read as 1"});
    counter.CheckFriendRequiredItem(2, ItemsTypes::NONE);
    EXPECT_TRUE(board.level.friend_on_skill);
}

// The weights of the first companion: nothing for colours, -50 a special, -20 beside one, 200 the goal,
// 50 obstacles by layers.
std::optional<std::vector<Square*>> MinibutaSearch(LevelManager& level, int wanted) {
    // Returns no value when there is no candidate at all, so callers must test the result before
    // using it. The null pointer means that no colour is preferred.
    return level.GetPrioritySquaresByCondition(0, -50, -20, 200, 50, wanted, nullptr, false, false, false,
                                               false);
}

// Drops the order of the result. Use it where only the choice matters; a test of order has to
// index the list itself.
std::set<std::pair<int, int>> Cells(const std::vector<Square*>& squares) {
    std::set<std::pair<int, int>> cells;
    for (const Square* s : squares) cells.insert({s->col, s->row});
    return cells;
}

TEST(FriendSkillTargets, ScoresAddUpByWeightOnAScoreStage) {
    Board board(DrawnGrid({"abc", "d.a", "bcd"}));
    board.PlacePieces({"0 1 2", "V3 . 0", "1 2 3"});
    board.At(2, 2).type = SquareTypes::ICE_BLOCK;
    // The search leaves its score on the squares it rates, so this call must come before the
    // scores are read below.
    ASSERT_TRUE(MinibutaSearch(board.level, 1));
    struct Expect {
        int col, row, score;
    };
    // On a score stage these four cells all get the goal's 200. The stripe has 200 - 50 = 150, the
    // piece beside it 200 - 20 = 180, the piece in the far corner a plain 200, and the ice adds 12
    // for 212.
    for (const Expect& e : {Expect{0, 1, 150}, Expect{0, 0, 180}, Expect{2, 0, 200}, Expect{2, 2, 212}}) {
        SCOPED_TRACE(std::to_string(e.col) + "," + std::to_string(e.row));
        EXPECT_EQ(board.At(e.col, e.row).search_algorithm_score, e.score);
    }
    // The best is the ice; then the plain pieces far from the stripe tie for the next place.
    const auto best = MinibutaSearch(board.level, 1);
    EXPECT_EQ(Cells(*best), (std::set<std::pair<int, int>>{{2, 2}}));
}

TEST(FriendSkillTargets, FewOrExactCandidatesComeInBoardOrderAndNoneIsNoList) {
    Board board(DrawnGrid({"a b", "   "}));
    board.PlacePieces({"V0 - 1", "- - -"});
    // Two cells hold a piece and two are wanted, so there is nothing to choose and no sorting by
    // score. Asking for five also returns just these two, without padding or repeats.
    const auto exact = MinibutaSearch(board.level, 2);
    ASSERT_TRUE(exact);
    ASSERT_EQ(exact->size(), 2u);
    EXPECT_EQ((*exact)[0], &board.At(0, 0));  // the stripe scores lowest but board order holds
    EXPECT_EQ(MinibutaSearch(board.level, 5)->size(), 2u);
    board.PlacePieces({"- - -", "- - -"});
    EXPECT_FALSE(MinibutaSearch(board.level, 1));
    // A negative number of squares gives an empty list, not an error.
    EXPECT_TRUE(board.level.GetSquaresByColor(0, -3).empty());
}

TEST(FriendSkillTargets, ATieForTheLastPlaceIsDrawnEvenly) {
    std::map<std::pair<int, int>, int> chosen;
    // Two equal cells compete for one place on a new board for each seed. An even draw gives about
    // 20 of 40 to either side; asking for more than 8 allows for chance but fails if board order
    // decides the tie.
    for (int seed = 1; seed <= 40; ++seed) {
        testing::BoardOptions options = DrawnGrid({"ab"});
        options.seed = static_cast<std::uint64_t>(seed);
        Board      board(options);
        const auto pick = MinibutaSearch(board.level, 1);
        ASSERT_TRUE(pick && pick->size() == 1);
        ++chosen[{(*pick)[0]->col, (*pick)[0]->row}];
    }
    // Indexing adds a zero for a cell that was never drawn, so the check fails cleanly instead of
    // throwing. The pair is built with make_pair because a comma inside bare braces would split
    // the macro's arguments.
    EXPECT_GT(chosen[std::make_pair(0, 0)], 8);
    EXPECT_GT(chosen[std::make_pair(1, 0)], 8);
}

TEST(FriendSkillTargets, TheStripeCompanionTakesPlainPiecesOfColourFiveFirst) {
    Board board(DrawnGrid({"abcd", "abcd"}));
    board.PlacePieces({"5 V5 1 5", "2 5 I 3"});
    board.At(3, 1).type = SquareTypes::ICE_BLOCK;
    // The iced square gets colour five as well, so that colour alone can't explain why it is
    // passed over. The striped five at (1, 0) is not taken either: its -350 cancels the 350 for
    // colour. That leaves exactly three plain fives for three places.
    board.PieceAt(3, 1)->COLOR = 5;
    const std::vector<int> five{5};
    const auto             found =
        board.level.GetPrioritySquaresByCondition(350, -350, 200, 100, 0, 3, &five, true, true, true, false);
    ASSERT_TRUE(found);
    EXPECT_EQ(Cells(*found), (std::set<std::pair<int, int>>{{0, 0}, {3, 0}, {1, 1}}));
}

// Every skill fired on a settled board in play, skipped and played: the board settles full again, the
// flag falls, and what the skill leaves shows.
TEST(FriendSkillFire, EverySkillActsAndTheBoardSettles) {
    struct Case {
        Skill skill;
        int   targets;
    };
    // Target counts of 0 and -2 are included, and the skill must still end its cycle with them.
    // Number 40 lies beyond the range the companion table accepts, and stands for a skill without
    // a show: it must log its error and let the board go on.
    const Case cases[] = {
        {Skill::DESTROY_SOLO_MINIBUTA_LV1, 2}, {Skill::ADD_STRIPPED_KAISENDO_MAX, 2},
        {Skill::DESTROY_X_SAMURAI_MAX, 1},     {Skill::DESTROY_PACKAGE_FUJISAN_MAX, 1},
        {Skill::ADD_RANDOM_SAKURA_MAX, 0},     {Skill::DESTROY_KIMUCHI_MAX, 2},
        {Skill::DESTROY_CHIMACHUGORI_LV1, -2}, {Skill::FUNC_TIME_STOP_MANGO_MAX, 0},
        {static_cast<Skill>(40), 1},
    };
    for (const bool skipped : {true, false})
        for (const Case& c : cases) {
            SCOPED_TRACE(SkillName(c.skill) + (skipped ? " skipped" : " played"));
            Board board(testing::InPlay("0/20", 6, 6));
            board.level.skip_all_puzzle_animation = skipped;
            // Clearing 1000 pieces is out of reach in one cycle, so the skill can't charge again
            // while the board settles, which would spoil the single firing and the lowered flag
            // expected below.
            FriendSkillCounter& counter = AddCounter(board.level, c.skill, 0, 1000, c.targets);
            fe::Log::ClearCapture();
            // Raised by hand in place of a full charge, after the counter is set up and before the
            // cycle starts, which is where the skill gets fired.
            board.level.friend_on_skill = true;
            board.StartCycle();
            ASSERT_TRUE(board.RunCycle(6000));
            EXPECT_EQ(counter.fired_count, 1);
            EXPECT_FALSE(board.level.friend_skill_animationing);
            EXPECT_FALSE(board.level.friend_on_skill);
            board.ExpectSettledFull();
            const std::vector<std::string>  snapshot = board.Snapshot();
            const bool                      noShow = static_cast<int>(c.skill) == 40;
            const std::vector<std::string>& log = fe::Log::Captured();
            // Counts exact matches over the whole log: one line for skill 40, so the error isn't
            // repeated, and none for the skills that have a show.
            EXPECT_EQ(std::count(log.begin(), log.end(), "(ERROR) Friend skill 40 has no show"),
                      noShow ? 1 : 0);
            if (c.skill == Skill::ADD_STRIPPED_KAISENDO_MAX) {
                int stripes = 0;
                for (const std::string& row : snapshot)
                    for (const char ch : row) stripes += ch == 'V' || ch == 'H';
                // Two targets are asked for but only one stripe is required, since a stripe may be
                // used up by a match before the board settles.
                EXPECT_GE(stripes, 1);
            }
            if (c.skill == Skill::FUNC_TIME_STOP_MANGO_MAX) {
                EXPECT_EQ(std::string(board.level.freeze_the_Limit), "frz_02");
            }
        }
}

}  // namespace
}  // namespace game
