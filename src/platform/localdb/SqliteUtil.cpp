/*
 * Wraps the SQLite C API so that failed prepare, step and exec calls throw the SqlError built by
 * MapSqliteError, and supplies quoting helpers for SQL and JSON text. A SqliteStmt prepares its
 * statement on construction and finalizes it on destruction. Callers bind parameters, call Step
 * until it returns false (or call Run), read columns while a row is current, and call Reset before
 * binding again.
 */
#include "platform/localdb/SqliteUtil.h"
#include "platform/localdb/SqliteErrors.h"
#include <cstdio>

namespace localdb {

void RaiseSqlite(sqlite3* db, int rc)
{
    // Uses the connection's latest message when a handle is given, otherwise SQLite's generic text
    // for rc; no ErrorContext is passed, so constraint errors carry the plain names built from the
    // message.
    throw MapSqliteError(rc, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
}

SqliteStmt::SqliteStmt(sqlite3* db, const std::string& sql) : m_db(db)
{
    // Only the first statement in sql is compiled, since the tail pointer is not kept.
    const int rc = sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &m_stmt, nullptr);
    if (rc != SQLITE_OK)
        RaiseSqlite(db, rc);
}

SqliteStmt::~SqliteStmt() { sqlite3_finalize(m_stmt); }

SqliteStmt& SqliteStmt::Bind(int index, const std::string& text)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's string may be destroyed before
    // Step.
    sqlite3_bind_text(m_stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
}

SqliteStmt& SqliteStmt::Bind(int index, std::int64_t value)
{
    sqlite3_bind_int64(m_stmt, index, value);
    return *this;
}

SqliteStmt& SqliteStmt::BindBlob(int index, const void* data, int size)
{
    sqlite3_bind_blob(m_stmt, index, data, size, SQLITE_TRANSIENT);
    return *this;
}

SqliteStmt& SqliteStmt::BindNull(int index)
{
    sqlite3_bind_null(m_stmt, index);
    return *this;
}

bool SqliteStmt::Step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // The statement is reset before the throw so it can be stepped again later.
    sqlite3_reset(m_stmt);
    RaiseSqlite(m_db, rc);
}

void SqliteStmt::Run()
{
    while (Step()) {
    }
}

void SqliteStmt::Reset()
{
    sqlite3_reset(m_stmt);
    // Clearing the bindings sets every parameter back to NULL, so a reused statement keeps no
    // stale values.
    sqlite3_clear_bindings(m_stmt);
}

std::string SqliteStmt::Text(int col) const
{
    // The text is fetched before its byte count so the count matches the converted text; a NULL
    // column reads as an empty string, so IsNull is needed to tell the two apart.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, col));
    return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(m_stmt, col))) : std::string();
}

std::int64_t SqliteStmt::Int(int col) const { return sqlite3_column_int64(m_stmt, col); }

bool SqliteStmt::IsNull(int col) const { return sqlite3_column_type(m_stmt, col) == SQLITE_NULL; }

std::string SqliteStmt::Blob(int col) const
{
    const auto* p = static_cast<const char*>(sqlite3_column_blob(m_stmt, col));
    // A zero-length blob also yields a null pointer and so reads as empty.
    return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(m_stmt, col))) : std::string();
}

void SqliteExec(sqlite3* db, const std::string& sql)
{
    char* error = nullptr;
    // sqlite3_exec runs each statement in sql in turn; its message copy is freed, and RaiseSqlite
    // reads the error again from the handle.
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    sqlite3_free(error);
    if (rc != SQLITE_OK)
        RaiseSqlite(db, rc);
}

std::string QuoteIdent(const std::string& name)
{
    std::string out = "\"";
    for (char c : name) {
        // Embedded quotes are doubled, so a"b becomes "a""b".
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + "\"";
}

std::string QuoteLiteral(const std::string& text)
{
    std::string out = "'";
    for (char c : text) {
        // O'Brien becomes 'O''Brien'.
        if (c == '\'')
            out += '\'';
        out += c;
    }
    return out + "'";
}

std::string JsonString(const std::string& text)
{
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

}  // namespace localdb
