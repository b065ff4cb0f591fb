// The pages of a lost stage in the game scene against the real server: the loss offer's continue for
// coins through buy_life.php and for a video, its refused replies and skipped videos, its give-up, and the
// retry page's ways on (a restart for a life, the support offer, the life shop, the map).
#include <gtest/gtest.h>

#include <string>

#include "OnlineFixture.h"
#include "board/LevelManager.h"
#include "core/Database.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Platform.h"
#include "flow/FailStageAnimation.h"
#include "flow/FlowServices.h"
#include "flow/PreFailed.h"
#include "flow/Retry.h"
#include "foundation/LinkManager.h"
#include "foundation/storage/DataStorageManager.h"
#include "online/ErrorMsg.h"
#include "online/LifeTimer.h"
#include "online/shop/LifeShop.h"
#include "scenes/LossPages.h"
#include "scenes/ShopPages.h"

namespace game::test {
namespace {

using gameserver::FaultKind;
using protocol::Script;

// Paths of the two pages themselves, one level below the roots that LossPages names; the tests
// look up the buttons by appending names such as "/Btn_Retry" to them.
const std::string kOffer = std::string(LossPages::kPreFailed) + "/prefail_page";
const std::string kRetry = std::string(LossPages::kRetry) + "/retry_page";

// A 5 x 4 board with no line standing, 10 moves (or 60 seconds), a score goal of 30 (or blocks under
// the bottom row's first three cells).
std::string StageText(bool timed, bool blocks = false) {
    // Colours of the cells, top row first. They are set so that no three equal digits are adjacent
    // in a row or a column, which keeps the score at 0 until a test acts.
    const char* rows[] = {"0 1 2 0 1", "1 2 0 1 2", "2 0 1 2 0", "0 0 3 0 3"};
    // The first star stands at 30, the figure the loss offer later shows in "0/30".
    std::string text = std::string("MODE ") + (blocks ? "3" : "0") + "\nSIZE 5/4\nLIMIT " +
                       (timed ? "1/60" : "0/10") +
                       "\nCOLOR LIMIT 4\nSTARS 30/60/90\nCOLLECT ITEMS 0/0\nCOLLECT COUNT 0/0\n";
    for (int row = 0; row < 4; ++row) {
        std::string line;
        for (int col = 0; col < 5; ++col) {
            // The digits are separated by single spaces, so column n sits at index 2n: column 3 of
            // the last row is index 6, a '0'.
            const char colour = rows[row][col * 2];
            const bool block = blocks && row == 3 && col < 3;
            // Eight comma-separated fields for each cell. Only the first (2 with a block, else 1)
            // and the fifth (the colour) vary; with blocks set, the last line starts
            // "2,0,0,0,0,0,0,0 2,0,0,0,0,0,0,0".
            line += std::string(col ? " " : "") + (block ? "2" : "1") + ",0,0,0," + colour + ",0,0,0";
        }
        text += line + "\n";
    }
    return text;
}

class LossPagesTest : public OnlineTest {
  protected:
    // The fake platform goes in before the constructor's body runs, so the game scene is loaded
    // with it already in place. The three lives and the zero streak are likewise stored before the
    // load; the tests count from them.
    LossPagesTest() : videos(fe::Platform::InstallFakes().videos) {
        RegisterPlayer();
        store.SetLifeTimerLifes(3);
        store.SetLosingStreakTimes(0);
        fe::SceneManager::LoadSceneNow("game");
        h.Step();
        level = LevelManager::THIS();
        offer = Hub().PreFailed;
        retry = Hub().Retry;
        // Stands in for the coin shop: a request to open it only raises the counter, so a test can
        // tell that the offer asked for it.
        offer->openPointShop.Set(fe::Owner::None(), [this] { ++coinShops; });
    }
    // Runs before the OnlineTest part is destroyed, so the fakes do not outlast the test that
    // installed them.
    ~LossPagesTest() override { fe::Platform::Reset(); }

    // The same coins on both sides, as after a login.
    void SetCoins(int coins) {
        store.SetPoint(coins);
        RunSql("UPDATE accounts SET coins = ? WHERE id = ?", coins);
    }
    // Reads the balance from the server's own database file, not from the device's store. Without
    // a row for the account it returns -1, which no expected balance matches.
    std::int64_t ServerCoins() {
        std::string                                 error;
        const std::unique_ptr<gameserver::Database> db =
            gameserver::Database::Open(h.dataDir().string() + "/ferrumo-server.db", error);
        gameserver::Statement coins(*db, "SELECT coins FROM accounts WHERE id = ?");
        coins.BindAll(store.GetUserID());
        return coins.Step() ? coins.Int(0) : -1;
    }
    // The value is bound first and the account id second, so the statement needs exactly two
    // placeholders in that order. A failed ASSERT leaves only this helper; the calling test runs
    // on.
    void RunSql(const char* sql, int value) {
        std::string                                 error;
        const std::unique_ptr<gameserver::Database> db =
            gameserver::Database::Open(h.dataDir().string() + "/ferrumo-server.db", error);
        ASSERT_TRUE(db) << error;
        ASSERT_TRUE(gameserver::Statement(*db, sql).BindAll(value, store.GetUserID()).Run());
    }

