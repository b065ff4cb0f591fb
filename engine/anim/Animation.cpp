// Animation: the legacy clip player.
#include "engine/anim/Animation.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"

namespace fe {
namespace {
// Gives playingClipName() something lasting to refer to when nothing plays, since it returns a
// reference.
const std::string kNothing;
}

int Animation::Find(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

void Animation::AddClip(std::shared_ptr<const AnimationClip> newClip, std::string name) {
    if (!newClip) return;
    // Read before newClip is moved into the state, which leaves the pointer null.
    const WrapMode wrap = newClip->wrapMode;
    if (!clip) clip = newClip;
    if (const int existing = Find(name); existing >= 0) {
        // The playhead was started on the old clip, so it is stopped before the slot changes
        // hands.
        if (existing == current_) {
            playhead_.Stop();
            current_ = -1;
        }
        // Reusing the slot keeps the other indices, current_ included, valid. The state's speed
        // and wrap start afresh.
        states_[static_cast<std::size_t>(existing)] = {std::move(name), std::move(newClip), 1, wrap};
        return;
    }
    states_.push_back({std::move(name), std::move(newClip), 1, wrap});
}

void Animation::RemoveClip(std::string_view name) {
    const int index = Find(name);
    if (index < 0) return;
    if (index == current_) {
        playhead_.Stop();
        current_ = -1;
    } else if (index < current_) {
        // Erasing shifts later states down by one: with current_ at 2, removing index 0 makes it
        // 1.
        --current_;
    }
    states_.erase(states_.begin() + index);
}

// The pointer leads into states_, so adding or removing a clip may invalidate it.
AnimationState* Animation::GetState(std::string_view name) {
    const int index = Find(name);
    return index >= 0 ? &states_[static_cast<std::size_t>(index)] : nullptr;
}

void Animation::StartState(int index) {
    current_ = index;
    const AnimationState& s = states_[static_cast<std::size_t>(index)];
    // The wrap mode is read here, so changing it on a playing state takes effect at the next
    // start.
    playhead_.Start(s.clip, s.wrapMode == WrapMode::Loop);
    playhead_.Sample(gameObject());
}

bool Animation::Play() {
    if (!clip) return false;
    // Matched by clip pointer, so the default is found whatever name it was added under.
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].clip == clip) {
            StartState(static_cast<int>(i));
            return true;
        }
    // A default clip set directly plays under its own name.
    AddClip(clip, clip->name);
    // Find cannot miss: AddClip has just added this name or replaced the clip that held it.
    StartState(Find(clip->name));
    return true;
}

bool Animation::Play(std::string_view name) {
    const int index = Find(name);
    if (index < 0) return false;
    StartState(index);
    return true;
}

void Animation::Stop() {
    playhead_.Stop();
    current_ = -1;
}

void Animation::Stop(std::string_view name) {
    if (current_ >= 0 && states_[static_cast<std::size_t>(current_)].name == name) Stop();
}

bool Animation::IsPlaying(std::string_view name) const {
    return isPlaying() && playingClipName() == name;
}

const std::string& Animation::playingClipName() const {
    if (!isPlaying() || current_ < 0) return kNothing;
    return states_[static_cast<std::size_t>(current_)].name;
}

void Animation::Advance(float dt) {
    if (!playhead_.playing() || current_ < 0) return;
    // The component's and the state's speeds multiply: a dt of 0.02 at speeds 2 and 0.5 steps
    // 0.02.
    const double step = static_cast<double>(dt) * speed * states_[static_cast<std::size_t>(current_)].speed;
    const PlayheadResult r = playhead_.Advance(gameObject(), *this, step);
    if (r == PlayheadResult::Finished) {
        playhead_.Stop();
        current_ = -1;
    }
}

void Animation::Awake() {
    AnimationSystem::Current().Register(*this);
}

void Animation::OnEnable() {
    // Disabling does not stop the playhead, so a clip interrupted that way carries on from where
    // it was.
    if (playAutomatically && !isPlaying()) Play();
}

}  // namespace fe
