// The preference file's lifetime: open it in the data directory, commit each frame's writes, close it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace fe {

// Prefs and ObscuredPrefs share one SQLite file, kFileName in the data directory. Every set is seen by
// the next get at once; the file only changes when Commit runs, and then all writes since the last commit
// land in one transaction, so a crash loses at most the writes of the frame in progress.
//
// Before Open (and after Close) the stores keep working in memory and say so in one log line; what was
// written meanwhile is written into the file by the first commit after the next Open.
// Main thread only, like all game code.
class Storage {
  public:
    static constexpr std::string_view kFileName = "prefs.db";
    // The built-in obscuring key; the settings file may replace it (SetObscuringKey before Open).
    static constexpr std::string_view kDefaultObscuringKey =
        "ferrumo.obscured-prefs.v1/2f9c6e1ab7d45830c1e8a6f3d92b047e";

    // Opens or creates the file in dataDir (creating the directory). A file that is corrupt or not ours is
    // moved aside as "prefs.db.corrupt-<n>" (never deleted) and a fresh one is made, with one log line. A
    // file that cannot be reached (its mode, its owner, the disk) is left alone. Returns false, with one
    // log line, when no file could be used; the stores then stay in memory. Opening while open closes the
    // current file first.
    static bool Open(const std::filesystem::path& dataDir);
    // The log line of the last Open that left the prefs in memory; empty after an Open that worked.
    static const std::string& OpenError();
    // Commits, then closes the file.
    static void Close();
    // Writes every set and delete since the last commit in one transaction. Cheap when nothing changed. A
    // failed commit is logged once and retried by the next; the values stay visible meanwhile.
    static bool Commit();
    static bool IsOpen();

    // Replaces the obscuring key. Only while the store is closed and holds no obscured values in memory,
    // because values obscured under one key do not read under another; otherwise logged and ignored. An
    // empty key is refused the same way.
    static bool SetObscuringKey(std::string key);
};

}  // namespace fe
