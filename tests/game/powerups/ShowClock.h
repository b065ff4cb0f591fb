// The shows' tests read their visible hits as they arrive: each cell's hit with its source kind and
// push, stamped with the scaled time of the frame it came in (from the hit's debug line), and the
// sounds with theirs. Effect objects are found by their template's name with "(Clone)".
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/headless/Harness.h"
#include "foundation/debug/DebugSettings.h"

namespace game::testing {

struct TimedHit {
    int         col = 0, row = 0;
    std::string source;
    float       pushX = 0, pushY = 0;
    double      time = 0;  // since the clock started
};

class ShowClock {
  public:
    // Starts at the current frame; the show is set off right after.
    explicit ShowClock(fe::Harness& harness) : harness_(harness), start_(fe::Time::time()) {
        DebugSettings::Current().immediately_DestroyMatchBlock = true;
        seen_ = fe::Harness::LogLines().size();
    }

    // Whole frames, one at a time, reading the hits each one brought.
    void RunFor(const double seconds) {
        const double until = fe::Time::time() + seconds - 1e-6;
        while (fe::Time::time() < until) Step();
    }
    void Step(const int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            harness_.Step(1);
            Read();
        }
    }
    double Now() const { return fe::Time::time() - start_; }

    // Every sound of the clip played since the clock started, by time.
    std::vector<double> SoundTimes(const std::string& clip) const {
        std::vector<double> times;
        for (const fe::PlayRecord& played : fe::Harness::Played())
            if (played.clip == clip && played.time >= start_ - 1e-6) times.push_back(played.time - start_);
        return times;
    }

    std::vector<TimedHit> hits;  // the first hit of each cell, in the order they came

  private:
    fe::Harness& harness_;
    double       start_;
    std::size_t  seen_ = 0;

    void Read() {
        const std::vector<std::string>& lines = fe::Harness::LogLines();
        for (seen_ = std::min(seen_, lines.size()); seen_ < lines.size(); ++seen_) {
            TimedHit hit;
            char     source[32] = {};
            if (std::sscanf(lines[seen_].c_str(),
                            "(%d,%d) : DestroyMatchBlock() => destroy_from_itemType : %31s , v2 : (%f, %f)",
                            &hit.row, &hit.col, source, &hit.pushX, &hit.pushY) != 5)
                continue;
            hit.source = source;
            hit.time = Now();
            // A cell's hit is its first: later ones (its leaving piece's, a second line's) find it done.
            if (std::any_of(hits.begin(), hits.end(),
                            [&](const TimedHit& h) { return h.col == hit.col && h.row == hit.row; }))
                continue;
            hits.push_back(hit);
        }
    }
};

// One frame of the headless clock, the slack every timing check allows.
inline constexpr double kFrame = 1.0 / 60;

}  // namespace game::testing
