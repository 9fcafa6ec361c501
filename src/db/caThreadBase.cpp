/*
 * Shared machinery for a joinable worker thread bound to one session. It runs statements one by
 * one and posts a started event, then a finished or error event, for each, plus a run-finished
 * event at the end. SELECT results go into a list under m_resultsLock, which the window takes with
 * TakeResults. m_running is cleared under m_lock by Cancel and EndRun, which stops later
 * statements and breaks the current one on the session. StopAndWait joins the thread only if Start
 * succeeded.
 */
#include "db/caThreadBase.h"

#include "db/caConnection.h"
#include "db/caSqlUtil.h"
#include "db/driver/DriverError.h"
#include <wx/log.h>
#include <wx/time.h>

namespace {

double SecondsSince(wxLongLong started)
{
    // For example, 1530 ms gives 1.53.
    return (wxGetLocalTimeMillis() - started).ToDouble() / 1000.0;
}

// Indexed by statement kind: kSqlInsert (1) gives "inserted", and index 0 (SELECT) is unused.
const wxString kChangedWords[] = {wxString(), "inserted", "updated", "deleted"};

}  // namespace

caThreadBase::caThreadBase(wxEvtHandler* owner, caConnection& session, caRunSettings settings)
    : wxThread(wxTHREAD_JOINABLE), m_settings(std::move(settings)), m_owner(owner), m_session(session)
{
    if (Create() != wxTHREAD_NO_ERROR) {
        wxLogError("Can't create download thread!");
        return;
    }
    SetPriority(wxPRIORITY_DEFAULT);
}

caThreadBase::~caThreadBase()
{
    StopAndWait();
}

void caThreadBase::Cancel()
{
    std::lock_guard<std::mutex> lock(m_lock);
    // A second Cancel, or a Cancel after the run has ended, does not touch the session.
    if (!m_running)
        return;
    m_running = false;
    m_session.breakExecution();
}

bool caThreadBase::Start()
{
    // Only a thread that really started is waited for in StopAndWait.
    m_started = Run() == wxTHREAD_NO_ERROR;
    return m_started;
}

void caThreadBase::StopAndWait()
{
    Cancel();
    if (m_started) {
        Wait();
        // Clearing m_started keeps a second StopAndWait, from the base destructor after the
        // derived one, from waiting again.
        m_started = false;
    }
}

std::vector<std::unique_ptr<caQuery>> caThreadBase::TakeResults()
{
    std::lock_guard<std::mutex> lock(m_resultsLock);
    // Hands over every query gathered so far, under the same lock the worker uses to add them.
    return std::move(m_results);
}

caStatementEvent caThreadBase::MakeEvent() const
{
    // The event id is the worker's thread id.
    caStatementEvent event(caEVT_STATEMENT, static_cast<int>(wxThread::GetCurrentId()));
    event.SetConnectionName(m_session.GetDisplayName());
    return event;
}

void caThreadBase::EndRun()
{
    // Ended before the window hears of it: a Stop from then on reaches no session.
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_running = false;
    }
    caStatementEvent event = MakeEvent();
    event.SetStatus(caStatementEvent::kRunFinished);
    Post(event);
}

void caThreadBase::ExecuteOne(const wxString& text, int startLine)
{
    // A stop between two statements of one line, or before the end of input hands on the
    // statement still pending, runs nothing more.
    if (!m_running)
        return;
    if (m_countStatements)
        ++m_statementNumber;
    caStatementEvent event = MakeEvent();
    const wxLongLong started = wxGetLocalTimeMillis();
    event.SetStatus(caStatementEvent::kStarted);
    event.SetStartLine(startLine);
    // The same event object is reused for the result, so it keeps its start line and session name.
    Post(event);

    try {
        const int kind = GetSqlStatementKind(text);
        event.SetStatementKind(kind);
        event.SetMessage(RunStatement(text, kind, started));
        event.SetStatus(caStatementEvent::kFinished);
    } catch (const caDbException& e) {
        event.SetMessage(wxString::Format("ERROR : %s", static_cast<const wxString&>(e)));
        event.SetStatus(caStatementEvent::kError);
        event.SetErrorPos(e.GetErrorPos());
        // This comes after SetStartLine, so the error line becomes the start line plus the line
        // inside the statement.
        event.SetErrorLine(e.GetErrorLine());
        event.SetErrorCode(e.GetErrorCode());
        event.SetErrorColumn(e.GetErrorColumn());
        // Clearing m_running makes each later ExecuteOne return at once.
        if (m_settings.stopOnError)
            m_running = false;
    } catch (...) {
        if (m_settings.stopOnError)
            m_running = false;
        event.SetStatus(caStatementEvent::kError);
        event.SetMessage(wxString::Format("Unknow Error : %s", "Statement canceled"));
    }
    Post(event);
}

wxString caThreadBase::RunStatement(const wxString& text, int kind, wxLongLong started)
{
    const bool dml = kind == kSqlInsert || kind == kSqlUpdate || kind == kSqlDelete;
    // Binds are declared only when bind variables are on and the statement is a SELECT or DML.
    // Everything else runs as written with no values.
    const caNamedBinds statement = m_bindVariables && (kind == kSqlSelect || dml)
                                       ? DeclareBindsByName(text, m_settings.bindValues)
                                       : caNamedBinds{text, {}};
    if (kind == kSqlSelect)
        return RunSelect(statement, started);
    if (dml) {
        // The message names the change with kChangedWords[kind], for example "[3]: 2 row(s)
        // updated in 0.15 sec".
        const long rows = caQuery(&m_session, statement.sql, statement.values).GetRowCount();
        return wxString::Format("[%i]: %i row(s) %s in %.2f sec", m_statementNumber, static_cast<int>(rows),
                                kChangedWords[kind], SecondsSince(started));
    }
    if (kind == kSqlBlock)
        caQuery(&m_session, statement.sql, statement.values);
    else
        m_session.execute(statement.sql);
    return wxString::Format("[%d]: Statement process in %.2f sec", m_statementNumber, SecondsSince(started));
}

wxString caThreadBase::RunSelect(const caNamedBinds& statement, wxLongLong started)
{
    // A positive fetch size in the run settings wins; otherwise the session's own fetch size is
    // used.
    const int fetchSize = m_settings.fetchSize > 0 ? m_settings.fetchSize : m_session.GetFetchSize();
    std::unique_ptr<caQuery> query;
    bool updatable = false;
    wxString rewritten;
    // Only a text that really received its ROWID column can be written back by it.
    if (m_settings.editable && AddRowIdToSelect(statement.sql, rewritten) && rewritten != statement.sql) {
        try {
            query = std::make_unique<caQuery>(&m_session, rewritten, statement.values, fetchSize);
            updatable = true;
        } catch (const caDbException& e) {
            // Stopped: the statement is not run again behind the user's back.
            if (!m_running || e.GetErrorCode() == dbdriver::kUserRequestedCancel)
                throw;
        }
    }
    if (!query)
        query = std::make_unique<caQuery>(&m_session, statement.sql, statement.values, fetchSize);
    query->SetUpdatable(updatable);
    {
        std::lock_guard<std::mutex> lock(m_resultsLock);
        m_results.push_back(std::move(query));
    }
    // When select messages are off, a SELECT reports an empty message.
    if (!m_selectMessage)
        return wxString();
    const wxString suffix =
        !m_settings.editable ? wxString() : updatable ? wxString(" (Updateable)") : wxString(" (NOT Updateable)");
    return wxString::Format("[%d]: Statement process in %.2f sec", m_statementNumber, SecondsSince(started)) + suffix;
}
