// Thin RAII helpers over the SQLite C interface for the local database's own queries
// (catalog, users, sequences). Failures raise SqlError mapped from the SQLite code.
#pragma once
#include <sqlite3.h>
#include <cstdint>
#include <string>

namespace localdb {

// A prepared statement, finalized on destruction.
class SqliteStmt {
public:
    SqliteStmt(sqlite3* db, const std::string& sql);
    ~SqliteStmt();
    SqliteStmt(const SqliteStmt&) = delete;
    SqliteStmt& operator=(const SqliteStmt&) = delete;

    SqliteStmt& Bind(int index, const std::string& text);
    SqliteStmt& Bind(int index, std::int64_t value);
    SqliteStmt& Bind(int index, int value) { return Bind(index, static_cast<std::int64_t>(value)); }
    SqliteStmt& BindBlob(int index, const void* data, int size);
    SqliteStmt& BindNull(int index);

    // True while a row is available; raises on errors.
    bool Step();
    // Runs to the end (statements without rows).
    void Run();
    void Reset();

    std::string Text(int col) const;
    std::int64_t Int(int col) const;
    bool IsNull(int col) const;
    std::string Blob(int col) const;
    sqlite3_stmt* Handle() const { return m_stmt; }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

// Runs statements without results; raises on failure.
void SqliteExec(sqlite3* db, const std::string& sql);
// Raises the SqlError that corresponds to SQLite result code rc on db.
[[noreturn]] void RaiseSqlite(sqlite3* db, int rc);
// "name" with inner quotes doubled, for identifiers in generated SQLite text.
std::string QuoteIdent(const std::string& name);
// 'text' with inner quotes doubled.
std::string QuoteLiteral(const std::string& text);
// "text" as a JSON string, for values handed to SQLite's JSON functions.
std::string JsonString(const std::string& text);

}  // namespace localdb
