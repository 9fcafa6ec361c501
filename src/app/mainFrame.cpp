/*
 * Builds and tears down the main frame and serves the caMainServices calls the rest of the program
 * makes. The constructor installs the frame as the main services, opens the settings, builds the
 * Output pane first and then the menus, toolbars, options and status bar. It hides the main
 * notebook until a session exists and starts a one-shot timer that runs the first login from the
 * event loop. Each session is a chooser entry whose client data is the caConnection the frame
 * owns, a schema browser pane kept in m_dbTrees by display name, and a TabCtrl page in the main
 * notebook. Pane places are written to the settings group "/General" when the frame closes and
 * read back as panes are created.
 */
#include "app/mainFrame.h"

#include "app/MessageManager.h"
#include "app/ModalDialogTracker.h"
#include "app/ShellOptions.h"
#include "app/WindowKind.h"
#include "app/api/TabCtrl.h"
#include "app/api/caPageKinds.h"
#include "app/api/caPanelBase.h"
#include "app/api/caShellTargets.h"
#include "app/services/OutputMessages.h"
#include "app/services/Prefs.h"
#include "app/services/SettingsFile.h"
#include "app/services/TimeStamp.h"
#include "app/services/caOptions.h"
#include "db/caConnection.h"
#include "db/caLoginDlg.h"
#include "editor/TextCtrl.h"
#include "worksheet/caSqlWindow.h"

#include <wx/artprov.h>
#include <wx/combobox.h>
#include <wx/filename.h>
#include <wx/html/helpctrl.h>
#include <wx/stc/stc.h>
#include <wx/toolbar.h>
#include <wx/treebase.h>

namespace {

// The pane manager looks panes up by these names, and they are also the names stored inside the
// saved pane text.
const char* const kOutputPane = "Output";
const char* const kNotebookPane = "notebook_content";
const char* const kSessionToolBarPane = "sessionToolBar";
const char* const kDebuggerPane = "Debugger";

// Panes whose place is kept in group "/General" at close, under these keys.
struct SavedPane {
    const char* key;
    const char* pane;
};
// SaveLayout writes every entry that exists at close. CreateOutputPane reads back "AuiLayout" and
// OpenSession reads "notebook_content".
const SavedPane kSavedPanes[] = {
    {"AuiLayout", kOutputPane},
    {"Debugger", kDebuggerPane},
    {"SnippetLayout", "Code Snippet"},
    {"SessionToolBar", kSessionToolBarPane},
    {"searchToolBar", "searchToolBar"},
    {"funcToolBar", "funcToolBar"},
    {"editToolBar", "editToolBar"},
    {"objectToolBar", "objectToolBar"},
    {"toolToolBar", "toolToolBar"},
    {"notebook_content", kNotebookPane},
};

// Tabs on top, split, move, scroll buttons, window list, close button on the active tab.
const long kSessionNotebookStyle = wxAUI_NB_TOP | wxAUI_NB_TAB_SPLIT | wxAUI_NB_TAB_MOVE | wxAUI_NB_SCROLL_BUTTONS |
                                   wxAUI_NB_WINDOWLIST_BUTTON | wxAUI_NB_CLOSE_ON_ACTIVE_TAB;

// Where the program's own files lie: help/ and icons/ under SharePath.
wxString SharedFile(const wxString& folder, const wxString& name)
{
    // The folder goes between the shared path and the file name. For example, SharePath "/share"
    // with ("icons", "smallicon.png") gives "/share/icons/smallicon.png".
    wxFileName file(Prefs::Get("SharePath"), name);
    file.AppendDir(folder);
    return file.GetFullPath();
}

// The shell's readers of the few options it needed before the options store existed.
void ReadShellOptionsFromStore()
{
    // Each lambda calls caOptions when the option is asked for, so later option changes are seen.
    // This must run after caOptions::Instance() exists.
    ShellOptions::Reader reader;
    reader.getBool = [](int id) { return caOptions::GetBool(id); };
    reader.getInt = [](int id) { return caOptions::GetInt(id); };
    reader.nlsDateFormat = [] { return caOptions::GetNlsDateFormat(); };
    reader.nlsTimeFormat = [] { return caOptions::GetNlsTimeFormat(); };
    ShellOptions::SetReader(reader);
}

}  // namespace

