// What the session and statement tests share: a scripted database, sessions on it, and a
// recording stand-in for the Output pane.
#pragma once
#include "db/caConnection.h"
#include "db/caQuery.h"
#include "support/FakeDriver.h"
#include "support/OutputRecorder.h"
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace sessiontest {

// Every logon sets the session's date format; the default options give this text.
inline const char* const kNlsDateSql = "ALTER SESSION SET NLS_DATE_FORMAT = 'DD-MM-RR'";

using RecordingOutput = testsupport::OutputRecorder;

class SessionTest : public ::testing::Test {
protected:
    testsupport::FakeDriver fake;  // serves "fake:..."; outlives the sessions of a test

    SessionTest() { fake.On(kNlsDateSql); }

    std::unique_ptr<caConnection> Open(const wxString& user = "SCOTT", const wxString& password = "tiger",
                                       const wxString& alias = "fake:db")
    {
        return std::make_unique<caConnection>(alias, user, password, 0, caConnection::DirectLogin(), 100);
    }

    // The exception a call throws; a test failure when it throws none.
    static caDbException ErrorOf(const std::function<void()>& call)
    {
        try {
            call();
        } catch (const caDbException& e) {
            return e;
        }
        ADD_FAILURE() << "no database exception";
        return caDbException(wxString(), -1);
    }

    // How many of the fake's recorded calls equal `what`.
    size_t CallCount(const wxString& what) const
    {
        const auto calls = fake.Calls();
        return static_cast<size_t>(std::count(calls.begin(), calls.end(), what));
    }

    // All values of all rows, as text.
    static std::vector<std::vector<wxString>> Rows(caQuery& q)
    {
        std::vector<std::vector<wxString>> rows;
        while (!q.eof()) {
            rows.emplace_back();
            for (int c = 0; c < q.GetColumnCount(); ++c)
                rows.back().push_back(q.next().AsString());
        }
        return rows;
    }
};

}  // namespace sessiontest
