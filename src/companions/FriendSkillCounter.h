// The chosen companion's skill counter: holds the companion picked for the stage.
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
};

}  // namespace game
