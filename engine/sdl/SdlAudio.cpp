// SdlAudio: SDL_mixer channels as voices; tones are synthesized in the device's own format.
#include "engine/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/Tone.h"
#include "engine/core/Log.h"

namespace fe {
namespace {

// Plays clips as numbered voices on SDL_mixer channels and measures how long sound files last.
// Mixer loads the library's functions, OpenMixer opens the device with them, and the output object
// can be built only after both have succeeded. Play asks ChunkFor for samples at the wanted pitch,
// from a cache, a sound file or a synthesized tone, and then records which voice holds which
// channel. The later calls on a voice go through Channel, so a stale voice number can't disturb a
// newer sound. The open mixer is one state per process, shared by the output and SoundFileLength.
constexpr int kChannels = 32;

// SDL_mixer is loaded when sound is first needed, so that a run without sound (headless, the tools)
// starts without it and the codec libraries it brings.
struct MixerLibrary {
    // decltype takes the signatures from SDL_mixer's header without calling the functions, so the
    // program needs no link to the library. A null pointer means the function has not been found.
    decltype(&Mix_OpenAudio)        OpenAudio = nullptr;
    decltype(&Mix_CloseAudio)       CloseAudio = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_QuerySpec)        QuerySpec = nullptr;
    decltype(&Mix_LoadWAV)          LoadWAV = nullptr;
    decltype(&Mix_QuickLoad_RAW)    QuickLoad_RAW = nullptr;
    decltype(&Mix_FreeChunk)        FreeChunk = nullptr;
    decltype(&Mix_PlayChannel)      PlayChannel = nullptr;
    decltype(&Mix_HaltChannel)      HaltChannel = nullptr;
    decltype(&Mix_Volume)           Volume = nullptr;
    decltype(&Mix_Pause)            Pause = nullptr;
    decltype(&Mix_Resume)           Resume = nullptr;
};

// The library, or nullptr (logged once) when it cannot be loaded.
const MixerLibrary* Mixer() {
    // The static local runs the lambda on the first call and keeps its answer, a failure included,
    // so loading is tried once per run.
    static const MixerLibrary* const library = []() -> const MixerLibrary* {
        static MixerLibrary lib;
        void* const         object = SDL_LoadObject("libSDL2_mixer-2.0.so.0");
        const auto          find = [object](auto& fn, const char* name) {
            // When the library did not load, fn stays null and find reports false, so one check
            // covers both a missing library and a missing function.
            if (object)
                fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(SDL_LoadFunction(object, name));
            return fn != nullptr;
        };
        // The && chain stops at the first name that fails, so the error text logged below belongs
        // to that failure and is not overwritten by later lookups.
        const bool found = find(lib.OpenAudio, "Mix_OpenAudio") && find(lib.CloseAudio, "Mix_CloseAudio") &&
                           find(lib.AllocateChannels, "Mix_AllocateChannels") &&
                           find(lib.QuerySpec, "Mix_QuerySpec") && find(lib.LoadWAV, "Mix_LoadWAV") &&
                           find(lib.QuickLoad_RAW, "Mix_QuickLoad_RAW") &&
                           find(lib.FreeChunk, "Mix_FreeChunk") && find(lib.PlayChannel, "Mix_PlayChannel") &&
                           find(lib.HaltChannel, "Mix_HaltChannel") && find(lib.Volume, "Mix_Volume") &&
                           find(lib.Pause, "Mix_Pause") && find(lib.Resume, "Mix_Resume");
        if (found) return &lib;
        Log::Write(std::string("Sound is off: SDL_mixer could not be loaded: ") + SDL_GetError());
        return nullptr;
    }();
    return library;
}

// True from a successful OpenMixer until CloseMixer. It makes repeated opens cheap and a second
// close harmless.
bool g_mixerOpen = false;

// Opens SDL_mixer once; dummy asks for the silent driver (for reading files in headless runs).
bool OpenMixer(bool dummy) {
    if (g_mixerOpen) return true;
    if (!Mixer()) return false;
    // SDL picks its audio driver while the audio subsystem starts, so the hint has to come before
    // SDL_InitSubSystem.
    if (dummy) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Write(std::string("Sound is off: ") + SDL_GetError());
        return false;
    }
    if (Mixer()->OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Write(std::string("Sound is off: ") + Mix_GetError());
        // Gives back the subsystem started just above, because g_mixerOpen stays false and
        // CloseMixer would return early.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mixer()->AllocateChannels(kChannels);
    g_mixerOpen = true;
    return true;
}

void CloseMixer() {
    if (!g_mixerOpen) return;
    // Channel -1 means all channels. They are silenced before the device closes, and the audio
    // subsystem goes last because the device depends on it.
    Mixer()->HaltChannel(-1);
    Mixer()->CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_mixerOpen = false;
}

int Volume128(float volume) {
    // Maps 0..1 to SDL_mixer's 0..128 and clamps what lies outside: 0.5 gives 64, and 1.7 gives
    // 128.
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

class SdlOutput final : public AudioOutput {
  public:
    // Needs a successful OpenMixer first, since the result of Mixer() is used without a null
    // check. The mixer is kept by reference and must outlive this object.
    explicit SdlOutput(AudioMixer& mixer) : mixer_(mixer) {
        Uint16 format = 0;
        // The device may have been opened with another rate or channel count than was asked for,
        // so tones and resampling use the values it reports.
        Mixer()->QuerySpec(&frequency_, &format, &channels_);
        owner_.assign(kChannels, 0);
    }

    ~SdlOutput() override {
        // Channels play straight out of the chunks' memory, so they must be silent before the
        // chunks are freed, and the chunks are freed while the mixer is still open.
        Mixer()->HaltChannel(-1);
        for (auto& [key, cached] : chunks_) Mixer()->FreeChunk(cached.chunk);
        CloseMixer();
    }

    int Play(const AudioClip& clip, float volume, float pitch, bool loop) override {
        Mix_Chunk* chunk = ChunkFor(clip, pitch);
        if (!chunk) return -1;
        // -1 lets SDL_mixer take a free channel, and the call fails when all are busy, so the new
        // sound is dropped and no playing one is cut off. The last argument counts repeats: -1
        // loops without end, 0 plays once.
        const int channel = Mixer()->PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0 || channel >= kChannels) return -1;
        Mixer()->Volume(channel, Volume128(volume));
        const int voice = nextVoice_++;
        // The channel's new owner is written first, so the sweep below finds the voice that held
        // it before and forgets it. If voice 4 played on channel 2 and voice 9 takes that channel,
        // owner_[2] is 9 and the entry for 4 goes. This keeps channelOf_ to at most one voice per
        // channel.
        owner_[static_cast<std::size_t>(channel)] = voice;
        std::erase_if(channelOf_, [this](const auto& e) {
            return owner_[static_cast<std::size_t>(e.second)] != e.first;
        });
        channelOf_[voice] = channel;
        return voice;
    }

    void Stop(int voice) override {
        pausedVoices_.erase(voice);
        // The channel is looked up before the voice's entry is erased, since Channel reads that
        // entry.
        if (const int ch = Channel(voice); ch >= 0) Mixer()->HaltChannel(ch);
        channelOf_.erase(voice);
    }

    void Pause(int voice, bool paused) override {
        if (const int ch = Channel(voice); ch >= 0) paused ? Mixer()->Pause(ch) : Mixer()->Resume(ch);
        if (paused)
            pausedVoices_.insert(voice);
        else
            pausedVoices_.erase(voice);
    }

    // Resuming channel -1 wakes all the channels, those paused one by one included, so
    // pausedVoices_ is needed to put these back to rest.
    void PauseAll(bool paused) override {
        if (paused) return Mixer()->Pause(-1);
        Mixer()->Resume(-1);
        // Sounds the game had paused itself stay paused.
        for (const int voice : pausedVoices_)
            if (const int ch = Channel(voice); ch >= 0) Mixer()->Pause(ch);
    }

    void SetVolume(int voice, float volume) override {
        if (const int ch = Channel(voice); ch >= 0) Mixer()->Volume(ch, Volume128(volume));
    }

  private:
    struct Cached {
        Mix_Chunk*         chunk = nullptr;
        // Moving a vector keeps its buffer, so the chunk's pointer into the samples stays valid
        // when the entry moves into the cache.
        std::vector<Uint8> samples;  // owned here when the chunk only points at them
    };

    AudioMixer&                                   mixer_;
    int                                           frequency_ = 44100;
    int                                           channels_ = 2;
    // Keyed by clip name and pitch in hundredths. Entries live until the output is destroyed. A
    // chunk may be null when none could be made, and later plays then fail at once without reading
    // the file again.
    std::map<std::pair<std::string, int>, Cached> chunks_;
    // Starts as all 0, which no voice has because numbering begins at 1. A channel keeps its last
    // voice after the sound ends, until another sound takes it.
    std::vector<int>                              owner_;  // the voice each channel plays
    std::unordered_map<int, int>                  channelOf_;
    std::set<int>                                 pausedVoices_;
    int                                           nextVoice_ = 1;

    // The channel still playing this voice, or -1 when it has moved on to another sound.
    int Channel(int voice) const {
        const auto it = channelOf_.find(voice);
        // Both maps must agree: after voice 9 took channel 2 from voice 4, a call for voice 4 gets
        // -1 and leaves voice 9 alone.
        if (it == channelOf_.end() || owner_[static_cast<std::size_t>(it->second)] != voice) return -1;
        return it->second;
    }

    Mix_Chunk* ChunkFor(const AudioClip& clip, float pitch) {
        pitch = std::clamp(pitch, 0.05f, 20.0f);
        // Rounding lets near-equal pitches share a chunk: 1.499 and 1.501 both become 150, and the
        // first one asked for decides the samples. The clamp before it bounds the key to 5..2000
        // and keeps Resample from dividing by zero.
        const auto key = std::make_pair(clip.name, static_cast<int>(std::lround(pitch * 100)));
        if (auto it = chunks_.find(key); it != chunks_.end()) return it->second.chunk;
        Cached cached;
        if (auto file = mixer_.ClipFile(clip.name)) {
            Mix_Chunk* loaded = Mixer()->LoadWAV(file->c_str());
            if (!loaded)
                Log::Write("Could not read the sound " + *file + ": " + Mix_GetError());
            else if (key.second == 100)
                cached.chunk = loaded;
            else {
                // Resample copies into its own buffer, so the decoded chunk can be freed right
                // after.
                cached.samples = Resample(loaded, pitch);
                Mixer()->FreeChunk(loaded);
            }
        }
        // Reached with nothing to play: no file is known for the clip, the file could not be read,
        // or resampling left no frames. A tone made from the clip's name and length takes its
        // place.
        if (!cached.chunk && cached.samples.empty()) {
            const std::vector<std::int16_t> mono =
                SynthesizeTone(ToneFor(clip.name, clip.length), frequency_, pitch);
            // Two bytes per sample, times the channels. In stereo, mono sample i is written to
            // out[2i] and out[2i+1].
            cached.samples.resize(mono.size() * static_cast<std::size_t>(channels_) * 2);
            auto* out = reinterpret_cast<std::int16_t*>(cached.samples.data());
            for (std::size_t i = 0; i < mono.size(); ++i)
                for (int c = 0; c < channels_; ++c)
                    out[i * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(c)] = mono[i];
        }
        if (!cached.chunk && !cached.samples.empty())
            cached.chunk =
                Mixer()->QuickLoad_RAW(cached.samples.data(), static_cast<Uint32>(cached.samples.size()));
        Mix_Chunk* chunk = cached.chunk;
        chunks_.emplace(key, std::move(cached));
        return chunk;
    }

    // Plays a decoded chunk faster or slower by stretching its frames (linear interpolation).
    std::vector<Uint8> Resample(const Mix_Chunk* chunk, float pitch) const {
        const auto*        in = reinterpret_cast<const std::int16_t*>(chunk->abuf);
        const std::size_t  ch = static_cast<std::size_t>(channels_);
        // alen counts bytes: two per sample, one sample per channel in a frame, so 4000 bytes of
        // stereo are 1000 frames.
        const std::size_t  frames = chunk->alen / 2 / ch;
        // Pitch 2 turns 1000 frames into 500 and pitch 0.5 turns them into 2000. With no input
        // frames the loop does not run, so frames - 1 is never evaluated on zero.
        const auto         outFrames = static_cast<std::size_t>(frames / pitch);
        std::vector<Uint8> bytes(outFrames * ch * 2);
        auto*              out = reinterpret_cast<std::int16_t*>(bytes.data());
        for (std::size_t f = 0; f < outFrames; ++f) {
            const double      pos = f * static_cast<double>(pitch);
            // At pitch 0.5, output frame 3 reads position 1.5: i0 is 1, i1 is 2 and t is 0.5, the
            // mean of the two frames. Both indexes stop at the last frame, so the end of the sound
            // reads nothing past the buffer.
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
    // SDL itself reads WAV files, so these need neither SDL_mixer nor an open device. The match is
    // case-sensitive, and other spellings take the mixer's path.
    const bool wav = path.size() >= 4 && path.compare(path.size() - 4, 4, ".wav") == 0;
    if (wav) {
        SDL_AudioSpec format{};
        Uint8*        buffer = nullptr;
        Uint32        length = 0;
        if (!SDL_LoadWAV(path.c_str(), &format, &buffer, &length)) {
            Log::Write("Could not read the sound " + path + ": " + SDL_GetError());
            return 0;
        }
        SDL_FreeWAV(buffer);
        // Only the byte count matters, so the samples are already freed. 16-bit stereo at 44100 Hz
        // makes 176400 bytes a second, and 88200 bytes last 0.5 seconds.
        const int bytesPerSecond =
            format.freq * format.channels * static_cast<int>(SDL_AUDIO_BITSIZE(format.format) / 8);
        return bytesPerSecond > 0 ? static_cast<float>(length) / static_cast<float>(bytesPerSecond) : 0;
    }
    // Other formats decode through the mixer, which needs an open device; headless it is the silent one.
    if (!OpenMixer(true)) return 0;
    Mix_Chunk* chunk = Mixer()->LoadWAV(path.c_str());
    if (!chunk) {
        Log::Write("Could not read the sound " + path + ": " + Mix_GetError());
        return 0;
    }
    int    frequency = 0, channels = 0;
    Uint16 format = 0;
    // LoadWAV converts the sound to the device's format, so alen is divided by the device's byte
    // rate and not by the file's.
    Mixer()->QuerySpec(&frequency, &format, &channels);
    const int   bytesPerSecond = frequency * channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
    const float seconds =
        bytesPerSecond > 0 ? static_cast<float>(chunk->alen) / static_cast<float>(bytesPerSecond) : 0;
    Mixer()->FreeChunk(chunk);
    return seconds;
}

}  // namespace fe
