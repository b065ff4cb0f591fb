// The coin shop and the in-stage item shop against the real server: every store outcome with its credit,
// the purchase that stays pending in the store until the server has credited it (across a failed request
// and across a restart, once per receipt), the first-buy and weekly offers by the server's dates, the
// purchase message, the item shop opened by a tool with no stock, and its purchase for coins, its double tap
// and its half-bad reply.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "GamePagesFixture.h"
#include "board/LevelManager.h"
#include "core/Database.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Platform.h"
#include "flow/map/MapCtrl.h"
#include "foundation/LinkManager.h"
#include "foundation/storage/DataStorageManager.h"
#include "online/ErrorMsg.h"
#include "online/LoginManager.h"
#include "online/shop/BoughtMsg.h"
#include "online/shop/InAppPurchaseController.h"
#include "online/shop/ItemShopInGame.h"
#include "online/shop/PointShop.h"
#include "powerups/BoostIcon.h"
#include "scenes/CoinShopPages.h"
#include "scenes/TitleScene.h"

namespace game::test {
namespace {

using fe::PurchaseFailureReason;
using fe::StoreOutcome;
using gameserver::FaultKind;
using protocol::Script;

// Each test starts inside the game scene, drives the shops by tapping object paths or calling
// their handlers, and compares the places that hold a result: the server's account row, the
// device's own save, and the fake store's pending and confirmed purchases. A store answer, receipt
// or server fault is set before the tap that uses it. Replies arrive over later frames, so the
// tests settle or pump before they check a result. The coin shop is opened the way the map does
// it, with the map's input off, which lets the closing checks prove that input comes back.
const std::string kShop = std::string(CoinShopPages::kPointShopPath);
const std::string kMain = kShop + "/shop_main";
// Buying through this button starts the store product vorlane_point_30 and credits 30 points,
// which is what every "coins + 30" below relies on.
const std::string kPack30 = kMain + "/scroll_view_content/Btn_BuyContent_1117";
const std::string kMsgOk = std::string(CoinShopPages::kBoughtMsgPath) + "/Btn_OK";
const std::string kItems = std::string(CoinShopPages::kItemShopPath);
const std::string kConfirm = kItems + "/comfirmation_page";

class CoinShopTest : public GamePagesTest {
  protected:
    void SetUp() override { EnterGame(); }

    // The cast to a reference throws std::bad_cast when the platform's store is not the fake one,
    // so a wrong setup fails at once. The store is looked up on each call, so no reference is held
    // across Restart.
    fe::FakeStore&  Store() { return dynamic_cast<fe::FakeStore&>(fe::Platform::Store()); }
    PointShop&      Shop() { return *Hub().PointShop; }
    BoughtMsg&      Msg() { return *Hub().BoughtMsg; }
    ItemShopInGame& Items() { return *Hub().ItemShopInGame; }
    int             Id() { return local.GetUserID(); }
    // The server's side of the balance; local.GetPoint() is the device's side. A credited purchase
    // has to show in both.
    std::int64_t    Coins() { return ServerCoins(Id()); }

    // From the map's button: the map's input off until the shop closes; settled with the offer shown.
    void OpenFromMap() {
        Hub().MapCtrl->SetEnabled(false);
        Shop().Open(true);
        Settle();
        RunFor(1);
    }
    // Sets both balances to the same amount, the server's row first and then the device's copy. A
    // failed ASSERT returns from this helper alone, before the device's copy is written.
    void SetServerCoins(int coins) {
        std::string                                 error;
        const std::unique_ptr<gameserver::Database> db = gameserver::Database::Open(serverDb.string(), error);
        ASSERT_TRUE(db) << error;
        // The values bind in the order of the question marks: coins first, then the account id.
        ASSERT_TRUE(gameserver::Statement(*db, "UPDATE accounts SET coins = ? WHERE id = ?")
                        .BindAll(coins, Id())
                        .Run());
        local.SetPoint(coins);
    }
    // Quits the game and starts it again into the game scene, with what the store kept meanwhile.
    void Restart() {
        // Copied by value before the run ends and put back into the new run's store before Play is
        // tapped, because a real store remembers unconfirmed purchases while the game is closed.
        const std::vector<fe::StorePurchase> kept = Store().PendingPurchases();
        EndRun();
        StartRun();
        for (const fe::StorePurchase& purchase : kept) Store().KeepPending(purchase);
        ASSERT_TRUE(UntilSettledOrPopup());
        ASSERT_TRUE(h->TapObject(TitleScene::kPlayButtonPath));
        ASSERT_TRUE(h->RunUntil([] { return fe::SceneManager::GetActiveScene().name() == "game"; }, 120));
        h->Step();
    }

