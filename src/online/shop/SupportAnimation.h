// SupportAnimation: the parts of the support bonus show (one group per bonus, the flying particle of the
// bomb bonus), on the show's template object.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class SupportAnimation : public fe::Behaviour {
  public:
    fe::Ref<fe::GameObject> objs_plus5;
    fe::Ref<fe::GameObject> objs_friend;
    fe::Ref<fe::GameObject> objs_king;
    fe::Ref<fe::GameObject> obj_particle_king;
};

}  // namespace game
