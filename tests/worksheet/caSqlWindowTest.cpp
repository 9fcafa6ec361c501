// The worksheet page: its layout and tools, status fields, pane commands and captions.
#include "WorksheetFixture.h"

#include "controls/wxMenuToolBar.h"
#include "editor/TextCtrl.h"
#include "support/WaitFor.h"
#include "worksheet/caSqlGridEvents.h"

#include <wx/notebook.h>
#include <wx/splitter.h>

using namespace wstest;

namespace {

class caSqlWindowTest : public WorksheetTest {
protected:
    void SetUp() override
    {
        WorksheetTest::SetUp();
        session = Connect();
    }
};

}  // namespace

TEST_F(caSqlWindowTest, NewWorksheetShowsItsEditorAlone)
{
    caSqlWindow* sheet = OpenWorksheet();
    ASSERT_NE(sheet, nullptr);
    // Checks the page's window id, name and class, and that it derives from caPanelBase.
    EXPECT_EQ(sheet->GetId(), caSqlWindow::ID_PAGE);
    EXPECT_EQ(sheet->GetName(), "panel");
    EXPECT_TRUE(sheet->IsKindOf(wxCLASSINFO(caPanelBase)));
    EXPECT_EQ(wxString(sheet->GetClassInfo()->GetClassName()), "caSqlWindow");
    EXPECT_EQ(sheet->GetConnection(), session.get());
    EXPECT_TRUE(sheet->IsUntitled());
    EXPECT_TRUE(sheet->GetFilePath().empty());
    EXPECT_TRUE(Caption(sheet).StartsWith("SQL Editor: Untitled"));
    EXPECT_TRUE(Caption(sheet).EndsWith(".sql"));

    // A new sheet shows only the editor: neither splitter is split, and the editor is the SQL
    // splitter's first window.
    EXPECT_FALSE(sheet->GetSqlSplitter()->IsSplit());
    EXPECT_FALSE(sheet->GetOuterSplitter()->IsSplit());
    EXPECT_EQ(sheet->GetSqlSplitter()->GetWindow1(), sheet->GetEditor());
    EXPECT_EQ(sheet->GetStatusBar()->GetFieldsCount(), caSqlWindow::FIELD_COUNT);
    // Widths of the status fields in field order; the loop stops at FIELD_COUNT, checked just
    // above against the bar's field count.
    const int widths[] = {150, 80, 100, 100, 100, 350};
    for (int field = 0; field < caSqlWindow::FIELD_COUNT; ++field)
        EXPECT_EQ(sheet->GetStatusBar()->GetStatusWidth(field), widths[field]) << field;

    wxToolBar* tools = sheet->GetToolBar();
    // Each tool's short help and enabled state; Stop and Expand SQL Pane stay disabled until a run
    // starts or a result shows.
    const struct {
        int id;
        const char* help;
        bool enabled;
    } expected[] = {
        {caSqlWindow::ID_NEW, "New File", true},          {caSqlWindow::ID_OPEN, "Open", true},
        {caSqlWindow::ID_SAVE, "Save(Ctrl-S)", true},     {caSqlWindow::ID_PRINT, "Print(Ctrl-P)", true},
        {caSqlWindow::ID_STOP_ON_ERROR, "Stop On Error(OFF)", true},
        {caSqlWindow::ID_EDITABLE, "Editable(OFF)", true}, {caSqlWindow::ID_SCAN_DEFINES, "Scan Defines(OFF)", true},
        {caSqlWindow::ID_RUN, "Run", true},               {caSqlWindow::ID_STOP, "Stop", false},
        {caSqlWindow::ID_EXPAND_SQL, "Expand SQL Pane", false},
    };
    for (const auto& tool : expected) {
        EXPECT_EQ(tools->GetToolShortHelp(tool.id), tool.help) << tool.id;
        EXPECT_EQ(tools->GetToolEnabled(tool.id), tool.enabled) << tool.id;
    }
    EXPECT_NE(tools->FindControl(caSqlWindow::ID_RECENT), nullptr);
}

