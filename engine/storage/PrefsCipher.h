// Obscures the obscured store's keys and values at rest: keyed key hashing and sealed, signed values.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

typedef struct evp_cipher_ctx_st EVP_CIPHER_CTX;

namespace fe {

// Key names are hashed with HMAC-SHA256 so the same name always finds the same row; values are sealed
// with AES-256-GCM under a fresh random nonce, with the hashed name as associated data, so a value
// that was altered, cut short or copied over from another key fails to open.
class PrefsCipher {
  public:
    static constexpr std::size_t kHashedKeySize = 32;
    static constexpr std::size_t kNonceSize = 12;
    static constexpr std::size_t kTagSize = 16;

    explicit PrefsCipher(std::string_view secret);
    ~PrefsCipher();
    PrefsCipher(const PrefsCipher&) = delete;
    PrefsCipher& operator=(const PrefsCipher&) = delete;

    // Always kHashedKeySize bytes. The game uses a bounded set of key names, so hashes are remembered.
    const std::string& HashKey(std::string_view key) const;
    // nonce || ciphertext || tag. Empty only if the crypto library fails, which is logged.
    std::string Seal(std::string_view hashedKey, std::string_view plain) const;
    // The plain bytes, or nothing when the sealed bytes do not verify under hashedKey.
    std::optional<std::string> Unseal(std::string_view hashedKey, std::string_view sealed) const;

  private:
    using Key = std::array<std::uint8_t, 32>;

    // Past this many remembered hashes the memo starts over, so odd key names cannot grow it unbounded.
    static constexpr std::size_t kMaxRememberedHashes = 16384;

    Key nameKey_{};
    Key valueKey_{};
    // Contexts keyed once; each use only sets a nonce. Main thread only, like the stores.
    EVP_CIPHER_CTX* sealer_ = nullptr;
    EVP_CIPHER_CTX* unsealer_ = nullptr;
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    mutable std::unordered_map<std::string, std::string, NameHash, std::equal_to<>> hashes_;
};

}  // namespace fe
