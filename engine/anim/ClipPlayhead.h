// ClipPlayhead: the time through one clip; fires each event exactly once per pass and writes the pose.
#pragma once

#include <memory>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Object.h"

namespace fe {

enum class PlayheadResult {
    Stopped = 0,  // nothing is playing
    Playing = 1,
    Finished = 2,   // a clip played once has reached its end (this step or before)
    Restarted = 3,  // an event handler started or stopped playback; the step ended there
    OwnerGone = 4,  // an event handler destroyed the owner; touch nothing more
};

class ClipPlayhead {
  public:
    // Starts clip at time 0; the events at 0 fire with the next Advance. A null clip plays as an empty
    // clip of no length.
    void Start(std::shared_ptr<const AnimationClip> clip, bool loop, double startTime = 0);
    void Stop();

    // Moves dt seconds on (negative counts as 0): every event whose time is passed fires once for each
    // pass of the clip, in time order, also when dt jumps over several of them or over whole loops; then
    // the pose at the new time is written. A clip played once writes its end pose once and then leaves
    // its properties alone. owner is the life of the component that holds this playhead.
    PlayheadResult Advance(GameObject& root, const Object& owner, double dt);

    // Writes the pose at the current time without firing events.
    void Sample(GameObject& root) const;

    bool   playing() const { return playing_; }
    bool   finished() const;
    bool   loop() const { return loop_; }
    double time() const { return time_; }
    double length() const { return clip_ ? clip_->length() : 0.0; }
    // Time over length, growing past 1 over loops; 1 for a clip of no length.
    double                                      normalizedTime() const;
    const std::shared_ptr<const AnimationClip>& clip() const { return clip_; }
    // Playing no clip and past its entry: a step changes nothing.
    bool still() const { return playing_ && !clip_ && !entryPending_; }

    // Passes one step may fire events for; a tiny looping clip under a long step skips the rest.
    static constexpr int kMaxPassesPerStep = 64;

  private:
    std::shared_ptr<const AnimationClip> clip_;
    double                               time_ = 0;
    bool                                 loop_ = false;
    bool                                 playing_ = false;
    bool                                 entryPending_ = false;
    bool                                 endWritten_ = false;
    unsigned                             generation_ = 0;

    double LocalTime() const;
};

}  // namespace fe
