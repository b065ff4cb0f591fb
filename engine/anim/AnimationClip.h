// AnimationClip: key curves on an object's properties and named events at given times, built in code.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fe {

class GameObject;

// What a curve drives. Scale keys x and y together (the game is 2D; z keeps its value).
enum class AnimProperty {
    LocalPositionX = 0,
    LocalPositionY = 1,
    LocalPositionZ = 2,
    ScaleX = 3,
    ScaleY = 4,
    ScaleZ = 5,
    Scale = 6,
    RotationZ = 7,
    Alpha = 8,
    SpriteFrame = 9,
};

// How a curve moves between two keys: a straight line, holding the earlier key (sprite frames), or
// eased in and out so the curve is flat at every key.
enum class CurveMode {
    Linear = 0,
    Constant = 1,
    Flat = 2,
};

enum class WrapMode {
    Once = 0,
    Loop = 1,
};

struct Keyframe {
    float time = 0;
    float value = 0;
};

struct AnimationCurve {
    AnimProperty          property = AnimProperty::LocalPositionX;
    std::string           path;  // a child path from the animated object ("Sprite"); empty is the object
    CurveMode             mode = CurveMode::Linear;
    std::vector<Keyframe> keys;  // sorted by time

    // Before the first key the first value, after the last key the last value.
    float Evaluate(float time) const;
};

struct AnimationEvent {
    float              time = 0;
    std::string        functionName;
    std::optional<int> intParameter;
};

class AnimationClip {
  public:
    explicit AnimationClip(std::string clipName = {}, float length = 0, WrapMode wrap = WrapMode::Once);

    std::string name;
    WrapMode    wrapMode = WrapMode::Once;

    bool  loop() const { return wrapMode == WrapMode::Loop; }
    float length() const { return length_; }
    // The length never falls below the last key or event.
    void SetLength(float seconds);

    // Adds the curve of property on path, replacing one already there. Keys are sorted by time; keys
    // with a time or value that is not a number are dropped with a log line.
    AnimationCurve& SetCurve(AnimProperty property, std::vector<Keyframe> keys,
                             CurveMode mode = CurveMode::Linear, std::string path = {});
    // An event calls functionName (with the optional int) on the animated object's behaviours when the
    // playhead passes time; times are clamped into the clip.
    void AddEvent(float time, std::string functionName, std::optional<int> intParameter = std::nullopt);

    const std::vector<AnimationCurve>& curves() const { return curves_; }
    const std::vector<AnimationEvent>& events() const { return events_; }  // sorted by time, stable

    // Writes every curve's value at time onto root and the children its curves name.
    void SampleAnimation(GameObject& root, float time) const;

    // Sends event index to root; logs once per event when nothing on root handles it.
    void SendEvent(GameObject& root, std::size_t index) const;

  private:
    float                       length_ = 0;
    std::vector<AnimationCurve> curves_;
    std::vector<AnimationEvent> events_;
    mutable std::vector<bool>   unhandledLogged_;

    void CoverTime(float time);
};

}  // namespace fe
