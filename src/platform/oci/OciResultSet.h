// The rows of an executed query or REF CURSOR: columns described from the statement,
// defined into buffers of one fetch batch, LONG columns fetched in pieces.
#pragma once
#include "db/driver/DatumRow.h"
#include "platform/oci/OciSession.h"

namespace dbdriver {
class Connection;
}

namespace ociclient {

struct OciColumn;

class OciResultSet : public dbdriver::DatumRow {
public:
    // `stmt` is executed and stays owned by the caller. Describes and defines at once.
    OciResultSet(dbdriver::Connection& connection, std::shared_ptr<OciSession> session,
                 oci::OCIStmt* stmt, const wxString& sql, int fetchSize, int longMaxSize,
                 bool scrollable);
    ~OciResultSet() override;

    int ColumnCount() const override { return static_cast<int>(m_columns.size()); }
    const dbdriver::ColumnInfo& Column(int col) const override;
    bool Next() override;
    bool Prev() override;
    bool Seek(std::int64_t row) override;
    std::int64_t CurrentRow() const override { return m_row; }
    std::int64_t RowCount() const override { return m_maxRow; }
    std::unique_ptr<dbdriver::Lob> GetLob(int col) override;
    std::unique_ptr<dbdriver::Statement> GetCursor(int col) override;

    // Frees descriptors and cursor handles; the set then fails as its session has ended.
    void ReleaseHandles();

protected:
    dbdriver::Datum Cell(int col) override;
    bool CellIsNull(int col) override;
    const dbdriver::DateTextFormats& Formats() override;

private:
    dbdriver::Connection& m_connection;
    std::shared_ptr<OciSession> m_session;
    oci::OCIStmt* m_stmt;
    int m_longMaxSize;
    bool m_scrollable;
    std::vector<std::unique_ptr<OciColumn>> m_columns;
    oci::ub4 m_batch = 1;          // rows per fetch
    bool m_hasLong = false;

    oci::ub4 m_bufferRows = 0;     // rows in the buffers
    std::int64_t m_bufferStart = 0;  // row number of the first of them
    std::int64_t m_row = 0;        // current row, 0 before the first and after the last
    std::int64_t m_maxRow = 0;     // highest row reached
    bool m_exhausted = false;      // the server has no more rows (forward-only)
    bool m_afterEnd = false;
    std::int64_t m_lastRow = 0;    // the last row, once known

    void Define(OciColumn& column, oci::ub4 position);
    oci::ub4 Fetch(oci::ub2 orientation, oci::sb4 offset);
    void FetchLongPieces(oci::sword& rc, oci::ub2 orientation, oci::sb4 offset);
    bool MoveTo(std::int64_t row, bool backward);
    OciColumn& CurrentCell(int col, oci::ub4& index);
    OciSession& Session() const;
};

}  // namespace ociclient
