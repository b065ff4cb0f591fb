// Component and Behaviour: what objects are made of, and the hooks the frame loop calls.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace fe {

class GameObject;
class Transform;
class Collider2D;

// The few component types that lookups ask for on every object of a frame's walks (the layout and the
// raycast of the UI, the main camera) answer their kind without a dynamic_cast: GetComponent of such a type
// compares a number. Only final types have a kind, so a match is exactly that type.
enum class ComponentKind : std::uint8_t {
    Other,
    RectTransform,
    Canvas,
    CanvasScaler,
    GraphicRaycaster,
    RectMask2D,
    Camera
};
class Routine;
class RoutineHandle;

class Component : public Object {
  public:
    ~Component() override;

    GameObject&        gameObject() const { return *gameObject_; }
    Transform&         transform() const;
    const std::string& tag() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

  private:
    friend class GameObject;
    friend class Scene;
    friend class ComponentIndex;
    GameObject*   gameObject_ = nullptr;
    std::uint32_t slot_ = 0;           // its place among its object's components, in attach order
    std::size_t   bucket_ = SIZE_MAX;  // in its scene's component index

  protected:
    bool awoken_ = false;
    bool destroyed_ = false;

    // Called once when the component is attached and its object is active (after the build that made it).
    virtual void AwakeInternal() {}
    virtual void EnableInternal() {}
    virtual void DisableInternal() {}
    virtual void DestroyInternal() {}
    virtual bool IsBehaviour() const { return false; }

  public:
    virtual ComponentKind Kind() const { return ComponentKind::Other; }
};

class Behaviour : public Component {
  public:
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled, awake, not destroyed and in an active object; kept up to date by the scene.
    bool isActiveAndEnabled() const { return listed_; }

    // Hooks, in the order the frame loop calls them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The app went to the background (true) or came back (false): the window minimised or restored.
    virtual void OnApplicationPause(bool /*paused*/) {}
    // The app lost (false) or regained (true) the input focus.
    virtual void OnApplicationFocus(bool /*focused*/) {}
    // The run ends (the window closed, or the last frame of a headless run); the store is committed after.
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}

    // Routines started here are owned here: they stop when this object is deactivated or destroyed.
    // Started at once: the routine runs until its first wait before this returns.
    RoutineHandle StartCoroutine(Routine routine, std::string_view name = {});
    // Stops the routine of that name that is running, then starts this one.
    RoutineHandle RestartCoroutine(std::string_view name, Routine routine);
    void          StopCoroutine(const RoutineHandle& handle);
    void          StopCoroutine(std::string_view name);
    void          StopAllCoroutines();

    // Named handlers for animation events and messages ("EndAnimGamField", with an optional int).
    void BindEvent(std::string name, std::function<void(std::optional<int>)> handler);
    bool HandleEvent(std::string_view name, std::optional<int> arg);

    // The frame hooks a behaviour class overrides; a pass calls only the behaviours that have its hook.
    enum Hook : unsigned { kFixedUpdate = 1u, kUpdate = 2u, kLateUpdate = 4u, kAllHooks = 7u };
    template <class T>
    static constexpr unsigned HooksOf();

  protected:
    // A behaviour whose Update has nothing to do until something it reads changes can leave the update
    // pass, and must come back (WakeUpdate) on every such change; a board of pieces at rest then costs
    // the frame nothing. The other hooks are untouched, and so is the place in the pass: a behaviour
    // woken during the update pass is still called in it when its turn has not come yet.
    void SleepUpdate();
    void WakeUpdate() {
        if (updateAsleep_) SetUpdateAsleep(false);
    }
    bool updateAsleep() const { return updateAsleep_; }

  private:
    friend class Scene;
    friend class GameObject;
    bool          enabled_ = true;
    bool          started_ = false;
    bool          listed_ = false;  // active and enabled, and so in its scene's pass lists
    bool          updateAsleep_ = false;
    unsigned      hooks_ = kAllHooks;
    std::uint64_t order_ = 0;  // creation order within its scene; the passes run in this order
    // A behaviour binds a handful of handlers at most: a list costs one allocation where a map costs one
    // per handler, and a search by name needs no string made for it.
    std::vector<std::pair<std::string, std::function<void(std::optional<int>)>>> events_;

    bool LiveNow() const;  // what isActiveAndEnabled reads, worked out afresh
    void SetUpdateAsleep(bool asleep);
    void AwakeInternal() override;
    void EnableInternal() override;
    void DisableInternal() override;
    void DestroyInternal() override;
    bool IsBehaviour() const override { return true; }
};

// A hook counts as overridden unless the class plainly inherits the empty one (an override that cannot
// be named from here is still an override).
template <class T>
constexpr unsigned Behaviour::HooksOf() {
    unsigned hooks = 0;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>; })
        hooks |= kFixedUpdate;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>; })
        hooks |= kUpdate;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>; })
        hooks |= kLateUpdate;
    return hooks;
}

}  // namespace fe
