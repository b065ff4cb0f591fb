// Test panels: each button gives the outcome it names, the blocker keeps touches from the game, a scene
// change keeps the request, one panel shows at a time, and without a window the defaults answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/headless/Harness.h"
#include "engine/platform/Platform.h"
#include "engine/platform/TestPanels.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"

namespace {

using fe::GameObject;
using fe::Platform;
using fe::PurchaseFailureReason;

// Taps the buttons of the desktop test store and video panels through a headless Harness and
// compares what the listeners heard with the outcome each button names. Heard supplies both
// listeners and collects what they report. The fixture installs a windowed desktop platform,
// connects Heard to it and drops the first notice. A request made through Platform then stays
// pending across frames until its panel, or code, answers it. The lifetime test has no fixture
// because it must end the Harness itself, and it covers the cases where no panel can show.
constexpr const char* kCoins30 = "vorlane_point_30";

// What the store and the videos reported, in order.
struct Heard {
    std::vector<fe::StorePurchase>                             purchases;
    std::vector<std::pair<std::string, PurchaseFailureReason>> failures;
    std::vector<std::string>                                   notices;

    // The callbacks of both listeners capture this, so a Heard must not move or die while the
    // store or the videos can still report to it. Assigning {} is fine, since it empties the same
    // object.
    fe::StoreListener Store() {
        fe::StoreListener l;
        l.processPurchase = [this](const fe::StorePurchase& p) {
            purchases.push_back(p);
            return fe::PurchaseProcessingResult::Complete;
        };
        l.onPurchaseFailed = [this](const fe::StoreProduct& p, PurchaseFailureReason r) {
            failures.emplace_back(p.id, r);
        };
        return l;
    }
    fe::RewardedVideoListener Videos() {
        const fe::Owner           none = fe::Owner::None();
        fe::RewardedVideoListener l;
        l.onOpened.Set(none, [this] { notices.push_back("opened"); });
        l.onClosed.Set(none, [this] { notices.push_back("closed"); });
        l.onStarted.Set(none, [this] { notices.push_back("started"); });
        l.onEnded.Set(none, [this] { notices.push_back("ended"); });
        l.onRewarded.Set(none, [this](const fe::VideoPlacement&) { notices.push_back("rewarded"); });
        l.onShowFailed.Set(none,
                           [this](std::string_view e) { notices.push_back("failed: " + std::string(e)); });
        return l;
    }
};

// A missing object and a missing Text both give nullopt, which differs from an empty label, so a
// comparison with the expected text fails instead of dereferencing null.
std::optional<std::string> TextAt(std::string_view path) {
    const GameObject* const object = GameObject::Find(path);
    const fe::Text* const   text = object ? object->GetComponent<fe::Text>() : nullptr;
    if (!text) return std::nullopt;
    return text->text;
}

class TestPanelsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fe::Screen::SetSize(1080, 1920);
        // With windowed set, a request waits for its panel; without it the store answers by
        // itself, as the lifetime test shows. The Harness member already exists here, which
        // matters because panels attach only while there is an App.
        Platform::InstallDesktop({.dataDir = h.dataDir(), .windowed = true});
        Platform::Store().Initialize({kCoins30}, heard.Store());
        Platform::Videos().Initialize("key", heard.Videos());
        h.Step();
        heard.notices.clear();  // the first availability notice
    }
    // Runs while heard is still alive. Platform is static and its listeners point into heard, so
    // it has to be reset before the members are destroyed.
    void TearDown() override { Platform::Reset(); }

    // Starts a purchase and lets a few frames pass: a panel holds it, so nothing is reported.
    void StartPurchase() {
        // A failed ASSERT in a helper leaves only the helper; the test that called it goes on.
        ASSERT_EQ(Platform::Store().InitiatePurchase(kCoins30), fe::PurchaseStart::Started);
        h.Step(5);
        ASSERT_TRUE(heard.purchases.empty() && heard.failures.empty()) << "the panel must hold it";
    }

    fe::Harness h;
    Heard       heard;
};

