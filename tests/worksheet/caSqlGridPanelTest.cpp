// The result page: its tools by mode, the record view, the row status, moving, reruns, the
// AutoFix menu, and the export of a worksheet result to every format.
#include "WorksheetFixture.h"

#include "controls/wxMenuToolBar.h"
#include "db/caQuery.h"
#include "db/caSqlUtil.h"
#include "editor/TextCtrl.h"
#include "grid/caDataGrid.h"
#include "grid/caDataGridTable.h"
#include "support/WaitFor.h"
#include "worksheet/caResultExport.h"
#include "worksheet/caSqlGridPanel.h"

#include <wx/clipbrd.h>
#include <wx/ffile.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/propgrid/propgrid.h>

using namespace wstest;

namespace {

// Each test gets a session on the shared demo database and records every grid status event the
// frame receives, keeping its text and its int.
class caSqlGridPanelTest : public WorksheetTest {
protected:
    void SetUp() override
    {
        WorksheetTest::SetUp();
        session = Connect();
        // Bound on the frame, the pages' parent, so status events sent up from any page land here.
        shell->GetFrame()->Bind(caEVT_GRID_STATUS, [this](wxCommandEvent& event) {
            statuses.push_back(event.GetString());
            editableStatus = event.GetInt();
        });
    }

    // A page in the main window on the query (editable: with its ROWID, as an editable run).
    caSqlGridPanel* Page(const wxString& sql, bool editable = false, bool tableDataMode = false)
    {
        wxString text = sql;
        // An editable page gets the ROWID added to its select list, so the result has one column
        // more than the grid shows.
        if (editable)
            AddRowIdToSelect(sql, text);
        auto* query = new caQuery(session.get(), text);
        query->SetUpdatable(editable);
        // The page is a child of the frame and is destroyed with it when the shell is reset.
        auto* page = new caSqlGridPanel(query, shell->GetFrame(), wxID_ANY, tableDataMode);
        page->SetSize(shell->GetFrame()->GetClientSize());
        // Pending events run so the page is laid out and filled before the test reads it.
        testsupport::ProcessPending();
        return page;
    }
    static void Command(caSqlGridPanel* page, int id)
    {
        // Goes straight to the page's handler, as a tool click would, without asking whether the
        // tool is enabled.
        wxCommandEvent command(wxEVT_MENU, id);
        command.SetEventObject(page);
        page->GetEventHandler()->ProcessEvent(command);
    }
    static bool Enabled(caSqlGridPanel* page, int id) { return page->GetToolBar()->GetToolEnabled(id); }
    static size_t PropertyCount(caSqlGridPanel* page)
    {
        size_t count = 0;
        for (wxPropertyGridIterator it = page->GetRecordView()->GetIterator(); !it.AtEnd(); ++it)
            ++count;
        return count;
    }

    std::vector<wxString> statuses;
    int editableStatus = -1;
};

}  // namespace

