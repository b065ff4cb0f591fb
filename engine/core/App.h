// App: one run of the engine — the frame loop, its backend, its scene manager and its services.
//
// Everything a run changes belongs to its App, so two Apps in one process (two tests, two simulated
// games) share nothing: the scenes, the services (the game's own session objects among them), the two
// random streams and the instance numbers. A run is seeded once, at start: with the caller's seed, or
// with one drawn from the secure random source; either way the log says "seed N", and passing that
// N again replays the run. The frame rules are in Scene.h.
#pragma once

#include <cassert>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"

namespace fe {

class RoutineScheduler;

// A service that takes part in the frame; each phase runs the systems in ascending order().
class FrameSystem {
  public:
    virtual ~FrameSystem() = default;
    virtual int  order() const { return 0; }
    virtual void OnFrameStart() {}  // input
    virtual void OnFixedStep() {}   // physics, after FixedUpdate
    virtual void OnAnimate() {}     // tweens and animators, after Update and routines
    virtual void OnDraw() {}
    virtual void OnEndOfFrame() {}  // after deferred destroys
    virtual void OnSceneUnload(Scene& /*old*/) {}
    virtual void OnSceneLoaded(Scene& /*scene*/) {}
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnQuit() {}
};

// What differs between the window and headless runs: the clock, events and presenting a frame.
class Backend {
  public:
    virtual ~Backend() = default;
    // Real seconds since the previous frame; a headless backend returns one frame of its virtual clock.
    virtual double NextFrameDelta(int targetFrameRate) = 0;
    virtual void   PumpEvents() {}
    virtual void   Present(Scene& /*scene*/) {}
    virtual bool   headless() const { return true; }
};

class HeadlessBackend final : public Backend {
  public:
    double NextFrameDelta(int targetFrameRate) override {
        return 1.0 / (targetFrameRate > 0 ? targetFrameRate : 60);
    }
};

struct AppConfig {
    std::filesystem::path dataDir;
    std::uint64_t         seed = 0;
    bool                  seeded = false;  // false: the App draws its own seed
    std::string           obscuringKey;    // empty: the store's built-in default
};

class App {
  public:
    explicit App(AppConfig                config = {},
                 std::unique_ptr<Backend> backend = std::make_unique<HeadlessBackend>());
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Asked many times a frame (every session lookup goes through it), so inline.
    static App& Current() {
        assert(current_ && "no App is running");
        return *current_;
    }
    static bool HasCurrent() { return current_ != nullptr; }

    // One frame: input, fixed steps, Update, routines, animation, LateUpdate, draw, end of frame.
    void Frame();
    void RunFrames(long count);
    // True from the start of a frame to its end (scene loads at the end of the frame included).
    bool inFrame() const { return inFrame_; }
    // Asks the frame loop to stop; the quit notices go out when the run ends (NotifyQuit).
    void Quit();
    bool quitRequested() const { return quit_; }
    // The app's lifecycle as the window (or a test) reports it; a report of the state the app is already
    // in changes nothing. Pausing commits the store.
    void Pause(bool paused);
    void Focus(bool focused);
    bool paused() const { return paused_; }
    bool focused() const { return focused_; }
    // The end of the run: OnApplicationQuit to the active scene, OnQuit to the systems, then the store
    // committed. Once per App; the App's end does it when nothing did before.
    void NotifyQuit();

    const AppConfig& config() const { return config_; }
    // The seed this run was started with (given or drawn).
    std::uint64_t seed() const { return seed_; }
    RandomStream& logicRandom() { return logic_; }
    RandomStream& presentationRandom() { return presentation_; }
    // The next instance number of this run's objects: 10 001 upwards.
    int               NextInstanceId() { return ++lastInstanceId_; }
    Backend&          backend() { return *backend_; }
    SceneManager&     scenes() { return *scenes_; }
    RoutineScheduler& routines() { return *routines_; }

    // A service made on first use and kept for the App's life; FrameSystems join the frame phases.
    // This is also the per-App slot for the game's session objects: the game reaches its state
    // through App::Current().Service<ItsSession>(), never through statics. Services go after the
    // scenes, so OnDestroy handlers of the last scene still find them.
    template <class T>
    T& Service();

    // Called by the scene manager.
    void NotifySceneUnload(Scene& old);
    void NotifySceneLoaded(Scene& scene);
    // Commits other layers add (the preference store): run at the end of every frame, on pause, scene load
    // and quit.
    void AddCommitHook(std::function<void()> hook) { commitHooks_.push_back(std::move(hook)); }

  private:
    static App*                        current_;
    AppConfig                          config_;
    std::unique_ptr<Backend>           backend_;
    std::unique_ptr<SceneManager>      scenes_;
    std::unique_ptr<RoutineScheduler>  routines_;
    std::vector<std::shared_ptr<void>> services_;     // by ServiceSlot<T>()
    std::vector<std::shared_ptr<void>> madeInOrder_;  // ended in reverse
    std::vector<FrameSystem*>          systems_;
    std::vector<FrameSystem*>          walking_;  // the outermost ForSystems' copy, kept for its storage
    int                                walkDepth_ = 0;
    std::vector<std::function<void()>> commitHooks_;
    bool                               quit_ = false;
    bool                               inFrame_ = false;
    bool                               quitNotified_ = false;
    bool                               paused_ = false;
    bool                               focused_ = true;
    App*                               previous_ = nullptr;
    std::uint64_t                      seed_ = 0;
    RandomStream                       logic_;
    RandomStream                       presentation_;
    int                                lastInstanceId_ = 10000;

    template <class T>
    T&   MakeService(std::size_t slot);
    void AddSystem(FrameSystem* system);
    // Over a copy, so a system added meanwhile waits for the next call; the outermost call reuses one
    // buffer, so a frame allocates nothing here.
    template <class F>
    void ForSystems(F&& f) {
        if (walkDepth_ > 0) {
            const std::vector<FrameSystem*> copy = systems_;
            for (FrameSystem* s : copy) f(*s);
            return;
        }
        walking_.assign(systems_.begin(), systems_.end());
        ++walkDepth_;
        for (FrameSystem* s : walking_) f(*s);
        --walkDepth_;
    }
};

namespace detail {
inline std::size_t NextServiceSlot() {
    static std::size_t next = 0;
    return next++;
}
// A small number per service type, the same in every App: finding a service is an index, not a search.
template <class T>
std::size_t ServiceSlot() {
    static const std::size_t slot = NextServiceSlot();
    return slot;
}
}  // namespace detail

// The lookup is inline; making the service is not, so that a lookup costs a few loads at its caller.
template <class T>
T& App::Service() {
    const std::size_t slot = detail::ServiceSlot<T>();
    if (slot < services_.size() && services_[slot]) [[likely]]
        return *static_cast<T*>(services_[slot].get());
    return MakeService<T>(slot);
}

template <class T>
[[gnu::noinline]] T& App::MakeService(std::size_t slot) {
    auto service = std::make_shared<T>();
    T&   ref = *service;
    if (slot >= services_.size()) services_.resize(slot + 1);
    services_[slot] = service;
    madeInOrder_.push_back(service);
    if constexpr (std::is_base_of_v<FrameSystem, T>) AddSystem(&ref);
    return ref;
}

}  // namespace fe
