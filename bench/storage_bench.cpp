// A frame that writes 1,000 preferences and commits them once, as the frame loop does at its end.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/storage/Prefs.h"
#include "engine/storage/Storage.h"

namespace {

// A data directory of its own for one benchmark, removed with it.
struct ScratchStore {
    std::filesystem::path dir;

    ScratchStore() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "ferrumo-storage-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir = pattern;
        fe::Storage::Open(dir);
    }
    ~ScratchStore() {
        fe::Storage::Close();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

std::vector<std::string> StageKeys() {
    std::vector<std::string> keys;
    for (int n = 1; n <= 1000; ++n) keys.push_back(fmt::format("Stage.{:04}.Score", n));
    return keys;
}

// range(0): 0 = plain store, 1 = obscured store.
void BM_CommitFrameOf1000Writes(benchmark::State& state) {
    const bool                     obscured = state.range(0) == 1;
    const std::vector<std::string> keys = StageKeys();
    const ScratchStore             store;
    int                            frame = 0;
    for (auto _ : state) {
        ++frame;
        for (const std::string& key : keys) {
            if (obscured)
                fe::ObscuredPrefs::SetInt(key, frame);
            else
                fe::Prefs::SetInt(key, frame);
        }
        if (!fe::Storage::Commit()) state.SkipWithError("commit failed");
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(keys.size()));
    state.SetLabel(obscured ? "ObscuredPrefs" : "Prefs");
}
BENCHMARK(BM_CommitFrameOf1000Writes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The game reads coins and stocks each time it needs them; an obscured read hashes and opens a value.
void BM_ObscuredGetInt(benchmark::State& state) {
    const std::vector<std::string> keys = StageKeys();
    const ScratchStore             store;
    for (const std::string& key : keys) fe::ObscuredPrefs::SetInt(key, 3);
    fe::Storage::Commit();
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(fe::ObscuredPrefs::GetInt(keys[i++ % keys.size()]));
}
BENCHMARK(BM_ObscuredGetInt)->Unit(benchmark::kMicrosecond);

}  // namespace
