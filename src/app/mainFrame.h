// The program's only frame window: the menu bar, the toolbars with the session chooser,
// the main notebook of session pages, the schema browser panes and the Output pane, laid
// out by the pane manager; it carries every command to what serves it.
#pragma once
#include "app/api/CommandIds.h"
#include "app/api/caMainServices.h"
#include "app/services/caOptionsObserver.h"

#include <wx/aui/aui.h>
#include <wx/frame.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>

#include <functional>
#include <map>
#include <memory>

class MessageManager;
class ModalDialogTracker;
class TabCtrl;
class caDebuggerState;
class wxComboBox;
class wxFileConfig;
class wxHtmlHelpController;
class wxMenu;
class wxToolBar;

class mainFrame : public wxFrame, public caMainServices, public caOptionsObserver {
public:
    enum {
        ID_OUTPUT_WINDOW = CommandId::OutputWindow,
        ID_SESSION_CHOOSER = CommandId::SessionChooser,
        ID_MAIN_NOTEBOOK = CommandId::MainNotebook,
        ID_SESSION_NOTEBOOK = CommandId::SessionNotebook,
        ID_STARTUP_TIMER = CommandId::StartupTimer,
    };
    // The six toolbars, in the order they are built and docked.
    enum ToolBarIndex { SessionToolBar, SearchToolBar, FunctionToolBar, EditToolBar, ObjectToolBar, ToolToolBar,
                        ToolBarCount };

    mainFrame(wxWindow* parent, wxWindowID id, const wxString& title,
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
              long style = wxDEFAULT_FRAME_STYLE | wxSUNKEN_BORDER);
    ~mainFrame() override;

    // caMainServices
    wxFrame* GetFrame() override { return this; }
    wxAuiManager& GetPaneManager() override { return m_mgr; }
    caConnection* GetCurrentConnection() override;
    TabCtrl* GetCurrentTabCtrl() override;
    wxWindow* GetCurrentPanel() override;
    wxStyledTextCtrl* GetActiveEditor() override;
    void AddToolPanel(caPanelBase* panel) override;
    void AddObjectPanel(wxWindow* panel) override;
    void ShowOutputPane(bool show) override;
    void UpdateLayout() override;
    void MarkActiveTabModified() override;
    void FillSessionList(wxChoice* list) override;
    void SelectSessionPage(const wxString& name) override;
    void SetServerOutput(bool on) override;
    void ConfirmReconnect(caConnection* session) override;
    void ShowDebuggerPane(bool show) override;
    void ClearDebugMarkers() override;

    // Runs the login and opens the session it gives.
    void NewSession();
    // How NewSession logs on: the login dialog; tests put their own. Returns the previous one.
    using LoginRunner = std::function<std::unique_ptr<caConnection>(wxWindow* parent)>;
    static LoginRunner SetLoginRunner(LoginRunner login);
    // Opens the window side of a logged-on session: its chooser entry, schema browser
    // pane, document notebook with the first worksheet, and main-notebook page. The
    // session is owned by the main window from now on. Returns the session's notebook.
    TabCtrl* OpenSession(caConnection* session, const wxString& displayName);

    // True when at least one session is open.
    bool HasSessions() const;
    // The window of the program's own kinds that holds the keyboard focus (a schema
    // browser tree, worksheet, object panel, debug window, explain panel, PL/SQL runner or
    // invalid-objects tool), else the top-level window reached from it, or null.
    wxWindow* GetFocusedPanel() const;

    // Whether the session reads the DBA views: option 8, and the views answer.
    void ProbeDbaViews(caConnection* session);

    // caOptionsObserver: the options dialog was confirmed with changed options.
    void ProbeDbaViewsAll() override;
    void ApplyNlsDateFormatAll() override;
    void ShowNlsFormats(const wxString& dateFormat, const wxString& timeFormat) override;
    void SetFetchSizeAll(int size) override;
    void SetIdleLimit(int minutes) override;

    // The debugger controller, or null while no debug session exists.
    caDebuggerState* GetDebugger() const { return m_debugger; }
    void SetDebugger(caDebuggerState* debugger) { m_debugger = debugger; }

    wxAuiNotebook* GetMainNotebook() const { return m_mainNotebook; }
    wxComboBox* GetSessionChooser() const { return m_sessionChooser; }
    wxToolBar* GetToolBarAt(ToolBarIndex index) const { return m_toolBars[index]; }
    static wxString GetToolBarPaneName(ToolBarIndex index);
    MessageManager* GetOutput() const { return m_output; }
    wxHtmlHelpController* GetHelp() const { return m_help.get(); }
    bool IsHelpLoaded() const { return m_helpLoaded; }
    // The session's schema browser tree, or null.
    wxWindow* GetDbTree(const wxString& displayName) const;
    // The toolbar pop-up menu as it shows now: one check item per toolbar, checked while
    // its pane is shown. The caller owns it.
    wxMenu* CreateToolBarMenu();

