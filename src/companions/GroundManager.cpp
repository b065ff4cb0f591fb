// The turning ground: speed cap, mileage and the drum's turn.
#include "companions/GroundManager.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

void GroundManager::Awake() {
    if (!rot_Obj && transform().childCount() > 0) rot_Obj = transform().GetChild(0);
}

void GroundManager::Mileage(const float value) {
    mileage = value;
    if (rot_Obj) rot_Obj->localEulerAngles = {-value, 0, 0};
}

void GroundManager::Update() {
    if (edit_mode) return;
    if (std::fabs(speed) <= kStillSpeed || !rotating) return;
    if (speed > kMaxSpeed) speed = kMaxSpeed;
    Mileage(mileage + std::fabs(speed) * fe::Time::deltaTime());
}

}  // namespace game
