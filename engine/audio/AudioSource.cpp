// AudioSource: play state on the real clock, started and stopped through the App's mixer.
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Time.h"

namespace fe {
namespace {
// Works out what a source is playing from timestamps on the unscaled clock, without asking the
// output, so the answers hold even when every voice is -1. Play and PlayOneShot note their times
// and take a voice from the mixer; the mixer's end-of-frame Sync then drops what has run out and
// pushes the current volume.
double Now() {
    return Time::unscaledTime();
}
float SafePitch(float pitch) {
    return std::clamp(pitch, 0.05f, 20.0f);
}
}  // namespace

double AudioSource::Elapsed() const {
    if (!playing_) return 0;
    // While paused the reading stands still: started at 10, paused at 12 with pitch 2, it stays at
    // 4 seconds into the clip.
    return ((paused_ ? pausedAt_ : Now()) - startedAt_) * SafePitch(pitch);
}

void AudioSource::Play() {
    AudioMixer& mixer = AudioMixer::Current();
    if (voice_ >= 0) mixer.StopVoice(voice_);
    voice_ = -1;
    playing_ = false;
    paused_ = false;
    // With no clip set, Play amounts to stopping the main clip; one-shots carry on.
    if (!clip) return;
    playing_ = true;
    startedAt_ = Now();
    voice_ = mixer.Start(*this, clip, volume, false, loop);
}

void AudioSource::Stop() {
    // A source that never reached the output has nothing to stop (and must not wake the mixer at exit).
    if ((voice_ >= 0 || !oneShots_.empty()) && App::HasCurrent()) {
        AudioMixer& mixer = AudioMixer::Current();
        if (voice_ >= 0) mixer.StopVoice(voice_);
        for (const OneShot& s : oneShots_) mixer.StopVoice(s.voice);
    }
    oneShots_.clear();
    voice_ = -1;
    playing_ = false;
    paused_ = false;
}

void AudioSource::Pause() {
    if (!playing_ || paused_) return;
    paused_ = true;
    pausedAt_ = Now();
    if (voice_ >= 0) AudioMixer::Current().PauseVoice(voice_, true);
}

void AudioSource::UnPause() {
    if (!playing_ || !paused_) return;
    paused_ = false;
    // Moving the start by the length of the pause hides the gap: started at 10, paused at 12 and
    // resumed at 15, the start becomes 13 and playback continues from 2 at pitch 1.
    startedAt_ += Now() - pausedAt_;
    if (voice_ >= 0) AudioMixer::Current().PauseVoice(voice_, false);
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
    if (!oneShot) return;
    const int voice = AudioMixer::Current().Start(*this, oneShot, volume * volumeScale, true, false);
    // The end is fixed at the start, so later pitch changes do not move it. A 3 second clip at
    // pitch 2 ends 1.5 seconds from now.
    oneShots_.push_back({voice, volumeScale, Now() + oneShot.length / SafePitch(pitch)});
}

bool AudioSource::isPlaying() const {
    const double now = Now();
    if (playing_ && !paused_ && (loop || Elapsed() < clip.length)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [now](const OneShot& s) { return s.endsAt > now; });
}

float AudioSource::time() const {
    const double e = Elapsed();
    if (loop && clip.length > 0)
        return static_cast<float>(e - clip.length * static_cast<long>(e / clip.length));
    return static_cast<float>(std::min<double>(e, clip.length));
}

bool AudioSource::Sync(AudioOutput* output) {
    const double now = Now();
    std::erase_if(oneShots_, [now](const OneShot& s) { return s.endsAt <= now; });
    // A paused clip's elapsed time is frozen, so it stays playing_ here and keeps the source in
    // the mixer's live list.
    if (playing_ && !loop && Elapsed() >= clip.length) {
        playing_ = false;
        voice_ = -1;
    }
    if (output) {
        const float gain = mute ? 0 : std::max(0.0f, volume);
        if (voice_ >= 0) output->SetVolume(voice_, gain);
        for (const OneShot& s : oneShots_) output->SetVolume(s.voice, gain * s.scale);
    }
    return playing_ || !oneShots_.empty();
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace fe
