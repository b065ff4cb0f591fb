// ClipPlayhead: event passes and sampling.
#include "engine/anim/ClipPlayhead.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace fe {

void ClipPlayhead::Start(std::shared_ptr<const AnimationClip> clip, bool loop, double startTime) {
    clip_ = std::move(clip);
    loop_ = loop;
    time_ = std::max(0.0, startTime);
    playing_ = true;
    entryPending_ = true;
    endWritten_ = false;
    ++generation_;
}

void ClipPlayhead::Stop() {
    playing_ = false;
    entryPending_ = false;
    time_ = 0;
    ++generation_;
}

bool ClipPlayhead::finished() const {
    const bool looping = loop_ && length() > 0;
    return !looping && time_ >= length();
}

double ClipPlayhead::normalizedTime() const {
    const double l = length();
    return l > 0 ? time_ / l : 1.0;
}

double ClipPlayhead::LocalTime() const {
    const double l = length();
    if (l <= 0) return 0;
    if (!loop_) return std::min(time_, l);
    return std::fmod(time_, l);
}

void ClipPlayhead::Sample(GameObject& root) const {
    if (clip_) clip_->SampleAnimation(root, static_cast<float>(LocalTime()));
}

PlayheadResult ClipPlayhead::Advance(GameObject& root, const Object& owner, double dt) {
    if (!playing_) return PlayheadResult::Stopped;
    if (!clip_) {
        // Nothing to pose and no events: a state without a clip is over as soon as it is entered.
        entryPending_ = false;
        endWritten_ = true;
        time_ = 0;
        return PlayheadResult::Finished;
    }
    // Held for the step: a handler may drop the clip or destroy the owner.
    const std::shared_ptr<const AnimationClip> clip = clip_;
    const std::shared_ptr<detail::Life>        life = owner.life();
    const unsigned                             gen = generation_;

    const double l = length();
    const bool   looping = loop_ && l > 0;
    const bool   entry = entryPending_;
    const double prev = time_;
    double       cur = prev + std::max(0.0, std::isfinite(dt) ? dt : 0.0);
    if (!looping) cur = std::min(cur, l);
    entryPending_ = false;
    time_ = cur;

    // Event times on the playhead's own clock are pass * length + event time; a pass's end comes
    // before the next pass's start when they share a moment.
    if (clip && !clip->events().empty()) {
        const auto&     events = clip->events();
        const long long firstPass = looping ? static_cast<long long>(std::floor(prev / l)) : 0;
        long long       lastPass = looping ? static_cast<long long>(std::floor(cur / l)) : 0;
        long long       pass = std::max(firstPass, lastPass - kMaxPassesPerStep + 1);
        for (; pass <= lastPass; ++pass) {
            for (std::size_t i = 0; i < events.size(); ++i) {
                const double at = static_cast<double>(pass) * l + events[i].time;
                const bool   inside = (at > prev || (entry && at >= prev)) && at <= cur;
                if (!inside) continue;
                clip->SendEvent(root, i);
                if (!life->alive) return PlayheadResult::OwnerGone;
                if (generation_ != gen) return PlayheadResult::Restarted;
            }
        }
    }

    const bool done = !looping && cur >= l;
    if (done) {
        if (!endWritten_ || entry) Sample(root);
        endWritten_ = true;
        return PlayheadResult::Finished;
    }
    Sample(root);
    return PlayheadResult::Playing;
}

}  // namespace fe
