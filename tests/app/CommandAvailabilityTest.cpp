// Which commands can be chosen: the update-UI rules set the menu items and tools from the
// sessions, the focused window, its editor and the debugger.
#include "MainFrameFixture.h"

#include "app/api/TabCtrl.h"
#include "support/WaitFor.h"

#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/stc/stc.h>
#include <wx/toolbar.h>

#include <set>

namespace {

using apptest::KindPage;

// Commands outside the update-UI ranges, always available.
const std::set<int> kAlwaysAvailable = {6007, 6008, 6037, 6038, 6039, 5022, 6042, 5009, 5014, 6105, 6106, 6107};

// Each test starts with the main frame open and shown, created after the base SetUp has installed
// the fake pages, tree and prefs.
class CommandAvailabilityTest : public apptest::MainFrameTest {
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        Open();
    }
    // Every command id of the menu bar.
    std::vector<int> AllCommands()
    {
        std::vector<int> ids;
        // Recurses into submenus and skips separators, so ids holds only the leaf items that carry
        // commands; std::function lets the lambda call itself.
        std::function<void(wxMenu*)> collect = [&](wxMenu* menu) {
            for (wxMenuItem* item : menu->GetMenuItems())
                if (item->IsSubMenu())
                    collect(item->GetSubMenu());
                else if (!item->IsSeparator())
                    ids.push_back(item->GetId());
        };
        wxMenuBar* bar = frame->GetMenuBar();
        for (size_t m = 0; m < bar->GetMenuCount(); ++m)
            collect(bar->GetMenu(m));
        return ids;
    }
    bool Enabled(int id)
    {
        // Sends an update-UI event first, so the item shows the state for the current focus and
        // sessions rather than that of an earlier update.
        Update(id);
        return Item(id)->IsEnabled();
    }
    // Reads the tool's state without sending an update event, so it shows what the last Update or
    // Enabled call set.
    bool ToolEnabled(mainFrame::ToolBarIndex bar, int id) { return frame->GetToolBarAt(bar)->GetToolEnabled(id); }
    KindPage* AddPage(TabCtrl* notebook, std::vector<const char*> kinds, bool focus = true)
    {
        // The page is added selected; with focus true its editor takes the focus, so the rules for
        // the focused panel see this page.
        auto* page = new KindPage(notebook, std::move(kinds));
        notebook->AddPage(page, "page", true);
        if (focus)
            Focus(page->Editor());
        return page;
    }
    // Page 0 of a session's notebook is its worksheet, made as a KindPage by the fixture's
    // factory; the cast gives null for any other page type.
    KindPage* Sheet(TabCtrl* notebook) { return dynamic_cast<KindPage*>(notebook->GetPage(0)); }
};

TEST_F(CommandAvailabilityTest, BeforeTheFirstSessionOnlyTheCommandsOutsideTheRangesCanBeChosen)
{
    // Each leaf menu command is checked both ways: enabled exactly when it is in kAlwaysAvailable.
    for (int id : AllCommands())
        EXPECT_EQ(kAlwaysAvailable.count(id) == 1, Enabled(id)) << id;
    // The same rule over every toolbar, counting only button tools, so separators and controls are
    // skipped.
    for (int i = 0; i < mainFrame::ToolBarCount; ++i) {
        wxToolBar* bar = frame->GetToolBarAt(mainFrame::ToolBarIndex(i));
        for (size_t t = 0; t < bar->GetToolsCount(); ++t) {
            const int id = bar->GetToolByPos(t)->GetId();
            if (bar->GetToolByPos(t)->IsButton())
                EXPECT_EQ(kAlwaysAvailable.count(id) == 1, bar->GetToolEnabled(id)) << id;
        }
    }
}

