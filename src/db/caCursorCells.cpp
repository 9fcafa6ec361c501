/*
 * Runs the query's text again on a scrollable statement and hands out the REF CURSOR of any cell
 * by seeking to that cell's row.
 */
#include "db/caCursorCells.h"

#include "db/caDriverCall.h"
#include "db/caDriverHandles.h"
#include "db/driver/DriverError.h"
#include <wx/intl.h>

caCursorCells::caCursorCells(std::shared_ptr<dbdriver::Statement> scroll) : m_scroll(std::move(scroll))
{
    DriverCall([this] {
        m_scroll->SetScrollable(true);
        m_scroll->Execute();
        m_rows = m_scroll->GetResultSet();
    });
    // A statement with no result set fails with code 0 here, so Open never runs with a null
    // m_rows.
    if (!m_rows)
        ThrowDbError(0, _("The statement has no rows to read"), m_scroll->GetSql());
}

std::shared_ptr<dbdriver::Statement> caCursorCells::Open(int row, int column)
{
    // A row that does not exist fails rather than opening another row's cursor.
    if (!DriverCall([&] { return m_rows->Seek(row); }))
        ThrowDbError(1403, dbdriver::OraMessage(1403, "no data found"), m_scroll->GetSql());
    // The cursor's deleter holds m_scroll, so the scroll statement lives until every cursor handed
    // out is destroyed.
    return DriverCall([&] { return ShareWithParent(m_rows->GetCursor(column), m_scroll); });
}
