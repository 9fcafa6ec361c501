// The main window's event table, and the routing of commands to the page, tool window or
// schema browser tree that serves them.
#include "app/MessageManager.h"
#include "app/WindowKind.h"
#include "app/api/TabCtrl.h"
#include "app/api/caPageKinds.h"
#include "app/api/caShellTargets.h"
#include "app/mainFrame.h"
#include "app/services/OutputMessages.h"
#include "app/services/TimeStamp.h"
#include "app/services/caOptions.h"

#include <wx/combobox.h>

#include <algorithm>
#include <wx/menu.h>
#include <wx/toolbar.h>

// Each entry maps an id, or every id inside a range, to a handler. A new command id placed between
// the bounds of a range is routed to that range's handler with no new entry. Menu commands not
// served yet go to OnCommandNotAvailable, which names the item to the user. The EVT_UPDATE_UI
// ranges enable or check the same ids for the menus and toolbars. Closing is routed to OnClose,
// focus changes to OnChildFocus, and the startup timer to OnStartupTimer.
wxBEGIN_EVENT_TABLE(mainFrame, wxFrame)
    // Commands whose handlers belong to tools and dialogs not yet in the program say so.
    EVT_MENU_RANGE(CommandId::NewSql, CommandId::PrintSetup, mainFrame::OnCommandNotAvailable)
    EVT_MENU(CommandId::Exit, mainFrame::OnExit)
    EVT_MENU_RANGE(CommandId::Undo, CommandId::DescribeAtCursor, mainFrame::OnCommandNotAvailable)
    EVT_MENU_RANGE(CommandId::Find, CommandId::FindRecycleBin, mainFrame::OnCommandNotAvailable)
    EVT_MENU(CommandId::OutputWindow, mainFrame::OnOutputWindow)
    EVT_MENU_RANGE(CommandId::CodeSnippet, CommandId::KeyBindings, mainFrame::OnCommandNotAvailable)
    EVT_MENU(CommandId::Preferences, mainFrame::OnOptions)
    EVT_MENU(CommandId::NewSession, mainFrame::OnNewSession)
    EVT_MENU(CommandId::DbExplorer, mainFrame::OnDbExplorer)
    EVT_MENU(CommandId::ServerOutput, mainFrame::OnServerOutput)
    EVT_MENU(CommandId::Apply, mainFrame::OnApplyOrRun)
    EVT_MENU(CommandId::Run, mainFrame::OnApplyOrRun)
    EVT_MENU(CommandId::Commit, mainFrame::OnCommit)
    EVT_MENU(CommandId::Rollback, mainFrame::OnRollback)
    EVT_MENU(CommandId::ChangePassword, mainFrame::OnChangePassword)
    EVT_MENU(CommandId::Reconnect, mainFrame::OnReconnect)
    EVT_MENU(CommandId::Disconnect, mainFrame::OnDisconnect)
    EVT_MENU(CommandId::ObjectCreate, mainFrame::OnObjectCommand)
    EVT_MENU_RANGE(CommandId::ObjectOpen, CommandId::ObjectExtractDdl, mainFrame::OnObjectCommand)
    EVT_MENU_RANGE(CommandId::ObjectCompile, CommandId::ObjectRefresh, mainFrame::OnObjectCommand)
    EVT_MENU_RANGE(CommandId::Debugger, CommandId::DebugAbort, mainFrame::OnCommandNotAvailable)
    EVT_MENU_RANGE(CommandId::ToggleBreakpoint, CommandId::DebuggerWindow, mainFrame::OnCommandNotAvailable)
    EVT_MENU_RANGE(CommandId::SessionAdmin, CommandId::CompileInvalid, mainFrame::OnCommandNotAvailable)
    EVT_MENU_RANGE(CommandId::QueryBuilder, CommandId::JobManager, mainFrame::OnCommandNotAvailable)
    EVT_MENU(CommandId::SqlPlus, mainFrame::OnSqlPlus)
    EVT_MENU_RANGE(CommandId::Tkprof, CommandId::FormatOptions, mainFrame::OnCommandNotAvailable)
    EVT_MENU(CommandId::HelpTopic, mainFrame::OnHelpTopic)
    EVT_MENU_RANGE(CommandId::DocumentationLink, CommandId::SupportLink, mainFrame::OnCommandNotAvailable)
    EVT_MENU(CommandId::About, mainFrame::OnCommandNotAvailable)
    EVT_MENU_RANGE(CommandId::ShowSessionToolBar, CommandId::ShowToolToolBar, mainFrame::OnToolbarToggle)

    EVT_AUINOTEBOOK_PAGE_CHANGED(CommandId::MainNotebook, mainFrame::OnSessionPageChanged)
    EVT_AUINOTEBOOK_PAGE_CLOSE(CommandId::SessionNotebook, mainFrame::OnPageClose)
    EVT_COMBOBOX(CommandId::SessionChooser, mainFrame::OnSessionSelected)
    EVT_UPDATE_UI_RANGE(CommandId::NewSql, CommandId::PrintPreview, mainFrame::OnUpdateFileCommands)
    EVT_UPDATE_UI_RANGE(CommandId::Undo, CommandId::DescribeAtCursor, mainFrame::OnUpdateEditCommands)
    EVT_UPDATE_UI_RANGE(CommandId::Find, CommandId::FindRecycleBin, mainFrame::OnUpdateSearchCommands)
    EVT_UPDATE_UI_RANGE(CommandId::DbExplorer, CommandId::Disconnect, mainFrame::OnUpdateSessionCommands)
    EVT_UPDATE_UI_RANGE(CommandId::Debugger, CommandId::DebuggerWindow, mainFrame::OnUpdateDebugCommands)
    EVT_UPDATE_UI_RANGE(6090, CommandId::CompileInvalid, mainFrame::OnUpdateDbaCommands)
    EVT_UPDATE_UI_RANGE(CommandId::QueryBuilder, CommandId::FormatOptions, mainFrame::OnUpdateToolCommands)
    EVT_CLOSE(mainFrame::OnClose)
    EVT_CHILD_FOCUS(mainFrame::OnChildFocus)
    EVT_RIGHT_DOWN(mainFrame::OnRightDown)
    EVT_TIMER(ID_STARTUP_TIMER, mainFrame::OnStartupTimer)