mainFrame::mainFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                     const wxSize& size, long style)
    : wxFrame(parent, id, title, pos, size, style, "frame"),
      m_help(std::make_unique<wxHtmlHelpController>(wxHF_DEFAULT_STYLE, this)),
      m_modalDialogs(std::make_unique<ModalDialogTracker>()),
      m_sessionNotebookStyle(kSessionNotebookStyle),
      m_startupTimer(this, ID_STARTUP_TIMER)
{
    // The services that were in place before are kept, and the destructor restores them only while
    // this frame is still the one installed.
    m_previousServices = SetMainServices(this);
    // m_helpLoaded decides whether the login help viewer and OnHelpTopic use the help controller
    // at all.
    m_helpLoaded = m_help->Initialize(SharedFile("help", "BrevoltHelp"));
    m_settings.reset(OpenSettingsFile());
    // ApplySavedPane and CreateOutputPane read their keys relative to this group.
    m_settings->SetPath("/General");
    // The Output pane first, so that everything built after it can report there.
    m_output = new MessageManager(this);
    LoadFrameIcon();

    m_mgr.SetManagedWindow(this);
    m_mgr.SetFlags(wxAUI_MGR_DEFAULT | wxAUI_MGR_ALLOW_ACTIVE_PANE | wxAUI_MGR_TRANSPARENT_HINT);

    CreateMenuBar();
    CreateToolBars();
    // Creates the options store only when none exists yet, as a child window of this frame.
    if (!caOptions::Instance())
        new caOptions(this);
    caOptions::Instance()->SetObserver(this);
    ReadShellOptionsFromStore();
    caConnection::SetIdleLimit(caOptions::GetInt(OptionId::IdleCheckMinutes));
    // The lambda captures this, so the destructor clears the provider before anything is torn
    // down.
    SetActiveConnectionProvider([this] { return GetCurrentConnection(); });
    // Only the page argument is used; help is shown only when the help file loaded.
    caLogin::SetHelpViewer([this](const wxString&, const wxString& page) {
        if (m_helpLoaded)
            m_help->DisplaySection(page);
    });
    CreateStatusFields();
    m_mainNotebook = CreateMainNotebook();
    m_mgr.AddPane(m_mainNotebook, wxAuiPaneInfo().Name(kNotebookPane).CenterPane().PaneBorder(false));
    // Stays hidden until OpenSession shows it for the first session.
    m_mgr.GetPane(kNotebookPane).Hide();
    CreateOutputPane();
    m_mgr.Update();

    // One handler covers the whole ObjectFirst to ObjectLast range of command ids.
    Bind(wxEVT_UPDATE_UI, &mainFrame::OnUpdateObjectCommands, this, CommandId::ObjectFirst, CommandId::ObjectLast);
    // A one-shot 5 ms timer, so NewSession runs from the event loop after construction has
    // finished, not inside the constructor.
    m_startupTimer.StartOnce(5);
}

mainFrame::~mainFrame()
{
    // Keeps a pending start-up timer from calling NewSession on a frame that is being destroyed.
    m_startupTimer.Stop();
    // These callbacks capture this and must not outlive the frame.
    SetActiveConnectionProvider(nullptr);
    caLogin::SetHelpViewer({});
    // The options dialog is a child window and goes with this one.
    if (caOptions* options = caOptions::Instance())
        options->SetObserver(nullptr);
    // Workers stop first; then pages and browser trees go before their sessions: they may
    // still use their session while they close.
    if (m_mainNotebook)
        for (size_t i = 0; i < m_mainNotebook->GetPageCount(); ++i)
            StopSessionWorkers(dynamic_cast<TabCtrl*>(m_mainNotebook->GetPage(i)), m_mainNotebook->GetPageText(i));
    if (m_mainNotebook)
        m_mainNotebook->DeleteAllPages();
    // Each tree is detached from the pane manager before it is destroyed, so the manager holds no
    // pane for a dead window.
    for (auto& [name, tree] : m_dbTrees) {
        m_mgr.DetachPane(tree);
        tree->Destroy();
    }
    m_dbTrees.clear();
    // The chooser's client data are the sessions the frame owns, so each one is disconnected and
    // deleted here, after every window that used it is gone.
    for (unsigned i = 0; i < m_sessionChooser->GetCount(); ++i)
        if (auto* session = static_cast<caConnection*>(m_sessionChooser->GetClientData(i))) {
            session->disconnect();
            delete session;
        }
    // UnInit runs last, once no managed window is left.
    m_mgr.UnInit();
    if (GetMainServices() == this)
        SetMainServices(m_previousServices);
}

