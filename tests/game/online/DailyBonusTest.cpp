// The daily bonus page against the real server: shown when due, claimed once a day by the server's date,
// doubled after a video, and kept due when a claim fails.
#include <gtest/gtest.h>

#include "GamePagesFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "foundation/Common.h"
#include "foundation/LinkManager.h"
#include "foundation/storage/DataStorageManager.h"
#include "foundation/storage/PlainPrefsKeys.h"
#include "online/DailyBonus.h"
#include "online/ErrorMsg.h"
#include "online/LifeTimer.h"

namespace game::test {
namespace {

using gameserver::FaultKind;
using protocol::Script;

constexpr std::string_view kTake = "DailyBonus/login_bonus_total_page/btn_enable_GetItem";
constexpr std::string_view kVideo = "DailyBonus/login_bonus_total_page/btn_enable_video";

class DailyBonusTest : public GamePagesTest {
  protected:
    DailyBonus& Bonus() { return *Hub().DailyBonus; }
    bool        PageShown() { return Bonus().gameObject().activeSelf(); }
    bool        Shown(const fe::Ref<fe::GameObject>& object) { return object && object->activeInHierarchy(); }

    // The name is registered and the stage-4 tutorial read: the bonus opens when due.
    void MeetOpeningConditions() {
        fe::Prefs::SetInt(plain_keys::HasRegisterName, 1);
        store.SetTutorialHasReadByStageNo(4, true);
    }
    // Opened, its content shown and its buttons ready.
    void OpenPage() {
        ASSERT_TRUE(Bonus().OpenWhenDue());
        Settle();
        RunFor(1);
        ASSERT_TRUE(Shown(Bonus().btn_enable_GetItem));
    }
    // The take button pressed and the page closed again.
    void Take() {
        ASSERT_TRUE(Tap(kTake));
        Settle();
        RunFor(1);
    }

