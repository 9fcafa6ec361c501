// The worksheet and query-builder threads on the scripted fake: the events of a run, the
// results handed to the window, bind values, stop on error, Stop, and a busy session.
#include "caConnectionTestSupport.h"
#include "caThreadTestSupport.h"
#include "db/caQBThread.h"
#include "db/driver/DriverError.h"
#include <gtest/gtest.h>

using namespace sessiontest;
using statementtest::Matches;
using statementtest::StatementRecorder;
using testsupport::FakeColumn::Number;
using testsupport::FakeColumn::Text;

namespace {

// Fixture for the thread tests: it joins the session base with ThreadRun, whose Run starts a
// caThread on the text, waits for the run to end and keeps the results it handed over.
class caThreadTest : public SessionTest, public statementtest::ThreadRun {
protected:
    using ThreadRun::Run;

    // Each test gets a fresh session, so ThreadRun's session is set before any Run or caThread
    // dereferences it.
    void SetUp() override { session = Open(); }
    // Close drops the results before the session they read from, so this order must hold after
    // every test.
    void TearDown() override { Close(); }

    // Changes only the editable flag from the default settings; with it on, a plain select is sent
    // with ROWID added, as the scripted texts below show.
    static caRunSettings Editable(bool on = true)
    {
        caRunSettings settings;
        settings.editable = on;
        return settings;
    }
};

}  // namespace

