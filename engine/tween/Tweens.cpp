// Tweens: each maker wires a getter and a setter to a tweener and hands it to the manager.
#include "engine/tween/Tweens.h"

#include <cmath>
#include <memory>
#include <utility>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/PathTweener.h"
#include "engine/tween/PropertyTweener.h"
#include "engine/tween/SequenceTweener.h"
#include "engine/tween/TweenManager.h"

namespace fe {
namespace {

TweenManager& Manager() {
    return App::Current().Service<TweenManager>();
}

double Seconds(float duration) {
    // Written as >= so that NaN, which fails every ordered comparison, falls through to the log
    // line and becomes 0 too.
    if (duration >= 0) return duration;
    Log::Write("ERROR tween: a duration below 0 (or not a number) is taken as 0");
    return 0;
}

// A null target leaves the tween without one, so a scene unload ends it unless it gains a target
// later. The manager and the returned handle share ownership.
TweenHandle Launch(std::shared_ptr<Tweener> tween, const Object* target) {
    if (target) tween->SetTarget(*target);
    Manager().Add(tween);
    return TweenHandle(std::move(tween));
}

// A value tween belongs to its owner; one whose owner is gone already never moves.
TweenHandle Launch(std::shared_ptr<Tweener> tween, const Owner& owner) {
    TweenHandle handle = Launch(std::move(tween), owner.object());
    if (!owner.alive()) handle.Kill();
    return handle;
}

// The type of target selects the Launch overload: a pointer is used as it stands, while an Owner
// is also checked for being alive. Callers name T because it cannot be deduced from a lambda
// passed as a std::function.
template <class T, class Target>
TweenHandle Make(std::function<T()> getter, std::function<void(T)> setter, T end, float duration,
                 const Target& target, typename PropertyTweener<T>::EndRule rule = nullptr) {
    return Launch(std::make_shared<PropertyTweener<T>>(std::move(getter), std::move(setter), end,
                                                       Seconds(duration), rule),
                  target);
}

// Folds a difference into -180 to 180, both ends included. fmod keeps the sign of its input, so
// both sides need a check: 340 becomes -20, -270 becomes 90 and 540 becomes 180.
float Wrap180(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

// The end must be free to lie outside 0 to 360: from 350 to 10 gives 370, a turn of 20 degrees
// forward, where a plain 10 would mean 340 back. Each axis is treated on its own.
Vector3 ShortestTurn(Vector3 from, Vector3 to) {
    return {from.x + Wrap180(to.x - from.x), from.y + Wrap180(to.y - from.y),
            from.z + Wrap180(to.z - from.z)};
}

// One axis of a vector the transform holds: 0 x, 1 y, 2 z.
float& Axis(Vector3& v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

// The transform's tweens write through a plain pointer: the tween's target check runs before every
// write, so it never outlives the transform.
TweenHandle MoveAxis(Transform& transform, int axis, float end, float duration) {
    Transform* t = &transform;
    return Make<float>(
        [t, axis] {
            Vector3 p = t->position();
            return Axis(p, axis);
        },
        [t, axis](float v) {
            // Reads the position again at each write and changes one axis, so tweens that move the
            // other axes at the same time keep their effect.
            Vector3 p = t->position();
            Axis(p, axis) = v;
            t->SetPosition(p);
        },
        end, duration, &transform);
}

TweenHandle LocalMoveAxis(Transform& transform, int axis, float end, float duration) {
    Transform* t = &transform;
    return Make<float>([t, axis] { return Axis(t->localPosition, axis); },
                       [t, axis](float v) { Axis(t->localPosition, axis) = v; }, end, duration, &transform);
}

}  // namespace

// ---- transforms ----

TweenHandle DOMove(Transform& transform, Vector3 end, float duration) {
    Transform* t = &transform;
    return Make<Vector3>([t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, end, duration,
                         &transform);
}

TweenHandle DOMoveX(Transform& transform, float end, float duration) {
    return MoveAxis(transform, 0, end, duration);
}
TweenHandle DOMoveY(Transform& transform, float end, float duration) {
    return MoveAxis(transform, 1, end, duration);
}
TweenHandle DOMoveZ(Transform& transform, float end, float duration) {
    return MoveAxis(transform, 2, end, duration);
}

TweenHandle DOLocalMove(Transform& transform, Vector3 end, float duration) {
    Transform* t = &transform;
    return Make<Vector3>([t] { return t->localPosition; }, [t](Vector3 v) { t->localPosition = v; }, end,
                         duration, &transform);
}

TweenHandle DOLocalMoveX(Transform& transform, float end, float duration) {
    return LocalMoveAxis(transform, 0, end, duration);
}
TweenHandle DOLocalMoveY(Transform& transform, float end, float duration) {
    return LocalMoveAxis(transform, 1, end, duration);
}
TweenHandle DOLocalMoveZ(Transform& transform, float end, float duration) {
    return LocalMoveAxis(transform, 2, end, duration);
}

TweenHandle DOScale(Transform& transform, Vector3 end, float duration) {
    Transform* t = &transform;
    return Make<Vector3>([t] { return t->localScale; }, [t](Vector3 v) { t->localScale = v; }, end, duration,
                         &transform);
}

TweenHandle DOScale(Transform& transform, float end, float duration) {
    // Passing a Vector3 selects the overload above, so the call does not recurse.
    return DOScale(transform, Vector3(end, end, end), duration);
}

// Under RotateMode::Fast, ShortestTurn shortens the end, so going from 0 to 720 turns nothing. Any
// other mode passes no rule, which is what a request for whole turns needs.
TweenHandle DORotate(Transform& transform, Vector3 end, float duration, RotateMode mode) {
    Transform* t = &transform;
    return Make<Vector3>([t] { return t->eulerAngles(); }, [t](Vector3 v) { t->SetEulerAngles(v); }, end,
                         duration, &transform, mode == RotateMode::Fast ? &ShortestTurn : nullptr);
}

TweenHandle DOLocalRotate(Transform& transform, Vector3 end, float duration, RotateMode mode) {
    Transform* t = &transform;
    return Make<Vector3>([t] { return t->localEulerAngles; }, [t](Vector3 v) { t->localEulerAngles = v; },
                         end, duration, &transform, mode == RotateMode::Fast ? &ShortestTurn : nullptr);
}

// Bypasses Make, whose PropertyTweener takes a single end value, but keeps the same duration check
// and target binding.
TweenHandle DOPath(Transform& transform, std::vector<Vector3> waypoints, float duration) {
    Transform* t = &transform;
    return Launch(
        std::make_shared<PathTweener>([t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); },
                                      std::move(waypoints), Seconds(duration)),
        &transform);
}

// ---- colours and fills ----

TweenHandle DOColor(IColorTarget& target, Color end, float duration) {
    // IColorTarget does not derive from Object, so the dynamic_cast crosses over to the Object
    // behind it, whose end then ends the tween. A null result means no target, and the caller must
    // keep the colour target alive while the tween runs.
    IColorTarget* c = &target;
    return Make<Color>([c] { return c->GetColor(); }, [c](Color v) { c->SetColor(v); }, end, duration,
                       dynamic_cast<const Object*>(&target));
}

TweenHandle DOFade(IColorTarget& target, float endAlpha, float duration) {
    IColorTarget* c = &target;
    // The setter reads the colour again at each write, so red, green and blue set meanwhile by
    // other code survive the fade.
    return Make<float>([c] { return c->GetColor().a; },
                       [c](float a) { c->SetColor(c->GetColor().WithAlpha(a)); }, endAlpha, duration,
                       dynamic_cast<const Object*>(&target));
}

TweenHandle DOFillAmount(IFillTarget& target, float end, float duration) {
    IFillTarget* f = &target;
    return Make<float>([f] { return f->GetFillAmount(); }, [f](float v) { f->SetFillAmount(v); }, end,
                       duration, dynamic_cast<const Object*>(&target));
}

// ---- values, sequences and kills ----

TweenHandle Tweens::To(const Owner& owner, std::function<float()> getter, std::function<void(float)> setter,
                       float end, float duration) {
    return Make<float>(std::move(getter), std::move(setter), end, duration, owner);
}

TweenHandle Tweens::To(const Owner& owner, std::function<Vector2()> getter,
                       std::function<void(Vector2)> setter, Vector2 end, float duration) {
    return Make<Vector2>(std::move(getter), std::move(setter), end, duration, owner);
}

TweenHandle Tweens::To(const Owner& owner, std::function<Vector3()> getter,
                       std::function<void(Vector3)> setter, Vector3 end, float duration) {
    return Make<Vector3>(std::move(getter), std::move(setter), end, duration, owner);
}

TweenHandle Tweens::To(const Owner& owner, std::function<Color()> getter, std::function<void(Color)> setter,
                       Color end, float duration) {
    return Make<Color>(std::move(getter), std::move(setter), end, duration, owner);
}

TweenHandle Tweens::ToAlpha(const Owner& owner, std::function<Color()> getter,
                            std::function<void(Color)> setter, float endAlpha, float duration) {
    // Both lambdas hold a copy of the getter, since each write needs the present red, green and
    // blue as well.
    return Make<float>([getter] { return getter().a; },
                       [getter, setter](float a) { setter(getter().WithAlpha(a)); }, endAlpha, duration,
                       owner);
}

// The sequence begins empty and without a target; until one is set or adopted from a callback's
// owner, a scene unload ends it. Stepping waits for a later frame, which leaves the caller this
// one to fill the timeline. The return type is qualified because plain Sequence names this
// function here.
fe::Sequence Tweens::Sequence() {
    auto timeline = std::make_shared<SequenceTweener>();
    Manager().Add(timeline);
    return fe::Sequence(std::move(timeline));
}

// Nested tweens count here: one whose target matches is ended by itself, and its sequence goes on.
int Tweens::Kill(const Object& target, bool complete) {
    return Manager().Kill(target, complete);
}
// Counts a sequence as one, as its nested tweens are skipped and end with it.
int Tweens::KillAll(bool complete) {
    return Manager().KillAll(complete);
}
// True also while a matching tween is paused or waiting out its delay.
bool Tweens::IsTweening(const Object& target) {
    return Manager().IsTweening(target);
}
std::size_t Tweens::ActiveCount() {
    return Manager().activeCount();
}

}  // namespace fe
