// The stage menu's Play and the support offer in the game scene of a registered player: a life spent, the
// life shop without one, the offer after three lost stages, its bonus granted at the end of the board's
// intro only for a video that earned it, and bought support time granting it without the offer; the
// menu's companion list, its order and its long press.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OnlineFixture.h"
#include "board/LevelManager.h"
#include "companions/FriendSeeds.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Platform.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Image.h"
#include "flow/FlowServices.h"
#include "flow/MenuPlay.h"
#include "foundation/LinkManager.h"
#include "foundation/storage/DataStorageManager.h"
#include "foundation/storage/PlainPrefsKeys.h"
#include "online/LifeTimer.h"
#include "online/shop/SupportBonus.h"
#include "online/shop/SupportTimerCounter.h"
#include "scenes/StagePages.h"

namespace game::test {
namespace {

// Drives the real game scene through taps on object paths and reads the outcome from the scene's
// objects, the stored values and the log. A test writes the lives, losing streak and support time
// into the store, opens the stage menu and presses Play, then runs simulated time to watch which
// page or game status follows. Rewarded videos are scripted notices, so a test decides whether the
// reward arrives. The store and the loaded scene are shared state, which is why values are set
// before the menu opens.
const std::string kMenu = std::string(StagePages::kMenuPath);
const std::string kBody = kMenu + "/menuplay_ui";
const std::string kOffer = std::string(StagePages::kSupportPath);
const std::string kAdPage = kOffer + "/advertisement_page";
const std::string kResult = kOffer + "/result_page";

class SupportBonusTest : public OnlineTest {
  protected:
    // The stored state is written before the scene loads, so its objects start from it. Friend 1
    // is the one companion given a level here, which is why OpenMenu can tap inside
    // view_only_minibuta.
    SupportBonusTest() : videos(fe::Platform::InstallFakes().videos) {
        RegisterPlayer();
        InitAllFriendsInfo(store);
        store.SetFriendLevel(1, 1);
        fe::Prefs::SetInt(plain_keys::HasRegisterName, 1);
        store.SetLifeTimerLifes(5);
        // Stage 1 is played as a stage whose tutorial has been read.
        store.SetTutorialHasReadByStageNo(1, true);
        fe::SceneManager::LoadSceneNow("game");
        h.Step();
        Settle();
    }
    // Takes away the fakes installed by the constructor, so their scripted videos do not reach the
    // next test; the videos reference must not be used after this.
    ~SupportBonusTest() override { fe::Platform::Reset(); }

    LevelManager& Level() { return *LevelManager::THIS(); }
    MenuPlay&     Menu() { return *Hub().MenuPlay->GetComponent<MenuPlay>(); }
    int           Lives() { return Hub().LifeTimer->Count().lifes; }
    // A path that finds nothing counts as not shown. activeInHierarchy also needs every parent
    // active, so a page inside a closed offer reads as hidden even if its own flag is still on.
    bool          Shown(const std::string& path) {
                 const fe::GameObject* object = fe::GameObject::Find(path);
                 return object && object->activeInHierarchy();
    }

    // Stage 1 chosen and its menu open (as the story player opens it), the companion chosen.
    void OpenMenu() {
        fe::Prefs::SetInt("OpenLevel", 1);
        // A failed ASSERT leaves OpenMenu only; the calling test goes on, and its own next ASSERT
        // on a tap is what stops it.
        ASSERT_TRUE(Level().LoadLevel());
        Hub().MenuPlay->SetActive(true);
        h.RunFor(0.6);
        ASSERT_TRUE(h.TapObject(kBody + "/view_only_minibuta/friend_1"));
        ASSERT_TRUE(Shown(kBody + "/Btn_Play"));
    }
    // Runs until the board's intro has ended and play has begun.
    bool UntilPlaying(double seconds = 12) {
        // RunUntil counts frames, 60 to the second: the default 12 s allows 720 frames. The result
        // is false if play has not begun by then.
        return h.RunUntil([this] { return Level().GameStatus == GameState::Playing; },
                          static_cast<int>(seconds * 60));
    }

