// Scene: object ownership, the hook passes of the frame and deferred destroys.
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace fe {

Scene::Scene(std::string sceneName) : name_(std::move(sceneName)) {}

Scene::~Scene() {
    Clear();
}

GameObject& Scene::CreateObject(std::string objectName, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(objectName)));
    GameObject& go = *objects_.back();
    roots_.push_back(&go.transform());
    if (parent) go.transform().SetParent(parent, false);
    return go;
}

void Scene::AddRoot(Transform& t) {
    roots_.push_back(&t);
}

void Scene::RemoveRoot(Transform& t) {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), &t), roots_.end());
}

void Scene::RegisterComponent(Component& component) {
    if (auto* b = dynamic_cast<Behaviour*>(&component)) behaviours_.push_back(b);
    if (building())
        pendingAwake_.push_back(&component);
    else if (component.gameObject().activeInHierarchy())
        WakeComponent(component);
}

void Scene::WakeComponent(Component& component) {
    if (component.awoken_ || component.destroyed_) return;
    component.awoken_ = true;
    component.AwakeInternal();
}

void Scene::EndBuild() {
    if (buildDepth_ == 0 || --buildDepth_ > 0) return;
    // Waking can build more objects; those join the list and wake in turn.
    for (std::size_t i = 0; i < pendingAwake_.size(); ++i) {
        Component* c = pendingAwake_[i];
        if (!c->destroyed_ && c->gameObject().activeInHierarchy()) WakeComponent(*c);
    }
    pendingAwake_.clear();
}

void Scene::StartPending() {
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (b && !b->started_ && b->isActiveAndEnabled()) {
            b->started_ = true;
            b->Start();
        }
    }
}

void Scene::RunFixedUpdate() {
    StartPending();
    const std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Behaviour* b = behaviours_[i]; b && b->started_ && b->isActiveAndEnabled()) b->FixedUpdate();
}

void Scene::RunUpdate() {
    StartPending();
    const std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Behaviour* b = behaviours_[i]; b && b->started_ && b->isActiveAndEnabled()) b->Update();
}

void Scene::RunLateUpdate() {
    const std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Behaviour* b = behaviours_[i]; b && b->started_ && b->isActiveAndEnabled()) b->LateUpdate();
}

void Scene::BroadcastPause(bool paused) {
    const std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Behaviour* b = behaviours_[i]; b && b->isActiveAndEnabled()) b->OnApplicationPause(paused);
}

void Scene::BroadcastFocus(bool focused) {
    const std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Behaviour* b = behaviours_[i]; b && b->isActiveAndEnabled()) b->OnApplicationFocus(focused);
}

void Scene::BroadcastQuit() {
    const std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Behaviour* b = behaviours_[i]; b && b->isActiveAndEnabled()) b->OnApplicationQuit();
}

void Scene::Destroy(GameObject& object, float delaySeconds) {
    const double due = Time::time() + std::max(0.0f, delaySeconds);
    for (PendingDestroy& p : pendingDestroy_)
        if (p.target.get() == &object) {
            p.due = std::min(p.due, due);
            return;
        }
    pendingDestroy_.push_back({Ref<Object>(&object), due, true});
}

void Scene::Destroy(Component& component, float delaySeconds) {
    if (dynamic_cast<Transform*>(&component)) return;  // a transform goes only with its object
    const double due = Time::time() + std::max(0.0f, delaySeconds);
    for (PendingDestroy& p : pendingDestroy_)
        if (p.target.get() == &component) {
            p.due = std::min(p.due, due);
            return;
        }
    pendingDestroy_.push_back({Ref<Object>(&component), due, false});
}

void Scene::DestroyImmediate(GameObject& object) {
    DestroyNow(object);
    Compact();
}