void mainFrame::LoadFrameIcon()
{
    const wxString path = SharedFile("icons", "smallicon.png");
    // A missing or unreadable icon file leaves the default frame icon.
    if (!wxFileName::FileExists(path))
        return;
    wxIcon icon;
    if (icon.LoadFile(path, wxBITMAP_TYPE_PNG))
        SetIcon(icon);
}

void mainFrame::CreateStatusFields()
{
    CreateStatusBar(3, wxSTB_SIZEGRIP, wxID_ANY, "statusBar");
    // Field 0 stretches and shows messages; fields 1 and 2 have fixed widths and hold the date and
    // time formats.
    const int widths[] = {-1, 100, 90};
    SetStatusWidths(3, widths);
    SetStatusText("Ready", 0);
    ShowNlsFormats(caOptions::GetNlsDateFormat(), caOptions::GetNlsTimeFormat());
}

void mainFrame::ShowNlsFormats(const wxString& dateFormat, const wxString& timeFormat)
{
    SetStatusText(dateFormat, 1);
    SetStatusText(timeFormat, 2);
}

void mainFrame::SetIdleLimit(int minutes) { caConnection::SetIdleLimit(minutes); }

wxAuiNotebook* mainFrame::CreateMainNotebook()
{
    const wxSize client = GetClientSize();
    // The pane manager lays the notebook out as the centre pane, so this position and size are
    // only initial.
    auto* notebook =
        new wxAuiNotebook(this, ID_MAIN_NOTEBOOK, wxPoint(client.x, client.y), wxSize(430, 200),
                          wxAUI_NB_TOP | wxAUI_NB_TAB_SPLIT | wxAUI_NB_TAB_MOVE | wxAUI_NB_SCROLL_BUTTONS);
    notebook->SetArtProvider(new wxAuiSimpleTabArt);
    return notebook;
}

void mainFrame::CreateOutputPane()
{
    m_mgr.AddPane(m_output, wxAuiPaneInfo()
                                .Name(kOutputPane)
                                .Caption(kOutputPane)
                                .BestSize(150, 50)
                                .MinSize(150, 50)
                                .Bottom()
                                .Layer(1)
                                .Position(1));
    bool showOutput = false;
    // Defaults to hidden when the settings have no ShowOutput key.
    m_settings->Read("ShowOutput", &showOutput, false);
    wxAuiPaneInfo& pane = m_mgr.GetPane(kOutputPane);
    ApplySavedPane(pane, "AuiLayout");
    SetCommandCheck(ID_OUTPUT_WINDOW, showOutput);
    // Runs after the saved place is loaded, so ShowOutput, not the saved pane text, decides
    // whether the pane is visible. The menu and tool check are set to match.
    pane.Show(showOutput);
}

bool mainFrame::IsPaneInfoText(const wxString& text)
{
    static const char* const keys[] = {"name",  "caption", "state", "dir",    "layer",  "row",
                                       "pos",   "prop",    "bestw", "besth",  "minw",   "minh",
                                       "maxw",  "maxh",    "floatx", "floaty", "floatw", "floath"};
    // Split as the pane manager does: at ";" (not at an escaped one), up to an empty part.
    wxString rest = text;
    // Escaped separators are swapped for control characters first, so "\;" inside a value does not
    // split a part.
    rest.Replace("\\|", "\a");
    rest.Replace("\\;", "\b");
    bool any = false;
    while (true) {
        // A part without "=" is taken whole as the key. For example, "name=Output;caption=Output;"
        // gives true: the trailing empty part ends the loop after two known keys.
        // "name=x;color=red" gives false at "color", and "" gives false because no key was seen.
        const wxString part = rest.BeforeFirst(';');
        rest = rest.AfterFirst(';');
        wxString key = part.BeforeFirst('=');
        key.MakeLower().Trim(true).Trim(false);
        if (key.empty())
            return any;
        if (std::find(std::begin(keys), std::end(keys), key) == std::end(keys))
            return false;
        any = true;
    }
}

