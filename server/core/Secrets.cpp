// Secret digests with OpenSSL.
#include "core/Secrets.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <charconv>
#include <vector>

#include "online/protocol/RequestDigest.h"

namespace gameserver {
namespace {

// The iteration count and the salt are written into each stored hash, so changing kIterations or
// kSaltBytes affects new hashes only. Changing kHashBytes or kScheme makes VerifyPassword reject
// the hashes already stored.
constexpr int              kIterations = 100000;
constexpr std::size_t      kSaltBytes = 16;
constexpr std::size_t      kHashBytes = 32;
constexpr std::string_view kScheme = "pbkdf2-sha256";

std::string Hex(const unsigned char* bytes, std::size_t count) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string           text;
    for (std::size_t i = 0; i < count; ++i) {
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0x0F];
    }
    return text;
}

// Reads two digits at a time, in either case. The end test catches a half-read pair: for "4g"
// from_chars succeeds with 4 but stops at the "g".
bool Unhex(std::string_view text, std::vector<unsigned char>& bytes) {
    if (text.size() % 2 != 0) return false;
    bytes.clear();
    for (std::size_t i = 0; i < text.size(); i += 2) {
        unsigned value = 0;
        const auto [end, ec] = std::from_chars(text.data() + i, text.data() + i + 2, value, 16);
        if (ec != std::errc() || end != text.data() + i + 2) return false;
        bytes.push_back(static_cast<unsigned char>(value));
    }
    return true;
}

// Returns the hash as 64 lowercase hexadecimal digits, or an empty text when OpenSSL fails; both
// callers must test for empty.
std::string Derive(std::string_view password, const unsigned char* salt, std::size_t saltSize,
                   int iterations) {
    unsigned char hash[kHashBytes];
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt,
                          static_cast<int>(saltSize), iterations, EVP_sha256(), static_cast<int>(kHashBytes),
                          hash) != 1)
        return {};
    return Hex(hash, kHashBytes);
}

}  // namespace

// Unsalted, so one uuid gives the same digest every time.
std::string UuidDigest(std::string_view uuid) {
    return protocol::CreateSha256(uuid);
}

std::string HashPassword(std::string_view password) {
    unsigned char salt[kSaltBytes];
    if (RAND_bytes(salt, static_cast<int>(kSaltBytes)) != 1) return {};
    const std::string hash = Derive(password, salt, kSaltBytes, kIterations);
    if (hash.empty()) return {};
    return std::string(kScheme) + "$" + std::to_string(kIterations) + "$" + Hex(salt, kSaltBytes) + "$" +
           hash;
}

bool VerifyPassword(std::string_view password, std::string_view stored) {
    std::string_view parts[4];
    // Three cuts give scheme, iterations and salt; what remains is the hash. Fewer than three "$"
    // means the text is not in the form HashPassword writes.
    for (int i = 0; i < 3; ++i) {
        const std::size_t cut = stored.find('$');
        if (cut == std::string_view::npos) return false;
        parts[i] = stored.substr(0, cut);
        stored.remove_prefix(cut + 1);
    }
    parts[3] = stored;
    int iterations = 0;
    const auto [end, ec] = std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(), iterations);
    std::vector<unsigned char> salt;
    // The end test refuses a count with trailing characters, such as "1000x", and ec one that
    // overflows an int.
    if (parts[0] != kScheme || ec != std::errc() || end != parts[1].data() + parts[1].size() ||
        iterations < 1 || !Unhex(parts[2], salt))
        return false;
    const std::string hash = Derive(password, salt.data(), salt.size(), iterations);
    // Without the empty test, a failed derivation could match a stored text whose hash part is
    // empty.
    return !hash.empty() && protocol::ConstantTimeEquals(hash, parts[3]);
}

}  // namespace gameserver
