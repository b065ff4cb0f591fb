// The chosen companion's skill counter: holds the companion picked for the stage and the run pacing
// its figure reads.
#pragma once

#include <memory>

#include "companions/FriendInfo.h"
#include "engine/core/Component.h"

namespace game {

class FriendSkillCounter : public fe::Behaviour {
  public:
    // Set by the companion choice before the stage is prepared; the stage's colour list starts
    // with its skill colour. Shared with the companion list it came from.
    std::shared_ptr<FriendInfo> choosing_friendInfo;

    // ---- run pacing of the figure ------------------------------------------------------------------
    float run_sec = 0;          // accumulated run time, seconds; the figure's poses set it back to 0
    float limit_run_timer = 0;  // seconds left during which the run is held stopped
};

}  // namespace game
