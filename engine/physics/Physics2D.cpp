// Physics2D: body integration, trigger contacts (sweep over x, then exact shape tests) and point queries.
#include "engine/physics/Physics2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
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
    // Kept in instance order, so that a step's candidates can be found by number.
    std::erase_if(colliders_, [](const Ref<Collider2D>& r) { return !r; });
    const auto at =
        std::upper_bound(colliders_.begin(), colliders_.end(), collider.GetInstanceID(),
                         [](int id, const Ref<Collider2D>& r) { return id < r.get()->GetInstanceID(); });
    colliders_.emplace(at, collider);
    membersChanged_ = true;
}
namespace {
template <class Entry>
auto FindById(std::vector<Entry>& list, int id) {
    return std::lower_bound(list.begin(), list.end(), id, [](const Entry& e, int n) { return e.id < n; });
}
}  // namespace

// A collider leaves before it is destroyed (its OnDisable runs first), so the list never holds a dead one.
// One that comes back starts unseen, so the next step tests it afresh.
void PhysicsWorld2D::SwitchedOn(Collider2D& collider) {
    const int  id = collider.GetInstanceID();
    const auto at = FindById(on_, id);
    if (at != on_.end() && at->collider == &collider) return;
    // The scene is read here and again whenever objects may have changed scenes since (or the active
    // scene is another): until then the object stays where it is now.
    const GameObject& object = collider.gameObject();
    OnCollider        entry{};
    entry.collider = &collider;
    entry.transform = &collider.transform();
    entry.object = &object;
    entry.id = id;
    entry.inScene = &object.scene() == contactScene_;
    shapes_.insert(shapes_.begin() + (at - on_.begin()), WorldShape2D{});
    on_.insert(at, entry);
}

void PhysicsWorld2D::SwitchedOff(Collider2D& collider) {
    const auto at = FindById(on_, collider.GetInstanceID());
    if (at == on_.end() || at->collider != &collider) return;
    shapes_.erase(shapes_.begin() + (at - on_.begin()));
    on_.erase(at);
    // The next step sees that it left, as it sees one that was destroyed.
    membersChanged_ = true;
}

