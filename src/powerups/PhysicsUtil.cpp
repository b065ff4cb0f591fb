// The ballistic arc of a colour-bomb star: the apex stands heightOff above the target, or at the
// start's height when that is higher; rise and fall times come from the gravity.
#include "powerups/PhysicsUtil.h"

#include <algorithm>
#include <cmath>

namespace game::PhysicsUtil {
namespace {

struct Arc {
    fe::Vector3 direction;  // horizontal, unit length (zero when the points stand one above the other)
    float       distance;
    float       rise, fall;  // seconds
    float       top;
};

Arc ArcOf(const fe::Vector3 from, const fe::Vector3 to, const float gravity, const float heightOff) {
    const fe::Vector3 h{to.x - from.x, 0, to.z - from.z};
    const float       d = std::sqrt(h.x * h.x + h.z * h.z);
    const fe::Vector3 u = d > 0 ? fe::Vector3{h.x / d, 0, h.z / d} : fe::Vector3{0, 0, 0};
    const float       top = std::max(to.y + heightOff, from.y);
    const float       rise = std::sqrt(std::max(0.0f, -2 * (top - from.y) / gravity));
    const float       fall = std::sqrt(std::max(0.0f, -2 * (top - to.y) / gravity));
    return {u, d, rise, fall, top};
}

}  // namespace

fe::Vector3 GetParabolaInitVelocity(const fe::Vector3 from, const fe::Vector3 to, const float gravity,
                                    const float heightOff, const float rangeOff) {
    const Arc   arc = ArcOf(from, to, gravity, heightOff);
    const float t = arc.rise + arc.fall;
    const float s = t > 0 ? (arc.distance + rangeOff) / t : 0;
    return {arc.direction.x * s, std::sqrt(std::max(0.0f, -2 * gravity * (arc.top - from.y))),
            arc.direction.z * s};
}

float GetParabolaInitTime(const fe::Vector3 from, const fe::Vector3 to, const float gravity,
                          const float heightOff, float /*rangeOff*/) {
    const Arc arc = ArcOf(from, to, gravity, heightOff);
    return arc.rise + arc.fall;
}

fe::Vector3 GetParabolaNextPosition(const fe::Vector3 position, const fe::Vector3 velocity,
                                    const float gravity, const float time) {
    return {position.x + velocity.x * time, position.y + (velocity.y + gravity * time) * time,
            position.z + velocity.z * time};
}

}  // namespace game::PhysicsUtil
