// AudioMixer: the App's sound service — the clip table, the record of what was played (headless and
// window alike) and, in the window, the output that makes it heard.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/App.h"
#include "engine/core/Ref.h"

namespace fe {

class AudioSource;

// Where sounds are heard; the window's is SDL_mixer. A voice is one playing sound, -1 when none.
class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    virtual int  Play(const AudioClip& clip, float volume, float pitch, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual void Pause(int voice, bool paused) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    // Everything at once, while the game is in the background.
    virtual void PauseAll(bool /*paused*/) {}
};

// One sound started, as a test sees it.
struct PlayRecord {
    std::string clip;
    float       volume = 1;  // the source's volume times any one-shot scale
    float       pitch = 1;
    bool        oneShot = false;
    bool        loop = false;
    bool        muted = false;  // a muted source still plays (silently), so it is recorded and marked
    double      time = 0;       // scaled time when it started
    double      realTime = 0;
    std::string source;  // the name of the source's object
};

class AudioMixer final : public FrameSystem {
  public:
    AudioMixer();
    ~AudioMixer() override;

    // ---- clips ----
    AudioClip Clip(std::string_view name);
    // Gives a clip a length of its own (a generated tone then lasts that long).
    void DefineClip(AudioClip clip);
    // assets/sounds/NAME.ogg or .wav when present.
    std::optional<std::string> ClipFile(std::string_view name) const;
    void                       SetAssetDirectory(std::string directory);

    // ---- the record ----
    const std::vector<PlayRecord>& played() const { return played_; }
    void                           Clear() { played_.clear(); }
    // How many times a clip started audibly (muted sources not counted).
    int CountPlayed(std::string_view clip) const;

    // ---- output ----
    void         SetOutput(std::unique_ptr<AudioOutput> output);
    AudioOutput* output() const { return output_.get(); }

    // Used by AudioSource.
    int  Start(AudioSource& source, const AudioClip& clip, float volume, bool oneShot, bool loop);
    void StopVoice(int voice);
    void PauseVoice(int voice, bool paused);

    int  order() const override { return 900; }
    void OnEndOfFrame() override;
    void OnPause(bool paused) override;
    void OnQuit() override;

    static AudioMixer& Current() { return App::Current().Service<AudioMixer>(); }

  private:
    std::unordered_map<std::string, AudioClip> clips_;
    std::vector<PlayRecord>                    played_;
    std::vector<Ref<AudioSource>>              live_;
    std::unique_ptr<AudioOutput>               output_;
    std::string                                assetDir_;
};

}  // namespace fe
