// Full-rule moves on 9 x 9 boards, played through the game scene as ferrumo-sim plays them: one
// iteration is one swap and its falling cycle until touch comes back. Each stage is replayed from
// a fresh open when its moves run out (outside the timing). Counters: moves per CPU-second and the
// time of one frame's logic in microseconds (mean, p99, max).
//
// Short run for CI: FERRUMO_BENCH_SHORT=1 plays a fixed handful of moves per case (or pass
// --benchmark_min_time=0.01 to any benchmark program).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "HeadlessPlay.h"
#include "SwapChooser.h"

namespace {

constexpr int kShortMoves = 20;

struct MoveCase {
    const char* name;
    const char* stage;
    sim::Shows  shows;
};

constexpr MoveCase kCases[] = {
    {"BM_Moves/9x9_plain/skip", "moves_9x9_plain.txt", sim::Shows::Skip},
    {"BM_Moves/9x9_plain/play", "moves_9x9_plain.txt", sim::Shows::Play},
    {"BM_Moves/9x9_obstacles/skip", "moves_9x9_obstacles.txt", sim::Shows::Skip},
    {"BM_Moves/9x9_obstacles/play", "moves_9x9_obstacles.txt", sim::Shows::Play},
};

bool ShortRun() {
    const char* value = std::getenv("FERRUMO_BENCH_SHORT");
    return value && *value && std::string(value) != "0";
}

// Mean, 99th percentile and maximum of the frame times, in microseconds.
void ReportFrames(benchmark::State& state, std::vector<float> frames) {
    if (frames.empty()) return;
    const double mean =
        std::accumulate(frames.begin(), frames.end(), 0.0) / static_cast<double>(frames.size());
    const auto p99 = frames.begin() + static_cast<std::ptrdiff_t>((frames.size() - 1) * 99 / 100);
    std::nth_element(frames.begin(), p99, frames.end());
    const double max = *std::max_element(frames.begin(), frames.end());
    state.counters["frame_us_mean"] = mean * 1e6;
    state.counters["frame_us_p99"] = static_cast<double>(*p99) * 1e6;
    state.counters["frame_us_max"] = max * 1e6;
    state.counters["frames_per_move"] =
        static_cast<double>(frames.size()) / static_cast<double>(state.iterations());
}

void BM_Moves(benchmark::State& state, const MoveCase& c) {
    const std::string                  file = std::string(FERRUMO_BENCH_STAGES) + "/" + c.stage;
    std::unique_ptr<sim::HeadlessPlay> play;
    std::uint64_t                      seed = 1;
    std::vector<float>                 frames;
    double                             cpu = 0;
    long                               moves = 0;
    // The stage as it stands, or a fresh one when it has nothing left to play.
    const auto next = [&]() -> std::optional<sim::Swap> {
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (play && !play->StageOver())
                if (std::optional<sim::Swap> swap = sim::ChooseFirstLineSwap(play->level())) return swap;
            play.reset();
            sim::HeadlessPlay::Options options;
            options.stageFile = file;
            options.seed = seed++;
            options.shows = c.shows;
            play = std::make_unique<sim::HeadlessPlay>(std::move(options));
            if (!play->opened() || !play->WaitForPlay()) return std::nullopt;
            play->SetFrameTimes(&frames);
        }
        return std::nullopt;
    };
    for (auto _ : state) {
        state.PauseTiming();
        const std::optional<sim::Swap> swap = next();
        state.ResumeTiming();
        if (!swap) {
            state.SkipWithError("the stage gave no swap to play");
            break;
        }
        const double          start = sim::CpuSeconds();
        const sim::MoveResult move = play->Play(*swap);
        cpu += sim::CpuSeconds() - start;
        ++moves;
        if (!move.settled) {
            state.SkipWithError("a move never settled");
            break;
        }
    }
    if (cpu > 0) state.counters["moves_per_second"] = static_cast<double>(moves) / cpu;
    ReportFrames(state, std::move(frames));
}

const bool kRegistered = [] {
    for (const MoveCase& c : kCases) {
        benchmark::internal::Benchmark* b = benchmark::RegisterBenchmark(c.name, BM_Moves, c);
        b->Unit(benchmark::kMillisecond);
        if (ShortRun()) b->Iterations(kShortMoves);
    }
    return true;
}();

}  // namespace
