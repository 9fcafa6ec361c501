// The worksheet thread on the local database: a script against the demo schema, bind
// values, stop on error and Stop during a long statement.
#include "caThreadTestSupport.h"
#include "app/services/Prefs.h"
#include "db/driver/DriverError.h"
#include "platform/localdb/LocalBackend.h"
#include "support/TempDir.h"
#include <gtest/gtest.h>

using statementtest::Matches;

namespace {

// ThreadRun supplies Run, window, session, results and Close, which these tests use to start a
// caThread and collect its events and result sets.
class caThreadLocalDbTest : public ::testing::Test, public statementtest::ThreadRun {
protected:
    using ThreadRun::Run;

    static void SetUpTestSuite()
    {
        // The folder is static so it lives for the whole suite; the config path and the local
        // backend are set up once, before any test opens a "local:" connection.
        static testsupport::TempDir folder;
        Prefs::Set("ConfigPath", folder.Path());
        localdb::RegisterLocalBackend();
    }

    // A database of its own per test: the scripts change the demo tables.
    caThreadLocalDbTest()
    {
        // The counter gives each test a fresh database, "local:threads1", "local:threads2" and so
        // on, so rows changed by one script never reach the next test.
        static int databases = 0;
        session = std::make_unique<caConnection>(wxString::Format("local:threads%d", ++databases), "scott", "tiger",
                                                 0, caConnection::DirectLogin(), 50);
    }
    ~caThreadLocalDbTest() override { Close(); }

    // The rows of a result as "v1|v2" texts.
    static std::vector<wxString> Rows(caQuery& query)
    {
        std::vector<wxString> rows;
        // Each pass reads one value per column with next() and joins the values with "|", so a row
        // of ENAME, DEPTNO and ROWID reads "FORD|50|<rowid>".
        while (!query.eof()) {
            wxString row;
            for (int c = 0; c < query.GetColumnCount(); ++c)
                row << (c ? "|" : "") << query.next().AsString();
            rows.push_back(row);
        }
        return rows;
    }
};

}  // namespace

TEST_F(caThreadLocalDbTest, AScriptRunsStatementByStatement)
{
    caRunSettings settings;
    // With editable set, the SELECT gets a ROWID column, which gives the "(Updateable)" note and
    // the extra column checked below. The bind key "DEPT" matches ":dept" by its upper-cased name.
    settings.editable = true;
    settings.bindValues = {{"DEPT", "50"}};

    Run("insert into dept (deptno, dname, loc) values (50, 'QA', 'ROME');\n"
        "update emp set deptno = :dept where ename in ('SMITH', 'FORD');\n"
        "select ename, deptno\n"
        "  from emp\n"
        " where deptno = :dept order by ename;\n"
        "delete from bonus;\n"
        "begin\n"
        "  null;\n"
        "end;\n"
        "/\n"
        "create table notes (id number);\n"
        "select * from no_such_table;\n",
        settings);

    // Each of the first six statements posts started (0) and finished (1), the failing seventh
    // posts 0 and error (-1), and the run ends with run-finished (3).
    EXPECT_EQ(window.Statuses(), "0 1 0 1 0 1 0 1 0 1 0 1 0 -1 3");
    const auto finished = window.OfStatus(caStatementEvent::kFinished);
    ASSERT_EQ(finished.size(), 6u);
    const char* const messages[] = {
        R"(\[1\]: 1 row\(s\) inserted in \d+\.\d\d sec)",
        R"(\[2\]: 2 row\(s\) updated in \d+\.\d\d sec)",
        R"(\[3\]: Statement process in \d+\.\d\d sec \(Updateable\))",
        R"(\[4\]: 0 row\(s\) deleted in \d+\.\d\d sec)",
        R"(\[5\]: Statement process in \d+\.\d\d sec)",
        R"(\[6\]: Statement process in \d+\.\d\d sec)",
    };
    for (size_t i = 0; i < finished.size(); ++i)
        EXPECT_TRUE(Matches(finished[i].GetMessage(), messages[i])) << finished[i].GetMessage();
    // Start lines count from 0. The SELECT begins on the third line, index 2, and the block on
    // index 6; the "/" line ends the block, so the CREATE is read as a separate statement.
    EXPECT_EQ(finished[2].GetStartLine(), 2);
    EXPECT_EQ(finished[4].GetStartLine(), 6);

    // at(0) throws if no error event arrived, which fails the test instead of reading past the
    // end.
    const caStatementEvent error = window.OfStatus(caStatementEvent::kError).at(0);
    EXPECT_TRUE(error.GetMessage().StartsWith("ERROR : ORA-00942")) << error.GetMessage();
    EXPECT_EQ(error.GetErrorCode(), 942);
    EXPECT_EQ(error.GetStartLine(), 11);

    // Only the SELECT produces a result set, and it is updatable because the ROWID was added.
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0]->IsUpdatable());
    const std::vector<wxString> rows = Rows(*results[0]);
    ASSERT_EQ(rows.size(), 2u);
    // ORDER BY ename puts FORD before SMITH, and both carry the bound deptno 50.
    EXPECT_TRUE(rows[0].StartsWith("FORD|50|")) << rows[0] << ": its ROWID follows";
    EXPECT_TRUE(rows[1].StartsWith("SMITH|50|")) << rows[1];
}

TEST_F(caThreadLocalDbTest, StopOnErrorEndsTheRunAfterTheFailingStatement)
{
    caRunSettings settings;
    settings.stopOnError = true;

    Run("select 1 from dual;\nselect x from no_such_table;\ninsert into dept values (60, 'X', 'Y');\n", settings);

    // After the error there is no further "0": the INSERT never started.
    EXPECT_EQ(window.Statuses(), "0 1 0 -1 3");
    // The check runs on the same session after the run; a count of 0 confirms that the INSERT had
    // no effect.
    caQuery check(session.get(), "select count(*) from dept where deptno = 60");
    ASSERT_FALSE(check.eof());
    EXPECT_EQ(check.next().AsString(), "0");
}

TEST_F(caThreadLocalDbTest, StopInterruptsALongStatement)
{
    // A cartesian product of eight copies of emp keeps the first statement busy long enough to be
    // interrupted.
    caThread thread(&window, *session,
                    caScript::FromText("select count(*) from emp a, emp b, emp c, emp d, emp e, emp f, emp g, emp h;\n"
                                       "insert into dept values (70, 'X', 'Y');\n"),
                    caRunSettings());
    ASSERT_TRUE(thread.Start());
    // The first event, "started", shows the statement is under way before Cancel is sent.
    ASSERT_TRUE(testsupport::WaitFor([&] { return !window.events.empty(); }));

    thread.Cancel();
    // A break that arrives before the database has begun the statement is lost, as on a
    // server; the session is broken again until the statement has ended.
    ASSERT_TRUE(testsupport::WaitFor([&] {
        // The break is sent again on every poll until the run-finished event arrives.
        session->breakExecution();
        return !window.OfStatus(caStatementEvent::kRunFinished).empty();
    }));

    // Only the first statement started; the INSERT never got a "0".
    EXPECT_EQ(window.Statuses(), "0 -1 3");
    // The driver's cancel code marks the error as a requested interruption, not a database
    // failure.
    EXPECT_EQ(window.events[1].GetErrorCode(), dbdriver::kUserRequestedCancel) << window.events[1].GetMessage();
    caQuery check(session.get(), "select count(*) from dept where deptno = 70");
    ASSERT_FALSE(check.eof());
    EXPECT_EQ(check.next().AsString(), "0") << "the run ended with the interrupted statement";
}
