// Test fixture: a window stand-in that keeps the statement events the event loop delivers.
#pragma once
#include "db/caStatementEvent.h"
#include "support/WaitFor.h"
#include <string>
#include <vector>

namespace statementtest {

class StatementRecorder : public wxEvtHandler {
public:
    std::vector<caStatementEvent> events;

    // Waits for the next run-finished event (status 3) not waited for before.
    bool WaitForRunFinished()
    {
        if (!testsupport::WaitFor([this] { return m_runsFinished > m_runsWaited; }))
            return false;
        ++m_runsWaited;
        return true;
    }
    // The statuses in the order they arrived, e.g. "0 1 0 -1 3".
    std::string Statuses() const
    {
        std::string text;
        for (const caStatementEvent& e : events)
            text += (text.empty() ? "" : " ") + std::to_string(e.GetStatus());
        return text;
    }
    // The events of one status, in order.
    std::vector<caStatementEvent> OfStatus(int status) const
    {
        std::vector<caStatementEvent> found;
        for (const caStatementEvent& e : events)
            if (e.GetStatus() == status)
                found.push_back(e);
        return found;
    }

private:
    void OnStatement(caStatementEvent& event)
    {
        events.push_back(event);
        if (event.GetStatus() == caStatementEvent::kRunFinished)
            ++m_runsFinished;
    }

    int m_runsFinished = 0;
    int m_runsWaited = 0;
    wxDECLARE_EVENT_TABLE();
};

}  // namespace statementtest