// A worksheet page has Expand and no Filter; a table data page has Filter and no Expand.
TEST_F(caSqlGridPanelTest, ToolsByMode)
{
    caSqlGridPanel* sheetPage = Page("select * from dept");
    EXPECT_EQ(sheetPage->GetToolBar()->FindById(caSqlGridPanel::ID_FILTER), nullptr);
    EXPECT_EQ(sheetPage->GetToolBar()->GetToolShortHelp(caSqlGridPanel::ID_EXPAND), "Expand Result Tab");
    EXPECT_TRUE(sheetPage->GetToolBar()->GetToolState(caSqlGridPanel::ID_VIEW_GRID));
    EXPECT_EQ(sheetPage->GetGrid()->GetId(), caSqlGridPanel::ID_GRID);

    caSqlGridPanel* tablePage = Page("select * from dept", false, true);
    EXPECT_EQ(tablePage->GetToolBar()->FindById(caSqlGridPanel::ID_EXPAND), nullptr);
    EXPECT_EQ(tablePage->GetToolBar()->GetToolShortHelp(caSqlGridPanel::ID_FILTER), "Data Filter");

    bool filterSeen = false;
    shell->GetFrame()->Bind(caEVT_DATA_FILTER, [&filterSeen](wxCommandEvent&) { filterSeen = true; });
    // Filter on a page showing the record view returns it to the grid before the filter event goes
    // out.
    Command(tablePage, caSqlGridPanel::ID_VIEW_RECORD);
    Command(tablePage, caSqlGridPanel::ID_FILTER);
    EXPECT_TRUE(filterSeen);
    EXPECT_TRUE(tablePage->GetToolBar()->GetToolState(caSqlGridPanel::ID_VIEW_GRID));
    EXPECT_FALSE(tablePage->GetRecordView()->IsShown());

    std::vector<wxString> expandSeen;
    shell->GetFrame()->Bind(caEVT_EXPAND_RESULT, [&expandSeen](wxCommandEvent& e) { expandSeen.push_back(e.GetString()); });
    Command(sheetPage, caSqlGridPanel::ID_EXPAND);
    Command(sheetPage, caSqlGridPanel::ID_EXPAND);
    // Each event carries the help text the tool had when clicked, and the text flips between
    // Expand and Shrink with each click.
    EXPECT_EQ(expandSeen, (std::vector<wxString>{"Expand Result Tab", "Shrink Result Tab"}));
    EXPECT_EQ(sheetPage->GetToolBar()->GetToolShortHelp(caSqlGridPanel::ID_EXPAND), "Expand Result Tab");
}

TEST_F(caSqlGridPanelTest, ReadOnlyAndEditableResults)
{
    caSqlGridPanel* readOnly = Page("select deptno, dname from dept");
    for (int id : {caSqlGridPanel::ID_INSERT, caSqlGridPanel::ID_DUPLICATE, caSqlGridPanel::ID_DELETE,
                   caSqlGridPanel::ID_UNDO})
        EXPECT_FALSE(Enabled(readOnly, id)) << id;
    // Two selected columns give two properties, each marked read-only.
    EXPECT_EQ(PropertyCount(readOnly), 2u);
    for (wxPropertyGridIterator it = readOnly->GetRecordView()->GetIterator(); !it.AtEnd(); ++it)
        EXPECT_TRUE((*it)->HasFlag(wxPG_PROP_READONLY));

    caSqlGridPanel* editable = Page("select deptno, dname from dept", true);
    EXPECT_TRUE(editable->IsUpdatable());
    for (int id : {caSqlGridPanel::ID_INSERT, caSqlGridPanel::ID_DUPLICATE, caSqlGridPanel::ID_DELETE})
        EXPECT_TRUE(Enabled(editable, id)) << id;
    EXPECT_FALSE(Enabled(editable, caSqlGridPanel::ID_UNDO));
    // The ROWID is in the result but neither in the grid nor in the record view.
    EXPECT_EQ(editable->GetQuery()->GetColumnCount(), 3);
    EXPECT_EQ(editable->GetGrid()->GetNumberCols(), 2);
    EXPECT_EQ(PropertyCount(editable), 2u);

    // A record view edit goes into the cursor row and can be undone.
    editable->GetGrid()->SetGridCursor(0, 0);
    // The record view shows the cursor row; C1 is the property for column index 1, the department
    // name.
    Command(editable, caSqlGridPanel::ID_VIEW_RECORD);
    EXPECT_FALSE(editable->GetGrid()->IsShown());
    wxPropertyGrid* record = editable->GetRecordView();
    EXPECT_EQ(record->GetPropertyByName("C1")->GetValueAsString(), "ACCOUNTING");
    // ChangePropertyValue fires the change event as a user edit would, so the value reaches the
    // grid cell and Undo turns on.
    record->ChangePropertyValue("C1", "FINANCE");
    EXPECT_EQ(editable->GetGrid()->GetCellValue(0, 1), "FINANCE");
    EXPECT_TRUE(Enabled(editable, caSqlGridPanel::ID_UNDO));
    // Undo restores both the grid cell and the record view, then turns itself off with nothing
    // left to undo.
    Command(editable, caSqlGridPanel::ID_UNDO);
    EXPECT_EQ(editable->GetGrid()->GetCellValue(0, 1), "ACCOUNTING");
    EXPECT_EQ(record->GetPropertyByName("C1")->GetValueAsString(), "ACCOUNTING");
    EXPECT_FALSE(Enabled(editable, caSqlGridPanel::ID_UNDO));
}