TEST_F(TestPanelsTest, StoreButtonsBuyFailAndCancelThePurchase) {
    struct Case {
        const char*                          button;
        const char*                          label;
        std::optional<PurchaseFailureReason> failure;
    };
    // No failure reason means the purchase must succeed; the other two rows must report exactly
    // that reason and no purchase.
    const Case cases[] = {
        {"Buy", "buy", std::nullopt},
        {"Fail", "fail", PurchaseFailureReason::PaymentDeclined},
        {"Cancel", "cancel", PurchaseFailureReason::UserCancelled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Empties the recorder in place. The store keeps reporting to this same object, so it need
        // not be initialised again for each case.
        heard = {};
        StartPurchase();
        EXPECT_EQ(TextAt("TestStorePanel/Title"), "test store: vorlane_point_30");
        EXPECT_EQ(TextAt(std::string("TestStorePanel/") + c.button + "/Label"), c.label);
        EXPECT_EQ(GameObject::Find("TestVideoPanel"), nullptr);

        EXPECT_TRUE(h.TapObject(std::string("TestStorePanel/") + c.button));
        h.Step();
        EXPECT_EQ(GameObject::Find("TestStorePanel"), nullptr) << "the overlay goes with the answer";
        if (c.failure) {
            EXPECT_TRUE(heard.purchases.empty());
            ASSERT_EQ(heard.failures.size(), 1u);
            EXPECT_EQ(heard.failures[0], std::make_pair(std::string(kCoins30), *c.failure));
        } else {
            EXPECT_TRUE(heard.failures.empty());
            ASSERT_EQ(heard.purchases.size(), 1u);
            // The receipt is JSON nested in strings: Payload is a string that holds JSON, and its
            // json entry is again such a string. Each level has to be parsed before productId can
            // be read.
            const nlohmann::json receipt = nlohmann::json::parse(heard.purchases[0].receipt);
            EXPECT_EQ(receipt.at("Store"), "DesktopTestStore");
            EXPECT_EQ(receipt.at("TransactionID"), heard.purchases[0].transactionId);
            const nlohmann::json payload = nlohmann::json::parse(receipt.at("Payload").get<std::string>());
            EXPECT_EQ(nlohmann::json::parse(payload.at("json").get<std::string>()).at("productId"), kCoins30);
        }
    }
}

TEST_F(TestPanelsTest, VideoButtonsWatchSkipAndFailTheVideo) {
    struct Case {
        const char*              button;
        std::vector<std::string> notices;
    };
    // The order counts as well as the content. Skip opens and starts the video but gives neither
    // ended nor rewarded, and Fail never opens it, so its message is the only notice.
    const Case cases[] = {
        {"Watch", {"opened", "started", "ended", "rewarded", "closed"}},
        {"Skip", {"opened", "started", "closed"}},
        {"Fail", {"failed: No ads to show"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        heard.notices.clear();
        Platform::Videos().Show();
        h.Step(5);
        EXPECT_TRUE(heard.notices.empty()) << "the panel must hold the video";
        EXPECT_EQ(TextAt("TestVideoPanel/Title"), "video: rewarded");
        EXPECT_NE(GameObject::Find("TestVideoPanel/Blocker"), nullptr);

        EXPECT_TRUE(h.TapObject(std::string("TestVideoPanel/") + c.button));
        h.Step();
        EXPECT_EQ(heard.notices, c.notices);
        EXPECT_EQ(GameObject::Find("TestVideoPanel"), nullptr);
    }
}

TEST_F(TestPanelsTest, TheBlockerKeepsTouchesFromTheGameUntilAnswered) {
    fe::Canvas&        game = fe::ui::MakeCanvas(fe::SceneManager::GetActiveScene(), "Game", 100);
    fe::RectTransform& play = fe::ui::MakeRect(game.transform(), "Play", {0, 800}, {300, 150});
    play.gameObject().AddComponent<fe::Image>();
    int clicks = 0;
    play.gameObject().AddComponent<fe::Button>().onClick.AddListener(fe::Owner::None(),
                                                                     [&clicks] { ++clicks; });

    StartPurchase();
    EXPECT_FALSE(h.TapObject("Game/Play"));
    // The log has to name the Blocker as what stopped the tap, which tells this case from a Play
    // button that is missing or out of reach.
    EXPECT_TRUE(fe::Log::Contains("Blocker is"));
    EXPECT_EQ(clicks, 0);

    EXPECT_TRUE(h.TapObject("TestStorePanel/Buy"));
    EXPECT_TRUE(h.TapObject("Game/Play"));
    // One click, not two: the tap that was blocked is lost, not kept for later.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(heard.purchases.size(), 1u);
}

TEST_F(TestPanelsTest, ASceneChangeKeepsTheRequestAndItsPanel) {
    // The new scene builds nothing, so a panel found after the change can only have outlived it.
    fe::SceneManager::Register("panels_next", [](fe::Scene&) {});
    StartPurchase();
    ASSERT_NE(GameObject::Find("TestStorePanel/Buy"), nullptr);

    fe::SceneManager::LoadScene("panels_next");
    h.Step(2);
    // Confirms that the change has happened; otherwise the checks below would pass in the old
    // scene and prove nothing.
    ASSERT_EQ(fe::SceneManager::GetActiveScene().name(), "panels_next");
    EXPECT_EQ(TextAt("TestStorePanel/Title"), "test store: vorlane_point_30");
    EXPECT_TRUE(heard.purchases.empty() && heard.failures.empty());

    EXPECT_TRUE(h.TapObject("TestStorePanel/Buy"));
    // The purchase is reported by the time the tap returns, but the overlay is looked for only
    // after one more frame.
    EXPECT_EQ(heard.purchases.size(), 1u);
    h.Step();
    EXPECT_EQ(GameObject::Find("TestStorePanel"), nullptr);
}

TEST_F(TestPanelsTest, OnePanelAtATimeAndARequestAnsweredElsewhereTakesItsPanelAway) {
    StartPurchase();
    // Asked for while the store's panel is up. The video is neither refused nor dropped: its panel
    // appears further down, once the store has its answer.
    Platform::Videos().Show();
    h.Step();
    EXPECT_NE(GameObject::Find("TestStorePanel"), nullptr);
    EXPECT_EQ(GameObject::Find("TestVideoPanel"), nullptr) << "the store's panel comes first";

    ASSERT_TRUE(Platform::StorePanel()->Choose(fe::StoreOutcome::Ok));  // answered from code, not a tap
    // Within these frames the answered panel goes, although nobody tapped it, and the waiting
    // video's panel takes its place.
    h.Step(2);
    EXPECT_EQ(heard.purchases.size(), 1u);
    EXPECT_EQ(GameObject::Find("TestStorePanel"), nullptr);
    ASSERT_NE(GameObject::Find("TestVideoPanel"), nullptr);

    EXPECT_TRUE(h.TapObject("TestVideoPanel/Watch"));
    EXPECT_EQ(heard.notices.back(), "closed");
    // The wait behind the store's panel must not make the video report its reward twice.
    EXPECT_EQ(std::count(heard.notices.begin(), heard.notices.end(), "rewarded"), 1);
    h.Step();
    EXPECT_EQ(GameObject::Find("TestVideoPanel"), nullptr);
}

// No window, no App, or an App that has quit: nothing may wait for a panel no one can see.
TEST(TestPanelsLifetime, TheDefaultsAnswerWhereNoPanelCanShow) {
    // Declared before the Harness block because the listeners point into it and the store is used
    // again after that block ends.
    Heard heard;
    {
        fe::Harness h;
        Platform::InstallDesktop({.dataDir = h.dataDir(), .windowed = false});
        Platform::Store().Initialize({kCoins30}, heard.Store());
        h.Step();
        ASSERT_EQ(Platform::Store().InitiatePurchase(kCoins30), fe::PurchaseStart::Started);
        // No tap and no Choose: the purchase has to be completed by these frames alone.
        h.Step(2);
        EXPECT_EQ(heard.purchases.size(), 1u) << "headless: the --store default answers";
        EXPECT_EQ(GameObject::Find("TestStorePanel"), nullptr);

        // Installing again while the App runs replaces the platform, and the panels attach at
        // once, without waiting for a frame.
        Platform::InstallDesktop({.dataDir = h.dataDir(), .windowed = true});
        EXPECT_TRUE(Platform::StorePanel()->PanelAttached());
        EXPECT_TRUE(Platform::VideoPanel()->PanelAttached());
    }
    // The platform installed above is still in place, so its panels can be asked; only their tie
    // to the App is gone.
    EXPECT_FALSE(Platform::StorePanel()->PanelAttached()) << "the App quit: its panels let go";
    EXPECT_FALSE(Platform::VideoPanel()->PanelAttached());

    EXPECT_FALSE(fe::TestPanels::Attach());
    Platform::InstallDesktop({.dataDir = {}, .windowed = true});
    EXPECT_FALSE(Platform::StorePanel()->PanelAttached()) << "no App to show a panel in";
    heard = {};
    Platform::Store().Initialize({kCoins30}, heard.Store());
    // Without an App no frame runs, so Platform is updated by hand: once after Initialize, and
    // once after the purchase to deliver its answer.
    Platform::Update();
    ASSERT_EQ(Platform::Store().InitiatePurchase(kCoins30), fe::PurchaseStart::Started);
    Platform::Update();
    EXPECT_EQ(heard.purchases.size(), 1u);
    // There is no TearDown here, and heard is about to go out of scope while the static Platform
    // still refers to it.
    Platform::Reset();
}

}  // namespace
