// AdManager: starting a rewarded video, the service's notices, and settling the reward exactly once.
#include "online/shop/AdManager.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "foundation/Common.h"
#include "foundation/GameSession.h"
#include "foundation/SoundBase.h"

namespace game {
namespace {

// The notices name the class in full; the reward notice names it plainly.
constexpr std::string_view kFullName = "game::AdManager";
constexpr std::string_view kName = "AdManager";

void LogNotice(std::string_view className, std::string_view handler) {
    fe::Log::Write("[" + std::string(className) + "] " + std::string(handler));
}

// Null while there is no SoundBase, so a video can run without music; the two helpers below test
// for it.
fe::AudioSource* Music() {
    const fe::Ref<SoundBase>& sound = SoundBase::Instance();
    return sound ? sound->audioSource.get() : nullptr;
}

void PauseMusic() {
    if (fe::AudioSource* music = Music()) music->Pause();
}

// Only a paused music comes back; music that plays, or was stopped on purpose, is left as it is.
void ResumeMusic() {
    if (fe::AudioSource* music = Music()) music->UnPause();
}

}  // namespace

// Returns the session's own slot by reference, which is how Awake can register this object through
// it.
fe::Ref<AdManager>& AdManager::mInstance() {
    return GameSession::Current().adManager;
}

void AdManager::Awake() {
    mInstance() = *this;
}

void AdManager::Start() {
    // The state is reset before Initialize registers the listener, so the first notice can't meet
    // leftover flags or handlers.
    ClearHandlers();
    mStartVideoAd = false;
    mSuccessVideoAd = false;
    Initialize(Common::AD_KEY());
}

void AdManager::OnApplicationPause(bool paused) {
    fe::Platform::Videos().OnApplicationPause(paused);
}

void AdManager::Initialize(std::string_view appKey) {
    mAD_APP_KEY = std::string(appKey);
    // Each notice is bound to this object as its owner and also reaches it through the captured
    // reference. The listener is moved into the service below, so it must be filled in completely
    // first.
    const fe::Ref<AdManager>  self(*this);
    fe::RewardedVideoListener listener;
    listener.onOpened.Set(self, [self] { self->RewardedVideoAdOpenedEvent(); });
    listener.onClosed.Set(self, [self] { self->RewardedVideoAdClosedEvent(); });
    listener.onAvailabilityChanged.Set(
        self, [self](bool available) { self->RewardedVideoAvailabilityChangedEvent(available); });
    listener.onStarted.Set(self, [self] { self->RewardedVideoAdStartedEvent(); });
    listener.onEnded.Set(self, [self] { self->RewardedVideoAdEndedEvent(); });
    listener.onRewarded.Set(
        self, [self](const fe::VideoPlacement& placement) { self->RewardedVideoAdRewardedEvent(placement); });
    listener.onShowFailed.Set(
        self, [self](std::string_view error) { self->RewardedVideoAdShowFailedEvent(error); });
    fe::IRewardedVideos& videos = fe::Platform::Videos();
    videos.Initialize(mAD_APP_KEY, std::move(listener));
    videos.ValidateIntegration();
}

// ---- starting a video ----------------------------------------------------------------------------------

void AdManager::StartAdMovie(fe::Callback<void()> success, fe::Callback<void()> failed) {
    // withoutReward stays empty, so a caller of this form hears nothing when the video is refused
    // or ends without its reward.
    AdMovieHandlers handlers;
    handlers.success = std::move(success);
    handlers.failed = std::move(failed);
    StartAdMovie(std::move(handlers));
}

void AdManager::StartAdMovie(AdMovieHandlers handlers) {
    // A second video while the first is unsettled would take over the first one's handlers, and the
    // first one's reward would be lost or given to the wrong caller.
    if (Busy()) {
        fe::Log::Write("AdManager.StartAdMovie() : a video is still in progress, this one is not shown");
        // Only the refused caller's handler runs. The stored handlers and flags still belong to
        // the video in progress and must stay untouched.
        handlers.withoutReward();
        return;
    }
    // Flags and handlers are in place before Show, so a notice sent even from within that call
    // finds them. Clearing mSuccessVideoAd matters because settling leaves it set: an earlier
    // reward would otherwise pay for this video.
    mStartVideoAd = true;
    mSuccessVideoAd = false;
    mRewardedVideoAdSuccessHandler = std::move(handlers.success);
    mRewardedVideoAdFailedHandler = std::move(handlers.failed);
    mRewardedVideoAdWithoutRewardHandler = std::move(handlers.withoutReward);

    fe::IRewardedVideos& videos = fe::Platform::Videos();
    if (videos.IsReady()) {
        fe::Log::Write("AdManager.StartAdMovie() : rewarded video is available, showing it");
        PauseMusic();
        videos.Show(handlers.placement);
        return;
    }
    fe::Log::Write("AdManager.StartAdMovie() : no rewarded video available, the gift is given anyway");
    // Settled before the handler runs, so that it may start another video.
    const fe::Callback<void()> success = std::move(mRewardedVideoAdSuccessHandler);
    mRewardedVideoAdSuccessHandler.Reset();
    mRewardedVideoAdWithoutRewardHandler.Reset();
    mStartVideoAd = false;
    success();
}

bool AdManager::IsReadyAdMovie() const {
    static_cast<void>(IsReady());
    return true;
}

bool AdManager::IsReady() const {
    return fe::Platform::Videos().IsReady();
}

void AdManager::DelayMethod(float waitTime, fe::Callback<void()> handler) {
    StartCoroutine(DelayMethodCor(waitTime, std::move(handler)), "DelayMethod");
}

// The handler is taken by value so that it lives in the routine across the wait. A reference would
// point to DelayMethod's parameter, which is gone by then.
fe::Routine AdManager::DelayMethodCor(float waitTime, fe::Callback<void()> handler) {
    co_await fe::WaitForSeconds(waitTime);
    handler();
}

// ---- the service's notices -----------------------------------------------------------------------------

void AdManager::RewardedVideoAdOpenedEvent() {
    LogNotice(kFullName, "RewardedVideoAdOpenedEvent");
}

void AdManager::RewardedVideoAdClosedEvent() {
    LogNotice(kFullName, "RewardedVideoAdClosedEvent");
    // The close is what settles a video. The opened, started and ended notices are only logged.
    onEndVideo();
}

// The reported value isn't kept, since StartAdMovie asks the service afresh each time.
void AdManager::RewardedVideoAvailabilityChangedEvent(bool /*available*/) {
    LogNotice(kFullName, "RewardedVideoAvailabilityChangedEvent");
}

void AdManager::RewardedVideoAdStartedEvent() {
    LogNotice(kFullName, "RewardedVideoAdStartedEvent");
}

void AdManager::RewardedVideoAdEndedEvent() {
    LogNotice(kFullName, "RewardedVideoAdEndedEvent");
}

void AdManager::RewardedVideoAdRewardedEvent(const fe::VideoPlacement& /*placement*/) {
    LogNotice(kName, "RewardedVideoAdRewardedEvent");
    // Only records the reward. It is paid in onEndVideo when this notice came before the close, or
    // in CheckLateReward when it came during the wait after it.
    mSuccessVideoAd = true;
}

void AdManager::RewardedVideoAdShowFailedEvent(std::string_view error) {
    LogNotice(kFullName, "RewardedVideoAdShowFailedEvent");
    fe::Log::Write("ERROR:" + std::string(error));
    // A failed show takes the same path as a close without reward, so withoutReward runs after the
    // wait and not at once.
    mSuccessVideoAd = false;
    onEndVideo();
}

// ---- settling the video ----------------------------------------------------------------------------------

void AdManager::onEndVideo() {
    fe::Log::Write("AdManager.onEndVideo()");
    // Comes before the guard, so the music resumes even when the notice belongs to no pending
    // video.
    ResumeMusic();
    // Lets one end through per video. If a show failure is followed by a close, the second finds
    // the flag cleared and can't settle again.
    if (!mStartVideoAd) return;
    mStartVideoAd = false;
    if (mSuccessVideoAd) {
        // The handler is moved out and the members cleared before the call. If success starts
        // another video, that video's handlers are stored afterwards; clearing after the call
        // would wipe them.
        const fe::Callback<void()> success = std::move(mRewardedVideoAdSuccessHandler);
        ClearHandlers();
        success();
        return;
    }
    // The reward notice may still come just after the close.
    settling_ = true;
    // settling_ keeps Busy() true although mStartVideoAd is already false, so no new video can
    // replace the waiting handlers. With a close at 10.0 s, a reward notice at 10.4 s is paid by
    // the check at 11.0 s.
    const fe::Ref<AdManager> self(*this);
    DelayMethod(kLateRewardSeconds, fe::Callback<void()>(self, [self] { self->CheckLateReward(); }));
}

// Ends the wait by running one of the two handlers. settling_ is cleared first, so whichever runs
// may start the next video without being refused.
void AdManager::CheckLateReward() {
    settling_ = false;
    const fe::Callback<void()> success = std::move(mRewardedVideoAdSuccessHandler);
    const fe::Callback<void()> withoutReward = std::move(mRewardedVideoAdWithoutRewardHandler);
    ClearHandlers();
    if (mSuccessVideoAd)
        success();
    else
        withoutReward();
}

// Dropping all three together keeps a settled video's handlers from being called again by a later
// notice.
void AdManager::ClearHandlers() {
    mRewardedVideoAdSuccessHandler.Reset();
    mRewardedVideoAdFailedHandler.Reset();
    mRewardedVideoAdWithoutRewardHandler.Reset();
}

}  // namespace game
