// GameObject: components, activation and messages.
#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace fe {

GameObject::GameObject(Scene& scene, std::string objectName)
    : scene_(&scene), order_(scene.nextObjectOrder_++) {
    name = std::move(objectName);
    components_.reserve(4);  // a transform and a few more, without growing the list on the way
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    Attach(std::move(t));
}

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->gameObject_ = this;
    component->slot_ = nextSlot_++;
    Component& c = *component;
    components_.push_back(std::move(component));
    if (c.Kind() == ComponentKind::RectTransform) CountUi(1);
    scene_->RegisterComponent(c);
}

void GameObject::CountUi(int delta) {
    for (Transform* t = transform_; t; t = t->parent_) t->gameObject().uiBelow_ += delta;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    const bool before = activeInHierarchy_;
    activeSelf_ = value;
    scene_->Reshaped(*this);
    const Transform* parent = transform_->parent();
    RefreshActiveInHierarchy(!parent || parent->gameObject().activeInHierarchy_);
    // The whole subtree reads its new state before any of its hooks run.
    if (before != activeInHierarchy_) PropagateActive(activeInHierarchy_);
}

void GameObject::RefreshActiveInHierarchy(bool parentActive) {
    const bool now = activeSelf_ && parentActive;
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    scene_->RelistObject(*this);
    for (Transform* child : transform_->children()) child->gameObject().RefreshActiveInHierarchy(now);
}

// Runs the enable or disable hooks over this subtree, skipping branches whose own flag keeps them off.
void GameObject::PropagateActive(bool nowActive) {
    if (destroyed_) return;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.destroyed_) continue;
        if (nowActive) {
            if (!c.awoken_) {
                if (!scene_->building()) scene_->WakeComponent(c);
            } else {
                c.EnableInternal();
            }
        } else if (c.awoken_) {
            c.DisableInternal();
            if (auto* b = dynamic_cast<Behaviour*>(&c)) b->StopAllCoroutines();
        }
    }
    const std::vector<Transform*> children = transform_->children();
    for (Transform* child : children)
        if (child->gameObject().activeSelf_) child->gameObject().PropagateActive(nowActive);
}

bool GameObject::SendMessage(std::string_view message, std::optional<int> arg) {
    // A handler may destroy this object at once; the shared life says when to stop reading it.
    const std::shared_ptr<detail::Life> alive = life();
    bool                                handled = false;
    for (std::size_t i = 0; alive->alive && i < components_.size(); ++i)
        if (auto* b = dynamic_cast<Behaviour*>(components_[i].get()); b && !b->destroyed_)
            handled = b->HandleEvent(message, arg) || handled;
    return handled;
}

GameObject* GameObject::Find(std::string_view path) {
    return SceneManager::GetActiveScene().Find(path);
}
GameObject* GameObject::FindWithTag(std::string_view t) {
    return SceneManager::GetActiveScene().FindWithTag(t);
}
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view t) {
    return SceneManager::GetActiveScene().FindAllWithTag(t);
}

}  // namespace fe
