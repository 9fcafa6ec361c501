// Command availability: which menu items and toolbar tools can be chosen, refreshed by the
// toolkit's update-UI events over the command ranges.
#include "app/WindowKind.h"
#include "app/api/caDocumentPage.h"
#include "app/api/caShellTargets.h"
#include "app/mainFrame.h"
#include "db/caConnection.h"

#include <wx/combobox.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/stc/stc.h>
#include <wx/toolbar.h>

namespace {

// The text editor a page shows now (for an object panel: the editor of its selected page).
wxStyledTextCtrl* EditorOf(wxWindow* window)
{
    // A null or non-caDocumentPage window gives null, as does a page whose current editor is not a
    // wxStyledTextCtrl.
    auto* page = dynamic_cast<caDocumentPage*>(window);
    return page ? dynamic_cast<wxStyledTextCtrl*>(page->GetEditor()) : nullptr;
}

// Equal start and end means only a caret, no selected text.
bool HasSelection(wxStyledTextCtrl* editor) { return editor->GetSelectionStart() != editor->GetSelectionEnd(); }

bool HasText(wxStyledTextCtrl* editor) { return editor->GetLength() > 0; }

}  // namespace

// Touches only a target that is given and holds the id, so one call may name both a menu and a
// toolbar, and a null target or one without the id is skipped.
void mainFrame::EnableCommand(int id, bool enable, wxMenu* menu, wxToolBar* bar)
{
    if (menu && menu->FindItem(id))
        menu->Enable(id, enable);
    if (bar && bar->FindById(id))
        bar->EnableTool(id, enable);
}

// Without a session every file command is off on the file menu, edit bar and function bar; with
// one, NewSql and OpenFile are always on and the rest follow the focused SQL window's editor.
void mainFrame::OnUpdateFileCommands(wxUpdateUIEvent& event)
{
    const int id = event.GetId();
    wxToolBar* edit = m_toolBars[EditToolBar];
    if (!HasSessions()) {
        EnableCommand(id, false, m_fileMenu, edit);
        EnableCommand(id, false, nullptr, m_toolBars[FunctionToolBar]);
    } else if (id == CommandId::NewSql || id == CommandId::OpenFile) {
        EnableCommand(id, true, m_fileMenu, edit);
        EnableCommand(id, true, nullptr, m_toolBars[FunctionToolBar]);
    } else {
        wxWindow* focused = GetFocusedPanel();
        wxStyledTextCtrl* editor = WindowKind::Is(focused, "caSqlWindow") ? EditorOf(focused) : nullptr;
        // Example: Print in an unmodified SQL window with text is enabled on the menu while its
        // tool keeps its last state; SaveFile in that window reaches the last branch and is
        // disabled.
        if (editor && editor->GetModify())
            EnableCommand(id, true, m_fileMenu, edit);
        else if (editor && HasText(editor) && id != CommandId::SaveFile)
            EnableCommand(id, true, m_fileMenu);  // the tool keeps its state
        else
            EnableCommand(id, false, m_fileMenu, edit);
    }
    // Skip lets other handlers for the same id still receive the update event.
    event.Skip();
}

// window may be null or any window: only a wxStyledTextCtrl gets per-command checks, others
// disable the id, and ids not listed below keep their state.
void mainFrame::UpdateEditCommand(wxWindow* window, int id)
{
    wxToolBar* edit = m_toolBars[EditToolBar];
    auto* editor = dynamic_cast<wxStyledTextCtrl*>(window);
    if (!editor) {
        EnableCommand(id, false, m_editMenu, edit);
        return;
    }
    switch (id) {
    case CommandId::Undo:
        EnableCommand(id, editor->CanUndo(), m_editMenu, edit);
        break;
    case CommandId::Redo:
        EnableCommand(id, editor->CanRedo(), m_editMenu, edit);
        break;
    case CommandId::Cut:
    case CommandId::Copy:
        EnableCommand(id, HasSelection(editor), m_editMenu, edit);
        break;
    case CommandId::Paste:
        EnableCommand(id, editor->CanPaste(), m_editMenu, edit);
        break;
    // Select All and the two cursor commands are set on the menu only, so no toolbar is passed.
    case CommandId::SelectAll:
        EnableCommand(id, HasText(editor), m_editMenu);
        break;
    case CommandId::Comment:
    case CommandId::Uncomment:
    case CommandId::UpperCase:
    case CommandId::LowerCase:
        EnableCommand(id, true, m_editMenu, edit);
        break;
    case CommandId::OpenObjectAtCursor:
    case CommandId::DescribeAtCursor:
        EnableCommand(id, true, m_editMenu);
        break;
    default:
        break;
    }
}