wxEND_EVENT_TABLE()

namespace {

// The kinds of window the focus is traced up to, in the order they are tested.
const std::initializer_list<const char*> kFocusKinds = {
    "caDbTree", "caSqlWindow", "caObjectPanel", "caDebugPanel", "caExplainPanel", "caPLSQLrun", "caInvalidObjects",
};

// The debug window's own run command, and the invalid-objects tool's compile command.
constexpr int kDebugPanelRun = 6999;
// Both values are used only through SendToWindow, so they never reach this frame's table.
constexpr int kInvalidObjectsCompile = 6001;

// Tests the ids from NewSql through SupportLink as a span, and HelpTopic, About and Preferences by
// name. This makes the three named ids count whether or not they lie inside that span.
bool IsMenuBarCommand(int id)
{
    return (id >= CommandId::NewSql && id <= CommandId::SupportLink) || id == CommandId::HelpTopic ||
           id == CommandId::About || id == CommandId::Preferences;
}

// Processes a command on the window alone: it must not come back up to the main window,
// where the same id means another command.
void SendToWindow(wxWindow* window, int id)
{
    wxCommandEvent command(wxEVT_MENU, id);
    command.SetEventObject(window);
    // Once the window's own handlers have seen the event, it does not climb to the window's
    // parents and reach this frame.
    command.StopPropagation();
    // Runs the window's handlers at once. The result is ignored, so an id the window does not
    // handle is dropped without notice.
    window->GetEventHandler()->ProcessEvent(command);
}

}  // namespace

bool mainFrame::TryBefore(wxEvent& event)
{
    // A command that a page's own toolbar or menu sent and left unhandled climbs up to
    // here, where the same number means another command: it ends here.
    if (event.GetEventType() == wxEVT_MENU && IsMenuBarCommand(event.GetId())) {
        // Only an event that climbed up from a child window has a propagation origin. A command
        // raised on the frame itself has none and is handled normally.
        wxEvtHandler* from = event.GetPropagatedFrom();
        // An origin that is one of the frame's own toolbars in m_toolBars passes on. Any other
        // origin, such as a page's toolbar, is consumed by returning true.
        if (from && std::find(std::begin(m_toolBars), std::end(m_toolBars), from) == std::end(m_toolBars))
            return true;
    }
    return wxFrame::TryBefore(event);
}

// Also false before the chooser exists.
bool mainFrame::HasSessions() const { return m_sessionChooser && m_sessionChooser->GetCount() > 0; }

