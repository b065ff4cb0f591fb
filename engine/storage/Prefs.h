// The two preference stores the game keeps between runs: plain, and obscured at rest.
#pragma once

#include <string>
#include <string_view>

namespace fe {

// Plain key-value preferences. A key holds one int, float or string; reading it as another type gives
// the default. Bools are stored by the caller as the ints 1 and 0. Writes are seen at once and reach the
// file at the next Storage::Commit (see Storage.h).
class Prefs {
  public:
    static bool        HasKey(std::string_view key);
    static int         GetInt(std::string_view key, int defaultValue = 0);
    static void        SetInt(std::string_view key, int value);
    static float       GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void        SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void        SetString(std::string_view key, std::string_view value);
    static void        DeleteKey(std::string_view key);
    // Deletes every plain preference; the obscured ones stay.
    static void DeleteAll();
    // Commits now, as Storage::Commit does.
    static void Save();
};

// The same operations, with keys and values unreadable in the file: a key is stored as its keyed hash, a
// value sealed and signed together with its key. A value that was altered in the file (or moved to
// another key) reads as missing, and HasKey says false; this is logged once per key.
class ObscuredPrefs {
  public:
    static bool        HasKey(std::string_view key);
    static int         GetInt(std::string_view key, int defaultValue = 0);
    static void        SetInt(std::string_view key, int value);
    static float       GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void        SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void        SetString(std::string_view key, std::string_view value);
    static void        DeleteKey(std::string_view key);
    // Deletes every obscured preference; the plain ones stay.
    static void DeleteAll();
    static void Save();
};

}  // namespace fe
