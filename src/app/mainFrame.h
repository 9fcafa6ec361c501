// The program's only frame window: the main notebook of session pages, the session
// chooser, the schema browser panes and the Output pane, laid out by the pane manager.
#pragma once
#include "app/api/caMainServices.h"

#include <wx/aui/aui.h>
#include <wx/frame.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>

#include <map>
#include <memory>

class MessageManager;
class TabCtrl;
class wxComboBox;
class wxFileConfig;
class wxHtmlHelpController;
class wxToolBar;

class mainFrame : public wxFrame, public caMainServices {
public:
    enum {
        ID_OUTPUT_WINDOW = 6037,
        ID_SESSION_CHOOSER = 6109,
        ID_MAIN_NOTEBOOK = 6110,
        ID_SESSION_NOTEBOOK = 6111,
        ID_STARTUP_TIMER = 6122,
    };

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

    // Runs the login and opens the session it gives.
    void NewSession();
    // Opens the window side of a logged-on session: its chooser entry, schema browser
    // pane, document notebook with the first worksheet, and main-notebook page. The
    // session is owned by the main window from now on. Returns the session's notebook.
    TabCtrl* OpenSession(caConnection* session, const wxString& displayName);

    wxAuiNotebook* GetMainNotebook() const { return m_mainNotebook; }
    wxComboBox* GetSessionChooser() const { return m_sessionChooser; }
    MessageManager* GetOutput() const { return m_output; }
    wxHtmlHelpController* GetHelp() const { return m_help.get(); }
    bool IsHelpLoaded() const { return m_helpLoaded; }
    // The session's schema browser tree, or null.
    wxWindow* GetDbTree(const wxString& displayName) const;

    // Whether a saved pane description is one the pane manager can read.
    static bool IsPaneInfoText(const wxString& text);

private:
    wxAuiNotebook* CreateMainNotebook();
    wxWindow* CreateDbTree(caConnection* session, const wxString& displayName);
    void CreateSessionToolBar();
    void CreateOutputPane();
    void CreateStatusFields();
    void LoadFrameIcon();
    // Applies the description saved under key to the pane; false when none or damaged.
    bool ApplySavedPane(wxAuiPaneInfo& pane, const wxString& key);
    // Checks the menu item and toggles the toolbar tools of a check command.
    void SetCommandCheck(int id, bool on);
    bool IsOutputToggled();
    void SaveLayout();

    void OnStartupTimer(wxTimerEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnHelpTopic(wxCommandEvent& event);

    wxAuiManager m_mgr;
    std::unique_ptr<wxHtmlHelpController> m_help;
    bool m_helpLoaded = false;
    long m_sessionNotebookStyle;
    wxAuiNotebook* m_mainNotebook = nullptr;
    wxToolBar* m_sessionToolBar = nullptr;
    wxComboBox* m_sessionChooser = nullptr;
    std::map<wxString, wxWindow*> m_dbTrees;
    std::unique_ptr<wxFileConfig> m_settings;
    MessageManager* m_output = nullptr;
    wxStopWatch m_stopWatch;
    wxTimer m_startupTimer;
    caMainServices* m_previousServices = nullptr;

    wxDECLARE_EVENT_TABLE();
};
