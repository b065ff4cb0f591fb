// Time: scaled and real frame delta and time, the time scale, the fixed step and the frame count.
#pragma once

namespace fe {

class Time {
  public:
    static float  deltaTime() { return static_cast<float>(s().delta); }
    static float  unscaledDeltaTime() { return static_cast<float>(s().realDelta); }
    static double time() { return s().time; }
    static double unscaledTime() { return s().realTime; }
    static double realtimeSinceStartup() { return s().realTime; }
    static float  timeScale() { return s().timeScale; }
    static void   SetTimeScale(float scale) { s().timeScale = scale < 0 ? 0 : scale; }
    static float  fixedDeltaTime() { return kFixedStep; }
    static double fixedTime() { return s().fixedTime; }
    static long   frameCount() { return s().frameCount; }
    static int    targetFrameRate() { return s().targetFrameRate; }
    static void   SetTargetFrameRate(int fps) { s().targetFrameRate = fps; }
    static bool   inFixedStep() { return s().inFixedStep; }

    // Scaled time owed to fixed steps is capped per frame, so a long hitch cannot spiral.
    static constexpr float  kFixedStep = 0.02f;
    static constexpr double kMaximumDeltaTime = 1.0 / 3.0;

    // The frame loop's side: advances the clocks by one frame of realDelta seconds and says how many
    // fixed steps the frame owes.
    static int  BeginFrame(double realDelta);
    static void BeginFixedStep();
    static void EndFixedStep();
    static void Reset();

  private:
    struct State {
        double delta = 0, realDelta = 0, time = 0, realTime = 0, fixedTime = 0, fixedOwed = 0;
        float  timeScale = 1;
        long   frameCount = 0;
        int    targetFrameRate = -1;
        bool   inFixedStep = false;
    };
    // Read many times a frame: a plain variable, no call and no first-use check.
    static State  state_;
    static State& s() { return state_; }
};

inline Time::State Time::state_{};

}  // namespace fe