bool mainFrame::ApplySavedPane(wxAuiPaneInfo& pane, const wxString& key)
{
    wxString text;
    m_settings->Read(key, &text, wxEmptyString);
    // No saved text is the ordinary first-run case and reports nothing.
    if (text.empty())
        return false;
    if (!IsPaneInfoText(text)) {
        Output::AddMessage(Output::Information,
                           TimeStamped(wxString::Format("The saved place of the pane %s in %s is damaged; "
                                                        "the pane keeps its default place.",
                                                        pane.name, key)));
        return false;
    }
    // Only text that passed the key check reaches LoadPaneInfo.
    m_mgr.LoadPaneInfo(text, pane);
    return true;
}

void mainFrame::SetCommandCheck(int id, bool on)
{
    // Only a checkable menu item is checked. Toolbars that were not built, or lack the tool, are
    // skipped.
    if (wxMenuBar* menus = GetMenuBar())
        if (wxMenuItem* item = menus->FindItem(id); item && item->IsCheckable())
            item->Check(on);
    for (wxToolBar* bar : m_toolBars)
        if (bar && bar->FindById(id))
            bar->ToggleTool(id, on);
}

bool mainFrame::IsOutputToggled()
{
    wxToolBar* bar = m_toolBars[FunctionToolBar];
    // The Function toolbar's tool state counts first, and pane visibility is used only when that
    // toolbar does not exist.
    return bar ? bar->GetToolState(ID_OUTPUT_WINDOW) : m_mgr.GetPane(kOutputPane).IsShown();
}

caConnection* mainFrame::GetCurrentConnection()
{
    const int selected = m_sessionChooser->GetSelection();
    // The chooser's selection is the current session. With no session selected there is none.
    return selected == wxNOT_FOUND ? nullptr : static_cast<caConnection*>(m_sessionChooser->GetClientData(selected));
}

TabCtrl* mainFrame::GetCurrentTabCtrl()
{
    if (!m_mainNotebook || m_mainNotebook->GetPageCount() == 0)
        return nullptr;
    const int selected = m_mainNotebook->GetSelection();
    // The main notebook's pages are session TabCtrls; a page of another class gives null.
    return selected == wxNOT_FOUND ? nullptr : dynamic_cast<TabCtrl*>(m_mainNotebook->GetPage(selected));
}

wxWindow* mainFrame::GetCurrentPanel()
{
    TabCtrl* notebook = GetCurrentTabCtrl();
    if (!notebook || notebook->GetPageCount() == 0)
        return nullptr;
    const int selected = notebook->GetSelection();
    return selected == wxNOT_FOUND ? nullptr : notebook->GetPage(selected);
}

wxStyledTextCtrl* mainFrame::GetActiveEditor()
{
    auto* page = dynamic_cast<caDocumentPage*>(GetCurrentPanel());
    // Null unless the page is a caDocumentPage whose editor is a wxStyledTextCtrl.
    return page ? dynamic_cast<wxStyledTextCtrl*>(page->GetEditor()) : nullptr;
}

void mainFrame::AddToolPanel(caPanelBase* panel)
{
    // With no session notebook to take the panel, it is destroyed so that it does not linger as a
    // stray child of its parent.
    if (TabCtrl* notebook = GetCurrentTabCtrl())
        notebook->AddToolPanel(panel);
    else if (panel)
        panel->Destroy();
}

void mainFrame::AddObjectPanel(wxWindow* panel)
{
    if (TabCtrl* notebook = GetCurrentTabCtrl())
        notebook->AddObjectPanel(panel);
    else if (panel)
        panel->Destroy();
}

void mainFrame::ShowOutputPane(bool show)
{
    wxAuiPaneInfo& pane = m_mgr.GetPane(kOutputPane);
    if (!pane.IsOk())
        return;
    // Checks both the pane and the tool, so a tool that disagrees with the pane also triggers a
    // relayout. The check and show state are set either way.
    const bool changed = pane.IsShown() != show || IsOutputToggled() != show;
    SetCommandCheck(ID_OUTPUT_WINDOW, show);
    pane.Show(show);
    if (changed)
        m_mgr.Update();
}

