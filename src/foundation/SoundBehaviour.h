// The short-lived object of one sound effect: plays its clip once and removes itself when it is over.
#pragma once

#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/routine/Routine.h"

namespace game {

enum class SoundPlayMode {
    ONCE = 0,
    REPEAT = 1,
};

class SoundBehaviour : public fe::Behaviour {
  public:
    SoundPlayMode _SoundPlayMode = SoundPlayMode::ONCE;
    float         _vol = 1;
    float         _pitch = 1;
    float         _audioLenth = 0;           // the clip's length in seconds
    float         _detect_interval = 0.05f;  // scaled seconds between checks
    float         now_time = 0;              // scaled seconds counted since the clip started
    fe::AudioClip _audioClip;

    // Sets the sound up and starts it: a source of its own plays the clip once, and in mode ONCE the
    // object goes away shortly after the clip has ended.
    void SetAudio(const fe::AudioClip& clip, SoundPlayMode mode, float detect_interval, float vol,
                  float pitch);

    // The source the clip plays on; empty until the sound is set.
    const fe::Ref<fe::AudioSource>& source() const { return source_; }

    // How long the object lingers once its source is off.
    static constexpr float kDestroyDelay = 0.05f;

    // The sound object a service copies for each effect: an object carrying a SoundBehaviour.
    static fe::Template MakeTemplate();

  private:
    static constexpr std::string_view kPlayRoutine = "PlayAudio";

    fe::Ref<fe::AudioSource> source_;
    fe::RoutineHandle        playing_;

    fe::Routine PlayAudio();
};

}  // namespace game
