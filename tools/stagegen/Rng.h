// A small seeded random stream whose draws are the same on every platform and standard library, so a
// stage laid out from the same seed and parameters always comes out byte for byte the same.
#pragma once

#include <cstdint>

namespace stagegen {

class Rng {
  public:
    explicit Rng(const std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform in [0, n); 0 when n is not above 0.
    int Below(const int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }

    bool Chance(const int percent) { return Below(100) < percent; }

  private:
    std::uint64_t state_;
};

}  // namespace stagegen
