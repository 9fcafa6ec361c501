// The result grid: rows read in idle time while the window keeps answering, the pending change
// saved before the cursor leaves its row, Escape, copying, Count Rows and the option font.
#include "caDataGridTableTestSupport.h"
#include "caGridTestFixture.h"

#include "app/services/caOptionsFontText.h"
#include "grid/caDataGrid.h"
#include "db/caSqlUtil.h"
#include "support/DialogAnswerer.h"

#include <wx/clipbrd.h>

using namespace resulttest;

namespace {

// As the worksheet's result page does: table, editing flags, then RunQuery.
caDataGridTable* RunResult(caDataGrid& grid, caConnection* session, const wxString& sql, bool editable)
{
    // This follows the worksheet's order: the table is made editable before the grid takes
    // ownership of it (the true in SetTable), editing is enabled, and then the query runs.
    auto* table = new caDataGridTable(new caQuery(session, sql));
    table->SetEditable(editable);
    grid.SetTable(table, true);
    GridEnableEditing(&grid, editable);
    grid.RunQuery();
    grid.SetGridCursor(0, 0);
    return table;
}

// Scrolls to the last row, as a user pulling the scroll bar down does, and paints.
void ShowLastRow(caDataGrid& grid)
{
    grid.MakeCellVisible(grid.GetNumberRows() - 1, 0);
    grid.GetGridWindow()->Refresh();
    // Update paints the grid window now, instead of waiting for the next pass of the event loop.
    grid.GetGridWindow()->Update();
}

class caDataGridTest : public ResultTableTest {
protected:
    caDataGrid* dataGrid = nullptr;

    // The base SetUp calls this override, so the fixture's grid is a caDataGrid and dataGrid
    // points at the same object.
    caGrid* MakeGrid(wxWindow* parent) override
    {
        dataGrid = new caDataGrid(parent, 6000);
        return dataGrid;
    }

    void Run(const wxString& sql, bool editable = false)
    {
        table = RunResult(*dataGrid, session.get(), sql, editable);
        frame->Layout();
        // Pending events are handled before returning, so whatever the grid posted while running
        // the query has already been processed when the test continues.
        testsupport::ProcessPending();
    }

    // This scripts rows 1..n with N = i and T = "t" followed by i. A failAfter of 0 or more adds a
    // fetch error after that many rows, so 70 leaves the grid holding 70 rows.
    void ScriptNumbers(const wxString& sql, int n, int failAfter = -1)
    {
        auto& script = fake.On(sql).Columns({FakeColumn::Number("N"), FakeColumn::Text("T")});
        for (int i = 1; i <= n; ++i)
            script.Row({i, wxString::Format("t%d", i)});
        if (failAfter >= 0)
            script.FetchError(failAfter, 3113, "end-of-file on communication channel");
    }

    static wxString ClipboardText()
    {
        wxClipboardLocker clipboard;
        wxTextDataObject data;
        // A fixed marker stands in when the clipboard cannot be opened or holds no text, so the
        // assertion fails with a readable value.
        if (!clipboard || !wxTheClipboard->GetData(data))
            return "<no text>";
        return data.GetText();
    }

    void Command(int id)
    {
        // This sends the command to the grid's own handler, the same way a choice from its menu
        // arrives.
        wxCommandEvent menu(wxEVT_MENU, id);
        menu.SetEventObject(dataGrid);
        dataGrid->GetEventHandler()->ProcessEvent(menu);
    }
};

}  // namespace

TEST_F(caDataGridTest, RowsArriveInIdleTimeWhileTheWindowKeepsAnswering)
{
    ScriptNumbers("select n, t from t", 1000);
    // Events posted while rows arrive are handled between batches, not after the last one.
    std::vector<int> rowsWhenHandled;
    frame->Bind(caEVT_GRID_ROWS_FETCHED, [&](wxCommandEvent&) {
        // CallAfter queues the count behind events already pending, so it records how many rows
        // were present when the event was actually handled.
        frame->CallAfter([&] { rowsWhenHandled.push_back(dataGrid->GetNumberRows()); });
    });
    Run("select n, t from t");
    EXPECT_LT(dataGrid->GetNumberRows(), 1000);
    EXPECT_TRUE(dataGrid->IsFetchingInIdle());

    EXPECT_TRUE(testsupport::WaitFor([&] {
        ShowLastRow(*dataGrid);
        return !dataGrid->IsFetchingInIdle();
    }));
    EXPECT_EQ(dataGrid->GetNumberRows(), 1000);
    EXPECT_EQ(dataGrid->GetCellValue(999, 1), "t1000");
    ASSERT_FALSE(rowsWhenHandled.empty());
    // A first handled count below 1000 shows that events ran between batches of rows.
    EXPECT_LT(rowsWhenHandled.front(), 1000);
}

