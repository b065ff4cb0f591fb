// Tone: the short sound that stands in for a clip with no file — the same name always gives the same tone.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace fe {

enum class Waveform { Sine = 0, Triangle = 1, Square = 2 };

struct ToneRecipe {
    float         frequency = 660;  // Hz at the start
    float         glide = 0;        // fraction the pitch moves by over each note (+ rises, - falls)
    float         length = 0.2f;    // seconds
    Waveform      waveform = Waveform::Sine;
    int           notes = 1;  // a long tone is a little phrase of notes instead of one held beep
    std::uint32_t seed = 0;   // the name's hash, which picks the phrase's notes
};

std::uint32_t ToneHash(std::string_view name);
// The tone for a clip name; length > 0 asks for that length instead of the name's own.
ToneRecipe ToneFor(std::string_view name, float length = 0);
// Mono 16-bit samples of the tone; pitch scales frequency and shortens the tone like a faster playback.
std::vector<std::int16_t> SynthesizeTone(const ToneRecipe& tone, int sampleRate, float pitch = 1);

}  // namespace fe
