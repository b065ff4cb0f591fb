// Rigidbody2D: a body that moves its object on fixed steps under gravity, forces and its velocity.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace fe {

enum class RigidbodyType2D {
    Dynamic = 0,    // gravity, forces and velocity
    Kinematic = 1,  // velocity only
    Static = 2,     // never moves
};

enum class ForceMode2D {
    Force = 0,    // applied over the next fixed step: velocity += force / mass x step
    Impulse = 1,  // at once: velocity += impulse / mass
};

// Bodies do not push each other: there is no collision response, only trigger contacts.
class Rigidbody2D final : public Component {
  public:
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    bool            simulated = true;
    float           gravityScale = 1;
    float           mass = 1;  // a mass that is not above 0 counts as 1
    float           drag = 0;  // share of the velocity lost per second
    Vector2         velocity{0, 0};
    float           angularVelocity = 0;  // degrees per second about z

    void    AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    Vector2 pendingForce() const { return force_; }

    // One fixed step of dt seconds (the physics world calls it): velocity from gravity and the pending
    // force, then the position from the velocity (semi-implicit Euler).
    void Step(float dt, Vector2 gravity);

  protected:
    void AwakeInternal() override;

  private:
    Vector2 force_{0, 0};

    float InverseMass() const { return mass > 0 ? 1 / mass : 1; }
};

}  // namespace fe