    // Whether a saved pane description is one the pane manager can read.
    static bool IsPaneInfoText(const wxString& text);

protected:
    bool TryBefore(wxEvent& event) override;

private:
    static LoginRunner& Login();
    void CreateMenuBar();
    wxMenu* CreateEditMenu();
    wxMenu* CreateObjectMenu();
    void CreateToolBars();
    wxAuiNotebook* CreateMainNotebook();
    wxWindow* CreateDbTree(caConnection* session, const wxString& displayName);
    void CreateOutputPane();
    void CreateStatusFields();
    void LoadFrameIcon();
    // Applies the description saved under key to the pane; false when none or damaged.
    bool ApplySavedPane(wxAuiPaneInfo& pane, const wxString& key);
    // Checks the menu item and toggles the toolbar tools of a check command.
    void SetCommandCheck(int id, bool on);
    // The new state a check command asks for: the tool's when it came from a toolbar, the
    // menu item's when it came from the menu, otherwise the opposite of the current one.
    bool RequestedCheck(const wxCommandEvent& event) const;
    bool IsOutputToggled();
    void SaveLayout();

    // Enables or disables a command's item in one menu and, when given and it has such a
    // tool, its tool on one toolbar.
    void EnableCommand(int id, bool enable, wxMenu* menu, wxToolBar* bar = nullptr);
    void UpdateEditCommand(wxWindow* editor, int id);
    // The common report of a database error: the message, time-stamped, on the Output page
    // of the current session.
    void ReportDbError(const wxString& message);
    // Runs the operation on the current session, if any; a database error gets the common
    // report.
    void OnCurrentSession(const std::function<void(caConnection&)>& operation);
    // Whether the current session has unsaved pages the user has not agreed to drop; the
    // page at skipIndex is left out (-1: none).
    bool ConfirmSaveChanges(int skipIndex);
    // Stops the workers of every page of the notebook and of the schema browser tree.
    void StopSessionWorkers(TabCtrl* notebook, const wxString& displayName);
    void SelectChooserEntry(int index);
    // Refreshes tool 6044 and its menu item from the current session.
    void ShowServerOutputState();

    // Commands
    void OnCommandNotAvailable(wxCommandEvent& event);
    void OnExit(wxCommandEvent& event);
    void OnOutputWindow(wxCommandEvent& event);
    void OnOptions(wxCommandEvent& event);
    void OnNewSession(wxCommandEvent& event);
    void OnDbExplorer(wxCommandEvent& event);
    void OnServerOutput(wxCommandEvent& event);
    void OnApplyOrRun(wxCommandEvent& event);
    void OnCommit(wxCommandEvent& event);
    void OnRollback(wxCommandEvent& event);
    void OnChangePassword(wxCommandEvent& event);
    void OnReconnect(wxCommandEvent& event);
    void OnDisconnect(wxCommandEvent& event);
    void OnObjectCommand(wxCommandEvent& event);
    void OnSqlPlus(wxCommandEvent& event);
    void OnHelpTopic(wxCommandEvent& event);
    void OnToolbarToggle(wxCommandEvent& event);

    // Events
    void OnSessionSelected(wxCommandEvent& event);
    void OnSessionPageChanged(wxAuiNotebookEvent& event);
    void OnChildFocus(wxChildFocusEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnStartupTimer(wxTimerEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnPageClose(wxAuiNotebookEvent& event);

    // Command availability
    void OnUpdateFileCommands(wxUpdateUIEvent& event);
    void OnUpdateEditCommands(wxUpdateUIEvent& event);
    void OnUpdateSearchCommands(wxUpdateUIEvent& event);
    void OnUpdateSessionCommands(wxUpdateUIEvent& event);
    void OnUpdateObjectCommands(wxUpdateUIEvent& event);
    void OnUpdateDebugCommands(wxUpdateUIEvent& event);
    void OnUpdateDbaCommands(wxUpdateUIEvent& event);
    void OnUpdateToolCommands(wxUpdateUIEvent& event);

    wxAuiManager m_mgr;
    std::unique_ptr<wxHtmlHelpController> m_help;
    std::unique_ptr<ModalDialogTracker> m_modalDialogs;
    bool m_helpLoaded = false;
    long m_sessionNotebookStyle;
    wxAuiNotebook* m_mainNotebook = nullptr;
    wxMenu* m_fileMenu = nullptr;
    wxMenu* m_editMenu = nullptr;
    wxMenu* m_searchMenu = nullptr;
    wxMenu* m_viewMenu = nullptr;
    wxMenu* m_sessionMenu = nullptr;
    wxMenu* m_objectMenu = nullptr;
    wxMenu* m_debugMenu = nullptr;
    wxMenu* m_dbaMenu = nullptr;
    wxMenu* m_toolMenu = nullptr;
    wxMenu* m_helpMenu = nullptr;
    wxToolBar* m_toolBars[ToolBarCount] = {};
    wxComboBox* m_sessionChooser = nullptr;
    std::map<wxString, wxWindow*> m_dbTrees;
    std::unique_ptr<wxFileConfig> m_settings;
    MessageManager* m_output = nullptr;
    caDebuggerState* m_debugger = nullptr;
    wxStopWatch m_stopWatch;
    wxTimer m_startupTimer;
    caMainServices* m_previousServices = nullptr;

    wxDECLARE_EVENT_TABLE();
};