TEST_F(CommandAvailabilityTest, SaveAndPrintFollowTheWorksheetsChanges)
{
    // Opens a session with no connection under this name and returns that session's notebook.
    TabCtrl* notebook = OpenSession("SCOTT@local:demo(1)");
    KindPage* sheet = Sheet(notebook);
    Focus(sheet->Editor());
    EXPECT_TRUE(Enabled(6001) && Enabled(6002));
    EXPECT_TRUE(ToolEnabled(mainFrame::FunctionToolBar, 6001) && ToolEnabled(mainFrame::EditToolBar, 6002));

    // Empty and unchanged: nothing to save or print.
    for (int id : {6003, 6004, 6005, 6006})
        EXPECT_FALSE(Enabled(id)) << id;

    // Adding text makes the document non-empty and changed, which turns all four commands on.
    sheet->Editor()->AddText("select * from emp");
    for (int id : {6003, 6004, 6005, 6006})
        EXPECT_TRUE(Enabled(id)) << id;
    EXPECT_TRUE(ToolEnabled(mainFrame::EditToolBar, 6003) && ToolEnabled(mainFrame::EditToolBar, 6005));

    // Saved: Save goes off, the others stay in the menu and the Print tool keeps its state.
    sheet->Editor()->SetSavePoint();
    // SetSavePoint marks the text unchanged while it stays non-empty, which is what sets 6003
    // apart from the other three.
    EXPECT_FALSE(Enabled(6003));
    EXPECT_FALSE(ToolEnabled(mainFrame::EditToolBar, 6003));
    for (int id : {6004, 6005, 6006})
        EXPECT_TRUE(Enabled(id)) << id;
    EXPECT_TRUE(ToolEnabled(mainFrame::EditToolBar, 6005));

    // Another kind of page: none of them.
    AddPage(notebook, {"caExplainPanel"});
    // The new page has taken the focus, so the worksheet rules no longer apply.
    for (int id : {6003, 6004, 6005, 6006})
        EXPECT_FALSE(Enabled(id)) << id;
}

TEST_F(CommandAvailabilityTest, EditCommandsFollowTheEditor)
{
    TabCtrl* notebook = OpenSession("SCOTT@local:demo(1)");
    KindPage* sheet = Sheet(notebook);
    Focus(sheet->Editor());
    wxStyledTextCtrl* editor = sheet->Editor();

    // With empty text these five are off, while 6016 to 6021 are on already.
    EXPECT_FALSE(Enabled(6010) || Enabled(6011) || Enabled(6012) || Enabled(6013) || Enabled(6015));
    for (int id : {6016, 6017, 6018, 6019, 6020, 6021})
        EXPECT_TRUE(Enabled(id)) << id;

    editor->AddText("select ename from emp");
    // Selects characters 7 to 12 of "select ename from emp", the word ename, so the commands
    // needing a selection turn on.
    editor->SetSelection(7, 12);
    EXPECT_TRUE(Enabled(6010) && Enabled(6012) && Enabled(6013) && Enabled(6015));
    EXPECT_TRUE(ToolEnabled(mainFrame::EditToolBar, 6010) && ToolEnabled(mainFrame::EditToolBar, 6013));
    EXPECT_FALSE(Enabled(6011));
    // 6011 is off with a selection and turns on only once an Undo has been done.
    editor->Undo();
    EXPECT_TRUE(Enabled(6011) && ToolEnabled(mainFrame::EditToolBar, 6011));

    // In the worksheet's result grid Copy copies cells, with or without an editor selection.
    editor->SetSelection(0, 0);
    // The grid is placed inside the worksheet page, so the focused panel stays the sheet even
    // though the editor now has no selection.
    auto* grid = new wxGrid(sheet, wxID_ANY, wxPoint(0, 0), wxSize(200, 100));
    grid->CreateGrid(2, 2);
    sheet->GetSizer()->Add(grid, 1, wxEXPAND);
    sheet->Layout();
    Focus(grid);  // on this toolkit the grid itself holds the focus for its cell window
    // The frame maps the focused grid back to the sheet that contains it.
    EXPECT_EQ(sheet, frame->GetFocusedPanel());
    Update(6010);
    // Read from the item directly, after the single update sent for 6010.
    EXPECT_TRUE(Item(6013)->IsEnabled());
    EXPECT_TRUE(ToolEnabled(mainFrame::EditToolBar, 6013));

    // A page kind without edit commands, and no focused page at all.
    AddPage(notebook, {"caJobs"});
    // The caJobs page has taken the focus, so even 6016 and 6020, on for the worksheet, go off.
    for (int id : {6013, 6016, 6020})
        EXPECT_FALSE(Enabled(id)) << id;
}

