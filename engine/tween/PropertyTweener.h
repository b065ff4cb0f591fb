// PropertyTweener: drives one value through a getter and a setter from its start value to an end.
#pragma once

#include <functional>
#include <utility>

#include "engine/core/Math.h"
#include "engine/tween/Tweener.h"

namespace fe {

namespace tween_detail {
inline float Mix(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vector2 Mix(Vector2 a, Vector2 b, float t) {
    return Vector2::Lerp(a, b, t);
}
inline Vector3 Mix(Vector3 a, Vector3 b, float t) {
    return Vector3::Lerp(a, b, t);
}
inline Color Mix(Color a, Color b, float t) {
    return Color::Lerp(a, b, t);
}

inline float Offset(float a, float b) {
    return a + b;
}
inline Vector2 Offset(Vector2 a, Vector2 b) {
    return a + b;
}
inline Vector3 Offset(Vector3 a, Vector3 b) {
    return a + b;
}
inline Color Offset(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
}  // namespace tween_detail

template <class T>
class PropertyTweener final : public Tweener {
  public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;
    // Turns the start and the asked end into the end to reach (a rotation's shortest way round).
    using EndRule = T (*)(T from, T to);

    PropertyTweener(Getter getter, Setter setter, T end, double duration, EndRule rule = nullptr)
        : get_(std::move(getter)), set_(std::move(setter)), end_(end), duration_(duration), rule_(rule) {}

    T from() const { return from_; }
    T to() const { return to_; }

  protected:
    double PassDuration() const override { return duration_; }

    void Capture() override {
        from_ = get_();
        if (relative) {
            to_ = tween_detail::Offset(from_, end_);
        } else {
            to_ = rule_ ? rule_(from_, end_) : end_;
        }
    }

    void Advance(double passTime, bool backwards) override {
        if (TargetLost()) return;
        const double share = duration_ > 0 ? passTime / duration_ : 1.0;
        const float  eased = Evaluate(ease, static_cast<float>(backwards ? 1.0 - share : share));
        // The ends are written exactly, so a finished tween stands on its end value to the last bit.
        set_(eased == 1 ? to_ : eased == 0 ? from_ : tween_detail::Mix(from_, to_, eased));
    }

    void RewindContent() override { set_(from_); }

  private:
    Getter  get_;
    Setter  set_;
    T       end_;
    T       from_{};
    T       to_{};
    double  duration_;
    EndRule rule_;
};

}  // namespace fe
