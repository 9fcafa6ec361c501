// The one message by which a worker thread reports to the window that started it. The
// worker fills an event on its own stack and posts it; only clones reach the GUI thread.
#pragma once
#include "db/caSqlUtil.h"
#include <wx/event.h>

class caStatementEvent : public wxNotifyEvent {
public:
    // Statuses a worker posts.
    enum Status { kStarted = 0, kFinished = 1, kError = -1, kRunFinished = 3 };

    explicit caStatementEvent(wxEventType type = wxEVT_NULL, int id = 0);
    caStatementEvent(const caStatementEvent& other);

    wxEvent* Clone() const override { return new caStatementEvent(*this); }

    int GetStatus() const { return m_status; }
    void SetStatus(int status) { m_status = status; }
    // 0-based editor line at which the statement begins.
    int GetStartLine() const { return m_startLine; }
    void SetStartLine(int line) { m_startLine = line; }
    wxString GetMessage() const { return m_message; }
    void SetMessage(const wxString& message) { m_message = message; }
    // Character offset of the error inside the statement.
    int GetErrorPos() const { return m_errorPos; }
    void SetErrorPos(int pos) { m_errorPos = pos; }
    // Editor line of the error. The setter takes the line inside the statement and adds
    // the start line, so set the start line first.
    int GetErrorLine() const { return m_errorLine; }
    void SetErrorLine(int lineInStatement) { m_errorLine = m_startLine + lineInStatement; }
    int GetErrorColumn() const { return m_errorColumn; }
    void SetErrorColumn(int column) { m_errorColumn = column; }
    // The Oracle error number; -999 for a busy session; 0 when none.
    int GetErrorCode() const { return m_errorCode; }
    void SetErrorCode(int code) { m_errorCode = code; }
    // As GetSqlStatementKind gives it.
    int GetStatementKind() const { return m_statementKind; }
    void SetStatementKind(int kind) { m_statementKind = kind; }
    // Display name of the session the message concerns: the Output page it goes to.
    wxString GetConnectionName() const { return m_connectionName; }
    void SetConnectionName(const wxString& name) { m_connectionName = name; }

private:
    int m_status = kStarted;
    int m_startLine = -1;
    wxString m_message;
    int m_errorPos = -1;
    int m_errorLine = -1;
    int m_errorColumn = -1;
    int m_errorCode = 0;       // none a receiver acts on
    int m_statementKind = kSqlOther;  // nothing a receiver acts on
    wxString m_connectionName;

    wxDECLARE_DYNAMIC_CLASS(caStatementEvent);
};

wxDECLARE_EVENT(caEVT_STATEMENT, caStatementEvent);

typedef void (wxEvtHandler::*caStatementEventFunction)(caStatementEvent&);
#define caStatementEventHandler(func) wxEVENT_HANDLER_CAST(caStatementEventFunction, func)
// Event-table entry: EVT_CA_STATEMENT(wxID_ANY, MyWindow::OnStatementEvent)
#define EVT_CA_STATEMENT(id, func) wx__DECLARE_EVT1(caEVT_STATEMENT, id, caStatementEventHandler(func))