TEST_F(CommandAvailabilityTest, AViewEditorOnAnotherPageKeepsSearchButNotEdit)
{
    TabCtrl* notebook = OpenSession("SCOTT@local:demo(1)");
    // The first kind is the page's own class and the second its base; AddPage also gives its
    // editor the focus.
    KindPage* view = AddPage(notebook, {"caViewPanel", "caObjectPanel"});
    view->Editor()->AddText("select 1 from dual");
    EXPECT_TRUE(Enabled(6016) && Enabled(6023) && Enabled(6028));
    // With the editor hidden, 6016 and 6015 go off while 6023 and 6028 stay on for this view page.
    view->ShowEditor(false);
    EXPECT_FALSE(Enabled(6016));
    EXPECT_FALSE(Enabled(6015));
    EXPECT_TRUE(Enabled(6023) && Enabled(6028));
    EXPECT_TRUE(ToolEnabled(mainFrame::SearchToolBar, 6023));

    // A trigger editor keeps search only on its editor pages.
    KindPage* trigger = AddPage(notebook, {"caTriggerPanel", "caObjectPanel"});
    EXPECT_TRUE(Enabled(6023));
    trigger->ShowEditor(false);
    EXPECT_FALSE(Enabled(6023));
    EXPECT_FALSE(ToolEnabled(mainFrame::SearchToolBar, 6023));
    // Code search and object search need only a session.
    EXPECT_TRUE(Enabled(6032) && Enabled(6033));
}

TEST_F(CommandAvailabilityTest, ApplyAndRunFollowTheFocusedWindow)
{
    TabCtrl* notebook = OpenSession("SCOTT@local:demo(1)");
    Focus(Sheet(notebook)->Editor());
    EXPECT_FALSE(Enabled(6045));
    EXPECT_TRUE(Enabled(6046));
    for (int id : {6047, 6048, 6049, 6050, 6051})
        EXPECT_TRUE(Enabled(id) && ToolEnabled(mainFrame::SessionToolBar, 6047)) << id;
    EXPECT_TRUE(Enabled(6043) && ToolEnabled(mainFrame::SessionToolBar, 6043));

    // Each row adds a page with the given kind chain and the expected states of 6045 and 6046
    // while it is focused; kinds[0], the most derived kind, names the row in failure messages.
    const struct {
        std::vector<const char*> kinds;
        bool apply, run;
    } cases[] = {
        {{"caTablePanel", "caObjectPanel"}, true, false},
        {{"caPLSQLeditor", "caObjectPanel"}, true, true},
        {{"caDbaSession", "caObjectPanel"}, false, false},
        {{"caDbaStorage", "caObjectPanel"}, false, false},
        {{"caPLSQLrun"}, false, true},
        {{"caInvalidObjects"}, false, true},
        {{"caExplainPanel"}, false, false},
    };
    // Pages pile up in the notebook; each new one takes the focus, so only the latest decides.
    for (const auto& c : cases) {
        AddPage(notebook, c.kinds);
        EXPECT_EQ(c.apply, Enabled(6045)) << c.kinds[0];
        EXPECT_EQ(c.run, Enabled(6046)) << c.kinds[0];
    }

    // Run in the debug window: only before the debug session is active.
    apptest::FakeDebugger debugger;
    debugger.session = "SCOTT@local:demo(1)";
    AddPage(notebook, {"caDebugPanel"});
    EXPECT_FALSE(Enabled(6046));  // no debugger yet
    // Until the frame has a debugger, 6046 stays off in the debug window.
    frame->SetDebugger(&debugger);
    EXPECT_TRUE(Enabled(6046));
    debugger.active = true;
    EXPECT_FALSE(Enabled(6046));
    // Reset to null because the debugger is a local that ends with the test.
    frame->SetDebugger(nullptr);
}