    // Its getters see what the game's own pages have stored, also after Restart, so one instance
    // serves the whole test.
    DataStorageManager local;
};

// All failing outcomes run in one shop session with the successful purchase last, so state left
// over from a failure would disturb the next tap.
TEST_F(CoinShopTest, EachStoreOutcomeIsCreditedOnlyWhenComplete) {
    struct Case {
        const char*                          what;
        StoreOutcome                         outcome;
        // Empty for an answer that gives no reason, as with the cancel and the plain decline.
        std::optional<PurchaseFailureReason> reason;
    };
    const Case cases[] = {
        {"cancelled", StoreOutcome::Cancel, std::nullopt},
        {"declined", StoreOutcome::Fail, std::nullopt},
        {"unavailable", StoreOutcome::Fail, PurchaseFailureReason::PurchasingUnavailable},
        {"already pending", StoreOutcome::Fail, PurchaseFailureReason::ExistingPurchasePending},
        {"no product", StoreOutcome::Fail, PurchaseFailureReason::ProductUnavailable},
        {"bad signature", StoreOutcome::Fail, PurchaseFailureReason::SignatureInvalid},
        {"duplicate", StoreOutcome::Fail, PurchaseFailureReason::DuplicateTransaction},
        {"unknown", StoreOutcome::Fail, PurchaseFailureReason::Unknown},
    };
    OpenFromMap();
    const std::int64_t coins = Coins();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Queued before the tap, since the tap starts the purchase. An answer serves one purchase:
        // the tap after the loop queues none and completes.
        Store().QueueAnswer(c.outcome, c.reason);
        ASSERT_TRUE(h->TapObject(kPack30));
        Settle();
        EXPECT_EQ(Coins(), coins);
        // The loading cover has to be gone before the next case can tap the same pack.
        EXPECT_FALSE(Shop().loading_buy_content->activeSelf());
        EXPECT_FALSE(Msg().IsShowing());
        EXPECT_FALSE(Hub().InAppPurchaseController->mNowPurchase);
    }
    // Confirming is what takes a purchase off the store's pending list, so it may happen only
    // after a credit.
    EXPECT_TRUE(Store().confirmed.empty());

