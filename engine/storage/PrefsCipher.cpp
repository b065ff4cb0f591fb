// Obscuring of the obscured store's rows with OpenSSL: HMAC-SHA256 key names, AES-256-GCM values.
#include "engine/storage/PrefsCipher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include "engine/core/Log.h"

namespace fe {
namespace {

// OpenSSL takes unsigned bytes, so this only changes the pointer type. The result points into s
// and is valid as long as the viewed bytes are.
const unsigned char* Bytes(std::string_view s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}

// HMAC-SHA256 of data under key, written into out (32 bytes).
void Mac(const unsigned char* key, std::size_t keyLength, std::string_view data, unsigned char* out) {
    // HMAC reports its output size here; for SHA-256 it is always 32, so the value is dropped.
    unsigned int length = 0;
    HMAC(EVP_sha256(), key, static_cast<int>(keyLength), Bytes(data), data.size(), out, &length);
}

}  // namespace

PrefsCipher::PrefsCipher(std::string_view secret) {
    // Two independent keys from one setting, so names and values never share key material.
    unsigned char master[SHA256_DIGEST_LENGTH];
    // Hashing turns a secret of any length into a 32-byte master key. Another secret, or another
    // label below, gives other keys, and rows stored under the old ones are then no longer found.
    SHA256(Bytes(secret), secret.size(), master);
    Mac(master, sizeof master, "ferrumo prefs: key names", nameKey_.data());
    Mac(master, sizeof master, "ferrumo prefs: values", valueKey_.data());
    // A plain memset on a dying array may be optimized away; OPENSSL_cleanse is not.
    OPENSSL_cleanse(master, sizeof master);

    sealer_ = EVP_CIPHER_CTX_new();
    unsealer_ = EVP_CIPHER_CTX_new();
    // Sets the cipher and key but no nonce, so Seal and Unseal pass only a nonce per call. A
    // context that could not be allocated stays null, and they then report failure.
    if (sealer_) EVP_EncryptInit_ex(sealer_, EVP_aes_256_gcm(), nullptr, valueKey_.data(), nullptr);
    if (unsealer_) EVP_DecryptInit_ex(unsealer_, EVP_aes_256_gcm(), nullptr, valueKey_.data(), nullptr);
}

PrefsCipher::~PrefsCipher() {
    EVP_CIPHER_CTX_free(sealer_);
    EVP_CIPHER_CTX_free(unsealer_);
    OPENSSL_cleanse(nameKey_.data(), nameKey_.size());
    OPENSSL_cleanse(valueKey_.data(), valueKey_.size());
}

const std::string& PrefsCipher::HashKey(std::string_view key) const {
    // The returned reference points into the memo, and a later call may clear it, so callers keep
    // a copy of the hash.
    if (const auto it = hashes_.find(key); it != hashes_.end()) return it->second;
    if (hashes_.size() >= kMaxRememberedHashes) hashes_.clear();
    std::string hashed(kHashedKeySize, '\0');
    Mac(nameKey_.data(), nameKey_.size(), key, reinterpret_cast<unsigned char*>(hashed.data()));
    return hashes_.emplace(std::string(key), std::move(hashed)).first->second;
}

std::string PrefsCipher::Seal(std::string_view hashedKey, std::string_view plain) const {
    // An int encodes to 5 bytes, so it seals to 12 + 5 + 16 = 33: nonce at 0, body at 12, tag at
    // 17.
    std::string sealed(kNonceSize + plain.size() + kTagSize, '\0');
    auto* const nonce = reinterpret_cast<unsigned char*>(sealed.data());
    auto* const body = nonce + kNonceSize;
    auto* const tag = body + plain.size();

    EVP_CIPHER_CTX* const ctx = sealer_;
    int                   length = 0;
    // The order is fixed by GCM: nonce, then the hashed key as associated data (null output), then
    // the text, and the tag only after the final step. The random nonce makes equal values seal to
    // different bytes, so sealed rows cannot be compared to see whether a value changed.
    const bool            ok =
        ctx && RAND_bytes(nonce, static_cast<int>(kNonceSize)) == 1 &&
        EVP_EncryptInit_ex(ctx, nullptr, nullptr, nullptr, nonce) == 1 &&
        EVP_EncryptUpdate(ctx, nullptr, &length, Bytes(hashedKey), static_cast<int>(hashedKey.size())) == 1 &&
        EVP_EncryptUpdate(ctx, body, &length, Bytes(plain), static_cast<int>(plain.size())) == 1 &&
        EVP_EncryptFinal_ex(ctx, body + length, &length) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagSize), tag) == 1;
    if (!ok) {
        Log::Write("ObscuredPrefs: could not obscure a value (crypto library failure)");
        return {};
    }
    return sealed;
}

std::optional<std::string> PrefsCipher::Unseal(std::string_view hashedKey, std::string_view sealed) const {
    // Exactly 28 bytes is still valid and holds an empty text.
    if (sealed.size() < kNonceSize + kTagSize) return std::nullopt;
    const std::string_view nonce = sealed.substr(0, kNonceSize);
    const std::string_view body = sealed.substr(kNonceSize, sealed.size() - kNonceSize - kTagSize);
    // Copied because the control call takes a non-const pointer.
    std::string            tag(sealed.substr(sealed.size() - kTagSize));
    std::string            plain(body.size(), '\0');
    auto* const            out = reinterpret_cast<unsigned char*>(plain.data());

    EVP_CIPHER_CTX* const ctx = unsealer_;
    int                   length = 0;
    // Decrypted bytes land in plain before the tag is checked; only the final step verifies them,
    // so plain is returned only when that succeeds.
    const bool            ok =
        ctx && EVP_DecryptInit_ex(ctx, nullptr, nullptr, nullptr, Bytes(nonce)) == 1 &&
        EVP_DecryptUpdate(ctx, nullptr, &length, Bytes(hashedKey), static_cast<int>(hashedKey.size())) == 1 &&
        EVP_DecryptUpdate(ctx, out, &length, Bytes(body), static_cast<int>(body.size())) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagSize), tag.data()) == 1 &&
        EVP_DecryptFinal_ex(ctx, out + length, &length) == 1;
    if (!ok) return std::nullopt;
    return plain;
}

}  // namespace fe
