// Tweener: the moving part shared by every tween and sequence — delay, start, passes, callbacks, kill.
#pragma once

#include <functional>

#include "engine/core/Callback.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace fe {

class Object;

enum class LoopType {
    Restart = 0,  // every pass starts again from the start value
    Yoyo = 1,     // every other pass plays backwards
};

enum class TweenState {
    Waiting = 0,  // made, or counting down its delay
    Running = 1,
    Complete = 2,
    Killed = 3,
};

using TweenCallback = std::function<void()>;
// A tween's callback with the object it belongs to: it is skipped once that object is gone.
using OwnedTweenCallback = Callback<void()>;

// A tweener's one job is Step(delta): consume a frame's share of time and say when it is done. What
// moves (a value, a list of nested tweeners) is the subclass's part: Capture, Advance, RewindContent.
class Tweener {
  public:
    virtual ~Tweener() = default;

    // ---- settings, written by the handles; read when the tween starts ----
    Ease               ease = kDefaultEase;
    float              delay = 0;
    int                loops = 1;  // passes in all; -1 without end
    LoopType           loopType = LoopType::Restart;
    bool               unscaled = false;  // real time instead of scaled time
    bool               relative = false;  // the end is an offset from the start value
    OwnedTweenCallback onStart;           // once, when the delay is over
    OwnedTweenCallback onPlay;            // at the start and whenever it plays again after a pause
    OwnedTweenCallback onUpdate;          // after every step that moved it
    OwnedTweenCallback onComplete;        // once, after the last pass

    // The object the tween belongs to: the tween dies with it (silently) and Tweens::Kill finds it.
    // For a component, killing its game object finds the tween too.
    void SetTarget(const Object& object);
    bool Targets(const Object& object) const;
    bool TargetLost() const { return hasTarget_ && !target_.alive(); }
    bool HasTarget() const { return hasTarget_; }
    // A tween or sequence made without a target takes the first owner of a callback given to it as its
    // target, so what the callback works on and the tween die together.
    void AdoptOwner(const Owner& owner);

    // One frame's share of time, in seconds; true once the tween has ended.
    bool Step(double delta);
    // Ends the tween; complete first puts it at its end and calls OnComplete. Nothing happens when it
    // has ended already; a tween whose target is gone ends without callbacks.
    void Kill(bool complete);
    void Pause();
    void Play();

    TweenState state() const { return state_; }
    bool       active() const { return (state_ == TweenState::Waiting || state_ == TweenState::Running); }
    bool       paused() const { return paused_; }
    bool       started() const { return started_; }
    // One pass, and the whole run: delay plus every pass (a negative number for endless loops).
    double passDuration() const { return PassDuration(); }
    double fullDuration() const;

    // ---- bookkeeping of the manager and of sequences ----
    long createdFrame = 0;
    bool nested = false;  // stepped by the sequence that holds it, never by the manager
    bool stepped() const { return stepped_; }
    // Back to before its first step, for the next pass of the sequence that holds it.
    void Rewind();

  protected:
    virtual double PassDuration() const = 0;
    // Once, on the first start: read the start value.
    virtual void Capture() {}
    // Puts the content at passTime of the current pass; it was last put at an earlier time of it.
    virtual void Advance(double passTime, bool backwards) = 0;
    // Writes the start back without callbacks (a sequence's next pass).
    virtual void RewindContent() {}
    // The tween ended by kill or completion; a sequence ends what it still holds.
    virtual void OnEnded() {}

    bool captured() const { return captured_; }
    // True when a callback killed the tween or its target went away during this step.
    bool Interrupted() const { return killPending_ || !active() || TargetLost(); }

  private:
    Ref<Object>   target_;
    const Object* targetKey_ = nullptr;    // for identity only
    const Object* targetOwner_ = nullptr;  // the game object of a component target
    bool          hasTarget_ = false;

    TweenState state_ = TweenState::Waiting;
    bool       started_ = false;
    bool       captured_ = false;
    bool       announced_ = false;  // OnStart has been called
    bool       paused_ = false;
    bool       stepped_ = false;
    bool       busy_ = false;        // inside its own step: kills wait for the step to unwind
    bool       completing_ = false;  // being completed by a kill: further kills have nothing to add
    bool       killPending_ = false;
    bool       killComplete_ = false;
    double     delayElapsed_ = 0;
    double     elapsed_ = 0;  // within the current pass
    int        pass_ = 0;

    void        Run(double delta);
    void        Start();
    void        Finish();
    void        CompleteNow();
    void        EndAs(TweenState ended);
    void        PerformKill(bool complete);
    bool        LastPass() const { return loops >= 0 && pass_ + 1 >= loops; }
    bool        Backwards() const { return loopType == LoopType::Yoyo && pass_ % 2 == 1; }
    static void Call(const OwnedTweenCallback& callback);
};

}  // namespace fe
