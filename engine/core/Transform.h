// Transform: local position, rotation (Euler degrees) and scale, the parent and ordered children.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace fe {

class Transform : public Component {
    // What the last look saw of this transform. The local fields are compared by their bits: equal
    // bits are equal numbers, and numbers equal in value but not in bits (0 and -0) count as a change,
    // which costs one more look and nothing else.
    struct Placement {
        Vector3       position, euler, scale;
        std::uint64_t parentVersion = 0;
        std::uint64_t version = 1;
        std::uint64_t round = 0;
    };

  public:
    Vector3 localPosition{0, 0, 0};
    Vector3 localEulerAngles{0, 0, 0};
    Vector3 localScale{1, 1, 1};

  private:
    // Right after the fields it copies, so that a look at a transform reads one stretch of memory.
    mutable Placement placement_;

  public:
    Transform* parent() const { return parent_; }
    // worldPositionStays keeps the world position (and z rotation and scale) across the move. Refused
    // (nothing changes) for a move that would make a loop, for a destroyed object and under a
    // destroyed one: an OnDestroy may take a child out to safety, but nothing joins an object that goes.
    void SetParent(Transform* newParent, bool worldPositionStays = true);

    int        childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    // A child by name, or a path of names ("Board/Cell 3"); inactive children are found too.
    Transform*                     Find(std::string_view path) const;
    const std::vector<Transform*>& children() const { return children_; }

    int  GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    Vector3 position() const;
    void    SetPosition(Vector3 world);
    float   rotationZ() const;  // world z rotation in degrees
    Vector3 eulerAngles() const;
    void    SetEulerAngles(Vector3 world);
    Vector3 lossyScale() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    bool IsChildOf(const Transform& other) const;

    // A number that changes whenever this transform's world placement (position, z turn, scale) may
    // have changed, so that a system can skip what did not move. The fields are plain, so a change is
    // seen by comparing them with what the last look saw; a look is one round (Scene::NewLookRound),
    // and within a round each transform is compared once however many children ask.
    std::uint64_t PlacementVersion(std::uint64_t round) const {
        return placement_.round == round ? placement_.version : CheckPlacement(round);
    }
    // Asks the memory for what PlacementVersion reads, for a walk that will look at this transform soon.
    void PrefetchPlacement() const {
        __builtin_prefetch(&localPosition);
        __builtin_prefetch(&placement_.parentVersion);
        __builtin_prefetch(&parent_);
    }
    // Depth-first over this and every descendant.
    template <class F>
    void Walk(F&& visit);

  private:
    friend class GameObject;
    friend class Scene;
    Transform*              parent_ = nullptr;
    std::vector<Transform*> children_;

    std::uint64_t CheckPlacement(std::uint64_t round) const;
};

template <class F>
void Transform::Walk(F&& visit) {
    visit(*this);
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->Walk(visit);
}

}  // namespace fe
