// Masks for values held obscured in memory, and the arithmetic on masked ints.
#include "engine/storage/Obscured.h"

#include <sys/random.h>

#include <atomic>

namespace fe {
namespace {

// splitmix64: a cheap, well-mixed step, seeded once from the kernel's random source (not through
// OpenSSL, whose generator would start up with the first masked static). Masks never draw from the
// game's random streams, so making a counter cannot shift a seeded run.
std::uint64_t Mix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

std::uint64_t NextMask() {
    static std::atomic<std::uint64_t> state = [] {
        std::uint64_t seed = 0x9e3779b97f4a7c15ULL;
        std::uint64_t drawn = 0;
        if (getrandom(&drawn, sizeof drawn, 0) == static_cast<ssize_t>(sizeof drawn)) seed ^= drawn;
        return seed;
    }();
    return Mix(state.fetch_add(0x9e3779b97f4a7c15ULL, std::memory_order_relaxed));
}

// Byte i of the key stream that mask spreads over a text.
char StreamByte(std::uint64_t mask, std::size_t i) {
    return static_cast<char>(Mix(mask + i / 8) >> (8 * (i % 8)));
}

}  // namespace

// ---- ObscuredInt -----------------------------------------------------------------------------------

ObscuredInt::ObscuredInt(int value)
    : mask_(static_cast<std::uint32_t>(NextMask())), masked_(static_cast<std::uint32_t>(value) ^ mask_) {}

ObscuredInt& ObscuredInt::operator=(int value) {
    masked_ = static_cast<std::uint32_t>(value) ^ mask_;
    return *this;
}

ObscuredInt& ObscuredInt::operator+=(int delta) {
    masked_ = ((masked_ ^ mask_) + static_cast<std::uint32_t>(delta)) ^ mask_;
    return *this;
}

ObscuredInt& ObscuredInt::operator-=(int delta) {
    masked_ = ((masked_ ^ mask_) - static_cast<std::uint32_t>(delta)) ^ mask_;
    return *this;
}

int ObscuredInt::operator++(int) {
    const int before = Value();
    ++*this;
    return before;
}

int ObscuredInt::operator--(int) {
    const int before = Value();
    --*this;
    return before;
}

// ---- ObscuredString --------------------------------------------------------------------------------

ObscuredString::ObscuredString(std::string_view value) : mask_(NextMask()) {
    *this = value;
}

ObscuredString& ObscuredString::operator=(std::string_view value) {
    masked_.assign(value);
    for (std::size_t i = 0; i < masked_.size(); ++i) masked_[i] ^= StreamByte(mask_, i);
    return *this;
}

std::string ObscuredString::Value() const {
    std::string plain = masked_;
    for (std::size_t i = 0; i < plain.size(); ++i) plain[i] ^= StreamByte(mask_, i);
    return plain;
}

}  // namespace fe