void mainFrame::OnUpdateEditCommands(wxUpdateUIEvent& event)
{
    const int id = event.GetId();
    // Without a session no panel is looked up, kind stays null and every edit command is disabled.
    wxWindow* focused = HasSessions() ? GetFocusedPanel() : nullptr;
    const char* kind = WindowKind::First(focused, {"caSqlWindow", "caDebugPanel", "caPLSQLeditor", "caViewPanel",
                                                   "caMatViewPanel", "caTriggerPanel", "caExplainPanel"});
    // The result grid holds the focus itself on GTK, its cell window elsewhere.
    wxWindow* focus = wxWindow::FindFocus();
    const bool inGrid = focus && (dynamic_cast<wxGrid*>(focus) || dynamic_cast<wxGrid*>(focus->GetParent()));
    // In a SQL window with focus in its result grid, only Copy is set, to enabled, whatever id
    // this event carries; otherwise the editor of the panel's current page decides.
    if (!kind)
        EnableCommand(id, false, m_editMenu, m_toolBars[EditToolBar]);
    else if (wxString(kind) == "caSqlWindow" && inGrid)
        EnableCommand(CommandId::Copy, true, m_editMenu, m_toolBars[EditToolBar]);  // copying result cells
    else
        UpdateEditCommand(EditorOf(focused), id);
    event.Skip();
}

void mainFrame::OnUpdateSearchCommands(wxUpdateUIEvent& event)
{
    const int id = event.GetId();
    wxToolBar* search = m_toolBars[SearchToolBar];
    if (!HasSessions()) {
        EnableCommand(id, false, m_searchMenu, search);
    } else if (id == CommandId::CodeSearch || id == CommandId::FindObjects) {
        // These two are menu-only and need nothing but a session.
        EnableCommand(id, true, m_searchMenu);
    } else if (id == CommandId::FindRecycleBin) {
        caConnection* session = GetCurrentConnection();
        // A missing connection leaves the item disabled.
        EnableCommand(id, session && session->GetServerVersion() > 10, m_searchMenu);
    } else {
        wxWindow* focused = GetFocusedPanel();
        // Trigger panels count only while EditorOf finds an editor on their current page.
        const bool editable = WindowKind::First(focused, {"caSqlWindow", "caDebugPanel", "caPLSQLeditor", "caViewPanel"}) ||
                              (WindowKind::Is(focused, "caTriggerPanel") && EditorOf(focused));
        EnableCommand(id, editable, m_searchMenu, search);
    }
    event.Skip();
}

