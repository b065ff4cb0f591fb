// SequenceTweener: a timeline of nested tweeners, each from its own start time; CallbackTweener: one call.
#pragma once

#include <memory>
#include <vector>

#include "engine/tween/Tweener.h"

namespace fe {

// A step of a sequence that calls a function once when the sequence's time reaches it.
class CallbackTweener final : public Tweener {
  public:
    explicit CallbackTweener(OwnedTweenCallback callback) : callback_(std::move(callback)) {}

  protected:
    double PassDuration() const override { return 0; }
    void   Advance(double, bool) override;

  private:
    OwnedTweenCallback callback_;
};

// Append puts a tweener after everything so far, Join beside the last one placed, Insert at a given
// time. Every frame the sequence moves its time on and steps each tweener whose start has come by
// the part of the frame it was due; tweeners due in the same frame run in order of their start, then
// in the order they were added. A nested tween whose target is gone drops out and the rest go on.
// The sequence's own time is linear (its ease is not used) and its loops restart.
class SequenceTweener final : public Tweener {
  public:
    // Each returns false (and changes nothing) when the sequence or the tweener cannot take part.
    bool Append(std::shared_ptr<Tweener> tweener);
    bool Join(std::shared_ptr<Tweener> tweener);
    bool Insert(double at, std::shared_ptr<Tweener> tweener);
    // A callback's owner becomes the sequence's target when it has none yet.
    bool AppendCallback(OwnedTweenCallback callback);
    bool InsertCallback(double at, OwnedTweenCallback callback);
    bool AppendInterval(double seconds);
    bool PrependInterval(double seconds);

    std::size_t entryCount() const { return entries_.size(); }

  protected:
    double PassDuration() const override { return duration_; }
    void   Capture() override;
    void   Advance(double passTime, bool backwards) override;
    void   RewindContent() override;
    void   OnEnded() override;

  private:
    struct Entry {
        double                   start;
        double                   length;  // its delay and passes, fixed when it was placed
        std::shared_ptr<Tweener> tweener;
    };

    std::vector<Entry> entries_;
    double             duration_ = 0;
    double             lastStart_ = 0;  // where Join puts the next tweener
    double             position_ = 0;   // time within the current pass

    bool Locked() const;
    bool Place(double start, std::shared_ptr<Tweener> tweener, bool isCallback);
};

}  // namespace fe