TEST_F(caSqlWindowTest, CheckToolsTellTheirStateAndEditableFollowsItsTool)
{
    caSqlWindow* sheet = OpenWorksheet();
    wxToolBar* tools = sheet->GetToolBar();
    Click(sheet, caSqlWindow::ID_EDITABLE);
    EXPECT_TRUE(sheet->IsEditable());
    // The check tools show their state in their short help, as ON or OFF.
    EXPECT_EQ(tools->GetToolShortHelp(caSqlWindow::ID_EDITABLE), "Editable(ON)");
    Click(sheet, caSqlWindow::ID_EDITABLE);
    EXPECT_FALSE(sheet->IsEditable());
    EXPECT_EQ(tools->GetToolShortHelp(caSqlWindow::ID_EDITABLE), "Editable(OFF)");
    Click(sheet, caSqlWindow::ID_STOP_ON_ERROR);
    EXPECT_EQ(tools->GetToolShortHelp(caSqlWindow::ID_STOP_ON_ERROR), "Stop On Error(ON)");
    Click(sheet, caSqlWindow::ID_SCAN_DEFINES);
    EXPECT_EQ(tools->GetToolShortHelp(caSqlWindow::ID_SCAN_DEFINES), "Scan Defines(ON)");

    // SetEditable checks the tool and leaves its help as it was.
    sheet->SetEditable(true);
    EXPECT_TRUE(sheet->IsEditable());
    EXPECT_TRUE(tools->GetToolState(caSqlWindow::ID_EDITABLE));
    EXPECT_EQ(tools->GetToolShortHelp(caSqlWindow::ID_EDITABLE), "Editable(OFF)");
}

TEST_F(caSqlWindowTest, FileToolsFollowTheText)
{
    caSqlWindow* sheet = OpenWorksheet();
    // Sends an update-UI event for id that looks as if it came from the sheet's tool bar and
    // returns the enabled state the handler set.
    const auto enabledAfterUpdate = [sheet](int id) {
        wxUpdateUIEvent update(id);
        update.SetEventObject(sheet->GetToolBar());
        sheet->GetEventHandler()->ProcessEvent(update);
        return update.GetEnabled();
    };
    // With no text, Print and Save are disabled; any text enables both, and Save turns off again
    // at a save point.
    EXPECT_FALSE(enabledAfterUpdate(caSqlWindow::ID_PRINT));
    EXPECT_FALSE(enabledAfterUpdate(caSqlWindow::ID_SAVE));
    sheet->GetTextCtrl()->SetText("select 1 from dual");
    EXPECT_TRUE(enabledAfterUpdate(caSqlWindow::ID_PRINT));
    EXPECT_TRUE(enabledAfterUpdate(caSqlWindow::ID_SAVE));
    sheet->GetTextCtrl()->SetSavePoint();
    EXPECT_FALSE(enabledAfterUpdate(caSqlWindow::ID_SAVE));

    // A result page's tools with the same ids are not the worksheet's.
    wxUpdateUIEvent other(caSqlWindow::ID_PRINT);
    other.SetEventObject(sheet);
    sheet->GetEventHandler()->ProcessEvent(other);
    EXPECT_FALSE(other.GetSetEnabled());
}

TEST_F(caSqlWindowTest, StatusFieldsFromTheEditorAndFromResultPages)
{
    caSqlWindow* sheet = OpenWorksheet();
    TextCtrl* editor = sheet->GetTextCtrl();
    editor->SetText("select *\n  from emp\nwhere 1 = 1");
    // The caret goes to line index 1, column 3, which the caret field shows one-based as " 2:4".
    editor->GotoPos(editor->PositionFromLine(1) + 3);
    sheet->UpdateStatusBar();
    wxStatusBar* status = sheet->GetStatusBar();
    EXPECT_EQ(status->GetStatusText(caSqlWindow::FIELD_CARET), " 2:4");
    EXPECT_EQ(status->GetStatusText(caSqlWindow::FIELD_LINES), "Lines: 3");
    EXPECT_EQ(status->GetStatusText(caSqlWindow::FIELD_TOP), "Top Lines: 0");
    EXPECT_EQ(status->GetStatusText(caSqlWindow::FIELD_MODIFIED), "Modified");
    EXPECT_EQ(status->GetStatusText(caSqlWindow::FIELD_MODE), "Insert");
    editor->SetOvertype(true);
    editor->SetSavePoint();
    sheet->UpdateStatusBar();
    EXPECT_EQ(status->GetStatusText(caSqlWindow::FIELD_MODIFIED), "");
    EXPECT_EQ(status->GetStatusText(caSqlWindow::FIELD_MODE), "Overwrite");

    // A grid status event writes its string to the caret field and empties the lines and modified
    // fields; its int picks the mode text, 1 giving "Updateble" and 0 "Read Only".
    for (int editable : {1, 0}) {
        wxCommandEvent state(caEVT_GRID_STATUS, wxID_ANY);
        state.SetString("Row 1 of 14");
        state.SetInt(editable);
        sheet->GetEventHandler()->ProcessEvent(state);
        EXPECT_EQ(status->GetStatusText(caSqlWindow::FIELD_CARET), "Row 1 of 14");
        EXPECT_EQ(status->GetStatusText(caSqlWindow::FIELD_LINES), "");
        EXPECT_EQ(status->GetStatusText(caSqlWindow::FIELD_MODIFIED), "");
        EXPECT_EQ(status->GetStatusText(caSqlWindow::FIELD_MODE), editable ? "Updateble" : "Read Only");
    }
}

