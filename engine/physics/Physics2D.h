// Physics2D: the 2D world service (bodies on fixed steps, trigger contacts) and its point queries.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"

namespace fe {

class GameObject;
class Rigidbody2D;
class Scene;
class Transform;

// Each fixed step, after FixedUpdate: the bodies move, then every pair of colliders of which at least
// one is a trigger and which have begun to overlap since the last step gets OnTriggerEnter2D on the
// switched-on behaviours of both objects (each told of the other's collider). A pair counts once per
// contact: it must part (or one side be switched off) before it can enter again. Pairs on one object
// or one body never meet. Colliders that move by their Transform (routines, tweens) take part like
// bodies do; a body fast enough to cross a trigger within one step misses it.
//
// A step costs what changed: only pairs with a collider that moved, turned, resized, switched or changed
// body since the last step are tested again, and a step in which nothing changed tests none.
class PhysicsWorld2D final : public FrameSystem {
  public:
    void OnFixedStep() override;
    // One step of dt seconds: what OnFixedStep does with the fixed step.
    void Step(float dt);

    void Register(Collider2D& collider);
    void Register(Rigidbody2D& body);
    // A collider switched on or off (enabled and active, or no longer): only those on are stepped.
    void SwitchedOn(Collider2D& collider);
    void SwitchedOff(Collider2D& collider);

    Vector2 gravity{0, -9.81f};
    bool    queriesHitTriggers = true;

    Collider2D*              OverlapPoint(Vector2 point, int layerMask) const;
    std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask) const;
    std::size_t              contactCount() const { return contacts_.size(); }

    // The body a collider moves with: on its object or the nearest parent, among the bodies that
    // have woken. Pointer comparisons only; free while no body exists.
    Rigidbody2D* BodyOf(const Collider2D& collider) const;

    static PhysicsWorld2D& Current() { return App::Current().Service<PhysicsWorld2D>(); }

  private:
    // A switched-on collider with what the world saw of it at the last step it took part in, so that a
    // step can tell which colliders moved or changed and leave the contacts of the others as they were.
    // A step walks this array and nothing else of its own, so it holds only what every step reads; the
    // shapes, read only of what moved, lie in shapes_ at the same index.
    struct OnCollider {
        Collider2D*        collider;
        const Transform*   transform;
        const GameObject*  object;
        const Rigidbody2D* body = nullptr;  // the body it moved with at the last step, valid while listed
        std::uint64_t      placement = 0;   // the transform's placement version the shape was made at
        Vector2            offset, size;
        int                id;
        int                bodyId = 0;  // the body's instance number, 0 for none
        bool               trigger = false;
        bool               listed = false;   // took part in the last step
        bool               inScene = false;  // its object is in contactScene_, read again when objects may
                                             // have changed scenes
    };
    // A collider taking part in this step, with what the step needs of it.
    struct Candidate {
        Collider2D*         collider;
        const GameObject*   object;
        const WorldShape2D* shape;  // the collider's own record of it
        int                 bodyId;
        int                 id;
        bool                moved;
        bool                trigger;
    };
    struct Pair {
        int         lo, hi;
        Collider2D *a, *b;
    };

    std::vector<Ref<Collider2D>>     colliders_;  // by instance number
    std::vector<OnCollider>          on_;         // switched on, by instance number
    std::vector<WorldShape2D>        shapes_;     // on_'s shapes, index for index
    std::vector<Ref<Rigidbody2D>>    bodies_;
    std::vector<std::pair<int, int>> contacts_;  // instance ids, lower first, sorted
    const Scene*                     contactScene_ = nullptr;
    std::uint64_t                    sceneMoves_ = 0;  // the active scene's moves version at the last step
    bool                             membersChanged_ = false;
    // Kept between steps so a step allocates nothing.
    std::vector<Candidate> candidates_;  // by instance number
    // A candidate's bounds (left, right, bottom, top, width) and whether it is a trigger, beside its
    // index. Kept from step to step: only the entries of colliders that moved are made again.
    struct LeftEdge {
        float         x, right, bottom, top, width;
        std::uint32_t index;
        bool          trigger;
    };
    std::vector<LeftEdge> byLeft_;  // the candidates by the left edge of their bounds
    // The ids byLeft_'s indices stood for at the last step, and where each went in this step's
    // candidates, so that the order survives colliders coming and going.
    std::vector<int>           lastIds_;
    std::vector<std::uint32_t> moveTo_;
    // This step's living bodies with their objects, in the order they came, for BodyOf's search.
    std::vector<std::pair<const GameObject*, Rigidbody2D*>> liveBodies_;
    // Last step's: while it is this step's too and no collider or body came, a collider whose placement
    // version is as it was (a new parent anywhere up its chain changes it) moves with the same body.
    std::vector<std::pair<const GameObject*, Rigidbody2D*>> lastBodies_;
    std::vector<Pair>                                       now_;
    // Kept between steps too: this step's contacts by id, and the pairs that entered.
    std::vector<std::pair<int, int>>                         ids_;
    std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> entered_;

    void                Integrate(float dt);
    void                UpdateContacts();
    bool                GatherCandidates();
    void                FindPairs();
    const Candidate*    CandidateById(int id) const;
    void                CarryOrder();
    Rigidbody2D*        LiveBodyOf(const Collider2D& collider) const;
    const WorldShape2D* KeptShape(const Collider2D& collider, std::uint64_t round, std::size_t& at) const;
};

class Physics2D {
  public:
    static constexpr int kAllLayers = -1;

    // The top collider holding the world point: switched on, in an active object of the active scene,
    // in layerMask (bits of GameObject::layer), a trigger only while queriesHitTriggers. Top is the one
    // nearest the viewer (the lowest world z of its object), and among equals the most recently created.
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = kAllLayers);
    // Every such collider, top first.
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = kAllLayers);

    static Vector2 gravity() { return PhysicsWorld2D::Current().gravity; }
    static void    SetGravity(Vector2 g) { PhysicsWorld2D::Current().gravity = g; }
    static bool    queriesHitTriggers() { return PhysicsWorld2D::Current().queriesHitTriggers; }
    static void    SetQueriesHitTriggers(bool hit) { PhysicsWorld2D::Current().queriesHitTriggers = hit; }
};

}  // namespace fe
