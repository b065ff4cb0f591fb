// The rewarded-video stand-ins: one video at a time, its notices queued for the frame's start.
#include "engine/platform/RewardedVideos.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"

namespace fe {

// Runs a pretend video through two flags and a queue. Show sets showing and waiting; an answer,
// from Choose or from the subclass's AutoAnswer during Update, clears waiting and queues notices,
// which Update then hands to the listener. showing lasts until Closed or ShowFailed is delivered,
// and until then another Show is refused. The fake adds a second, timed list beside the queue for
// scripted notices.
std::optional<VideoOutcome> ParseVideoOutcome(std::string_view text) {
    if (text == "reward") return VideoOutcome::Reward;
    if (text == "skip") return VideoOutcome::Skip;
    if (text == "none") return VideoOutcome::None;
    return std::nullopt;
}

std::vector<VideoNotice> BasicRewardedVideos::NoticesFor(VideoOutcome outcome) {
    switch (outcome) {
        case VideoOutcome::Reward:
            return {VideoNotice::Opened, VideoNotice::Started, VideoNotice::Ended, VideoNotice::Rewarded,
                    VideoNotice::Closed};
        case VideoOutcome::Skip:
            return {VideoNotice::Opened, VideoNotice::Started, VideoNotice::Closed};
        case VideoOutcome::None:
            return {VideoNotice::ShowFailed};
    }
    return {VideoNotice::ShowFailed};
}

void BasicRewardedVideos::Initialize(std::string_view appKey, RewardedVideoListener newListener) {
    key = appKey;
    listener = std::move(newListener);
    // Availability is read on delivery, not now. The callback is copied first because its handler
    // may call Initialize and replace the listener. Two calls before an Update queue two reports,
    // both heard by the newer listener.
    notices.push_back([this] {
        const auto cb = listener.onAvailabilityChanged;
        cb(IsReady());
    });
    Platform::JoinFrame();
}

void BasicRewardedVideos::Show(std::string_view placementName) {
    ++showCount;
    Platform::JoinFrame();
    if (showing || !IsReady()) {
        const std::string error = showing ? "A video is already showing" : "No ads to show";
        Note("show failed: " + error);
        // Calls the listener directly instead of DeliverNow, which would clear showing and so end
        // the video that is still playing.
        notices.push_back([this, error] {
            const auto cb = listener.onShowFailed;
            cb(error);
        });
        return;
    }
    // Set only after the refusal check, so a refused Show leaves the playing video's placement
    // intact for onRewarded.
    placement.name = placementName.empty() ? "DefaultRewardedVideo" : std::string(placementName);
    showing = true;
    waiting = true;
    Note("shown");
}

bool BasicRewardedVideos::Choose(VideoOutcome outcome) {
    if (!waiting) return false;
    Answer(NoticesFor(outcome));
    Platform::JoinFrame();
    return true;
}

void BasicRewardedVideos::Answer(const std::vector<VideoNotice>& script) {
    // Cleared first, so a second Choose returns false and the next Update does not answer again.
    // An empty script queues nothing and leaves showing set.
    waiting = false;
    for (const VideoNotice notice : script) {
        if (notice == VideoNotice::Rewarded) Note("rewarded");
        if (notice == VideoNotice::Closed) Note("closed");
        notices.push_back([this, notice] { DeliverNow(notice, "No ads to show"); });
    }
}

void BasicRewardedVideos::DeliverNow(VideoNotice notice, const std::string& error) {
    // The flags drop before the callback runs, so an onClosed handler can call Show at once and be
    // accepted.
    if (notice == VideoNotice::Closed || notice == VideoNotice::ShowFailed) {
        showing = false;
        waiting = false;
    }
    // A copy: a handler may initialise again. A callback whose owner is gone does nothing.
    const RewardedVideoListener l = listener;
    switch (notice) {
        case VideoNotice::Opened:
            l.onOpened();
            break;
        case VideoNotice::Closed:
            l.onClosed();
            break;
        case VideoNotice::AvailabilityChanged:
            l.onAvailabilityChanged(IsReady());
            break;
        case VideoNotice::Started:
            l.onStarted();
            break;
        case VideoNotice::Ended:
            l.onEnded();
            break;
        case VideoNotice::Rewarded:
            l.onRewarded(placement);
            break;
        case VideoNotice::ShowFailed:
            l.onShowFailed(error);
            break;
    }
}

void BasicRewardedVideos::Update() {
    if (waiting) {
        if (const auto script = AutoAnswer()) Answer(*script);
    }
    // The queue is emptied before delivery because handlers may add to it. What they add waits for
    // the next Update, as does the answer to a Show made in a handler.
    const std::vector<std::function<void()>> batch = std::move(notices);
    notices.clear();
    for (const auto& notice : batch) notice();
}

// ---- DesktopRewardedVideos ----

void DesktopRewardedVideos::ValidateIntegration() {
    Note("integration checked");
}

std::optional<std::vector<VideoNotice>> DesktopRewardedVideos::AutoAnswer() {
    if (panelAttached) return std::nullopt;
    // With a None default, IsReady is false and Show refuses earlier, so no video gets as far as
    // this answer.
    return NoticesFor(defaultOutcome);
}

void DesktopRewardedVideos::Note(std::string_view line) {
    Log::Write("test video: " + std::string(line));
}

// ---- FakeRewardedVideos ----

void FakeRewardedVideos::SetReady(bool available) {
    if (ready == available) return;
    ready = available;
    // Delivered immediately, without waiting for Update.
    DeliverNow(VideoNotice::AvailabilityChanged, {});
}

void FakeRewardedVideos::ScriptNextShow(const std::vector<VideoNotice>& script) {
    std::vector<ScriptedNotice> now;
    for (const VideoNotice notice : script) now.push_back({notice, 0});
    ScriptNextShow(std::move(now));
}

std::optional<std::vector<VideoNotice>> FakeRewardedVideos::AutoAnswer() {
    // A script is used once and takes precedence over the default answer. Starting at 10.0, delays
    // of 0 and 2.5 fall due at 10.0 and 12.5. It should contain Closed or ShowFailed, or later
    // Shows are refused until one is sent.
    if (nextScript) {
        const double start = Time::unscaledTime();
        for (const ScriptedNotice& n : *nextScript) timed.push_back({start + n.afterSeconds, n.notice});
        std::stable_sort(timed.begin(), timed.end(), [](const Due& a, const Due& b) { return a.at < b.at; });
        nextScript.reset();
        return std::vector<VideoNotice>{};  // the timed list delivers them
    }
    if (defaultAnswer) return NoticesFor(*defaultAnswer);
    return std::nullopt;
}

void FakeRewardedVideos::Update() {
    // The base goes first: it may fill the timed list, so notices with no delay go out in this
    // same Update.
    BasicRewardedVideos::Update();
    // One at a time: a notice's handler may script or show again.
    while (!timed.empty() && timed.front().at <= Time::unscaledTime()) {
        const VideoNotice notice = timed.front().notice;
        // Removed before delivery, so a handler reading PendingNotices no longer counts it.
        timed.erase(timed.begin());
        DeliverNow(notice, "No ads to show");
    }
}

}  // namespace fe
