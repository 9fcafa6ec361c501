// Break from another thread, and server output through the blocks the program sends.
#include "LocalDbFixture.h"
#include "db/driver/Statement.h"
#include "support/WaitFor.h"
#include <atomic>
#include <thread>

namespace localdbtest {
namespace {

class BreakAndOutputTest : public LocalDbTest {};

TEST_F(BreakAndOutputTest, BreakStopsALongQueryWithOra01013)
{
    auto c = Connect();
    std::atomic<bool> done{false};
    int code = 0;
    // The query runs on a worker so the main thread can break the same connection while it runs.
    // The eight-way self join of emp keeps it busy long enough for a break to land.
    std::thread worker([&] {
        try {
            Rows(*c, "SELECT COUNT(*) FROM emp a, emp b, emp c, emp d, emp e, emp f, emp g, emp h");
        } catch (const dbdriver::DriverError& e) {
            // Only the code of the error is kept. A query that finished without being stopped
            // leaves code at 0 and fails the check below.
            code = e.Code();
        }
        done = true;
    });
    // Break until the call gives up; a break while nothing runs does nothing.
    const bool stopped = testsupport::WaitFor([&] {
        // Break is sent again on every poll, because a break sent before the query has started
        // does nothing. WaitFor stops polling once the worker sets done, and it returns false if
        // that never happens.
        c->Break();
        return done.load();
    });
    // The worker is joined before the ASSERT. A failed ASSERT returns from the test, and a
    // std::thread still joinable at that point would call std::terminate.
    worker.join();
    ASSERT_TRUE(stopped);
    EXPECT_EQ(code, dbdriver::kUserRequestedCancel);
    // The session goes on.
    EXPECT_EQ(Value(*c, "SELECT COUNT(*) FROM emp"), "14");
}

TEST_F(BreakAndOutputTest, ABreakWithOnlyAnOpenResultSetStopsNothingLater)
{
    auto c = Connect();
    auto open = c->CreateStatement();
    open->ExecuteDirect("SELECT empno FROM emp ORDER BY empno");
    // One row has been fetched and the result set stays open with rows unread. The Break that
    // follows is therefore sent while no statement is executing.
    ASSERT_TRUE(open->GetResultSet()->Next());
    c->Break();
    // The next statement on the same session must not be cancelled by the earlier break.
    EXPECT_EQ(Value(*c, "SELECT COUNT(*) FROM dept"), "4");
    // rows starts at 1 to count the row already read by the Next above. The fetch then finishes
    // all 14 employees undisturbed.
    int rows = 1;
    while (open->GetResultSet()->Next())
        ++rows;
    EXPECT_EQ(rows, 14);
}

TEST_F(BreakAndOutputTest, RowsAreReadWhileAnotherThreadRunsStatementsOnTheSession)
{
    const wxString db = FreshDatabase();
    auto c = Connect("scott", "tiger", db);
    auto reader = c->CreateStatement();
    // The cross join yields 14 × 14 × 4 = 784 rows. This keeps the reader fetching while the
    // worker inserts, commits and rolls back on the same connection.
    reader->ExecuteDirect("SELECT a.empno, b.ename, d.dname FROM emp a, emp b, dept d");
    dbdriver::ResultSet* rs = reader->GetResultSet();
    std::atomic<bool> done{false};
    std::string failure;
    std::thread worker([&] {
        try {
            // Even i commit their insert and odd i roll theirs back. Twenty departments remain
            // (deptno 50, 52, …, 88), which with the 4 seeded ones makes the 24 checked below.
            for (int i = 0; i < 40; ++i) {
                Exec(*c, wxString::Format("INSERT INTO dept VALUES (%d, 'T', 'T')", 50 + i));
                if (i % 2)
                    c->Rollback();
                else
                    c->Commit();
            }
        } catch (const dbdriver::DriverError& e) {
            failure = e.what();
        }
        done = true;
    });
    int rows = 0;
    while (rs->Next()) {
        // Reading a column, not only advancing, makes each fetch touch row data while the other
        // thread works.
        rs->GetString(2);
        ++rows;
    }
    worker.join();
    // The worker keeps the text of any DriverError, so an empty string means every statement
    // succeeded.
    EXPECT_EQ(failure, "");
    EXPECT_EQ(rows, 14 * 14 * 4);
    EXPECT_EQ(Value(*c, "SELECT COUNT(*) FROM dept"), "24");
}

TEST_F(BreakAndOutputTest, ServerOutputLines)
{
    auto c = Connect();
    c->EnableServerOutput(20000, 10, 32767);
    // :n is bound to 10.25, so the second line is 10.25 × 2, printed as "20.5".
    Exec(*c, "BEGIN DBMS_OUTPUT.PUT_LINE('hello'); DBMS_OUTPUT.PUT_LINE(:n * 2); NULL; END;",
         {{":n", dbdriver::Datum::FromDouble(10.25)}});
    // A DECLARE block, line breaks, lower-case put_line and a SYS-qualified package are all
    // accepted alongside the one-line form.
    Exec(*c, "DECLARE \n BEGIN \n DBMS_OUTPUT.put_line('Info : PL/SQL code is invalid, correct it and run again.');\n END;");
    Exec(*c, "BEGIN\n  SYS.DBMS_OUTPUT.PUT_LINE('.. PL/SQL ..');\nEND;");
    std::vector<wxString> lines;
    wxString line;
    while (c->NextServerOutputLine(line))
        lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<wxString>{"hello", "20.5", "Info : PL/SQL code is invalid, correct it and run again.",
                                            ".. PL/SQL .."}));
    // Disabled, nothing is kept; the block forms switch it as well.
    c->DisableServerOutput();
    Exec(*c, "BEGIN DBMS_OUTPUT.PUT_LINE('lost'); END;");
    EXPECT_FALSE(c->NextServerOutputLine(line));
    // Enabling through a block restores buffering after DisableServerOutput.
    Exec(*c, "BEGIN\n    SYS.DBMS_OUTPUT.ENABLE;\nEND;");
    Exec(*c, "BEGIN DBMS_OUTPUT.PUT_LINE('kept'); DBMS_OUTPUT.PUT_LINE('second'); END;");
    auto s = c->CreateStatement();
    // GET_LINE run inside a block takes "kept", the first buffered line, with :status coming back
    // as "0". The connection's own reader then sees only "second".
    s->Prepare("BEGIN DBMS_OUTPUT.GET_LINE(:line, :status); END;");
    s->Bind(":line", dbdriver::Datum::Null(), dbdriver::BindDirection::Out, 255);
    s->Bind(":status", dbdriver::Datum::Null(dbdriver::DataType::Number), dbdriver::BindDirection::Out);
    s->Execute();
    EXPECT_EQ(s->GetStatementType(), dbdriver::StatementType::Begin);
    EXPECT_EQ(s->GetBindValue(":line").text, "kept");
    EXPECT_EQ(s->GetBindValue(":status").text, "0");
    ASSERT_TRUE(c->NextServerOutputLine(line));
    EXPECT_EQ(line, "second");
    // DISABLE in a block turns buffering off just as DisableServerOutput does.
    Exec(*c, "BEGIN DBMS_OUTPUT.DISABLE; END;");
    Exec(*c, "BEGIN DBMS_OUTPUT.PUT_LINE('lost'); END;");
    EXPECT_FALSE(c->NextServerOutputLine(line));
}