TEST_F(CommandAvailabilityTest, DebugCommandsBelongToTheDebuggedSession)
{
    // Only the first notebook is kept, to add a debug window to it later; opening HR second makes
    // HR current.
    TabCtrl* a = OpenSession("SCOTT@local:demo(1)");
    OpenSession("HR@local:demo(2)");
    EXPECT_TRUE(Enabled(6076));
    apptest::FakeDebugger debugger;
    debugger.session = "SCOTT@local:demo(1)";
    debugger.active = true;
    frame->SetDebugger(&debugger);

    // The twelve debug commands checked as a set; 6076 is checked apart, as it is on every time it
    // is checked.
    const std::vector<int> debugIds = {6077, 6078, 6079, 6080, 6081, 6082, 6084, 6085, 6086, 6087, 6088, 6089};
    // HR is current: only starting the debugger.
    for (int id : debugIds)
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(Enabled(6076));

    // With the debugged session current but no debug window, only part of the set turns on.
    frame->SelectSessionPage("SCOTT@local:demo(1)");
    // The steps need the debug window selected.
    for (int id : {6084, 6085, 6086, 6088, 6089})
        EXPECT_TRUE(Enabled(id)) << id;
    for (int id : {6077, 6081, 6082, 6087})
        EXPECT_FALSE(Enabled(id)) << id;
    // The debug window is added and focused in the debugged session, and with the debugger active
    // all twelve are on.
    AddPage(a, {"caDebugPanel"});
    for (int id : debugIds)
        EXPECT_TRUE(Enabled(id)) << id;

    debugger.active = false;
    for (int id : {6077, 6086, 6087, 6089})
        EXPECT_FALSE(Enabled(id)) << id;
    for (int id : {6084, 6085, 6088})
        EXPECT_TRUE(Enabled(id)) << id;
    frame->SetDebugger(nullptr);
    // With no debugger at all even 6084, on for an inactive debugger, goes off.
    EXPECT_FALSE(Enabled(6084));
}

TEST_F(CommandAvailabilityTest, ObjectCommandsNeedTheFocusInTheSchemaBrowser)
{
    TabCtrl* notebook = OpenSession("SCOTT@local:demo(1)");
    Focus(Sheet(notebook)->Editor());
    EXPECT_TRUE(Enabled(6053));
    EXPECT_TRUE(ToolEnabled(mainFrame::ObjectToolBar, 6053));
    for (int id : {6056, 6057, 6058, 6061, 6066, 6074}) {
        EXPECT_FALSE(Enabled(id)) << id;
    }
    EXPECT_FALSE(ToolEnabled(mainFrame::ObjectToolBar, 6056));

    // The commands listed in the fake tree's enabled set are expected on once it holds the focus,
    // the rest off.
    apptest::FakeDbTree* tree = Tree("SCOTT@local:demo(1)");
    tree->enabled = {6056, 6057, 6061};
    Focus(tree);
    for (int id : {6056, 6057, 6061})
        EXPECT_TRUE(Enabled(id)) << id;
    for (int id : {6058, 6066, 6074})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(ToolEnabled(mainFrame::ObjectToolBar, 6056));
    EXPECT_FALSE(ToolEnabled(mainFrame::ObjectToolBar, 6058));
    // Create is offered wherever the focus is.
    EXPECT_TRUE(Enabled(6053));
}

TEST_F(CommandAvailabilityTest, DbaAndToolCommandsNeedASession)
{
    // With no session open these are off; the larger list below is checked once a session exists.
    for (int id : {6091, 6092, 6093, 6095, 6100, 6104})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_FALSE(ToolEnabled(mainFrame::ToolToolBar, 6095));
    OpenSession("SCOTT@local:demo(1)");
    for (int id : {6091, 6092, 6093, 6095, 6096, 6097, 6098, 6099, 6100, 6101, 6102, 6103, 6104})
        EXPECT_TRUE(Enabled(id)) << id;
    EXPECT_TRUE(ToolEnabled(mainFrame::ToolToolBar, 6095) && ToolEnabled(mainFrame::ToolToolBar, 6097));
}

}  // namespace
