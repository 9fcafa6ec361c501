/*
 * Serves a query's rows through one cursor that reads either from a live SQLite statement or from
 * an in-memory buffer. A live Rows registers with the session as an open cursor, so the session
 * can call Detach, which copies the remaining rows into memory and ends the statement. After that,
 * Next, Prev, Seek and Value read m_rows, offset by m_base. A recursive mutex guards the state
 * because detaching may happen on another thread. Rows calls into the session's cursor list only
 * while it does not hold its own lock.
 */
#include "platform/localdb/Rows.h"
#include "platform/localdb/SqliteErrors.h"

namespace localdb {

Rows::Rows(Session& session, sqlite3_stmt* stmt, bool firstRow, std::vector<std::string> names,
           std::vector<OraType> types, std::vector<bool> nullable)
    : m_session(session), m_stmt(stmt), m_pending(true), m_live(true), m_names(std::move(names)),
      m_types(std::move(types)), m_nullable(std::move(nullable))
{
    // A statement that gave no row ends at once and is never registered. Otherwise its first row
    // is pending, and the cursor registers so that the session can detach it.
    m_atEnd = !firstRow;
    if (!firstRow) {
        Finish();
    } else {
        m_session.AddCursor(this);
    }
}

// A buffered set starts before its first row, with m_base 0, and never registers, since it has no
// statement to end.
Rows::Rows(Session& session, std::vector<std::vector<Cell>> rows, std::vector<std::string> names,
           std::vector<OraType> types, std::vector<bool> nullable)
    : m_session(session), m_rows(std::move(rows)), m_names(std::move(names)), m_types(std::move(types)),
      m_nullable(std::move(nullable))
{
}

Rows::~Rows()
{
    // Unregister first: a detach running on another thread finishes before.
    m_session.RemoveCursor(this);
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    Finish();
}

void Rows::Finish()
{
    if (m_stmt) {
        // Resets the statement without finalizing it; the pointer is dropped so that it is never
        // stepped again from here.
        sqlite3_reset(m_stmt);
        m_stmt = nullptr;
    }
    m_live = false;
}

std::int64_t Rows::CurrentRow() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_current;
}

std::int64_t Rows::RowCount() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_count;
}

bool Rows::OnRow() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_onRow;
}

bool Rows::Next()
{
    bool result = false;
    bool ended = false;
    try {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        const Session::Call call(m_session);
        const bool wasLive = m_live;
        result = NextLocked();
        // True only for the call that moved the cursor from live to finished, so deregistration
        // happens once.
        ended = wasLive && !m_live;
    } catch (...) {
        // Errors from NextLocked finish the statement first, so the cursor is deregistered on this
        // path too.
        m_session.RemoveCursor(this);
        throw;
    }
    // Outside the lock: the session's list is locked before a cursor's, never after.
    if (ended)
        m_session.RemoveCursor(this);
    return result;
}

void Rows::Detach()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // Unlike BufferAll, this does not remove the cursor from the session's list.
    BufferAllLocked();
}

void Rows::BufferAll()
{
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        BufferAllLocked();
    }
    m_session.RemoveCursor(this);
}

Cell Rows::ReadCell(sqlite3_stmt* stmt, int col)
{
    Cell c;
    // Copies each value out of SQLite's storage, which the next step or reset invalidates, so
    // buffered rows stay valid after the statement ends.
    c.type = sqlite3_column_type(stmt, col);
    switch (c.type) {
    case SQLITE_INTEGER:
        c.i = sqlite3_column_int64(stmt, col);
        break;
    case SQLITE_FLOAT:
        c.d = sqlite3_column_double(stmt, col);
        break;
    case SQLITE_TEXT: {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
        c.s.assign(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt, col)));
        break;
    }
    case SQLITE_BLOB: {
        const auto* p = static_cast<const char*>(sqlite3_column_blob(stmt, col));
        const int n = sqlite3_column_bytes(stmt, col);
        // A zero-length blob can come back as a null pointer; the cell then keeps an empty string.
        if (p)
            c.s.assign(p, static_cast<std::size_t>(n));
        break;
    }
    default:
        break;
    }
    return c;
}