    DataStorageManager store;
};

TEST_F(DailyBonusTest, OpensOnlyWhenDueWithTheNameRegisteredAndTheStageFourTutorialRead) {
    EnterGame();
    ASSERT_TRUE(store.GetDailyBonusAvailable());
    EXPECT_FALSE(Bonus().OpenWhenDue());
    EXPECT_FALSE(PageShown());
    fe::Prefs::SetInt(plain_keys::HasRegisterName, 1);
    EXPECT_FALSE(Bonus().OpenWhenDue());  // the stage-4 tutorial not read yet
    store.SetTutorialHasReadByStageNo(4, true);
    EXPECT_TRUE(Bonus().OpenWhenDue());
    EXPECT_TRUE(PageShown());
}

TEST_F(DailyBonusTest, ShownThenClaimedOnceADayByTheServersDate) {
    EnterGame();
    MeetOpeningConditions();
    OpenPage();
    // Today is 50 coins; the days after are a truck, 80 coins and a cross pipe.
    EXPECT_EQ(Bonus().txt_today_item_title->text, Common::POINT);
    EXPECT_EQ(Bonus().txt_today_item_quantity->text, "50枚");
    EXPECT_EQ(Bonus().this_image->sprite.name, "daily_reward_0");
    EXPECT_EQ(Bonus().next_image_1->sprite.name, "daily_reward_1");
    EXPECT_EQ(Bonus().next_image_3->sprite.name, "daily_reward_2");
    EXPECT_EQ(fe::Log::CountContaining("Today : Item0,50個"), 1u);
    EXPECT_TRUE(Shown(Bonus().btn_enable_video));
    EXPECT_FALSE(Shown(Bonus().btn_disable_GetItem));

    Take();
    EXPECT_EQ(store.GetPoint(), Common::INIT_POINT + 50);
    EXPECT_EQ(ServerCoins(1), Common::INIT_POINT + 50);
    EXPECT_FALSE(store.GetDailyBonusAvailable());
    EXPECT_FALSE(PageShown());
    EXPECT_FALSE(Bonus().OpenWhenDue());

    // Claimed again the same day (a second device, an old page): the server grants nothing more.
    Bonus().gameObject().SetActive(true);
    Bonus().GetDailyContent();
    Settle();
    RunFor(1);
    Take();
    EXPECT_EQ(store.GetPoint(), Common::INIT_POINT + 50);
    EXPECT_EQ(ServerCoins(1), Common::INIT_POINT + 50);

    // The next day by the server's clock: the date check makes the bonus due, and it is the truck.
    now += 86400;
    Timer().StartTimerTick();
    ASSERT_TRUE(Pump([this] { return !Timer().counting; }));
    ASSERT_TRUE(store.GetDailyBonusAvailable());
    OpenPage();
    EXPECT_EQ(Bonus().txt_today_item_title->text, Common::TRUCK);
    EXPECT_EQ(Bonus().txt_today_item_quantity->text, "1個");
    Take();
    EXPECT_EQ(store.GetItemQuantity(1), 1);
    EXPECT_EQ(ServerStock(1, 1), 1);
    EXPECT_FALSE(store.GetDailyBonusAvailable());
}

TEST_F(DailyBonusTest, AWatchedVideoDoublesTheShownAmountAndTheClaim) {
    EnterGame();
    MeetOpeningConditions();
    OpenPage();
    // What the advertising manager calls once a video has earned its reward.
    Bonus().OnDoublingVideoRewarded();
    RunFor(1);
    EXPECT_EQ(Bonus().URL_GET_DAILY_BONUS, Common::URL_GET_DAILY_BONUS_AD);
    EXPECT_EQ(Bonus().txt_today_item_quantity->text, "100枚");
    EXPECT_EQ(Bonus().txt_today_item_quantity->color, fe::Color(1, 1, 0, 1));
    EXPECT_TRUE(Shown(Bonus().btn_enable_GetItem));
    Take();
    EXPECT_EQ(store.GetPoint(), Common::INIT_POINT + 100);
    EXPECT_EQ(ServerCoins(1), Common::INIT_POINT + 100);
    EXPECT_FALSE(store.GetDailyBonusAvailable());
}

TEST_F(DailyBonusTest, TheVideoButtonGreysItselfAndLeavesTheTakeButtonActive) {
    EnterGame();
    MeetOpeningConditions();
    OpenPage();
    ASSERT_TRUE(Tap(kVideo));
    EXPECT_FALSE(Shown(Bonus().btn_enable_video));
    EXPECT_TRUE(Shown(Bonus().btn_disable_video));
    EXPECT_TRUE(Shown(Bonus().btn_enable_GetItem));
}

// The claim's reply lost or refused: nothing is stored as taken, so the bonus stays due.
TEST_F(DailyBonusTest, AFailedClaimKeepsTheBonusDue) {
    EnterGame();
    MeetOpeningConditions();
    OpenPage();

    // No answer at all: the page stays open with its take button back, and a new press claims.
    Fault(Script::GetDailyBonus, FaultKind::Status500);
    ASSERT_TRUE(Tap(kTake));
    Settle();
    EXPECT_TRUE(Popup().IsShowing());
    EXPECT_EQ(fe::Log::CountContaining("ERROR request.isNetworkError || request.isHttpError"), 1u);
    EXPECT_TRUE(PageShown());
    EXPECT_TRUE(Shown(Bonus().btn_enable_GetItem));
    EXPECT_TRUE(store.GetDailyBonusAvailable());
    Popup().Btn_OK();

    // An answer cut short: the page closes and the bonus stays due; the grant the server made is told
    // again at the next claim, not made twice.
    Fault(Script::GetDailyBonus, FaultKind::Truncate);
    Take();
    EXPECT_EQ(fe::Log::CountContaining("(ERROR) data lenth result = "), 1u);
    EXPECT_TRUE(Popup().IsShowing());
    EXPECT_FALSE(PageShown());
    EXPECT_TRUE(store.GetDailyBonusAvailable());
    EXPECT_EQ(store.GetPoint(), Common::INIT_POINT);
    Popup().Btn_OK();
    OpenPage();
    Take();
    EXPECT_EQ(store.GetPoint(), Common::INIT_POINT + 50);
    EXPECT_EQ(ServerCoins(1), Common::INIT_POINT + 50);
    EXPECT_FALSE(store.GetDailyBonusAvailable());
}

TEST_F(DailyBonusTest, AFailedContentRequestHidesThePageAndItsOkOpensItAgain) {
    EnterGame();
    MeetOpeningConditions();
    Fault(Script::GetDailyContent, FaultKind::Garbage);
    ASSERT_TRUE(Bonus().OpenWhenDue());
    Settle();
    EXPECT_EQ(fe::Log::CountContaining("(ERROR) server result = "), 1u);
    EXPECT_TRUE(Popup().IsShowing());
    EXPECT_FALSE(PageShown());
    Popup().Btn_OK();
    EXPECT_TRUE(PageShown());
    Settle();
    RunFor(1);
    EXPECT_EQ(Bonus().txt_today_item_quantity->text, "50枚");
    EXPECT_TRUE(Shown(Bonus().btn_enable_GetItem));
}

}  // namespace
}  // namespace game::test
