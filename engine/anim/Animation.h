// Animation: the legacy clip player — named clips, one playing at a time, Play/Stop/isPlaying.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/ClipPlayhead.h"
#include "engine/core/Component.h"

namespace fe {

// One named clip of an Animation, with its own speed and wrap.
struct AnimationState {
    std::string                          name;
    std::shared_ptr<const AnimationClip> clip;
    float                                speed = 1;
    WrapMode                             wrapMode = WrapMode::Once;  // taken from the clip when added
};

class Animation : public Behaviour {
  public:
    // The clip Play() plays; the first clip added becomes it when none is set.
    std::shared_ptr<const AnimationClip> clip;
    // Plays the default clip whenever the component is switched on with nothing playing.
    bool  playAutomatically = true;
    float speed = 1;
    bool  useUnscaledTime = false;

    // Adds clip under name, replacing a clip of that name (which stops if it was playing).
    void AddClip(std::shared_ptr<const AnimationClip> newClip, std::string name);
    void RemoveClip(std::string_view name);
    int  GetClipCount() const { return static_cast<int>(states_.size()); }
    // The named clip's state, to read or change its speed and wrap; null when absent.
    AnimationState* GetState(std::string_view name);

    // Plays the clip from its start, stopping any other; the pose at 0 is written at once and the
    // events from 0 on fire with the next animation step. False (and nothing changes) when there is
    // no such clip.
    bool Play();
    bool Play(std::string_view name);
    // Stops and rewinds; the pose stays where it is.
    void Stop();
    void Stop(std::string_view name);

    bool isPlaying() const { return playhead_.playing(); }
    bool IsPlaying(std::string_view name) const;
    // The playing clip's name, empty when nothing plays.
    const std::string& playingClipName() const;
    float              time() const { return static_cast<float>(playhead_.time()); }

    // One animation step; a clip played once stops at its end, after its end events.
    void Advance(float dt);

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    std::vector<AnimationState> states_;
    int                         current_ = -1;
    ClipPlayhead                playhead_;

    int  Find(std::string_view name) const;
    void StartState(int index);
};

}  // namespace fe
