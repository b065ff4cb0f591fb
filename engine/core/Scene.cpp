// Scene: object ownership, the hook passes of the frame and deferred destroys.
#include "engine/core/Scene.h"

#include <algorithm>
#include <cassert>
#include <limits>

#include "engine/core/Time.h"

namespace fe {
namespace {
// Shape numbers for every scene come from one sequence, so that none is ever handed out twice.
std::uint64_t g_lastShapeVersion = 0;
}  // namespace

Scene::Scene(std::string sceneName) : name_(std::move(sceneName)) {
    UiReshaped();
    movesVersion_ = ++g_lastShapeVersion;
}

void Scene::UiReshaped() {
    uiShapeVersion_ = ++g_lastShapeVersion;
    uiLayoutVersion_ = uiShapeVersion_;
}

void Scene::UiRelaidOut() {
    uiLayoutVersion_ = ++g_lastShapeVersion;
}

Scene::~Scene() {
    Clear();
}

GameObject& Scene::CreateObject(std::string objectName, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(objectName)));
    GameObject& go = *objects_.back();
    go.index_ = objects_.size() - 1;
    roots_.push_back(&go.transform());
    if (parent) go.transform().SetParent(parent, false);
    return go;
}

void Scene::AddRoot(Transform& t) {
    roots_.push_back(&t);
    Reshaped(t.gameObject());
}

// A root is in the list once; mostly it is one just made, at the end.
void Scene::RemoveRoot(Transform& t) {
    Reshaped(t.gameObject());
    if (const auto at = std::find(roots_.rbegin(), roots_.rend(), &t); at != roots_.rend())
        roots_.erase(std::next(at).base());
}

void Scene::RegisterComponent(Component& component) {
    index_.Add(component);
    Reshaped(component.gameObject());
    if (component.IsBehaviour()) {
        auto& b = static_cast<Behaviour&>(component);
        b.order_ = nextOrder_++;
    }
    if (building())
        pendingAwake_.push_back(&component);
    else if (component.gameObject().activeInHierarchy())
        WakeComponent(component);
}

void Scene::WakeComponent(Component& component) {
    if (component.awoken_ || component.destroyed_) return;
    component.awoken_ = true;
    if (component.IsBehaviour()) Relist(static_cast<Behaviour&>(component));
    component.AwakeInternal();
}

void Scene::EndBuild() {
    if (buildDepth_ == 0 || --buildDepth_ > 0) return;
    // Waking can build more objects; those join the list and wake in turn.
    BeginPass();
    for (std::size_t i = 0; i < pendingAwake_.size(); ++i) {
        Component* c = pendingAwake_[i];
        if (!c->destroyed_ && c->gameObject().activeInHierarchy()) WakeComponent(*c);
    }
    pendingAwake_.clear();
    EndPass();
}

void Scene::EndPass() {
    if (passDepth_ > 0 && --passDepth_ == 0) {
        TidyLists();
        Compact();
    }
}

namespace {
template <class Entries>
auto FirstFrom(Entries& items, std::uint64_t order) {
    return std::lower_bound(items.begin(), items.end(), order,
                            [](const auto& e, std::uint64_t o) { return e.order < o; });
}
}  // namespace

// Mostly a behaviour just made, which goes last, or one switched back on, which finds its own hole.
void Scene::PassList::Insert(Behaviour& b) {
    if (items.empty() || items.back().order < b.order_) {
        items.push_back({b.order_, &b});
        return;
    }
    const auto at = FirstFrom(items, b.order_);
    if (at != items.end() && at->order == b.order_) {
        if (!at->behaviour) --holes;
        at->behaviour = &b;
        return;
    }
    items.insert(at, {b.order_, &b});
    ++edits;
}

void Scene::PassList::Erase(const Behaviour& b) {
    const auto at = FirstFrom(items, b.order_);
    if (at == items.end() || at->behaviour != &b) return;
    at->behaviour = nullptr;
    ++holes;
}

void Scene::PassList::CloseHoles() {
    if (holes < 16 || holes * 2 < items.size()) return;
    std::erase_if(items, [](const Entry& e) { return !e.behaviour; });
    holes = 0;
    ++edits;
}

void Scene::TidyLists() {
    if (passDepth_ > 0) return;
    for (PassList* list : {&live_, &toStart_, &fixedUpdate_, &update_, &lateUpdate_}) list->CloseHoles();
}

