// Physics2D: body integration, trigger contacts (sweep over x, then exact shape tests) and point queries.
#include "engine/physics/Physics2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace fe {
namespace {

bool InLayers(const GameObject& go, int layerMask) {
    if (layerMask == Physics2D::kAllLayers) return true;
    return go.layer >= 0 && go.layer < 32 && (static_cast<unsigned>(layerMask) >> go.layer & 1u) != 0;
}

struct Candidate {
    Collider2D*  collider;
    WorldShape2D shape;
    Rigidbody2D* body;
    int          id;
};

// Tells every switched-on behaviour of self's object that self began to touch other.
void NotifyEnter(Collider2D& self, Collider2D& other) {
    const Ref<Collider2D> selfRef(self), otherRef(other);
    GameObject&           go = self.gameObject();
    for (std::size_t i = 0; i < go.components().size(); ++i) {
        if (!selfRef || !otherRef) return;
        auto* b = dynamic_cast<Behaviour*>(go.components()[i].get());
        if (b && b->isActiveAndEnabled()) b->OnTriggerEnter2D(other);
    }
}

}  // namespace

void PhysicsWorld2D::Register(Collider2D& collider) {
    colliders_.emplace_back(collider);
}
void PhysicsWorld2D::Register(Rigidbody2D& body) {
    bodies_.emplace_back(body);
}

void PhysicsWorld2D::OnFixedStep() {
    Step(Time::fixedDeltaTime());
}

void PhysicsWorld2D::Step(float dt) {
    Integrate(dt);
    UpdateContacts();
}

void PhysicsWorld2D::Integrate(float dt) {
    const Scene&      active = SceneManager::GetActiveScene();
    const std::size_t count = bodies_.size();
    for (std::size_t i = 0; i < count && i < bodies_.size(); ++i) {
        Rigidbody2D* body = bodies_[i].get();
        if (!body || !body->simulated || !body->gameObject().activeInHierarchy()) continue;
        if (&body->gameObject().scene() != &active) continue;
        body->Step(dt, gravity);
    }
    std::erase_if(bodies_, [](const Ref<Rigidbody2D>& r) { return !r; });
}

void PhysicsWorld2D::UpdateContacts() {
    std::erase_if(colliders_, [](const Ref<Collider2D>& r) { return !r; });
    const Scene&           active = SceneManager::GetActiveScene();
    std::vector<Candidate> candidates;
    candidates.reserve(colliders_.size());
    for (const Ref<Collider2D>& ref : colliders_) {
        Collider2D* c = ref.get();
        if (!c->IsSimulated() || &c->gameObject().scene() != &active) continue;
        candidates.push_back({c, c->worldShape(), c->attachedRigidbody(), c->GetInstanceID()});
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return a.shape.bounds.x < b.shape.bounds.x; });

    struct Pair {
        int         lo, hi;
        Collider2D *a, *b;
    };
    std::vector<Pair> now;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const Candidate& a = candidates[i];
        const Rect&      ab = a.shape.bounds;
        for (std::size_t j = i + 1; j < candidates.size() && candidates[j].shape.bounds.x <= ab.x + ab.width;
             ++j) {
            const Candidate& b = candidates[j];
            const Rect&      bb = b.shape.bounds;
            if (!a.collider->isTrigger && !b.collider->isTrigger) continue;
            if (bb.y > ab.y + ab.height || ab.y > bb.y + bb.height) continue;
            if (&a.collider->gameObject() == &b.collider->gameObject() || (a.body && a.body == b.body))
                continue;
            if (!a.shape.Overlaps(b.shape)) continue;
            now.push_back(a.id < b.id ? Pair{a.id, b.id, a.collider, b.collider}
                                      : Pair{b.id, a.id, b.collider, a.collider});
        }
    }
    std::sort(now.begin(), now.end(),
              [](const Pair& x, const Pair& y) { return std::pair(x.lo, x.hi) < std::pair(y.lo, y.hi); });

    // Refs first: a handler may destroy or switch off colliders of the pairs still to come.
    std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> entered;
    std::vector<std::pair<int, int>>                         ids;
    ids.reserve(now.size());
    for (const Pair& p : now) {
        ids.emplace_back(p.lo, p.hi);
        if (!std::binary_search(contacts_.begin(), contacts_.end(), ids.back()))
            entered.emplace_back(*p.a, *p.b);
    }
    contacts_ = std::move(ids);
    for (auto& [a, b] : entered) {
        if (a && b) NotifyEnter(*a, *b);
        if (a && b) NotifyEnter(*b, *a);
    }
}

std::vector<Collider2D*> PhysicsWorld2D::OverlapPointAll(Vector2 point, int layerMask) const {
    const Scene& active = SceneManager::GetActiveScene();
    struct Hit {
        Collider2D* collider;
        float       z;
    };
    std::vector<Hit> hits;
    for (const Ref<Collider2D>& ref : colliders_) {
        Collider2D* c = ref.get();
        if (!c || !c->IsSimulated() || &c->gameObject().scene() != &active) continue;
        if (c->isTrigger && !queriesHitTriggers) continue;
        if (!InLayers(c->gameObject(), layerMask) || !c->OverlapPoint(point)) continue;
        hits.push_back({c, c->transform().position().z});
    }
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.z != b.z) return a.z < b.z;
        return a.collider->GetInstanceID() > b.collider->GetInstanceID();
    });
    std::vector<Collider2D*> out;
    out.reserve(hits.size());
    for (const Hit& h : hits) out.push_back(h.collider);
    return out;
}

Collider2D* PhysicsWorld2D::OverlapPoint(Vector2 point, int layerMask) const {
    const std::vector<Collider2D*> all = OverlapPointAll(point, layerMask);
    return all.empty() ? nullptr : all.front();
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    return PhysicsWorld2D::Current().OverlapPoint(point, layerMask);
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
    return PhysicsWorld2D::Current().OverlapPointAll(point, layerMask);
}

}  // namespace fe
