// Tone: a pentatonic note (or phrase) picked from a hash of the clip name, with a plucked envelope.
#include "engine/audio/Tone.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace fe {
namespace {

// A pentatonic scale over two octaves, so any two tones sound well together.
constexpr float kScale[] = {523.25f, 587.33f,  659.25f,  783.99f,  880.0f,
                            1046.5f, 1174.66f, 1318.51f, 1567.98f, 1760.0f};
constexpr int   kScaleSize = static_cast<int>(sizeof(kScale) / sizeof(kScale[0]));
// Notes of a phrase last this long; tones longer than a second become phrases.
constexpr float kPhraseNote = 0.25f;
constexpr float kAmplitude = 0.32f;

float Wave(Waveform w, double phase) {
    const double t = phase - std::floor(phase);
    switch (w) {
        case Waveform::Sine:
            return static_cast<float>(std::sin(2 * kPi * t));
        case Waveform::Triangle:
            return static_cast<float>(t < 0.5 ? 4 * t - 1 : 3 - 4 * t);
        case Waveform::Square:
            return t < 0.5 ? 0.6f : -0.6f;  // softer, it is loud
    }
    return 0;
}

}  // namespace

std::uint32_t ToneHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (const char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    // Mix the bits so names that differ in the last letter still differ in every field.
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    return h;
}

ToneRecipe ToneFor(std::string_view name, float length) {
    const std::uint32_t h = ToneHash(name);
    ToneRecipe          t;
    t.seed = h;
    t.frequency = kScale[h % kScaleSize];
    t.length = length > 0 ? length : 0.12f + static_cast<float>((h >> 8) % 5) * 0.06f;
    t.waveform = static_cast<Waveform>((h >> 12) % 3);
    t.glide = static_cast<float>(static_cast<int>((h >> 16) % 5) - 2) * 0.08f;
    t.notes = t.length > 1 ? std::max(1, static_cast<int>(t.length / kPhraseNote)) : 1;
    return t;
}

std::vector<std::int16_t> SynthesizeTone(const ToneRecipe& tone, int sampleRate, float pitch) {
    pitch = std::clamp(pitch, 0.05f, 20.0f);
    const double              seconds = tone.length / pitch;
    const auto                count = static_cast<std::size_t>(std::max(0.0, seconds * sampleRate));
    std::vector<std::int16_t> out(count);
    const double              noteSeconds = seconds / tone.notes;
    double                    phase = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        const int    note = std::min(tone.notes - 1, static_cast<int>(t / noteSeconds));
        const double into = t - note * noteSeconds;
        // Each note of a phrase steps through the scale by the name's hash.
        const int    step = note == 0 ? 0 : static_cast<int>((tone.seed >> (note % 8 * 4)) % 5);
        const int    index = static_cast<int>((tone.seed % kScaleSize + step + note) % kScaleSize);
        const double f = (tone.notes > 1 ? kScale[index] : tone.frequency) * pitch *
                         (1 + tone.glide * into / std::max(noteSeconds, 1e-6));
        phase += f / sampleRate;
        // A 5 ms attack, an exponential fall and a short release so the end does not click.
        const double attack = std::min(1.0, into / 0.005);
        const double decay = std::exp(-into * 5.0 / std::max(noteSeconds, 1e-6) * 0.8);
        const double release = std::min(1.0, (noteSeconds - into) / 0.01);
        const double v = kAmplitude * Wave(tone.waveform, phase) * attack * decay * std::max(0.0, release);
        out[i] = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767));
    }
    return out;
}

}  // namespace fe
