// Transform: hierarchy edits and local/world conversions (rotation about z, as the game is 2D).
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace fe {
namespace {
// Edits the transform tree and converts between local and world space by recursing through
// parent_. A point goes up by scale, z turn and offset at each level, and comes down by undoing
// them in reverse. World Euler angles are plain sums along the chain and world scales plain
// products per axis. SetParent moves the uiBelow_ counts, the scene's root list and the active
// state along with the links. The placement version tells callers that the plain local fields, or
// those of an ancestor, have changed.
Vector3 RotateZ(Vector3 v, float degrees) {
    const float r = degrees * kDeg2Rad;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == this) return;
    if (newParent && newParent->IsChildOf(*this)) return;  // would make a loop
    // A destroyed object stays out of the hierarchy, and nothing joins one.
    if (gameObject().destroyed_ || (newParent && newParent->gameObject().destroyed_)) return;
    // The world placement is worked out only when it is to be kept.
    const Vector3 worldPos = worldPositionStays ? position() : Vector3{};
    // Read before the links change, because these getters walk the current parent_ chain.
    const Vector3 worldEuler = worldPositionStays ? eulerAngles() : Vector3{};
    const Vector3 worldScale = worldPositionStays ? lossyScale() : Vector3{};
    const bool    wasActive = gameObject().activeInHierarchy();

    Scene&    scene = gameObject().scene();
    const int ui = gameObject().uiBelow_;
    scene.Reshaped(gameObject());
    if (parent_) {
        // The object's count leaves every old ancestor here and joins every new one below. With a
        // count of 3, an ancestor common to both places drops by 3 and gets the 3 back.
        for (Transform* p = parent_; p; p = p->parent_) p->gameObject().uiBelow_ -= ui;
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    } else {
        scene.RemoveRoot(*this);
    }
    parent_ = newParent;
    for (Transform* p = parent_; p; p = p->parent_) p->gameObject().uiBelow_ += ui;
    if (parent_)
        parent_->children_.push_back(this);
    else
        scene.AddRoot(*this);

    if (worldPositionStays) {
        // The setters run after relinking, so they convert through the new parent.
        SetPosition(worldPos);
        SetEulerAngles(worldEuler);
        const Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        // A world scale of 6 under a parent of world scale 2 gives a local 3. An axis on which the
        // parent's scale is 0 has no quotient and takes the world value as it is.
        localScale = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                      ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                      ps.z != 0 ? worldScale.z / ps.z : worldScale.z};
    }
    ++placement_.version;  // a new parent is a new placement, whatever the numbers say
    // Makes the next look with a nonzero round compare again, even if this transform was already
    // looked at in the same round.
    placement_.round = 0;
    gameObject().RefreshActiveInHierarchy(!parent_ || parent_->gameObject().activeInHierarchy());
    const bool nowActive = gameObject().activeInHierarchy();
    if (wasActive != nowActive) gameObject().PropagateActive(nowActive);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current) {
        const auto             slash = path.find('/');
        const std::string_view head = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        // The first child of that name wins and there is no backtracking: with two children called
        // "Board", "Board/Cell 3" searches only the earlier one.
        for (const Transform* child : current->children_)
            if (child->gameObject().name == head) {
                next = child;
                break;
            }
        current = next;
    }
    // An empty path never leaves this transform and so finds nothing.
    return const_cast<Transform*>(current == this ? nullptr : current);
}

int Transform::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : gameObject().scene().roots();
    const auto  it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    // The order of scene roots is not changed here.
    if (!parent_) return;
    auto& list = parent_->children_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // The index counts the siblings without this one: in A, B, C, moving A to 1 gives B, A, C.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
    gameObject().scene().Reshaped(gameObject());
}

void Transform::SetAsLastSibling() {
    // Relies on the clamp: with 3 children it passes 3, and the list, down to 2 after the erase,
    // takes it at the end.
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    // Scaling must come before the turn: local (1, 0) with scale 2, a 90 degree turn and position
    // (5, 0) becomes (2, 0), then (0, 2), then (5, 2).
    const Vector3 scaled = Vector3::Scale(local, localScale);
    const Vector3 inParent = RotateZ(scaled, localEulerAngles.z) + localPosition;
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    const Vector3 unrotated = RotateZ(inParent - localPosition, -localEulerAngles.z);
    // A zero scale cannot be undone, so that axis passes through undivided.
    auto          safeDiv = [](float v, float s) { return s != 0 ? v / s : v; };
    return {safeDiv(unrotated.x, localScale.x), safeDiv(unrotated.y, localScale.y),
            safeDiv(unrotated.z, localScale.z)};
}

Vector3 Transform::position() const {
    // localPosition is already in the parent's space, so this transform's own scale and turn play
    // no part.
    return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

float Transform::rotationZ() const {
    return eulerAngles().z;
}

Vector3 Transform::eulerAngles() const {
    return parent_ ? parent_->eulerAngles() + localEulerAngles : localEulerAngles;
}

void Transform::SetEulerAngles(Vector3 world) {
    localEulerAngles = parent_ ? world - parent_->eulerAngles() : world;
}

Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale) : localScale;
}

std::uint64_t Transform::CheckPlacement(std::uint64_t round) const {
    Placement&          seen = placement_;
    // Asking the parent first brings its version up to date, so a change at any ancestor reaches
    // this one. Versions start at 1, which leaves 0 to mean no parent.
    const std::uint64_t parentVersion = parent_ ? parent_->PlacementVersion(round) : 0;
    if (parentVersion != seen.parentVersion || !SameBits(localPosition, seen.position) ||
        !SameBits(localEulerAngles, seen.euler) || !SameBits(localScale, seen.scale)) {
        seen.position = localPosition;
        seen.euler = localEulerAngles;
        seen.scale = localScale;
        seen.parentVersion = parentVersion;
        ++seen.version;
    }
    seen.round = round;
    return seen.version;
}

bool Transform::IsChildOf(const Transform& other) const {
    // The walk starts at this, so a transform counts as a child of itself.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

}  // namespace fe
