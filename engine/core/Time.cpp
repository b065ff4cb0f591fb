// Time: the per-frame clock arithmetic.
#include "engine/core/Time.h"

#include <algorithm>

namespace fe {

void Time::Reset() {
    s() = State{};
}

int Time::BeginFrame(double realDelta) {
    State& t = s();
    ++t.frameCount;
    t.realDelta = std::max(0.0, realDelta);
    t.realTime += t.realDelta;
    t.delta = std::min(t.realDelta * t.timeScale, kMaximumDeltaTime);
    t.time += t.delta;
    t.fixedOwed += t.delta;
    // A little slack so that float steps summing to a whole step still count as one.
    const int steps = static_cast<int>((t.fixedOwed + 1e-9) / kFixedStep);
    t.fixedOwed -= steps * static_cast<double>(kFixedStep);
    if (t.fixedOwed < 0) t.fixedOwed = 0;
    return steps;
}

void Time::BeginFixedStep() {
    State& t = s();
    t.inFixedStep = true;
    t.fixedTime += kFixedStep;
}

void Time::EndFixedStep() {
    s().inFixedStep = false;
}

}  // namespace fe
