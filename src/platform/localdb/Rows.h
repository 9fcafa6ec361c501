// The rows of an executed query or RETURNING clause: read straight from the SQLite
// statement while it is live, or from memory once buffered (scrollable sets, RETURNING
// rows, and cursors the session detaches before a rollback or DDL).
#pragma once
#include "platform/localdb/OraType.h"
#include "platform/localdb/Session.h"
#include <sqlite3.h>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace localdb {

struct Cell {
    int type = SQLITE_NULL;  // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB, SQLITE_NULL
    std::int64_t i = 0;
    double d = 0;
    std::string s;  // text or bytes
};

// A read-only view of one value of the current row.
struct CellView {
    int type = SQLITE_NULL;
    std::int64_t i = 0;
    double d = 0;
    const char* data = nullptr;
    std::size_t size = 0;
    std::string Bytes() const { return data ? std::string(data, size) : std::string(); }
};

class Rows : public OpenCursor {
public:
    // Live: the statement has been stepped once; firstRow tells whether it gave a row.
    Rows(Session& session, sqlite3_stmt* stmt, bool firstRow, std::vector<std::string> names,
         std::vector<OraType> types, std::vector<bool> nullable);
    // Buffered.
    Rows(Session& session, std::vector<std::vector<Cell>> rows, std::vector<std::string> names,
         std::vector<OraType> types, std::vector<bool> nullable);
    ~Rows() override;

    int ColumnCount() const { return static_cast<int>(m_names.size()); }
    const std::string& Name(int col) const { return m_names[static_cast<std::size_t>(col)]; }
    const OraType& Type(int col) const { return m_types[static_cast<std::size_t>(col)]; }
    bool Nullable(int col) const { return m_nullable[static_cast<std::size_t>(col)]; }

    bool Next();
    bool Prev();
    bool Seek(std::int64_t row);  // 1-based
    std::int64_t CurrentRow() const;
    std::int64_t RowCount() const;
    bool OnRow() const;

    // Rows may be read on one thread while the session, on another, detaches them: hold
    // this lock while using what Value returns.
    std::unique_lock<std::recursive_mutex> Lock() const { return std::unique_lock<std::recursive_mutex>(m_mutex); }
    // 0-based column of the current row; the caller holds Lock().
    CellView Value(int col) const;

    // Reads every remaining row into memory (scrollable sets).
    void BufferAll();
    void Detach() override;

private:
    bool NextLocked();
    void BufferAllLocked();
    void Finish();  // ends the live statement; the lock is held
    static Cell ReadCell(sqlite3_stmt* stmt, int col);

    mutable std::recursive_mutex m_mutex;

    Session& m_session;
    sqlite3_stmt* m_stmt = nullptr;  // live while not null
    bool m_pending = false;          // the first live row has not been handed out
    bool m_live = false;
    std::vector<std::vector<Cell>> m_rows;
    std::size_t m_base = 0;          // row number of m_rows[0] minus 1 (buffer after live reading)
    std::vector<std::string> m_names;
    std::vector<OraType> m_types;
    std::vector<bool> m_nullable;
    std::int64_t m_current = 0;
    std::int64_t m_count = 0;
    bool m_onRow = false;
    bool m_atEnd = false;
};

}  // namespace localdb