    fe::FakeRewardedVideos& videos;
    DataStorageManager      store;
};

// Each row starts from the same scene, so the loop first puts back whatever an earlier row may
// have changed. The rows with a streak of 2 and 3 stand on both sides of the point where the offer
// begins.
TEST_F(SupportBonusTest, PlayDecidesBetweenTheStageTheOfferAndTheLifeShop) {
    struct Case {
        const char* what;
        int         lives, streak, support;
        bool        shop, offer, pending;
        double      slide;  // seconds until the menu is gone
    };
    const Case cases[] = {
        {"no life", 0, 3, 0, true, false, false, 0},
        {"two lost", 5, 2, 0, false, false, false, MenuPlay::kToStageSeconds},
        {"three lost", 5, 3, 0, false, true, false, MenuPlay::kToOfferSeconds},
        {"three lost with support time", 5, 3, 100, false, false, true, MenuPlay::kToStageSeconds},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Level().gameStatus(GameState::Map);
        // The running timer and the store each hold a life count; both are set so that they agree
        // when Play is pressed.
        Hub().LifeTimer->local_life = c.lives;
        store.SetLifeTimerLifes(c.lives);
        store.SetLosingStreakTimes(c.streak);
        store.SetSupportChanceVIPTime(c.support);
        // Cleared in each round, so a pending bonus seen later can only come from this row's Play.
        store.SetSupportChanceAvailable(false);
        OpenMenu();
        ASSERT_TRUE(h.TapObject(kBody + "/Btn_Play"));
        EXPECT_EQ(Hub().LifeShop->IsOpen(), c.shop);
        // Play leaves the close button usable only when it is refused for want of a life; once the
        // menu is on its way out, it can't be closed by hand.
        EXPECT_EQ(Menu().close_btn->interactable(), c.shop);
        if (c.shop) {
            h.RunFor(1);
            EXPECT_TRUE(Shown(kBody)) << "the menu stays open and unchanged";
            EXPECT_EQ(Lives(), 0);
            // Both the shop and the menu are closed, because the next row opens the menu afresh.
            Hub().LifeShop->Btn_CloseMenu();
            Menu().Btn_CloseMenu();
            continue;
        }
        // Checks 0.1 s before and 0.1 s after the expected end, which pins the slide to a window
        // of 0.2 s.
        h.RunFor(c.slide - 0.1);
        EXPECT_TRUE(Shown(kMenu)) << "still sliding";
        h.RunFor(0.2);
        EXPECT_FALSE(Shown(kMenu));
        EXPECT_EQ(Shown(kOffer), c.offer);
        // From 5 lives, a stage that starts leaves 4, while the offer still shows 5 because
        // nothing is spent until it is answered.
        EXPECT_EQ(Lives(), c.offer ? 5 : 4) << "the offer spends the life itself";
        EXPECT_EQ(Level().GameStatus == GameState::Map, c.offer);
        EXPECT_EQ(store.GetSupportChanceAvailable(), c.pending);
        // Closed directly rather than by its button, which would start the stage and spend a life.
        if (c.offer) Hub().SupportBonus->gameObject().SetActive(false);
    }
}

// Follows the earned bonus through its whole path: reward, result page, pending flag in the store,
// the AdBonus status after the intro, and the raised move limit.
TEST_F(SupportBonusTest, AWatchedVideoShowsTheBonusPageAndFiveMovesComeAfterTheIntro) {
    store.SetLosingStreakTimes(3);
    OpenMenu();
    ASSERT_TRUE(h.TapObject(kBody + "/Btn_Play"));
    h.RunFor(1.2);
    ASSERT_TRUE(Shown(kAdPage));
    EXPECT_TRUE(Hub().SupportBonus->result_page_plus5->activeSelf()) << "stage 1 names five more moves";
    EXPECT_FALSE(Hub().SupportBonus->result_page_kingbuta->activeSelf());

    // The result page waits for the reward: the video is still playing.
    videos.ScriptNextShow(std::vector<fe::ScriptedNotice>{
        {fe::VideoNotice::Opened, 0}, {fe::VideoNotice::Rewarded, 0.5}, {fe::VideoNotice::Closed, 0.6}});
    ASSERT_TRUE(h.TapObject(kAdPage + "/Btn_StartAds"));
    h.Step();
    EXPECT_FALSE(Shown(kResult));
    // While the video runs the offer can't be declined, so the stage can't start before the result
    // is known.
    EXPECT_FALSE(Hub().SupportBonus->btn_close->interactable());
    // One second outlasts both scripted notices, the reward at 0.5 s and the closing at 0.6 s.
    h.RunForRealtime(1);
    ASSERT_TRUE(Shown(kResult));
    EXPECT_FALSE(Shown(kAdPage));
    EXPECT_TRUE(store.GetSupportChanceAvailable());

    ASSERT_TRUE(h.TapObject(kResult + "/Btn_ResultPage_OK"));
    EXPECT_FALSE(Shown(kOffer));
    EXPECT_EQ(Lives(), 4);
    ASSERT_TRUE(h.RunUntil([this] { return Level().GameStatus == GameState::AdBonus; }, 600));
    // The pending flag and the streak are already cleared when AdBonus begins, before the moves
    // are added, so the same bonus can't be granted twice.
    EXPECT_FALSE(store.GetSupportChanceAvailable());
    EXPECT_EQ(store.GetLosingStreakTimes(), 0);
    EXPECT_EQ(Level().Limit(), 4);
    // 0.1 + 1.3 + 0.2 s to the hit, then 0.5 + 1.5 s to play.
    h.RunFor(1.7);
    // 1.7 s is just past the hit at 1.6 s: the limit goes from 4 to 4 + 5 = 9.
    EXPECT_EQ(Level().Limit(), 9);
    EXPECT_EQ(Level().GameStatus, GameState::AdBonus);
    // Play is due 2 s after the hit, at 3.6 s. 1.7 s have passed, so 1.9 s remain and 2.1 s leaves
    // a small margin.
    ASSERT_TRUE(UntilPlaying(2.1));
    EXPECT_EQ(Level().advertisementTypes, AdvertisementTypes::Lenth);
}

TEST_F(SupportBonusTest, ASkippedVideoGrantsNothingAndTheOfferComesAgain) {
    store.SetLosingStreakTimes(3);
    OpenMenu();
    ASSERT_TRUE(h.TapObject(kBody + "/Btn_Play"));
    h.RunFor(1.2);
    // Opened and Closed without Rewarded is a video left early.
    videos.ScriptNextShow({fe::VideoNotice::Opened, fe::VideoNotice::Closed});
    ASSERT_TRUE(h.TapObject(kAdPage + "/Btn_StartAds"));
    h.RunFor(1.5);
    EXPECT_FALSE(Shown(kResult)) << "no bonus page for a video without its reward";
    EXPECT_TRUE(Shown(kAdPage));
    EXPECT_TRUE(Hub().SupportBonus->btn_close->interactable());
    EXPECT_FALSE(store.GetSupportChanceAvailable());

    // Declined: the stage starts with a life spent and plays without a bonus; the streak stays.
    ASSERT_TRUE(h.TapObject(kAdPage + "/Btn_CloseMenu"));
    EXPECT_EQ(Lives(), 4);
    ASSERT_TRUE(UntilPlaying());
    // The log is searched because the status could pass through AdBonus and be gone again by the
    // time play has begun.
    EXPECT_FALSE(fe::Log::Contains("GameStatus Change : AdBonus"));
    EXPECT_EQ(Level().Limit(), 4);
    // The streak stays at 3, the value that brought the offer, so it is due again after the next
    // Play.
    EXPECT_EQ(store.GetLosingStreakTimes(), 3);

    // From the retry page the offer goes on through the retry page's own restart.
    int restarts = 0;
    // Replaces the restart with a counter. The lambda refers to a local variable, so the hook must
    // not be called after the test ends.
    Hub().SupportBonus->retryRestart.Set(fe::Owner::None(), [&] { ++restarts; });
    Hub().SupportBonus->OpenFromRetry();
    h.RunFor(1);
    ASSERT_TRUE(h.TapObject(kAdPage + "/Btn_CloseMenu"));
    EXPECT_EQ(restarts, 1);
    // Still 4: on this way the offer spends no life of its own and leaves that to the restart,
    // which here only counts.
    EXPECT_EQ(Lives(), 4);
    EXPECT_FALSE(Hub().SupportBonus->retry_support_chance);
}

TEST_F(SupportBonusTest, TheMenuListsTheMostUsedFirstAndALongPressOpensTheBookWithoutChoosing) {
    // Uses of friends 1 to 4. Sorting gives 3 and 2 (three uses each, higher identifier first),
    // then 4, then 1; moving the newest, 4, to second place gives 3, 4, 2, 1.
    const int usage[] = {0, 3, 3, 1};
    for (int id = 1; id <= 4; ++id) {
        store.SetFriendLevel(id, 1);
        store.SetFriendUsageCounter(id, usage[id - 1]);
        // The obtain order equals the identifier, which makes friend 4 the newest.
        store.SetFriendObtainOrder(id, id);
    }
    std::vector<int> chosen, books;
    FlowServices::Current().friendSelect.Set(fe::Owner::None(), [&](int id) { chosen.push_back(id); });
    FlowServices::Current().friendBookShow.Set(fe::Owner::None(), [&](int id) { books.push_back(id); });
    fe::Prefs::SetInt("OpenLevel", 1);
    ASSERT_TRUE(Level().LoadLevel());
    Hub().MenuPlay->SetActive(true);
    h.Step();
    MenuPlay& menu = Menu();
    // With several companions owned the menu shows the scrolling list in place of the view for a
    // single one.
    EXPECT_TRUE(menu.view_friends->activeSelf());
    EXPECT_FALSE(menu.view_only_minibuta->activeSelf());
    // By use, a higher identifier first among equals, then the newest (4) second.
    std::vector<std::string> order;
    for (int i = 0; i < 4; ++i)
        order.push_back(menu.scroll_view_content->transform().GetChild(i)->gameObject().name);
    EXPECT_EQ(order, (std::vector<std::string>{"friend_3", "friend_4", "friend_2", "friend_1"}));

    menu.Btn_Down(6);  // not owned
    EXPECT_EQ(menu.choosing_friend_id, 0);
    EXPECT_FALSE(menu.pressing);

    // Held for 1.1 s here and 0.9 s below, so the limit of a long press lies between the two.
    menu.Btn_Down(2);
    h.RunFor(1.1);
    menu.Btn_Up();
    EXPECT_EQ(books, std::vector<int>{2});
    EXPECT_TRUE(chosen.empty()) << "a long press chooses nothing";
    EXPECT_FALSE(menu.enable_play->activeSelf());

    menu.Btn_Down(3);
    h.RunFor(0.9);
    menu.Btn_Up();
    EXPECT_EQ(chosen, std::vector<int>{3});
    EXPECT_TRUE(menu.enable_play->activeSelf());
    EXPECT_FALSE(menu.disable_play->activeSelf());
    // The friends list counts from zero, so index 2 is friend 3; its third child carries the frame
    // that marks the choice.
    EXPECT_EQ(menu.friends[2]->transform().GetChild(2)->gameObject().GetComponent<fe::Image>()->sprite.name,
              menu.ui_friend_choosing.name);

    // Every opening asks for the choice again.
    Hub().MenuPlay->SetActive(false);
    Hub().MenuPlay->SetActive(true);
    EXPECT_EQ(menu.choosing_friend_id, 0);
    EXPECT_TRUE(menu.disable_play->activeSelf());
}

TEST_F(SupportBonusTest, TheSupportTimeLabelCountsMinutesAndHidesOnTheMapAtZero) {
    struct Case {
        int         seconds;
        const char* text;
    };
    // Minutes are not folded into hours: 7503 s = 125 x 60 + 3 gives 125:03. 600 and 599 check the
    // step from 10:00 to 09:59 with its leading zero.
    for (const Case& c : {Case{307, "05:07"}, Case{750, "12:30"}, Case{7503, "125:03"}, Case{600, "10:00"},
                          Case{599, "09:59"}, Case{0, "00:00"}})
        EXPECT_EQ(SupportTimerCounter::TimerText(c.seconds), c.text) << c.seconds;

    store.SetSupportChanceVIPTime(2);
    fe::GameObject& label = *Hub().SupportTimerCounter;
    label.SetActive(true);
    // Read without a step in between, so the text must be set as the label is switched on.
    EXPECT_EQ(label.GetComponent<SupportTimerCounter>()->txt_timer->text, "00:02");
    // 2.5 s of real time lets the 2 s of support time run out with half a second to spare.
    h.RunForRealtime(2.5);  // the lives timer counts the support time down
    EXPECT_FALSE(label.activeSelf());
}

}  // namespace
}  // namespace game::test
