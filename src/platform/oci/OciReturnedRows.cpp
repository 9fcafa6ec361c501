/*
 * Serves rows already held in memory. The position is an index into m_rows, with 0 before the
 * first row and Size() + 1 after the last, and RowCount reports the highest row reached, not the
 * total number of rows.
 */
#include "platform/oci/OciReturnedRows.h"

namespace ociclient {

using namespace dbdriver;

OciReturnedRows::OciReturnedRows(const wxString& sql, std::vector<ColumnInfo> columns,
                                 std::vector<std::vector<Datum>> rows, bool scrollable)
    : OciResultSetBase(sql), m_columns(std::move(columns)), m_rows(std::move(rows)), m_scrollable(scrollable)
{
}

const ColumnInfo& OciReturnedRows::Column(int col) const
{
    CheckColumn(col);
    return m_columns[col - 1];
}

bool OciReturnedRows::Next()
{
    // Next stops advancing at Size() + 1, and m_reached is capped at Size(), so stepping past the
    // end does not count as a row.
    if (m_position > Size())
        return false;
    ++m_position;
    m_reached = std::max(m_reached, std::min(m_position, Size()));
    return m_position <= Size();
}

void OciReturnedRows::CheckScrollable() const
{
    if (!m_scrollable)
        Fail(0, "The result set is not scrollable");
}

bool OciReturnedRows::Prev()
{
    CheckScrollable();
    // Prev from row 1 or from before the first row parks at 0 and reports no row.
    if (m_position <= 1) {
        m_position = 0;
        return false;
    }
    --m_position;
    return true;
}

bool OciReturnedRows::Seek(std::int64_t row)
{
    CheckScrollable();
    if (row < 1 || row > Size())
        return false;
    m_position = row;
    m_reached = std::max(m_reached, row);
    return true;
}

std::int64_t OciReturnedRows::CurrentRow() const
{
    return m_position >= 1 && m_position <= Size() ? m_position : 0;
}

Datum OciReturnedRows::Cell(int col)
{
    CheckColumn(col);
    // CurrentRow is 0 both before the first row and after the last, so reading in either place
    // fails.
    if (CurrentRow() == 0)
        Fail(1002, "fetch out of sequence");
    return m_rows[m_position - 1][col - 1];
}

std::unique_ptr<Lob> OciReturnedRows::GetLob(int col)
{
    // Cell still raises for a bad column or position before the type error is reported.
    Cell(col);
    Fail(932, "inconsistent datatypes: expected LOB");
}

std::unique_ptr<Statement> OciReturnedRows::GetCursor(int col)
{
    Cell(col);
    Fail(932, "inconsistent datatypes: expected CURSOR");
}

}  // namespace ociclient
