// AdManager: the one way the game shows a rewarded video — the caller's success handler runs once when the
// video earned its reward (or at once when no video can be had), never when it ends without one.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/RewardedVideos.h"
#include "engine/routine/Routine.h"

namespace game {

// What a caller hands over with a video. Each handler names its owner (the caller's page) and goes quiet
// once that page is gone.
struct AdMovieHandlers {
    std::string          placement;  // the advertising placement to show; empty: the default one
    fe::Callback<void()> success;    // the reward was earned, or no video could be had
    // Kept and released, never called: callers hand over the same action as for success, so calling it
    // would give the reward for a skipped video.
    fe::Callback<void()> failed;
    // Optional: the video ended without its reward (skipped, show failed, the reward later than a second
    // after the close), or another video was still being settled. The caller makes its page usable again.
    fe::Callback<void()> withoutReward;
};

// The behaviour on the game scene's "AdManager" object. One video at a time: from StartAdMovie until its
// outcome is settled (at the close, or a second after it) a second StartAdMovie is refused.
class AdManager : public fe::Behaviour {
  public:
    // The scene's instance, set when it is created (held by the session, not a static).
    static fe::Ref<AdManager>& mInstance();

    // How long after the close a late reward notice still counts, in seconds of game time.
    static constexpr float kLateRewardSeconds = 1.0f;

    std::string          mAD_APP_KEY;  // the key handed to the advertising service
    fe::Callback<void()> mRewardedVideoAdSuccessHandler;
    fe::Callback<void()> mRewardedVideoAdFailedHandler;
    fe::Callback<void()> mRewardedVideoAdWithoutRewardHandler;
    bool                 mStartVideoAd = false;    // a video was started and its end not handled yet
    bool                 mSuccessVideoAd = false;  // the service reported the reward of the video

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

    // Hands the key to the advertising service and registers the seven notices.
    void Initialize(std::string_view appKey);

    // Plays a rewarded video for the caller; the outcome comes through the handlers, possibly before this
    // returns (no video available: success at once, the music left alone).
    void StartAdMovie(AdMovieHandlers handlers);
    // The default placement, no withoutReward.
    void StartAdMovie(fe::Callback<void()> success, fe::Callback<void()> failed);

    // Asks the service whether a video is available, and answers true whatever it said: StartAdMovie
    // gives the reward at once when there is none.
    bool IsReadyAdMovie() const;
    // The service's own answer.
    bool IsReady() const;
    // A video is playing or its outcome is still being settled: StartAdMovie would be refused.
    bool Busy() const { return mStartVideoAd || settling_; }

    // Runs handler after waitTime seconds of game time, as a routine of this object.
    void DelayMethod(float waitTime, fe::Callback<void()> handler);

    // ---- the advertising service's notices -------------------------------------------------------------
    void RewardedVideoAdOpenedEvent();
    void RewardedVideoAdClosedEvent();
    void RewardedVideoAvailabilityChangedEvent(bool available);
    void RewardedVideoAdStartedEvent();
    void RewardedVideoAdEndedEvent();
    void RewardedVideoAdRewardedEvent(const fe::VideoPlacement& placement);
    void RewardedVideoAdShowFailedEvent(std::string_view error);

  private:
    bool settling_ = false;  // the close came before the reward: the late check is waiting

    void        onEndVideo();
    void        CheckLateReward();
    void        ClearHandlers();
    fe::Routine DelayMethodCor(float waitTime, fe::Callback<void()> handler);
};

}  // namespace game
