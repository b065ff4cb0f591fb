// Seedable random streams (game logic and presentation) and secure letters for identities.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

namespace fe {

class RandomStream {
  public:
    explicit RandomStream(std::uint64_t seed = 1) : engine_(seed) {}
    void Seed(std::uint64_t seed) { engine_.seed(seed); }
    // Uniform int in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    // A value in [0, 1].
    float Value();

  private:
    std::mt19937_64 engine_;
};

// The streams are the running App's (outside any App, a process-wide pair stands in).
class Random {
  public:
    // The stream every draw of the game's rules goes through; seeding it makes a run repeatable.
    static RandomStream& Logic();
    // The stream of shows and effects, so skipping a show never shifts the game's draws.
    static RandomStream& Presentation();
    static void          Seed(std::uint64_t seed);
    // A seed from OpenSSL's secure generator, for a run that was given none.
    static std::uint64_t SecureSeed();

    // Shortcuts on the logic stream.
    static int Range(int minInclusive, int maxExclusive) { return Logic().Range(minInclusive, maxExclusive); }
    static float Range(float minInclusive, float maxInclusive) {
        return Logic().Range(minInclusive, maxInclusive);
    }
    static float value() { return Logic().Value(); }

    // count letters drawn from alphabet with OpenSSL's secure generator (for identifiers).
    static std::string SecureLetters(std::string_view alphabet, int count);
};

}  // namespace fe
