// A small SQLite connection wrapper: prepared statements with bound parameters and a sticky failure.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace gameserver {

class Database;

// One prepared statement. Every value is bound as a parameter, never spliced into the SQL text. A failure
// (in preparing, binding or stepping) is recorded on the database and makes every later call a no-op, so a
// script can run straight through and the caller decides once, at the end, to commit or roll back.
class Statement {
  public:
    Statement(Database& db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int index, std::int64_t value);
    Statement& Bind(int index, std::string_view value);
    Statement& BindNull(int index);
    // Binds the values to parameters 1, 2, ... in order.
    template <typename... Values>
    Statement& BindAll(const Values&... values) {
        int index = 0;
        (BindOne(++index, values), ...);
        return *this;
    }

    // Moves to the next row: true while one is there; false when done or after a failure.
    bool Step();
    // Steps to the end; false after a failure.
    bool Run();

    std::int64_t Int(int column) const;
    std::string  Text(int column) const;
    bool         IsNull(int column) const;

  private:
    void BindOne(int index, std::int64_t value) { Bind(index, value); }
    void BindOne(int index, int value) { Bind(index, static_cast<std::int64_t>(value)); }
    void BindOne(int index, std::string_view value) { Bind(index, value); }
    void BindOne(int index, const std::string& value) { Bind(index, std::string_view(value)); }
    void BindOne(int index, const char* value) { Bind(index, std::string_view(value)); }
    bool Check(int code);

    Database&     db;
    sqlite3_stmt* stmt = nullptr;
};

class Database {
  public:
    // Opens (creating it when missing) the file in WAL mode with synchronous FULL and foreign keys on.
    static std::unique_ptr<Database> Open(const std::string& path, std::string& error);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs statements without parameters (schema texts).
    bool Exec(std::string_view sql);

    bool Begin();
    // Commits when nothing failed since Begin(), else rolls back; true when committed.
    bool Finish();
    void Rollback();

    bool               Failed() const { return failed; }
    const std::string& FirstError() const { return firstError; }
    void               ClearFailure();

    std::int64_t LastInsertId() const;
    int          Changes() const;

  private:
    friend class Statement;
    explicit Database(sqlite3* handle) : handle(handle) {}
    void Fail(std::string message);

    sqlite3*    handle = nullptr;
    bool        failed = false;
    std::string firstError;
};

}  // namespace gameserver
