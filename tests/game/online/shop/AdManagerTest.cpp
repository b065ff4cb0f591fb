// Rewarded videos through AdManager: whatever order the advertising notices come in, the caller's reward is
// given at most once, at the close or within a second after it, and the music pauses only while a video
// shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/headless/Harness.h"
#include "engine/platform/Platform.h"
#include "foundation/SoundBase.h"
#include "foundation/SoundSetup.h"
#include "online/shop/AdManager.h"

namespace game::test {
namespace {

using fe::ScriptedNotice;
using fe::VideoNotice;

class AdManagerTest : public ::testing::Test {
  protected:
    AdManagerTest() : videos(fe::Platform::InstallFakes().videos) {
        fe::Scene& scene = fe::SceneManager::GetActiveScene();
        SoundBase& sound = BuildSoundObject(scene);
        page = scene.CreateObject("CallerPage");
        ads = scene.CreateObject("AdManager").AddComponent<AdManager>();
        h.Step();
        sound.PlayMusic(sound.bgm_map);
        h.Step();
    }
    ~AdManagerTest() override { fe::Platform::Reset(); }

    // A caller as the game's pages are: one action for success and failure, bound to its page.
    void Show() {
        AdMovieHandlers handlers;
        handlers.success.Set(page, [this] { ++rewards; });
        handlers.failed = handlers.success;
        handlers.withoutReward.Set(page, [this] { ++withoutReward; });
        ads->StartAdMovie(std::move(handlers));
    }
    bool MusicPlaying() const { return SoundBase::Instance()->audioSource->isPlaying(); }

    fe::Harness             h;
    fe::FakeRewardedVideos& videos;
    fe::Ref<fe::GameObject> page;
    fe::Ref<AdManager>      ads;
    int                     rewards = 0;
    int                     withoutReward = 0;
};

TEST_F(AdManagerTest, EveryNoticeOrderGivesTheRewardOnceAtTheCloseOrWithinTheSecondAfterIt) {
    using enum VideoNotice;
    struct Case {
        const char*                 what;
        std::vector<ScriptedNotice> notices;    // seconds after the video is answered
        double                      grantedAt;  // when the reward is given; below 0: never
    };
    const Case cases[] = {
        {"reward, then close", {{Opened}, {Started}, {Ended}, {Rewarded}, {Closed}}, 0},
        {"close, reward half a second later", {{Opened}, {Started}, {Closed}, {Rewarded, 0.5}}, 1.0},
        {"close, reward a second and a half later", {{Opened}, {Closed}, {Rewarded, 1.5}}, -1},
        {"skipped: close and no reward", {{Opened}, {Started}, {Closed}}, -1},
        {"show failed", {{ShowFailed}}, -1},
        {"show failed, reward within the second", {{ShowFailed}, {Rewarded, 0.4}}, 1.0},
        {"reward before and after the close", {{Rewarded}, {Closed}, {Rewarded, 0.3}}, 0},
        {"reward, closed twice", {{Rewarded}, {Closed}, {Closed, 0.2}}, 0},
        {"close, two late rewards", {{Closed}, {Rewarded, 0.2}, {Rewarded, 0.6}}, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rewards = withoutReward = 0;
        videos.ScriptNextShow(c.notices);
        Show();
        EXPECT_FALSE(MusicPlaying()) << "paused while the video shows";
        EXPECT_EQ(rewards, 0) << "nothing inside StartAdMovie while a video shows";
        h.Step();  // the video is answered
        if (c.grantedAt > 0) {
            h.RunFor(c.grantedAt - 0.1);
            EXPECT_EQ(rewards, 0) << "not before its time";
        }
        h.RunFor(c.grantedAt > 0 ? 0.2 : 0.01);
        EXPECT_EQ(rewards, c.grantedAt >= 0 ? 1 : 0);
        h.RunFor(2.5);  // every scripted notice delivered, every check done
        EXPECT_EQ(videos.PendingNotices(), 0u);
        EXPECT_EQ(rewards, c.grantedAt >= 0 ? 1 : 0) << "exactly once";
        EXPECT_EQ(withoutReward, c.grantedAt >= 0 ? 0 : 1);
        EXPECT_TRUE(MusicPlaying());
        EXPECT_FALSE(ads->Busy());
    }
    EXPECT_TRUE(fe::Log::Contains("[AdManager] RewardedVideoAdRewardedEvent"));
    EXPECT_TRUE(fe::Log::Contains("[game::AdManager] RewardedVideoAdClosedEvent"));
    EXPECT_TRUE(fe::Log::Contains("ERROR:No ads to show"));
}

TEST_F(AdManagerTest, WithoutAVideoTheRewardComesAtOnceAndTheMusicPlaysOn) {
    videos.SetReady(false);
    EXPECT_TRUE(ads->IsReadyAdMovie()) << "callers are always told a video is ready";
    EXPECT_FALSE(ads->IsReady());
    Show();
    EXPECT_EQ(rewards, 1) << "before StartAdMovie returns";
    EXPECT_TRUE(MusicPlaying());
    h.RunFor(2);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(withoutReward, 0);
    EXPECT_EQ(videos.showCount, 0);
}

TEST_F(AdManagerTest, ASecondVideoWaitsForTheFirstToSettleAndStrayNoticesGiveNothing) {
    // A close with no video in progress: the log line and the music, nothing else.
    videos.Send(VideoNotice::Closed);
    EXPECT_TRUE(fe::Log::Contains("AdManager.onEndVideo()"));
    EXPECT_EQ(rewards + withoutReward, 0);

    videos.SetDefaultAnswer(std::nullopt);  // the video waits for the test's notices
    Show();
    Show();
    EXPECT_EQ(withoutReward, 1) << "the second is refused while the first shows";
    EXPECT_EQ(videos.showCount, 1);
    videos.Send(VideoNotice::Closed);
    Show();
    EXPECT_EQ(withoutReward, 2) << "and while the first's late reward may still come";
    videos.Send(VideoNotice::Rewarded);
    h.RunFor(1.1);
    EXPECT_EQ(rewards, 1);

    // The caller's page is gone before its video ends: nothing runs for it.
    Show();
    h.Step();
    fe::DestroyImmediate(*page);
    h.Step();
    videos.Send(VideoNotice::Rewarded);
    videos.Send(VideoNotice::Closed);
    h.RunFor(1.1);
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(ads->Busy());
}

}  // namespace
}  // namespace game::test
