// The rewarded-video stand-in: availability, Show, and the advertising notices delivered to a listener.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Callback.h"

namespace fe {

// The --video setting: how the desktop videos answer while no test panel does. None: no video available.
enum class VideoOutcome { Reward = 0, Skip = 1, None = 2 };
std::optional<VideoOutcome> ParseVideoOutcome(std::string_view text);  // "reward", "skip", "none"

// The notices, in the order a listener registers them.
enum class VideoNotice {
    Opened = 0,
    Closed = 1,
    AvailabilityChanged = 2,
    Started = 3,
    Ended = 4,
    Rewarded = 5,
    ShowFailed = 6,
};

struct VideoPlacement {
    std::string name = "DefaultRewardedVideo";
    std::string rewardName = "Virtual Item";
    int         rewardAmount = 1;
};

// Notices arrive on the main thread inside IRewardedVideos::Update (the frame's start), never inside Show.
// Each names its owner: once the owner is gone its notice is dropped unheard.
struct RewardedVideoListener {
    Callback<void()>                      onOpened;
    Callback<void()>                      onClosed;
    Callback<void(bool available)>        onAvailabilityChanged;
    Callback<void()>                      onStarted;
    Callback<void()>                      onEnded;
    Callback<void(const VideoPlacement&)> onRewarded;
    Callback<void(std::string_view)>      onShowFailed;
};

class IRewardedVideos {
  public:
    virtual ~IRewardedVideos() = default;

    // Keeps the key and the listener; the first notice is the current availability.
    virtual void Initialize(std::string_view appKey, RewardedVideoListener listener) = 0;
    virtual void ValidateIntegration() {}
    virtual bool IsReady() const = 0;
    // Plays a video; without one (or while one plays) the only notice is ShowFailed.
    virtual void Show(std::string_view placement = {}) = 0;
    virtual void OnApplicationPause(bool paused) = 0;
    virtual void Update() = 0;
};

// The shared working of the desktop videos and the fake: one video at a time, waiting for its answer,
// its notices queued for the next Update.
class BasicRewardedVideos : public IRewardedVideos {
  public:
    void Initialize(std::string_view appKey, RewardedVideoListener listener) override;
    void Show(std::string_view placement = {}) override;
    void OnApplicationPause(bool paused) override { pauseStates.push_back(paused); }
    void Update() override;

    // A video is showing and waits for its answer (a panel shows it).
    bool PendingRequest() const { return waiting; }
    // Answers the showing video: Reward plays opened, started, ended, rewarded, closed; Skip the same
    // without ended and rewarded; None fails the show. False when no video waits.
    bool Choose(VideoOutcome outcome);

    const std::string& appKey() const { return key; }
    std::vector<bool>  pauseStates;
    int                showCount = 0;

    // The notices an outcome plays, in order.
    static std::vector<VideoNotice> NoticesFor(VideoOutcome outcome);

  protected:
    // The notices that answer a video just shown; nullopt holds it for Choose.
    virtual std::optional<std::vector<VideoNotice>> AutoAnswer() = 0;
    virtual void                                    Note(std::string_view /*line*/) {}
    // Delivers one notice now; closed and show failed end the showing video.
    void DeliverNow(VideoNotice notice, const std::string& error);

  private:
    void Answer(const std::vector<VideoNotice>& script);

    std::string                        key;
    RewardedVideoListener              listener;
    VideoPlacement                     placement;
    bool                               showing = false;
    bool                               waiting = false;
    std::vector<std::function<void()>> notices;
};

// The desktop videos: every video is answered with the --video default, or, once a test panel is
// attached, held until the panel calls Choose. Logs each video's outcome.
class DesktopRewardedVideos final : public BasicRewardedVideos {
  public:
    explicit DesktopRewardedVideos(VideoOutcome defaultOutcome = VideoOutcome::Reward)
        : defaultOutcome(defaultOutcome) {}

    bool         IsReady() const override { return defaultOutcome != VideoOutcome::None; }
    void         ValidateIntegration() override;
    void         SetPanelAttached(bool attached) { panelAttached = attached; }
    bool         PanelAttached() const { return panelAttached; }
    VideoOutcome DefaultOutcome() const { return defaultOutcome; }

  protected:
    std::optional<std::vector<VideoNotice>> AutoAnswer() override;
    void                                    Note(std::string_view line) override;

  private:
    VideoOutcome defaultOutcome;
    bool         panelAttached = false;
};

// One notice of a scripted video and when it comes: this many seconds of real time after the first
// Update that answers the show.
struct ScriptedNotice {
    VideoNotice notice;
    double      afterSeconds = 0;
};

// The scriptable videos for tests: availability set by the test, a scripted list of notices for the next
// Show (any order, each at its own time), Send to deliver one notice at once, or Choose / a default answer.
class FakeRewardedVideos final : public BasicRewardedVideos {
  public:
    bool IsReady() const override { return ready; }
    void SetReady(bool available);
    // The notices the next Show delivers, exactly as listed: all on the following Update, or each at its
    // time on the Update that reaches it (notices due together keep their order).
    void ScriptNextShow(const std::vector<VideoNotice>& script);
    void ScriptNextShow(std::vector<ScriptedNotice> script) { nextScript = std::move(script); }
    // nullopt: videos wait for Choose or Send.
    void SetDefaultAnswer(std::optional<VideoOutcome> outcome) { defaultAnswer = outcome; }
    // Delivers one notice now, as the advertising library would on its own time.
    void Send(VideoNotice notice, std::string error = "Scripted failure") { DeliverNow(notice, error); }
    // Scripted notices not delivered yet.
    std::size_t PendingNotices() const { return timed.size(); }

    void Update() override;

  protected:
    std::optional<std::vector<VideoNotice>> AutoAnswer() override;

  private:
    struct Due {
        double      at;  // real time
        VideoNotice notice;
    };
    bool                                       ready = true;
    std::optional<std::vector<ScriptedNotice>> nextScript;
    std::vector<Due>                           timed;
    std::optional<VideoOutcome>                defaultAnswer = VideoOutcome::Reward;
};

}  // namespace fe
