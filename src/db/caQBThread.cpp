#include "db/caQBThread.h"

namespace {

// Generated text: no bind variables, never rewritten for editing; a failure ends the run.
caRunSettings QueryBuilderSettings(int fetchSize)
{
    caRunSettings settings;
    settings.stopOnError = true;
    settings.fetchSize = fetchSize;
    return settings;
}

}  // namespace

caQBThread::caQBThread(wxEvtHandler* owner, caConnection& session, const wxString& sql, int fetchSize)
    : caThreadBase(owner, session, QueryBuilderSettings(fetchSize)), m_sql(sql)
{
    m_countStatements = false;
    m_selectMessage = false;
    m_bindVariables = false;
}

caQBThread::~caQBThread()
{
    StopAndWait();
}

wxThread::ExitCode caQBThread::Entry()
{
    m_statementNumber = 1;
    ExecuteOne(m_sql, 1);
    EndRun();
    return 0;
}
