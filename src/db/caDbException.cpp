/*
 * Builds the session layer's exception for a busy session, for a driver error or for the thread's
 * last error. It also turns the exception's character offset into a line and a column of the SQL
 * text.
 */
#include "db/caDbException.h"
#include "app/services/TraceLog.h"
#include <wx/intl.h>
#include <wx/log.h>

caDbException::caDbException(const wxString& message, int position)
    : wxString(message), m_position(position)
{
}

int caDbException::GetErrorLine() const
{
    if (m_sql.empty() || m_position < 0)
        return 0;
    // Example: sql "a\nbc" with position 3 gives the head "a\nb", which holds one line feed, so
    // the line is 1.
    const wxString head = m_sql.Left(m_position);
    return static_cast<int>(std::count(head.begin(), head.end(), '\n'));
}

int caDbException::GetErrorColumn() const
{
    if (m_sql.empty() || m_position < 0)
        return 0;
    const int lastFeed = m_sql.Left(m_position).Find('\n', true);
    // Same example: the last feed in "a\nb" is at index 1, so the column is 3 - 1 = 2; with no
    // feed, the column is the position itself.
    return lastFeed == wxNOT_FOUND ? m_position : m_position - lastFeed;
}

caDbException MakeBusyException(const wxString& sql)
{
    caDbException e(_("Task is running. Please Wait"), -1);
    e.SetErrorCode(kBusyErrorCode);
    e.SetErrorPos(1);
    e.SetSql(sql);
    return e;
}

caDbException MakeDbException(const dbdriver::DriverError& error)
{
    caDbException e(error.Message(), -1);
    e.SetErrorCode(error.Code());
    // An error that is not tied to a statement has no usable offset and reports position 0.
    e.SetErrorPos(error.HasStatement() ? error.Offset() : 0);
    e.SetSql(error.Sql());
    return e;
}

void ThrowLastOciError()
{
    caDbException e = MakeDbException(dbdriver::GetLastError());
    if (TraceLevel > 0)
        wxLogMessage("%s", static_cast<const wxString&>(e));
    throw e;
}

void ThrowIfOciFailed(bool ok)
{
    if (!ok)
        ThrowLastOciError();
}
