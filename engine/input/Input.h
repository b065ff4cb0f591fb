// Input: the pointer (mouse or first finger), touches and keys as seen by this frame.
#pragma once

#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Math.h"

namespace fe {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int        fingerId = 0;
    Vector2    position;
    Vector2    deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

// Keys by SDL-like names ("Escape", "Space", "A", "Return", "Backspace"); one string keeps the engine free
// of any backend's key codes.
using Key = std::string;

class Input final : public FrameSystem {
  public:
    // Pointer in logical screen pixels, origin bottom-left like the screen the game was laid out for.
    static Vector2            mousePosition();
    static bool               GetMouseButtonDown(int button = 0);
    static bool               GetMouseButton(int button = 0);
    static bool               GetMouseButtonUp(int button = 0);
    static float              mouseScrollDelta();
    static int                touchCount();
    static Touch              GetTouch(int index);
    static bool               GetKeyDown(const Key& key);
    static bool               GetKey(const Key& key);
    static const std::string& inputString();  // text typed this frame (UTF-8)
    // The text an input method (Japanese kana to kanji, for one) is composing and has not typed yet;
    // it stays until the method changes it, and typed text ends it.
    static const std::string& compositionString();

    // Injection, used by the window backend and by headless tests. Events queue until the next frame's
    // start; a press with moves or a release after it in one batch gives one frame of "down" at the
    // press position, and the rest follows in the next frame.
    static void InjectPointerDown(Vector2 screen);
    static void InjectPointerMove(Vector2 screen);
    static void InjectPointerUp(Vector2 screen);
    static void InjectScroll(float delta);
    static void InjectKeyDown(const Key& key);
    static void InjectKeyUp(const Key& key);
    static void InjectText(const std::string& utf8);
    static void InjectComposition(const std::string& utf8);

    int  order() const override { return -1000; }
    void OnFrameStart() override;

  private:
    enum class EventKind { Down, Move, Up, Scroll, KeyDown, KeyUp, Text, Composition };
    struct Event {
        EventKind   kind;
        Vector2     position;
        float       amount = 0;
        std::string key;
    };

    std::vector<Event> queue_;
    Vector2            position_;
    Vector2            lastPosition_;
    bool               held_ = false, down_ = false, up_ = false;
    float              scroll_ = 0;
    std::vector<Key>   keysHeld_, keysDown_;
    std::string        text_;
    std::string        composition_;
    TouchPhase         phase_ = TouchPhase::Ended;

    static Input& Self() { return App::Current().Service<Input>(); }
};

}  // namespace fe
