// Scene: owns a tree of objects, runs their hooks in creation order and carries out deferred destroys.
//
// Frame rules (what a newcomer trips over):
//  - Start runs before an object's first Update or FixedUpdate; Awake and OnEnable wait until the
//    build that made the object closes.
//  - Destroy waits for the end of the frame. DestroyImmediate outside any pass destroys at once.
//  - Inside a pass (a hook pass, the whole frame, a scene's teardown) no list the pass walks changes
//    under it: DestroyImmediate only marks the object — its OnDisable and OnDestroy run, its Refs read
//    empty, it leaves the hierarchy and every lookup — and its memory and its places in the scene's
//    lists go when the outermost pass closes. Objects made during a pass join the lists at their ends
//    and get their first hooks from the next pass. A scene load never happens inside a frame
//    (SceneManager::LoadSceneNow refuses there; LoadScene loads at the end of the frame).
//  - Hooks run in creation order. A pass visits only the behaviours that are active and enabled and
//    whose class overrides its hook, so a behaviour costs nothing in a pass it has no hook for; the
//    lists are kept current by enabling, activation, reparenting, waking and destroying. A behaviour
//    switched on during a pass gets the hook in that pass when its turn is still to come.
//  - Code that keeps anything past the current call keeps Refs, never raw pointers; callbacks name
//    their owner (engine/core/Callback.h).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/ComponentIndex.h"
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
    // Every component of type T in the scene, in active objects or not, in scene order; visit must not
    // change the scene's structure. A visit that answers a bool stops the walk with false.
    template <class T, class F>
    void        ForEachComponent(F&& visit) const;
    std::size_t objectCount() const { return objects_.size() - holes_; }

    // While a build is open, Awake and OnEnable wait until it closes, so a component's Awake sees
    // the whole object it belongs to. Builds nest.
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();
    bool building() const { return buildDepth_ > 0; }

    // A pass over the scene's objects; passes nest. While one is open, structural edits wait for the
    // outermost one to close (see the frame rules above).
    void BeginPass() { ++passDepth_; }
    void EndPass();
    bool inPass() const { return passDepth_ > 0; }

    // Deferred to the end of the frame once delaySeconds of scaled time have passed; the earliest wins.
    void Destroy(GameObject& object, float delaySeconds = 0);
    void Destroy(Component& component, float delaySeconds = 0);
    // At once outside a pass; inside one the object is marked and let go when the pass closes.
    void DestroyImmediate(GameObject& object);

    GameObject*              Find(std::string_view path) const;
    GameObject*              FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType() const;
    template <class T>
    std::vector<T*> FindObjectsOfType() const;

    // A fresh round for Transform::PlacementVersion: one per look over the scene's transforms.
    std::uint64_t NewLookRound() { return ++lookRound_; }
    // A number that changes whenever the shape of the scene's UI, or what is live in it, may have
    // changed: an object that holds a RectTransform, or has one below it, made or destroyed,
    // reparented, reordered or (de)activated, a component added to or destroyed on it, a behaviour of
    // it enabled or disabled. The world objects around the UI (the board's pieces) leave it alone.
    // Numbers are never reused, by this scene or another, so a cache keyed by the scene and this
    // number cannot be mistaken for a newer one.
    std::uint64_t uiShapeVersion() const { return uiShapeVersion_; }
    // Changes with the UI's shape and whenever a UI rectangle's anchors, pivot, size or offsets are set,
    // so that the frame's layout can tell when the rectangles may have moved relative to each other.
    std::uint64_t uiLayoutVersion() const { return uiLayoutVersion_; }
    void          UiRelaidOut();
    // A number that changes whenever objects move into or out of this scene (MoveRootTo), so that a
    // system can keep which scene an object is in from one frame to the next. Never reused either.
    std::uint64_t movesVersion() const { return movesVersion_; }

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
    // Destroys every object (scene unload), survivors having been moved out first. Objects that
    // OnDestroy handlers make meanwhile are destroyed too, until nothing lives.
    void Clear();

  private:
    friend class GameObject;
    friend class Behaviour;
    friend class Transform;
    // Behaviours in creation order, with a count of edits so that a walk can find its place again
    // after an insertion moved the entries. A behaviour taken out leaves a hole that keeps its order,
    // so taking out costs a search and no shift; holes close between passes, once they are half the list.
    struct PassList {
        struct Entry {
            std::uint64_t order;
            Behaviour*    behaviour;  // null: a hole
        };
        std::vector<Entry> items;
        std::size_t        holes = 0;
        std::uint64_t      edits = 0;
        void               Insert(Behaviour& b);
        void               Erase(const Behaviour& b);
        void               CloseHoles();
    };
    struct PendingDestroy {
        Ref<Object> target;
        double      due;
        bool        isObject;
    };

    std::string                              name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Transform*>                  roots_;
    std::vector<GameObject*>                 dead_;  // destroyed, to be freed by compaction
    std::vector<GameObject*>                 withDeadComponents_;
    std::size_t                              holes_ = 0;  // empty entries of objects_
    PassList                                 live_;       // every active and enabled behaviour
    PassList                                 toStart_;    // listed and not yet started
    PassList                                 fixedUpdate_, update_, lateUpdate_;
    std::uint64_t                            nextOrder_ = 1;
    std::uint64_t                            nextObjectOrder_ = 1;
    std::uint64_t                            lookRound_ = 0;
    std::uint64_t                            uiShapeVersion_ = 0;
    std::uint64_t                            uiLayoutVersion_ = 0;
    std::uint64_t                            movesVersion_ = 0;
    ComponentIndex                           index_;
    std::vector<Component*>                  pendingAwake_;
    std::vector<PendingDestroy>              pendingDestroy_;
    int                                      buildDepth_ = 0;
    int                                      passDepth_ = 0;
    bool                                     needsCompact_ = false;

    // An entry of the object list that lookups see: moved-out entries stay empty until compaction.
    static bool LiveEntry(const GameObject& o) { return !o.destroyed_ && o.activeInHierarchy(); }
    static bool LiveEntry(const std::unique_ptr<GameObject>& o) { return o && LiveEntry(*o); }
    void        UiReshaped();
    void        Reshaped(const GameObject& object) {
               if (object.uiBelow_ > 0) UiReshaped();
    }
    void RegisterComponent(Component& component);
    void WakeComponent(Component& component);
    void QueueDestroy(Object& target, float delaySeconds, bool isObject);
    // Runs the hooks of object and its subtree and marks them; unlink false leaves the object in its
    // parent's (or the scene's root) list, for a caller that drops the whole list at once.
    void DestroyNow(GameObject& object, bool unlink = true);
    void DestroyComponentNow(Component& component);
    void Compact();
    void AddRoot(Transform& t);
    void RemoveRoot(Transform& t);
    void StartPending();
    void RunHookPass(PassList& list, void (Behaviour::*hook)(), bool startFirst);
    // Puts the behaviour into or out of the pass lists after a change of what isActiveAndEnabled reads.
    void Relist(Behaviour& b);
    // Puts a listed behaviour into or out of the update pass after it slept or woke.
    void RelistUpdate(Behaviour& b);
    void RelistObject(GameObject& object);
    void Unlist(Behaviour& b);
    // Closes the pass lists' holes when no pass walks them.
    void TidyLists();
    template <class F>
    static void Walk(PassList& list, std::uint64_t orderLimit, F&& visit);
};

template <class T, class F>
void Scene::ForEachComponent(F&& visit) const {
    index_.ForEach<T>([&visit](T& t) {
        if (t.gameObject().destroyed_) return true;
        if constexpr (std::is_same_v<std::invoke_result_t<F&, T&>, bool>)
            return visit(t);
        else
            visit(t);
        return true;
    });
}

template <class T>
T* Scene::FindObjectOfType() const {
    T* found = nullptr;
    index_.ForEach<T>([&found](T& t) {
        if (!LiveEntry(t.gameObject())) return true;
        found = &t;
        return false;
    });
    return found;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType() const {
    std::vector<T*> out;
    index_.ForEach<T>([&out](T& t) {
        if (LiveEntry(t.gameObject())) out.push_back(&t);
        return true;
    });
    return out;
}

}  // namespace fe
