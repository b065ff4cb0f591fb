// AudioMixer: clip lookup, the play record and the per-frame volume sync with the output.
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <filesystem>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Tone.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/sdl/SdlAudio.h"

namespace fe {

// Looks up clips by name, records each start and passes sounds to an output when there is one.
// Start writes its record before it looks for an output, so a run without one still fills the
// record and callers get voice -1, which StopVoice and PauseVoice ignore. A source that starts a
// sound stays in the live list until its Sync reports nothing left to follow.
AudioClip AudioClip::Named(std::string_view name) {
    return AudioMixer::Current().Clip(name);
}

AudioMixer::AudioMixer() : assetDir_(std::string(FERRUMO_ASSET_DIR) + "/sounds") {
    // Only the window makes sound; headless runs keep the record alone.
    if (App::HasCurrent() && !App::Current().backend().headless()) output_ = MakeSdlAudioOutput(*this);
}

AudioMixer::~AudioMixer() = default;

void AudioMixer::SetOutput(std::unique_ptr<AudioOutput> output) {
    output_ = std::move(output);
}

void AudioMixer::SetAssetDirectory(std::string directory) {
    assetDir_ = std::move(directory);
    // Cached lengths may come from files in the old directory, so they go. Clips given through
    // DefineClip go with them and have to be defined again.
    clips_.clear();
}

std::optional<std::string> AudioMixer::ClipFile(std::string_view name) const {
    if (name.empty() || name.find('/') != std::string_view::npos || name.find("..") != std::string_view::npos)
        return std::nullopt;
    for (const char* ext : {".ogg", ".wav"}) {
        std::string     path = assetDir_ + "/" + std::string(name) + ext;
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec)) return path;
    }
    return std::nullopt;
}

void AudioMixer::DefineClip(AudioClip clip) {
    if (clip.name.empty()) return;
    std::string key = clip.name;
    clips_[std::move(key)] = std::move(clip);
}

AudioClip AudioMixer::Clip(std::string_view name) {
    if (name.empty()) return {};
    if (auto it = clips_.find(std::string(name)); it != clips_.end()) return it->second;
    AudioClip clip{std::string(name), 0};
    if (auto file = ClipFile(name)) clip.length = SoundFileLength(*file);
    // A missing file and one whose length reads as 0 both end here. The result is cached, so a
    // file added afterwards goes unnoticed until the table is cleared.
    if (clip.length <= 0) clip.length = ToneFor(name).length;
    clips_.emplace(clip.name, clip);
    return clip;
}

int AudioMixer::CountPlayed(std::string_view clip) const {
    return static_cast<int>(std::count_if(
        played_.begin(), played_.end(), [clip](const PlayRecord& r) { return r.clip == clip && !r.muted; }));
}

int AudioMixer::Start(AudioSource& source, const AudioClip& clip, float volume, bool oneShot, bool loop) {
    played_.push_back({clip.name, volume, source.pitch, oneShot, loop, source.mute, Time::time(),
                       Time::unscaledTime(), source.gameObject().name});
    // One entry per source is enough however many sounds it starts, since Sync covers its main
    // voice and its one-shots together.
    const auto known = std::find_if(live_.begin(), live_.end(),
                                    [&source](const Ref<AudioSource>& r) { return r == &source; });
    if (known == live_.end()) live_.emplace_back(source);
    if (!output_) return -1;
    return output_->Play(clip, source.mute ? 0 : std::max(0.0f, volume), source.pitch, loop);
}

void AudioMixer::StopVoice(int voice) {
    if (output_ && voice >= 0) output_->Stop(voice);
}

void AudioMixer::PauseVoice(int voice, bool paused) {
    if (output_ && voice >= 0) output_->Pause(voice, paused);
}

void AudioMixer::OnEndOfFrame() {
    // Sync is called even with a null output, because it also retires sounds that have run their
    // length.
    std::erase_if(live_, [this](const Ref<AudioSource>& r) { return !r || !r->Sync(output_.get()); });
}

void AudioMixer::OnPause(bool paused) {
    if (output_) output_->PauseAll(paused);
}

void AudioMixer::OnQuit() {
    live_.clear();
    // Sources torn down after the quit notice still call StopVoice, which does nothing once the
    // output is gone.
    output_.reset();
}

}  // namespace fe
