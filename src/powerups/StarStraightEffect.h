// StarStraightEffect: a small effect that flies in a straight line from where it started to a
// target that may move, and goes when it arrives.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

class StarStraightEffect : public fe::Behaviour {
  public:
    fe::Vector3             origin_v3;
    fe::Ref<fe::Transform>  target_square;
    fe::Ref<fe::GameObject> bomb_star_hit_effect;  // not used by the flight
    float                   speed = 1;             // progress per second
    float                   lerp = 0;              // 0 at the start, 1 at the target

    static constexpr float kLingerSeconds = 0.05f;  // after arriving, before it goes

  protected:
    void Start() override;
    void Update() override;

  private:
    fe::Vector3 lastTarget_;
    bool        arrived_ = false;
};

}  // namespace game
