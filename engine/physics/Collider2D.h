// Collider2D and its shapes (box, circle): touch areas and trigger areas placed by their Transform.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace fe {

class Rigidbody2D;

// A collider's shape in the world: a box turned by angle (its half sizes along its own axes) or a circle.
struct WorldShape2D {
    enum class Kind {
        Box = 0,
        Circle = 1,
    };
    Kind    kind = Kind::Box;
    Vector2 center;
    Vector2 axisX{1, 0}, axisY{0, 1};  // the box's own axes, unit length
    Vector2 halfSize;                  // box
    float   radius = 0;                // circle
    Rect    bounds;                    // the axis-aligned box around the shape

    bool Contains(Vector2 point) const;              // edges included
    bool Overlaps(const WorldShape2D& other) const;  // shapes that only touch do not overlap
    bool operator==(const WorldShape2D&) const = default;
};

class Collider2D : public Behaviour {
  public:
    bool    isTrigger = false;
    Vector2 offset{0, 0};  // in the object's own space

    // The shape where the Transform puts it: position, the world z rotation and the lossy scale.
    virtual WorldShape2D worldShape() const = 0;

    // Whether the shape holds the point, enabled or not.
    bool OverlapPoint(Vector2 worldPoint) const { return worldShape().Contains(worldPoint); }
    Rect bounds() const { return worldShape().bounds; }
    // The body on this object or the nearest parent, if any.
    Rigidbody2D* attachedRigidbody() const;
    // Enabled, in an active object, and not on a body taken out of the simulation.
    bool IsSimulated() const;

  protected:
    enum class Kind { Box, Circle };
    explicit Collider2D(Kind kind) : kind_(kind) {}
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld2D;
    const Kind kind_;
    // The collider's own numbers that its shape is made from besides the offset (a box's size, a
    // circle's radius), so the world can tell a resize from no change.
    Vector2 ShapeSize() const;
};

class BoxCollider2D final : public Collider2D {
  public:
    BoxCollider2D() : Collider2D(Kind::Box) {}
    Vector2      size{1, 1};
    WorldShape2D worldShape() const override;
};

class CircleCollider2D final : public Collider2D {
  public:
    CircleCollider2D() : Collider2D(Kind::Circle) {}
    float        radius = 0.5f;  // scaled by the larger of the lossy x and y scales
    WorldShape2D worldShape() const override;
};

inline Vector2 Collider2D::ShapeSize() const {
    if (kind_ == Kind::Box) return static_cast<const BoxCollider2D*>(this)->size;
    return {static_cast<const CircleCollider2D*>(this)->radius, 0};
}

}  // namespace fe
