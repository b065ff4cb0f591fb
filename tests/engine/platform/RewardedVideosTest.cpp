// Rewarded-video stand-ins: the notices each outcome plays, scripted orders, late notices, the panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/headless/Harness.h"
#include "engine/platform/Platform.h"

namespace {

using fe::Platform;
using fe::VideoNotice;
using fe::VideoOutcome;

// The notices as they arrived, with the error text of a failed show.
struct Heard {
    std::vector<VideoNotice> notices;
    std::vector<bool>        availability;
    std::string              error;

    // The callbacks capture this, so the Heard must stay at its address for as long as notices can
    // arrive; the fixture keeps it as a member and resets it only by assigning in place.
    // Owner::None ties the callbacks to no scene object.
    fe::RewardedVideoListener Listener() {
        const fe::Owner           none = fe::Owner::None();
        fe::RewardedVideoListener l;
        l.onOpened.Set(none, [this] { notices.push_back(VideoNotice::Opened); });
        l.onClosed.Set(none, [this] { notices.push_back(VideoNotice::Closed); });
        l.onAvailabilityChanged.Set(none, [this](bool a) {
            notices.push_back(VideoNotice::AvailabilityChanged);
            availability.push_back(a);
        });
        l.onStarted.Set(none, [this] { notices.push_back(VideoNotice::Started); });
        l.onEnded.Set(none, [this] { notices.push_back(VideoNotice::Ended); });
        l.onRewarded.Set(none,
                         [this](const fe::VideoPlacement&) { notices.push_back(VideoNotice::Rewarded); });
        l.onShowFailed.Set(none, [this](std::string_view e) {
            notices.push_back(VideoNotice::ShowFailed);
            error = e;
        });
        return l;
    }
};

class RewardedVideosTest : public ::testing::Test {
  protected:
    // The platform is reached through static calls and outlives a test body. gtest runs this even
    // after a failed ASSERT, and before the heard member, which the callbacks point into, is
    // destroyed.
    void TearDown() override { Platform::Reset(); }

    // Initialises, takes the availability notice, then shows one video and delivers its notices.
    void InitializeAndShow(fe::IRewardedVideos& videos) {
        videos.Initialize("1a2b3c4d", heard.Listener());
        Platform::Update();
        // A failed ASSERT leaves only this helper, so the calling test goes on. The single notice
        // is expected whether or not a video is ready.
        ASSERT_EQ(heard.notices, std::vector{VideoNotice::AvailabilityChanged});
        // From here on the list holds only what the show itself causes.
        heard.notices.clear();
        videos.Show();
        EXPECT_TRUE(heard.notices.empty()) << "no notice inside Show";
        Platform::Update();
    }

    Heard heard;
};

TEST_F(RewardedVideosTest, DesktopDefaultPlaysTheNoticesOfItsOutcome) {
    using enum VideoNotice;
    const struct {
        VideoOutcome             outcome;
        bool                     ready;
        std::vector<VideoNotice> notices;
    } cases[] = {
        {VideoOutcome::Reward, true, {Opened, Started, Ended, Rewarded, Closed}},
        {VideoOutcome::Skip, true, {Opened, Started, Closed}},
        {VideoOutcome::None, false, {ShowFailed}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.outcome));
        // Assigning in place keeps the address that the callbacks captured and drops what the
        // previous case recorded.
        heard = Heard{};
        Platform::InstallDesktop({.dataDir = {}, .windowed = false, .videoDefault = c.outcome});
        // Readiness follows from the configured outcome and is already known before Initialize:
        // Reward and Skip have a video, None has not.
        EXPECT_EQ(Platform::Videos().IsReady(), c.ready);
        InitializeAndShow(Platform::Videos());
        EXPECT_EQ(heard.availability, std::vector{c.ready});
        EXPECT_EQ(heard.notices, c.notices);
        if (!c.ready) {
            EXPECT_EQ(heard.error, "No ads to show");
        }
    }
}

