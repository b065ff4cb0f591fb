// SceneManager: builds scenes from registered steps and swaps them in, keeping survivors.
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <cassert>

#include "engine/core/App.h"
#include "engine/core/Log.h"

namespace fe {

// An empty, nameless scene is active until the first load, so GetActiveScene and Activate can
// dereference active_ from the start.
SceneManager::SceneManager() : active_(std::make_unique<Scene>("")) {}

SceneManager::~SceneManager() {
    job_.reset();
    if (active_) active_->Clear();
}

SceneManager& SceneManager::Self() {
    return App::Current().scenes();
}

void SceneManager::Register(std::string name, BuildStep build) {
    // Registering a name again replaces its steps; a load already under way keeps the copy MakeJob
    // took.
    Self().builders_[std::move(name)] = {std::move(build)};
}

void SceneManager::Register(std::string name, std::vector<BuildStep> steps) {
    Self().builders_[std::move(name)] = std::move(steps);
}

bool SceneManager::IsRegistered(std::string_view name) {
    return Self().builders_.contains(std::string(name));
}

Scene& SceneManager::GetActiveScene() {
    return *Self().active_;
}

Event<Scene&>& SceneManager::sceneLoaded() {
    return Self().sceneLoaded_;
}

std::unique_ptr<SceneManager::Job> SceneManager::MakeJob(std::string_view name, bool async) {
    const auto it = builders_.find(std::string(name));
    if (it == builders_.end()) {
        Log::Write("ERROR scene not registered: " + std::string(name));
        return nullptr;
    }
    auto job = std::make_unique<Job>();
    job->name = std::string(name);
    job->scene = std::make_unique<Scene>(job->name);
    job->steps = it->second;
    job->op = std::make_shared<AsyncOperation>();
    job->async = async;
    // The build stays open through all the steps, over several frames in an asynchronous load, and
    // Activate closes it. Awake and OnEnable of the built objects therefore wait until the scene
    // is the active one.
    job->scene->BeginBuild();
    return job;
}

void SceneManager::LoadScene(std::string_view name) {
    SceneManager& self = Self();
    if (self.job_) return;  // one load at a time; the first asked wins
    self.job_ = self.MakeJob(name, false);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    SceneManager& self = Self();
    // While a load is pending the caller gets that load's operation, even if it asked for another
    // name.
    if (self.job_) return self.job_->op;
    self.job_ = self.MakeJob(name, true);
    // For an unknown name the operation comes back already done, with progress still 0, so a
    // routine waiting on it ends.
    if (!self.job_) {
        auto failed = std::make_shared<AsyncOperation>();
        failed->isDone = true;
        return failed;
    }
    return self.job_->op;
}

void SceneManager::LoadSceneNow(std::string_view name) {
    SceneManager& self = Self();
    if (App::Current().inFrame() || self.active_->inPass() || self.activating_) {
        Log::Write("ERROR LoadSceneNow inside a frame refused (use LoadScene): " + std::string(name));
        assert(!"LoadSceneNow inside a frame");
        return;
    }
    auto job = self.MakeJob(name, false);
    if (!job) return;
    // A pending load is dropped only after the new name proved to be registered; an unknown name
    // leaves it in place.
    self.job_.reset();
    for (const BuildStep& step : job->steps) step(*job->scene);
    self.Activate(*job);
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
    Transform* root = &object.transform();
    while (root->parent()) root = root->parent();
    auto& list = Self().survivors_;
    std::erase_if(list, [](const Ref<GameObject>& kept) { return !kept; });
    if (std::find(list.begin(), list.end(), &root->gameObject()) == list.end())
        list.emplace_back(root->gameObject());
}

void SceneManager::ProcessEndOfFrame() {
    if (!job_) return;
    Job& job = *job_;
    if (job.async) {
        // One step runs per call: three steps give progress 0.3, 0.6 and 0.9, and the third call
        // goes straight on to Activate, which sets 1. Without steps the first call activates.
        if (job.next < job.steps.size()) job.steps[job.next++](*job.scene);
        job.op->progress = job.steps.empty() ? 0.9f : 0.9f * static_cast<float>(job.next) / job.steps.size();
        if (job.next < job.steps.size()) return;
    } else {
        for (; job.next < job.steps.size(); ++job.next) job.steps[job.next](*job.scene);
    }
    // job_ is emptied before activation, so a hook or sceneLoaded handler can ask for the next
    // load, which waits for a later call.
    std::unique_ptr<Job> done = std::move(job_);
    Activate(*done);
}

void SceneManager::Activate(Job& job) {
    App& app = App::Current();
    activating_ = true;
    app.NotifySceneUnload(*active_);
    // Survivors move into the new scene before the old one is torn down; the teardown's hooks may
    // destroy one or ask for more, so the list is read by index and pruned afterwards.
    std::erase_if(survivors_, [](const Ref<GameObject>& kept) { return !kept; });
    // The scene check skips a survivor that a build step made in the new scene, as it is already
    // there.
    for (std::size_t i = 0; i < survivors_.size(); ++i)
        if (GameObject* go = survivors_[i].get(); go && &go->scene() == active_.get())
            active_->MoveRootTo(*go, *job.scene);
    // active_ still names the old scene here, so OnDestroy handlers that call GetActiveScene reach
    // the scene being torn down.
    active_->Clear();
    active_ = std::move(job.scene);
    activating_ = false;
    std::erase_if(survivors_, [](const Ref<GameObject>& kept) { return !kept; });
    // Waking comes after the swap and before isDone and the notices, so waiters and handlers find
    // the objects awake.
    active_->EndBuild();
    job.op->progress = 1;
    job.op->isDone = true;
    app.NotifySceneLoaded(*active_);
    sceneLoaded_.Invoke(*active_);
}

}  // namespace fe
