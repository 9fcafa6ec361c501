// Running a worksheet: the markers, messages, caret and result pages of a run, the bind
// values, Stop, stop on error, a lost session, server output and the tools during a run.
#include "WorksheetFixture.h"

#include "controls/wxMenuToolBar.h"
#include "editor/TextCtrl.h"
#include "grid/caDataGrid.h"
#include "support/WaitFor.h"
#include "worksheet/caParamGet.h"
#include "worksheet/caSqlGridPanel.h"

#include <wx/notebook.h>
#include <wx/propgrid/propgrid.h>
#include <wx/splitter.h>

#include <regex>

using namespace wstest;

namespace {

// Accepted by the fake driver in SetUp; RunWhileRunningIsRefused counts it as one of the two
// statements executed.
const char* const kNlsDateSql = "ALTER SESSION SET NLS_DATE_FORMAT = 'DD-MM-RR'";

// std::regex_match must match the whole UTF-8 text, so a pattern has to cover the entire line; for
// example "[1]: 1 row(s) inserted in 0.03 sec" matches the insert pattern used below.
bool Matches(const wxString& text, const char* pattern)
{
    return std::regex_match(text.utf8_string(), std::regex(pattern));
}

// The statement markers of a line, as the letters the run table uses: R running (12 and
// 15), Q query done, S statement done, E error; "" for none.
std::string Markers(TextCtrl* editor, int line)
{
    // One bit per marker number. R needs both the arrow and the line marker, since either one
    // alone adds no letter, and the letters always follow the order R, Q, S, E, so a line with
    // query-done and error markers reads "QE".
    const int mask = editor->MarkerGet(line);
    std::string text;
    if (mask & (1 << MARKER_CURRENT_ARROW) && mask & (1 << MARKER_CURRENT_LINE))
        text += "R";
    if (mask & (1 << MARKER_QUERY_DONE))
        text += "Q";
    if (mask & (1 << MARKER_STATEMENT_DONE))
        text += "S";
    if (mask & (1 << MARKER_STATEMENT_ERROR))
        text += "E";
    return text;
}

// Fills the bind-variable dialog.
testsupport::DialogAnswerer::Answer BindValues(std::vector<std::pair<wxString, wxString>> values)
{
    // Copies the name/value pairs. The dialog must hold a wxPropertyGrid with id
    // caParamGet::ID_GRID, whose properties are named after the bind variables (such as "DNO");
    // after filling them the answer is OK.
    return [values](wxDialog* dialog) {
        auto* grid = dynamic_cast<wxPropertyGrid*>(dialog->FindWindow(caParamGet::ID_GRID));
        for (const auto& [name, value] : values)
            grid->SetPropertyValue(name, value);
        return wxID_OK;
    };
}

class caSqlWindowRunTest : public WorksheetTest {
protected:
    // Tab texts of the result notebook, in page order.
    std::vector<wxString> PageCaptions(caSqlWindow* sheet) const
    {
        std::vector<wxString> captions;
        for (size_t i = 0; i < sheet->GetResultNotebook()->GetPageCount(); ++i)
            captions.push_back(sheet->GetResultNotebook()->GetPageText(i));
        return captions;
    }
    // True only in the idle state: the file, edit and run tools and the recent-files control are
    // enabled and Stop is disabled, as before a run starts or after one ends.
    static bool RunToolsIdle(caSqlWindow* sheet)
    {
        wxToolBar* tools = sheet->GetToolBar();
        for (int id : {caSqlWindow::ID_NEW, caSqlWindow::ID_OPEN, caSqlWindow::ID_SAVE, caSqlWindow::ID_PRINT,
                       caSqlWindow::ID_EDITABLE, caSqlWindow::ID_RUN})
            if (!tools->GetToolEnabled(id))
                return false;
        return !tools->GetToolEnabled(caSqlWindow::ID_STOP) && tools->FindControl(caSqlWindow::ID_RECENT)->IsEnabled();
    }
};

// Runs on the scripted fake driver.
class caSqlWindowFakeRunTest : public caSqlWindowRunTest {
protected:
    testsupport::FakeDriver fake;
    void SetUp() override
    {
        caSqlWindowRunTest::SetUp();
        // Scripted before Connect, so the statement is accepted when the session is set up.
        fake.On(kNlsDateSql);
        session = Connect("fake:db");
    }
    void TearDown() override
    {
        caSqlWindowRunTest::TearDown();
        // session is not declared in this class, so without this reset it would be destroyed after
        // fake, which is this class's own member.
        session.reset();  // before the fake
    }
};

}  // namespace

