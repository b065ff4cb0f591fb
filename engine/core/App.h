// App: one run of the engine — the frame loop, its backend, its scene manager and its services.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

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
    bool                  seeded = false;
    std::string           obscuringKey;  // empty: the store's built-in default
};

class App {
  public:
    explicit App(AppConfig                config = {},
                 std::unique_ptr<Backend> backend = std::make_unique<HeadlessBackend>());
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    static App& Current();
    static bool HasCurrent();

    // One frame: input, fixed steps, Update, routines, animation, LateUpdate, draw, end of frame.
    void Frame();
    void RunFrames(long count);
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

    const AppConfig&  config() const { return config_; }
    Backend&          backend() { return *backend_; }
    SceneManager&     scenes() { return *scenes_; }
    RoutineScheduler& routines() { return *routines_; }

    // A service made on first use and kept for the App's life; FrameSystems join the frame phases.
    template <class T>
    T& Service();

    // Called by the scene manager.
    void NotifySceneUnload(Scene& old);
    void NotifySceneLoaded(Scene& scene);
    // Commits other layers add (the preference store): run at the end of every frame, on pause, scene load
    // and quit.
    void AddCommitHook(std::function<void()> hook) { commitHooks_.push_back(std::move(hook)); }

  private:
    AppConfig                                                  config_;
    std::unique_ptr<Backend>                                   backend_;
    std::unique_ptr<SceneManager>                              scenes_;
    std::unique_ptr<RoutineScheduler>                          routines_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    std::vector<FrameSystem*>                                  systems_;
    std::vector<std::function<void()>>                         commitHooks_;
    bool                                                       quit_ = false;
    bool                                                       quitNotified_ = false;
    bool                                                       paused_ = false;
    bool                                                       focused_ = true;
    App*                                                       previous_ = nullptr;

    void AddSystem(FrameSystem* system);
    template <class F>
    void ForSystems(F&& f) {
        const std::vector<FrameSystem*> copy = systems_;
        for (FrameSystem* s : copy) f(*s);
    }
};

template <class T>
T& App::Service() {
    const std::type_index key(typeid(T));
    if (auto it = services_.find(key); it != services_.end()) return *static_cast<T*>(it->second.get());
    auto service = std::make_shared<T>();
    T&   ref = *service;
    services_.emplace(key, service);
    if constexpr (std::is_base_of_v<FrameSystem, T>) AddSystem(&ref);
    return ref;
}

}  // namespace fe