TEST_F(caSqlWindowTest, StatusFieldsFollowTheEditorAfterItPaints)
{
    // The editor reports its updates from inside its paint; the fields must be written after
    // that paint (writing them inside it repaints the status bar within a paint and crashes).
    caSqlWindow* sheet = OpenWorksheet();
    TextCtrl* editor = sheet->GetTextCtrl();
    editor->SetText("select 1\nfrom dual");
    editor->GotoPos(editor->GetLength());
    editor->Refresh();
    editor->Update();
    wxStatusBar* status = sheet->GetStatusBar();
    // The fields are written after the paint, not during it, so the test waits for them; at the
    // end of "from dual" the caret is at column 9, shown as " 2:10".
    EXPECT_TRUE(testsupport::WaitFor([&] { return status->GetStatusText(caSqlWindow::FIELD_LINES) == "Lines: 2"; }));
    EXPECT_EQ(status->GetStatusText(caSqlWindow::FIELD_CARET), " 2:10");
}

TEST_F(caSqlWindowTest, PaneCommandsHideAndRestoreTheResults)
{
    caSqlWindow* sheet = OpenWorksheet();
    sheet->GetTextCtrl()->SetText("select * from dept");
    ASSERT_TRUE(RunAndWait(sheet));
    wxSplitterWindow* outer = sheet->GetOuterSplitter();
    ASSERT_TRUE(outer->IsSplit());
    EXPECT_TRUE(sheet->GetSqlSplitter()->IsSplit());
    EXPECT_TRUE(sheet->GetToolBar()->GetToolEnabled(caSqlWindow::ID_EXPAND_SQL));
    // The sash is read back after pending events, because the splitter may adjust the value it was
    // set to; that value is the one expected back later.
    outer->SetSashPosition(300);
    testsupport::ProcessPending();
    const int sash = outer->GetSashPosition();

    // Expand SQL Pane unsplits the outer splitter and flips its help text; a second click splits
    // it again at the same sash.
    Click(sheet, caSqlWindow::ID_EXPAND_SQL);
    EXPECT_FALSE(outer->IsSplit());
    EXPECT_EQ(sheet->GetToolBar()->GetToolShortHelp(caSqlWindow::ID_EXPAND_SQL), "Shrink SQL Pane");
    Click(sheet, caSqlWindow::ID_EXPAND_SQL);
    EXPECT_TRUE(outer->IsSplit());
    EXPECT_EQ(outer->GetSashPosition(), sash);
    EXPECT_EQ(sheet->GetToolBar()->GetToolShortHelp(caSqlWindow::ID_EXPAND_SQL), "Expand SQL Pane");

    // The result page's Expand Result Tab gives the results nearly all the height, then
    // gives the sash back.
    for (const char* help : {"Expand Result Tab", "Shrink Result Tab"}) {
        // The event's string picks the action: "Expand Result Tab" moves the sash to 50, and the
        // other text puts the saved sash back.
        wxCommandEvent expand(caEVT_EXPAND_RESULT, wxID_ANY);
        expand.SetString(help);
        sheet->GetEventHandler()->ProcessEvent(expand);
        testsupport::ProcessPending();
        EXPECT_EQ(outer->GetSashPosition(), wxString(help) == "Expand Result Tab" ? 50 : sash) << help;
    }
}

TEST_F(caSqlWindowTest, NameFromCaption)
{
    const struct {
        const char* caption;
        const char* name;
    } cases[] = {
        {"SQL Editor: Untitled3.sql", "Untitled3"},
        {"SQL Editor: Untitled3.sql*", "Untitled3"},
        {"SQL Editor : report.v2.sql", "report.v2"},
        {"SQL Editor: no extension", ""},
        {"no colon.sql", ""},
    };
    // The name is the text after the colon with a final ".sql" removed, ignoring a trailing "*"
    // and keeping inner dots; a caption with no ".sql" or no colon gives an empty name.
    for (const auto& c : cases)
        EXPECT_EQ(caSqlWindow::NameFromCaption(c.caption), c.name) << c.caption;
}
