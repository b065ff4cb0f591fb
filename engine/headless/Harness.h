// Harness: a headless App for tests, tools and benchmarks — a seed, a temporary data directory,
// frame stepping on the virtual clock, injected input and the log capture.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/App.h"
#include "engine/core/Math.h"

namespace fe {

class Harness {
  public:
    struct Options {
        std::uint64_t         seed = 1;
        std::filesystem::path dataDir;  // empty: a fresh temporary directory, removed afterwards
        // As a run without --seed: the App draws its seed, and the capture starts with its "seed N".
        bool drawSeed = false;
    };

    Harness();
    explicit Harness(Options options);
    // With another backend than the headless one: a test of what a drawing run does gives its own.
    Harness(Options options, std::unique_ptr<Backend> backend);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    App&                         app() { return *app_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    void Step(int frames = 1);
    // Runs whole frames until this much scaled (or real) time has passed.
    void RunFor(double scaledSeconds);
    void RunForRealtime(double realSeconds);
    // Steps until the predicate holds; false when maxFrames passed first.
    bool RunUntil(const std::function<bool()>& predicate, int maxFrames = 6000);

    // Pointer input in logical screen pixels; each call is seen by the next frame.
    void Press(Vector2 screen);
    void MoveTo(Vector2 screen);
    void Release(Vector2 screen);
    void Tap(Vector2 screen);  // press, a frame, release, a frame
    // Press at from, move in steps over frames, release at to.
    void Drag(Vector2 from, Vector2 to, int frames = 6);
    void Key(const std::string& key);
    // Taps the centre of a UI object found by path ("Canvas/Menu/Play"); false (and a log line) when it
    // is missing, hidden or covered.
    bool TapObject(std::string_view path);

    // The lifecycle as the window reports it: minimised (Pause(true)) and restored (Pause(false)), focus
    // lost and regained, and closed: Quit delivers the quit notices and commits the store at once.
    void Pause(bool paused) { app_->Pause(paused); }
    void Focus(bool focused) { app_->Focus(focused); }
    void Quit() {
        app_->Quit();
        app_->NotifyQuit();
    }

    static const std::vector<std::string>& LogLines();
    // What the recording mixer played, in order.
    static const std::vector<PlayRecord>& Played();

  private:
    std::filesystem::path dataDir_;
    bool                  ownsDataDir_ = false;
    std::unique_ptr<App>  app_;
};

}  // namespace fe
