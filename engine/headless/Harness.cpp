// Harness: the headless test app.
#include "engine/headless/Harness.h"

#include <random>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/UiTesting.h"

namespace fe {
namespace {
// Builds an App on a data directory and drives it frame by frame. The shorter constructors
// delegate to the one that takes a backend. Pointer and key calls only queue events in Input, so
// the gestures put a Step after each press or move to let a frame see it, and the Run loops watch
// Time's clocks, which the frames advance. A directory made by MakeTempDir is deleted with the
// harness, while one given in the options stays.
std::filesystem::path MakeTempDir() {
    std::random_device rd;
    const auto         base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto            dir = base / ("ferrumo-test-" + std::to_string(rd()) + std::to_string(attempt));
        std::error_code ec;
        // True only when the directory was newly made, so a name already taken leads to another
        // try with a new random number.
        if (std::filesystem::create_directory(dir, ec)) return dir;
    }
    return base / "ferrumo-test";
}
}  // namespace

Harness::Harness() : Harness(Options{}) {}

Harness::Harness(Options options) : Harness(std::move(options), std::make_unique<HeadlessBackend>()) {}

Harness::Harness(Options options, std::unique_ptr<Backend> backend) {
    if (options.dataDir.empty()) {
        dataDir_ = MakeTempDir();
        ownsDataDir_ = true;
    } else {
        dataDir_ = options.dataDir;
        std::filesystem::create_directories(dataDir_);
    }
    AppConfig config;
    config.dataDir = dataDir_;
    config.seed = options.seed;
    config.seeded = !options.drawSeed;
    // Cleared before the App is built, so lines logged during its construction survive when the
    // seed is drawn.
    Log::ClearCapture();
    app_ = std::make_unique<App>(config, std::move(backend));
    // A seeded test's capture starts empty: its "seed N" line says nothing new.
    if (config.seeded) Log::ClearCapture();
}

Harness::~Harness() {
    // The App goes first, so that it is gone before its data directory is deleted.
    app_.reset();
    if (ownsDataDir_) {
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
}

void Harness::Step(int frames) {
    for (int i = 0; i < frames; ++i) app_->Frame();
}

void Harness::RunFor(double scaledSeconds) {
    // The slack absorbs rounding: frames that sum to 0.9999999999 satisfy a run of 1 second
    // without an extra frame.
    const double end = Time::time() + scaledSeconds - 1e-9;
    // A time scale of 0 would never get there; the frame limit keeps a test from hanging.
    for (long guard = 0; Time::time() < end && guard < 100000; ++guard) app_->Frame();
}

void Harness::RunForRealtime(double realSeconds) {
    const double end = Time::unscaledTime() + realSeconds - 1e-9;
    while (Time::unscaledTime() < end) app_->Frame();
}

bool Harness::RunUntil(const std::function<bool()>& predicate, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (predicate()) return true;
        app_->Frame();
    }
    // One last look after the final frame: with maxFrames 3 the predicate is asked up to four
    // times.
    return predicate();
}

void Harness::Press(Vector2 screen) {
    Input::InjectPointerDown(screen);
}
void Harness::MoveTo(Vector2 screen) {
    Input::InjectPointerMove(screen);
}
void Harness::Release(Vector2 screen) {
    Input::InjectPointerUp(screen);
}

void Harness::Tap(Vector2 screen) {
    Press(screen);
    Step();
    Release(screen);
    Step();
}

void Harness::Drag(Vector2 from, Vector2 to, int frames) {
    Press(from);
    Step();
    for (int i = 1; i <= frames; ++i) {
        // With 6 frames the pointer goes to 1/6, 2/6 and so on, and lands exactly on the end point
        // before the release.
        MoveTo(Vector2::Lerp(from, to, static_cast<float>(i) / frames));
        Step();
    }
    Release(to);
    Step();
}

void Harness::Key(const std::string& key) {
    Input::InjectKeyDown(key);
    Step();
    // No frame follows, so the key still reads as held until the next Step takes in the release.
    Input::InjectKeyUp(key);
}

bool Harness::TapObject(std::string_view path) {
    return ui::TapObject(*this, path);
}

const std::vector<std::string>& Harness::LogLines() {
    return Log::Captured();
}
const std::vector<PlayRecord>& Harness::Played() {
    return AudioMixer::Current().played();
}

}  // namespace fe