void PhysicsWorld2D::Register(Rigidbody2D& body) {
    bodies_.emplace_back(body);
    membersChanged_ = true;  // colliders under it now move with it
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

namespace {
// The body a collider moves with: the nearest object up its chain that has one, and among the bodies of
// one object the first in the list. bodyOn(entry, object) gives the entry's body when it is on that object.
template <class Bodies, class BodyOn>
Rigidbody2D* NearestBody(const Collider2D& collider, const Bodies& bodies, BodyOn bodyOn) {
    for (const Transform* t = &collider.transform(); t; t = t->parent())
        for (const auto& entry : bodies)
            if (Rigidbody2D* body = bodyOn(entry, &t->gameObject())) return body;
    return nullptr;
}
}  // namespace

Rigidbody2D* PhysicsWorld2D::BodyOf(const Collider2D& collider) const {
    if (bodies_.empty()) return nullptr;
    return NearestBody(collider, bodies_, [](const Ref<Rigidbody2D>& ref, const GameObject* object) {
        Rigidbody2D* body = ref.get();
        return body && &body->gameObject() == object ? body : nullptr;
    });
}

// The colliders that take part in this step, each with its shape and whether it moved or changed;
// true when anything changed since the last step.
bool PhysicsWorld2D::GatherCandidates() {
    Scene& active = SceneManager::GetActiveScene();
    bool   changed = membersChanged_ || contactScene_ != &active;
    // Which scene each collider's object is in changes only by a move into or out of a scene; while
    // the active scene saw none (and is the one of the last step) the kept scenes hold.
    const bool rescene = contactScene_ != &active || sceneMoves_ != active.movesVersion();
    sceneMoves_ = active.movesVersion();
    contactScene_ = &active;
    candidates_.clear();
    // A collider whose transform chain, own numbers and body are as last step keeps its shape unmade.
    const std::uint64_t round = active.NewLookRound();
    // No handler runs during the gathering, so the bodies that live now live throughout it.
    liveBodies_.clear();
    for (const Ref<Rigidbody2D>& ref : bodies_)
        if (Rigidbody2D* body = ref.get()) liveBodies_.emplace_back(&body->gameObject(), body);
    // A body that came registers (membersChanged_); one that went is missing from the list.
    const bool rebody = membersChanged_ || liveBodies_ != lastBodies_;
    membersChanged_ = false;
    if (rebody) lastBodies_ = liveBodies_;
    // The colliders and their transforms lie apart in memory; each is fetched a few entries
    // ahead, so the waits for them overlap instead of coming one after another.
    constexpr std::size_t kAhead = 6;
    const std::size_t     count = on_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kAhead < count) {
            const OnCollider& ahead = on_[i + kAhead];
            __builtin_prefetch(&ahead.collider->isTrigger);
            ahead.transform->PrefetchPlacement();
        }
        OnCollider&       entry = on_[i];
        Collider2D* const c = entry.collider;
        if (rescene) entry.inScene = &entry.object->scene() == &active;
        if (!entry.inScene) {
            changed |= entry.listed;
            entry.listed = false;
            continue;
        }
        const std::uint64_t placement = entry.transform->PlacementVersion(round);
        const bool          same = entry.listed && entry.placement == placement;
        const Rigidbody2D*  body = same && !rebody       ? entry.body
                                   : liveBodies_.empty() ? nullptr
                                                         : LiveBodyOf(*c);
        if (body && !body->simulated) {
            changed |= entry.listed;
            entry.listed = false;
            continue;
        }
        const Vector2 size = c->ShapeSize();
        const int     bodyId = body ? body->GetInstanceID() : 0;
        bool          moved = !entry.listed || entry.bodyId != bodyId || entry.trigger != c->isTrigger;
        WorldShape2D& seen = shapes_[i];
        if (moved || !same || !SameBits(entry.offset, c->offset) || !SameBits(entry.size, size)) {
            const WorldShape2D shape = c->worldShape();
            moved |= !(seen == shape);
            seen = shape;
            entry.placement = placement;
            entry.offset = c->offset;
            entry.size = size;
            entry.bodyId = bodyId;
            entry.trigger = c->isTrigger;
            entry.listed = true;
        }
        entry.body = body;
        changed |= moved;
        candidates_.push_back({c, entry.object, &seen, bodyId, entry.id, moved, c->isTrigger});
    }
    return changed;
}

// BodyOf over this step's living bodies, whose objects are noted beside them.
Rigidbody2D* PhysicsWorld2D::LiveBodyOf(const Collider2D& collider) const {
    return NearestBody(collider, liveBodies_,
                       [](const std::pair<const GameObject*, Rigidbody2D*>& entry, const GameObject* object) {
                           return entry.first == object ? entry.second : nullptr;
                       });
}

const PhysicsWorld2D::Candidate* PhysicsWorld2D::CandidateById(int id) const {
    const auto it = std::lower_bound(candidates_.begin(), candidates_.end(), id,
                                     [](const Candidate& c, int n) { return c.id < n; });
    return it != candidates_.end() && it->id == id ? &*it : nullptr;
}

