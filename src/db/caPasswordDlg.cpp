/*
 * Builds the password dialog's controls and keeps its OK button disabled until the old-password
 * field is filled and the new password and its verification are non-empty and equal. The
 * constructor creates the window, builds the controls, hides the old-password row when a current
 * password was given, and then binds OK's handlers. The old-password field is prefilled with that
 * password, so the hidden row still meets the check. OK ends the modal loop with wxID_OK, and the
 * caller then reads the fields through the two getters.
 */
#include "db/caPasswordDlg.h"
#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

caPasswordDlg::caPasswordDlg(wxWindow* parent, wxWindowID id, const wxString& title, const wxString& currentPassword)
    : m_currentPassword(currentPassword)
{
    Create(parent, id, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "dialog");
    CreateControls();
    // CreateControls must run first: it fills the old field from m_currentPassword, which is set
    // in the initializer list.
    if (!m_currentPassword.empty()) {
        m_oldLabel->Hide();
        m_oldPassword->Hide();
    }
    m_ok->Bind(wxEVT_BUTTON, &caPasswordDlg::OnOk, this);
    // OK is disabled at creation; UI-update events re-run this check and enable it once the fields
    // qualify.
    m_ok->Bind(wxEVT_UPDATE_UI, &caPasswordDlg::OnUpdateOk, this);
    // The row is hidden before fitting, so the dialog is sized without it.
    GetSizer()->Fit(this);
    GetSizer()->SetSizeHints(this);
    Centre();
}

void caPasswordDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxFlexGridSizer(2, wxSize(5, 5));
    grid->AddGrowableCol(1);

    const wxSize fieldSize(200, -1);
    m_oldPassword = new wxTextCtrl(this, ID_OLD_PASSWORD, m_currentPassword, wxDefaultPosition, fieldSize, wxTE_PASSWORD);
    m_newPassword = new wxTextCtrl(this, ID_NEW_PASSWORD, wxString(), wxDefaultPosition, fieldSize, wxTE_PASSWORD);
    m_oldLabel = new wxStaticText(this, wxID_STATIC, _("Old Password"));
    m_verification = new wxTextCtrl(this, ID_VERIFICATION, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_PASSWORD);

    const int flags = wxALIGN_CENTER_VERTICAL | wxALL;
    grid->Add(m_oldLabel, 0, flags, 5);
    grid->Add(m_oldPassword, 1, flags | wxEXPAND, 5);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("New Password")), 0, flags, 5);
    grid->Add(m_newPassword, 1, flags | wxEXPAND, 5);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("Verification")), 0, flags, 5);
    grid->Add(m_verification, 1, flags | wxEXPAND, 5);
    top->Add(grid, 1, wxEXPAND | wxALL, 5);
    top->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND | wxLEFT | wxRIGHT, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer(1);
    m_ok = new wxButton(this, wxID_OK, _("&OK"));
    m_ok->Disable();
    auto* cancel = new wxButton(this, wxID_CANCEL, _("&Cancel"));
    // Cancel, not OK, is the default button.
    cancel->SetDefault();
    buttons->Add(m_ok, 0, wxALL, 5);
    buttons->Add(cancel, 0, wxALL, 5);
    top->Add(buttons, 0, wxEXPAND | wxALL, 5);
    SetSizer(top);
}

wxString caPasswordDlg::GetOldPassword() const { return m_oldPassword->GetValue(); }

wxString caPasswordDlg::GetNewPassword() const { return m_newPassword->GetValue(); }

void caPasswordDlg::OnOk(wxCommandEvent&) { EndModal(wxID_OK); }

void caPasswordDlg::OnUpdateOk(wxUpdateUIEvent& event)
{
    const wxString fresh = m_newPassword->GetValue();
    // For example, old "x" with new and verification both "abc" enables OK; an empty old field or
    // "abc" against "abd" keeps it disabled.
    event.Enable(!m_oldPassword->GetValue().empty() && !fresh.empty() && !m_verification->GetValue().empty() &&
                 fresh == m_verification->GetValue());
}
