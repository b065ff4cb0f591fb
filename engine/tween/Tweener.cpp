// Tweener: delay, start, passes and the order of callbacks; kills asked for inside a step wait for it.
#include "engine/tween/Tweener.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace fe {

void Tweener::SetTarget(const Object& object) {
    // Ref wants a mutable object only to read its life; the tween never writes through it.
    target_ = Ref<Object>(const_cast<Object&>(object));
    targetKey_ = &object;
    if (const auto* component = dynamic_cast<const Component*>(&object))
        targetOwner_ = &component->gameObject();
    else
        targetOwner_ = nullptr;
    hasTarget_ = true;
}

void Tweener::AdoptOwner(const Owner& owner) {
    if (!hasTarget_ && owner.object()) SetTarget(*owner.object());
}

// The alive check matters because the stored addresses serve only for identity, and the address of
// a freed object may later belong to another one.
bool Tweener::Targets(const Object& object) const {
    return hasTarget_ && target_.alive() && (targetKey_ == &object || targetOwner_ == &object);
}

double Tweener::fullDuration() const {
    if (loops < 0) return -1;
    return std::max(0.0f, delay) + PassDuration() * std::max(1, loops);
}

bool Tweener::Step(double delta) {
    if (!active()) return true;
    if (TargetLost()) {
        EndAs(TweenState::Killed);
        return true;
    }
    // A lost target is checked before this, so a paused tween still ends with its target.
    if (paused_ && !nested) return false;
    stepped_ = true;
    busy_ = true;
    Run(delta);
    busy_ = false;
    // Kills asked for by callbacks during Run are carried out here, once Run no longer works on
    // the state.
    if (killPending_) PerformKill(killComplete_);
    if (active() && TargetLost()) EndAs(TweenState::Killed);
    return !active();
}

void Tweener::Run(double delta) {
    if (!started_) {
        delayElapsed_ += delta;
        if (delayElapsed_ < delay) return;
        // Only time past the delay counts: with a 0.5 s delay and steps of 0.3 s, the second step
        // starts the tween 0.1 s in.
        delta = delayElapsed_ - std::max(0.0f, delay);
        Start();
        if (Interrupted()) return;
    }
    elapsed_ += delta;
    const double pass = PassDuration();
    for (;;) {
        Advance(std::min(elapsed_, pass), Backwards());
        if (Interrupted()) return;
        if (pass > 0 && elapsed_ < pass) break;
        // A pass of zero length ends the tween even with endless loops, which would otherwise spin
        // here for ever.
        if (pass <= 0 || LastPass()) {
            Finish();
            return;
        }
        // The time past this pass's end flows into the next pass, in the same step.
        elapsed_ -= pass;
        ++pass_;
        if (loopType == LoopType::Restart) RewindContent();
    }
    Call(onUpdate);
}

void Tweener::Start() {
    started_ = true;
    state_ = TweenState::Running;
    if (!captured_) {
        captured_ = true;
        Capture();
    }
    if (!announced_) {
        announced_ = true;
        Call(onStart);
        if (Interrupted()) return;
    }
    Call(onPlay);
}

void Tweener::Finish() {
    Call(onUpdate);
    if (Interrupted()) return;
    // Set before the callback, so a Kill from inside OnComplete finds the tween ended and does
    // nothing.
    state_ = TweenState::Complete;
    Call(onComplete);
    OnEnded();
}

void Tweener::CompleteNow() {
    if (!started_) {
        Start();
        if (Interrupted()) return;
    }
    // Jumps to the last pass so that yoyo ends on the right side: with loops at 4, pass_ becomes
    // 3, which plays backwards. An endless tween finishes its current pass.
    if (loops >= 0) pass_ = std::max(0, loops - 1);
    Advance(PassDuration(), Backwards());
    if (Interrupted()) return;
    Finish();
}

void Tweener::EndAs(TweenState ended) {
    state_ = ended;
    OnEnded();
}

void Tweener::Kill(bool complete) {
    if (!active() || completing_) return;
    if (busy_) {
        killPending_ = true;
        // Completion wins: among several kills in one step, a single request to complete is
        // enough.
        killComplete_ = killComplete_ || complete;
        return;
    }
    PerformKill(complete);
}

void Tweener::PerformKill(bool complete) {
    // Cleared first, or Interrupted would stop CompleteNow before it reaches Finish.
    killPending_ = false;
    killComplete_ = false;
    if (!active()) return;
    if (complete && !TargetLost()) {
        busy_ = true;
        completing_ = true;
        CompleteNow();
        completing_ = false;
        busy_ = false;
    }
    if (active()) EndAs(TweenState::Killed);
}

void Tweener::Pause() {
    paused_ = true;
}

void Tweener::Play() {
    if (!paused_) return;
    paused_ = false;
    if (started_ && active()) Call(onPlay);
}

// captured_ and announced_ stay set, so a replay does not capture again or repeat OnStart, while
// OnPlay does run again. A killed tween stays killed.
void Tweener::Rewind() {
    if (state_ == TweenState::Killed) return;
    if (captured_ && !TargetLost()) RewindContent();
    state_ = TweenState::Waiting;
    started_ = false;
    delayElapsed_ = 0;
    elapsed_ = 0;
    pass_ = 0;
}

void Tweener::Call(const OwnedTweenCallback& callback) {
    // The callback runs from a copy, so it may replace itself (or its tween's other callbacks).
    callback();
}

}  // namespace fe