TEST_F(caDataGridTest, AFetchErrorIsShownOnceAndEndsTheIdleFetch)
{
    ScriptNumbers("select n, t from t", 1000, 70);
    // The answerer closes the error dialog with OK, so the fetch can continue in a test that does
    // not wait on a user.
    testsupport::DialogAnswerer answers;
    answers.QueueResult(wxID_OK);
    Run("select n, t from t");
    EXPECT_TRUE(testsupport::WaitFor([&] {
        ShowLastRow(*dataGrid);
        return !dataGrid->IsFetchingInIdle();
    }));
    testsupport::ProcessPending();
    // The rows read before the error stay in the grid, and the error ends the idle fetch.
    EXPECT_EQ(dataGrid->GetNumberRows(), 70);
    ASSERT_EQ(answers.Shown().size(), 1u);
    EXPECT_EQ(answers.Shown()[0].message, "A system error occurred!");
}

TEST_F(caDataGridTest, LeavingAChangedRowSavesItAndAFailedSaveKeepsTheCursor)
{
    ScriptEmp();
    // The pattern matches every lock text whatever ROWID is bound, so any row of the result can be
    // locked.
    fake.OnMatch("^SELECT \\* FROM emp WHERE ROWID").Columns({FakeColumn::Text("X")}).Row({"x"});
    fake.On("UPDATE emp SET SAL = :SAL WHERE ROWID = :dev_rowid").ExpectBind("dev_rowid", "AAAR1").AffectedRows(1);
    // Both UPDATE scripts share one text and are told apart only by the ROWID bound: row 0
    // succeeds, row 1 fails.
    fake.On("UPDATE emp SET SAL = :SAL WHERE ROWID = :dev_rowid")
        .ExpectBind("dev_rowid", "AAAR2")
        .Fail(1438, "value larger than specified precision allowed for this column");
    Run(kEmpSql, true);
    // The query's ROWID column gives the grid no visible column, leaving only ENAME and SAL.
    EXPECT_EQ(dataGrid->GetNumberCols(), 2);

    dataGrid->SetGridCursor(0, 1);
    dataGrid->SetCellValue(0, 1, "900");
    ASSERT_TRUE(table->IsRowModified());
    gridtest::Key(*dataGrid, WXK_DOWN);
    EXPECT_EQ(dataGrid->GetGridCursorRow(), 1);
    EXPECT_FALSE(table->IsRowModified());
    EXPECT_EQ(SentTexts().back(), "UPDATE emp SET SAL = :SAL WHERE ROWID = :dev_rowid");

    dataGrid->SetCellValue(1, 1, "99999999");
    gridtest::Key(*dataGrid, WXK_UP);
    // The save failed, so the grid cursor stays on the row with the pending change.
    EXPECT_EQ(dataGrid->GetGridCursorRow(), 1);
    EXPECT_TRUE(table->IsRowModified());
    EXPECT_NE(Errors().back().Find("ORA-01438"), wxNOT_FOUND);

    // Escape puts the fetched value back; then the cursor may leave.
    gridtest::Key(*dataGrid, WXK_ESCAPE);
    EXPECT_EQ(dataGrid->GetCellValue(1, 1), "1600");
    EXPECT_FALSE(table->IsRowModified());
    gridtest::Key(*dataGrid, WXK_UP);
    EXPECT_EQ(dataGrid->GetGridCursorRow(), 0);
}

TEST_F(caDataGridTest, EmptyingACellInItsEditorWritesNull)
{
    ScriptEmp();
    fake.OnMatch("^SELECT \\* FROM emp WHERE ROWID").Columns({FakeColumn::Text("X")}).Row({"x"});
    fake.On("UPDATE emp SET SAL = :SAL WHERE ROWID = :dev_rowid").ExpectBind("SAL", nullptr).AffectedRows(1);
    Run(kEmpSql, true);
    dataGrid->SetGridCursor(1, 1);
    dataGrid->EnableCellEditControl();
    ASSERT_TRUE(dataGrid->IsCellEditControlShown());
    // The SAL editor's window is a text control. wxGridCellEditorPtr releases the reference that
    // GetCellEditor takes.
    auto* text = dynamic_cast<wxTextCtrl*>(wxGridCellEditorPtr(dataGrid->GetCellEditor(1, 1))->GetWindow());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetValue(), "1600");
    text->SetValue("");
    dataGrid->DisableCellEditControl();
    EXPECT_TRUE(table->IsRowModified());
    EXPECT_EQ(dataGrid->GetCellValue(1, 1), "");
    EXPECT_TRUE(table->SaveRow());
    const auto sent = Sent();
    ASSERT_FALSE(sent.empty());
    EXPECT_TRUE(sent.back().answered);
    // An emptied cell is bound as NULL, not as an empty string.
    EXPECT_TRUE(sent.back().Bind("SAL")->value.isNull);
}

