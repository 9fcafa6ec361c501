// The six toolbars with the session chooser, docked as toolbar panes, and the pop-up menu
// that shows and hides them.
#include "app/CommandImages.h"
#include "app/api/CommandIds.h"
#include "app/mainFrame.h"

#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/toolbar.h>

namespace {

using namespace CommandId;

// One toolbar entry: an id of 0 makes a separator, SessionChooser makes the session combo box, and
// any other id becomes a tool whose bitmap CommandImages::Bitmap looks up by that id.
struct ToolDef {
    int id;  // 0: a separator
    const char* label;
    const char* shortHelp;
    wxItemKind kind = wxITEM_NORMAL;
};

const ToolDef kSeparator{0, nullptr, nullptr};

// The SessionChooser entry is recognized by its id, not its kind, so its null texts and wxITEM_MAX
// never reach AddTool; the combo box takes its place between the two separators.
const ToolDef kSessionTools[] = {
    {DbExplorer, "Db Explorer", "Db Explorer"},
    kSeparator,
    {NewSession, "New Session", "New Session"},
    kSeparator,
    {SessionChooser, nullptr, nullptr, wxITEM_MAX},  // the chooser goes here
    {ServerOutput, "Server Output(ON)", "Server Output", wxITEM_CHECK},
    kSeparator,
    {Commit, "Commit", "Commit"},
    {Rollback, "Rollback", "Rollback"},
};

const ToolDef kSearchTools[] = {
    {Find, "find", "Find\tCTRL-F"},
    {GoTo, "goto", "Go to ...\tCTRL-G"},
    kSeparator,
    {ToggleBookmark, "tbookmark", "Toggle Bookmark\tCTRL-F2"},
    {NextBookmark, "nbookmark", "Next Bookmark\tF2"},
    {PreviousBookmark, "pbookmark", "Previous Bookmark\tSHIFT-F2"},
    {ClearBookmarks, "cbookmark", "Clear All Bookmark"},
};

const ToolDef kFunctionTools[] = {
    {NewSql, "Open New SQL Editor", "Open New SQL Editor(Ctrl+N)"},
    {OutputWindow, "Show Output", "Show Output", wxITEM_CHECK},
    {CodeSnippet, "Snippet", "Code Snippet", wxITEM_CHECK},
};

const ToolDef kEditTools[] = {
    {OpenFile, "Open", "Open(Ctrl+O)"},
    {SaveFile, "Save", "Save(CTRL-S)"},
    {Print, "Print", "Print(Ctrl+P)"},
    kSeparator,
    {Cut, "Cut", "Cut"},
    {Copy, "Copy", "Copy"},
    {Paste, "Paste", "Paste"},
    kSeparator,
    {Undo, "Undo", "Undo"},
    {Redo, "Redo", "Redo"},
};

const ToolDef kObjectTools[] = {
    {ObjectCreate, "NewObject", "Create DB Object(Alt+Ins)"},
    {ObjectOpen, "OpenObject", "Open Object(Ctrl+F2)"},
    {ObjectDrop, "DropObject", "Drop(Alt+Del)"},
    {ObjectExtractDdl, "Extract", "Extract DLL..(Ctrl+D)"},
    kSeparator,
    {ObjectBrowse, "Browse", "Quick Browse Data(Ctrl+B )"},
    {ObjectEditData, "Browseedit", "Edit Data(Ctrl+E)"},
};

const ToolDef kToolTools[] = {
    {QueryBuilder, "QueryBuilder", "Query Builder"},
    {ExplainPlan, "Explain", "Explain Plan Tool"},
    {Profiler, "Profiler", "PL/SQL Profiler"},
    {ViewDifference, "Difference", "View Difference"},
};

// One toolbar: pane is the name the docking manager, the pop-up menu and ApplySavedPane find the
// bar by, row is its top dock row, and tools with count span one table above.
struct ToolBarDef {
    const char* pane;
    const char* caption;
    int row;
    const ToolDef* tools;
    size_t count;
};

// In the order of mainFrame::ToolBarIndex.
#define TOOLS(table) table, std::size(table)
// CreateToolBars stores bar i in m_toolBars[i], so moving a row here hands a different bar to
// every m_toolBars[...] lookup in the update handlers.
const ToolBarDef kToolBars[mainFrame::ToolBarCount] = {
    {"sessionToolBar", "Session Toolbar", 0, TOOLS(kSessionTools)},
    {"searchToolBar", "Search Toolbar", 0, TOOLS(kSearchTools)},
    {"funcToolBar", "Function Toolbar", 0, TOOLS(kFunctionTools)},
    {"editToolBar", "Edit Toolbar", 0, TOOLS(kEditTools)},
    {"objectToolBar", "Object Toolbar", 1, TOOLS(kObjectTools)},
    {"toolToolBar", "Tool Toolbar", 1, TOOLS(kToolTools)},
};
#undef TOOLS

// The toolbar pop-up menu. "Debug" (6119) names no toolbar and is not offered.
struct ToolBarToggle {
    int id;
    const char* label;
    const char* pane;
};

// Each pane text must equal a pane name in kToolBars, since the menu and OnToolbarToggle reach the
// bar only by that name; this order is the menu's order, with Edit before Function.
const ToolBarToggle kToolBarToggles[] = {
    {ShowSessionToolBar, "Session", "sessionToolBar"}, {ShowSearchToolBar, "Search", "searchToolBar"},
    {ShowEditToolBar, "Edit..", "editToolBar"},        {ShowFunctionToolBar, "Function", "funcToolBar"},
    {ShowObjectToolBar, "Object", "objectToolBar"},    {ShowToolToolBar, "Tool", "toolToolBar"},
};

}  // namespace

