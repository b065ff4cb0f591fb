// One scenery object of the turning ground: it follows the ground's mileage through its window, moving
// along its path by its animator's "progress", and passes behind the figure past its threshold.
#pragma once

#include <string>

#include "companions/GroundManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class RotGroundObjBehaviour : public fe::Behaviour {
  public:
    static constexpr std::string_view kProgress = "progress";

    fe::Ref<fe::Animator>   animator;  // on the object; taken when it starts when not set
    float                   enter_mileage = 0, exit_mileage = 0;  // the current window
    float                   progress = 0;  // 0 at entry, 1 at exit, plus the preset start
    float                   preset_progress_init = 0;
    float                   threshold_of_distance_mode = 0.55f;
    int                     order_in_layer = 0;
    DistanceMode            _DistanceMode = DistanceMode::FOREGROUND;
    bool                    movable = false;        // follows the mileage this frame
    bool                    is_pre_object = false;  // a preset object never comes back
    fe::Ref<GroundManager>  _GroundManager;
    fe::Ref<fe::GameObject> ground_objs_background_spawn_point, ground_objs_foreground_spawn_point;

    void SetMileage(float enter, float exit, float progress_val, float threshold, GroundManager& ground,
                    const fe::Ref<fe::GameObject>& background, const fe::Ref<fe::GameObject>& foreground,
                    int order, const std::string& name);
    // Under the spawn point of its distance mode, before the first scenery object of that point whose
    // order is at least its own.
    void CalcSiblingByOrderLayer();
    // The animator's "progress"; past the threshold the object moves behind the figure.
    void SetAnimatorProgress();
    void SetMovable() { movable = true; }
    void SetUnmovable() { movable = false; }
    void EnableObject();
    void DisableObject();

  protected:
    void Start() override;
    void Update() override;
};

}  // namespace game
