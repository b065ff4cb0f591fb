// AudioSource: plays clips on an object — the main clip (Play/Stop/Pause, looping) and one-shots on top.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace fe {
class AudioOutput;
}

namespace fe {

class AudioSource : public Behaviour {
  public:
    AudioClip clip;
    float     volume = 1;
    float     pitch = 1;
    bool      loop = false;
    bool      mute = false;
    bool      playOnAwake = false;

    void Play();
    void Stop();  // the main clip and every one-shot
    void Pause();
    void UnPause();
    void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1);

    // True while the main clip or a one-shot is still sounding. Sound runs on the real clock (it goes on
    // when the game's time is scaled or paused), faster or slower with pitch.
    bool isPlaying() const;
    // Seconds into the main clip.
    float time() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class AudioMixer;
    struct OneShot {
        int    voice;
        float  scale;
        double endsAt;  // real time
    };
    bool                 playing_ = false;
    bool                 paused_ = false;
    double               startedAt_ = 0;  // real time the main clip (re)started, moved on by pauses
    double               pausedAt_ = 0;
    int                  voice_ = -1;
    std::vector<OneShot> oneShots_;

    double Elapsed() const;
    // Once a frame: the output follows volume and mute, finished one-shots are dropped. False when silent.
    bool Sync(AudioOutput* output);
};

}  // namespace fe