// Visits the list in creation order, up to (not including) orderLimit. A visit may change the list;
// the walk then finds its place again by order, so an entry added after the current one is still
// visited and one taken out is not.
constexpr std::size_t kWalkAhead = 4;

template <class F>
void Scene::Walk(PassList& list, std::uint64_t orderLimit, F&& visit) {
    std::uint64_t edits = list.edits;
    std::uint64_t next = 0;
    for (std::size_t i = 0;;) {
        if (list.edits != edits) {
            edits = list.edits;
            i = static_cast<std::size_t>(FirstFrom(list.items, next) - list.items.begin());
        }
        if (i >= list.items.size()) return;
        // The behaviours lie apart in memory: the one a few places ahead is fetched while this one runs.
        if (i + kWalkAhead < list.items.size())
            if (const Behaviour* ahead = list.items[i + kWalkAhead].behaviour) __builtin_prefetch(ahead);
        const PassList::Entry e = list.items[i++];
        if (e.order >= orderLimit) return;
        next = e.order + 1;
        if (e.behaviour) visit(*e.behaviour);
    }
}

void Scene::Relist(Behaviour& b) {
    const bool live = b.LiveNow();
    if (live == b.listed_) return;
    b.listed_ = live;
    Reshaped(b.gameObject());
    const auto apply = [&](PassList& list) { live ? list.Insert(b) : list.Erase(b); };
    apply(live_);
    if (!b.started_) apply(toStart_);
    if (b.hooks_ & Behaviour::kFixedUpdate) apply(fixedUpdate_);
    if ((b.hooks_ & Behaviour::kUpdate) && !b.updateAsleep_) apply(update_);
    if (b.hooks_ & Behaviour::kLateUpdate) apply(lateUpdate_);
    if (!live) TidyLists();
}

void Scene::RelistUpdate(Behaviour& b) {
    if (!b.listed_ || !(b.hooks_ & Behaviour::kUpdate)) return;
    if (b.updateAsleep_) {
        update_.Erase(b);
        TidyLists();
    } else {
        update_.Insert(b);
    }
}

void Scene::RelistObject(GameObject& object) {
    Reshaped(object);
    for (const auto& c : object.components_)
        if (c->IsBehaviour()) Relist(static_cast<Behaviour&>(*c));
}

void Scene::Unlist(Behaviour& b) {
    if (!b.listed_) return;
    b.listed_ = false;
    Reshaped(b.gameObject());
    for (PassList* list : {&live_, &toStart_, &fixedUpdate_, &update_, &lateUpdate_}) list->Erase(b);
    TidyLists();
}

void Scene::StartPending() {
    Walk(toStart_, std::numeric_limits<std::uint64_t>::max(), [this](Behaviour& b) {
        toStart_.Erase(b);
        b.started_ = true;
        b.Start();
    });
}

// Behaviours added during a pass wait for the next one; entries destroyed meanwhile are skipped.
void Scene::RunHookPass(PassList& list, void (Behaviour::*hook)(), bool startFirst) {
    BeginPass();
    if (startFirst) StartPending();
    Walk(list, nextOrder_, [hook](Behaviour& b) {
        assert(b.LiveNow());
        if (b.started_) (b.*hook)();
    });
    EndPass();
}

void Scene::RunFixedUpdate() {
    RunHookPass(fixedUpdate_, &Behaviour::FixedUpdate, true);
}

void Scene::RunUpdate() {
    RunHookPass(update_, &Behaviour::Update, true);
}

void Scene::RunLateUpdate() {
    RunHookPass(lateUpdate_, &Behaviour::LateUpdate, false);
}

void Scene::BroadcastPause(bool paused) {
    BeginPass();
    Walk(live_, nextOrder_, [paused](Behaviour& b) { b.OnApplicationPause(paused); });
    EndPass();
}

void Scene::BroadcastFocus(bool focused) {
    BeginPass();
    Walk(live_, nextOrder_, [focused](Behaviour& b) { b.OnApplicationFocus(focused); });
    EndPass();
}

void Scene::BroadcastQuit() {
    BeginPass();
    Walk(live_, nextOrder_, [](Behaviour& b) { b.OnApplicationQuit(); });
    EndPass();
}

void Scene::QueueDestroy(Object& target, float delaySeconds, bool isObject) {
    const double due = Time::time() + std::max(0.0f, delaySeconds);
    // The target knows its entry; an entry of another scene, or one let go since, is no match.
    if (const std::size_t slot = target.destroySlot_; slot < pendingDestroy_.size()) {
        PendingDestroy& p = pendingDestroy_[slot];
        if (p.target.get() == &target) {
            p.due = std::min(p.due, due);
            return;
        }
    }
    target.destroySlot_ = static_cast<std::uint32_t>(pendingDestroy_.size());
    pendingDestroy_.push_back({Ref<Object>(&target), due, isObject});
}

