// Random streams over mt19937_64 and OpenSSL's RAND_bytes for secure letters.
#include "engine/core/Random.h"

#include <openssl/rand.h>

#include <random>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Log.h"

namespace fe {

// Draws repeatable numbers from seeded engines and unpredictable ones from OpenSSL. Logic and
// Presentation choose the current App's streams at each call, falling back to static ones, so Seed
// affects whichever pair is current at that moment. SecureSeed only returns a number; it has to be
// passed to Seed to take effect. An empty range returns its minimum without drawing, which leaves
// the stream where it was.
int RandomStream::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(engine_);
}

float RandomStream::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // The distribution excludes its upper bound, so the bound is moved one double up to make
    // maxInclusive reachable; the min below catches rounding past it.
    std::uniform_real_distribution<double> dist(minInclusive,
                                                std::nextafter(static_cast<double>(maxInclusive), 1e300));
    return std::min(static_cast<float>(dist(engine_)), maxInclusive);
}

float RandomStream::Value() {
    return Range(0.0f, 1.0f);
}

RandomStream& Random::Logic() {
    if (App::HasCurrent()) return App::Current().logicRandom();
    static RandomStream stream(1);
    return stream;
}

RandomStream& Random::Presentation() {
    if (App::HasCurrent()) return App::Current().presentationRandom();
    static RandomStream stream(2);
    return stream;
}

std::uint64_t Random::SecureSeed() {
    unsigned char bytes[8];
    std::uint64_t seed = 0;
    if (RAND_bytes(bytes, sizeof bytes) == 1) {
        for (unsigned char b : bytes) seed = (seed << 8) | b;
        return seed;
    }
    Log::Write("ERROR secure random unavailable");
    // The run goes on with a seed joined from two draws, the first filling the upper 32 bits.
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

void Random::Seed(std::uint64_t seed) {
    Logic().Seed(seed);
    // A different seed derived from the same number keeps the two streams from producing identical
    // sequences.
    Presentation().Seed(seed ^ 0x9e3779b97f4a7c15ull);
}

std::string Random::SecureLetters(std::string_view alphabet, int count) {
    std::string out;
    if (alphabet.empty() || count <= 0) return out;
    // Rejection sampling keeps every letter equally likely.
    const unsigned limit = 256u - (256u % alphabet.size());
    while (static_cast<int>(out.size()) < count) {
        unsigned char buf[64];
        if (RAND_bytes(buf, sizeof buf) != 1) {
            Log::Write("ERROR secure random unavailable");
            // Letters already gathered are dropped, so a caller gets the full count or an empty
            // string.
            return {};
        }
        for (unsigned char b : buf) {
            // With 26 letters the limit is 234, nine full rounds; bytes 234 to 255 would give the
            // first 22 letters a tenth chance.
            if (b >= limit) continue;
            out.push_back(alphabet[b % alphabet.size()]);
            if (static_cast<int>(out.size()) == count) break;
        }
    }
    return out;
}

}  // namespace fe
