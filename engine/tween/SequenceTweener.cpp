// SequenceTweener: placing nested tweeners on the timeline and stepping them as its time passes.
#include "engine/tween/SequenceTweener.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"

namespace fe {
namespace {
constexpr double kWindowSlack = 1e-9;  // seconds
}

void CallbackTweener::Advance(double, bool) {
    // Skipped once its owner is gone; the sequence goes on.
    callback_();
}

bool SequenceTweener::Locked() const {
    if (!stepped() && !nested && active()) return false;
    Log::Write("ERROR tween: a sequence cannot change once it has started, ended or joined another sequence");
    return true;
}

bool SequenceTweener::Place(double start, std::shared_ptr<Tweener> tweener, bool isCallback) {
    if (Locked()) return false;
    if (!tweener || tweener.get() == this || tweener->nested || tweener->stepped() || !tweener->active()) {
        Log::Write("ERROR tween: a sequence takes only a fresh tween that belongs to no other sequence");
        return false;
    }
    if (tweener->loops < 0) {
        Log::Write("ERROR tween: endless loops inside a sequence play once");
        tweener->loops = 1;
    }
    start = std::max(0.0, start);
    const double length = tweener->fullDuration();
    tweener->nested = true;
    duration_ = std::max(duration_, start + length);
    if (!isCallback) lastStart_ = start;
    entries_.push_back({start, length, std::move(tweener)});
    return true;
}

bool SequenceTweener::Append(std::shared_ptr<Tweener> tweener) {
    return Place(duration_, std::move(tweener), false);
}

bool SequenceTweener::Join(std::shared_ptr<Tweener> tweener) {
    return Place(lastStart_, std::move(tweener), false);
}

bool SequenceTweener::Insert(double at, std::shared_ptr<Tweener> tweener) {
    return Place(at, std::move(tweener), false);
}

bool SequenceTweener::AppendCallback(OwnedTweenCallback callback) {
    return InsertCallback(duration_, std::move(callback));
}

bool SequenceTweener::InsertCallback(double at, OwnedTweenCallback callback) {
    const Owner owner = callback.owner();
    if (!Place(at, std::make_shared<CallbackTweener>(std::move(callback)), true)) return false;
    AdoptOwner(owner);
    return true;
}

bool SequenceTweener::AppendInterval(double seconds) {
    if (Locked()) return false;
    duration_ += std::max(0.0, seconds);
    return true;
}

bool SequenceTweener::PrependInterval(double seconds) {
    if (Locked()) return false;
    const double shift = std::max(0.0, seconds);
    for (Entry& e : entries_) e.start += shift;
    duration_ += shift;
    lastStart_ += shift;
    return true;
}

void SequenceTweener::Capture() {
    if (loopType == LoopType::Yoyo) {
        Log::Write("ERROR tween: a sequence's loops restart; yoyo is for single tweens");
        loopType = LoopType::Restart;
    }
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const Entry& a, const Entry& b) { return a.start < b.start; });
}

void SequenceTweener::Advance(double passTime, bool) {
    const double from = position_;
    position_ = passTime;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        if (e.start > passTime) break;
        if (!e.tweener->active()) continue;
        // Holds its own reference: a callback may end the sequence (and let go of the entries) meanwhile.
        const std::shared_ptr<Tweener> tweener = e.tweener;
        // A tweener whose window the sequence's time has reached gets whatever it still needs, so
        // rounding in the summed frame times never leaves it a hair short of its end.
        const bool   due = passTime - e.start >= e.length - kWindowSlack;
        const double delta = due ? e.length + 1 : passTime - std::max(from, e.start);
        tweener->Step(delta);
        if (Interrupted()) return;
    }
}

void SequenceTweener::RewindContent() {
    // Latest first, so the earliest tweener of a value writes the start the pass begins from.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) it->tweener->Rewind();
    position_ = 0;
}

void SequenceTweener::OnEnded() {
    for (const Entry& e : entries_)
        if (e.tweener->active()) e.tweener->Kill(false);
}

}  // namespace fe