TEST_F(BreakAndOutputTest, OnlyTheKnownBlockFormsRun)
{
    auto c = Connect();
    c->EnableServerOutput(20000, 10, 32767);
    // A block holding only an EXECUTE IMMEDIATE of ALTER SESSION is run. The date format it sets
    // shapes TO_CHAR in later queries.
    Exec(*c, "BEGIN\nEXECUTE IMMEDIATE 'ALTER SESSION SET NLS_DATE_FORMAT=''YYYY/MM/DD''';\nEND;");
    EXPECT_EQ(Value(*c, "SELECT TO_CHAR(DATE '2024-01-02') FROM dual"), "2024/01/02");
    // Each block shape here is refused with 3001. The third shows that a block starting with a
    // known call is refused as a whole.
    for (const char* block : {"BEGIN DBMS_DEBUG.DEBUG_OFF; END;",
                              "DECLARE x NUMBER; BEGIN x := 1; END;",
                              "BEGIN DBMS_OUTPUT.PUT_LINE('first'); UPDATE emp SET sal = 0; END;",
                              "BEGIN\n\tscott.proc;\nEXCEPTION\nWHEN OTHERS THEN\nRAISE;\nEND;\n"}) {
        SCOPED_TRACE(block);
        const auto e = ErrorOf([&] { Exec(*c, block); });
        EXPECT_EQ(e.Code(), 3001);
        EXPECT_TRUE(e.Message().Contains("not supported by the local database")) << e.Message();
    }
    wxString line;
    EXPECT_FALSE(c->NextServerOutputLine(line));  // the refused block ran no part of itself
    // The UPDATE of the refused block did not run either, so no salary became 0.
    EXPECT_EQ(Value(*c, "SELECT COUNT(*) FROM emp WHERE sal = 0"), "0");
}

}  // namespace
}  // namespace localdbtest
