// The turning ground the companion's figure runs on: the figure's walk sets its speed and turning flag;
// each frame it turns by the speed, the drum's rotation showing the mileage run.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

// The scenery that comes round the drum is the running stage's to add; this is the drum and its speed.
class GroundManager : public fe::Behaviour {
  public:
    static constexpr float kMaxSpeed = 12;       // a faster request turns at this
    static constexpr float kStillSpeed = 0.05f;  // at or below this the ground stands

    bool                   rotating = false;   // set by the figure
    bool                   edit_mode = false;  // set in the scene for editing: the mileage stands
    float                  speed = 0;          // mileage (degrees of drum turn) per second of scaled time
    fe::Ref<fe::Transform> rot_Obj;            // the drum; the ground's first child when not set

    // Distance run in degrees of turn; it only grows, without wrapping at 360.
    float Mileage() const { return mileage; }
    void  Mileage(float value);

  protected:
    void Awake() override;
    void Update() override;

  private:
    float mileage = 0;
};

}  // namespace game
