// Rigidbody2D: forces and integration.
#include "engine/physics/Rigidbody2D.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"

namespace fe {

// Continuous forces gather in force_ until the next Step spends and clears them, while impulses
// change the velocity at once; AwakeInternal is what enters the body in the physics world.
void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (bodyType != RigidbodyType2D::Dynamic) return;
    // A NaN let in here would stay in the velocity and spread to the position.
    if (!std::isfinite(force.x) || !std::isfinite(force.y)) return;
    if (mode == ForceMode2D::Impulse)
        velocity += force * InverseMass();
    else
        force_ += force;
}

void Rigidbody2D::Step(float dt, Vector2 gravity) {
    switch (bodyType) {
        case RigidbodyType2D::Static:
            velocity = {0, 0};
            force_ = {0, 0};
            return;
        case RigidbodyType2D::Dynamic:
            velocity += (gravity * gravityScale + force_ * InverseMass()) * dt;
            // For a positive dt the factor stays between 0 and 1, so even a huge drag cannot
            // reverse the motion: drag 50 at dt 0.02 halves the velocity.
            if (drag > 0) velocity = velocity * (1 / (1 + drag * dt));
            break;
        case RigidbodyType2D::Kinematic:
            break;
    }
    // Kinematic bodies drop it too, or a force added while Dynamic would act after a switch back.
    force_ = {0, 0};
    Transform&    t = transform();
    const Vector3 now = t.position();
    t.SetPosition({now.x + velocity.x * dt, now.y + velocity.y * dt, now.z});
    if (angularVelocity != 0) t.localEulerAngles.z += angularVelocity * dt;
}

void Rigidbody2D::AwakeInternal() {
    PhysicsWorld2D::Current().Register(*this);
}

}  // namespace fe