TEST_F(caSqlWindowRunTest, ScriptOfThreeStatementsWithABindVariable)
{
    // Connects to a fresh database, so the insert below cannot affect other tests.
    session = Connect(FreshDatabase());
    caSqlWindow* sheet = OpenWorksheet();
    TextCtrl* editor = sheet->GetTextCtrl();
    editor->SetText("insert into dept (deptno, dname, loc) values (50, 'TESTING', 'BERLIN');\n"
                    "select ename, sal from emp where deptno = :dno order by empno;\n"
                    "select nosuchcolumn from emp;\n");
    // Turns on Scan Defines so that :dno is asked for through the bind dialog, which the queued
    // BindValues answers with DNO = 20.
    Click(sheet, caSqlWindow::ID_SCAN_DEFINES);
    dialogs.Queue(BindValues({{"DNO", "20"}}));
    ASSERT_TRUE(RunAndWait(sheet));
    EXPECT_EQ(dialogs.Unanswered(), 0u);

    // Stop on error is off, so all three statements run: the insert gets S, the query Q and the
    // bad column E.
    EXPECT_EQ(Markers(editor, 0), "S");
    EXPECT_EQ(Markers(editor, 1), "Q");
    EXPECT_EQ(Markers(editor, 2), "E");
    // Each line of the message pane is numbered by its statement's position; the error line
    // carries no number.
    const wxArrayString lines = wxSplit(sheet->GetMessagePane()->GetValue(), '\n');
    ASSERT_GE(lines.size(), 3u) << sheet->GetMessagePane()->GetValue();
    EXPECT_TRUE(Matches(lines[0], R"(\[1\]: 1 row\(s\) inserted in \d+\.\d\d sec)")) << lines[0];
    EXPECT_TRUE(Matches(lines[1], R"(\[2\]: Statement process in \d+\.\d\d sec)")) << lines[1];
    EXPECT_TRUE(Matches(lines[2], R"(ERROR : ORA-00904: .*)")) << lines[2];
    // The caret stands on the error.
    EXPECT_EQ(editor->LineFromPosition(editor->GetCurrentPos()), 2);
    EXPECT_EQ(editor->GetColumn(editor->GetCurrentPos()), 7);

    // Only the query makes a page; it is named Result1 and is selected.
    EXPECT_EQ(PageCaptions(sheet), std::vector<wxString>{"Result1"});
    EXPECT_EQ(sheet->GetResultNotebook()->GetSelection(), 0);
    auto* page = dynamic_cast<caSqlGridPanel*>(sheet->GetResultNotebook()->GetPage(0));
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->GetGrid(), nullptr);
    // Five rows of department 20 in empno order, first SMITH and last FORD, show the bound value
    // reached the query.
    EXPECT_EQ(page->GetGrid()->GetNumberRows(), 5);
    EXPECT_EQ(page->GetGrid()->GetCellValue(0, 0), "SMITH");
    EXPECT_EQ(page->GetGrid()->GetCellValue(4, 0), "FORD");
    // With a result page, both the SQL splitter (messages) and the outer splitter (results) are
    // split.
    EXPECT_TRUE(sheet->GetSqlSplitter()->IsSplit());
    EXPECT_TRUE(sheet->GetOuterSplitter()->IsSplit());
    EXPECT_TRUE(RunToolsIdle(sheet));
    // The value entered is remembered under its variable name.
    EXPECT_EQ(caParamGet::RememberedValues()["DNO"], "20");
}

