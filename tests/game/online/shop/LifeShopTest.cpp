// The life shop in the game scene against the real server: five lives for 50 coins through buy_life.php,
// a refused or broken reply that changes nothing, too few coins, and one life for a rewarded video while
// today's video lives last — each going on with the page that opened the shop.
#include <gtest/gtest.h>

#include <string>

#include "OnlineFixture.h"
#include "core/Database.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Platform.h"
#include "foundation/LinkManager.h"
#include "foundation/storage/DataStorageManager.h"
#include "online/ErrorMsg.h"
#include "online/LifeTimer.h"
#include "online/shop/LifeShop.h"
#include "scenes/ShopPages.h"

namespace game::test {
namespace {

using gameserver::FaultKind;
using protocol::Script;

const std::string kShop = std::string(ShopPages::kLifeShopPath);
const std::string kMain = kShop + "/life_zero_page";
const std::string kConfirm = kShop + "/buy_life_by_point_comfirm_page";

class LifeShopTest : public OnlineTest {
  protected:
    LifeShopTest() : videos(fe::Platform::InstallFakes().videos) {
        RegisterPlayer();
        store.SetLifeTimerLifes(0);
        store.SetLifeAdsLimit(2);
        fe::SceneManager::LoadSceneNow("game");
        h.Step();
        shop = Hub().LifeShop;
        // The pages the shop goes on with, as their builders will bind them.
        shop->stageMenuPlay.Set(fe::Owner::None(), [this] {
            ++menuPlays;
            Hub().LifeTimer->SpendLife();
        });
        shop->retryPageRetry.Set(fe::Owner::None(), [this] { ++retries; });
        shop->openPointShop.Set(fe::Owner::None(), [this] { ++coinShops; });
    }
    ~LifeShopTest() override { fe::Platform::Reset(); }

    // The same coins on both sides, as after a login.
    void SetCoins(int coins) {
        store.SetPoint(coins);
        std::string                                 error;
        const std::unique_ptr<gameserver::Database> db =
            gameserver::Database::Open(h.dataDir().string() + "/ferrumo-server.db", error);
        ASSERT_TRUE(db) << error;
        ASSERT_TRUE(gameserver::Statement(*db, "UPDATE accounts SET coins = ? WHERE id = ?")
                        .BindAll(coins, store.GetUserID())
                        .Run());
    }
    std::int64_t ServerCoins() {
        std::string                                 error;
        const std::unique_ptr<gameserver::Database> db =
            gameserver::Database::Open(h.dataDir().string() + "/ferrumo-server.db", error);
        gameserver::Statement coins(*db, "SELECT coins FROM accounts WHERE id = ?");
        coins.BindAll(store.GetUserID());
        return coins.Step() ? coins.Int(0) : -1;
    }
    int  Lives() { return Hub().LifeTimer->Count().lifes; }
    bool Shown(const std::string& path) {
        const fe::GameObject* object = fe::GameObject::Find(path);
        return object && object->activeInHierarchy();
    }
    bool Interactable() const {
        return shop->buy_life_by_point_btn->interactable() &&
               shop->comfirm_page_buy_life_by_point_btn->interactable() &&
               shop->show_zero_page_close_btn->interactable();
    }
    // Opens from the stage menu and lets the page slide in.
    void OpenShop(bool fromRetry = false) {
        if (fromRetry)
            shop->OpenFromRetry();
        else
            shop->OpenFromStageMenu();
        h.RunFor(1);
    }
    // Refill, then buy on the confirmation page; the request is on its way.
    void Buy() {
        ASSERT_TRUE(h.TapObject(kMain + "/Btn_BuyLifeByPoint"));
        ASSERT_TRUE(Shown(kConfirm));
        ASSERT_TRUE(h.TapObject(kConfirm + "/Btn_ComfirmPage_Buy"));
    }

