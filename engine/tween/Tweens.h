// Tweens: making tweens of transforms, colours, fills and plain values, and sequences; kill by target.
//
//   fe::DOLocalMoveY(piece.transform(), y + 1.2f, 0.3f).SetEase(fe::Ease::InExpo).OnComplete(piece, [] { ...
//   }); fe::Tweens::Sequence().Append(fe::DOScale(t, 0.7f, 0.2f)).AppendCallback(*this, [self =
//   fe::Ref(*this)] { ... });
//
// Every tween starts on the next frame (its delay counted from there) and reads its start value then.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenTargets.h"

namespace fe {

class Object;
class Transform;

enum class RotateMode {
    Fast = 0,           // each angle takes the short way round, at most 180 degrees
    FastBeyond360 = 1,  // the angles move by exactly the difference, full turns included
};

// ---- transforms: the tween belongs to the transform (and so to its game object) ----
TweenHandle DOMove(Transform& transform, Vector3 end, float duration);
TweenHandle DOMoveX(Transform& transform, float end, float duration);
TweenHandle DOMoveY(Transform& transform, float end, float duration);
TweenHandle DOMoveZ(Transform& transform, float end, float duration);
TweenHandle DOLocalMove(Transform& transform, Vector3 end, float duration);
TweenHandle DOLocalMoveX(Transform& transform, float end, float duration);
TweenHandle DOLocalMoveY(Transform& transform, float end, float duration);
TweenHandle DOLocalMoveZ(Transform& transform, float end, float duration);
TweenHandle DOScale(Transform& transform, Vector3 end, float duration);
TweenHandle DOScale(Transform& transform, float end, float duration);
// Euler angles in degrees: world, and local.
TweenHandle DORotate(Transform& transform, Vector3 end, float duration, RotateMode mode = RotateMode::Fast);
TweenHandle DOLocalRotate(Transform& transform, Vector3 end, float duration,
                          RotateMode mode = RotateMode::Fast);
// The world position along straight segments from where it stands through the waypoints, at even speed.
TweenHandle DOPath(Transform& transform, std::vector<Vector3> waypoints, float duration);

// ---- colours and fills: the tween belongs to the target when the target is a scene object ----
TweenHandle DOColor(IColorTarget& target, Color end, float duration);
TweenHandle DOFade(IColorTarget& target, float endAlpha, float duration);
TweenHandle DOFillAmount(IFillTarget& target, float end, float duration);

class Tweens {
  public:
    // A value through a getter and a setter. The tween belongs to owner, the object whose value it
    // moves: it dies with it, so the getter and setter never run after the owner is gone (they
    // capture Refs or the owner itself, never other raw pointers). Owner::None() makes a tween
    // without a target, which a scene load ends.
    static TweenHandle To(const Owner& owner, std::function<float()> getter,
                          std::function<void(float)> setter, float end, float duration);
    static TweenHandle To(const Owner& owner, std::function<Vector2()> getter,
                          std::function<void(Vector2)> setter, Vector2 end, float duration);
    static TweenHandle To(const Owner& owner, std::function<Vector3()> getter,
                          std::function<void(Vector3)> setter, Vector3 end, float duration);
    static TweenHandle To(const Owner& owner, std::function<Color()> getter,
                          std::function<void(Color)> setter, Color end, float duration);
    // Only the alpha of a colour value: each update writes the colour with the new alpha.
    static TweenHandle ToAlpha(const Owner& owner, std::function<Color()> getter,
                               std::function<void(Color)> setter, float endAlpha, float duration);

    // A sequence starts without a target; the first owner of a callback given to it becomes one.
    static fe::Sequence Sequence();

    // Ends the tweens of the object (or of its components); complete first puts them at their ends.
    static int         Kill(const Object& target, bool complete = false);
    static int         KillAll(bool complete = false);
    static bool        IsTweening(const Object& target);
    static std::size_t ActiveCount();
};

}  // namespace fe
