// PrePlay: the goal picture of the pre-stage popup: of its pictures, one per goal kind, only the
// stage's shows.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class PrePlay : public fe::Behaviour {
  public:
    std::vector<fe::Ref<fe::GameObject>> target_list;  // by Target number

  protected:
    void OnEnable() override;
};

// TargetUI: a place of the goal display with no behaviour of its own.
class TargetUI : public fe::Behaviour {
  public:
    fe::Ref<fe::GameObject> target_ui_1;
};

}  // namespace game