    fe::FakeRewardedVideos& videos;
    DataStorageManager      store;
    fe::Ref<LifeShop>       shop;
    int                     menuPlays = 0;
    int                     retries = 0;
    int                     coinShops = 0;
};

TEST_F(LifeShopTest, FiftyCoinsBuyFiveLivesAndTheShopClosesASecondLater) {
    SetCoins(50);
    OpenShop();
    EXPECT_TRUE(Shown(kMain));
    EXPECT_FALSE(Shown(kConfirm));
    Fault(Script::BuyLife, FaultKind::Delay, 0.5);  // long enough to see the shop while it waits
    Buy();
    EXPECT_FALSE(Interactable()) << "locked while the request is out";
    EXPECT_TRUE(Shown(kMain));
    EXPECT_TRUE(Shown(kMain + "/btn_disable_video"));
    ASSERT_TRUE(h.TapObject(kMain + "/Btn_CloseMenu"));
    EXPECT_TRUE(shop->IsOpen()) << "the close button is locked too";
    ASSERT_TRUE(Pump([&] { return store.GetPoint() == 0; }));
    // The server took 50 from the "point" 50 it was sent for shop 1103 and reported 0.
    EXPECT_EQ(ServerCoins(), 0);
    EXPECT_EQ(Lives(), LifeTimer::kMaxLifes);
    EXPECT_TRUE(fe::Log::Contains("data = success,0"));
    EXPECT_FALSE(Popup().IsShowing());
    EXPECT_EQ(retries, 0) << "the stage menu stays as it was";
    h.RunFor(0.5);
    EXPECT_TRUE(shop->IsOpen());
    h.RunFor(0.6);
    EXPECT_FALSE(shop->IsOpen());
    EXPECT_TRUE(Interactable());

    // From the retry page, the refill presses Retry for the player.
    store.SetLifeTimerLifes(0);
    Hub().LifeTimer->local_life = 0;
    SetCoins(120);
    OpenShop(true);
    Buy();
    ASSERT_TRUE(Pump([&] { return retries == 1; }));
    EXPECT_EQ(store.GetPoint(), 70);
    EXPECT_EQ(Lives(), LifeTimer::kMaxLifes);
    h.RunFor(1.1);
    EXPECT_FALSE(shop->IsOpen());
}

TEST_F(LifeShopTest, ARefusedOrBrokenReplyChangesNothingAndLeavesTheShopUsable) {
    struct Case {
        const char* what;
        const char* reply;  // null: the server fails with status 500
        const char* line;
    };
    const Case cases[] = {
        {"another status word", "error,123", "ERROR data[0] not success result : error,123"},
        {"success alone", "success", "(ERROR) result = success"},
        {"three fields", "success,0,5", "(ERROR) result = success,0,5"},
        {"no coin total", "success,12x", "(ERROR) System.Exception e = point"},
        {"a negative total", "success,-5", "(ERROR) System.Exception e = point"},
        {"server error", nullptr, "ERROR request.isNetworkError || request.isHttpError"},
    };
    SetCoins(100);
    OpenShop();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.reply)
            server->SetReply(Script::BuyLife, c.reply);
        else
            Fault(Script::BuyLife, FaultKind::Status500);
        Buy();
        ASSERT_TRUE(Pump([&] { return Popup().IsShowing(); }));
        Settle();
        EXPECT_TRUE(fe::Log::Contains(c.line));
        EXPECT_EQ(Popup().txt_title->text, "通信に失敗しました");
        EXPECT_EQ(store.GetPoint(), 100);
        EXPECT_EQ(ServerCoins(), 100);
        EXPECT_EQ(Lives(), 0);
        EXPECT_TRUE(Interactable());
        EXPECT_TRUE(Shown(kMain));
        EXPECT_TRUE(Shown(kShop + "/life_zero_page/Btn_StartGameByAds"));
        // OK only closes the popup: nothing is sent again.
        Popup().Btn_OK();
        Settle();
        EXPECT_EQ(ServerCoins(), 100);
        EXPECT_TRUE(shop->IsOpen());
    }
}