TEST_F(caDataGridTest, ADuplicatedRowBecomesTheCursorsNewRow)
{
    ScriptEmp();
    Run(kEmpSql, true);
    dataGrid->SetGridCursor(1, 0);
    // The copy lands at index 2, so rows 1 and 2 both show ALLEN, and the cursor follows to the
    // new edit row.
    ASSERT_TRUE(dataGrid->DuplicateRow(1));
    EXPECT_EQ(dataGrid->GetNumberRows(), 4);
    EXPECT_EQ(dataGrid->GetGridCursorRow(), table->GetEditRow());
    EXPECT_TRUE(table->IsRowInserted());
    EXPECT_EQ(dataGrid->GetCellValue(1, 0), "ALLEN");
    EXPECT_EQ(dataGrid->GetCellValue(2, 0), "ALLEN");
}

TEST_F(caDataGridTest, CopyingGivesTabSeparatedLinesOrTheCursorCell)
{
    fake.On("select a, b, c from t")
        .Columns({FakeColumn::Text("A"), FakeColumn::Text("B"), FakeColumn::Text("C")})
        .Row({"a1", "b1", "c1"})
        .Row({"a2", nullptr, "c2"})
        .Row({"a3", "b3", "c3"});
    Run("select a, b, c from t");

    dataGrid->SelectBlock(1, 1, 2, 2);
    dataGrid->CopySelectedCells();
    // The block (1,1)-(2,2) copies with tabs between cells and CRLF after every line, including
    // the last. The null b2 copies as an empty field.
    EXPECT_EQ(ClipboardText(), "\tc2\r\nb3\tc3\r\n");

    dataGrid->ClearSelection();
    dataGrid->SetGridCursor(2, 0);
    dataGrid->CopySelectedCells();
    // Without a selection, only the cursor cell is copied, and no line end follows it.
    EXPECT_EQ(ClipboardText(), "a3");

    // Column names: the cursor's, or those of the selected columns.
    Command(caDataGrid::ID_COPY_COLUMN_NAME);
    EXPECT_EQ(ClipboardText(), "A");
    dataGrid->SelectCol(2);
    dataGrid->SelectCol(1, true);
    Command(caDataGrid::ID_COPY_COLUMN_NAME);
    // C was selected before B, yet the names come out in column order and separated by commas.
    EXPECT_EQ(ClipboardText(), "B,C");
}

TEST_F(caDataGridTest, CountRowsCountsOnTheSessionOfTheGridsOwnQuery)
{
    ScriptNumbers("select n, t from t", 30);
    // The count wraps the grid's query as a subquery. Times(1) lets this answer only once, so the
    // second count below meets the failing script.
    fake.On("SELECT COUNT(*) FROM ( select n, t from t )")
        .Columns({FakeColumn::Number("COUNT(*)")})
        .Row({12345})
        .Times(1);
    Run("select n, t from t");
    // Another session is the one selected in the main window.
    auto other = Open();
    SetActiveConnectionProvider([&] { return other.get(); });
    // This drains the records, including those from opening the second session, so the later
    // Sent() holds only the count.
    Sent();

    testsupport::DialogAnswerer answers;
    answers.QueueResult(wxID_OK);
    Command(caDataGrid::ID_COUNT_ROWS);
    // The provider is cleared right after use, because its lambda refers to a session that ends
    // with this test.
    SetActiveConnectionProvider(nullptr);

    ASSERT_EQ(answers.Shown().size(), 1u);
    EXPECT_EQ(answers.Shown()[0].message, "12345 Rows");
    EXPECT_EQ(answers.Shown()[0].title, "Row Count");
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    // Connection 1 identifies the grid's own session rather than other, the session the provider
    // returned.
    EXPECT_EQ(sent[0].connection, 1);

    // A refused count goes to the session's Output page.
    fake.On("SELECT COUNT(*) FROM ( select n, t from t )").Fail(942, "table or view does not exist");
    Command(caDataGrid::ID_COUNT_ROWS);
    // A refused count opens no dialog, so the number of dialogs shown stays at the one from the
    // first count.
    EXPECT_EQ(answers.Shown().size(), 1u);
    ASSERT_FALSE(Errors().empty());
    EXPECT_NE(Errors().back().Find("ORA-00942"), wxNOT_FOUND);
}

