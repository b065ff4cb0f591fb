// SceneManager: registered scene builders, loading (now or spread over frames) and the loaded notice.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace fe {

// The progress of an asynchronous load; a routine can wait on it.
struct AsyncOperation {
    float progress = 0;
    bool  isDone = false;
    bool  IsDone() const { return isDone; }
};

class SceneManager {
  public:
    using BuildStep = std::function<void(Scene&)>;

    SceneManager();
    ~SceneManager();

    // A scene is built by its steps in order; an asynchronous load runs one step a frame.
    static void Register(std::string name, BuildStep build);
    static void Register(std::string name, std::vector<BuildStep> steps);
    static bool IsRegistered(std::string_view name);

    static Scene& GetActiveScene();
    // The load happens at the end of the current frame, so the caller's frame finishes first.
    static void                            LoadScene(std::string_view name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    // Builds and activates a scene at once, for start-up and tests: only between frames. Inside a
    // frame, a pass or another load it would free the scene that is running, so it refuses (an assert
    // in debug builds, an error line otherwise) and changes nothing; use LoadScene there.
    static void LoadSceneNow(std::string_view name);
    // The object (a root, or the root above it) moves with every later scene load, for as long as it
    // lives; destroying it later is fine.
    static void DontDestroyOnLoad(GameObject& object);

    // Raised after a scene has been built and woken, with the scene.
    static Event<Scene&>& sceneLoaded();

    // Frame loop side.
    void ProcessEndOfFrame();
    bool loading() const { return static_cast<bool>(job_); }

  private:
    struct Job {
        std::string                     name;
        std::unique_ptr<Scene>          scene;
        std::vector<BuildStep>          steps;
        std::size_t                     next = 0;
        std::shared_ptr<AsyncOperation> op;
        bool                            async = false;
    };

    std::unordered_map<std::string, std::vector<BuildStep>> builders_;
    std::unique_ptr<Scene>                                  active_;
    std::vector<Ref<GameObject>>                            survivors_;
    std::unique_ptr<Job>                                    job_;
    Event<Scene&>                                           sceneLoaded_;
    bool                                                    activating_ = false;

    static SceneManager& Self();
    std::unique_ptr<Job> MakeJob(std::string_view name, bool async);
    void                 Activate(Job& job);
};

}  // namespace fe
