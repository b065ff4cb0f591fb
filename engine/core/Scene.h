// Scene: owns a tree of objects, runs their hooks in creation order and carries out deferred destroys.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace fe {

class Behaviour;

class Scene {
  public:
    explicit Scene(std::string sceneName);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }

    GameObject&                    CreateObject(std::string objectName, Transform* parent = nullptr);
    const std::vector<Transform*>& roots() const { return roots_; }
    std::size_t                    objectCount() const { return objects_.size(); }

    // While a build is open, Awake and OnEnable wait until it closes, so a component's Awake sees
    // the whole object it belongs to. Builds nest.
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();
    bool building() const { return buildDepth_ > 0; }

    // Deferred to the end of the frame once delaySeconds of scaled time have passed; the earliest wins.
    void Destroy(GameObject& object, float delaySeconds = 0);
    void Destroy(Component& component, float delaySeconds = 0);
    void DestroyImmediate(GameObject& object);

    GameObject*              Find(std::string_view path) const;
    GameObject*              FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType() const;
    template <class T>
    std::vector<T*> FindObjectsOfType() const;

    // Frame hooks, called by the frame loop.
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void RunEndOfFrame(double scaledTime);
    void BroadcastPause(bool paused);
    void BroadcastFocus(bool focused);
    void BroadcastQuit();

    // Moves a root object (with its subtree) into another scene, keeping its state.
    void MoveRootTo(GameObject& root, Scene& target);
    // Destroys every object at once (scene unload), survivors having been moved out first.
    void Clear();

  private:
    friend class GameObject;
    friend class Behaviour;
    friend class Transform;
    struct PendingDestroy {
        Ref<Object> target;
        double      due;
        bool        isObject;
    };

    std::string                              name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Transform*>                  roots_;
    std::vector<Behaviour*>                  behaviours_;
    std::vector<Component*>                  pendingAwake_;
    std::vector<PendingDestroy>              pendingDestroy_;
    int                                      buildDepth_ = 0;
    bool                                     needsCompact_ = false;

    void RegisterComponent(Component& component);
    void WakeComponent(Component& component);
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void Compact();
    void AddRoot(Transform& t);
    void RemoveRoot(Transform& t);
    void StartPending();
};

template <class T>
T* Scene::FindObjectOfType() const {
    for (const auto& o : objects_)
        if (!o->destroyed_ && o->activeInHierarchy())
            if (T* found = o->GetComponent<T>()) return found;
    return nullptr;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType() const {
    std::vector<T*> out;
    for (const auto& o : objects_)
        if (!o->destroyed_ && o->activeInHierarchy())
            for (const auto& c : o->components())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

}  // namespace fe
