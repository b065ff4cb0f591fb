// The ballistic arc of a colour-bomb star: its start velocity, its flight time and its next point,
// with y up and the flight direction in the x-z plane.
#pragma once

#include "engine/core/Math.h"

namespace game::PhysicsUtil {

fe::Vector3 GetParabolaInitVelocity(fe::Vector3 from, fe::Vector3 to, float gravity, float heightOff,
                                    float rangeOff);
float GetParabolaInitTime(fe::Vector3 from, fe::Vector3 to, float gravity, float heightOff, float rangeOff);
fe::Vector3 GetParabolaNextPosition(fe::Vector3 position, fe::Vector3 velocity, float gravity, float time);

}  // namespace game::PhysicsUtil
