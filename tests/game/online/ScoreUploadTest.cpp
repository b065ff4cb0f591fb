// The score upload against the real server: a won stage is applied only once the server has answered it
// (best score, stars and the companion's progress, a life back, the result page and the map), a given-up
// stage moves on once answered, and every failure shows error 100 and is sent again by OK until it passes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GamePagesFixture.h"
#include "board/LevelManager.h"
#include "companions/FriendInfo.h"
#include "core/Database.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "flow/FlowServices.h"
#include "flow/MenuComplete.h"
#include "flow/map/MapCtrl.h"
#include "flow/map/MapLevel.h"
#include "foundation/LinkManager.h"
#include "foundation/storage/DataStorageManager.h"
#include "online/ErrorMsg.h"
#include "online/LifeTimer.h"

namespace game::test {
namespace {

using gameserver::FaultKind;
using protocol::Script;

constexpr int kFriend = 1;

class ScoreUploadTest : public GamePagesTest {
  protected:
    void SetUp() override {
        EnterGame();
        Hub().FriendSkillCounter->choosing_friendInfo = std::make_shared<FriendInfo>();
        Hub().FriendSkillCounter->choosing_friendInfo->ID = kFriend;
    }

    LevelManager& Level() { return *LevelManager::THIS(); }
    MenuComplete& Page() { return *Hub().MenuComplete; }
    int           Lives() { return Hub().LifeTimer->Count().lifes; }

    // A stage just played to its end, as the flow leaves it: then the state that reports it.
    void End(int stage, int score, int stars, GameState state) {
        Level().currentLevel = stage;
        Level().stars = stars;
        Level().choosing_friend_id = kFriend;
        LevelManager::Score(score);
        Page().gameObject().SetActive(false);
        Level().gameStatus(state);
        Settle();
    }

    // The server's best score of the device's account on a stage; -1 when it holds none.
    std::int64_t ServerBest(int stage) const {
        std::string error;
        const auto  db = gameserver::Database::Open(serverDb.string(), error);
        if (!db) return -2;
        gameserver::Statement best(*db, "SELECT score FROM stage_scores WHERE account_id = 1 AND stage = ?");
        best.BindAll(stage);
        return best.Step() ? best.Int(0) : -1;
    }
    std::int64_t ServerPreviousDate() const {
        std::string error;
        const auto  db = gameserver::Database::Open(serverDb.string(), error);
        if (!db) return -2;
        gameserver::Statement date(*db, "SELECT previous_date FROM accounts WHERE id = 1");
        return date.Step() ? date.Int(0) : -1;
    }

