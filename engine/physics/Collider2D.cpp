// Collider2D: world shapes and the overlap tests between them.
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace fe {
namespace {

// Turns a collider's offset, size and chain of Transforms into a shape in world space, and tests
// such shapes against points and each other. Both worldShape methods take their placement from
// PoseOf and add the size and the axis-aligned bounds; Overlaps then picks the test for the two
// kinds. Shapes are plain values, so one made before a Transform changed does not follow it.
// Awake, OnEnable and OnDisable report the collider to the current PhysicsWorld2D. The tests rely
// on unit axes, along which a dot product is a signed distance.
float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}

// Half the extent of a box along a unit axis.
float Reach(const WorldShape2D& box, Vector2 axis) {
    return std::fabs(Dot(box.axisX, axis)) * box.halfSize.x +
           std::fabs(Dot(box.axisY, axis)) * box.halfSize.y;
}

bool BoxBox(const WorldShape2D& a, const WorldShape2D& b) {
    const Vector2 d = b.center - a.center;
    // Two rectangles are apart exactly when a gap shows along one of their four side directions,
    // so one such axis settles it. Equality counts as apart: unturned 1 by 1 boxes with centres 1
    // apart along x give 1 >= 0.5 + 0.5, no overlap.
    for (const Vector2 axis : {a.axisX, a.axisY, b.axisX, b.axisY})
        if (std::fabs(Dot(d, axis)) >= Reach(a, axis) + Reach(b, axis)) return false;
    return true;
}

bool BoxCircle(const WorldShape2D& box, const WorldShape2D& circle) {
    const Vector2 d = circle.center - box.center;
    // Clamping the circle's centre in the box's own axes gives the box point nearest to it. With
    // half sizes (1, 1) and a circle at (3, 0) from the centre, that is (1, 0), the gap is 2, and
    // a radius of 2 only touches. A centre inside the box gives a gap of about 0. The half sizes
    // must not be negative, or the clamp range is reversed.
    const float   lx = std::clamp(Dot(d, box.axisX), -box.halfSize.x, box.halfSize.x);
    const float   ly = std::clamp(Dot(d, box.axisY), -box.halfSize.y, box.halfSize.y);
    const Vector2 nearest = box.center + box.axisX * lx + box.axisY * ly;
    const Vector2 gap = circle.center - nearest;
    return Dot(gap, gap) < circle.radius * circle.radius;
}

Rect AroundBox(Vector2 center, Vector2 axisX, Vector2 axisY, Vector2 half) {
    // Each half side adds its share along x: half sizes (1, 1) turned by 45 degrees give 0.707 +
    // 0.707, about 1.414.
    const float ex = std::fabs(axisX.x) * half.x + std::fabs(axisY.x) * half.y;
    const float ey = std::fabs(axisX.y) * half.x + std::fabs(axisY.y) * half.y;
    return {center.x - ex, center.y - ey, 2 * ex, 2 * ey};
}

// Where a collider sits: its offset point in the world, the world z turn and the lossy scale.
struct Pose {
    Vector2 center;
    float   degrees = 0;
    Vector3 scale;
};

// Turns v about z; no turn at all (most of a board) costs no trigonometry.
Vector3 Turned(Vector3 v, float degrees) {
    if (degrees == 0) return v;
    const float r = degrees * kDeg2Rad;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// One walk up the parents instead of one per quantity. The arithmetic runs in the order Transform's
// own TransformPoint, eulerAngles and lossyScale use, so the shape agrees with them.
Pose PoseOf(const Transform& leaf, Vector2 offset) {
    constexpr int    kMaxDepth = 64;
    const Transform* chain[kMaxDepth];
    int              depth = 0;
    for (const Transform* t = &leaf; t; t = t->parent()) {
        // A chain deeper than the array is left to Transform's own methods, so nothing is written
        // past the end.
        if (depth == kMaxDepth)
            return {leaf.TransformPoint(Vector3(offset)).xy(), leaf.rotationZ(), leaf.lossyScale()};
        chain[depth++] = t;
    }
    Pose    pose;
    Vector3 point(offset);
    // From the leaf to the root, each level scales, turns, then shifts the point into its parent's
    // space. Offset (1, 0) with scale 2, a turn of 90 degrees and position (5, 0) goes to (2, 0),
    // (0, 2) and (5, 2).
    for (int i = 0; i < depth; ++i)
        point = Turned(Vector3::Scale(point, chain[i]->localScale), chain[i]->localEulerAngles.z) +
                chain[i]->localPosition;
    pose.center = point.xy();
    // The leaf is always in the chain, so depth is at least 1 here. Angles add up without
    // wrapping, and scales multiply per axis whatever the turns between them.
    pose.degrees = chain[depth - 1]->localEulerAngles.z;
    pose.scale = chain[depth - 1]->localScale;
    for (int i = depth - 2; i >= 0; --i) {
        pose.degrees += chain[i]->localEulerAngles.z;
        pose.scale = Vector3::Scale(pose.scale, chain[i]->localScale);
    }
    return pose;
}

}  // namespace

bool WorldShape2D::Contains(Vector2 point) const {
    const Vector2 d = point - center;
    if (kind == Kind::Circle) return Dot(d, d) <= radius * radius;
    return std::fabs(Dot(d, axisX)) <= halfSize.x && std::fabs(Dot(d, axisY)) <= halfSize.y;
}

bool WorldShape2D::Overlaps(const WorldShape2D& other) const {
    if (kind == Kind::Circle && other.kind == Kind::Circle) {
        const Vector2 d = other.center - center;
        const float   r = radius + other.radius;
        return Dot(d, d) < r * r;
    }
    if (kind == Kind::Box && other.kind == Kind::Box) return BoxBox(*this, other);
    // One box and one circle remain; the swap puts the box first, as BoxCircle expects.
    return kind == Kind::Box ? BoxCircle(*this, other) : BoxCircle(other, *this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return GetComponentInParent<Rigidbody2D>();
}

bool Collider2D::IsSimulated() const {
    if (!isActiveAndEnabled()) return false;
    const Rigidbody2D* body = PhysicsWorld2D::Current().BodyOf(*this);
    return !body || body->simulated;
}

void Collider2D::Awake() {
    PhysicsWorld2D::Current().Register(*this);
}

void Collider2D::OnEnable() {
    PhysicsWorld2D::Current().SwitchedOn(*this);
}

void Collider2D::OnDisable() {
    // The world keeps a plain pointer to each collider that is switched on, so it must be told
    // before the collider goes away.
    PhysicsWorld2D::Current().SwitchedOff(*this);
}

WorldShape2D BoxCollider2D::worldShape() const {
    const Pose   pose = PoseOf(transform(), offset);
    WorldShape2D s;
    s.kind = WorldShape2D::Kind::Box;
    s.center = pose.center;
    // Without a turn the default axes (1, 0) and (0, 1) stand, free of rounding.
    if (pose.degrees != 0) {
        const float angle = pose.degrees * kDeg2Rad;
        s.axisX = {std::cos(angle), std::sin(angle)};
        s.axisY = {-s.axisX.y, s.axisX.x};
    }
    // A mirrored object has a negative scale, yet half sizes must stay positive for the tests:
    // size (2, 1) at scale (-3, 2) gives (3, 1).
    s.halfSize = {std::fabs(size.x * pose.scale.x) / 2, std::fabs(size.y * pose.scale.y) / 2};
    s.bounds = AroundBox(s.center, s.axisX, s.axisY, s.halfSize);
    return s;
}

WorldShape2D CircleCollider2D::worldShape() const {
    const Pose   pose = PoseOf(transform(), offset);
    WorldShape2D s;
    s.kind = WorldShape2D::Kind::Circle;
    s.center = pose.center;
    // The shape stays a circle under uneven scaling: radius 0.5 at scale (2, -3) gives 1.5.
    s.radius = std::fabs(radius) * std::max(std::fabs(pose.scale.x), std::fabs(pose.scale.y));
    s.bounds = {s.center.x - s.radius, s.center.y - s.radius, 2 * s.radius, 2 * s.radius};
    return s;
}

}  // namespace fe
