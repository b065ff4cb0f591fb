// Tween handles: shared references to a running tween or sequence, with the fluent setters.
#pragma once

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/tween/Tweener.h"

namespace fe {

class SequenceTweener;

// What every handle can ask of its tween. An empty handle answers "not active" and ignores the rest.
class TweenRef {
  public:
    TweenRef() = default;
    explicit TweenRef(std::shared_ptr<Tweener> core) : core_(std::move(core)) {}

    // Not yet complete nor killed (and its target still there).
    bool IsActive() const { return core_ && core_->active() && !core_->TargetLost(); }
    bool IsPlaying() const { return IsActive() && !core_->paused(); }
    bool IsComplete() const { return core_ && core_->state() == TweenState::Complete; }
    // One pass, or everything: its delay and all its passes (negative when it loops without end).
    float Duration(bool includeLoops = true) const;

    // Stops it where it is; with complete it first jumps to its end and calls OnComplete. A sequence
    // completed this way runs what it has left at once, in order: callbacks too.
    void Kill(bool complete = false) const;
    void Pause() const;
    void Play() const;

    const std::shared_ptr<Tweener>& core() const { return core_; }

  protected:
    std::shared_ptr<Tweener> core_;
};

// The setters, returning the handle's own type so that chains keep it: a sequence's SetLoops still
// offers Append. Set them in the frame the tween is made: they are read when it starts.
template <class Self>
class TweenSettings : public TweenRef {
  public:
    using TweenRef::TweenRef;

    Self& SetEase(Ease ease) {
        return Set([ease](Tweener& t) { t.ease = ease; });
    }
    Self& SetDelay(float seconds) {
        return Set([seconds](Tweener& t) { t.delay = seconds; });
    }
    // loops counts the passes in all (1 plays once); -1 loops without end.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return Set([loops, type](Tweener& t) {
            t.loops = loops < 0 ? -1 : std::max(1, loops);
            t.loopType = type;
        });
    }
    // true: real time, which runs on while the time scale is 0.
    Self& SetUpdate(bool unscaledTime) {
        return Set([unscaledTime](Tweener& t) { t.unscaled = unscaledTime; });
    }
    Self& SetRelative(bool isRelative = true) {
        return Set([isRelative](Tweener& t) { t.relative = isRelative; });
    }
    // The tween dies with the object and Tweens::Kill(object) reaches it.
    Self& SetTarget(const Object& object) {
        return Set([&object](Tweener& t) { t.SetTarget(object); });
    }

    // Each callback runs only while its owner lives; a tween without a target takes the first owner
    // given here as its target.
    Self& OnStart(const Owner& owner, TweenCallback f) {
        return Bind(&Tweener::onStart, owner, std::move(f));
    }
    Self& OnPlay(const Owner& owner, TweenCallback f) { return Bind(&Tweener::onPlay, owner, std::move(f)); }
    Self& OnUpdate(const Owner& owner, TweenCallback f) {
        return Bind(&Tweener::onUpdate, owner, std::move(f));
    }
    Self& OnComplete(const Owner& owner, TweenCallback f) {
        return Bind(&Tweener::onComplete, owner, std::move(f));
    }

  private:
    Self& Bind(OwnedTweenCallback Tweener::*slot, const Owner& owner, TweenCallback f) {
        return Set([&](Tweener& t) {
            t.AdoptOwner(owner);
            t.*slot = OwnedTweenCallback(owner, std::move(f));
        });
    }
    template <class F>
    Self& Set(F&& apply) {
        if (core_) apply(*core_);
        return static_cast<Self&>(*this);
    }
};

// A single tween: one value from its start to its end.
class TweenHandle final : public TweenSettings<TweenHandle> {
  public:
    using TweenSettings::TweenSettings;
};

// A sequence of tweens, callbacks and intervals on one timeline. What it takes must be fresh: made
// this frame, not started, in no other sequence; anything else is refused with a log line.
class Sequence final : public TweenSettings<Sequence> {
  public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<SequenceTweener> core);

    Sequence& Append(const TweenRef& tween);
    Sequence& Join(const TweenRef& tween);  // beside the last one appended, joined or inserted
    Sequence& Insert(float atSeconds, const TweenRef& tween);
    // The callback runs only while its owner lives; a sequence without a target takes its first owner
    // as its target.
    Sequence& AppendCallback(const Owner& owner, TweenCallback callback);
    Sequence& InsertCallback(float atSeconds, const Owner& owner, TweenCallback callback);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);

  private:
    SequenceTweener* timeline() const;
};

}  // namespace fe