bool Rows::NextLocked()
{
    if (m_live) {
        // The constructor already stepped to the first row, so the first Next only hands that row
        // out.
        if (m_pending) {
            m_pending = false;
        } else {
            const int rc = sqlite3_step(m_stmt);
            if (rc != SQLITE_ROW) {
                // Any result other than SQLITE_DONE finishes the statement and clears the position
                // before the mapped error is thrown.
                if (rc != SQLITE_DONE) {
                    const SqlError e = MapSqliteError(rc, sqlite3_errmsg(m_session.Db()));
                    Finish();
                    m_onRow = false;
                    m_current = 0;
                    throw e;
                }
                Finish();
                m_onRow = false;
                m_atEnd = true;
                m_current = 0;
                return false;
            }
        }
        // Live rows only move forward, so the row count equals the current row number.
        ++m_current;
        m_count = m_current;
        m_onRow = true;
        return true;
    }
    // In buffered mode, rows are numbered m_base+1 through m_base+size; a cursor detached while on
    // row 5 has m_base 4, and m_rows[0] is row 5.
    const std::int64_t last = static_cast<std::int64_t>(m_base + m_rows.size());
    // Once past the end, Next keeps returning false; Prev brings back the last row.
    if (m_atEnd)
        return false;
    if (m_current < last) {
        ++m_current;
        if (m_current > m_count)
            m_count = m_current;
        m_onRow = true;
        return true;
    }
    m_atEnd = true;
    m_onRow = false;
    m_current = 0;
    return false;
}

bool Rows::Prev()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    const std::int64_t last = static_cast<std::int64_t>(m_base + m_rows.size());
    // From the position after the end, Prev lands on the last buffered row.
    if (!m_onRow && m_atEnd && last > 0) {
        m_current = last;
        m_atEnd = false;
        m_onRow = true;
        return true;
    }
    // Stepping back past the first buffered row moves before the start. Rows read live before the
    // buffer was taken cannot be revisited.
    if (m_current <= static_cast<std::int64_t>(m_base) + 1) {
        m_current = 0;
        m_onRow = false;
        m_atEnd = false;
        return false;
    }
    --m_current;
    m_onRow = true;
    return true;
}

bool Rows::Seek(std::int64_t row)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    const std::int64_t last = static_cast<std::int64_t>(m_base + m_rows.size());
    // Only buffered rows can be reached, so row must lie in m_base+1 through m_base+size.
    if (row <= static_cast<std::int64_t>(m_base) || row > last)
        return false;
    m_current = row;
    if (m_current > m_count)
        m_count = m_current;
    m_onRow = true;
    m_atEnd = false;
    return true;
}

void Rows::BufferAllLocked()
{
    if (!m_live)
        return;
    const int columns = sqlite3_column_count(m_stmt);
    std::vector<std::vector<Cell>> rows;
    auto readRow = [&]() {
        std::vector<Cell> row;
        row.reserve(static_cast<std::size_t>(columns));
        for (int c = 0; c < columns; ++c)
            row.push_back(ReadCell(m_stmt, c));
        rows.push_back(std::move(row));
    };
    // The row the statement stands on: the pending first row or the current one.
    const bool standing = m_pending || m_onRow;
    if (standing)
        readRow();
    // m_base ties m_rows to row numbers. A pending first row is row 1, giving base 0; standing on
    // row 5 gives base 4, with that row in m_rows[0].
    m_base = m_pending ? 0 : static_cast<std::size_t>(m_current > 0 ? m_current - 1 : 0);
    for (;;) {
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW) {
            readRow();
            continue;
        }
        if (rc != SQLITE_DONE) {
            const SqlError e = MapSqliteError(rc, sqlite3_errmsg(m_session.Db()));
            Finish();
            throw e;
        }
        break;
    }
    // The buffer replaces m_rows only after every row has been read; on an error the statement is
    // finished and the old buffer stays.
    m_rows = std::move(rows);
    m_pending = false;
    Finish();
}

CellView Rows::Value(int col) const
{
    CellView v;
    // Live values point into SQLite's own storage and stay valid only until the next step or
    // reset, which is why callers hold Lock().
    if (m_live) {
        v.type = sqlite3_column_type(m_stmt, col);
        switch (v.type) {
        case SQLITE_INTEGER:
            v.i = sqlite3_column_int64(m_stmt, col);
            break;
        case SQLITE_FLOAT:
            v.d = sqlite3_column_double(m_stmt, col);
            break;
        case SQLITE_TEXT:
            v.data = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, col));
            v.size = static_cast<std::size_t>(sqlite3_column_bytes(m_stmt, col));
            break;
        case SQLITE_BLOB:
            v.data = static_cast<const char*>(sqlite3_column_blob(m_stmt, col));
            v.size = static_cast<std::size_t>(sqlite3_column_bytes(m_stmt, col));
            break;
        default:
            break;
        }
        return v;
    }
    // Maps the 1-based row number to a buffer index; row 6 with m_base 4 is m_rows[1].
    const std::size_t index = static_cast<std::size_t>(m_current - 1) - m_base;
    const Cell& c = m_rows[index][static_cast<std::size_t>(col)];
    v.type = c.type;
    v.i = c.i;
    v.d = c.d;
    v.data = c.s.data();
    v.size = c.s.size();
    return v;
}

}  // namespace localdb
