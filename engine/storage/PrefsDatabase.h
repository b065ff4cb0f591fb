// The preference file: one SQLite database in WAL mode holding the plain and the obscured table.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/storage/PrefsTable.h"

struct sqlite3;
struct sqlite3_stmt;

namespace fe {

class PrefsDatabase {
  public:
    enum class OpenResult : int {
        Opened = 0,
        Unusable = 1,  // corrupt, not a database, or not ours: to be moved aside
        Busy = 2,      // held by another process: left alone
        Failed = 3,    // cannot be read or written (access, disk), or no file could be made: left alone
    };

    PrefsDatabase();
    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    // Opens or creates file, checks it and loads both tables. On failure the database stays closed and
    // reason says why in a few words.
    OpenResult Open(const std::filesystem::path& file, PrefRows<PrefValue>& plain,
                    PrefRows<std::string>& sealed, std::string& reason);
    void       Close();
    bool       IsOpen() const { return db_ != nullptr; }

    // Writes the pending writes of both tables in one transaction; on failure nothing of them is written.
    bool Write(const PlainTable& plain, const SealedTable& sealed, std::string& reason);

    struct Statements;  // the prepared statements of the writes, defined beside them

  private:
    OpenResult Prepare(std::string& reason);
    int  Load(PrefRows<PrefValue>& plain, PrefRows<std::string>& sealed, std::string& reason);  // SQLite code
    bool WriteTables(const PlainTable& plain, const SealedTable& sealed);

    sqlite3*                    db_ = nullptr;
    std::unique_ptr<Statements> statements_;
};

}  // namespace fe
