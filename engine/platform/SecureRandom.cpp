// SecureRandomHex and SecureRandomText over RAND_bytes.
#include "engine/platform/SecureRandom.h"

#include <openssl/rand.h>

#include <vector>

namespace fe {

std::optional<std::string> SecureRandomHex(std::size_t bytes) {
    static constexpr char      kHex[] = "0123456789abcdef";
    std::vector<unsigned char> raw(bytes);
    if (bytes > 0 && RAND_bytes(raw.data(), static_cast<int>(raw.size())) != 1) return std::nullopt;
    std::string out;
    out.reserve(bytes * 2);
    for (const unsigned char b : raw) {
        out += kHex[b >> 4];
        out += kHex[b & 0x0F];
    }
    return out;
}

std::optional<std::string> SecureRandomText(std::string_view alphabet, std::size_t count) {
    constexpr std::size_t kByteValues = 256;
    if (alphabet.empty() || alphabet.size() > kByteValues) return std::nullopt;
    // Bytes at or above the largest multiple of the alphabet's size are drawn again, so every character
    // is equally likely.
    const std::size_t limit = kByteValues - kByteValues % alphabet.size();
    std::string       out;
    out.reserve(count);
    unsigned char buffer[64];
    while (out.size() < count) {
        if (RAND_bytes(buffer, static_cast<int>(sizeof buffer)) != 1) return std::nullopt;
        for (const unsigned char b : buffer) {
            if (out.size() == count) break;
            if (b < limit) out += alphabet[b % alphabet.size()];
        }
    }
    return out;
}

}  // namespace fe
