// The ranking page against the real server: rows in the server's order, equal scores sharing the rank of
// the first of them with the player's own name moved there, an unranked player, more rows than slots and
// replies the page cannot read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GamePagesFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "foundation/LinkManager.h"
#include "foundation/storage/DataStorageManager.h"
#include "online/ErrorMsg.h"
#include "online/Ranking.h"
#include "scenes/OnlinePages.h"

namespace game::test {
namespace {

using gameserver::FaultKind;
using protocol::Script;

constexpr int         kStage = 7;
constexpr fe::Color   kRed{1, 0, 0, 1};
constexpr const char* kOwner = "Registering";  // the device's name since its registration

class RankingTest : public GamePagesTest {
  protected:
    Ranking& Page() { return *Hub().Ranking; }

    // As the stage menu's ranking button opens it.
    void Open() {
        Page().gameObject().SetActive(true);
        Page().GetRankByStageNo(kStage);
        Page().EnableRankPage();
        Settle();
        RunFor(1.5);
    }
    std::vector<std::string> Labels(int rows) {
        std::vector<std::string> labels;
        for (int k = 0; k < rows; ++k)
            labels.push_back(Page().rank_texts[static_cast<std::size_t>(k)].rank->text);
        return labels;
    }
    std::vector<std::string> Names(int rows) {
        std::vector<std::string> names;
        for (int k = 0; k < rows; ++k)
            names.push_back(Page().rank_texts[static_cast<std::size_t>(k)].name->text);
        return names;
    }
    int ShownRows() {
        int shown = 0;
        for (const fe::Ref<fe::GameObject>& row : Page().rank_objs) shown += row->activeSelf() ? 1 : 0;
        return shown;
    }
    float ContentHeight() { return Page().scroll_view_content->sizeDelta().y; }

    DataStorageManager store;
};

TEST_F(RankingTest, EqualScoresShareTheFirstRankAndThePlayerTakesTheFirstRowOfItsRun) {
    EnterGame();
    AddRankedPlayer("あき", kStage, 900, 100);
    AddRankedPlayer("ふゆ", kStage, 800, 100);  // ahead of the player's equal score, made earlier
    SetOwnScore(kStage, 800, 200);
    AddRankedPlayer("なつ", kStage, 700, 100);
    store.SetStageScore(kStage, 800);
    Open();
    EXPECT_EQ(Page().ui_stage_no->text, "7");
    EXPECT_EQ(Page().ui_highest_score->text, "800[2位]");
    EXPECT_EQ(ShownRows(), 4);
    EXPECT_EQ(Labels(4), (std::vector<std::string>{"1位", "2位", "2位", "4位"}));
    EXPECT_EQ(Names(4), (std::vector<std::string>{"あき", kOwner, "ふゆ", "なつ"}));
    EXPECT_EQ(Page().rank_texts[1].score->text, "800");
    EXPECT_EQ(Page().rank_texts[1].name->color, kRed);
    EXPECT_EQ(Page().rank_texts[1].score->color, kRed);
    EXPECT_NE(Page().rank_texts[2].name->color, kRed);
    EXPECT_EQ(ContentHeight(), 6 * 80.0f);
    EXPECT_EQ(Page().ranking_page->transform().localPosition.y, -30.0f);
    EXPECT_EQ(fe::Log::CountContaining("偵測到與上一個同分 : 800"), 1u);

    Page().Btn_CloseMenu();
    RunFor(1);
    EXPECT_FALSE(Page().gameObject().activeSelf());
}

TEST_F(RankingTest, AnUnrankedPlayerSeesNoneAndEveryRowItsOwnPosition) {
    EnterGame();
    AddRankedPlayer("あき", kStage, 900, 100);
    AddRankedPlayer("ふゆ", kStage, 800, 100);
    AddRankedPlayer("なつ", kStage, 800, 200);
    Open();
    EXPECT_EQ(Page().ui_highest_score->text, "なし");
    EXPECT_EQ(Labels(3), (std::vector<std::string>{"1位", "2位", "3位"}));
    EXPECT_EQ(Names(3), (std::vector<std::string>{"あき", "ふゆ", "なつ"}));
    EXPECT_EQ(fe::Log::CountContaining("現在開始名次的校正回歸"), 0u);
}

TEST_F(RankingTest, NobodyOnTheStageShowsNoRow) {
    EnterGame();
    Open();
    EXPECT_EQ(Page().ui_highest_score->text, "なし");
    EXPECT_EQ(ShownRows(), 0);
    EXPECT_EQ(ContentHeight(), 160.0f);
}

// More players than the page has slots: the first ones fill the slots; a rank below them is told at the
// top and highlights nothing.
TEST_F(RankingTest, MoreRowsThanSlotsShowTheFirstOnes) {
    const int slots = OnlinePages::kRankingSlots;
    EnterGame();
    for (int i = 0; i < slots + 4; ++i)
        AddRankedPlayer("p" + std::to_string(i + 1), kStage, 10000 - i * 10, 100);
    SetOwnScore(kStage, 10000 - (slots + 2) * 10 - 5, 100);  // rank slots + 4
    Open();
    ASSERT_EQ(Page().SlotCount(), slots);
    EXPECT_EQ(ShownRows(), slots);
    EXPECT_EQ(Page().rank_texts.back().name->text, "p" + std::to_string(slots));
    EXPECT_EQ(Page().rank_texts.back().rank->text, std::to_string(slots) + "位");
    EXPECT_EQ(Page().ui_highest_score->text, "0[" + std::to_string(slots + 4) + "位]");
    for (const RankUI& slot : Page().rank_texts) EXPECT_NE(slot.name->color, kRed);
    EXPECT_EQ(ContentHeight(), static_cast<float>(slots + 2) * 80);
    EXPECT_FALSE(Popup().IsShowing());
}

// A refusal ("error_auth") or a garbled body is no ranking: the page closes with the error.
TEST_F(RankingTest, AReplyThatIsNoRankingClosesThePageWithTheError) {
    EnterGame();
    SetOwnScore(kStage, 500, 100);
    const std::string uuid = store.GetUserUUID();
    for (const bool refused : {true, false}) {
        SCOPED_TRACE(refused ? "refused" : "garbage");
        fe::Log::ClearCapture();
        if (refused)
            store.SetUserUUID(uuid + "x");
        else
            Fault(Script::ScoreRankingAll, FaultKind::Garbage);
        Open();
        store.SetUserUUID(uuid);
        EXPECT_EQ(fe::Log::CountContaining("(ERROR) server result = "), 1u);
        EXPECT_TRUE(Popup().IsShowing());
        EXPECT_FALSE(Page().gameObject().activeSelf());
        EXPECT_EQ(ShownRows(), 0);
        Popup().Btn_OK();
    }
}

}  // namespace
}  // namespace game::test
