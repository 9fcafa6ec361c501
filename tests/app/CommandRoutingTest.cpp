// Commands reach what serves them: Run and Apply the focused page, the object commands the
// current session's schema browser tree, and commands of tools not yet in the program say so.
#include "MainFrameFixture.h"

#include "app/api/TabCtrl.h"
#include "support/DialogAnswerer.h"
#include "support/WaitFor.h"

#include <wx/artprov.h>
#include <wx/menu.h>
#include <wx/stc/stc.h>
#include <wx/toolbar.h>
#include <wx/weakref.h>

namespace {

using apptest::KindPage;

class CommandRoutingTest : public apptest::MainFrameTest {
protected:
    KindPage* AddPage(TabCtrl* notebook, std::vector<const char*> kinds)
    {
        auto* page = new KindPage(notebook, std::move(kinds));
        notebook->AddPage(page, "page", true);
        return page;
    }
};

TEST_F(CommandRoutingTest, RunGoesToTheFocusedPageThatRuns)
{
    Open();
    TabCtrl* notebook = OpenSession("SCOTT@local:demo(1)");
    auto* sheet = dynamic_cast<KindPage*>(notebook->GetPage(0));
    ASSERT_TRUE(sheet);

    // The focus outside the pages: nothing runs.
    Focus(frame->GetSessionChooser());
    EXPECT_EQ(frame, frame->GetFocusedPanel());
    Command(6046);
    EXPECT_EQ(0, sheet->runs);

    Focus(sheet->Editor());
    EXPECT_EQ(sheet, frame->GetFocusedPanel());
    Command(6046);
    EXPECT_EQ(1, sheet->runs);
    Command(6045);  // a worksheet has nothing to apply
    EXPECT_EQ(0, sheet->applies);

    const struct {
        std::vector<const char*> kinds;
        int runs, applies;
        std::vector<int> own;
    } cases[] = {
        {{"caPLSQLrun"}, 1, 0, {}},
        {{"caPLSQLeditor", "caObjectPanel"}, 1, 1, {}},
        {{"caTablePanel", "caObjectPanel"}, 0, 1, {}},
        {{"caDebugPanel"}, 0, 0, {6999}},
        {{"caInvalidObjects"}, 0, 0, {6001}},
        {{"caExplainPanel"}, 0, 0, {}},
        {{"caJobs"}, 0, 0, {}},
    };
    for (const auto& c : cases) {
        KindPage* page = AddPage(notebook, c.kinds);
        Focus(page->Editor());
        Command(6046);
        Command(6045);
        EXPECT_EQ(c.runs, page->runs) << c.kinds[0];
        EXPECT_EQ(c.applies, page->applies) << c.kinds[0];
        EXPECT_EQ(c.own, page->ownCommands) << c.kinds[0];
    }
    // The page's own commands stay with the page: 6001 does not come back as New SQL.
    EXPECT_TRUE(OutputLines().empty());
}

TEST_F(CommandRoutingTest, ObjectCommandsGoToTheCurrentSessionsTree)
{
    Open();
    OpenSession("SCOTT@local:demo(1)");
    OpenSession("HR@local:demo(2)");
    for (int id : {6053, 6056, 6061, 6064, 6074})
        Command(id);
    EXPECT_TRUE(Tree("SCOTT@local:demo(1)")->executed.empty());
    EXPECT_EQ((std::vector<int>{6053, 6056, 6061, 6064, 6074}), Tree("HR@local:demo(2)")->executed);
}

TEST_F(CommandRoutingTest, ObjectCommandsWithoutABrowserSaySo)
{
    caPageKinds::DbTreeFactory none = caPageKinds::SetDbTree({});
    Open();
    OpenSession("SCOTT@local:demo(1)");
    caPageKinds::SetDbTree(none);
    Command(6053);
    const std::vector<wxString> lines = OutputLines();
    ASSERT_EQ(2u, lines.size());  // the session opened without its browser, then the command
    EXPECT_TRUE(lines[1].EndsWith(" The schema browser is not available.")) << lines[1];
}

TEST_F(CommandRoutingTest, CommandsOfToolsNotYetBuiltAreReportedNotDropped)
{
    Open();
    for (int id : {6001, 6010, 6023, 6032, 6039, 6007, 6076, 6091, 6095, 6101, 6105, 5014})
        Command(id);
    const std::vector<wxString> lines = OutputLines();
    ASSERT_EQ(12u, lines.size());
    EXPECT_TRUE(lines[0].EndsWith(" New SQL is not available.")) << lines[0];
    EXPECT_TRUE(lines[4].EndsWith(" KeyBindings... is not available.")) << lines[4];
    EXPECT_TRUE(lines[11].EndsWith(" About Brevolt Daderadir is not available.")) << lines[11];
}

TEST_F(CommandRoutingTest, APagesOwnCommandsDoNotBecomeMainWindowCommands)
{
    Open();
    TabCtrl* notebook = OpenSession("SCOTT@local:demo(1)");
    KindPage* page = AddPage(notebook, {"caJobs"});
    // The page's toolbar numbers its tools from 6000 as every window does, and leaves one
    // unhandled.
    auto* tools = new wxToolBar(page, wxID_ANY);
    tools->AddTool(6008, "Refresh", wxArtProvider::GetBitmap(wxART_REDO, wxART_TOOLBAR, wxSize(16, 16)));
    tools->Realize();
    wxCommandEvent click(wxEVT_TOOL, 6008);
    click.SetEventObject(tools);
    tools->GetEventHandler()->ProcessEvent(click);
    testsupport::ProcessPending();
    EXPECT_TRUE(frame->IsShown());  // not taken for Exit
    wxCommandEvent unknown(wxEVT_TOOL, 6001);
    unknown.SetEventObject(tools);
    tools->GetEventHandler()->ProcessEvent(unknown);
    EXPECT_TRUE(OutputLines().empty());  // not taken for New SQL

    // The main window's own toolbar still reaches it.
    wxToolBar* functions = frame->GetToolBarAt(mainFrame::FunctionToolBar);
    wxCommandEvent newSql(wxEVT_TOOL, 6001);
    newSql.SetEventObject(functions);
    functions->GetEventHandler()->ProcessEvent(newSql);
    ASSERT_EQ(1u, OutputLines().size());
}

TEST_F(CommandRoutingTest, OptionsShowsTheOptionsDialogAndExitClosesTheWindow)
{
    Open();
    testsupport::DialogAnswerer answers;
    answers.QueueResult(wxID_CANCEL);
    Command(5022);
    ASSERT_EQ(1u, answers.Shown().size());
    EXPECT_EQ("Options", answers.Shown()[0].title);

    wxWeakRef<mainFrame> ref(frame);
    Command(6008);
    EXPECT_TRUE(testsupport::WaitFor([&] { return !ref; }));
    frame = nullptr;
}

TEST_F(CommandRoutingTest, OutputWindowFollowsTheToolOrTheMenuItem)
{
    Open();
    wxToolBar* functions = frame->GetToolBarAt(mainFrame::FunctionToolBar);
    // From the tool: its new state decides and the menu item follows.
    functions->ToggleTool(6037, true);
    wxCommandEvent fromTool(wxEVT_TOOL, 6037);
    fromTool.SetEventObject(functions);
    frame->GetEventHandler()->ProcessEvent(fromTool);
    EXPECT_TRUE(Pane("Output").IsShown());
    EXPECT_TRUE(Item(6037)->IsChecked());

    // From the menu: the item's state decides and the tool follows.
    Item(6037)->Check(false);
    Command(6037);
    EXPECT_FALSE(Pane("Output").IsShown());
    EXPECT_FALSE(functions->GetToolState(6037));

    // Posted by a key binding: the other state.
    wxCommandEvent fromKey(wxEVT_MENU, 6037);
    frame->GetEventHandler()->ProcessEvent(fromKey);
    EXPECT_TRUE(Pane("Output").IsShown());
    EXPECT_TRUE(Item(6037)->IsChecked() && functions->GetToolState(6037));
}

}  // namespace
