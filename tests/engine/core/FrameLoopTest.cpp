// The frame loop: fixed steps owed at each time scale, scene loads with survivors, events, determinism.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/headless/Harness.h"
#include "engine/routine/Routine.h"

namespace fe {
namespace {

// Steps a harness frame by frame and checks what each frame must do: run the fixed steps that
// scaled time owes, advance the clocks, carry out scene loads and raise events. Each test builds
// its own harness before touching the scene or the time settings. The last test plays a small
// random game twice and compares the logs, so any dependence on something other than the seed
// shows up as a difference.
struct FixedCounter : Behaviour {
    int  steps = 0;
    void FixedUpdate() override { ++steps; }
};

struct StepCase {
    float timeScale;
    int   frames;
    int   expectedSteps;
};

class FixedStepsOwed : public ::testing::TestWithParam<StepCase> {};

TEST_P(FixedStepsOwed, MatchScaledTimeAndAreCappedPerFrame) {
    const StepCase c = GetParam();
    Harness        h;
    auto&          counter = SceneManager::GetActiveScene().CreateObject("c").AddComponent<FixedCounter>();
    Time::SetTimeScale(c.timeScale);
    h.Step(c.frames);
    // Time left over after a frame's steps carries into the next. At scale 100 a frame is capped
    // at 1/3 s, which holds 16 whole steps; three such frames make 1 s and 50 steps, not 3 * 16 =
    // 48.
    EXPECT_EQ(counter.steps, c.expectedSteps);
}

// 60 frames a second; a fixed step is 0.02 s; a frame's scaled delta is capped at 1/3 s.
INSTANTIATE_TEST_SUITE_P(Scales, FixedStepsOwed,
                         ::testing::Values(StepCase{1.0f, 60, 50}, StepCase{0.0f, 60, 0},
                                           StepCase{2.5f, 60, 125}, StepCase{10.0f, 6, 50},
                                           StepCase{100.0f, 1, 16}, StepCase{100.0f, 3, 50}));

TEST(TimeClock, ScaledAndRealDeltaAndTheFrameCount) {
    Harness h;
    Time::SetTimeScale(0.5f);
    h.Step(60);
    EXPECT_NEAR(Time::unscaledTime(), 1.0, 1e-9);
    EXPECT_NEAR(Time::time(), 0.5, 1e-6);
    EXPECT_NEAR(Time::deltaTime(), 0.5f / 60, 1e-7);
    EXPECT_EQ(Time::frameCount(), 60);
    // The harness takes its frame length from the target rate, so the next frame lasts 1/30 s.
    Time::SetTargetFrameRate(30);
    h.Step(1);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 1.0f / 30, 1e-7);
}

struct Marker : Behaviour {};

TEST(SceneLoading, LoadEndsTheSceneKeepsSurvivorsAndRaisesTheNotice) {
    Harness h;
    SceneManager::Register("one", [](Scene& s) { s.CreateObject("in one").AddComponent<Marker>(); });
    SceneManager::Register("two", [](Scene& s) { s.CreateObject("in two"); });
    SceneManager::LoadSceneNow("one");
    GameObject& keeper = SceneManager::GetActiveScene().CreateObject("keeper");
    SceneManager::DontDestroyOnLoad(keeper);
    // These references turn false once their object is destroyed, which a plain pointer could not
    // tell.
    Ref<GameObject>          keeperRef(keeper);
    Ref<GameObject>          oldRef(GameObject::Find("in one"));
    std::vector<std::string> loaded;
    // Subscribed after the first scene has loaded, so only the second is noted.
    const int                token =
        SceneManager::sceneLoaded().Subscribe(Owner::None(), [&](Scene& s) { loaded.push_back(s.name()); });

    SceneManager::LoadScene("two");
    EXPECT_TRUE(oldRef);  // not before the frame ends
    h.Step(1);
    EXPECT_FALSE(oldRef);
    EXPECT_TRUE(keeperRef);
    // The survivor has moved into the new scene and does not stay behind in the old one.
    EXPECT_EQ(&keeperRef->scene(), &SceneManager::GetActiveScene());
    EXPECT_NE(GameObject::Find("in two"), nullptr);
    EXPECT_EQ(loaded, std::vector<std::string>{"two"});
    // The listener has no owner whose end would drop it, and it writes to a local vector, so it
    // must be removed before the test returns.
    SceneManager::sceneLoaded().Unsubscribe(token);
}

// Notes the progress once a frame until the load is done. The push after the loop adds the final
// value, which the loop itself never sees.
Routine LoadAndWatch(std::vector<float>* progress) {
    auto op = SceneManager::LoadSceneAsync("steps");
    while (!op->IsDone()) {
        progress->push_back(op->progress);
        co_await NextFrame();
    }
    progress->push_back(op->progress);
}

struct Loader : Behaviour {};

TEST(SceneLoading, AsyncLoadSpreadsTheBuildAndReportsProgress) {
    Harness                              h;
    std::vector<SceneManager::BuildStep> steps;
    for (int i = 0; i < 4; ++i)
        steps.push_back([i](Scene& s) { s.CreateObject("part " + std::to_string(i)); });
    SceneManager::Register("steps", std::move(steps));
    GameObject& host = SceneManager::GetActiveScene().CreateObject("loader");
    // The load ends the current scene; without this the object would go with it, and its routine
    // would stop noting progress.
    SceneManager::DontDestroyOnLoad(host);
    std::vector<float> progress;
    host.AddComponent<Loader>().StartCoroutine(LoadAndWatch(&progress));
    h.Step(8);
    // Four samples need several frames, so a load that built everything at once would fail here.
    ASSERT_GE(progress.size(), 4u);
    for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]);
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    EXPECT_NE(GameObject::Find("part 3"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "steps");
}

