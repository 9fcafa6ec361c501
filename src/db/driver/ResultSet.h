// The rows of an executed query, a ref cursor or a RETURNING clause.
#pragma once
#include "db/driver/Datum.h"
#include "db/driver/DriverTypes.h"
#include "db/driver/Lob.h"
#include <cstdint>
#include <memory>
#include <vector>

namespace dbdriver {

class Statement;

// Owned by its Statement (Statement::GetResultSet); valid until that statement is
// prepared or executed again, or destroyed. Used by one thread at a time, the one using
// its connection. Columns are numbered from 1. Every failure throws DriverError (Raise).
//
// Before the first Next the result set stands before the first row: the value getters
// then throw. Reading a column of the wrong kind converts where Oracle would (number or
// date to text, text holding a number to a number) and throws ORA-00932 otherwise.
class ResultSet {
public:
    virtual ~ResultSet() = default;

    virtual int ColumnCount() const = 0;
    virtual const ColumnInfo& Column(int col) const = 0;

    // Moves to the next row; false at the end (then the set stands after the last row and
    // further calls keep returning false). Rows are brought from the server in batches
    // of the statement's fetch size.
    virtual bool Next() = 0;

    // Scrollable sets only (Statement::SetScrollable before Execute); a forward-only set
    // throws. Prev: false before the first row. Seek: absolute 1-based row, false when it
    // does not exist (the position is then unchanged).
    virtual bool Prev() = 0;
    virtual bool Seek(std::int64_t row) = 0;

    // 1-based number of the current row; 0 before the first row and after the end.
    virtual std::int64_t CurrentRow() const = 0;
    // Rows fetched so far (the highest row number reached).
    virtual std::int64_t RowCount() const = 0;

    // Current row values.
    virtual bool IsNull(int col) = 0;
    // The column as text: NUMBER as exact decimal text (Datum rules), DATE and TIMESTAMP
    // in the session's NLS formats, LONG text whole (up to the statement's LONG max size),
    // ROWID and INTERVAL as the server writes them, RAW as upper-case hex. Empty for NULL.
    virtual wxString GetString(int col) = 0;
    // NUMBER as int64 / double; 0 for NULL. GetInt64 truncates a fraction toward zero and
    // throws ORA-01455 when the value does not fit.
    virtual std::int64_t GetInt64(int col) = 0;
    virtual double GetDouble(int col) = 0;
    virtual DateTime GetDate(int col) = 0;              // DATE (and TIMESTAMP, fraction dropped)
    virtual Timestamp GetTimestamp(int col) = 0;        // TIMESTAMP kinds (DATE widened)
    // RAW, LONG RAW (up to the LONG max size): the bytes. Empty for NULL.
    virtual std::vector<unsigned char> GetRaw(int col) = 0;
    // LOB and file columns: a locator the caller owns; null for a NULL column.
    virtual std::unique_ptr<Lob> GetLob(int col) = 0;
    // Cursor columns: the cursor as an executed statement (its result set ready to be
    // read). Owned by the caller; it must not outlive this result set's Statement.
    // Null for a NULL cursor.
    virtual std::unique_ptr<Statement> GetCursor(int col) = 0;
    // Any column materialised as a Datum: objects with their attributes, collections with
    // their elements, a REF with the referenced object's attributes, LOBs and files with
    // their whole contents (a file also with its name). Cursors cannot be materialised
    // and throw.
    virtual Datum GetDatum(int col) = 0;
};

}  // namespace dbdriver
