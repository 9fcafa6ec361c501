// The six toolbars: their tools, their docked panes, showing and hiding them from the
// pop-up menu, and their places kept from one run to the next.
#include "MainFrameFixture.h"

#include <wx/combobox.h>
#include <wx/menu.h>
#include <wx/toolbar.h>

namespace {

// One expected toolbar entry; the defaults let separators and the chooser give only an id.
struct Tool {
    int id;  // 0: separator; 6109: the session chooser
    const char* label = nullptr;
    const char* shortHelp = nullptr;
    // Whether the tool toggles like a check box.
    bool check = false;
};

// One expected toolbar: its index, its pane name, its caption, the top dock row it stands in, and
// its tools in order.
struct Bar {
    mainFrame::ToolBarIndex index;
    const char* pane;
    const char* caption;
    int row;
    std::vector<Tool> tools;
};

// The expected toolbars, which the tests compare with the real ones position by position.
const std::vector<Bar> kBars = {
    {mainFrame::SessionToolBar,
     "sessionToolBar",
     "Session Toolbar",
     0,
     {{6043, "Db Explorer", "Db Explorer", false},
      {0},
      {6042, "New Session", "New Session", false},
      {0},
      {6109},
      {6044, "Server Output(ON)", "Server Output", true},
      {0},
      {6047, "Commit", "Commit", false},
      {6048, "Rollback", "Rollback", false}}},
    {mainFrame::SearchToolBar,
     "searchToolBar",
     "Search Toolbar",
     0,
     {{6023, "find", "Find\tCTRL-F", false},
      {6027, "goto", "Go to ...\tCTRL-G", false},
      {0},
      {6028, "tbookmark", "Toggle Bookmark\tCTRL-F2", false},
      {6029, "nbookmark", "Next Bookmark\tF2", false},
      {6030, "pbookmark", "Previous Bookmark\tSHIFT-F2", false},
      {6031, "cbookmark", "Clear All Bookmark", false}}},
    {mainFrame::FunctionToolBar,
     "funcToolBar",
     "Function Toolbar",
     0,
     {{6001, "Open New SQL Editor", "Open New SQL Editor(Ctrl+N)", false},
      {6037, "Show Output", "Show Output", true},
      {6038, "Snippet", "Code Snippet", true}}},
    {mainFrame::EditToolBar,
     "editToolBar",
     "Edit Toolbar",
     0,
     {{6002, "Open", "Open(Ctrl+O)", false},
      {6003, "Save", "Save(CTRL-S)", false},
      {6005, "Print", "Print(Ctrl+P)", false},
      {0},
      {6012, "Cut", "Cut", false},
      {6013, "Copy", "Copy", false},
      {6014, "Paste", "Paste", false},
      {0},
      {6010, "Undo", "Undo", false},
      {6011, "Redo", "Redo", false}}},
    {mainFrame::ObjectToolBar,
     "objectToolBar",
     "Object Toolbar",
     1,
     {{6053, "NewObject", "Create DB Object(Alt+Ins)", false},
      {6056, "OpenObject", "Open Object(Ctrl+F2)", false},
      {6058, "DropObject", "Drop(Alt+Del)", false},
      {6059, "Extract", "Extract DLL..(Ctrl+D)", false},
      {0},
      {6066, "Browse", "Quick Browse Data(Ctrl+B )", false},
      {6067, "Browseedit", "Edit Data(Ctrl+E)", false}}},
    {mainFrame::ToolToolBar,
     "toolToolBar",
     "Tool Toolbar",
     1,
     {{6095, "QueryBuilder", "Query Builder", false},
      {6096, "Explain", "Explain Plan Tool", false},
      {6098, "Profiler", "PL/SQL Profiler", false},
      {6097, "Difference", "View Difference", false}}},
};

// The pop-up items and the toolbars they show and hide.
const struct {
    // Each pop-up item has its own id, label and the pane it shows or hides.
    int id;
    const char* label;
    const char* pane;
} kToggles[] = {
    {6115, "Session", "sessionToolBar"}, {6117, "Search", "searchToolBar"}, {6116, "Edit..", "editToolBar"},
    {6118, "Function", "funcToolBar"},   {6120, "Object", "objectToolBar"}, {6121, "Tool", "toolToolBar"},
};

// No SetUp override: each test calls Open itself, and the restart test calls it twice.
class ToolBarTest : public apptest::MainFrameTest {
protected:
    // Chooses an item of the toolbar pop-up menu as the user does.
    void Choose(int id)
    {
        // A fresh menu is built for each pick, so its check marks come from the current pane
        // state; the unique_ptr frees it.
        std::unique_ptr<wxMenu> menu(frame->CreateToolBarMenu());
        wxMenuItem* item = menu->FindItem(id);
        ASSERT_TRUE(item);
        // The check mark is flipped and its new state goes into the event's int, as a real menu
        // click does.
        item->Check(!item->IsChecked());
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetInt(item->IsChecked());
        event.SetEventObject(menu.get());
        frame->GetEventHandler()->ProcessEvent(event);
    }
};

TEST_F(ToolBarTest, SixToolbarsStandDockedWithTheirTools)
{
    Open();
    for (const Bar& bar : kBars) {
        wxToolBar* toolbar = frame->GetToolBarAt(bar.index);
        ASSERT_TRUE(toolbar) << bar.pane;
        EXPECT_EQ(bar.pane, mainFrame::GetToolBarPaneName(bar.index));
        EXPECT_EQ("toolbar", toolbar->GetName());
        // Each toolbar must use 20x20 bitmaps and be flat with no divider.
        EXPECT_EQ(wxSize(20, 20), toolbar->GetToolBitmapSize());
        EXPECT_TRUE(toolbar->HasFlag(wxTB_FLAT) && toolbar->HasFlag(wxTB_NODIVIDER));

        wxAuiPaneInfo& pane = Pane(bar.pane);
        ASSERT_TRUE(pane.IsOk()) << bar.pane;
        EXPECT_EQ(toolbar, pane.window);
        EXPECT_EQ(bar.caption, pane.caption);
        // Docked at the top, shown, and not dockable left or right.
        EXPECT_TRUE(pane.IsToolbar() && pane.IsShown() && pane.IsDocked());
        EXPECT_EQ(wxAUI_DOCK_TOP, pane.dock_direction);
        EXPECT_EQ(bar.row, pane.dock_row) << bar.pane;
        EXPECT_FALSE(pane.IsLeftDockable() || pane.IsRightDockable());

        // The count includes separators and the chooser control.
        ASSERT_EQ(bar.tools.size(), toolbar->GetToolsCount()) << bar.pane;
        for (size_t i = 0; i < bar.tools.size(); ++i) {
            const Tool& want = bar.tools[i];
            const wxToolBarToolBase* tool = toolbar->GetToolByPos(i);
            // Names the pane and the tool's position, counted from 1, in failure messages.
            const wxString at = wxString::Format("%s tool %zu", bar.pane, i + 1);
            if (want.id == 0) {
                EXPECT_TRUE(tool->IsSeparator()) << at;
            } else if (want.id == 6109) {
                ASSERT_TRUE(tool->IsControl()) << at;
                EXPECT_EQ(frame->GetSessionChooser(), tool->GetControl());
            } else {
                EXPECT_EQ(want.id, tool->GetId()) << at;
                EXPECT_EQ(want.label, tool->GetLabel()) << at;
                EXPECT_EQ(want.shortHelp, tool->GetShortHelp()) << at;
                EXPECT_EQ(want.check, tool->CanBeToggled()) << at;
            }
        }
    }
    // The chooser is read-only and 200 wide, and it starts with nothing selected and no current
    // connection.
    wxComboBox* chooser = frame->GetSessionChooser();
    EXPECT_EQ(6109, chooser->GetId());
    EXPECT_EQ("comboBox", chooser->GetName());
    EXPECT_TRUE(chooser->HasFlag(wxCB_READONLY));
    EXPECT_EQ(200, chooser->GetSize().x);
    EXPECT_EQ(wxNOT_FOUND, chooser->GetSelection());
    EXPECT_EQ(nullptr, frame->GetCurrentConnection());
}

TEST_F(ToolBarTest, ThePopupHidesAndShowsEachToolbar)
{
    Open();
    for (const auto& toggle : kToggles) {
        std::unique_ptr<wxMenu> menu(frame->CreateToolBarMenu());
        // One item for each of the six toolbars.
        ASSERT_EQ(std::size(kToggles), menu->GetMenuItemCount());
        wxMenuItem* item = menu->FindItem(toggle.id);
        ASSERT_TRUE(item) << toggle.id;
        EXPECT_EQ(toggle.label, item->GetItemLabel());
        EXPECT_TRUE(item->IsCheck() && item->IsChecked()) << toggle.label;

        // Choosing hides the bar, a rebuilt menu shows it unchecked, and choosing again shows the
        // bar.
        Choose(toggle.id);
        EXPECT_FALSE(Pane(toggle.pane).IsShown()) << toggle.pane;
        menu.reset(frame->CreateToolBarMenu());
        EXPECT_FALSE(menu->IsChecked(toggle.id)) << toggle.label;

        Choose(toggle.id);
        EXPECT_TRUE(Pane(toggle.pane).IsShown()) << toggle.pane;
    }
}

TEST_F(ToolBarTest, PlacesAndHiddenToolbarsAreKeptAfterARestart)
{
    Open();
    // Moves the tool bar to row 2, position 3, and hides the search bar.
    Pane("toolToolBar").Row(2).Position(3);
    Pane("searchToolBar").Hide();
    // The pane changes must be applied before Close writes the layout.
    frame->UpdateLayout();
    Close();
    // The session toolbar is written under another spelling and still found.
    EXPECT_TRUE(Setting("SessionToolBar").StartsWith("name=sessionToolBar;"));
    EXPECT_TRUE(Setting("toolToolBar").StartsWith("name=toolToolBar;"));

    Open();
    // The second start restores the place and the hidden state, and the pop-up shows the search
    // bar unchecked.
    EXPECT_EQ(2, Pane("toolToolBar").dock_row);
    EXPECT_EQ(3, Pane("toolToolBar").dock_pos);
    EXPECT_TRUE(Pane("toolToolBar").IsShown());
    EXPECT_FALSE(Pane("searchToolBar").IsShown());
    EXPECT_TRUE(Pane("sessionToolBar").IsShown());
    std::unique_ptr<wxMenu> menu(frame->CreateToolBarMenu());
    EXPECT_FALSE(menu->IsChecked(6117));
    EXPECT_TRUE(menu->IsChecked(6115));

    // A bar that starts hidden can still be shown from the pop-up.
    Choose(6117);
    EXPECT_TRUE(Pane("searchToolBar").IsShown());
}

}  // namespace
