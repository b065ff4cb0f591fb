// AutoPlay: for developers, the game playing its own stage — whenever the board waits for a move, the
// move the hint would show is dragged as a finger would, one step a frame.
#pragma once

#include "engine/core/Math.h"

namespace app {

class AutoPlay {
  public:
    // Queues this frame's part of the drag (the engine reads it in the next frame's input step).
    void BeforeFrame();

  private:
    static constexpr int kDragFrames = 6;

    fe::Vector2 from_, to_;
    int         step_ = 0;  // frames into the drag; 0 while none runs
};

}  // namespace app