    // Prepares the stage and plays until its limit runs out; the loss offer is open once this returns.
    void Lose(bool timed = false, bool blocks = false) {
        // The arguments count only while no stage text is set. A test that sets developerStageText
        // itself, or loses a second time, keeps the text already there.
        if (level->developerStageText.empty()) level->developerStageText = StageText(timed, blocks);
        // A stage already in play is not prepared again, so a loss after a continue belongs to the
        // same attempt. From any other state a new attempt is started.
        if (level->GameStatus != GameState::Playing) {
            level->gameStatus(GameState::PrepareGame);
            ASSERT_TRUE(Pump([&] { return level->GameStatus == GameState::Playing; }));
        }
        // Running the limit down to 0 and asking for the verdict loses the stage without playing
        // any moves; the state changes within the call, while the page needs the following seconds
        // to appear.
        level->Limit(0);
        level->CheckWinLose();
        ASSERT_EQ(level->GameStatus, GameState::PreFailed);
        h.RunFor(3);
        ASSERT_TRUE(Shown(kOffer));
    }
    // False for a path that finds nothing as well as for an object that is inactive or has an
    // inactive parent.
    bool Shown(const std::string& path) {
        const fe::GameObject* object = fe::GameObject::Find(path);
        return object && object->activeInHierarchy();
    }
    bool OfferUsable() const {
        return offer->use_item_btn->interactable() && offer->give_up_btn->interactable();
    }
    // The video button can be shown and still be unusable: the disabled version of it must be
    // hidden too.
    bool VideoUsable() { return Shown(kOffer + "/Btn_ShowAds") && !Shown(kOffer + "/video_disable_btn"); }
    bool OverlayShown() { return Shown(std::string(LossPages::kFailStage)); }
    int  Lives() { return Hub().LifeTimer->Count().lifes; }
    void GiveUp() {
        ASSERT_TRUE(h.TapObject(kOffer + "/Btn_GiveUp"));
        Settle();  // the give-up's report is answered by the server before the offer slides away
        // Covers both halves of the slide, about 0.7 s for the offer to leave and 0.7 s for the
        // retry page to arrive.
        h.RunFor(1.4);
        ASSERT_TRUE(Shown(kRetry));
    }