void Scene::RunEndOfFrame(double scaledTime) {
    // Destroying can queue more destroys (OnDestroy handlers); those due now go in the same pass.
    for (std::size_t i = 0; i < pendingDestroy_.size(); ++i) {
        PendingDestroy& p = pendingDestroy_[i];
        if (!p.target) {
            p.due = -1;
            continue;
        }
        if (p.due > scaledTime + 1e-9) continue;
        Object* target = p.target.get();
        p.due = -1;
        if (p.isObject)
            DestroyNow(*static_cast<GameObject*>(target));
        else
            DestroyComponentNow(*static_cast<Component*>(target));
    }
    std::erase_if(pendingDestroy_, [](const PendingDestroy& p) { return p.due < 0; });
    Compact();
}

void Scene::DestroyComponentNow(Component& component) {
    if (component.destroyed_) return;
    if (component.awoken_ && component.gameObject().activeInHierarchy()) component.DisableInternal();
    if (component.awoken_) component.DestroyInternal();
    component.destroyed_ = true;
    component.life()->alive = false;
    for (Behaviour*& b : behaviours_)
        if (b == &component) b = nullptr;
    needsCompact_ = true;
}

void Scene::DestroyNow(GameObject& object) {
    if (object.destroyed_) return;
    if (object.activeInHierarchy()) {
        for (auto& c : object.components_)
            if (c->awoken_ && !c->destroyed_) c->DisableInternal();
    }
    for (auto& c : object.components_) {
        if (c->destroyed_) continue;
        if (c->awoken_) c->DestroyInternal();
        c->destroyed_ = true;
        c->life()->alive = false;
    }
    object.destroyed_ = true;
    object.life()->alive = false;
    const std::vector<Transform*> children = object.transform().children();
    for (Transform* child : children) DestroyNow(child->gameObject());

    Transform& t = object.transform();
    if (t.parent_) {
        auto& siblings = t.parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &t), siblings.end());
        t.parent_ = nullptr;
    } else {
        RemoveRoot(t);
    }
    for (Behaviour*& b : behaviours_)
        if (b && &b->gameObject() == &object) b = nullptr;
    needsCompact_ = true;
}

void Scene::Compact() {
    if (!needsCompact_) return;
    needsCompact_ = false;
    std::erase(behaviours_, nullptr);
    std::erase_if(pendingAwake_, [](Component* c) { return c->destroyed_; });
    for (auto& o : objects_)
        if (!o->destroyed_)
            std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return c->destroyed_; });
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
}

void Scene::Clear() {
    const std::vector<Transform*> roots = roots_;
    for (Transform* root : roots) DestroyNow(root->gameObject());
    for (auto& o : objects_) DestroyNow(*o);
    pendingDestroy_.clear();
    needsCompact_ = true;
    Compact();
}

void Scene::MoveRootTo(GameObject& root, Scene& target) {
    if (root.transform().parent() || &target == this) return;
    RemoveRoot(root.transform());
    target.roots_.push_back(&root.transform());
    root.transform().Walk([&](Transform& t) {
        GameObject& go = t.gameObject();
        go.scene_ = &target;
        auto it =
            std::find_if(objects_.begin(), objects_.end(), [&](const auto& p) { return p.get() == &go; });
        if (it != objects_.end()) {
            target.objects_.push_back(std::move(*it));
            objects_.erase(it);
        }
        for (Behaviour*& b : behaviours_)
            if (b && &b->gameObject() == &go) {
                target.behaviours_.push_back(b);
                b = nullptr;
            }
    });
    std::erase(behaviours_, nullptr);
}

GameObject* Scene::Find(std::string_view path) const {
    const bool rooted = !path.empty() && path.front() == '/';
    if (rooted) path.remove_prefix(1);
    const auto             slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (const auto& o : objects_) {
        if (o->destroyed_ || o->name != head || !o->activeInHierarchy()) continue;
        if (rooted && o->transform().parent()) continue;
        if (rest.empty()) return o.get();
        if (Transform* t = o->transform().Find(rest); t && t->gameObject().activeInHierarchy())
            return &t->gameObject();
    }
    return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view t) const {
    for (const auto& o : objects_)
        if (!o->destroyed_ && o->tag == t && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::FindAllWithTag(std::string_view t) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (!o->destroyed_ && o->tag == t && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

}  // namespace fe