// All bars are built first and docked in a second pass; each bar is realized only once its last
// tool or control is added, as the toolkit requires.
void mainFrame::CreateToolBars()
{
    for (size_t i = 0; i < ToolBarCount; ++i) {
        const ToolBarDef& def = kToolBars[i];
        auto* bar = new wxToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                  wxTB_FLAT | wxTB_NODIVIDER | wxTB_HORIZONTAL, "toolbar");
        bar->SetToolBitmapSize(wxSize(20, 20));
        for (const ToolDef* tool = def.tools; tool != def.tools + def.count; ++tool) {
            if (tool->id == 0) {
                bar->AddSeparator();
            } else if (tool->id == SessionChooser) {
                // A read-only child of this bar, so only listed sessions can be picked;
                // OnUpdateDebugCommands compares its selected text with the debugger's connection
                // name.
                m_sessionChooser = new wxComboBox(bar, SessionChooser, wxEmptyString, wxDefaultPosition,
                                                  wxSize(200, -1), 0, nullptr, wxCB_READONLY, wxDefaultValidator,
                                                  "comboBox");
                bar->AddControl(m_sessionChooser);
            } else {
                bar->AddTool(tool->id, tool->label, CommandImages::Bitmap(tool->id), tool->shortHelp, tool->kind);
            }
        }
        bar->Realize();
        m_toolBars[i] = bar;
    }
    for (size_t i = 0; i < ToolBarCount; ++i) {
        const ToolBarDef& def = kToolBars[i];
        // Docked at the top in the table's row, with left and right docking refused.
        m_mgr.AddPane(m_toolBars[i], wxAuiPaneInfo()
                                             .Name(def.pane)
                                             .Caption(def.caption)
                                             .ToolbarPane()
                                             .Top()
                                             .Row(def.row)
                                             .LeftDockable(false)
                                             .RightDockable(false));
        // The pane has just been added, so GetPane finds it under the same name for
        // ApplySavedPane.
        ApplySavedPane(m_mgr.GetPane(def.pane), def.pane);
    }
}

// No range check: index must be below ToolBarCount.
wxString mainFrame::GetToolBarPaneName(ToolBarIndex index) { return kToolBars[index].pane; }

// The caller owns the returned menu; each check mark is read from the pane's visibility at build
// time, so a menu built earlier goes stale.
wxMenu* mainFrame::CreateToolBarMenu()
{
    auto* menu = new wxMenu;
    for (const ToolBarToggle& toggle : kToolBarToggles) {
        menu->AppendCheckItem(toggle.id, wxGetTranslation(toggle.label));
        menu->Check(toggle.id, m_mgr.GetPane(toggle.pane).IsShown());
    }
    return menu;
}

void mainFrame::OnRightDown(wxMouseEvent& event)
{
    // Rebuilt on every right click and freed when this handler returns, after PopupMenu has shown
    // it.
    std::unique_ptr<wxMenu> menu(CreateToolBarMenu());
    PopupMenu(menu.get(), event.GetPosition());
}

void mainFrame::OnToolbarToggle(wxCommandEvent& event)
{
    // Only the pane whose toggle id matches is shown or hidden, as the item's new check state
    // says; an unknown id changes no pane.
    for (const ToolBarToggle& toggle : kToolBarToggles)
        if (toggle.id == event.GetId())
            m_mgr.GetPane(toggle.pane).Show(event.IsChecked());
    // Show only changes the pane info; Update makes the manager apply it to the frame.
    m_mgr.Update();
}