    DataStorageManager store;
};

TEST_F(ScoreUploadTest, WinIsAppliedWhenTheServerAnswersIt) {
    const struct {
        int  stage, storedScore, storedStars, score, stars;
        bool best;
        int  starsAfter, progressGained;
        bool levelUpPending;
    } cases[] = {
        // A lower score than the best keeps the best; one more star moves the companion on by one.
        {7, 1200, 2, 1000, 3, false, 3, 1, true},
        // A new best; fewer stars than stored store nothing and no level-up page follows.
        {8, 500, 3, 1000, 2, true, 3, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        store.SetStageScore(c.stage, c.storedScore);
        store.SetStageStarsCount(c.stage, c.storedStars);
        store.SetLosingStreakTimes(2);
        const int companion = store.GetFriendIDByStageNo(c.stage);
        const int progress = store.GetFriendProgress(companion);
        const int usage = store.GetFriendUsageCounter(kFriend);
        Hub().LifeTimer->local_life = 3;
        now += 100;  // a date upload would record this second on the server

        End(c.stage, c.score, c.stars, GameState::Win);
        EXPECT_EQ(Level().GameStatus, GameState::Win);
        EXPECT_EQ(Level().show_rank->text, "ランキング : 1");
        EXPECT_EQ(store.GetStageScore(c.stage), c.best ? c.score : c.storedScore);
        EXPECT_EQ(store.GetStageStarsCount(c.stage), c.starsAfter);
        EXPECT_EQ(store.GetFriendProgress(companion), progress + c.progressGained);
        EXPECT_EQ(store.GetLevelUpAvailable(), c.levelUpPending);
        EXPECT_EQ(store.GetLosingStreakTimes(), 0);
        EXPECT_EQ(store.GetFriendUsageCounter(kFriend), usage + 1);
        EXPECT_EQ(Lives(), 4);
        EXPECT_NE(ServerPreviousDate(), now.load()) << "the life came back without a date upload";
        EXPECT_EQ(ServerBest(c.stage), c.score);
        ASSERT_TRUE(Page().gameObject().activeSelf());
        EXPECT_EQ(Page().scores, c.score);
        EXPECT_EQ(Page().stars, c.stars);
        EXPECT_EQ(Page().highest_score, c.best);
    }
}

// The first clear of the highest open stage brings the next stage in; an older stage looks at itself.
TEST_F(ScoreUploadTest, TheMapMovesToTheStageTheWinOpens) {
    MapCtrl&  map = *Hub().MapCtrl;
    MapLevel* second = map.levels_obj[1]->GetComponent<MapLevel>();
    ASSERT_NE(second, nullptr);
    second->stage_icon_animation->SetActive(false);
    End(1, 900, 2, GameState::Win);
    EXPECT_EQ(store.GetLookAtStageNo(), 2);
    EXPECT_TRUE(map.levels_obj[1]->activeSelf());
    EXPECT_TRUE(second->stage_icon_animation->activeSelf());

    // Once stage 2 is won, stage 1 is an older one.
    store.SetStageStarsCount(2, 1);
    second->stage_icon_animation->SetActive(false);
    End(1, 950, 3, GameState::Win);
    EXPECT_EQ(store.GetLookAtStageNo(), 1);
    EXPECT_FALSE(second->stage_icon_animation->activeSelf());

    End(160, 5000, 1, GameState::Win);
    EXPECT_EQ(store.GetLookAtStageNo(), 160);
    EXPECT_TRUE(map.levels_obj[159]->activeSelf());
}

TEST_F(ScoreUploadTest, FailedWinReportAppliesNothingAndIsResentUntilItPasses) {
    const struct {
        const char* what;
        FaultKind   kind;
        std::string body;  // the reply of a Reply fault
        bool        streakEnded;
    } cases[] = {
        {"500", FaultKind::Status500, "", false},
        {"204", FaultKind::Status204, "", false},
        {"late", FaultKind::Delay, "", false},
        {"cut off", FaultKind::Drop, "", false},
        {"garbage", FaultKind::Garbage, "", true},
        {"two fields", FaultKind::Reply, "success,1", true},
        {"rank not a number", FaultKind::Reply, "success,first,3", true},
    };
    int stage = 20;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ++stage;
        store.SetLosingStreakTimes(2);
        Level().show_rank->text = "ランキング : 9";
        Hub().LifeTimer->local_life = 2;
        if (c.kind == FaultKind::Reply)
            server->SetReply(Script::ScoreUpload, c.body);
        else
            Fault(Script::ScoreUpload, c.kind);

        End(stage, 700, 2, GameState::Win);
        ASSERT_TRUE(Popup().IsShowing());
        EXPECT_EQ(Popup().txt_title->text, "通信に失敗しました");
        EXPECT_EQ(Level().GameStatus, GameState::Win);
        EXPECT_EQ(store.GetStageScore(stage), 0);
        EXPECT_EQ(store.GetStageStarsCount(stage), 0);
        EXPECT_EQ(Lives(), 2);
        EXPECT_FALSE(Page().gameObject().activeSelf());
        EXPECT_EQ(store.GetLosingStreakTimes(), c.streakEnded ? 0 : 2);
        EXPECT_EQ(Level().show_rank->text, c.streakEnded ? "" : "ランキング : 9") << "emptied by a bad reply";

        // OK reads the stage afresh: a score that changed meanwhile is the one sent again.
        LevelManager::Score(800);
        Popup().Btn_OK();
        Settle();
        EXPECT_FALSE(Popup().IsShowing());
        EXPECT_EQ(store.GetStageScore(stage), 800);
        EXPECT_EQ(ServerBest(stage), 800);
        EXPECT_EQ(Lives(), 3) << "one life back, once";
        EXPECT_TRUE(Page().gameObject().activeSelf());
    }
}

// Without the loss offer a loss is final: the pre-loss sequence reports it as given up (the offer's own
// give-up goes through the same report).
TEST_F(ScoreUploadTest, GiveUpMovesOnOnceAnsweredAndIsResentWithSuccessZero) {
    FlowServices::Current().preFailedShowOffer.Reset();
    int movedOn = 0;
    FlowServices::Current().preFailedToRetryPage.Set(fe::Owner::None(), [&movedOn] { ++movedOn; });
    const auto lose = [this] {
        End(5, 300, 0, GameState::PreFailed);
        RunFor(3);  // the pre-loss sequence
        Settle();
    };
    server->SetReply(Script::ScoreUpload, "whatever the server says");
    lose();
    EXPECT_EQ(movedOn, 1);

    Fault(Script::ScoreUpload, FaultKind::Status500);
    lose();
    EXPECT_EQ(movedOn, 1);
    ASSERT_TRUE(Popup().IsShowing());
    Popup().Btn_OK();
    Settle();
    EXPECT_EQ(movedOn, 2);
    EXPECT_EQ(fe::Log::CountContaining("Upload_Score_To_Server(is_success => False)"), 3u);
    // A given-up stage is no result: nothing of it is stored, here or on the server.
    EXPECT_EQ(store.GetStageScore(5), 0);
    EXPECT_EQ(ServerBest(5), -1);
    EXPECT_EQ(Level().GameStatus, GameState::PreFailed);
}

}  // namespace
}  // namespace game::test