TEST_F(caSqlWindowRunTest, ScriptWithoutQueriesShowsOnlyTheMessages)
{
    session = Connect(FreshDatabase());
    caSqlWindow* sheet = OpenWorksheet();
    sheet->GetTextCtrl()->SetText("update emp set sal = sal where deptno = 10;\nrollback;\n");
    ASSERT_TRUE(RunAndWait(sheet));
    EXPECT_TRUE(sheet->GetSqlSplitter()->IsSplit());
    // A run without queries splits only the SQL splitter, for the messages; the outer one stays
    // whole and there are no pages.
    EXPECT_FALSE(sheet->GetOuterSplitter()->IsSplit());
    EXPECT_EQ(sheet->GetResultNotebook()->GetPageCount(), 0u);
    EXPECT_TRUE(sheet->GetMessagePane()->GetValue().StartsWith("[1]: 3 row(s) updated in "));
}

TEST_F(caSqlWindowRunTest, EveryRunReplacesThePagesOfTheLastOne)
{
    session = Connect();
    caSqlWindow* sheet = OpenWorksheet();
    sheet->GetTextCtrl()->SetText("select * from dept;\nselect * from salgrade;\n");
    ASSERT_TRUE(RunAndWait(sheet));
    EXPECT_EQ(PageCaptions(sheet), (std::vector<wxString>{"Result1", "Result2"}));
    // The last query's page is the one selected.
    EXPECT_EQ(sheet->GetResultNotebook()->GetSelection(), 1);

    sheet->GetTextCtrl()->SetText("select * from bonus;\n");
    ASSERT_TRUE(RunAndWait(sheet));
    // The second run removes the first run's pages and numbers its own from Result1 again.
    EXPECT_EQ(PageCaptions(sheet), std::vector<wxString>{"Result1"});
    EXPECT_EQ(Markers(sheet->GetTextCtrl(), 0), "Q");
    EXPECT_EQ(Markers(sheet->GetTextCtrl(), 1), "");
}

TEST_F(caSqlWindowRunTest, SelectionRunsAloneAndSurvives)
{
    session = Connect();
    caSqlWindow* sheet = OpenWorksheet();
    TextCtrl* editor = sheet->GetTextCtrl();
    editor->SetText("select * from dept;\nselect * from emp;\nselect * from bonus;\n");
    const int start = editor->PositionFromLine(1);
    const int end = editor->GetLineEndPosition(1);
    editor->SetSelection(start, end);
    ASSERT_TRUE(RunAndWait(sheet));
    EXPECT_EQ(Markers(editor, 0), "");
    // Only the selected statement runs, so only its line gets a marker.
    EXPECT_EQ(Markers(editor, 1), "Q");
    EXPECT_EQ(Markers(editor, 2), "");
    // The selection is the same after the run as before it.
    EXPECT_EQ(editor->GetSelectionStart(), start);
    EXPECT_EQ(editor->GetSelectionEnd(), end);
    EXPECT_EQ(PageCaptions(sheet).size(), 1u);
}

TEST_F(caSqlWindowRunTest, CancelledBindDialogRunsNothing)
{
    session = Connect();
    caSqlWindow* sheet = OpenWorksheet();
    sheet->GetTextCtrl()->SetText("select * from dept;\n");
    ASSERT_TRUE(RunAndWait(sheet));
    ASSERT_EQ(PageCaptions(sheet).size(), 1u);

    sheet->GetTextCtrl()->SetText("select * from emp where empno = :id;\n");
    Click(sheet, caSqlWindow::ID_SCAN_DEFINES);
    dialogs.QueueResult(wxID_CANCEL);
    // With the bind dialog cancelled, the run does not start, yet the earlier run's pages,
    // messages and markers are gone.
    sheet->Execute();
    EXPECT_FALSE(sheet->IsRunning());
    EXPECT_TRUE(RunToolsIdle(sheet));
    EXPECT_TRUE(PageCaptions(sheet).empty());
    EXPECT_TRUE(sheet->GetMessagePane()->GetValue().empty());
    EXPECT_EQ(Markers(sheet->GetTextCtrl(), 0), "");
}