TEST_F(LifeShopTest, TooFewCoinsOpenTheCoinShopAndCoinsSpentMeanwhileSendNothing) {
    SetCoins(49);
    OpenShop();
    ASSERT_TRUE(h.TapObject(kMain + "/Btn_BuyLifeByPoint"));
    EXPECT_EQ(coinShops, 1);
    EXPECT_FALSE(Shown(kConfirm));
    EXPECT_TRUE(fe::Log::Contains("餘額不足:49跳出商店頁面"));

    // 50 at the refill, 40 by the confirmation: caught there, nothing is sent.
    SetCoins(50);
    ASSERT_TRUE(h.TapObject(kMain + "/Btn_BuyLifeByPoint"));
    store.SetPoint(40);
    ASSERT_TRUE(h.TapObject(kConfirm + "/Btn_ComfirmPage_Buy"));
    EXPECT_TRUE(fe::Log::Contains("ERROR , 金錢驗證錯誤"));
    EXPECT_TRUE(Shown(kMain));
    EXPECT_FALSE(Shown(kConfirm));
    EXPECT_EQ(fe::WebRequest::InFlightCount(), 0u);
    Settle();
    EXPECT_EQ(ServerCoins(), 50);
    EXPECT_EQ(Lives(), 0);
    EXPECT_TRUE(Interactable());
}

TEST_F(LifeShopTest, AWatchedVideoGivesOneLifeThatStartsTheStageUntilTodaysVideoLivesRunOut) {
    // A retry page left behind (the shop opened from it, then closed) does not take the next life.
    OpenShop(true);
    ASSERT_TRUE(h.TapObject(kMain + "/Btn_CloseMenu"));
    EXPECT_FALSE(shop->IsOpen());

    OpenShop();
    ASSERT_TRUE(h.TapObject(kMain + "/Btn_StartGameByAds"));
    h.Step(2);
    EXPECT_EQ(menuPlays, 1) << "the stage menu's Play spends the life";
    EXPECT_EQ(retries, 0);
    EXPECT_EQ(Lives(), 0);
    EXPECT_EQ(store.GetLifeAdsTimesToday(), 1);
    EXPECT_FALSE(shop->IsOpen());

    // A skipped video gives nothing, also after the second a late reward could take.
    videos.ScriptNextShow({fe::VideoNotice::Opened, fe::VideoNotice::Closed});
    OpenShop();
    ASSERT_TRUE(h.TapObject(kMain + "/Btn_StartGameByAds"));
    h.RunFor(1.5);
    EXPECT_EQ(menuPlays, 1);
    EXPECT_EQ(store.GetLifeAdsTimesToday(), 1);
    EXPECT_TRUE(shop->IsOpen());
    EXPECT_TRUE(Shown(kMain));

    // From the retry page: the life presses Retry instead.
    ASSERT_TRUE(h.TapObject(kMain + "/Btn_CloseMenu"));
    OpenShop(true);
    ASSERT_TRUE(h.TapObject(kMain + "/Btn_StartGameByAds"));
    h.Step(2);
    EXPECT_EQ(retries, 1);
    EXPECT_EQ(menuPlays, 1);
    EXPECT_EQ(Lives(), 1);
    EXPECT_EQ(store.GetLifeAdsTimesToday(), 2);

    // Today's limit of 2 is reached: the greyed button from the next opening on.
    OpenShop();
    EXPECT_FALSE(Shown(kShop + "/life_zero_page/Btn_StartGameByAds"));
    EXPECT_TRUE(Shown(kShop + "/life_zero_page/btn_disable_video"));
    EXPECT_FALSE(h.TapObject(kMain + "/Btn_StartGameByAds"));
    EXPECT_EQ(videos.showCount, 3);
}

TEST_F(LifeShopTest, ADailyLimitOfZeroGreysTheVideoFromTheFirstOpening) {
    store.SetLifeAdsLimit(0);
    OpenShop();
    EXPECT_TRUE(Shown(kShop + "/life_zero_page/btn_disable_video"));
    EXPECT_FALSE(Shown(kShop + "/life_zero_page/Btn_StartGameByAds"));
}

}  // namespace
}  // namespace game::test
