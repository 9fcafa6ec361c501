// The main window's services for the folders below the shell: they reach the current
// session, its document notebook and the main window's panes through this interface,
// never through the main window's own header.
#pragma once

class caConnection;
class caPanelBase;
class TabCtrl;
class wxAuiManager;
class wxChoice;
class wxFrame;
class wxString;
class wxStyledTextCtrl;
class wxWindow;

class caMainServices {
public:
    virtual ~caMainServices() = default;

    // The main window itself (parent of modal dialogs) and its pane manager.
    virtual wxFrame* GetFrame() = 0;
    virtual wxAuiManager& GetPaneManager() = 0;

    // The session selected in the session chooser, or null.
    virtual caConnection* GetCurrentConnection() = 0;
    // The document notebook of the current session, or null without a session.
    virtual TabCtrl* GetCurrentTabCtrl() = 0;
    // The selected page of the current session's notebook, or null.
    virtual wxWindow* GetCurrentPanel() = 0;
    // The text editor of that page, or null.
    virtual wxStyledTextCtrl* GetActiveEditor() = 0;

    // Add a panel as a new, selected page of the current session's notebook; without a
    // session the panel is destroyed.
    virtual void AddToolPanel(caPanelBase* panel) = 0;
    virtual void AddObjectPanel(wxWindow* panel) = 0;

    // Shows or hides the Output pane, keeping the Output Window command's check in step.
    virtual void ShowOutputPane(bool show) = 0;
    // Commits pending pane changes.
    virtual void UpdateLayout() = 0;
    // Puts the modified mark on the selected page's caption, once.
    virtual void MarkActiveTabModified() = 0;

    // The services below do nothing unless the main window provides them (stand-ins in
    // tests need not).

    // Appends every open session to the list, in chooser order, with its display name and
    // its session as client data, and selects the first.
    virtual void FillSessionList(wxChoice* list) {}
    // Selects the session page of that display name; the chooser follows.
    virtual void SelectSessionPage(const wxString& name) {}
    // Switches server output of the current session and keeps the command's check in step.
    virtual void SetServerOutput(bool on) {}
    // Tells the user that the session is lost and, when they agree, logs it on again.
    virtual void ConfirmReconnect(caConnection* session) {}
    // Shows or hides the "Debugger" pane.
    virtual void ShowDebuggerPane(bool show) {}
    // Removes the breakpoint markers from the editors of the current session's pages.
    virtual void ClearDebugMarkers() {}
};

// The main window's services, or null when there is no main window (tests, shutdown).
caMainServices* GetMainServices();
// Installs the services (the main window, or a test's fake); returns the previous ones.
caMainServices* SetMainServices(caMainServices* services);