TEST_F(caSqlWindowRunTest, UnreadableBindNotationIsReportedAndRunsNothing)
{
    session = Connect();
    caSqlWindow* sheet = OpenWorksheet();
    // The space after the colon makes the bind notation unreadable.
    sheet->GetTextCtrl()->SetText("select * from emp where empno = : id;\n");
    Click(sheet, caSqlWindow::ID_SCAN_DEFINES);
    sheet->Execute();
    EXPECT_FALSE(sheet->IsRunning());
    EXPECT_TRUE(RunToolsIdle(sheet));
    // The error goes to the output, no bind dialog is shown and nothing runs.
    EXPECT_TRUE(output.Has("Missing field name"));
    EXPECT_TRUE(dialogs.Shown().empty());
}

TEST_F(caSqlWindowRunTest, EditedRowCommittedIsSeenByAnotherSession)
{
    const wxString database = FreshDatabase();
    session = Connect(database);
    caSqlWindow* sheet = OpenWorksheet();
    sheet->GetTextCtrl()->SetText("select deptno, dname, loc from dept order by deptno");
    // Editable must be on before the run for the result grid to be updatable; the message pane
    // then says "(Updateable)".
    Click(sheet, caSqlWindow::ID_EDITABLE);
    ASSERT_TRUE(RunAndWait(sheet));
    EXPECT_TRUE(sheet->GetMessagePane()->GetValue().Contains("(Updateable)")) << sheet->GetMessagePane()->GetValue();
    auto* page = dynamic_cast<caSqlGridPanel*>(sheet->GetResultNotebook()->GetPage(0));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->IsUpdatable());
    EXPECT_TRUE(page->GetToolBar()->GetToolEnabled(caSqlGridPanel::ID_INSERT));

    // Row 1 of the rows ordered by deptno is checked below as deptno 20, and column 2 is loc; the
    // cursor is moved there first so the edited cell is the current one.
    page->GetGrid()->SetGridCursor(1, 2);
    page->GetGrid()->SetCellValue(1, 2, "AUSTIN");
    wxCommandEvent commit(wxEVT_MENU, caSqlGridPanel::ID_COMMIT);
    page->GetEventHandler()->ProcessEvent(commit);

    // A second session can see the new value only if the grid committed it.
    std::unique_ptr<caConnection> other = Connect(database);
    caQuery check(other.get(), "select loc from dept where deptno = 20");
    ASSERT_FALSE(check.eof());
    EXPECT_EQ(check.next().AsString(), "AUSTIN");
}

TEST_F(caSqlWindowFakeRunTest, StopEndsALongStatementAndRestoresTheTools)
{
    // Holds the query for 60 seconds, so the run is still busy when Stop is clicked.
    fake.On("select * from big").Columns({testsupport::FakeColumn::Number("N")}).Delay(std::chrono::seconds(60));
    caSqlWindow* sheet = OpenWorksheet();
    sheet->GetTextCtrl()->SetText("select * from big;\nselect * from never;\n");
    // Execute returns while the statement is still running; meanwhile Stop is enabled and Run is
    // disabled.
    sheet->Execute();
    ASSERT_TRUE(sheet->IsRunning());
    EXPECT_TRUE(sheet->GetToolBar()->GetToolEnabled(caSqlWindow::ID_STOP));
    EXPECT_FALSE(sheet->GetToolBar()->GetToolEnabled(caSqlWindow::ID_RUN));
    ASSERT_TRUE(fake.WaitUntilDelayed());
    ASSERT_TRUE(testsupport::WaitFor([&] { return Markers(sheet->GetTextCtrl(), 0) == "R"; }));

    Click(sheet, caSqlWindow::ID_STOP);
    ASSERT_TRUE(testsupport::WaitFor([sheet] { return !sheet->IsRunning(); }));
    EXPECT_TRUE(sheet->GetMessagePane()->GetValue().Contains("ORA-01013")) << sheet->GetMessagePane()->GetValue();
    // The stopped statement is marked as an error, and the second one never starts, as the last
    // executed statement shows.
    EXPECT_EQ(Markers(sheet->GetTextCtrl(), 0), "E");
    EXPECT_EQ(Markers(sheet->GetTextCtrl(), 1), "");
    EXPECT_TRUE(RunToolsIdle(sheet));
    EXPECT_EQ(fake.Executed().back().sql, "select * from big");
}