void mainFrame::UpdateLayout() { m_mgr.Update(); }

void mainFrame::ShowDebuggerPane(bool show)
{
    wxAuiPaneInfo& pane = m_mgr.GetPane(kDebuggerPane);
    if (!pane.IsOk())
        return;
    pane.Show(show);
    // The layout is always updated, even when the pane's state did not change.
    m_mgr.Update();
}

void mainFrame::ClearDebugMarkers()
{
    TabCtrl* notebook = GetCurrentTabCtrl();
    if (!notebook)
        return;
    // Only the current session's notebook is searched, and only pages that WindowKind::First
    // matches against the two editor class names.
    for (size_t i = 0; i < notebook->GetPageCount(); ++i) {
        wxWindow* page = notebook->GetPage(i);
        if (!WindowKind::First(page, {"caPLSQLeditor", "caTriggerPanel"}))
            continue;
        auto* document = dynamic_cast<caDocumentPage*>(page);
        if (auto* editor = document ? dynamic_cast<TextCtrl*>(document->GetEditor()) : nullptr)
            editor->ClearBreakpoints();
    }
}

void mainFrame::MarkActiveTabModified()
{
    if (TabCtrl* notebook = GetCurrentTabCtrl(); notebook && notebook->MarkCurrentModified())
        notebook->Refresh();
}

wxWindow* mainFrame::GetDbTree(const wxString& displayName) const
{
    auto it = m_dbTrees.find(displayName);
    return it == m_dbTrees.end() ? nullptr : it->second;
}

wxWindow* mainFrame::CreateDbTree(caConnection* session, const wxString& displayName)
{
    const caPageKinds::DbTreeFactory& create = caPageKinds::DbTree();
    if (!create) {
        caPageKinds::ReportUnavailable("The schema browser");
        return nullptr;
    }
    // The tree gets the fixed id 1000 and a 360 by 450 initial size.
    wxWindow* tree = create(session, this, 1000, wxPoint(0, 0), wxSize(360, 450), wxNO_BORDER | wxTR_HAS_BUTTONS);
    if (tree)
        m_dbTrees[displayName] = tree;
    return tree;
}

TabCtrl* mainFrame::OpenSession(caConnection* session, const wxString& displayName)
{
    m_sessionChooser->Append(displayName, session);
    // Selecting the new entry makes it the current session, which SetServerOutput and
    // ProbeDbaViews below act on.
    m_sessionChooser->SetSelection(m_sessionChooser->GetCount() - 1);

    if (wxWindow* tree = CreateDbTree(session, displayName)) {
        wxAuiPaneInfo pane;
        pane.Name(displayName).Caption(displayName).Left().Layer(1).Position(1).PinButton(true).CloseButton(true)
            .MaximizeButton(true);
        // The saved place was stored under the name "DbExplore" (see SaveLayout), so its name and
        // caption are set back to this session's.
        if (ApplySavedPane(pane, "DbExplore"))
            pane.Caption(displayName).Name(displayName);
        m_mgr.AddPane(tree, pane);
    }

    auto* notebook = new TabCtrl(session, m_mainNotebook, ID_SESSION_NOTEBOOK, m_sessionNotebookStyle);
    notebook->OpenSqlEditor();
    // The page is added already selected, so GetCurrentTabCtrl now returns this notebook.
    m_mainNotebook->AddPage(notebook, displayName, true,
                            wxArtProvider::GetBitmap(wxART_HARDDISK, wxART_OTHER, wxSize(16, 16)));

    wxAuiPaneInfo& content = m_mgr.GetPane(kNotebookPane);
    content.Show();
    // Shown again after loading, because the saved text may carry a hidden state.
    if (ApplySavedPane(content, kNotebookPane))
        content.Show();

    // The new session is the current one: server output as the options want it, the
    // dictionary views it may read, and its client library in the status bar.
    SetServerOutput(caOptions::GetBool(OptionId::DbmsOutputOnByDefault));
    ProbeDbaViews(session);
    UpdateLayout();
    // A null session still gets its panes and pages but no client version in the status bar.
    if (session)
        SetStatusText(wxString::Format("Client version: %i", session->GetClientVersion()), 0);
    return notebook;
}

