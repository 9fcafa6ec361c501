// The change-password dialog: when OK may be pressed, and what the caller reads.
#include "db/caPasswordDlg.h"
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// A null old password leaves the old-password field untouched, as when that row is hidden.
struct Fields {
    const char* old;
    const char* fresh;
    const char* verification;
};

// Sets the fields, then runs the update-UI events of the dialog and all its children before
// reading whether OK is enabled.
bool OkEnabled(caPasswordDlg& dialog, const Fields& f)
{
    if (f.old)
        wxStaticCast(dialog.FindWindow(caPasswordDlg::ID_OLD_PASSWORD), wxTextCtrl)->SetValue(f.old);
    wxStaticCast(dialog.FindWindow(caPasswordDlg::ID_NEW_PASSWORD), wxTextCtrl)->SetValue(f.fresh);
    wxStaticCast(dialog.FindWindow(caPasswordDlg::ID_VERIFICATION), wxTextCtrl)->SetValue(f.verification);
    dialog.UpdateWindowUI(wxUPDATE_UI_RECURSE);
    return dialog.FindWindow(wxID_OK)->IsEnabled();
}

}  // namespace

TEST(caPasswordDlg, OkNeedsEveryFieldAndMatchingNewPasswords)
{
    // An empty last argument keeps the old-password row shown.
    caPasswordDlg dialog(nullptr, wxID_ANY, "Change Logon password for SCOTT@db(1)", wxString());
    EXPECT_FALSE(dialog.FindWindow(wxID_OK)->IsEnabled()) << "disabled when opened";
    EXPECT_TRUE(dialog.FindWindow(caPasswordDlg::ID_OLD_PASSWORD)->IsShown());
    EXPECT_EQ(dialog.GetTitle(), "Change Logon password for SCOTT@db(1)");
    const struct { Fields fields; bool enabled; } cases[] = {
        {{"", "lion", "lion"}, false},      // the old password is asked for too
        {{"tiger", "lion", "Lion"}, false}, // case counts
        {{"tiger", "lion", ""}, false},
        {{"tiger", "", ""}, false},
        {{"tiger", "lion", "lion"}, true},
    };
    // The cases run in turn on the same dialog, so the getters afterwards read the last case's
    // values, tiger and lion.
    for (const auto& c : cases)
        EXPECT_EQ(OkEnabled(dialog, c.fields), c.enabled) << c.fields.old << "/" << c.fields.fresh << "/" << c.fields.verification;
    EXPECT_EQ(dialog.GetOldPassword(), "tiger");
    EXPECT_EQ(dialog.GetNewPassword(), "lion");
}

TEST(caPasswordDlg, ExpiredPasswordHidesTheOldRow)
{
    // When an old password is given, its row is hidden and GetOldPassword returns the given text.
    caPasswordDlg dialog(nullptr, wxID_ANY, "You password has expired", "tiger");
    EXPECT_FALSE(dialog.FindWindow(caPasswordDlg::ID_OLD_PASSWORD)->IsShown());
    EXPECT_EQ(dialog.GetOldPassword(), "tiger");
    // Only the new password and its verification are filled; they must still match exactly in
    // case.
    EXPECT_FALSE(OkEnabled(dialog, {nullptr, "lion", "lioN"}));
    EXPECT_TRUE(OkEnabled(dialog, {nullptr, "lion", "lion"}));
    auto* cancel = dynamic_cast<wxButton*>(dialog.FindWindow(wxID_CANCEL));
    ASSERT_NE(cancel, nullptr);
    // Enter activates Cancel rather than OK.
    EXPECT_EQ(dialog.GetDefaultItem(), cancel) << "Enter activates Cancel";
    // All three fields, the hidden one included, are password fields.
    for (int id : {caPasswordDlg::ID_OLD_PASSWORD, caPasswordDlg::ID_NEW_PASSWORD, caPasswordDlg::ID_VERIFICATION})
        EXPECT_TRUE(dialog.FindWindow(id)->HasFlag(wxTE_PASSWORD)) << id;
}
