// A skill effect object that ends itself: the code that spawns some effects keeps no hold of them.
#pragma once

#include "engine/core/Component.h"

namespace game {

class FriendSkillEffect : public fe::Behaviour {
  public:
    float lifetime = 0;  // seconds of scaled time from its start; 0 leaves it to whoever spawned it

  protected:
    void Start() override;
};

}  // namespace game