    // Declared first because members are initialised in declaration order: binding it installs the
    // fakes before the members below are made.
    fe::FakeRewardedVideos& videos;
    DataStorageManager      store;
    fe::Ref<LevelManager>   level;
    fe::Ref<PreFailed>      offer;
    fe::Ref<Retry>          retry;
    int                     coinShops = 0;
};

// ---- the loss offer ------------------------------------------------------------------------------------

TEST_F(LossPagesTest, ThirtyCoinsBuyFiveMovesOrThirtySecondsAndPlayGoesOn) {
    // The limit is what the stage has left after the continue. Lose has set it to 0, so it equals
    // the amount bought: 5 moves or 30 seconds.
    struct Case {
        bool timed;
        int  limit;
    };
    for (const Case c : {Case{false, 5}, Case{true, 30}}) {
        SCOPED_TRACE(c.timed ? "time stage" : "moves stage");
        // Set before Lose, which then leaves the text alone.
        level->developerStageText = StageText(c.timed);
        SetCoins(30);
        Lose(c.timed);
        EXPECT_TRUE(OverlayShown());
        // The half second of delay keeps the request open long enough to see the buttons locked;
        // the tap on the video must be refused meanwhile.
        Fault(Script::BuyLife, FaultKind::Delay, 0.5);
        ASSERT_TRUE(h.TapObject(kOffer + "/Btn_BuyFail"));
        EXPECT_FALSE(OfferUsable()) << "locked while the request is out";
        EXPECT_FALSE(h.TapObject(kOffer + "/Btn_ShowAds"));
        ASSERT_TRUE(Pump([&] { return store.GetPoint() == 0; }));
        // The server took 30 from the "point" 30 it was sent for shop 1109 and reported 0.
        EXPECT_EQ(ServerCoins(), 0);
        EXPECT_TRUE(fe::Log::Contains("data = success,0"));
        EXPECT_EQ(level->Limit(), c.limit);
        // Timed from the reply: at 1.7 s the stage is still lost, at 1.85 s play is on with the
        // page still visible, and at 2.0 s the page is gone.
        h.RunFor(1.7);
        EXPECT_EQ(level->GameStatus, GameState::PreFailed);
        h.RunFor(0.15);
        EXPECT_EQ(level->GameStatus, GameState::Playing);
        EXPECT_TRUE(Shown(kOffer));
        h.RunFor(0.15);
        EXPECT_FALSE(Shown(kOffer));
        h.RunFor(3.1);
        EXPECT_FALSE(OverlayShown()) << "the overlay hides 3 s after its fall";
        level->developerStageText.clear();
        // Leaves the Playing state, so that the next pass's Lose prepares the stage from the timed
        // text. If play went on, Lose would skip that and the second case would run on the moves
        // stage.
        level->gameStatus(GameState::Map);
    }
}

TEST_F(LossPagesTest, TooFewCoinsOpenTheCoinShopAndSendNothing) {
    // One coin below the price of 30, the closest balance that must be turned down.
    SetCoins(29);
    Lose();
    ASSERT_TRUE(h.TapObject(kOffer + "/Btn_BuyFail"));
    EXPECT_EQ(coinShops, 1);
    EXPECT_EQ(fe::WebRequest::InFlightCount(), 0u);
    EXPECT_TRUE(OfferUsable());
    EXPECT_TRUE(VideoUsable());
    EXPECT_EQ(level->GameStatus, GameState::PreFailed);
}

TEST_F(LossPagesTest, ARefusedOrBrokenReplyLeavesTheCoinsAndTheOfferUsable) {
    struct Case {
        const char* what;
        const char* reply;  // null: the server fails with status 500
        const char* line;
    };
    // The cases fail at successive checks: the number of pieces must be two, the first must be
    // "success", the second must be a number. The bare "success" comes before "success,0,5"
    // because its log line is the beginning of the other's.
    const Case cases[] = {
        {"success alone", "success", "ERROR data.Length result : success"},
        {"three pieces", "success,0,5", "ERROR data.Length result : success,0,5"},
        {"another first word", "error,0", "ERROR data[0] not success result : error,0"},
        {"no whole coin total", "success,abc", "(ERROR) System.Exception e = point"},
        {"server error", nullptr, "ERROR request.isNetworkError || request.isHttpError"},
    };
    // Enough for the price, so each tap really sends a request. As no case may take coins, 100
    // holds for all five, and one lost stage serves them all.
    SetCoins(100);
    Lose();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.reply)
            server->SetReply(Script::BuyLife, c.reply);
        else
            Fault(Script::BuyLife, FaultKind::Status500);
        ASSERT_TRUE(h.TapObject(kOffer + "/Btn_BuyFail"));
        ASSERT_TRUE(Pump([&] { return Popup().IsShowing(); }));
        Settle();
        EXPECT_TRUE(fe::Log::Contains(c.line));
        EXPECT_EQ(Popup().txt_title->text, "通信に失敗しました");
        EXPECT_EQ(store.GetPoint(), 100);
        EXPECT_EQ(ServerCoins(), 100);
        EXPECT_EQ(level->Limit(), 0);
        EXPECT_TRUE(OfferUsable());
        EXPECT_TRUE(VideoUsable());
        // The popup has to be closed here, or the next case's wait for a popup would end at once
        // on this one.
        Popup().Btn_OK();
        // Longer than the roughly 1.85 s after which a paid continue resumes play, so a continue
        // started by mistake would show.
        h.RunFor(2);
        EXPECT_EQ(level->GameStatus, GameState::PreFailed);
    }
}

