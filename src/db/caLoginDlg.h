// The login dialog through which every session is opened: a saved login from the list,
// a user with a net service alias of the chosen Oracle client, or a direct host, port and
// SID or service name. OK logs on; the dialog ends only with a session or with Cancel.
#pragma once
#include "db/caOracleHomes.h"

#include <wx/dialog.h>

#include <functional>
#include <memory>

class caAutoComboBox;
class caConnection;
class caReportList;
class wxCheckBox;
class wxComboBox;
class wxListEvent;
class wxStatusBar;
class wxTextCtrl;

class caLogin : public wxDialog {
public:
    enum {
        ID_LOGIN_LIST = 6000,
        ID_BYPASS = 6001,
        ID_DELETE_LOGIN = 6002,
        ID_ORACLE_HOME = 6003,
        ID_SQLNET_EDITOR = 6005,
        ID_TNS_EDITOR = 6006,
    };
    // Columns of the saved-logins list.
    enum { COL_USER, COL_DATABASE, COL_TIME, COL_CONNECT_AS, COL_PASSWORD, COL_PORT };

    caLogin(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
            const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE);
    ~caLogin() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                long style);

    // The session the last successful OK made, or null; TakeConnection hands it over.
    caConnection* GetConnection() const { return m_connection.get(); }
    std::unique_ptr<caConnection> TakeConnection();

    // Shows the dialog for a new session: the logged-on session, or null after Cancel.
    static std::unique_ptr<caConnection> RunForNewSession(wxWindow* parent);

    // The Oracle client chosen by the first logon attempt of this run (its chooser text);
    // empty before. The client library is loaded once, so the choice holds for the run.
    static wxString GetChosenHome();
    static void ResetChosenHome();

    // Help: shows a section, then a page (installed by the main window).
    using HelpViewer = std::function<void(const wxString& section, const wxString& page)>;
    static void SetHelpViewer(HelpViewer viewer);
    // The tnsnames.ora editor on a file; true when it ended with OK. Without one the
    // "TnsNames Editor" button is disabled.
    using TnsEditor = std::function<bool(wxWindow* parent, const wxString& path)>;
    static void SetTnsEditor(TnsEditor editor);

    // Full path of "tnsnames.ora" or "sqlnet.ora" for the chosen client, empty when there
    // is none; shows the client in the status bar.
    wxString GetTnsFilePath(const wxString& fileName);
    // Fills the alias box with the aliases of the chosen client's tnsnames.ora.
    void RefreshTnsAliases();

private:
    void PrepareEnvironment();
    void CreateControls();
    void GetOracleHomes();
    void ReadLogins();
    void SaveLogins(long leaveOut);
    void RememberLogin();
    void EnableDirectFields(bool direct);
    void ShowError(const wxString& message);
    void Warn(const wxString& message, wxWindow* field);

    void OnOk(wxCommandEvent& event);
    void OnLoginActivated(wxListEvent& event);
    void OnLoginSelected(wxListEvent& event);
    void OnColumnBeginDrag(wxListEvent& event);
    void OnLoginRightClick(wxListEvent& event);
    void OnDeleteLogin(wxCommandEvent& event);
    void OnBypassToggled(wxCommandEvent& event);
    void OnOracleHomeSelected(wxCommandEvent& event);
    void OnSqlnetEditor(wxCommandEvent& event);
    void OnTnsNamesEditor(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);

    caReportList* m_logins = nullptr;
    wxTextCtrl* m_user = nullptr;
    wxTextCtrl* m_password = nullptr;
    caAutoComboBox* m_alias = nullptr;
    wxCheckBox* m_bypass = nullptr;
    wxComboBox* m_host = nullptr;
    wxComboBox* m_port = nullptr;
    wxTextCtrl* m_sid = nullptr;
    wxCheckBox* m_service = nullptr;
    wxCheckBox* m_savePassword = nullptr;
    wxComboBox* m_mode = nullptr;
    wxComboBox* m_oracleHome = nullptr;
    wxStatusBar* m_statusBar = nullptr;
    std::vector<caOracleClient> m_clients;  // by position in the Oracle home chooser
    std::unique_ptr<caConnection> m_connection;

    wxDECLARE_CLASS(caLogin);
    wxDECLARE_EVENT_TABLE();
};
