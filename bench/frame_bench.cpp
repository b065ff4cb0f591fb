// One frame of the engine with 10,000 live objects (a behaviour each) and 1,000 waiting routines.
#include <benchmark/benchmark.h>

#include "engine/core/SceneManager.h"
#include "engine/headless/Harness.h"
#include "engine/routine/Routine.h"

namespace {

// Measures the cost of a frame on a scene filled before timing starts; each step is one iteration,
// and the counters are read once the loop ends.
struct Ticker : fe::Behaviour {
    int  ticks = 0;
    void Update() override { ++ticks; }
};

// Waits again after each half second and never returns, so the number of running routines holds
// steady.
fe::Routine Waiter() {
    for (;;) co_await fe::WaitForSeconds(0.5f);
}

void BM_FrameWithObjectsAndRoutines(benchmark::State& state) {
    fe::Harness h;
    fe::Scene&  scene = fe::SceneManager::GetActiveScene();
    for (int i = 0; i < 10000; ++i) {
        Ticker& t = scene.CreateObject("obj").AddComponent<Ticker>();
        // Every tenth object starts one: 10000 / 10 gives 1000.
        if (i % 10 == 0) t.StartCoroutine(Waiter());
    }
    for (auto _ : state) h.Step(1);
    state.counters["objects"] = static_cast<double>(scene.objectCount());
    state.counters["routines"] = static_cast<double>(h.app().routines().runningCount());
}
BENCHMARK(BM_FrameWithObjectsAndRoutines)->Unit(benchmark::kMicrosecond);

}  // namespace