TEST(caDataGridFontTest, TheFontOptionGivesSizeAndFace)
{
    const struct {
        const char* option;
        int size;
        const char* face;
    } cases[] = {
        {"10; Modern; Courier New; Normal; Normal; Not Underlined", 10, "Courier New"},
        {"14; Modern;   Monospace", 14, "Monospace"},
        {"3; Modern; Courier New", 10, "Courier New"},
        {"", 10, ""},
    };
    for (const auto& c : cases) {
        const wxFont font = caOptionsFontText::EditorFont(c.option);
        EXPECT_EQ(font.GetPointSize(), c.size) << c.option;
        // An empty expected face means the face is not checked, because the empty option gives no
        // face to compare.
        if (*c.face) {
            EXPECT_EQ(font.GetFaceName(), c.face) << c.option;
        }
    }
}

namespace {

class caDataGridLocalTest : public LocalResultTest {
protected:
    caDataGrid* grid = nullptr;
    caDataGridTable* table = nullptr;

    void Run(const wxString& sql, bool editable = false)
    {
        // The grid is made here rather than in SetUp, so the frame is shown with this grid inside
        // it before the query runs.
        grid = new caDataGrid(frame, 6000);
        Show();
        table = RunResult(*grid, session.get(), sql, editable);
        testsupport::ProcessPending();
    }
};

}  // namespace

TEST_F(caDataGridLocalTest, AThousandRowsFillInIdleTimeAndCountRowsCountsThem)
{
    // Joining emp to itself three times gives enough rows for ROWNUM to stop at exactly 1000.
    const wxString sql = "SELECT ROWNUM n FROM emp a, emp b, emp c WHERE ROWNUM <= 1000";
    int handled = 0;
    int handledBeforeTheEnd = 0;
    frame->Bind(caEVT_GRID_ROWS_FETCHED, [&](wxCommandEvent&) {
        frame->CallAfter([&] {
            ++handled;
            if (grid->GetNumberRows() < 1000)
                ++handledBeforeTheEnd;
        });
    });
    Run(sql);
    EXPECT_TRUE(testsupport::WaitFor([&] {
        ShowLastRow(*grid);
        return !grid->IsFetchingInIdle();
    }));
    EXPECT_EQ(grid->GetNumberRows(), 1000);
    EXPECT_EQ(grid->GetCellValue(999, 0), "1000");
    testsupport::ProcessPending();
    // A count of events handled while fewer than 1000 rows were present shows the batches arrived
    // over several idle passes.
    EXPECT_GT(handledBeforeTheEnd, 0);

    testsupport::DialogAnswerer answers;
    answers.QueueResult(wxID_OK);
    wxCommandEvent count(wxEVT_MENU, caDataGrid::ID_COUNT_ROWS);
    grid->GetEventHandler()->ProcessEvent(count);
    ASSERT_EQ(answers.Shown().size(), 1u);
    EXPECT_EQ(answers.Shown()[0].message, "1000 Rows");
}

TEST_F(caDataGridLocalTest, LeavingAChangedRowStoresItAndARefusedRowKeepsTheCursor)
{
    wxString sql;
    // AddRowIdToSelect appends the ROWID that makes the result writable. The ASSERT makes sure the
    // rewrite accepted this query.
    ASSERT_TRUE(AddRowIdToSelect("select empno, ename, sal from emp where empno > 0 order by empno", sql));
    Run(sql, true);
    grid->SetGridCursor(0, 2);
    grid->SetCellValue(0, 2, "999.5");
    gridtest::Key(*grid, WXK_DOWN);
    EXPECT_EQ(grid->GetGridCursorRow(), 1);
    EXPECT_FALSE(table->IsRowModified());

    // This value is too large for SAL's precision, so the real database refuses it with ORA-01438.
    grid->SetCellValue(1, 2, "123456789");
    gridtest::Key(*grid, WXK_DOWN);
    EXPECT_EQ(grid->GetGridCursorRow(), 1);
    EXPECT_TRUE(table->IsRowModified());
    EXPECT_NE(output.Lines().back().text.Find("ORA-01438"), wxNOT_FOUND);
    // Escape drops the refused change, and only then does DOWN leave row 1.
    gridtest::Key(*grid, WXK_ESCAPE);
    gridtest::Key(*grid, WXK_DOWN);
    EXPECT_EQ(grid->GetGridCursorRow(), 2);

    // The commit lets a separate session see the saved 999.5. The check reads empno 7369, expected
    // to be the first row in empno order.
    session->commit();
    auto reader = Open();
    caQuery q(reader.get(), "select sal from emp where empno = 7369");
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.next().AsString(), "999.5");
}
