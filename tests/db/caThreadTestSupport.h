// What the worksheet thread tests share: a session, the window stand-in a run reports to,
// and the results the run handed over.
#pragma once
#include "caStatementRecorder.h"
#include "db/caThread.h"
#include <gtest/gtest.h>
#include <memory>
#include <regex>
#include <vector>

namespace statementtest {

// A fixture takes it beside ::testing::Test and names `using ThreadRun::Run;`, since the test
// base has a Run of its own.
class ThreadRun {
protected:
    std::unique_ptr<caConnection> session;
    StatementRecorder window;
    std::vector<std::unique_ptr<caQuery>> results;

    // Runs the text as the worksheet's Run does and waits for the run to end.
    void Run(const wxString& text, caRunSettings settings = {})
    {
        caThread thread(&window, *session, caScript::FromText(text), std::move(settings));
        ASSERT_TRUE(thread.Start());
        ASSERT_TRUE(window.WaitForRunFinished()) << window.Statuses();
        results = thread.TakeResults();
    }

    // The results go before the session they read from.
    void Close()
    {
        results.clear();
        session.reset();
    }
};

inline bool Matches(const wxString& text, const char* pattern)
{
    return std::regex_match(text.utf8_string(), std::regex(pattern));
}

}  // namespace statementtest
