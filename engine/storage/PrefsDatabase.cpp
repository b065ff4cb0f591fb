// The preference file on SQLite: opening and checking it, loading both tables, one-transaction writes.
#include "engine/storage/PrefsDatabase.h"

#include <climits>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

#include <sqlite3.h>

#include "engine/core/Log.h"

namespace fe {
namespace {

// Stamped into the file; a file stamped with another number is not one this code can read.
constexpr int kSchemaVersion = 1;

// Made in one transaction with its version stamp, so a file is either empty or complete.
constexpr const char* kCreateSchema =
    "BEGIN;"
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
    "CREATE TABLE obscured_prefs (key BLOB PRIMARY KEY NOT NULL, value BLOB NOT NULL);"
    "PRAGMA user_version=1;"
    "COMMIT;";

// Another process holding the file gets a short grace before a write gives up until the next frame.
constexpr int kBusyTimeoutMs = 100;

// Statements must be finalized before their connection closes, since sqlite3_close refuses while
// one is still alive.
struct StatementDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

bool IsBusy(int code) {
    // Extended codes carry the primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517
    // & 0xff gives 5, SQLITE_BUSY.
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// The file may be sound but cannot be reached (its mode, its owner, the disk): moving it aside would
// only lose the player's progress, so it is left where it is.
bool IsAccessError(int code) {
    switch (code & 0xff) {
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_READONLY:
        case SQLITE_AUTH:
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_NOLFS:
        case SQLITE_NOMEM:
            return true;
        default:
            return false;
    }
}

// For error codes only: whatever is neither busy nor an access error, such as SQLITE_CORRUPT or
// SQLITE_NOTADB, becomes Unusable, and so would SQLITE_OK.
PrefsDatabase::OpenResult ResultOf(int code) {
    if (IsBusy(code)) return PrefsDatabase::OpenResult::Busy;
    if (IsAccessError(code)) return PrefsDatabase::OpenResult::Failed;
    return PrefsDatabase::OpenResult::Unusable;
}

std::string_view ColumnBytes(sqlite3_stmt* s, int column) {
    // The data is fetched before its size because fetching may convert the value. SQLite gives a
    // null pointer for an empty blob, hence the "". The view dies at the next step, reset or
    // finalize, so callers copy it.
    const auto* data = static_cast<const char*>(sqlite3_column_blob(s, column));
    return {data ? data : "", static_cast<std::size_t>(sqlite3_column_bytes(s, column))};
}

// SQLITE_STATIC means SQLite keeps the pointer without copying, so the bytes must outlive the
// step. SQLite never treats a text and a blob as equal, so a table's keys must be bound the same
// way for upserts and deletes: text for plain names, blobs for hashed ones.
void BindBytes(sqlite3_stmt* s, int index, std::string_view bytes, bool asText) {
    if (asText)
        sqlite3_bind_text(s, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC);
    else
        sqlite3_bind_blob(s, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC);
}

// A plain row as stored, or nothing when its type and value do not agree.
std::optional<PrefValue> ReadPlainValue(sqlite3_stmt* s) {
    const sqlite3_int64 type = sqlite3_column_int64(s, 1);
    // Read before the value is fetched, as a fetch that converts it would make the reported type
    // meaningless. Columns count from 0 here, while bound parameters count from 1.
    const int           stored = sqlite3_column_type(s, 2);
    if (type == static_cast<int>(PrefType::Int) && stored == SQLITE_INTEGER) {
        const sqlite3_int64 v = sqlite3_column_int64(s, 2);
        // SQLite integers have 64 bits: 2147483648 would not fit an int, so the row counts as
        // unreadable instead of being cut down.
        if (v < INT_MIN || v > INT_MAX) return std::nullopt;
        return PrefValue(static_cast<int>(v));
    }
    if (type == static_cast<int>(PrefType::Float)) {
        // SQLite keeps a NaN as NULL.
        if (stored == SQLITE_NULL) return PrefValue(std::numeric_limits<float>::quiet_NaN());
        // A whole number stored as an integer is accepted too, so 3 reads as 3.0.
        if (stored == SQLITE_FLOAT || stored == SQLITE_INTEGER)
            return PrefValue(static_cast<float>(sqlite3_column_double(s, 2)));
        return std::nullopt;
    }
    if (type == static_cast<int>(PrefType::String) && (stored == SQLITE_TEXT || stored == SQLITE_BLOB))
        return PrefValue(std::string(ColumnBytes(s, 2)));
    // Reached for an unknown type number, or an int or string whose stored form does not match.
    return std::nullopt;
}

void BindPlainValue(sqlite3_stmt* s, const PrefValue& value) {
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(s, 2, static_cast<int>(PrefType::Int));
        sqlite3_bind_int(s, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        sqlite3_bind_int(s, 2, static_cast<int>(PrefType::Float));
        // Every float fits a double exactly, so the cast in ReadPlainValue gets the same number
        // back. A NaN is stored as NULL and read back as NaN.
        sqlite3_bind_double(s, 3, static_cast<double>(*f));
    } else {
        sqlite3_bind_int(s, 2, static_cast<int>(PrefType::String));
        BindBytes(s, 3, std::get<std::string>(value), true);
    }
}

}  // namespace

// Prepared once per open and reused by each write, so they have to be reset after use and released
// before the connection closes.
struct PrefsDatabase::Statements {
    Statement upsertPlain, deletePlain, wipePlain;
    Statement upsertSealed, deleteSealed, wipeSealed;
    Statement begin, commit, rollback;
};

namespace {

int PrepareSql(sqlite3* db, const char* sql, Statement& out) {
    sqlite3_stmt* raw = nullptr;
    const int     code = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    // On failure raw is null and out ends up empty; a statement it held before is finalized.
    out.reset(raw);
    return code;
}

// Runs a query of one row and one column; code is SQLite's result.
template <class T>
int QueryOne(sqlite3* db, const char* sql, T& out) {
    Statement s;
    if (const int code = PrepareSql(db, sql, s); code != SQLITE_OK) return code;
    const int code = sqlite3_step(s.get());
    // A query without a row would otherwise return SQLITE_DONE with out unset. Reporting it as
    // corruption makes ResultOf call the file Unusable.
    if (code != SQLITE_ROW) return code == SQLITE_DONE ? SQLITE_CORRUPT : code;
    if constexpr (std::is_same_v<T, int>)
        out = sqlite3_column_int(s.get(), 0);
    else
        out = std::string(ColumnBytes(s.get(), 0));
    return SQLITE_OK;
}

int QueryInt(sqlite3* db, const char* sql, int& out) {
    return QueryOne(db, sql, out);
}
int QueryText(sqlite3* db, const char* sql, std::string& out) {
    return QueryOne(db, sql, out);
}

int PrepareStatements(sqlite3* db, PrefsDatabase::Statements& s) {
    const std::pair<Statement*, const char*> sql[] = {
        {&s.upsertPlain, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)"},
        {&s.deletePlain, "DELETE FROM prefs WHERE key = ?1"},
        {&s.wipePlain, "DELETE FROM prefs"},
        {&s.upsertSealed, "INSERT OR REPLACE INTO obscured_prefs (key, value) VALUES (?1, ?2)"},
        {&s.deleteSealed, "DELETE FROM obscured_prefs WHERE key = ?1"},
        {&s.wipeSealed, "DELETE FROM obscured_prefs"},
        {&s.begin, "BEGIN IMMEDIATE"},
        {&s.commit, "COMMIT"},
        {&s.rollback, "ROLLBACK"},
    };
    // Preparing compiles the SQL against the real schema, so a missing table or column shows up
    // here, before any write. The first failure stops the loop, and s still owns the statements
    // already made.
    for (const auto& [statement, text] : sql)
        if (const int code = PrepareSql(db, text, *statement); code != SQLITE_OK) return code;
    return SQLITE_OK;
}

}  // namespace

PrefsDatabase::PrefsDatabase() = default;
PrefsDatabase::~PrefsDatabase() {
    Close();
}

// The tables are meant for use only when the result is Opened: a load that fails midway leaves
// them partly filled. With any other result the connection is closed again and reason says why.
PrefsDatabase::OpenResult PrefsDatabase::Open(const std::filesystem::path& file, PrefRows<PrefValue>& plain,
                                              PrefRows<std::string>& sealed, std::string& reason) {
    Close();
    // CREATE turns a missing file into an empty database, which Prepare then gives its tables.
    // NOMUTEX drops SQLite's own locking of the connection, so two threads must not use it at
    // once.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    const int code = sqlite3_open_v2(file.c_str(), &db_, flags, nullptr);
    if (code != SQLITE_OK) {
        // A failed open usually still yields a handle, which holds the message and has to be
        // closed; it is null only when memory ran out. The text is copied before Close frees it.
        reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        Close();
        return ResultOf(code);
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    OpenResult result = Prepare(reason);
    if (result == OpenResult::Opened)
        if (const int code = Load(plain, sealed, reason); code != SQLITE_OK) result = ResultOf(code);
    // Closing also clears db_, so a later Write reports that the file is not open.
    if (result != OpenResult::Opened) Close();
    return result;
}

PrefsDatabase::OpenResult PrefsDatabase::Prepare(std::string& reason) {
    const auto fail = [&](int code) {
        // Copied at once, because the next call on the connection replaces the message.
        reason = sqlite3_errmsg(db_);
        return ResultOf(code);
    };
    const auto exec = [&](const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); };

    // Nothing is written before the file is known to be ours, so a file that is not is moved aside
    // exactly as it was found.
    std::string check;
    // SQLite reads the file lazily, so one that is no database at all passes the open and fails
    // here. A sound file gives the single row "ok"; otherwise the first row describes a problem.
    if (const int code = QueryText(db_, "PRAGMA quick_check", check); code != SQLITE_OK) return fail(code);
    if (check != "ok") {
        reason = "it failed its integrity check";
        return OpenResult::Unusable;
    }
    // Stamp 0 with no tables is a new file and gets the schema; stamp 1 is ours; stamp 2 is
    // refused as unknown; stamp 0 with tables present belongs to something else.
    int stamped = 0, tables = 0;
    if (const int code = QueryInt(db_, "PRAGMA user_version", stamped); code != SQLITE_OK) return fail(code);
    if (const int code = QueryInt(db_, "SELECT count(*) FROM sqlite_master", tables); code != SQLITE_OK)
        return fail(code);
    if (stamped != 0 && stamped != kSchemaVersion) {
        reason = "it has the unknown layout version " + std::to_string(stamped);
        return OpenResult::Unusable;
    }
    if (stamped == 0 && tables != 0) {
        reason = "it holds tables of another program";
        return OpenResult::Unusable;
    }

    if (stamped == 0) {
        if (const int code = exec(kCreateSchema); code != SQLITE_OK) {
            // sqlite3_exec stops at the first failing statement, which can leave the BEGIN open.
            // The error is taken before the rollback, which would overwrite it.
            const OpenResult result = fail(code);
            exec("ROLLBACK");
            return result;
        }
    }
    // A table of the right name with other columns fails here.
    auto s = std::make_unique<Statements>();
    if (const int code = PrepareStatements(db_, *s); code != SQLITE_OK) return fail(code);
    // Handed over only once all are prepared; on failure the local pointer finalizes those already
    // made.
    statements_ = std::move(s);

    // WAL keeps a torn write out of the committed data; FULL makes each commit reach the disk.
    if (const int code = exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"); code != SQLITE_OK)
        return fail(code);
    return OpenResult::Opened;
}

// Replaces the contents of both tables with the file's rows. Unreadable plain rows are skipped and
// stay in the file, while an SQLite error ends the load.
int PrefsDatabase::Load(PrefRows<PrefValue>& plain, PrefRows<std::string>& sealed, std::string& reason) {
    plain.clear();
    sealed.clear();
    sqlite3_stmt* raw = nullptr;
    if (const int code = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &raw, nullptr);
        code != SQLITE_OK) {
        reason = sqlite3_errmsg(db_);
        return code;
    }
    Statement rows(raw);
    int       code = SQLITE_OK;
    while ((code = sqlite3_step(rows.get())) == SQLITE_ROW) {
        // The key is copied before the value is read and moved from only on success, so the log
        // line can still name it.
        std::string key(ColumnBytes(rows.get(), 0));
        if (std::optional<PrefValue> value = ReadPlainValue(rows.get()))
            plain.emplace(std::move(key), std::move(*value));
        else
            Log::Write("Prefs: the stored value of \"" + key + "\" is unreadable and reads as missing");
    }
    // The loop also ends on errors, and only SQLITE_DONE means all rows were seen.
    if (code != SQLITE_DONE) {
        reason = sqlite3_errmsg(db_);
        return code;
    }

    if (const int prepared =
            sqlite3_prepare_v2(db_, "SELECT key, value FROM obscured_prefs", -1, &raw, nullptr);
        prepared != SQLITE_OK) {
        reason = sqlite3_errmsg(db_);
        return prepared;
    }
    // This finalizes the first query and takes over the second.
    rows.reset(raw);
    // Sealed rows are taken as they are; whether one opens is found out when its key is read.
    while ((code = sqlite3_step(rows.get())) == SQLITE_ROW)
        sealed.emplace(ColumnBytes(rows.get(), 0), ColumnBytes(rows.get(), 1));
    if (code != SQLITE_DONE) {
        reason = sqlite3_errmsg(db_);
        return code;
    }
    return SQLITE_OK;
}

void PrefsDatabase::Close() {
    // The statements go first, since the connection cannot close while they exist. Calling Close
    // again does nothing.
    statements_.reset();
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

// Applies both tables' changes in one transaction, or none of them. The tables are const here, so
// after a failure the pending changes are still there for another try.
bool PrefsDatabase::Write(const PlainTable& plain, const SealedTable& sealed, std::string& reason) {
    if (!db_) {
        reason = "the file is not open";
        return false;
    }
    if (!WriteTables(plain, sealed)) {
        reason = sqlite3_errmsg(db_);
        // Autocommit is off only inside a transaction. A failed BEGIN never started one, and some
        // errors make SQLite roll back by itself, so there may be nothing to undo.
        if (!sqlite3_get_autocommit(db_)) {
            sqlite3_step(statements_->rollback.get());
            sqlite3_reset(statements_->rollback.get());
        }
        return false;
    }
    return true;
}

bool PrefsDatabase::WriteTables(const PlainTable& plain, const SealedTable& sealed) {
    Statements& s = *statements_;
    const auto  run = [](sqlite3_stmt* statement) {
        const int code = sqlite3_step(statement);
        // The reset ends the statement and readies it for the next row; clearing drops the
        // pointers into the caller's strings. The outcome is taken from the step, before both.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        return code == SQLITE_DONE;
    };

    // IMMEDIATE takes the write lock now, so another writer shows up as busy here, before any row
    // has changed.
    if (!run(s.begin.get())) return false;
    // Wipes come before the pending rows: with wipe set and a = 5 pending, the table ends up
    // holding just a. The other way round, the new row would be lost.
    if (plain.wipe && !run(s.wipePlain.get())) return false;
    if (sealed.wipe && !run(s.wipeSealed.get())) return false;
    for (const auto& [key, value] : plain.pending) {
        // A pending entry without a value is a deletion. Deleting a key the file does not hold is
        // no error.
        sqlite3_stmt* const statement = value ? s.upsertPlain.get() : s.deletePlain.get();
        BindBytes(statement, 1, key, true);
        if (value) BindPlainValue(statement, *value);
        // Returning here leaves the transaction open, and Write rolls it back.
        if (!run(statement)) return false;
    }
    for (const auto& [key, value] : sealed.pending) {
        sqlite3_stmt* const statement = value ? s.upsertSealed.get() : s.deleteSealed.get();
        BindBytes(statement, 1, key, false);
        if (value) BindBytes(statement, 2, *value, false);
        if (!run(statement)) return false;
    }
    // Nothing is lasting until this succeeds; a failed commit goes back to Write like any other
    // failed step.
    return run(s.commit.get());
}

}  // namespace fe