TEST_F(caSqlGridPanelTest, RowStatus)
{
    caSqlGridPanel* empty = Page("select * from bonus");
    // An empty result reads Row 0 of 0 for row -1 and No rows returned. for row 0.
    EXPECT_EQ(empty->RowStatus(-1), "Row 0 of 0");
    EXPECT_EQ(empty->RowStatus(0), "No rows returned.");

    // 196 rows, read 20 at a time.
    caSqlGridPanel* page = Page("select a.empno, b.empno from emp a, emp b");
    const int fetched = page->GetGrid()->GetNumberRows();
    ASSERT_LT(fetched, 196);
    // Not all rows are fetched yet, so the count is marked partial: with 20 fetched it reads Row 1
    // of 20(partial).
    EXPECT_EQ(page->RowStatus(0), wxString::Format("Row 1 of %d(partial)", fetched));

    statuses.clear();
    // Last fetches the remaining rows and moves to row 195, the 196th; the status event may come
    // after the command returns, hence the wait.
    Command(page, caSqlGridPanel::ID_LAST);
    EXPECT_EQ(page->GetGrid()->GetNumberRows(), 196);
    EXPECT_EQ(page->GetGrid()->GetGridCursorRow(), 195);
    ASSERT_TRUE(testsupport::WaitFor([this] { return !statuses.empty(); }));
    EXPECT_EQ(statuses.back(), "Row 196 of 196");
    // The query was not made updatable, so the status event carries 0.
    EXPECT_EQ(editableStatus, 0);
    EXPECT_FALSE(Enabled(page, caSqlGridPanel::ID_NEXT));
    EXPECT_FALSE(Enabled(page, caSqlGridPanel::ID_LAST));
    EXPECT_TRUE(Enabled(page, caSqlGridPanel::ID_FIRST));
}

TEST_F(caSqlGridPanelTest, MovingThroughTheRows)
{
    // Dept holds four rows, so the cursor runs from 0 to 3.
    caSqlGridPanel* page = Page("select deptno from dept order by deptno");
    wxGrid* grid = page->GetGrid();
    Command(page, caSqlGridPanel::ID_FIRST);
    EXPECT_EQ(grid->GetGridCursorRow(), 0);
    // On the first row both First and Prev are off.
    EXPECT_FALSE(Enabled(page, caSqlGridPanel::ID_FIRST));
    EXPECT_FALSE(Enabled(page, caSqlGridPanel::ID_PREV));
    Command(page, caSqlGridPanel::ID_NEXT);
    Command(page, caSqlGridPanel::ID_NEXT);
    Command(page, caSqlGridPanel::ID_NEXT);
    EXPECT_EQ(grid->GetGridCursorRow(), 3);
    // Reaching row 3 by Next leaves Next on; only pressing it there turns Next and Last off.
    EXPECT_TRUE(Enabled(page, caSqlGridPanel::ID_NEXT));
    // Next on the last row stays there and says so.
    Command(page, caSqlGridPanel::ID_NEXT);
    EXPECT_EQ(grid->GetGridCursorRow(), 3);
    EXPECT_FALSE(Enabled(page, caSqlGridPanel::ID_NEXT));
    EXPECT_FALSE(Enabled(page, caSqlGridPanel::ID_LAST));
    Command(page, caSqlGridPanel::ID_PREV);
    EXPECT_EQ(grid->GetGridCursorRow(), 2);
    // Moving back turns Last on again.
    EXPECT_TRUE(Enabled(page, caSqlGridPanel::ID_LAST));
    Command(page, caSqlGridPanel::ID_PREV);
    Command(page, caSqlGridPanel::ID_PREV);
    EXPECT_EQ(grid->GetGridCursorRow(), 0);
    EXPECT_FALSE(Enabled(page, caSqlGridPanel::ID_PREV));
}

