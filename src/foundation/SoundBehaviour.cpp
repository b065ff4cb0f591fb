// SoundBehaviour: the routine that plays one effect and watches for its end.
#include "foundation/SoundBehaviour.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {
namespace {
// A check interval of 0 or less must still wait, or a sound in mode REPEAT would never let the frame go.
constexpr float kShortestInterval = 0.001f;
}  // namespace

void SoundBehaviour::SetAudio(const fe::AudioClip& clip, SoundPlayMode mode, float detect_interval, float vol,
                              float pitch) {
    _audioClip = clip;
    _SoundPlayMode = mode;
    _detect_interval = detect_interval;
    _vol = vol;
    _pitch = pitch;
    _audioLenth = clip.length;
    now_time = 0;
    // A sound set again starts over; its one routine is stopped by its handle, not looked up by name.
    if (playing_.running()) StopCoroutine(playing_);
    playing_ = StartCoroutine(PlayAudio(), kPlayRoutine);
}

fe::Routine SoundBehaviour::PlayAudio() {
    if (!source_) source_ = gameObject().AddComponent<fe::AudioSource>();
    source_->volume = _vol;
    source_->pitch = _pitch;
    source_->loop = false;
    source_->clip = _audioClip;
    source_->Play();

    // The clip sounds on the real clock, faster or slower with pitch, while the checks wait in scaled
    // time; so the end is the source's own word that its clip is over, never a count of intervals that
    // could reach the clip's length before the sound does (at a time scale above 1, a pitch below 1, or
    // an interval that does not divide the length).
    const double started = fe::Time::time();
    while (true) {
        now_time = static_cast<float>(fe::Time::time() - started);
        if (_SoundPlayMode == SoundPlayMode::ONCE && (!source_ || !source_->isPlaying())) {
            if (source_) source_->SetEnabled(false);
            fe::Destroy(gameObject(), kDestroyDelay);
            co_return;
        }
        co_await fe::WaitForSeconds(std::max(_detect_interval, kShortestInterval));
    }
}

fe::Template SoundBehaviour::MakeTemplate() {
    return {"SoundBehaviour", [](fe::GameObject& go) { go.AddComponent<SoundBehaviour>(); }};
}

}  // namespace game
