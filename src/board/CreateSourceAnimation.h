// The figure above a generator square: one part per generator state, and the content it makes
// bobbing inside it.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace fe {
class SpriteRenderer;
}

namespace game {

enum class CreateMechineCondition {
    Creatable = 0,
    Uncreatable = 1,
    WillFall = 2,  // the next piece made is special
};

class CreateSourceAnimation : public fe::Behaviour {
  public:
    CreateMechineCondition               _CreateMechineCondition = CreateMechineCondition::Creatable;
    std::vector<fe::Ref<fe::GameObject>> mechines;  // by CreateMechineCondition number
    fe::Ref<fe::SpriteRenderer>          content_spr;
    float                                offset_y = 0;
    float                                speed = 3;
    float                                will_fall_speed = 9;
    float                                height = 0.05f;

    // Only the part of the new state stays active.
    void SetMechineActive(CreateMechineCondition condition);

    // How far the content sinks while the generator can make nothing.
    static constexpr float kUncreatableDrop = 1.035f;

  protected:
    void Update() override;
};

}  // namespace game