void mainFrame::OnUpdateSessionCommands(wxUpdateUIEvent& event)
{
    const int id = event.GetId();
    wxToolBar* session = m_toolBars[SessionToolBar];
    // DbExplorer sits on the View menu; every other session command goes to the Session menu, and
    // any id not handled below is enabled there and on the session bar.
    wxMenu* menu = id == CommandId::DbExplorer ? m_viewMenu : m_sessionMenu;
    if (!HasSessions()) {
        EnableCommand(id, false, menu, session);
    } else if (id == CommandId::ServerOutput) {
        EnableCommand(id, true, menu, session);
        ShowServerOutputState();
    } else if (id == CommandId::Apply || id == CommandId::Run) {
        // With no focused panel Apply and Run keep their state.
        if (wxWindow* focused = GetFocusedPanel()) {
            bool enable = false;
            if (id == CommandId::Apply)
                enable = WindowKind::Is(focused, "caObjectPanel") &&
                         !WindowKind::First(focused, {"caDbaSession", "caDbaStorage"});
            else if (WindowKind::First(focused, {"caPLSQLrun", "caPLSQLeditor", "caSqlWindow", "caInvalidObjects"}))
                enable = true;
            else if (WindowKind::Is(focused, "caDebugPanel"))
                enable = m_debugger && !m_debugger->IsActive();
            // Apply and Run are set on the menu only. Example: Run in a debug panel is enabled
            // only while a debugger exists and is not active.
            EnableCommand(id, enable, menu);
        }
    } else {
        EnableCommand(id, true, menu, session);
    }
    event.Skip();
}

void mainFrame::OnUpdateObjectCommands(wxUpdateUIEvent& event)
{
    const int id = event.GetId();
    wxToolBar* object = m_toolBars[ObjectToolBar];
    wxWindow* focused = HasSessions() ? GetFocusedPanel() : nullptr;
    if (!HasSessions()) {
        EnableCommand(id, false, m_objectMenu, object);
    } else if (id >= CommandId::ObjectCreate && id <= CommandId::ObjectCreate + 2) {
        // Any id from ObjectCreate through ObjectCreate + 2 by number is enabled whenever a
        // session exists, whatever panel has focus.
        EnableCommand(id, true, m_objectMenu, object);
    } else if (WindowKind::Is(focused, "caDbTree")) {
        // In the object tree the tree answers per id; a tree that is not a caObjectCommandTarget
        // disables the command.
        auto* tree = dynamic_cast<caObjectCommandTarget*>(focused);
        EnableCommand(id, tree && tree->IsCommandEnabled(id), m_objectMenu, object);
    } else {
        EnableCommand(id, false, m_objectMenu, object);
    }
    event.Skip();
}

void mainFrame::OnUpdateDebugCommands(wxUpdateUIEvent& event)
{
    const int id = event.GetId();
    // The debugger counts only when its connection name equals the text selected in the session
    // chooser.
    const bool sameSession =
        HasSessions() && m_debugger && m_debugger->GetConnectionName() == m_sessionChooser->GetStringSelection();
    const bool active = sameSession && m_debugger->IsActive();
    bool enable = false;
    switch (id) {
    case CommandId::Debugger:
        enable = HasSessions();
        break;
    case CommandId::DebugContinue:
    case CommandId::DebugRunToCursor:
    case CommandId::DebugStepOver:
    case CommandId::DebugStepInto:
    case CommandId::DebugStepOut:
    case CommandId::DebugAbort:
    case CommandId::AddWatch:
        // Stepping needs the debugger active for the chosen session and the current panel, not the
        // focused one, to be a debug panel.
        enable = active && WindowKind::Is(GetCurrentPanel(), "caDebugPanel");
        break;
    case CommandId::Evaluate:
    case CommandId::DebuggerWindow:
        enable = active;
        break;
    default:  // toggle breakpoint, list breakpoints, list watches
        enable = sameSession;
        break;
    }
    // Every debug command is set on the Debug menu only.
    EnableCommand(id, enable, m_debugMenu);
    event.Skip();
}

void mainFrame::OnUpdateDbaCommands(wxUpdateUIEvent& event)
{
    // DBA commands need only an open session; tool commands below also go to the tool toolbar.
    EnableCommand(event.GetId(), HasSessions(), m_dbaMenu);
    event.Skip();
}

void mainFrame::OnUpdateToolCommands(wxUpdateUIEvent& event)
{
    EnableCommand(event.GetId(), HasSessions(), m_toolMenu, m_toolBars[ToolToolBar]);
    event.Skip();
}