TEST_F(caSqlGridPanelTest, AutoFixMenuFillsOnce)
{
    caSqlGridPanel* page = Page("select * from dept");
    wxMenu menu;
    for (int i = 0; i < 3; ++i) {
        wxCommandEvent dropDown(wxEVT_MENUTOOL_DROPDOWN, caSqlGridPanel::ID_AUTOFIX);
        // The menu to fill travels as the event's client data.
        dropDown.SetClientData(&menu);
        page->GetEventHandler()->ProcessEvent(dropDown);
    }
    // Three drop-downs on one menu still leave two items, so later drop-downs add nothing.
    ASSERT_EQ(menu.GetMenuItemCount(), 2u);
    EXPECT_EQ(menu.FindItemByPosition(0)->GetItemLabelText(), "Format By Col And Data");
    EXPECT_EQ(menu.FindItemByPosition(1)->GetId(), caSqlGridPanel::ID_FIT_LABELS);
}

TEST_F(caSqlGridPanelTest, RerunShowsTheCurrentRowsAndAFailureKeepsRerun)
{
    // A database of its own, since this test updates dept and adds a column to it.
    const wxString database = FreshDatabase();
    session = Connect(database);
    caSqlGridPanel* page = Page("select dname from dept where deptno = 10");
    EXPECT_EQ(page->GetGrid()->GetCellValue(0, 0), "ACCOUNTING");
    Command(page, caSqlGridPanel::ID_VIEW_RECORD);
    session->execute("update dept set dname = 'FINANCE' where deptno = 10");
    // The update was made behind the page; Rerun brings it in and also returns from the record
    // view to the grid.
    Command(page, caSqlGridPanel::ID_RERUN);
    EXPECT_TRUE(page->GetToolBar()->GetToolState(caSqlGridPanel::ID_VIEW_GRID));
    EXPECT_TRUE(page->GetGrid()->IsShown());
    EXPECT_EQ(page->GetGrid()->GetCellValue(0, 0), "FINANCE");

    // A failing query removes the grid, writes the database error to the Output pane as an Error
    // under the session's name, and leaves Rerun on while export, moving and commit go off.
    page->ExecuteQuery("select nosuchcolumn from dept", false);
    EXPECT_EQ(page->GetGrid(), nullptr);
    ASSERT_FALSE(output.messages.empty());
    EXPECT_TRUE(output.messages.back().text.Contains("ORA-00904")) << output.messages.back().text;
    EXPECT_EQ(output.messages.back().level, Output::Error);
    EXPECT_EQ(output.messages.back().page, session->GetDisplayName());
    for (int id : {caSqlGridPanel::ID_EXPORT, caSqlGridPanel::ID_FIRST, caSqlGridPanel::ID_COMMIT})
        EXPECT_FALSE(Enabled(page, id)) << id;
    EXPECT_TRUE(Enabled(page, caSqlGridPanel::ID_RERUN));

    // Once the cause is gone, Rerun shows the rows again.
    session->execute("alter table dept add (nosuchcolumn number)");
    // Rerun runs the text last given to ExecuteQuery, which now finds its column and returns
    // dept's four rows.
    Command(page, caSqlGridPanel::ID_RERUN);
    ASSERT_NE(page->GetGrid(), nullptr);
    EXPECT_EQ(page->GetGrid()->GetNumberRows(), 4);
    EXPECT_TRUE(Enabled(page, caSqlGridPanel::ID_EXPORT));
}

