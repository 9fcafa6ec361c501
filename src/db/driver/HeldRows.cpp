/*
 * Serves rows kept in memory through the result-set interface. A 1-based position walks the row
 * vectors: Next moves it forward, and the scrollable-only Prev and Seek move it freely. Cell reads
 * from the row at that position. m_reached keeps the highest row visited, and RowCount reports it.
 */
#include "db/driver/HeldRows.h"
#include <algorithm>

namespace dbdriver {

HeldRows::HeldRows(const wxString& sql, std::vector<ColumnInfo> columns, std::vector<std::vector<Datum>> rows,
                   bool scrollable)
    : DatumRow(sql), m_columns(std::move(columns)), m_rows(std::move(rows)), m_scrollable(scrollable)
{
}

const ColumnInfo& HeldRows::Column(int col) const
{
    CheckColumn(col);
    return m_columns[col - 1];
}

bool HeldRows::Next()
{
    // Once past the end, at position Size()+1, further calls return false and do not move. With 2
    // rows, position 3 stays 3.
    if (m_position > Size())
        return false;
    ++m_position;
    // The cap keeps the step past the end from counting a row. With 3 rows, the fourth Next leaves
    // position 4 but m_reached at 3.
    m_reached = std::max(m_reached, std::min(m_position, Size()));
    return m_position <= Size();
}

void HeldRows::CheckScrollable() const
{
    if (!m_scrollable)
        Fail(0, "The result set is not scrollable");
}

bool HeldRows::Prev()
{
    CheckScrollable();
    // From row 1, or from before the first row, Prev parks at 0.
    if (m_position <= 1) {
        m_position = 0;
        return false;
    }
    --m_position;
    return true;
}

bool HeldRows::Seek(std::int64_t row)
{
    CheckScrollable();
    // An out-of-range row returns false with the position and m_reached unchanged.
    if (row < 1 || row > Size())
        return false;
    m_position = row;
    m_reached = std::max(m_reached, row);
    return true;
}

std::int64_t HeldRows::CurrentRow() const
{
    // Both 0 and Size()+1 read as no current row.
    return m_position >= 1 && m_position <= Size() ? m_position : 0;
}

Datum HeldRows::Cell(int col)
{
    CheckColumn(col);
    if (CurrentRow() == 0)
        Fail(1002, "fetch out of sequence");
    const auto& row = m_rows[m_position - 1];
    // A row shorter than the columns yields a default Datum for the missing cells.
    return col <= static_cast<int>(row.size()) ? row[col - 1] : Datum();
}

std::unique_ptr<Lob> HeldRows::GetLob(int col)
{
    // Cell is called for its checks, so a bad column or a missing current row fails with those
    // errors before the type error.
    Cell(col);
    Fail(932, "inconsistent datatypes: expected LOB");
}

std::unique_ptr<Statement> HeldRows::GetCursor(int col)
{
    Cell(col);
    Fail(932, "inconsistent datatypes: expected CURSOR");
}

}  // namespace dbdriver
