// SdlAudio: SDL_mixer channels as voices; tones are synthesized in the device's own format.
#include "engine/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/Tone.h"
#include "engine/core/Log.h"

namespace fe {
namespace {

constexpr int kChannels = 32;

bool g_mixerOpen = false;

// Opens SDL_mixer once; dummy asks for the silent driver (for reading files in headless runs).
bool OpenMixer(bool dummy) {
    if (g_mixerOpen) return true;
    if (dummy) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Write(std::string("Sound is off: ") + SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Write(std::string("Sound is off: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    g_mixerOpen = true;
    return true;
}

void CloseMixer() {
    if (!g_mixerOpen) return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_mixerOpen = false;
}

int Volume128(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

class SdlOutput final : public AudioOutput {
  public:
    explicit SdlOutput(AudioMixer& mixer) : mixer_(mixer) {
        Uint16 format = 0;
        Mix_QuerySpec(&frequency_, &format, &channels_);
        owner_.assign(kChannels, 0);
    }

    ~SdlOutput() override {
        Mix_HaltChannel(-1);
        for (auto& [key, cached] : chunks_) Mix_FreeChunk(cached.chunk);
        CloseMixer();
    }

    int Play(const AudioClip& clip, float volume, float pitch, bool loop) override {
        Mix_Chunk* chunk = ChunkFor(clip, pitch);
        if (!chunk) return -1;
        const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0 || channel >= kChannels) return -1;
        Mix_Volume(channel, Volume128(volume));
        const int voice = nextVoice_++;
        owner_[static_cast<std::size_t>(channel)] = voice;
        std::erase_if(channelOf_, [this](const auto& e) {
            return owner_[static_cast<std::size_t>(e.second)] != e.first;
        });
        channelOf_[voice] = channel;
        return voice;
    }

    void Stop(int voice) override {
        pausedVoices_.erase(voice);
        if (const int ch = Channel(voice); ch >= 0) Mix_HaltChannel(ch);
        channelOf_.erase(voice);
    }

    void Pause(int voice, bool paused) override {
        if (const int ch = Channel(voice); ch >= 0) paused ? Mix_Pause(ch) : Mix_Resume(ch);
        if (paused)
            pausedVoices_.insert(voice);
        else
            pausedVoices_.erase(voice);
    }

    void PauseAll(bool paused) override {
        if (paused) return Mix_Pause(-1);
        Mix_Resume(-1);
        // Sounds the game had paused itself stay paused.
        for (const int voice : pausedVoices_)
            if (const int ch = Channel(voice); ch >= 0) Mix_Pause(ch);
    }

    void SetVolume(int voice, float volume) override {
        if (const int ch = Channel(voice); ch >= 0) Mix_Volume(ch, Volume128(volume));
    }

  private:
    struct Cached {
        Mix_Chunk*         chunk = nullptr;
        std::vector<Uint8> samples;  // owned here when the chunk only points at them
    };

    AudioMixer&                                   mixer_;
    int                                           frequency_ = 44100;
    int                                           channels_ = 2;
    std::map<std::pair<std::string, int>, Cached> chunks_;
    std::vector<int>                              owner_;  // the voice each channel plays
    std::unordered_map<int, int>                  channelOf_;
    std::set<int>                                 pausedVoices_;
    int                                           nextVoice_ = 1;

    // The channel still playing this voice, or -1 when it has moved on to another sound.
    int Channel(int voice) const {
        const auto it = channelOf_.find(voice);
        if (it == channelOf_.end() || owner_[static_cast<std::size_t>(it->second)] != voice) return -1;
        return it->second;
    }

    Mix_Chunk* ChunkFor(const AudioClip& clip, float pitch) {
        pitch = std::clamp(pitch, 0.05f, 20.0f);
        const auto key = std::make_pair(clip.name, static_cast<int>(std::lround(pitch * 100)));
        if (auto it = chunks_.find(key); it != chunks_.end()) return it->second.chunk;
        Cached cached;
        if (auto file = mixer_.ClipFile(clip.name)) {
            Mix_Chunk* loaded = Mix_LoadWAV(file->c_str());
            if (!loaded)
                Log::Write("Could not read the sound " + *file + ": " + Mix_GetError());
            else if (key.second == 100)
                cached.chunk = loaded;
            else {
                cached.samples = Resample(loaded, pitch);
                Mix_FreeChunk(loaded);
            }
        }
        if (!cached.chunk && cached.samples.empty()) {
            const std::vector<std::int16_t> mono =
                SynthesizeTone(ToneFor(clip.name, clip.length), frequency_, pitch);
            cached.samples.resize(mono.size() * static_cast<std::size_t>(channels_) * 2);
            auto* out = reinterpret_cast<std::int16_t*>(cached.samples.data());
            for (std::size_t i = 0; i < mono.size(); ++i)
                for (int c = 0; c < channels_; ++c)
                    out[i * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(c)] = mono[i];
        }
        if (!cached.chunk && !cached.samples.empty())
            cached.chunk =
                Mix_QuickLoad_RAW(cached.samples.data(), static_cast<Uint32>(cached.samples.size()));
        Mix_Chunk* chunk = cached.chunk;
        chunks_.emplace(key, std::move(cached));
        return chunk;
    }

    // Plays a decoded chunk faster or slower by stretching its frames (linear interpolation).
    std::vector<Uint8> Resample(const Mix_Chunk* chunk, float pitch) const {
        const auto*        in = reinterpret_cast<const std::int16_t*>(chunk->abuf);
        const std::size_t  ch = static_cast<std::size_t>(channels_);
        const std::size_t  frames = chunk->alen / 2 / ch;
        const auto         outFrames = static_cast<std::size_t>(frames / pitch);
        std::vector<Uint8> bytes(outFrames * ch * 2);
        auto*              out = reinterpret_cast<std::int16_t*>(bytes.data());
        for (std::size_t f = 0; f < outFrames; ++f) {
            const double      pos = f * static_cast<double>(pitch);
            const std::size_t i0 = std::min(frames - 1, static_cast<std::size_t>(pos));
            const std::size_t i1 = std::min(frames - 1, i0 + 1);
            const double      t = pos - static_cast<double>(i0);
            for (std::size_t c = 0; c < ch; ++c)
                out[f * ch + c] = static_cast<std::int16_t>(in[i0 * ch + c] * (1 - t) + in[i1 * ch + c] * t);
        }
        return bytes;
    }
};

}  // namespace

std::unique_ptr<AudioOutput> MakeSdlAudioOutput(AudioMixer& mixer) {
    if (!OpenMixer(false)) return nullptr;
    return std::make_unique<SdlOutput>(mixer);
}

float SoundFileLength(const std::string& path) {
    const bool wav = path.size() >= 4 && path.compare(path.size() - 4, 4, ".wav") == 0;
    if (wav) {
        SDL_AudioSpec spec{};
        Uint8*        buffer = nullptr;
        Uint32        length = 0;
        if (!SDL_LoadWAV(path.c_str(), &spec, &buffer, &length)) {
            Log::Write("Could not read the sound " + path + ": " + SDL_GetError());
            return 0;
        }
        SDL_FreeWAV(buffer);
        const int bytesPerSecond =
            spec.freq * spec.channels * static_cast<int>(SDL_AUDIO_BITSIZE(spec.format) / 8);
        return bytesPerSecond > 0 ? static_cast<float>(length) / static_cast<float>(bytesPerSecond) : 0;
    }
    // Other formats decode through the mixer, which needs an open device; headless it is the silent one.
    if (!OpenMixer(true)) return 0;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        Log::Write("Could not read the sound " + path + ": " + Mix_GetError());
        return 0;
    }
    int    frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    const int   bytesPerSecond = frequency * channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
    const float seconds =
        bytesPerSecond > 0 ? static_cast<float>(chunk->alen) / static_cast<float>(bytesPerSecond) : 0;
    Mix_FreeChunk(chunk);
    return seconds;
}

}  // namespace fe