TEST_F(caSqlWindowFakeRunTest, StopOnErrorEndsTheRunAtTheFailure)
{
    fake.On("delete from a").AffectedRows(2);
    fake.On("delete from b").Fail(942, "ORA-00942: table or view does not exist", 12);
    fake.On("delete from c").AffectedRows(1);
    caSqlWindow* sheet = OpenWorksheet();
    TextCtrl* editor = sheet->GetTextCtrl();
    editor->SetText("delete from a;\ndelete from b;\ndelete from c;\n");
    ASSERT_TRUE(RunAndWait(sheet));
    EXPECT_EQ(Markers(editor, 0) + Markers(editor, 1) + Markers(editor, 2), "SES");
    // The third statement's start took the caret last.
    EXPECT_EQ(editor->GetCurrentPos(), editor->PositionFromLine(2));

    Click(sheet, caSqlWindow::ID_STOP_ON_ERROR);
    ASSERT_TRUE(RunAndWait(sheet));
    EXPECT_EQ(Markers(editor, 0) + Markers(editor, 1) + Markers(editor, 2), "SE");
    EXPECT_EQ(editor->GetCurrentPos(), editor->PositionFromLine(1) + 12);
    const wxString messages = sheet->GetMessagePane()->GetValue();
    EXPECT_TRUE(messages.Contains("ERROR : ORA-00942: table or view does not exist\n")) << messages;
    // There is no message for a third statement because it never ran.
    EXPECT_FALSE(messages.Contains("[3]"));
}

TEST_F(caSqlWindowFakeRunTest, LostSessionOffersReconnect)
{
    fake.On("select * from dual").Fail(3113, "ORA-03113: end-of-file on communication channel");
    caSqlWindow* sheet = OpenWorksheet();
    sheet->GetTextCtrl()->SetText("select * from dual");
    ASSERT_TRUE(RunAndWait(sheet));
    // ORA-03113 makes the shell get asked once to reconnect this sheet's session.
    EXPECT_EQ(shell->reconnectAsked, std::vector<caConnection*>{session.get()});
    EXPECT_EQ(Markers(sheet->GetTextCtrl(), 0), "E");
}

TEST_F(caSqlWindowFakeRunTest, ServerOutputReachesTheOutputPaneAfterTheRun)
{
    fake.On("begin p; end;");
    // Lets statements that were not scripted, other than the block, run on the fake.
    fake.AllowUnscripted();
    caSqlWindow* sheet = OpenWorksheet();
    sheet->GetTextCtrl()->SetText("begin p; end;\n/\n");
    ASSERT_TRUE(RunAndWait(sheet));
    const auto serverLines = [this] {
        size_t count = 0;
        for (const auto& message : output.messages)
            count += message.level == Output::ServerOutput;
        return count;
    };
    // With server output off, a run sends no server-output messages.
    EXPECT_EQ(serverLines(), 0u);

    session->SetServerOutput(true);
    fake.ServerOutput({"hello", "world"});
    ASSERT_TRUE(RunAndWait(sheet));
    // The lines may arrive after the run ends, so the test waits for both.
    ASSERT_TRUE(testsupport::WaitFor([&] { return serverLines() == 2; }));
    // Server output is filed under the session's display name.
    EXPECT_EQ(output.messages.back().page, session->GetDisplayName());
}

TEST_F(caSqlWindowFakeRunTest, RunWhileRunningIsRefused)
{
    fake.On("select * from big").Columns({testsupport::FakeColumn::Number("N")}).Delay(std::chrono::seconds(60));
    caSqlWindow* sheet = OpenWorksheet();
    sheet->GetTextCtrl()->SetText("select * from big");
    sheet->Execute();
    ASSERT_TRUE(fake.WaitUntilDelayed());
    sheet->Execute();
    // A second Execute during a run is refused with a message and starts no statement.
    EXPECT_TRUE(output.Has("Task is running. Please Wait"));
    sheet->StopWorkers();
    ASSERT_TRUE(testsupport::WaitFor([sheet] { return !sheet->IsRunning(); }));
    EXPECT_TRUE(RunToolsIdle(sheet));
    // Only the date-format statement and the one query ran; the refused Execute added nothing.
    EXPECT_EQ(fake.Executed().size(), 2u);  // the date format and the one query
}