TEST(caScript, TakesTheLinesTheSelectionTouches)
{
    const wxString text = "line0\nline1\r\nline2\nline3 tail\nline4\nline5 end\nline6";
    const long start = text.Find("tail");
    const long end = text.Find("end");
    const struct {
        long from, to;
        int firstLine;
        std::vector<const char*> lines;
    } cases[] = {
        {start, end, 3, {"tail\n", "line4\n", "line5 "}},
        {end, start, 3, {"tail\n", "line4\n", "line5 "}},  // a selection made backwards
        {start, start + 2, 3, {"ta"}},
        {0, 0, 0, {"line0\n", "line1\r\n", "line2\n", "line3 tail\n", "line4\n", "line5 end\n", "line6"}},
        {start, start, 0, {"line0\n", "line1\r\n", "line2\n", "line3 tail\n", "line4\n", "line5 end\n", "line6"}},
        {6, 13, 1, {"line1\r\n", ""}},  // ends at the start of a line
    };
    // Last case: offset 6 is just past "line0\n" (6 chars), so firstLine is 1. "line1\r\n" takes
    // offsets 6 to 12, so an end of 13 lands at the start of line2 and adds one empty piece.
    for (const auto& c : cases) {
        const caScript script = caScript::FromText(text, c.from, c.to);
        EXPECT_EQ(script.firstLine, c.firstLine) << c.from << "-" << c.to;
        ASSERT_EQ(script.lines.size(), c.lines.size()) << c.from << "-" << c.to;
        for (size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_EQ(script.lines[i], c.lines[i]) << c.from << "-" << c.to;
    }
    // An empty text still gives one empty line, not an empty list.
    EXPECT_EQ(caScript::FromText("").lines, std::vector<wxString>{""});
}

TEST_F(caThreadTest, AScriptPostsStartedAndFinishedPerStatementThenRunFinished)
{
    // Scripted with the rewritten text, two spaces included: with editable on, "SELECT * FROM emp
    // ..." runs as "SELECT emp.*,emp.ROWID  FROM emp ...".
    fake.On("SELECT emp.*,emp.ROWID  FROM emp WHERE deptno = 10")
        .Columns({Number("EMPNO", 4), Text("ENAME", 10), Text("ROWID", 18)})
        .Row({7782, "CLARK", "AAAA"});
    fake.On("insert into dept values (50, 'X', 'Y')").AffectedRows(1);
    fake.On("update emp set sal = sal + 1 where deptno = 10").AffectedRows(3);
    fake.On("delete from bonus").AffectedRows(0);
    fake.On("begin null; end;");
    fake.On("create table t (x number)");

    Run("SELECT * FROM emp WHERE deptno = 10;\n"
        "insert into dept values (50, 'X', 'Y');\n"
        "\n"
        "update emp set sal = sal + 1 where deptno = 10;\n"
        "delete from bonus;\n"
        "begin null; end;\n"
        "/\n"
        "create table t (x number);\n",
        Editable());

    // Each of the six statements adds a started/finished pair, then one final 3 marks the end of
    // the run.
    EXPECT_EQ(window.Statuses(), "0 1 0 1 0 1 0 1 0 1 0 1 3");
    const auto started = window.OfStatus(caStatementEvent::kStarted);
    const auto finished = window.OfStatus(caStatementEvent::kFinished);
    ASSERT_EQ(finished.size(), 6u);
    // The bracketed counter numbers the statements run, not lines. Only the editable select adds
    // "(Updateable)", and DML messages give the affected row count with their verb.
    const struct { int line; int kind; const char* message; } expected[] = {
        {0, kSqlSelect, R"(\[1\]: Statement process in \d+\.\d\d sec \(Updateable\))"},
        {1, kSqlInsert, R"(\[2\]: 1 row\(s\) inserted in \d+\.\d\d sec)"},
        {3, kSqlUpdate, R"(\[3\]: 3 row\(s\) updated in \d+\.\d\d sec)"},
        {4, kSqlDelete, R"(\[4\]: 0 row\(s\) deleted in \d+\.\d\d sec)"},
        {5, kSqlBlock, R"(\[5\]: Statement process in \d+\.\d\d sec)"},
        {7, kSqlOther, R"(\[6\]: Statement process in \d+\.\d\d sec)"},
    };
    for (size_t i = 0; i < finished.size(); ++i) {
        EXPECT_EQ(started[i].GetStartLine(), expected[i].line) << i;
        EXPECT_EQ(finished[i].GetStartLine(), expected[i].line) << i;
        EXPECT_EQ(finished[i].GetStatementKind(), expected[i].kind) << i;
        // Matches uses regex_match, so the whole message must fit, including the two decimals of
        // the time.
        EXPECT_TRUE(Matches(finished[i].GetMessage(), expected[i].message)) << finished[i].GetMessage();
        EXPECT_EQ(finished[i].GetConnectionName(), session->GetDisplayName());
    }

    ASSERT_EQ(results.size(), 1u) << "only SELECT results go to the window";
    EXPECT_TRUE(results[0]->IsUpdatable());
    // The result keeps the text that was actually sent, the ROWID form, not the worksheet's text.
    EXPECT_EQ(results[0]->GetSqlText(), "SELECT emp.*,emp.ROWID  FROM emp WHERE deptno = 10");
    ASSERT_FALSE(results[0]->eof());
    EXPECT_EQ(results[0]->next().AsString(), "7782");
}

TEST_F(caThreadTest, EditableSelectsSayWhetherTheirRowsCanBeWrittenBack)
{
    // The alias form gets rewritten to use e.ROWID; the fake fails that with 904, and the third
    // case shows the original text then runs as a not-updatable result. AllowUnscripted lets every
    // other text run without a script.
    fake.On("select e.*,e.ROWID  from emp e").Fail(904, "\"E\".\"ROWID\": invalid identifier");
    fake.AllowUnscripted();
    const struct {
        const char* sql;
        bool editable;
        bool updatable;
        const char* suffix;
        const char* ran;  // the text of the result
    } cases[] = {
        {"select * from emp", true, true, R"( \(Updateable\))", "select emp.*,emp.ROWID  from emp"},
        {"select * from emp, dept", true, false, R"( \(NOT Updateable\))", "select * from emp, dept"},
        {"select * from emp e", true, false, R"( \(NOT Updateable\))", "select * from emp e"},  // rewrite failed
        {"with x as (select 1 from dual) select * from x", true, false, R"( \(NOT Updateable\))",
         "with x as (select 1 from dual) select * from x"},  // no ROWID column: not editable
        {"select * from emp", false, false, "", "select * from emp"},
    };
    for (const auto& c : cases) {
        // Clearing the events keeps each case at one finished event; Run replaces results each
        // time.
        window.events.clear();
        Run(c.sql, Editable(c.editable));
        const auto finished = window.OfStatus(caStatementEvent::kFinished);
        ASSERT_EQ(finished.size(), 1u) << c.sql << ": " << window.Statuses();
        // The suffix closes a whole-string regex, so a non-editable run's message must end right
        // after "sec".
        EXPECT_TRUE(Matches(finished[0].GetMessage(),
                            (std::string(R"(\[1\]: Statement process in \d+\.\d\d sec)") + c.suffix).c_str()))
            << c.sql << ": " << finished[0].GetMessage();
        ASSERT_EQ(results.size(), 1u) << c.sql;
        EXPECT_EQ(results[0]->IsUpdatable(), c.updatable) << c.sql;
        EXPECT_EQ(results[0]->GetSqlText(), c.ran) << c.sql;
    }
}

TEST_F(caThreadTest, BindVariablesAreBoundByNameAndTheTextIsSentAsWritten)
{
    // The ":b" inside the quoted literal is not a variable; only :x and :Y are bound. The
    // expectations name them in upper case.
    const wxString sql = "select ename from emp where empno = :x and 'a:b' <> :Y";
    fake.On(sql).ExpectBind("X", "42").ExpectBind("Y", nullptr).Columns({Text("ENAME")}).Row({"SMITH"});
    // The value with a quote and a semicolon goes in as bound data, so the statement text stays
    // exactly as written.
    fake.On("update emp set ename = :name where empno = :x").ExpectBind("NAME", "O'Brien; drop table emp").AffectedRows(1);
    caRunSettings settings;
    // No value is given for Y, so it is bound as NULL.
    settings.bindValues = {{"X", "42"}, {"NAME", "O'Brien; drop table emp"}};

    Run(sql + ";\nupdate emp set ename = :name where empno = :x;\n", settings);

    EXPECT_EQ(window.Statuses(), "0 1 0 1 3") << window.events.back().GetMessage();
    const auto sent = fake.Executed();
    ASSERT_EQ(sent.size(), 3u);  // the logon's date format, then the two statements
    EXPECT_EQ(sent[1].sql, sql);
    ASSERT_NE(sent[1].Bind("x"), nullptr);
    EXPECT_EQ(sent[1].Bind("x")->value.text, "42");
    ASSERT_NE(sent[1].Bind("y"), nullptr);
    EXPECT_TRUE(sent[1].Bind("y")->value.isNull) << "a variable without a value is NULL, as '' was";
    EXPECT_EQ(sent[2].sql, "update emp set ename = :name where empno = :x");
}

TEST_F(caThreadTest, AFailingStatementReportsItsErrorAndTheRunGoesOn)
{
    fake.On("select 1 from dual");
    fake.On("select x\nfrom nowhere").Fail(942, "table or view does not exist", 14);

    Run("select 1 from dual;\n\nselect x\nfrom nowhere;\nselect 1 from dual;\n");

    // The failing statement ends with -1 instead of 1, and the third statement still starts and
    // finishes.
    EXPECT_EQ(window.Statuses(), "0 1 0 -1 0 1 3");
    const caStatementEvent error = window.OfStatus(caStatementEvent::kError).at(0);
    // The message is "ERROR : " followed by the ORA- code in five digits and the text.
    EXPECT_EQ(error.GetMessage(), "ERROR : ORA-00942: table or view does not exist");
    EXPECT_EQ(error.GetErrorCode(), 942);
    EXPECT_EQ(error.GetStartLine(), 2);
    EXPECT_EQ(error.GetErrorPos(), 14);
    EXPECT_EQ(error.GetErrorLine(), 3) << "the statement's second line";
    EXPECT_EQ(error.GetErrorColumn(), 6);
}

TEST_F(caThreadTest, StopOnErrorEndsTheRunAfterTheFailingStatement)
{
    fake.On("select 1 from dual");
    fake.On("select 2 from nowhere").Fail(942, "table or view does not exist");
    caRunSettings settings;
    settings.stopOnError = true;

    // The last statement has no terminator: the end of input must not run it either.
    Run("select 1 from dual;\nselect 2 from nowhere;\nselect 1 from dual;\nselect 1 from dual;\nselect 1 from dual",
        settings);

    // After the error only the end-of-run 3 follows; the remaining statements never start.
    EXPECT_EQ(window.Statuses(), "0 1 0 -1 3");
    // Three executions: the logon's date format, the first select and the failing one. Nothing
    // runs after, not even the unterminated last line.
    EXPECT_EQ(fake.Executed().size(), 3u);
}

TEST_F(caThreadTest, StopBreaksTheRunningStatementAndEndsTheRun)
{
    // The delay holds the fake inside the first statement; WaitUntilDelayed ensures Cancel arrives
    // while that statement is running.
    fake.On("select * from big").Delay(std::chrono::minutes(5)).Columns({Number("X")});
    fake.On("select 1 from dual");
    // Built directly, not through Run, because Run blocks until the run ends and Cancel must come
    // before that.
    caThread thread(&window, *session, caScript::FromText("select * from big;\nselect 1 from dual;\n"), Editable(false));
    ASSERT_TRUE(thread.Start());
    ASSERT_TRUE(fake.WaitUntilDelayed());

    thread.Cancel();

    ASSERT_TRUE(window.WaitForRunFinished());
    // The broken statement ends with -1, and the second statement never starts.
    EXPECT_EQ(window.Statuses(), "0 -1 3");
    EXPECT_EQ(window.events[1].GetErrorCode(), dbdriver::kUserRequestedCancel);
    EXPECT_TRUE(window.events[1].GetMessage().StartsWith("ERROR : ORA-01013")) << window.events[1].GetMessage();
    EXPECT_FALSE(thread.IsRunning());
    thread.Cancel();  // after the end: nothing reaches the session
    // Only the first Cancel reached the session as a break.
    EXPECT_EQ(CallCount("break"), 1u);
    // The cancelled select hands over no result.
    EXPECT_TRUE(thread.TakeResults().empty());
}

TEST_F(caThreadTest, StopDuringAnEditableSelectDoesNotRunItAgain)
{
    // Only the rewritten text is scripted and delayed. If the cancel were handled like the 904
    // fallback, "select * from emp" would run as a third execution; the count of two shows it is
    // not.
    fake.On("select emp.*,emp.ROWID  from emp").Delay(std::chrono::minutes(5)).Columns({Number("X")});
    fake.AllowUnscripted();
    caThread thread(&window, *session, caScript::FromText("select * from emp"), Editable());
    ASSERT_TRUE(thread.Start());
    ASSERT_TRUE(fake.WaitUntilDelayed());

    thread.Cancel();

    ASSERT_TRUE(window.WaitForRunFinished());
    EXPECT_EQ(window.Statuses(), "0 -1 3");
    EXPECT_EQ(fake.Executed().size(), 2u) << "the logon's date format and the broken query only";
}

TEST_F(caThreadTest, DeletingTheThreadStopsAndWaitsForIt)
{
    fake.On("select * from big").Delay(std::chrono::minutes(5)).Columns({Number("X")});
    auto thread = std::make_unique<caThread>(&window, *session, caScript::FromText("select * from big"), caRunSettings());
    ASSERT_TRUE(thread->Start());
    ASSERT_TRUE(fake.WaitUntilDelayed());

    // Right after reset returns, the last executed statement is already marked broken, so
    // destroying the thread breaks the running call before it returns.
    thread.reset();  // as a closing worksheet does; the session may go right after

    EXPECT_TRUE(fake.Executed().back().broken);
    // The end-of-run event still reaches the window after the thread is gone.
    ASSERT_TRUE(window.WaitForRunFinished());
}

TEST_F(caThreadTest, ABusySessionFailsTheStatementWithTheBusyError)
{
    fake.On("select * from big").Delay(std::chrono::minutes(5)).Columns({Number("X")});
    fake.On("select 1 from dual");
    // The first thread reports to its own recorder, so its events stay out of window.
    StatementRecorder other;
    caThread first(&other, *session, caScript::FromText("select * from big"), caRunSettings());
    ASSERT_TRUE(first.Start());
    ASSERT_TRUE(fake.WaitUntilDelayed());

    // The session is held by the first thread's delayed statement, so this run's statement fails
    // at once with kBusyErrorCode instead of waiting.
    Run("select 1 from dual");
    // Cancelling the first thread lets it end; other's wait below confirms that.
    first.Cancel();

    EXPECT_EQ(window.Statuses(), "0 -1 3");
    EXPECT_EQ(window.events[1].GetErrorCode(), kBusyErrorCode);
    EXPECT_EQ(window.events[1].GetMessage(), "ERROR : Task is running. Please Wait");
    ASSERT_TRUE(other.WaitForRunFinished());
}

TEST_F(caThreadTest, AParserErrorIsReportedAndTheRunFinishes)
{
    fake.On("select 1 from dual");

    // The unbalanced quote in "it's" leaves the PROMPT line incomplete.
    Run("select 1 from dual;\nPROMPT it's\nselect 1 from dual;\n");

    // The first statement runs, the parser error adds -1 without a started status, and the run
    // ends without the third statement.
    EXPECT_EQ(window.Statuses(), "0 1 -1 3");
    const caStatementEvent error = window.events[2];
    EXPECT_EQ(error.GetMessage(), "Parser error : Line 1, PROMPT is incomplete");
    EXPECT_EQ(error.GetStartLine(), 1);
    EXPECT_EQ(error.GetErrorLine(), 1);
}

TEST_F(caThreadTest, AnEmptyWorksheetOnlyFinishesTheRun)
{
    Run("");
    EXPECT_EQ(window.Statuses(), "3");
    // Events are not cleared between the two runs, so the second 3 is appended; blank and
    // comment-only text also runs nothing.
    Run("  \n-- nothing to run\n");
    EXPECT_EQ(window.Statuses(), "3 3");
}

TEST_F(caThreadTest, TheQueryBuilderRunsItsSelectWithoutEditingIt)
{
    fake.On("SELECT e.ename FROM emp e").Columns({Text("ENAME")}).Row({"KING"});
    {
        caQBThread thread(&window, *session, "SELECT e.ename FROM emp e", 7);
        ASSERT_TRUE(thread.Start());
        // The thread lives in its own scope so it is destroyed before the checks; its results are
        // taken out first so they outlive it.
        ASSERT_TRUE(window.WaitForRunFinished());
        results = thread.TakeResults();
    }
    EXPECT_EQ(window.Statuses(), "0 1 3");
    EXPECT_EQ(window.events[0].GetStartLine(), 1);
    // The query builder's finished event carries no message, unlike the worksheet's timing line.
    EXPECT_TRUE(window.events[1].GetMessage().empty());
    ASSERT_EQ(results.size(), 1u);
    // Not updatable and the text unchanged: the query builder never adds ROWID.
    EXPECT_FALSE(results[0]->IsUpdatable());
    EXPECT_EQ(results[0]->GetSqlText(), "SELECT e.ename FROM emp e");

    window.events.clear();
    fake.On("SELECT x FROM nowhere").Fail(942, "table or view does not exist", 7);
    caQBThread failing(&window, *session, "SELECT x FROM nowhere", 7);
    ASSERT_TRUE(failing.Start());
    ASSERT_TRUE(window.WaitForRunFinished());
    EXPECT_EQ(window.Statuses(), "0 -1 3");
    EXPECT_EQ(window.events[1].GetErrorCode(), 942);
    EXPECT_EQ(window.events[1].GetErrorColumn(), 7);
}
