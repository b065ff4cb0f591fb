// Screen: the phone's logical portrait screen the game is laid out for.
#pragma once

#include <algorithm>
#include <cmath>

namespace fe {

// The screen is 1080 logical pixels wide; its height follows the shape of the window (or of the phone),
// from a 4:3 tablet to a 19.5:9 phone. A window of another shape shows that screen letterboxed.
class Screen {
  public:
    static constexpr int    kWidth = 1080;
    static constexpr double kSquarestAspect = 4.0 / 3.0;  // height / width
    static constexpr double kTallestAspect = 19.5 / 9.0;

    static int  width() { return width_; }
    static int  height() { return height_; }
    static void SetSize(int w, int h) {
        width_ = w;
        height_ = h;
    }
    // The logical screen for a window of w × h pixels.
    static void FitToWindow(int w, int h) {
        const double aspect = w > 0 && h > 0 ? static_cast<double>(h) / w : 16.0 / 9.0;
        SetSize(kWidth,
                static_cast<int>(std::lround(kWidth * std::clamp(aspect, kSquarestAspect, kTallestAspect))));
    }

  private:
    static inline int width_ = 1080;
    static inline int height_ = 1920;
};

}  // namespace fe