// The overlapping pairs of this step, into now_: a pair of two colliders that did not change keeps its
// state from the last step; every pair with a changed collider is tested afresh.
void PhysicsWorld2D::FindPairs() {
    now_.clear();
    // The contacts are in order of their lower ids, as the candidates are of theirs: one walk finds
    // the lower sides.
    std::size_t at = 0;
    for (const auto& [lo, hi] : contacts_) {
        while (at < candidates_.size() && candidates_[at].id < lo) ++at;
        const Candidate* a = at < candidates_.size() && candidates_[at].id == lo ? &candidates_[at] : nullptr;
        const Candidate* b = a && !a->moved ? CandidateById(hi) : nullptr;
        if (b && !b->moved) now_.push_back({lo, hi, a->collider, b->collider});
    }
    const std::size_t kept = now_.size();

    // The left edges sit beside the indices, so the sort and the searches read no candidate. The order
    // is kept from step to step: few edges pass one another between two steps (colliders fall straight
    // down), so mending last step's order costs a walk, where sorting afresh costs a sort.
    const std::size_t n = candidates_.size();
    CarryOrder();
    float widest = 0;
    // A collider that did not move has the bounds and the trigger switch its entry holds (a newcomer
    // always counts as moved).
    for (LeftEdge& e : byLeft_) {
        const Candidate& c = candidates_[e.index];
        if (c.moved) {
            const Rect& bounds = c.shape->bounds;
            e.x = bounds.x;
            e.right = bounds.x + bounds.width;
            e.bottom = bounds.y;
            e.top = bounds.y + bounds.height;
            e.width = bounds.width;
            e.trigger = c.trigger;
        }
        widest = std::max(widest, e.width);
    }
    const auto  byX = [](const LeftEdge& x, const LeftEdge& y) { return x.x < y.x; };
    std::size_t shifts = 0;  // an order far from right is sorted instead
    const auto  limit = 4 * n;
    for (std::size_t i = 1; i < n && shifts <= limit; ++i)
        for (std::size_t j = i; j > 0 && byX(byLeft_[j], byLeft_[j - 1]) && shifts <= limit; --j, ++shifts)
            std::swap(byLeft_[j], byLeft_[j - 1]);
    if (shifts > limit) std::sort(byLeft_.begin(), byLeft_.end(), byX);

    for (const Candidate& a : candidates_) {
        if (!a.moved) continue;
        const Rect& ab = a.shape->bounds;
        // Every collider whose left edge lies within reach of this one's bounds (a little more, so the
        // rounding of the subtraction never leaves one out; the exact test follows).
        const float reach = ab.x - widest * 1.0001f - 1e-4f;
        auto        it = std::lower_bound(byLeft_.begin(), byLeft_.end(), reach,
                                          [](const LeftEdge& e, float x) { return e.x < x; });
        const bool  aTrigger = a.trigger;
        const float aRight = ab.x + ab.width, aTop = ab.y + ab.height;
        // The bounds tests read the edges alone; only a collider whose bounds meet is looked at.
        for (; it != byLeft_.end() && it->x <= aRight; ++it) {
            if (!aTrigger && !it->trigger) continue;
            if (it->right < ab.x) continue;
            if (it->bottom > aTop || ab.y > it->top) continue;
            const Candidate& b = candidates_[it->index];
            if (&b == &a || (b.moved && b.id < a.id)) continue;  // a pair of two changed ones counts once
            if (a.object == b.object || (a.bodyId && a.bodyId == b.bodyId)) continue;
            if (!a.shape->Overlaps(*b.shape)) continue;
            now_.push_back(a.id < b.id ? Pair{a.id, b.id, a.collider, b.collider}
                                       : Pair{b.id, a.id, b.collider, a.collider});
        }
    }
    // The kept pairs are in order already and none of the new ones is among them.
    const auto before = [](const Pair& x, const Pair& y) {
        return std::pair(x.lo, x.hi) < std::pair(y.lo, y.hi);
    };
    const auto middle = now_.begin() + static_cast<std::ptrdiff_t>(kept);
    std::sort(middle, now_.end(), before);
    std::inplace_merge(now_.begin(), middle, now_.end(), before);
}

