// A scenery object of the turning ground: its window, its progress along its path and its drawing side.
#include "companions/RotGroundObjBehaviour.h"

#include <vector>

namespace game {

// An animator set in the scene wins; the one on the object is only looked up when the field is
// empty. SetAnimatorProgress repeats this lookup, so SetMileage also works before Start has run.
void RotGroundObjBehaviour::Start() {
    if (!animator)
        if (fe::Animator* found = GetComponent<fe::Animator>()) animator = *found;
}

// Stores every value first, because the two calls at the end read them: the order and spawn points
// for the sibling place, the progress and threshold for the animator. The starting progress is
// also kept as the preset, which Update adds on every frame as a constant offset. The distance
// mode and the movable flag are left as they are.
void RotGroundObjBehaviour::SetMileage(const float enter, const float exit, const float progress_val,
                                       const float threshold, GroundManager& ground,
                                       const fe::Ref<fe::GameObject>& background,
                                       const fe::Ref<fe::GameObject>& foreground, const int order,
                                       const std::string& name) {
    enter_mileage = enter;
    exit_mileage = exit;
    progress = preset_progress_init = progress_val;
    threshold_of_distance_mode = threshold;
    _GroundManager = ground;
    ground_objs_background_spawn_point = background;
    ground_objs_foreground_spawn_point = foreground;
    order_in_layer = order;
    if (!name.empty()) gameObject().name = name;
    CalcSiblingByOrderLayer();
    SetAnimatorProgress();
}

void RotGroundObjBehaviour::CalcSiblingByOrderLayer() {
    const fe::Ref<fe::GameObject>& point = _DistanceMode == DistanceMode::FOREGROUND
                                               ? ground_objs_foreground_spawn_point
                                               : ground_objs_background_spawn_point;
    // Without a spawn point the object keeps its present parent and place.
    if (!point) return;
    transform().SetParent(&point->transform());
    const std::vector<RotGroundObjBehaviour*> siblings =
        point->GetComponentsInChildren<RotGroundObjBehaviour>(true);
    // The list can hold this object itself, since it was parented just above. Reaching its own
    // entry also ends the search and leaves it where it is. With orders 1, 3 and 5 present, an
    // object of order 4 takes the index of the 5.
    for (const RotGroundObjBehaviour* other : siblings)
        if (other->order_in_layer >= order_in_layer) {
            transform().SetSiblingIndex(other->transform().GetSiblingIndex());
            return;
        }
}

void RotGroundObjBehaviour::SetAnimatorProgress() {
    if (!animator)
        if (fe::Animator* found = GetComponent<fe::Animator>()) animator = *found;
    if (animator) animator->SetFloat(kProgress, progress);
    // Only the parent changes here, not the distance mode, so EnableObject puts a FOREGROUND
    // object back under the foreground point.
    if (progress > threshold_of_distance_mode && ground_objs_background_spawn_point)
        transform().SetParent(&ground_objs_background_spawn_point->transform());
}

void RotGroundObjBehaviour::EnableObject() {
    if (is_pre_object) return;
    gameObject().SetActive(true);
    if (_DistanceMode == DistanceMode::FOREGROUND) CalcSiblingByOrderLayer();
}

void RotGroundObjBehaviour::DisableObject() {
    gameObject().SetActive(false);
}

void RotGroundObjBehaviour::Update() {
    if (!movable || !_GroundManager) return;
    const float mileage = _GroundManager->Mileage();
    // The lower bound lies a whole turn before the entry, because a window may wrap and have its
    // entry above its exit.
    if (mileage < enter_mileage - GroundManager::kTurn || mileage > exit_mileage) {
        DisableObject();
        return;
    }
    // A wrapped window is unrolled by moving its entry back one turn. If kTurn were 360, entry 300
    // and exit 60 give start -60 and span 120, so mileage 0 is progress 0.5.
    const float start = enter_mileage > exit_mileage ? enter_mileage - GroundManager::kTurn : enter_mileage;
    const float span = exit_mileage - start;
    // A span of zero or less counts as fully travelled, which also avoids dividing by zero.
    progress = (span > 0 ? (mileage - start) / span : 1) + preset_progress_init;
    // Catches a mileage before the entry of an unwrapped window: entry 10, exit 50 and mileage 5
    // give -0.125 with no preset, so the object is hidden with its progress at 0.
    if (progress < 0) {
        progress = 0;
        DisableObject();
    }
    SetAnimatorProgress();
}

}  // namespace game
