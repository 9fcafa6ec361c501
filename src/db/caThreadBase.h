// What the worksheet and query-builder statement threads share: running statements on the
// window's session, reporting each through statement events, keeping SELECT results for
// the window, and a stop that cannot race with the end of the run.
//
// The window owns the thread object: it creates it, calls Start, and on the run-finished
// event (status 3) takes the results and deletes it. Deleting stops a run still under way
// and waits for the body to return, so a window may also simply delete it when it closes. The thread never touches a window: it only posts events.
#pragma once
#include "db/caQuery.h"
#include "db/caStatementEvent.h"
#include "db/caThreadBinds.h"
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>
#include <wx/thread.h>

class caConnection;

// The settings of one run, copied from the window when Run starts.
struct caRunSettings {
    bool editable = false;      // SELECT results carry their ROWID for editing
    bool stopOnError = false;   // a failing statement ends the run
    int fetchSize = 0;          // rows per fetch of SELECT results
    caBindValues bindValues;    // values of the run's bind variables
};

class caThreadBase : public wxThread {
public:
    // Derived destructors call StopAndWait before their members go.
    ~caThreadBase() override;

    // Runs the body; false when the system thread cannot start (nothing will be posted).
    bool Start();

    // GUI thread: ends the run after the statement now running, which is interrupted on
    // the session (it then fails with ORA-01013). Does nothing once the run has ended.
    void Cancel();
    // Cancel, then wait until the body has returned (at once when it never started).
    void StopAndWait();
    bool IsRunning() const { return m_running; }

    // The SELECT results of the run, in statement order; the caller owns them.
    std::vector<std::unique_ptr<caQuery>> TakeResults();

protected:
    caThreadBase(wxEvtHandler* owner, caConnection& session, caRunSettings settings);

    void OnExit() override {}

    // Runs one statement and posts its started event and its finished or error event.
    // startLine: the editor line where it begins. Nothing is run once the run was stopped.
    void ExecuteOne(const wxString& text, int startLine);
    // Ends the run under the lock, then posts the run-finished event.
    void EndRun();
    caStatementEvent MakeEvent() const;
    void Post(const caStatementEvent& event) { wxPostEvent(m_owner, event); }

    // What the query builder does differently.
    bool m_countStatements = true;  // the statement number grows with each statement
    bool m_selectMessage = true;    // a SELECT's finished event carries its timing message
    bool m_bindVariables = true;    // bind variables take the run's values (NULL when none)
    int m_statementNumber = 0;
    caRunSettings m_settings;

private:
    wxString RunStatement(const wxString& text, int kind, wxLongLong started);
    wxString RunSelect(const caNamedBinds& statement, wxLongLong started);

    std::mutex m_lock;  // the end of the run against Cancel
    wxEvtHandler* m_owner;
    caConnection& m_session;
    std::atomic<bool> m_running{true};
    bool m_started = false;
    std::mutex m_resultsLock;
    std::vector<std::unique_ptr<caQuery>> m_results;
};