// Yields the nearest window, starting at the focused one, whose kind is in kFocusKinds. Failing
// that, it yields the top-level window that ends the parent walk, or null when no window has
// focus.
wxWindow* mainFrame::GetFocusedPanel() const
{
    wxWindow* window = wxWindow::FindFocus();
    while (window && !window->IsTopLevel()) {
        // Only whether a kind matched matters here, not which one.
        if (WindowKind::First(window, kFocusKinds))
            return window;
        window = window->GetParent();
    }
    // Reached only with the top-level window or with null.
    return window;
}

void mainFrame::ReportDbError(const wxString& message)
{
    // Messages go to the output page named after the current session. With no selection, they go
    // to the "General" page.
    const wxString page = m_sessionChooser->GetStringSelection();
    Output::AddMessage(Output::Error, TimeStamped(message), page.empty() ? wxString("General") : page);
}

// Works out the check state a toggle command asks for, since the sender decides where the new
// state is kept.
bool mainFrame::RequestedCheck(const wxCommandEvent& event) const
{
    const int id = event.GetId();
    // A toolbar toggle has already flipped its tool, so the tool's state is the request.
    if (auto* bar = dynamic_cast<wxToolBar*>(event.GetEventObject()))
        return bar->GetToolState(id);
    wxMenuItem* item = GetMenuBar() ? GetMenuBar()->FindItem(id) : nullptr;
    // A missing menu bar or item counts as unchecked. For example, with the item checked, a key
    // binding returns false and the menu click returns true.
    const bool checked = item && item->IsChecked();
    // A key binding posts the command without touching the item: it asks for the other state.
    return dynamic_cast<wxMenu*>(event.GetEventObject()) ? checked : !checked;
}

void mainFrame::OnCommandNotAvailable(wxCommandEvent& event)
{
    wxMenuItem* item = GetMenuBar() ? GetMenuBar()->FindItem(event.GetId()) : nullptr;
    // Without a menu-bar item the message falls back to the id, so id 42 gives "Command 42". A
    // found item's label is used without its mnemonic and accelerator.
    caPageKinds::ReportUnavailable(item ? item->GetItemLabelText() : wxString::Format("Command %d", event.GetId()));
}

// Showing follows the requested state rather than a blind toggle, so the menu, tool and key stay
// in step.
void mainFrame::OnOutputWindow(wxCommandEvent& event) { ShowOutputPane(RequestedCheck(event)); }

// Close sends a close event, which the table routes to OnClose rather than destroying the window
// here.
void mainFrame::OnExit(wxCommandEvent&) { Close(); }

void mainFrame::OnOptions(wxCommandEvent&)
{
    // With no options instance, the command does nothing.
    if (caOptions* options = caOptions::Instance())
        options->ShowModal();
}

void mainFrame::OnApplyOrRun(wxCommandEvent& event)
{
    wxWindow* focused = GetFocusedPanel();
    // Apply serves only a focused object panel that is also an applicable page.
    if (event.GetId() == CommandId::Apply) {
        if (WindowKind::Is(focused, "caObjectPanel"))
            if (auto* page = dynamic_cast<caApplicablePage*>(focused))
                page->ApplyChanges();
        // Apply never falls through to the run path, even when nothing took it.
        return;
    }
    const char* kind =
        WindowKind::First(focused, {"caPLSQLrun", "caPLSQLeditor", "caSqlWindow", "caDebugPanel", "caInvalidObjects"});
    if (!kind)
        return;
    // The debug panel and the invalid-objects tool get their own ids instead of RunPage.
    // SendToWindow keeps those ids from reaching this frame, where they mean other commands.
    if (wxString(kind) == "caDebugPanel")
        SendToWindow(focused, kDebugPanelRun);
    else if (wxString(kind) == "caInvalidObjects")
        SendToWindow(focused, kInvalidObjectsCompile);
    else if (auto* page = dynamic_cast<caRunnablePage*>(focused))
        page->RunPage();
}

// Each Object-menu id is forwarded unchanged to the current session's schema browser tree, which
// decides what it does.
void mainFrame::OnObjectCommand(wxCommandEvent& event)
{
    const wxString session = m_sessionChooser->GetStringSelection();
    // With no current session the command is dropped without a message.
    if (session.empty())
        return;
    // A session whose tree is missing, or does not take object commands, gets the unavailable
    // message instead.
    if (auto* tree = dynamic_cast<caObjectCommandTarget*>(GetDbTree(session)))
        tree->ExecuteCommand(event.GetId());
    else
        caPageKinds::ReportUnavailable("The schema browser");
}