TEST_F(RewardedVideosTest, FakePlaysAScriptedOrderAndLateNoticesSentByHand) {
    fe::FakeRewardedVideos& videos = Platform::InstallFakes().videos;
    // The script closes the video before the reward, the reverse of the desktop order, and it
    // serves one show only: the next Show below falls back to the default answer.
    videos.ScriptNextShow({VideoNotice::Closed, VideoNotice::Rewarded});
    InitializeAndShow(videos);
    EXPECT_EQ(heard.notices, (std::vector{VideoNotice::Closed, VideoNotice::Rewarded}));

    // A video that waits: the test decides when each notice comes.
    heard.notices.clear();
    videos.SetDefaultAnswer(std::nullopt);
    videos.Show();
    Platform::Update();
    EXPECT_TRUE(heard.notices.empty());
    // The video from the previous Show is still open, so this one is refused, and the refusal too
    // arrives as a notice on the next Update.
    videos.Show();
    Platform::Update();
    EXPECT_EQ(heard.notices, std::vector{VideoNotice::ShowFailed});
    EXPECT_EQ(heard.error, "A video is already showing");

    heard.notices.clear();
    // Send delivers at once, with no Update in between, and it still reaches the listener after
    // the refused show.
    videos.Send(VideoNotice::Closed);
    videos.Send(VideoNotice::Rewarded);
    EXPECT_EQ(heard.notices, (std::vector{VideoNotice::Closed, VideoNotice::Rewarded}));
    // The scripted, the waiting and the refused show all count.
    EXPECT_EQ(videos.showCount, 3);
    EXPECT_EQ(videos.appKey(), "1a2b3c4d");
}

TEST_F(RewardedVideosTest, FakeDeliversEachScriptedNoticeAtItsTimeAndNoneToAnOwnerThatIsGone) {
    using enum VideoNotice;
    fe::Harness               h;
    fe::FakeRewardedVideos&   videos = Platform::InstallFakes().videos;
    fe::GameObject&           page = fe::SceneManager::GetActiveScene().CreateObject("Page");
    int                       rewards = 0;
    fe::RewardedVideoListener listener = heard.Listener();
    // This replaces the recording callback with one owned by the page, so rewards raise the
    // counter and no longer appear in heard.notices.
    listener.onRewarded.Set(page, [&rewards](const fe::VideoPlacement&) { ++rewards; });
    videos.Initialize("k", listener);
    h.Step();
    heard.notices.clear();

    // Times are seconds after the show. Closed at 0 comes with the first step; the reward at 0.5
    // is still out after about 0.4 and in after about 0.6; the one at 2.0 falls due only after the
    // page is destroyed.
    videos.ScriptNextShow(std::vector<fe::ScriptedNotice>{{Closed, 0}, {Rewarded, 0.5}, {Rewarded, 2.0}});
    videos.Show();
    h.Step();
    EXPECT_EQ(heard.notices, std::vector{Closed});
    h.RunForRealtime(0.4);
    EXPECT_EQ(rewards, 0);
    h.RunForRealtime(0.2);
    EXPECT_EQ(rewards, 1);

    fe::DestroyImmediate(page);
    h.RunForRealtime(2);
    EXPECT_EQ(rewards, 1) << "the owner is gone";
    // A notice whose owner has gone is used up when its time comes, not kept in the queue.
    EXPECT_EQ(videos.PendingNotices(), 0u);
}

TEST_F(RewardedVideosTest, FakeWithoutVideoFailsTheShowAndTellsTheAvailability) {
    fe::FakeRewardedVideos& videos = Platform::InstallFakes().videos;
    videos.Initialize("k", heard.Listener());
    Platform::Update();
    // SetReady tells the listener at once: the false is there without another Update, after the
    // true from Initialize.
    videos.SetReady(false);
    EXPECT_EQ(heard.availability, (std::vector{true, false}));
    heard.notices.clear();
    videos.Show();
    Platform::Update();
    EXPECT_EQ(heard.notices, std::vector{VideoNotice::ShowFailed});
    EXPECT_EQ(heard.error, "No ads to show");
}

TEST_F(RewardedVideosTest, DesktopPanelHoldsTheVideoUntilItChooses) {
    Platform::InstallDesktop({});
    fe::DesktopRewardedVideos* const panel = Platform::VideoPanel();
    ASSERT_NE(panel, nullptr);
    // With the panel attached the default answer is held back, so this must come before the show.
    panel->SetPanelAttached(true);
    InitializeAndShow(*panel);
    Platform::Update();
    EXPECT_TRUE(heard.notices.empty());
    EXPECT_TRUE(panel->PendingRequest());

    // Choose returns whether a request was waiting and clears it at once, but the notices still
    // wait for the next Update.
    EXPECT_TRUE(panel->Choose(VideoOutcome::Skip));
    EXPECT_FALSE(panel->PendingRequest());
    EXPECT_FALSE(panel->Choose(VideoOutcome::Reward)) << "answered once";
    Platform::Update();
    EXPECT_EQ(heard.notices, (std::vector{VideoNotice::Opened, VideoNotice::Started, VideoNotice::Closed}));
    EXPECT_TRUE(fe::Log::Contains("test video: closed"));
}

}  // namespace
