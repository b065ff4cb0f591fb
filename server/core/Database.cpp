// SQLite access for the server: one connection, statements bound by parameter, failures kept until checked.
#include "core/Database.h"

namespace gameserver {

Statement::Statement(Database& db, std::string_view sql) : db(db) {
    // Once a failure is recorded nothing is prepared and stmt stays null, so the other methods
    // test stmt before using it.
    if (db.failed) return;
    Check(sqlite3_prepare_v2(db.handle, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr));
}

Statement::~Statement() {
    sqlite3_finalize(stmt);
}

bool Statement::Check(int code) {
    if (code == SQLITE_OK || code == SQLITE_ROW || code == SQLITE_DONE) return true;
    db.Fail(sqlite3_errmsg(db.handle));
    return false;
}

Statement& Statement::Bind(int index, std::int64_t value) {
    if (stmt && !db.failed) Check(sqlite3_bind_int64(stmt, index, value));
    return *this;
}

// SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the viewed text need not live
// until Step.
Statement& Statement::Bind(int index, std::string_view value) {
    if (stmt && !db.failed)
        Check(sqlite3_bind_text(stmt, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT));
    return *this;
}

Statement& Statement::BindNull(int index) {
    if (stmt && !db.failed) Check(sqlite3_bind_null(stmt, index));
    return *this;
}

bool Statement::Step() {
    if (!stmt || db.failed) return false;
    const int code = sqlite3_step(stmt);
    if (code == SQLITE_ROW) return true;
    // SQLITE_DONE passes Check, so a false from Step does not tell the end of the rows from an
    // error; Run looks at failed for that.
    Check(code);
    return false;
}

bool Statement::Run() {
    while (Step()) {
    }
    return !db.failed;
}

std::int64_t Statement::Int(int column) const {
    // A NULL column reads as 0. LatestRecordNo therefore asks IsNull first, because max() over an
    // empty table still gives one row, holding NULL.
    return stmt ? sqlite3_column_int64(stmt, column) : 0;
}

std::string Statement::Text(int column) const {
    if (!stmt) return {};
    const unsigned char* text = sqlite3_column_text(stmt, column);
    // Asked after sqlite3_column_text, so that the size is that of the text form just fetched.
    const int            size = sqlite3_column_bytes(stmt, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size))
                : std::string();
}

bool Statement::IsNull(int column) const {
    return !stmt || sqlite3_column_type(stmt, column) == SQLITE_NULL;
}

std::unique_ptr<Database> Database::Open(const std::string& path, std::string& error) {
    sqlite3*  handle = nullptr;
    const int code = sqlite3_open_v2(
        path.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (code != SQLITE_OK) {
        error =
            "cannot open database " + path + ": " + (handle ? sqlite3_errmsg(handle) : sqlite3_errstr(code));
        // A failed open can still hand out a handle. It is closed only after its error message has
        // been read.
        sqlite3_close(handle);
        return nullptr;
    }
    std::unique_ptr<Database> db(new Database(handle));
    sqlite3_busy_timeout(handle, 5000);
    if (!db->Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;")) {
        error = "cannot set up database " + path + ": " + db->FirstError();
        return nullptr;
    }
    return db;
}

Database::~Database() {
    sqlite3_close(handle);
}

bool Database::Exec(std::string_view sql) {
    if (failed) return false;
    // sqlite3_exec needs a terminating zero, which a string_view does not promise.
    const std::string text(sql);
    char*             message = nullptr;
    if (sqlite3_exec(handle, text.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        Fail(message ? message : "sqlite3_exec failed");
        sqlite3_free(message);
        return false;
    }
    return true;
}

bool Database::Begin() {
    // The failure is sticky: left over from an earlier transaction, it would make Exec refuse the
    // BEGIN.
    ClearFailure();
    // IMMEDIATE takes the write lock at the start, so a script that reads and then writes cannot
    // lose the lock to another writer in between.
    return Exec("BEGIN IMMEDIATE");
}

bool Database::Finish() {
    if (failed || !Exec("COMMIT")) {
        Rollback();
        return false;
    }
    return true;
}

void Database::Rollback() {
    // Autocommit is off only inside a transaction, and SQLite ends one by itself after some
    // errors. The direct call is needed because Exec does nothing once a failure is recorded.
    if (!sqlite3_get_autocommit(handle)) sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Database::ClearFailure() {
    failed = false;
    firstError.clear();
}

std::int64_t Database::LastInsertId() const {
    return sqlite3_last_insert_rowid(handle);
}

int Database::Changes() const {
    // An INSERT OR IGNORE that meets an existing row counts 0 here, which is how
    // MailItemVerification knows a gift was already claimed.
    return sqlite3_changes(handle);
}

void Database::Fail(std::string message) {
    // The first message is kept until ClearFailure; later failures do not replace it.
    if (failed) return;
    failed = true;
    firstError = std::move(message);
}

}  // namespace gameserver