TEST_F(LossPagesTest, AVideoContinuesOncePerAttemptAndOneWithoutItsRewardLeavesTheOfferUsable) {
    // Without coins, a continue in this test can only come from a video.
    SetCoins(0);
    Lose();
    // Skipped, or failing to show: no continue, the video greyed, coins and give-up still usable.
    const std::vector<fe::VideoNotice> unrewarded[] = {
        {fe::VideoNotice::Opened, fe::VideoNotice::Closed},
        {fe::VideoNotice::ShowFailed},
    };
    for (const auto& script : unrewarded) {
        // A video that was opened or failed greys the button for the attempt; clearing the flag
        // and setting the buttons up again lets the next script start from a fresh offer.
        offer->has_read_ads = false;
        offer->InitBtn();
        videos.ScriptNextShow(script);
        ASSERT_TRUE(h.TapObject(kOffer + "/Btn_ShowAds"));
        h.RunFor(1.5);
        EXPECT_EQ(level->GameStatus, GameState::PreFailed);
        EXPECT_EQ(level->Limit(), 0);
        EXPECT_TRUE(OfferUsable());
        EXPECT_FALSE(VideoUsable());
    }

    // Rewarded: 5 moves, then a second loss in the same attempt offers no video.
    offer->has_read_ads = false;
    offer->InitBtn();
    // No script is set for this showing, and the fake then grants the reward.
    ASSERT_TRUE(h.TapObject(kOffer + "/Btn_ShowAds"));
    h.RunFor(2);
    EXPECT_EQ(level->GameStatus, GameState::Playing);
    EXPECT_EQ(level->Limit(), 5);
    // The stage is in play, so this loss comes without a new preparation and the used video stays
    // used.
    Lose();
    EXPECT_FALSE(VideoUsable());
    EXPECT_TRUE(OfferUsable());

    // A retry prepares the stage again, and the video is offered again.
    GiveUp();
    ASSERT_TRUE(h.TapObject(kRetry + "/Btn_Retry"));
    // The restart comes about 4 s after the tap; the pump after it waits until the prepared stage
    // is in play.
    h.RunFor(4.1);
    ASSERT_TRUE(Pump([&] { return level->GameStatus == GameState::Playing; }));
    Lose();
    EXPECT_TRUE(VideoUsable());
}

TEST_F(LossPagesTest, GivingUpCountsTheLossAndSlidesToTheRetryPageOnceTheUploadAnswers) {
    bool uploaded = false;
    // The assignment both records the call and returns true. Nothing is sent, so no answer comes
    // and the page stays until the test starts the slide itself.
    FlowServices::Current().giveUpUploadScore.Set(fe::Owner::None(), [&] { return uploaded = true; });
    Lose();
    ASSERT_TRUE(h.TapObject(kOffer + "/Btn_GiveUp"));
    EXPECT_TRUE(uploaded);
    EXPECT_EQ(store.GetLosingStreakTimes(), 1);
    EXPECT_FALSE(OfferUsable());
    EXPECT_FALSE(VideoUsable());
    h.RunFor(2);
    EXPECT_TRUE(Shown(kOffer)) << "the page waits for the upload's answer";
    EXPECT_FALSE(Shown(kRetry));

    // Plays the part of the upload's answer. After 0.7 s the offer is gone and the retry page is
    // in view; after 1.4 s it rests at its final height.
    offer->PreFailPageToRetryPageAnimation();
    h.RunFor(0.7);
    EXPECT_FALSE(Shown(std::string(LossPages::kPreFailed)));
    ASSERT_TRUE(Shown(kRetry));
    h.RunFor(0.7);
    EXPECT_FLOAT_EQ(retry->retry_page->transform().localPosition.y, -70);
    EXPECT_EQ(level->GameStatus, GameState::PreFailed);
}

TEST_F(LossPagesTest, TheOfferShowsTheScoreAgainstTheFirstStarAndTheGoalsCount) {
    // The stage with blocks has three of them and nothing has been cleared, hence "0/3". Its goal
    // is the blocks, so the score goal's entry is hidden, while the score is still set against the
    // first star.
    Lose(false, true);
    EXPECT_EQ(offer->txt_score->text, "0/30");
    EXPECT_EQ(offer->img_target_score_icon->sprite.name, "check_false");
    const auto blocks = static_cast<std::size_t>(Target::BLOCKS);
    EXPECT_TRUE(offer->target_list[blocks]->activeInHierarchy());
    EXPECT_FALSE(offer->target_list[static_cast<std::size_t>(Target::SCORE)]->activeInHierarchy());
    EXPECT_EQ(offer->txt_target_item1_icon[blocks]->text, "0/3");
}

// ---- the retry page ------------------------------------------------------------------------------------

TEST_F(LossPagesTest, RetryRestartsTheStageForOneLifeEvenWhenTappedTwice) {
    Lose();
    GiveUp();
    ASSERT_TRUE(h.TapObject(kRetry + "/Btn_Retry"));
    // Called directly, past the button's own lock, so the method itself must ignore the second
    // tap. Otherwise a second life could go.
    retry->Btn_Retry();
    EXPECT_FALSE(h.TapObject(kRetry + "/Btn_Retry")) << "shown greyed";
    h.TapObject(kRetry + "/Btn_GiveUp");  // locked: the stage is not left for the map
    // At 3.85 s no life has been taken; by 4.05 s exactly one has, 3 to 2, and the stage has left
    // the lost state.
    h.RunFor(0.65 + 3.2);
    EXPECT_EQ(level->GameStatus, GameState::PreFailed);
    EXPECT_EQ(Lives(), 3);
    h.RunFor(0.2);
    EXPECT_EQ(Lives(), 2);
    EXPECT_NE(level->GameStatus, GameState::PreFailed);
    EXPECT_FALSE(Shown(std::string(LossPages::kRetry)));
}

