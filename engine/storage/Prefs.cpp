// The plain and obscured preference stores over the shared in-memory tables.
#include "engine/storage/Prefs.h"

#include <cstdint>
#include <cstring>
#include <optional>

#include "engine/storage/PrefsStore.h"

namespace fe {
namespace {

template <class T>
T ReadAs(const PrefValue* value, T defaultValue) {
    if (!value) return defaultValue;
    const T* typed = std::get_if<T>(value);
    return typed ? *typed : defaultValue;
}

// An obscured value before sealing: its type number, then 4 little-endian bytes for an int or a float,
// or the string's bytes.
std::string Encode(const PrefValue& value) {
    std::string out;
    const auto  put32 = [&out](std::uint32_t bits) {
        for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((bits >> shift) & 0xff));
    };
    if (const int* i = std::get_if<int>(&value)) {
        out.push_back(static_cast<char>(PrefType::Int));
        put32(static_cast<std::uint32_t>(*i));
    } else if (const float* f = std::get_if<float>(&value)) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, f, sizeof bits);
        out.push_back(static_cast<char>(PrefType::Float));
        put32(bits);
    } else {
        out.push_back(static_cast<char>(PrefType::String));
        out += std::get<std::string>(value);
    }
    return out;
}

std::optional<PrefValue> Decode(std::string_view bytes) {
    if (bytes.empty()) return std::nullopt;
    const int              type = static_cast<unsigned char>(bytes[0]);
    const std::string_view body = bytes.substr(1);
    std::uint32_t          bits = 0;
    if (body.size() == 4)
        for (int k = 3; k >= 0; --k) bits = (bits << 8) | static_cast<unsigned char>(body[k]);
    if (type == static_cast<int>(PrefType::Int) && body.size() == 4) return PrefValue(static_cast<int>(bits));
    if (type == static_cast<int>(PrefType::Float) && body.size() == 4) {
        float f = 0.0f;
        std::memcpy(&f, &bits, sizeof f);
        return PrefValue(f);
    }
    if (type == static_cast<int>(PrefType::String)) return PrefValue(std::string(body));
    return std::nullopt;
}

// The obscured value under key, or nothing when it is missing or fails its check (logged once).
std::optional<PrefValue> ReadObscured(std::string_view key) {
    PrefsStore&        store = PrefsStore::Get();
    const SealedTable& table = store.Sealed();
    const std::string  hashed = store.Cipher().HashKey(key);
    const std::string* sealed = table.Find(hashed);
    if (!sealed) return std::nullopt;
    std::optional<PrefValue> value;
    if (const std::optional<std::string> plain = store.Cipher().Unseal(hashed, *sealed))
        value = Decode(*plain);
    if (!value) store.ReportTampered(hashed, key);
    return value;
}

// Writing back what a key already holds (the same type and bits) changes nothing, so it costs no commit
// and no disk write: a timer that stores 0 every second while it stays 0 writes nothing. Only while the
// file is open, when the rows in memory are what the file holds plus the writes pending.
void WritePlain(std::string_view key, PrefValue value) {
    PrefsStore& store = PrefsStore::Get();
    if (store.IsOpen())
        if (const PrefValue* now = store.Plain().Find(key); now && Encode(*now) == Encode(value)) return;
    store.Plain().Set(key, std::move(value));
}

void WriteObscured(std::string_view key, const PrefValue& value) {
    PrefsStore&       store = PrefsStore::Get();
    SealedTable&      table = store.Sealed();
    const std::string hashed = store.Cipher().HashKey(key);
    const std::string encoded = Encode(value);
    if (store.IsOpen())
        if (const std::string* now = table.Find(hashed))
            if (const std::optional<std::string> plain = store.Cipher().Unseal(hashed, *now);
                plain && *plain == encoded)
                return;
    std::string sealed = store.Cipher().Seal(hashed, encoded);
    if (sealed.empty()) return;  // the crypto library failed, which it logged; the old value stays
    table.Set(hashed, std::move(sealed));
    store.ForgetTampered(hashed);
}

template <class T>
T ReadObscuredAs(std::string_view key, T defaultValue) {
    const std::optional<PrefValue> value = ReadObscured(key);
    return ReadAs<T>(value ? &*value : nullptr, std::move(defaultValue));
}

}  // namespace

// ---- plain -----------------------------------------------------------------------------------------

bool Prefs::HasKey(std::string_view key) {
    return PrefsStore::Get().Plain().Find(key) != nullptr;
}
int Prefs::GetInt(std::string_view key, int defaultValue) {
    return ReadAs(PrefsStore::Get().Plain().Find(key), defaultValue);
}
void Prefs::SetInt(std::string_view key, int value) {
    WritePlain(key, value);
}
float Prefs::GetFloat(std::string_view key, float defaultValue) {
    return ReadAs(PrefsStore::Get().Plain().Find(key), defaultValue);
}
void Prefs::SetFloat(std::string_view key, float value) {
    WritePlain(key, value);
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    return ReadAs(PrefsStore::Get().Plain().Find(key), std::string(defaultValue));
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    WritePlain(key, std::string(value));
}

void Prefs::DeleteKey(std::string_view key) {
    PrefsStore::Get().Plain().Erase(key);
}
void Prefs::DeleteAll() {
    PrefsStore::Get().Plain().Clear();
}
void Prefs::Save() {
    PrefsStore::Get().Commit();
}

// ---- obscured --------------------------------------------------------------------------------------

bool ObscuredPrefs::HasKey(std::string_view key) {
    return ReadObscured(key).has_value();
}
int ObscuredPrefs::GetInt(std::string_view key, int defaultValue) {
    return ReadObscuredAs(key, defaultValue);
}
void ObscuredPrefs::SetInt(std::string_view key, int value) {
    WriteObscured(key, value);
}
float ObscuredPrefs::GetFloat(std::string_view key, float defaultValue) {
    return ReadObscuredAs(key, defaultValue);
}
void ObscuredPrefs::SetFloat(std::string_view key, float value) {
    WriteObscured(key, value);
}

std::string ObscuredPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return ReadObscuredAs(key, std::string(defaultValue));
}

void ObscuredPrefs::SetString(std::string_view key, std::string_view value) {
    WriteObscured(key, std::string(value));
}

void ObscuredPrefs::DeleteKey(std::string_view key) {
    PrefsStore&       store = PrefsStore::Get();
    const std::string hashed = store.Cipher().HashKey(key);
    store.Sealed().Erase(hashed);
    store.ForgetTampered(hashed);
}

void ObscuredPrefs::DeleteAll() {
    PrefsStore::Get().Sealed().Clear();
}
void ObscuredPrefs::Save() {
    PrefsStore::Get().Commit();
}

}  // namespace fe
