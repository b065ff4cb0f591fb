// One animate phase with 1,000 running tweens: local moves on 1,000 objects, looping so none ends.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/SceneManager.h"
#include "engine/headless/Harness.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace {

// Objects and tweens are built before the timed loop, so their cost stays out of the measured
// time.
void BM_TweenUpdate1000(benchmark::State& state) {
    fe::Harness h;
    fe::Scene&  scene = fe::SceneManager::GetActiveScene();
    for (int i = 0; i < 1000; ++i) {
        fe::Transform& t = scene.CreateObject("piece " + std::to_string(i)).transform();
        // Durations run from 0.5 to 1.499 seconds, so the tweens drift apart instead of all
        // turning round together. Piece 100 heads for (1.2, 2.4).
        fe::DOLocalMove(t, fe::Vector3(1.2f * (i % 9), 1.2f * (i / 9 % 9), 0), 0.5f + 0.001f * i)
            .SetEase(static_cast<fe::Ease>(i % 31))
            .SetLoops(-1, fe::LoopType::Yoyo);
    }
    h.Step(2);  // every tween has started
    fe::TweenManager& tweens = h.app().Service<fe::TweenManager>();
    // Calling the phase directly keeps the rest of a frame out of the measurement.
    for (auto _ : state) tweens.OnAnimate();
    state.counters["tweens"] = static_cast<double>(fe::Tweens::ActiveCount());
}
BENCHMARK(BM_TweenUpdate1000)->Unit(benchmark::kMicrosecond);

}  // namespace