TEST_F(LossPagesTest, AStreakOfThreeWithoutSupportTimeOpensTheSupportOfferBeforeTheRestart) {
    int offers = 0;
    // Returns true on each call, as ++offers is at least 1, and counts how often the offer was
    // asked for.
    FlowServices::Current().retryShowSupportOffer.Set(fe::Owner::None(), [&] { return ++offers > 0; });
    // Giving up the coming loss adds one, which makes the streak of three.
    store.SetLosingStreakTimes(2);
    Lose();
    GiveUp();
    ASSERT_TRUE(h.TapObject(kRetry + "/Btn_Retry"));
    h.RunFor(0.25);
    EXPECT_EQ(offers, 0);
    h.RunFor(0.1);
    EXPECT_EQ(offers, 1);
    // Well past the 4 s of a plain restart, so lives still at 3 show that the restart is held
    // back.
    h.RunFor(5);
    EXPECT_EQ(Lives(), 3) << "the offer decides when the stage restarts";
    retry->SupportChanceEnableRetry();
    h.RunFor(3.4);
    EXPECT_EQ(Lives(), 2);

    // With support time bought the bonus is kept for the next start and no offer shows.
    store.SetSupportChanceVIPTime(600);
    // Cleared so that finding it true after the tap proves that this tap set it.
    store.SetSupportChanceAvailable(false);
    ASSERT_TRUE(Pump([&] { return level->GameStatus == GameState::Playing; }));
    Lose();
    GiveUp();
    ASSERT_TRUE(h.TapObject(kRetry + "/Btn_Retry"));
    EXPECT_TRUE(store.GetSupportChanceAvailable());
    h.RunFor(4.1);
    // The count is still the one from the first half, and the second restart came on its own and
    // took a life: 3, 2, now 1.
    EXPECT_EQ(offers, 1);
    EXPECT_EQ(Lives(), 1);
}

TEST_F(LossPagesTest, WithoutALifeRetryOpensTheLifeShopWhoseVideoLifeRestartsTheStage) {
    store.SetLifeAdsLimit(2);
    Lose();
    GiveUp();
    // Both the timer's running count and the stored one are emptied, and only after the give-up,
    // so that the retry page meets no lives at all.
    Hub().LifeTimer->local_life = 0;
    store.SetLifeTimerLifes(0);
    ASSERT_TRUE(h.TapObject(kRetry + "/Btn_Retry"));
    ASSERT_TRUE(Hub().LifeShop->IsOpen());
    EXPECT_TRUE(Hub().LifeShop->retry_shop);
    EXPECT_TRUE(Shown(kRetry + "/Btn_Retry")) << "the page stays usable";
    h.RunFor(1);
    ASSERT_TRUE(h.TapObject(std::string(ShopPages::kLifeShopPath) + "/life_zero_page/Btn_StartGameByAds"));
    h.RunFor(0.65 + 3.4);
    // The video brings the count from 0 to 1 and the restart takes it back to 0.
    EXPECT_EQ(Lives(), 0) << "the video's life is spent on the restart";
    EXPECT_FALSE(Hub().LifeShop->retry_shop);
    EXPECT_NE(level->GameStatus, GameState::PreFailed);
}

TEST_F(LossPagesTest, GivingUpOnTheRetryPageReturnsToTheMapWithTheLivesKept) {
    Lose();
    GiveUp();
    ASSERT_TRUE(h.TapObject(kRetry + "/Btn_GiveUp"));
    EXPECT_EQ(level->GameStatus, GameState::Map);
    // The state turns to the map at once, while the page needs up to 0.7 s more to go; its retry
    // button must already be dead in that time.
    EXPECT_FALSE(h.TapObject(kRetry + "/Btn_Retry"));
    h.RunFor(0.7);
    EXPECT_FALSE(Shown(std::string(LossPages::kRetry)));
    EXPECT_EQ(Lives(), 3);
    // The loss was counted once, by the give-up on the offer; leaving the retry page adds nothing
    // and costs no life.
    EXPECT_EQ(store.GetLosingStreakTimes(), 1);
    h.RunFor(3.1);
    EXPECT_FALSE(OverlayShown());
}

}  // namespace
}  // namespace game::test