void Scene::Destroy(GameObject& object, float delaySeconds) {
    QueueDestroy(object, delaySeconds, true);
}

void Scene::Destroy(Component& component, float delaySeconds) {
    if (dynamic_cast<Transform*>(&component)) return;  // a transform goes only with its object
    QueueDestroy(component, delaySeconds, false);
}

void Scene::DestroyImmediate(GameObject& object) {
    DestroyNow(object);
    Compact();
}

void Scene::RunEndOfFrame(double scaledTime) {
    BeginPass();
    // Destroying can queue more destroys (OnDestroy handlers); those due now go in the same pass.
    for (std::size_t i = 0; i < pendingDestroy_.size(); ++i) {
        PendingDestroy& p = pendingDestroy_[i];
        if (!p.target) {
            p.due = -1;
            continue;
        }
        if (p.due > scaledTime + 1e-9) continue;
        Object*    target = p.target.get();
        const bool isObject = p.isObject;
        p.due = -1;  // before the hooks run: they may queue more and move the list
        if (isObject)
            DestroyNow(*static_cast<GameObject*>(target));
        else
            DestroyComponentNow(*static_cast<Component*>(target));
    }
    // The entries left know their new places.
    if (std::erase_if(pendingDestroy_, [](const PendingDestroy& p) { return p.due < 0; }) > 0)
        for (std::size_t i = 0; i < pendingDestroy_.size(); ++i)
            if (Object* target = pendingDestroy_[i].target.get())
                target->destroySlot_ = static_cast<std::uint32_t>(i);
    EndPass();
}

void Scene::DestroyComponentNow(Component& component) {
    if (component.destroyed_) return;
    if (component.awoken_ && component.gameObject().activeInHierarchy()) component.DisableInternal();
    if (component.awoken_) component.DestroyInternal();
    component.destroyed_ = true;
    index_.Remove(component);
    Reshaped(component.gameObject());
    if (component.Kind() == ComponentKind::RectTransform) component.gameObject().CountUi(-1);
    if (component.IsBehaviour()) Relist(static_cast<Behaviour&>(component));
    component.MarkDead();
    GameObject& owner = component.gameObject();
    if (!owner.hasDeadComponents_) {
        owner.hasDeadComponents_ = true;
        withDeadComponents_.push_back(&owner);
    }
    needsCompact_ = true;
}

// Each object is visited once and no list is searched per object, so destroying a subtree costs what
// it holds. The flag goes up before the hooks, so a hook that destroys the object again, or tries to
// reparent it, does nothing; Refs read empty once its hooks have run.
void Scene::DestroyNow(GameObject& object, bool unlink) {
    if (object.destroyed_) return;
    object.destroyed_ = true;
    dead_.push_back(&object);
    Reshaped(object);
    if (object.activeInHierarchy()) {
        for (std::size_t i = 0; i < object.components_.size(); ++i) {
            Component& c = *object.components_[i];
            if (c.awoken_ && !c.destroyed_) c.DisableInternal();
        }
    }
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.destroyed_) continue;
        if (c.awoken_) c.DestroyInternal();
        c.destroyed_ = true;
        index_.Remove(c);
        if (c.IsBehaviour()) Relist(static_cast<Behaviour&>(c));
        c.MarkDead();
    }
    object.MarkDead();

    // Children go with it, by index: a child's hooks may add to or take from the lists below it. They
    // leave this list all at once afterwards.
    Transform& t = object.transform();
    for (std::size_t i = 0; i < t.children_.size(); ++i) DestroyNow(t.children_[i]->gameObject(), false);
    t.children_.clear();

    if (unlink) {
        if (t.parent_) {
            // What it held of the UI leaves its parents' counts with it.
            for (Transform* p = t.parent_; p; p = p->parent_) p->gameObject().uiBelow_ -= object.uiBelow_;
            auto& siblings = t.parent_->children_;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), &t), siblings.end());
        } else {
            RemoveRoot(t);
        }
    }
    t.parent_ = nullptr;
    needsCompact_ = true;
}