TEST(StaticEvents, ListenersSubscribeUnsubscribeAndMayChangeTheListWhileRaised) {
    Event<int> e;
    int        sum = 0, token2 = 0;
    // The listener reads the second token by reference, because it is assigned only after this
    // subscription and before the first raise.
    const int  token1 = e.Subscribe(Owner::None(), [&](int v) {
        sum += v;
        e.Unsubscribe(token2);
    });
    token2 = e.Subscribe(Owner::None(), [&](int v) { sum += 10 * v; });
    e.Invoke(1);  // both run from the copy
    e.Invoke(1);  // the second is gone
    e.Unsubscribe(token1);
    e.Invoke(1);
    // The first raise adds 1 + 10, the second adds 1, and the third finds no listeners: 12.
    EXPECT_EQ(sum, 12);
}

// A small game of random spawns, delayed destroys and routines; the log is its trace.
struct Spawner : Behaviour {
    void Update() override {
        if (Random::Range(0, 4) != 0) return;
        GameObject& go = SceneManager::GetActiveScene().CreateObject("spawn");
        // The order of the draws matters: one draw more or less shifts every later one and so
        // changes the log.
        const float life = Random::Range(0.0f, 0.5f);
        Log::Write("spawn " + std::to_string(go.GetInstanceID() % 1000) + " " + std::to_string(life));
        Destroy(go, life);
    }
};

std::vector<std::string> SeededRun(std::uint64_t seed) {
    Harness::Options o;
    o.seed = seed;
    Harness h(o);
    SceneManager::GetActiveScene().CreateObject("spawner").AddComponent<Spawner>();
    h.Step(1000);
    // Spawns write to the log but destroys do not, so the final count brings them into the trace.
    Log::Write("objects " + std::to_string(SceneManager::GetActiveScene().objectCount()));
    // Instance numbers are the App's own, so they belong to the trace too.
    return Log::Captured();
}

TEST(Determinism, ASeededRunGivesTheSameLogTwice) {
    const auto first = SeededRun(42);
    const auto second = SeededRun(42);
    // Guards against an empty pass, as two empty logs would be equal too.
    EXPECT_GT(first.size(), 100u);
    EXPECT_EQ(first, second);
    // Another seed must give another log, which shows that the seed really drives the run.
    EXPECT_NE(first, SeededRun(43));
}

}  // namespace
}  // namespace fe
