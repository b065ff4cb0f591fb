// SecureRandomHex over RAND_bytes.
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

}  // namespace fe
