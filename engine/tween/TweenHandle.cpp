// Tween handles: what a handle asks of its tweener, and a sequence's placing calls.
#include "engine/tween/TweenHandle.h"

#include "engine/tween/SequenceTweener.h"

namespace fe {

// With a 0.5 s delay and two passes of 1 s this gives 2.5, or 1 without loops; an empty handle
// gives 0.
float TweenRef::Duration(bool includeLoops) const {
    if (!core_) return 0;
    return static_cast<float>(includeLoops ? core_->fullDuration() : core_->passDuration());
}

void TweenRef::Kill(bool complete) const {
    // A copy: OnComplete may drop the last other reference to the tween.
    if (const std::shared_ptr<Tweener> core = core_) core->Kill(complete);
}

// A nested tween ignores the request, because Step disregards the paused flag of a tween that a
// sequence drives; pause the sequence instead.
void TweenRef::Pause() const {
    if (core_ && !core_->nested) core_->Pause();
}

void TweenRef::Play() const {
    if (const std::shared_ptr<Tweener> core = core_) core->Play();
}

Sequence::Sequence(std::shared_ptr<SequenceTweener> core) : TweenSettings(std::move(core)) {}

// The cast holds because the only constructor that fills a Sequence takes a SequenceTweener; a
// default-made one yields null, which each placing call tests for.
SequenceTweener* Sequence::timeline() const {
    return static_cast<SequenceTweener*>(core_.get());
}

Sequence& Sequence::Append(const TweenRef& tween) {
    if (SequenceTweener* s = timeline()) s->Append(tween.core());
    return *this;
}

// Joins at the start of the last tween placed: after appends of 2 s and 1 s that is 2. Callbacks
// and appended intervals do not move this point.
Sequence& Sequence::Join(const TweenRef& tween) {
    if (SequenceTweener* s = timeline()) s->Join(tween.core());
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const TweenRef& tween) {
    if (SequenceTweener* s = timeline()) s->Insert(atSeconds, tween.core());
    return *this;
}

Sequence& Sequence::AppendCallback(const Owner& owner, TweenCallback callback) {
    if (SequenceTweener* s = timeline()) s->AppendCallback(OwnedTweenCallback(owner, std::move(callback)));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, const Owner& owner, TweenCallback callback) {
    if (SequenceTweener* s = timeline())
        s->InsertCallback(atSeconds, OwnedTweenCallback(owner, std::move(callback)));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (SequenceTweener* s = timeline()) s->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (SequenceTweener* s = timeline()) s->PrependInterval(seconds);
    return *this;
}

}  // namespace fe