void mainFrame::OnStartupTimer(wxTimerEvent& event)
{
    // Skips the login when the frame is already being deleted, for example after a close that came
    // before the timer fired.
    if (!IsBeingDeleted())
        NewSession();
    event.Skip();
}

void mainFrame::SaveLayout()
{
    m_settings->SetPath("/General");
    // Panes that do not exist, such as a debugger pane never created, are skipped.
    for (const SavedPane& saved : kSavedPanes) {
        const wxAuiPaneInfo& pane = m_mgr.GetPane(saved.pane);
        if (pane.IsOk())
            m_settings->Write(saved.key, m_mgr.SavePaneInfo(pane));
    }
    m_settings->Write("ShowOutput", IsOutputToggled());
    // Only the selected session's browser pane is kept, and only while it is shown.
    const int selected = m_sessionChooser->GetSelection();
    if (selected != wxNOT_FOUND) {
        wxAuiPaneInfo& browser = m_mgr.GetPane(m_sessionChooser->GetString(selected));
        if (browser.IsOk() && browser.IsShown()) {
            // Renamed so that any later session finds it under "DbExplore". Its best size is taken
            // from the window so the restored pane keeps its current size.
            browser.Name("DbExplore").Caption("DbExplore");
            if (browser.window)
                browser.BestSize(browser.window->GetSize());
            m_settings->Write("DbExplore", m_mgr.SavePaneInfo(browser));
        }
    }
    // Written to disk now rather than when the settings object is destroyed.
    m_settings->Flush();
}

void mainFrame::OnClose(wxCloseEvent& event)
{
    // A close asked for while a dialog runs modally (the login at start-up, when the
    // desktop session ends) cancels the dialog first and closes once it has returned.
    if (event.CanVeto() && m_modalDialogs->AnyRunning()) {
        event.Veto();
        // The frame closes again through CallAfter, once the cancelled dialogs have returned and
        // the event loop is running again.
        m_modalDialogs->CancelAll([this] { CallAfter([this] { Close(); }); });
        return;
    }
    // Every session in turn asks about its changed pages; a refusal keeps the program open.
    if (event.CanVeto())
        for (size_t i = 0; i < m_mainNotebook->GetPageCount(); ++i) {
            // ConfirmSaveChanges works on the current session, so each session page is selected in
            // turn before it is asked. A close that cannot be vetoed skips all prompts.
            m_mainNotebook->SetSelection(i);
            if (!ConfirmSaveChanges(-1)) {
                event.Veto();
                return;
            }
        }
    // Closing before the loop has run the start-up timer: no login comes after.
    m_startupTimer.Stop();
    SaveLayout();
    // Skipping lets the default handling destroy the frame.
    event.Skip();
}

void mainFrame::OnPageClose(wxAuiNotebookEvent& event)
{
    // A worksheet whose changed text the user wants kept, and could not save, stays open.
    auto* notebook = dynamic_cast<wxAuiNotebook*>(event.GetEventObject());
    const int index = event.GetSelection();
    wxWindow* page = notebook && index >= 0 && size_t(index) < notebook->GetPageCount() ? notebook->GetPage(index)
                                                                                          : nullptr;
    // Only worksheet pages can stop a close; every other page closes without asking.
    if (auto* sheet = dynamic_cast<caSqlWindow*>(page); sheet && !sheet->ConfirmSave()) {
        event.Veto();
        return;
    }
    event.Skip();
}

void mainFrame::OnHelpTopic(wxCommandEvent&)
{
    if (!m_helpLoaded) {
        // Reports the path of the .hhp file it expected under the shared help folder.
        Output::AddMessage(Output::Error, TimeStamped(wxString::Format("The help file %s cannot be found.",
                                                                       SharedFile("help", "BrevoltHelp.hhp"))));
        return;
    }
    TabCtrl* notebook = GetCurrentTabCtrl();
    const wxString page = notebook ? notebook->GetHelpPage() : wxString();
    // Opens the contents when there is no current session notebook or it names no help page.
    if (page.empty())
        m_help->DisplayContents();
    else
        m_help->DisplaySection(page);
}