// Costs what died: the dead objects know their places in the object list, which closes its gaps
// only once they make up half of it.
void Scene::Compact() {
    if (!needsCompact_ || passDepth_ > 0) return;
    needsCompact_ = false;
    if (!pendingAwake_.empty())
        std::erase_if(pendingAwake_, [](const Component* c) { return c->destroyed_; });
    for (GameObject* o : withDeadComponents_)
        if (!o->destroyed_) {
            o->hasDeadComponents_ = false;
            std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return c->destroyed_; });
        }
    withDeadComponents_.clear();
    for (std::size_t i = 0; i < dead_.size(); ++i) {  // by index: a destructor may add to it
        objects_[dead_[i]->index_].reset();
        ++holes_;
    }
    dead_.clear();
    if (holes_ >= 16 && holes_ * 2 >= objects_.size()) {
        std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o; });
        for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->index_ = i;
        holes_ = 0;
    }
}

void Scene::Clear() {
    BeginPass();
    // By index over the roots: an OnDestroy that makes an object adds a root (or a child of a dying
    // object), and that one goes too, until nothing lives.
    for (std::size_t i = 0; i < roots_.size(); ++i) DestroyNow(roots_[i]->gameObject(), false);
    roots_.clear();
    for (std::size_t i = 0; i < objects_.size(); ++i)
        if (objects_[i] && !objects_[i]->destroyed_) DestroyNow(*objects_[i], false);
    roots_.clear();
    pendingDestroy_.clear();
    pendingAwake_.clear();
    needsCompact_ = true;
    EndPass();
}

void Scene::MoveRootTo(GameObject& root, Scene& target) {
    if (root.transform().parent() || &target == this || root.destroyed_) return;
    RemoveRoot(root.transform());
    movesVersion_ = ++g_lastShapeVersion;
    target.movesVersion_ = ++g_lastShapeVersion;
    target.roots_.push_back(&root.transform());
    target.Reshaped(root);
    root.transform().Walk([&](Transform& t) {
        t.gameObject().scene_ = &target;
        t.placement_.round = 0;  // the rounds it saw were the other scene's
    });
    const auto moved = [&target](const GameObject& go) { return go.scene_ == &target; };
    // One walk over the object list; the entries left behind are empty until this scene compacts.
    std::vector<Behaviour*> movedBehaviours;
    for (auto& o : objects_)
        if (o && moved(*o)) {
            for (const auto& c : o->components_) {
                index_.Remove(*c);
                if (c->IsBehaviour() && !c->destroyed_)
                    movedBehaviours.push_back(static_cast<Behaviour*>(c.get()));
            }
            o->order_ = target.nextObjectOrder_++;
            for (const auto& c : o->components_)
                if (!c->destroyed_) target.index_.Add(*c);
            o->index_ = target.objects_.size();
            target.objects_.push_back(std::move(o));
            ++holes_;
        }
    // Moved behaviours run after the target's own, in the order they had here.
    std::sort(movedBehaviours.begin(), movedBehaviours.end(),
              [](const Behaviour* a, const Behaviour* b) { return a->order_ < b->order_; });
    for (Behaviour* b : movedBehaviours) {
        Unlist(*b);
        b->order_ = target.nextOrder_++;
        target.Relist(*b);
    }
    // A delayed destroy goes with the object.
    for (PendingDestroy& p : pendingDestroy_) {
        Object* obj = p.target.get();
        if (!obj || p.due < 0) continue;
        const GameObject& go =
            p.isObject ? *static_cast<GameObject*>(obj) : static_cast<Component*>(obj)->gameObject();
        if (!moved(go)) continue;
        obj->destroySlot_ = static_cast<std::uint32_t>(target.pendingDestroy_.size());
        target.pendingDestroy_.push_back(p);
        p.target.reset();
    }
    needsCompact_ = true;
    Compact();
}

GameObject* Scene::Find(std::string_view path) const {
    const bool rooted = !path.empty() && path.front() == '/';
    if (rooted) path.remove_prefix(1);
    const auto             slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (const auto& o : objects_) {
        if (!LiveEntry(o) || o->name != head) continue;
        if (rooted && o->transform().parent()) continue;
        if (rest.empty()) return o.get();
        if (Transform* t = o->transform().Find(rest); t && t->gameObject().activeInHierarchy())
            return &t->gameObject();
    }
    return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view t) const {
    for (const auto& o : objects_)
        if (LiveEntry(o) && o->tag == t) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::FindAllWithTag(std::string_view t) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (LiveEntry(o) && o->tag == t) out.push_back(o.get());
    return out;
}

}  // namespace fe
