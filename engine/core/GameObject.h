// GameObject: a named node of a scene with a tag, an active flag, a Transform and components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace fe {

class Scene;

class GameObject : public Object {
  public:
    GameObject(Scene& scene, std::string objectName);
    ~GameObject() override;

    Transform&       transform() { return *transform_; }
    const Transform& transform() const { return *transform_; }
    Scene&           scene() const { return *scene_; }

    std::string tag = "Untagged";
    int         layer = 0;

    bool activeSelf() const { return activeSelf_; }
    // Its own flag and every parent's; kept up to date by SetActive and SetParent, so reading it is free.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);
    bool CompareTag(std::string_view t) const { return tag == t; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the named handler on every behaviour of this object that bound it; true when one did.
    bool SendMessage(std::string_view message, std::optional<int> arg = std::nullopt);

    // Lookups in the active scene: active objects only, like a player would see them.
    static GameObject*              Find(std::string_view path);
    static GameObject*              FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  private:
    friend class Scene;
    friend class Transform;
    friend class ComponentIndex;
    Scene*                                  scene_;
    std::uint64_t                           order_ = 0;  // creation order in its scene; lookups go by it
    std::uint32_t                           nextSlot_ = 0;
    std::size_t                             index_ = 0;  // its entry in the scene's object list
    Transform*                              transform_ = nullptr;
    bool                                    activeSelf_ = true;
    bool                                    activeInHierarchy_ = true;
    bool                                    destroyed_ = false;
    bool                                    hasDeadComponents_ = false;  // for the scene's compaction
    int                                     uiBelow_ = 0;                // RectTransforms on it and below it
    std::vector<std::unique_ptr<Component>> components_;

    void Attach(std::unique_ptr<Component> component);
    // Adds to the count of RectTransforms held here and above.
    void CountUi(int delta);
    // Sets the cached flag of this subtree from the parent's; stops where nothing changes.
    void RefreshActiveInHierarchy(bool parentActive);
    void PropagateActive(bool nowActive);
};

// ---- templates ----

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes components");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T&   ref = *component;
    if constexpr (std::is_base_of_v<Behaviour, T>) ref.hooks_ = Behaviour::HooksOf<T>();
    Attach(std::move(component));
    return ref;
}

template <class T>
T* GameObject::GetComponent() const {
    if constexpr (requires { T::kKind; }) {
        static_assert(std::is_final_v<T>, "a component kind names exactly one type");
        for (const auto& c : components_)
            if (c->Kind() == T::kKind && !c->destroyed_) return static_cast<T*>(c.get());
    } else {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
    }
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : transform_->children())
        if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (T* found = t->gameObject().GetComponent<T>()) return found;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    transform_->Walk([&](Transform& t) {
        if (!includeInactive && !t.gameObject().activeInHierarchy()) return;
        for (const auto& c : t.gameObject().components_)
            if (auto* found = dynamic_cast<T*>(c.get()); found && !c->destroyed_) out.push_back(found);
    });
    return out;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

}  // namespace fe