// Runs a real worksheet query and exports its first result page to each format through a stubbed
// dialog, comparing each file with the expected one under the source folder that the environment
// variable names.
TEST_F(caSqlGridPanelTest, ExportOfAWorksheetResultToEveryFormat)
{
    testsupport::TempDir dir;
    caSqlWindow* sheet = OpenWorksheet();
    sheet->GetTextCtrl()->SetText("select empno, ename, comm from emp where deptno = 30 order by empno");
    ASSERT_TRUE(RunAndWait(sheet));
    auto* page = dynamic_cast<caSqlGridPanel*>(sheet->GetResultNotebook()->GetPage(0));
    ASSERT_NE(page, nullptr);

    const wxString source = wxGetenv("BREVOLT_TEST_SOURCE");
    ASSERT_FALSE(source.empty()) << "BREVOLT_TEST_SOURCE names the source folder";
    const struct {
        const char* format;
        const char* file;
    } formats[] = {{"HTML", "emp30.html"}, {"XML", "emp30.xml"}, {"SQL file", "emp30.sql"},
                   {"CSV file", "emp30.csv"}, {"TSV file", "emp30.txt"}};
    caExportChoice choice;
    const caResultExport::Dialog previous =
        caResultExport::SetDialog([&choice](wxWindow*) { return std::optional<caExportChoice>(choice); });
    for (const auto& format : formats) {
        choice = {format.format, false, dir.File(format.file)};
        // Each export shows one report dialog, answered OK here.
        dialogs.QueueResult(wxID_OK);
        Command(page, caSqlGridPanel::ID_EXPORT);
        wxString expected;
        wxString written;
        // Both files are read as UTF-8 text and compared whole, line ends included.
        wxFFile(source + "/tests/worksheet/expected/" + format.file, "rb").ReadAll(&expected, wxConvUTF8);
        wxFFile(dir.File(format.file), "rb").ReadAll(&written, wxConvUTF8);
        EXPECT_FALSE(expected.empty()) << format.file;
        EXPECT_EQ(written, expected) << format.format;
    }
    ASSERT_EQ(dialogs.Shown().size(), 5u);
    EXPECT_EQ(dialogs.Shown()[0].title, "Succefully");

    // The clipboard gets the text with bare line feeds.
    choice = {"CSV file", true, wxString()};
    dialogs.QueueResult(wxID_OK);
    Command(page, caSqlGridPanel::ID_EXPORT);
    wxTextDataObject data;
    {
        wxClipboardLocker lock;
        ASSERT_TRUE(!!lock);
        ASSERT_TRUE(wxTheClipboard->GetData(data));
    }
    wxString csv;
    wxFFile(source + "/tests/worksheet/expected/emp30.csv", "rb").ReadAll(&csv, wxConvUTF8);
    // The expected file has CR LF line ends and the clipboard text has bare line feeds, so the
    // file's line ends are reduced before comparing.
    csv.Replace("\r\n", "\n");
    EXPECT_EQ(data.GetText(), csv);
    // The dialog in place before the test is put back for later tests.
    caResultExport::SetDialog(previous);
    EXPECT_EQ(dialogs.Unanswered(), 0u);
}

TEST_F(caSqlGridPanelTest, ExportWithoutTheDialogSaysSo)
{
    // With no dialog installed, the export command only writes a message to the Output pane and
    // shows no dialog.
    const caResultExport::Dialog previous = caResultExport::SetDialog(nullptr);
    caSqlGridPanel* page = Page("select * from dept");
    Command(page, caSqlGridPanel::ID_EXPORT);
    EXPECT_TRUE(output.Has("The export dialog is not available."));
    EXPECT_TRUE(dialogs.Shown().empty());
    caResultExport::SetDialog(previous);
}
