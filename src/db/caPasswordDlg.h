// Asks for a new Oracle password, twice. It changes nothing itself: the caller shows it
// modally and, when it ends with OK (5100), changes the password its own way.
#pragma once
#include <wx/dialog.h>

class wxButton;
class wxStaticText;
class wxTextCtrl;

class caPasswordDlg : public wxDialog {
public:
    enum { ID_OLD_PASSWORD = 6000, ID_NEW_PASSWORD, ID_VERIFICATION };

    // A given current password hides the old-password row and fills it.
    caPasswordDlg(wxWindow* parent, wxWindowID id, const wxString& title, const wxString& currentPassword);

    wxString GetOldPassword() const;
    wxString GetNewPassword() const;

private:
    wxTextCtrl* m_oldPassword = nullptr;
    wxTextCtrl* m_newPassword = nullptr;
    wxStaticText* m_oldLabel = nullptr;
    wxTextCtrl* m_verification = nullptr;
    wxButton* m_ok = nullptr;
    wxString m_currentPassword;

    void CreateControls();
    void OnOk(wxCommandEvent& event);
    void OnUpdateOk(wxUpdateUIEvent& event);
};