    // Complete: credited by the server, then confirmed to the store, then the message.
    ASSERT_TRUE(h->TapObject(kPack30));
    ASSERT_TRUE(Pump([&] { return Msg().IsShowing(); }));
    EXPECT_EQ(Coins(), coins + 30);
    EXPECT_EQ(local.GetPoint(), coins + 30);
    EXPECT_EQ(Store().confirmed.size(), 1u);
    EXPECT_EQ(Store().PendingPurchaseCount(), 0u);
    EXPECT_EQ(Msg().txt_content1->text, "ポイント30を");
    // The store logs each started purchase, failed or not: 8 cases plus the completed one make 9
    // equal entries.
    EXPECT_EQ(Store().started, std::vector<std::string>(std::size(cases) + 1, "vorlane_point_30"));
    ASSERT_TRUE(h->TapObject(kMsgOk));
    // The message's OK also closes the shop behind it and gives the map its input back.
    EXPECT_FALSE(Shop().IsOpen());
    EXPECT_FALSE(Shop().using_point_shop);
    EXPECT_TRUE(Hub().MapCtrl->enabled());
}

TEST_F(CoinShopTest, APurchaseStaysPendingUntilTheServerHasCreditedItOnce) {
    OpenFromMap();
    const std::int64_t coins = Coins();
    // The server fails: nothing credited, the purchase still the store's, the popup offers to send again.
    Fault(Script::BuyContent, FaultKind::Status500);
    ASSERT_TRUE(h->TapObject(kPack30));
    ASSERT_TRUE(Pump([&] { return Popup().IsShowing(); }));
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(Store().PendingPurchaseCount(), 1u);
    EXPECT_TRUE(Store().confirmed.empty());
    // The cover stays on while the purchase is unresolved, unlike after a store failure, where it
    // is taken off.
    EXPECT_TRUE(Shop().loading_buy_content->activeSelf());
    // The server credits it but its answer is lost: the resend with the same receipt is not credited again.
    Fault(Script::BuyContent, FaultKind::Drop);
    Popup().Btn_OK();
    ASSERT_TRUE(Pump([&] { return Popup().IsShowing(); }));
    // Server and device differ here: the account already has the 30 points, but the game has seen
    // no answer, so it must not confirm to the store yet.
    EXPECT_EQ(Coins(), coins + 30);
    EXPECT_TRUE(Store().confirmed.empty());
    Popup().Btn_OK();
    ASSERT_TRUE(Pump([&] { return Msg().IsShowing(); }));
    // The third send carries the receipt that was already credited, so the gain stays 30 rather
    // than 60, and this time the answer lets the game store the balance and confirm.
    EXPECT_EQ(Coins(), coins + 30);
    EXPECT_EQ(local.GetPoint(), coins + 30);
    EXPECT_EQ(Store().confirmed.size(), 1u);
    EXPECT_EQ(Store().PendingPurchaseCount(), 0u);
}

TEST_F(CoinShopTest, APurchaseLeftPendingByAQuitIsCreditedAtTheNextStart) {
    OpenFromMap();
    const std::int64_t coins = Coins();
    Fault(Script::BuyContent, FaultKind::Status500);
    ASSERT_TRUE(h->TapObject(kPack30));
    ASSERT_TRUE(Pump([&] { return Popup().IsShowing(); }));
    // Restart carries this purchase over; without it the rest of the test would have nothing to
    // credit.
    ASSERT_EQ(Store().PendingPurchaseCount(), 1u);
    // The player quits under the error popup.
    Restart();
    // Nothing is tapped in the shop after the restart, so the message can come only from the
    // purchase left pending.
    ASSERT_TRUE(Pump([&] { return Msg().IsShowing(); }));
    EXPECT_EQ(Coins(), coins + 30);
    EXPECT_EQ(local.GetPoint(), coins + 30);
    EXPECT_EQ(Store().confirmed.size(), 1u);
    EXPECT_EQ(Store().PendingPurchaseCount(), 0u);
    ASSERT_TRUE(h->TapObject(kMsgOk));
    EXPECT_FALSE(Msg().IsShowing());
}

TEST_F(CoinShopTest, AReceiptThatIsNoJsonIsNeitherCreditedNorConsumed) {
    OpenFromMap();
    const std::int64_t coins = Coins();
    // Replaces the receipt of the next purchase, so it has to be set before the tap.
    Store().SetNextReceipt("not a receipt");
    ASSERT_TRUE(h->TapObject(kPack30));
    Settle();
    EXPECT_EQ(Coins(), coins);
    // The purchase is left with the store, while the loading cover goes away and the shop can be
    // used again.
    EXPECT_EQ(Store().PendingPurchaseCount(), 1u);
    EXPECT_TRUE(Store().confirmed.empty());
    EXPECT_FALSE(Shop().loading_buy_content->activeSelf());
    EXPECT_FALSE(Msg().IsShowing());
}

TEST_F(CoinShopTest, TheFirstBuySetRunsOutByTheServersDateAndTheWeeklySetFollows) {
    ASSERT_TRUE(local.GetFirstBuyAvailable());
    OpenFromMap();
    EXPECT_EQ(Shop().txt_special_set_product_name->text, "初回限定セット");
    EXPECT_TRUE(Shop().beginner_set_objs->activeSelf());
    EXPECT_EQ(Shop().txt_special_set_limit_time->text, "7日0時間");
    // The same number has the FirstBuy picture in the message table tested below.
    EXPECT_EQ(Shop().special_set_shop_index, 3571);
    ASSERT_TRUE(h->TapObject(kShop + "/close_btn/Btn_CloseMenu"));
    EXPECT_FALSE(Shop().using_point_shop);
    EXPECT_TRUE(Hub().MapCtrl->enabled());

    // Eight days on, the server's end date lies before its reference date: the shop asks again.
    now += 8 * 86400;
    OpenFromMap();
    EXPECT_FALSE(local.GetFirstBuyAvailable());
    EXPECT_EQ(Shop().txt_special_set_product_name->text, "ウィークリーセット");
    EXPECT_TRUE(Shop().weekly_set_objs->activeSelf());
    EXPECT_EQ(Shop().txt_weekly_available_times->text, "3回");
    // The weekly number is compared with what the shop shows rather than with a constant, because
    // several numbers stand for weekly sets.
    EXPECT_EQ(local.GetWeeklyLastestShopNo(), Shop().special_set_shop_index);
    EXPECT_FALSE(Shop().weekly_btn_mask->activeSelf());

    // Three purchases of the week's set, then it is sold out.
    for (int bought = 1; bought <= 3; ++bought) {
        ASSERT_TRUE(h->TapObject(kMain + "/Btn_BuySpecialSet"));
        ASSERT_TRUE(Pump([&] { return Msg().IsShowing(); }));
        EXPECT_EQ(Msg().txt_content1->text, "ウィークリーセットを");
        ASSERT_TRUE(h->TapObject(kMsgOk));
        // OK on the message closed the shop, so it is reopened for the next purchase. The last
        // reopening shows the count after the third one, down from 3 to 0.
        OpenFromMap();
    }
    EXPECT_EQ(Shop().txt_weekly_available_times->text, "0回");
    EXPECT_TRUE(Shop().weekly_btn_mask->activeSelf());
    EXPECT_TRUE(Shop().weekly_has_bought_icon->activeSelf());
    EXPECT_FALSE(Shop().txt_weekly_special_limit_time_timer->gameObject().activeSelf());
}

TEST_F(CoinShopTest, EveryWeeklyNumberHasTheMessageOfItsProductAndItsOkGivesTheMapBack) {
    const struct {
        int                number;
        BoughtMsg::Picture picture;
    } cases[] = {
        {2011, BoughtMsg::Picture::Weekly02}, {2017, BoughtMsg::Picture::Weekly01},
        {2063, BoughtMsg::Picture::Weekly02}, {2069, BoughtMsg::Picture::Weekly01},
        {2081, BoughtMsg::Picture::Weekly02}, {2083, BoughtMsg::Picture::Weekly01},
        {3571, BoughtMsg::Picture::FirstBuy}, {1153, BoughtMsg::Picture::Point1850},
        {1103, BoughtMsg::Picture::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        // A plain lookup by number, checked without opening a page.
        EXPECT_EQ(BoughtMsg::ContentOf(c.number).picture, c.picture);
    }
    // One number with a message and one whose picture is None; the shop must close and the map
    // come back either way.
    for (const int number : {2063, 1103}) {
        SCOPED_TRACE(number);
        OpenFromMap();
        Msg().SetBoughtMsgContent(number);
        // A number without a message may show nothing, and then there is no OK to tap.
        if (Msg().IsShowing()) {
            EXPECT_EQ(Msg().txt_content1->text, "ウィークリーセットを");
            ASSERT_TRUE(h->TapObject(kMsgOk));
        }
        EXPECT_FALSE(Msg().IsShowing());
        EXPECT_FALSE(Shop().IsOpen());
        EXPECT_FALSE(Shop().using_point_shop);
        EXPECT_TRUE(Hub().MapCtrl->enabled());
    }
}

TEST_F(CoinShopTest, TheItemShopBuysAPackForCoinsOnceAndStoresNothingOfAHalfBadReply) {
    // One coin short of the pack's price of 35, to hit the boundary from below; the second half
    // uses exactly 35.
    SetServerCoins(34);
    Items().EnableShop(BoostType::BombOrigin);
    EXPECT_TRUE(Items().truck_shop_items->activeSelf());
    Items().BuyItem(1013);
    EXPECT_TRUE(Shop().IsOpen()) << "too few coins: the coin shop";
    EXPECT_TRUE(Items().truck_shop_items->activeSelf());
    // The coin shop was opened from the item shop here, not from the map, so closing it must not
    // turn the map's input on.
    EXPECT_FALSE(Shop().need_enable_mapctrl);
    Settle();
    Shop().Btn_CloseMenu();

    SetServerCoins(35);
    Items().BuyItem(1013);
    ASSERT_TRUE(Items().comfirmation_page->activeSelf());
    EXPECT_EQ(Items().txt_product_content->text, "出荷トラックを3個購入します");
    EXPECT_EQ(Items().txt_price->text, "35");

    // Only field 3 is no number: nothing is stored, and OK leaves the page for another try.
    const int stock = local.GetItemQuantity(1);
    server->SetReply(Script::BuyItem, "success,1,4,x");
    ASSERT_TRUE(h->TapObject(kConfirm + "/Btn_ComfirmPageBuyItem"));
    ASSERT_TRUE(Pump([&] { return Popup().IsShowing(); }));
    // The fields before the bad one are readable, so storing them one at a time would already have
    // changed something; stock and coins must both be untouched.
    EXPECT_EQ(local.GetItemQuantity(1), stock);
    EXPECT_EQ(local.GetPoint(), 35);
    Popup().Btn_OK();
    EXPECT_TRUE(Items().comfirmation_page->activeSelf());

    // A double tap while the request is out sends one purchase.
    server->SetFault(Script::BuyItem, {FaultKind::Delay, 0.5, 1});
    ASSERT_TRUE(h->TapObject(kConfirm + "/Btn_ComfirmPageBuyItem"));
    EXPECT_FALSE(Items().btn_comfirm_buy->interactable());
    // Called directly because the disabled button would swallow a second tap; this checks that the
    // handler itself refuses while a request is out.
    Items().Btn_ComfirmPageBuyItem();
    ASSERT_TRUE(Pump([&] { return !Items().Requesting(); }));
    Settle();
    // 35 coins less the price of 35 leave 0, and the stock grows by 3, not 6, on the device and on
    // the server.
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(local.GetPoint(), 0);
    EXPECT_EQ(local.GetItemQuantity(1), stock + 3);
    EXPECT_EQ(ServerStock(Id(), 1), stock + 3);
    EXPECT_FALSE(Items().IsOpen());
    EXPECT_FALSE(Items().comfirmation_page->activeSelf());
}

TEST_F(CoinShopTest, ATappedToolWithNoStockOpensTheItemShopOnItsPage) {
    const std::vector<fe::Ref<BoostIcon>>& icons = LevelManager::THIS()->InGameBoosts;
    const struct {
        BoostType               kind;
        // A pointer to member, so each case names the page it expects and the loop reads it from
        // the live shop with the .* operator.
        fe::Ref<fe::GameObject> ItemShopInGame::*page;
    } cases[] = {{BoostType::StripesInGame, &ItemShopInGame::stripped_shop_items},
                 {BoostType::PackageInGame, &ItemShopInGame::package_shop_items},
                 {BoostType::KingButaInGame, &ItemShopInGame::king_shop_items},
                 {BoostType::BombOrigin, &ItemShopInGame::truck_shop_items}};
    for (const auto& c : cases) {
        SCOPED_TRACE(BoostTypeName(c.kind));
        // The list may hold empty references, so each is tested before its type is read.
        const auto icon = std::find_if(icons.begin(), icons.end(),
                                       [&c](const fe::Ref<BoostIcon>& i) { return i && i->type == c.kind; });
        ASSERT_NE(icon, icons.end());
        // The stock is emptied before the tool is activated, since having none is what leads to
        // the shop.
        local.SetItemQuantity(StockItemOf(c.kind), 0);
        (*icon)->ActivateBoost();
        EXPECT_TRUE(Items().IsOpen());
        EXPECT_TRUE((Items().*c.page)->activeSelf());
        // Closed between cases, so that the next IsOpen check proves the next tool opened the
        // shop.
        Items().Disable();
        EXPECT_FALSE(Items().IsOpen());
    }
}

}  // namespace
}  // namespace game::test
