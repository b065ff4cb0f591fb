// The turning ground the companion's figure runs on: the figure's walk sets its speed and turning flag;
// each frame it turns by the speed, the drum's rotation showing the mileage run, and the scenery
// objects come round the drum in the windows of mileage their records give.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"

namespace game {

class RotGroundObjBehaviour;

// Which side of the figure a scenery object is drawn on.
enum class DistanceMode { FOREGROUND = 0, BACKGROUND = 1 };

// Scenery that comes round with the turning: hidden until the mileage passes enter_mileage.
struct SprOnRotGround {
    std::string            name;            // when not empty the spawned object takes it
    fe::Template           obj;             // carries a RotGroundObjBehaviour
    fe::Ref<fe::Transform> link_transform;  // the spawned object
    DistanceMode           _DistanceMode = DistanceMode::FOREGROUND;
    float                  enter_mileage = 0;
    float                  threshold_of_distance_mode = 0.55f;  // progress beyond which it passes behind
    int                    order_in_layer = 0;
};

// Scenery present from the start, at animator_progress along its path; gone for good after its exit.
struct PreSetSprOnRotGround {
    std::string            name;
    fe::Template           obj;
    fe::Ref<fe::Transform> link_transform;
    DistanceMode           _DistanceMode = DistanceMode::FOREGROUND;
    float                  threshold_of_distance_mode = 0.55f;
    float                  animator_progress = 0;
    int                    order_in_layer = 0;
};

// One per ground object of the running stage; the scene sets the records, the spawn points and the drum
// (the first child), and the figure writes speed and rotating.
class GroundManager : public fe::Behaviour {
  public:
    static constexpr float kMaxSpeed = 12;       // a faster request turns at this
    static constexpr float kStillSpeed = 0.05f;  // at or below this the ground stands
    static constexpr float kTurn = 360;          // a scenery object comes back one turn later

    bool                              rotating = false;   // set by the figure
    bool                              edit_mode = false;  // set in the scene for editing: the mileage stands
    float                             speed = 0;  // mileage (degrees of drum turn) per second of scaled time
    float                             movable_distance = 100;  // a scenery object's window, in mileage
    std::vector<PreSetSprOnRotGround> pre_sprOnRotGroundObjs;
    std::vector<SprOnRotGround>       sprOnRotGroundObjs;
    std::vector<fe::Ref<fe::GameObject>> moving_objs;  // every spawned scenery object
    fe::Ref<fe::GameObject> ground_objs_background_spawn_point, ground_objs_foreground_spawn_point;
    fe::Ref<fe::Transform>  rot_Obj;  // the drum; the ground's first child when it has one

    // Distance run in degrees of turn; it only grows, without wrapping at 360. Writing it moves every
    // scenery object's window on and turns the drum.
    float Mileage() const { return mileage; }
    void  Mileage(float value);

  protected:
    void OnEnable() override;
    void Update() override;

  private:
    void SpawnScenery();
    void SetSceneryMovable(bool movable);

    float mileage = 0;
    // The scenery behaviours of the spawned moving_objs (the objects that carry one), found once when
    // spawned: the ground writes them every frame.
    std::vector<fe::Ref<RotGroundObjBehaviour>> scenery_;
};

}  // namespace game
