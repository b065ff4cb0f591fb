// Screen: the phone's logical portrait screen the game is laid out for.
#pragma once

namespace fe {

class Screen {
  public:
    static int  width() { return width_; }
    static int  height() { return height_; }
    static void SetSize(int w, int h) {
        width_ = w;
        height_ = h;
    }

  private:
    static inline int width_ = 1080;
    static inline int height_ = 1920;
};

}  // namespace fe
