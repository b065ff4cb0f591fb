// App: the frame loop in the order every subsystem relies on.
#include "engine/core/App.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "engine/storage/Storage.h"

namespace fe {
// Runs the frame loop and carries a run from seeding to shutdown. A new App becomes current_ and
// remembers the one before it, so nested Apps must end in reverse order of creation. Frame takes
// the scene, the routines and the systems through fixed phases and then runs the commit hooks,
// which also run on pause changes, scene unload and quit.
App* App::current_ = nullptr;

App::App(AppConfig config, std::unique_ptr<Backend> backend)
    : config_(std::move(config)), backend_(std::move(backend)), previous_(current_) {
    current_ = this;
    Time::Reset();
    seed_ = config_.seeded ? config_.seed : Random::SecureSeed();
    Random::Seed(seed_);
    Log::Write("seed " + std::to_string(seed_));
    routines_ = std::make_unique<RoutineScheduler>();
    scenes_ = std::make_unique<SceneManager>();
    if (!config_.dataDir.empty()) {
        Storage::Close();
        if (!config_.obscuringKey.empty()) Storage::SetObscuringKey(config_.obscuringKey);
        Storage::Open(config_.dataDir);
    }
    // Registered in the constructor, so the store commits ahead of hooks that services add later.
    AddCommitHook([] { Storage::Commit(); });
}

App::~App() {
    NotifyQuit();
    // Scenes go while current_ and the services are still in place, because handlers such as
    // AudioSource::OnDestroy may reach the mixer through App::Current().
    scenes_.reset();
    routines_.reset();
    systems_.clear();
    // This drops only one of two shared owners. The services end in the loop below, newest first,
    // so one made later can still rely on those made before it.
    services_.clear();
    while (!madeInOrder_.empty()) madeInOrder_.pop_back();
    if (!config_.dataDir.empty()) Storage::Close();
    current_ = previous_;
}

void App::AddSystem(FrameSystem* system) {
    systems_.push_back(system);
    // A stable sort keeps systems of equal order in the sequence they were added; the mixer, at
    // 900, runs after those left at 0.
    std::stable_sort(systems_.begin(), systems_.end(),
                     [](const FrameSystem* a, const FrameSystem* b) { return a->order() < b->order(); });
}

void App::Frame() {
    inFrame_ = true;
    // The whole frame is one pass of the scene: nothing it walks is freed before the frame's end.
    Scene& scene = SceneManager::GetActiveScene();
    scene.BeginPass();
    const int steps = Time::BeginFrame(backend_->NextFrameDelta(Time::targetFrameRate()));
    backend_->PumpEvents();
    ForSystems([](FrameSystem& s) { s.OnFrameStart(); });

    // With steps at 0 the loop is skipped and the rest of the frame still runs.
    for (int i = 0; i < steps; ++i) {
        Time::BeginFixedStep();
        SceneManager::GetActiveScene().RunFixedUpdate();
        ForSystems([](FrameSystem& s) { s.OnFixedStep(); });
        routines_->Resume(RoutineScheduler::Phase::FixedStep);
        Time::EndFixedStep();
    }

    SceneManager::GetActiveScene().RunUpdate();
    routines_->Resume(RoutineScheduler::Phase::Frame);
    ForSystems([](FrameSystem& s) { s.OnAnimate(); });
    SceneManager::GetActiveScene().RunLateUpdate();

    ForSystems([](FrameSystem& s) { s.OnDraw(); });
    backend_->Present(SceneManager::GetActiveScene());

    routines_->Resume(RoutineScheduler::Phase::EndOfFrame);
    SceneManager::GetActiveScene().RunEndOfFrame(Time::time());
    routines_->Sweep();
    ForSystems([](FrameSystem& s) { s.OnEndOfFrame(); });
    for (auto& hook : commitHooks_) hook();
    // The pass ends on the scene it began on, and before ProcessEndOfFrame, which may replace that
    // scene and leave the reference dangling.
    scene.EndPass();
    scenes_->ProcessEndOfFrame();
    inFrame_ = false;
}

void App::RunFrames(long count) {
    // quit_ is tested between frames, so the frame that calls Quit still runs to its end, commits
    // included.
    for (long i = 0; i < count && !quit_; ++i) Frame();
}

void App::Quit() {
    quit_ = true;
}

void App::Pause(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    SceneManager::GetActiveScene().BroadcastPause(paused);
    ForSystems([paused](FrameSystem& s) { s.OnPause(paused); });
    for (auto& hook : commitHooks_) hook();
}

void App::Focus(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    SceneManager::GetActiveScene().BroadcastFocus(focused);
}

void App::NotifyQuit() {
    if (quitNotified_) return;
    // Set before the broadcast, so a handler that calls NotifyQuit again returns at once.
    quitNotified_ = true;
    quit_ = true;
    SceneManager::GetActiveScene().BroadcastQuit();
    ForSystems([](FrameSystem& s) { s.OnQuit(); });
    for (auto& hook : commitHooks_) hook();
}

void App::NotifySceneUnload(Scene& old) {
    // Systems hear of the unload first, so anything they store in response is part of the commit
    // that follows.
    ForSystems([&old](FrameSystem& s) { s.OnSceneUnload(old); });
    for (auto& hook : commitHooks_) hook();
}

void App::NotifySceneLoaded(Scene& scene) {
    ForSystems([&scene](FrameSystem& s) { s.OnSceneLoaded(scene); });
}

}  // namespace fe