// Carries last step's order over to this step's candidates when they are not the same ones: an entry
// of a collider still taking part moves to its new index, those of colliders gone drop out and the
// newcomers go last, for the mending walk to put in place. So a collider coming or going costs a walk,
// not a sort.
void PhysicsWorld2D::CarryOrder() {
    const std::size_t n = candidates_.size();
    const std::size_t last = lastIds_.size();  // byLeft_ holds the indices of last step's candidates
    bool              same = last == n;
    for (std::size_t i = 0; same && i < n; ++i) same = lastIds_[i] == candidates_[i].id;
    if (same) return;
    // Both lists are in id order: one walk over the two finds where each old index went. The
    // newcomers' indices follow the old ones.
    constexpr std::uint32_t kGone = ~std::uint32_t{0};
    moveTo_.assign(last, kGone);
    for (std::size_t i = 0, j = 0; j < n;) {
        if (i < last && lastIds_[i] < candidates_[j].id) {
            ++i;
            continue;
        }
        if (i < last && lastIds_[i] == candidates_[j].id)
            moveTo_[i++] = static_cast<std::uint32_t>(j);
        else
            moveTo_.push_back(static_cast<std::uint32_t>(j));
        ++j;
    }
    std::size_t kept = 0;
    for (std::size_t k = 0; k < byLeft_.size(); ++k) {
        const std::uint32_t to = moveTo_[byLeft_[k].index];
        if (to == kGone) continue;
        byLeft_[kept] = byLeft_[k];
        byLeft_[kept++].index = to;
    }
    byLeft_.resize(kept);
    for (std::size_t k = last; k < moveTo_.size(); ++k) byLeft_.push_back({0, 0, 0, 0, 0, moveTo_[k], false});
    lastIds_.resize(n);
    for (std::size_t j = 0; j < n; ++j) lastIds_[j] = candidates_[j].id;
}

void PhysicsWorld2D::UpdateContacts() {
    if (!GatherCandidates()) return;  // nothing moved or changed: the same contacts, nothing entered
    FindPairs();

    // Refs first: a handler may destroy or switch off colliders of the pairs still to come.
    entered_.clear();
    ids_.clear();
    for (const Pair& p : now_) {
        ids_.emplace_back(p.lo, p.hi);
        if (!std::binary_search(contacts_.begin(), contacts_.end(), ids_.back()))
            entered_.emplace_back(*p.a, *p.b);
    }
    contacts_.swap(ids_);
    // Handlers may run a step of their own (a test does); the list they would overwrite is ours.
    std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> entered;
    entered.swap(entered_);
    for (auto& [a, b] : entered) {
        if (a && b) NotifyEnter(*a, *b);
        if (a && b) NotifyEnter(*b, *a);
    }
    entered.clear();
    if (entered_.empty()) entered_.swap(entered);  // keep the storage for the next step
}

// The shape the last step made of a collider, while its transform chain and its own numbers are as
// they were then (the same numbers make the same shape); null when it must be made afresh. at walks
// on_ alongside the callers' walk in id order.
const WorldShape2D* PhysicsWorld2D::KeptShape(const Collider2D& collider, std::uint64_t round,
                                              std::size_t& at) const {
    const int id = collider.GetInstanceID();
    while (at < on_.size() && on_[at].id < id) ++at;
    if (at == on_.size() || on_[at].collider != &collider) return nullptr;
    const OnCollider& entry = on_[at];
    if (!entry.listed || entry.placement != entry.transform->PlacementVersion(round)) return nullptr;
    if (!SameBits(entry.offset, collider.offset) || !SameBits(entry.size, collider.ShapeSize()))
        return nullptr;
    return &shapes_[at];
}

std::vector<Collider2D*> PhysicsWorld2D::OverlapPointAll(Vector2 point, int layerMask) const {
    Scene& active = SceneManager::GetActiveScene();
    struct Hit {
        Collider2D* collider;
        float       z;
    };
    std::vector<Hit>    hits;
    const std::uint64_t round = active.NewLookRound();
    std::size_t         at = 0;
    for (const Ref<Collider2D>& ref : colliders_) {
        Collider2D* c = ref.get();
        if (!c || !c->IsSimulated() || &c->gameObject().scene() != &active) continue;
        if (c->isTrigger && !queriesHitTriggers) continue;
        if (!InLayers(c->gameObject(), layerMask)) continue;
        const WorldShape2D* kept = KeptShape(*c, round, at);
        if (kept ? !kept->Contains(point) : !c->OverlapPoint(point)) continue;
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
