// AnimationClip: curve evaluation, sampling onto an object and sending events.
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimTargets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenTargets.h"

namespace fe {
namespace {

// The first component of go that is a T (skipping destroyed ones), or null.
template <class T>
T* FindTarget(GameObject& go) {
    for (const auto& c : go.components())
        if (c->life()->alive)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

// An IAlphaTarget anywhere on the object wins over an IColorTarget. The fallback rewrites the
// whole colour, keeping the other channels as read.
void ApplyAlpha(GameObject& go, float alpha) {
    if (auto* target = FindTarget<IAlphaTarget>(go)) {
        target->SetAlpha(alpha);
        return;
    }
    if (auto* target = FindTarget<IColorTarget>(go)) target->SetColor(target->GetColor().WithAlpha(alpha));
}

void Apply(GameObject& go, AnimProperty property, float value) {
    Transform& t = go.transform();
    switch (property) {
        case AnimProperty::LocalPositionX:
            t.localPosition.x = value;
            break;
        case AnimProperty::LocalPositionY:
            t.localPosition.y = value;
            break;
        case AnimProperty::LocalPositionZ:
            t.localPosition.z = value;
            break;
        case AnimProperty::ScaleX:
            t.localScale.x = value;
            break;
        case AnimProperty::ScaleY:
            t.localScale.y = value;
            break;
        case AnimProperty::ScaleZ:
            t.localScale.z = value;
            break;
        case AnimProperty::Scale:
            t.localScale.x = t.localScale.y = value;
            break;
        case AnimProperty::RotationZ:
            t.localEulerAngles.z = value;
            break;
        case AnimProperty::Alpha:
            ApplyAlpha(go, value);
            break;
        // A value of 2.99995 becomes 3.00005 and shows frame 3, where a bare floor would show 2.
        case AnimProperty::SpriteFrame:
            // A little slack so a linear curve that lands on a whole frame shows that frame.
            if (auto* target = FindTarget<ISpriteFrameTarget>(go))
                target->SetFrame(static_cast<int>(std::floor(value + 1e-4f)));
            break;
    }
}

}  // namespace

// Relies on keys being sorted by time. A curve without keys yields 0, which SampleAnimation still
// writes to its property.
float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    // With these two checks passed, time lies strictly between the first and last key, so the
    // search below has a key on both sides.
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key strictly later than time, so a and b never share a time and the division
    // below is by more than zero. With keys at 0, 1, 1 and 2, time 1 starts from the second key at
    // 1.
    const auto      next = std::upper_bound(keys.begin(), keys.end(), time,
                                            [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    if (mode == CurveMode::Constant) return a.value;
    float u = (time - a.time) / (b.time - a.time);
    // Smoothstep has zero slope at both ends: a quarter of the way, u goes from 0.25 to 0.15625.
    if (mode == CurveMode::Flat) u = u * u * (3 - 2 * u);
    return a.value + (b.value - a.value) * u;
}

AnimationClip::AnimationClip(std::string clipName, float length, WrapMode wrap)
    : name(std::move(clipName)), wrapMode(wrap) {
    SetLength(length);
}

void AnimationClip::CoverTime(float time) {
    length_ = std::max(length_, time);
}

// Starts from the requested length, then grows it again over what the clip holds: asking for 1
// with a last key at 1.5 gives 1.5. A length that is not finite counts as 0.
void AnimationClip::SetLength(float seconds) {
    length_ = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
    for (const AnimationCurve& c : curves_)
        if (!c.keys.empty()) CoverTime(c.keys.back().time);
    for (const AnimationEvent& e : events_) CoverTime(e.time);
}

AnimationCurve& AnimationClip::SetCurve(AnimProperty property, std::vector<Keyframe> keys, CurveMode mode,
                                        std::string path) {
    // This must come before the sort, because a NaN time would break the ordering the sort depends
    // on.
    const auto bad = std::erase_if(keys, [](const Keyframe& k) {
        return !std::isfinite(k.time) || !std::isfinite(k.value) || k.time < 0;
    });
    if (bad > 0)
        Log::Write("AnimationClip \"" + name + "\": " + std::to_string(bad) +
                   " key(s) with a bad time or value dropped");
    // Stability keeps keys of equal time in the order given, so a pair of them makes a jump to the
    // later one's value.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    // This can only lengthen the clip. Replacing a curve by a shorter one leaves the length as it
    // was until SetLength is called.
    if (!keys.empty()) CoverTime(keys.back().time);

    auto it = std::find_if(curves_.begin(), curves_.end(),
                           [&](const AnimationCurve& c) { return c.property == property && c.path == path; });
    if (it == curves_.end()) {
        curves_.push_back({});
        // Taken anew because push_back may have moved the storage.
        it = curves_.end() - 1;
    }
    it->property = property;
    it->path = std::move(path);
    it->mode = mode;
    it->keys = std::move(keys);
    // The reference leads into curves_, so adding another curve may invalidate it. Keys edited
    // through it are neither sorted again nor counted in the length.
    return *it;
}

void AnimationClip::AddEvent(float time, std::string functionName, std::optional<int> intParameter) {
    if (!std::isfinite(time) || time < 0) time = 0;
    CoverTime(time);
    // Inserting after events of the same time keeps those in the order they were added.
    const auto at = std::upper_bound(events_.begin(), events_.end(), time,
                                     [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(at, AnimationEvent{time, std::move(functionName), intParameter});
    // An insertion shifts the indices of later events, so the flags are cleared; an event already
    // logged may be logged once more.
    unhandledLogged_.assign(events_.size(), false);
}

void AnimationClip::SampleAnimation(GameObject& root, float time) const {
    // Curves are written in the order they were first added, so where Scale and ScaleX drive the
    // same object, the later one decides x.
    for (const AnimationCurve& curve : curves_) {
        GameObject* target = &root;
        if (!curve.path.empty()) {
            Transform* child = root.transform().Find(curve.path);
            // A path that finds no child skips this curve and leaves the others working.
            if (!child) continue;
            target = &child->gameObject();
        }
        Apply(*target, curve.property, curve.Evaluate(time));
    }
}

void AnimationClip::SendEvent(GameObject& root, std::size_t index) const {
    if (index >= events_.size()) return;
    const AnimationEvent& e = events_[index];
    // Copy the name: a handler may rebuild this clip.
    const std::string functionName = e.functionName;
    const std::string clipName = name;
    if (root.SendMessage(functionName, e.intParameter)) return;
    // Checked again because the clip may have changed during the call. The flags belong to the
    // clip, so objects sharing it share one log line per event.
    if (index < unhandledLogged_.size() && !unhandledLogged_[index]) {
        unhandledLogged_[index] = true;
        Log::Write("Animation event \"" + functionName + "\" of clip \"" + clipName +
                   "\" has no receiver on \"" + root.name + "\"");
    }
}

}  // namespace fe
