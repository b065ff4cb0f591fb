// SdlAudio: the window's sound output through SDL2_mixer, and reading sound files' lengths.
#pragma once

#include <memory>
#include <string>

namespace fe {

class AudioMixer;
class AudioOutput;

// Opens the sound device; when that fails the game goes on silent (logged), and nullptr comes back.
std::unique_ptr<AudioOutput> MakeSdlAudioOutput(AudioMixer& mixer);
// Seconds of sound in an .ogg or .wav file; 0 when it cannot be read. Needs no sound device.
float SoundFileLength(const std::string& path);

}  // namespace fe
