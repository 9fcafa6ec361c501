// The login dialog on a fake machine and the local database: validation, logon, saved
// logins, the chosen client and the editor buttons.
#include "app/services/Prefs.h"
#include "app/services/ProcessLauncher.h"
#include "app/services/caOptionsValues.h"
#include "caOracleHomesFixture.h"
#include "db/caConnection.h"
#include "db/caLoginDlg.h"
#include "db/caSavedLogins.h"
#include "platform/caReportList.h"
#include "platform/localdb/LocalBackend.h"
#include "support/DialogAnswerer.h"
#include "support/FakeDriver.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include <fstream>
#include <iterator>

using logintest::FakeMachine;
using testsupport::DialogAnswerer;

namespace {

// Reads the whole file as raw bytes; a missing or unreadable file gives an empty string, since the
// stream then yields no characters.
std::string Bytes(const wxString& path)
{
    std::ifstream in(path.fn_str(), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Typed access to the dialog's fields.
struct Fields {
    // Holds only a reference, so the dialog must outlive every Fields built on it.
    explicit Fields(caLogin& dialog) : dialog(dialog) {}
    template <class T>
    T* Get(const char* name) const
    {
        // Searches the dialog's windows by name; a missing name records a failure but carries on,
        // and a window of another type comes back as null from the dynamic_cast.
        wxWindow* window = wxWindow::FindWindowByName(name, &dialog);
        EXPECT_NE(window, nullptr) << name;
        return dynamic_cast<T*>(window);
    }
    wxTextCtrl* User() const { return Get<wxTextCtrl>("user"); }
    wxTextCtrl* Password() const { return Get<wxTextCtrl>("password"); }
    wxComboBox* Alias() const { return Get<wxComboBox>("Auto Text Control"); }
    wxCheckBox* Bypass() const { return Get<wxCheckBox>("bypass"); }
    wxComboBox* Host() const { return Get<wxComboBox>("host"); }
    wxComboBox* Port() const { return Get<wxComboBox>("port"); }
    wxTextCtrl* Sid() const { return Get<wxTextCtrl>("sid"); }
    wxCheckBox* Service() const { return Get<wxCheckBox>("service"); }
    wxCheckBox* SavePassword() const { return Get<wxCheckBox>("savePassword"); }
    wxComboBox* Mode() const { return Get<wxComboBox>("mode"); }
    wxComboBox* Home() const { return Get<wxComboBox>("oracleHome"); }
    caReportList* Logins() const { return Get<caReportList>("listCtrl"); }
    wxStatusBar* Status() const { return Get<wxStatusBar>("statusBar"); }

    // wxCheckBox::SetValue sends no event, so the toggle event is built and processed by hand;
    // without it the dialog's handler would never switch between the alias field and the host
    // fields.
    void SetBypass(bool on) const
    {
        Bypass()->SetValue(on);
        wxCommandEvent toggled(wxEVT_CHECKBOX, caLogin::ID_BYPASS);
        toggled.SetInt(on);
        toggled.SetEventObject(Bypass());
        Bypass()->GetEventHandler()->ProcessEvent(toggled);
    }
    // Runs the OK button's handler as a click would, which validates, logs on and may show message
    // boxes through the answerer.
    void Ok() const
    {
        wxCommandEvent press(wxEVT_BUTTON, wxID_OK);
        dialog.GetEventHandler()->ProcessEvent(press);
    }
    // Setting the item state sends no event either; the handler gets the row from m_itemIndex, so
    // that is set on the event as well.
    void SelectRow(long row) const
    {
        Logins()->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        wxListEvent selected(wxEVT_LIST_ITEM_SELECTED, caLogin::ID_LOGIN_LIST);
        selected.m_itemIndex = row;
        selected.SetEventObject(Logins());
        Logins()->GetEventHandler()->ProcessEvent(selected);
    }
    std::vector<wxString> Row(long row) const
    {
        std::vector<wxString> cells;
        for (int column = 0; column < Logins()->GetColumnCount(); ++column)
            cells.push_back(Logins()->GetItemText(row, column));
        return cells;
    }
    void AliasLogon(const wxString& user, const wxString& password, const wxString& alias) const
    {
        User()->SetValue(user);
        Password()->SetValue(password);
        Alias()->SetValue(alias);
        Ok();
    }

    caLogin& dialog;
};

// Each test runs against a fake machine with its own config folder: the constructor points
// ConfigPath there and the destructor puts back the old value. Members start in declaration order,
// so machine exists before config asks it for a folder.
class caLoginDlgTest : public ::testing::Test {
protected:
    FakeMachine machine;
    DialogAnswerer answers;
    wxString savedConfig = Prefs::Get("ConfigPath");
    wxString config = machine.Folder("config");

    caLoginDlgTest()
    {
        Prefs::Set("ConfigPath", config);
        // The chosen client outlives a dialog, as the wrong-password test shows, so it is cleared
        // before and after each test to keep tests apart.
        caLogin::ResetChosenHome();
        localdb::RegisterLocalBackend();
    }
    ~caLoginDlgTest() override
    {
        caLogin::ResetChosenHome();
        // Hooks installed by a test capture its locals by reference, so they are removed before
        // those locals are gone.
        caLogin::SetHelpViewer(nullptr);
        caLogin::SetTnsEditor(nullptr);
        Prefs::Set("ConfigPath", savedConfig);
    }

    // Saved logins live under Config inside the redirected config folder.
    wxString LoginFile() const { return config + "/Config/login.xml"; }
    std::vector<caSavedLogin> SavedRows() const { return caSavedLogins::Read(LoginFile()).rows; }
};

}  // namespace

// Each case breaks one more rule than the checks before it can pass, so the expected message shows
// which check runs first; for example an empty user wins over an empty password.
TEST_F(caLoginDlgTest, ValidationMessagesComeInOrderAndKeepTheDialogOpen)
{
    caLogin dialog(nullptr, wxID_ANY, "Login");
    Fields f(dialog);
    struct Case {
        const char* user;
        const char* password;
        const char* alias;
        bool bypass;
        const char* host;
        const char* port;
        const char* sid;
        const char* message;
    } cases[] = {
        {"", "", "", false, "", "", "", "Please Enter Login User"},
        {"", "x", "db", false, "h", "1", "s", "Please Enter Login User"},
        {"scott", "", "db", false, "", "", "", "Please Enter Password"},
        {"scott", "x", "", false, "h", "1", "s", "Please Enter Tns"},
        {"scott", "x", "", true, "", "1521", "s", "Please Enter Host"},
        {"scott", "x", "", true, "h", "", "s", "Please Enter Port"},
        {"scott", "x", "", true, "h", "1521", "", "Please Enter SID/Service"},
        // A direct logon checks its own fields, whatever the disabled alias box holds.
        {"scott", "x", "local:demo", true, "", "1521", "s", "Please Enter Host"},
    };
    size_t shown = 0;
    for (const Case& c : cases) {
        f.User()->SetValue(c.user);
        f.Password()->SetValue(c.password);
        f.Alias()->SetValue(c.alias);
        f.SetBypass(c.bypass);
        f.Host()->SetValue(c.host);
        f.Port()->SetValue(c.port);
        f.Sid()->SetValue(c.sid);
        // The message box is modal, so its answer is queued before OK is pressed; each press must
        // show exactly one more box, with no session and no wxID_OK result.
        answers.QueueResult(wxID_OK);
        f.Ok();
        ASSERT_EQ(answers.Shown().size(), ++shown) << c.message;
        EXPECT_EQ(answers.Shown().back().message, c.message);
        EXPECT_EQ(answers.Shown().back().title, "Message");
        EXPECT_EQ(dialog.GetConnection(), nullptr);
        EXPECT_NE(dialog.GetReturnCode(), wxID_OK);
    }
}

// RunForNewSession shows the dialog modally; the queued callback plays the user, checks the start
// state of a fresh configuration and returns the dialog's own result as the modal result.
TEST_F(caLoginDlgTest, NewUserLogsOnToTheDemoDatabaseAndTheLoginIsSaved)
{
    answers.Queue([](wxDialog* shown) {
        caLogin* dialog = dynamic_cast<caLogin*>(shown);
        EXPECT_NE(dialog, nullptr);
        if (!dialog)
            return int(wxID_CANCEL);
        Fields f(*dialog);
        EXPECT_EQ(dialog->GetTitle(), "Login");
        EXPECT_EQ(f.Home()->GetCount(), 1u);
        EXPECT_EQ(f.Home()->GetStringSelection(), "Local database");
        EXPECT_EQ(f.Alias()->GetCount(), 1u);
        EXPECT_EQ(f.Alias()->GetString(0), "local:demo");
        EXPECT_EQ(f.Mode()->GetValue(), "Normal");
        EXPECT_TRUE(f.SavePassword()->GetValue());
        EXPECT_FALSE(f.Host()->IsEnabled());
        f.AliasLogon("scott", "tiger", "local:demo");
        return dialog->GetReturnCode();
    });
    // The display name numbers sessions from the counter: with 4 sessions before, this one shows
    // as SCOTT@local:demo(5).
    const int before = caConnection::GetSessionCounter();
    {
        std::unique_ptr<caConnection> session = caLogin::RunForNewSession(nullptr);
        ASSERT_NE(session, nullptr);
        EXPECT_EQ(session->GetUser(), "SCOTT") << "the session gets the name in upper case";
        EXPECT_EQ(session->GetDatabase(), "local:demo");
        EXPECT_EQ(session->GetDisplayName(), wxString::Format("SCOTT@local:demo(%d)", before + 1));
        EXPECT_EQ(caLogin::GetChosenHome(), "Local database");
    }
    EXPECT_EQ(answers.Shown().size(), 1u) << "only the login dialog itself";
    // The reloaded row below shows the password, yet the file holds no plain "tiger", so it is
    // stored in another form.
    EXPECT_EQ(Bytes(LoginFile()).find("tiger"), std::string::npos);

    caLogin second(nullptr, wxID_ANY, "Login");
    Fields f(second);
    ASSERT_EQ(f.Logins()->GetItemCount(), 1);
    const std::vector<wxString> row = f.Row(0);
    EXPECT_EQ(row[caLogin::COL_USER], "scott") << "the saved row keeps the name as typed";
    EXPECT_EQ(row[caLogin::COL_DATABASE], "local:demo");
    EXPECT_FALSE(row[caLogin::COL_TIME].empty());
    EXPECT_EQ(row[caLogin::COL_CONNECT_AS], "Normal");
    EXPECT_EQ(row[caLogin::COL_PASSWORD], "tiger");
    EXPECT_EQ(row[caLogin::COL_PORT], "");
    EXPECT_FALSE(f.Home()->IsEnabled()) << "the client is fixed for the run";

    // Selecting the row copies its fields back into the form and leaves alias mode on.
    f.SelectRow(0);
    EXPECT_EQ(f.User()->GetValue(), "scott");
    EXPECT_EQ(f.Password()->GetValue(), "tiger");
    EXPECT_EQ(f.Alias()->GetValue(), "local:demo");
    EXPECT_FALSE(f.Bypass()->GetValue());
    EXPECT_TRUE(f.Alias()->IsEnabled());

    // The same user in upper case updates the row; without "Save Password" its password goes.
    f.User()->SetValue("SCOTT");
    // Logging on as SCOTT matches the saved scott row instead of adding one, keeps the name first
    // typed and drops the stored password.
    f.SavePassword()->SetValue(false);
    f.Ok();
    ASSERT_NE(second.GetConnection(), nullptr);
    const std::vector<caSavedLogin> saved = SavedRows();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].user, "scott");
    EXPECT_EQ(saved[0].password, "");
}

// A server error goes to an Error box while the dialog stays usable; the client is fixed even
// though the logon failed, and nothing is saved.
TEST_F(caLoginDlgTest, WrongPasswordShowsTheServerErrorAndFixesTheClient)
{
    {
        caLogin dialog(nullptr, wxID_ANY, "Login");
        Fields f(dialog);
        answers.QueueResult(wxID_OK);
        f.AliasLogon("scott", "lion", "local:demo");
        ASSERT_EQ(answers.Shown().size(), 1u);
        EXPECT_TRUE(answers.Shown()[0].message.StartsWith("ORA-01017")) << answers.Shown()[0].message;
        EXPECT_EQ(answers.Shown()[0].title, "Error");
        EXPECT_EQ(dialog.GetConnection(), nullptr);
        EXPECT_NE(dialog.GetReturnCode(), wxID_OK) << "the dialog stays open";
        EXPECT_FALSE(f.Home()->IsEnabled());
        EXPECT_EQ(caLogin::GetChosenHome(), "Local database");
        EXPECT_FALSE(wxFileName::FileExists(LoginFile())) << "a failed logon is not saved";

        // Only the password changes; pressing OK again logs on from the same dialog, and the fixed
        // client carries over to the next dialog.
        f.Password()->SetValue("tiger");
        f.Ok();
        EXPECT_NE(dialog.GetConnection(), nullptr) << "another try on the same dialog";
    }
    caLogin second(nullptr, wxID_ANY, "Login");
    EXPECT_FALSE(Fields(second).Home()->IsEnabled());
    EXPECT_EQ(Fields(second).Home()->GetStringSelection(), "Local database");
}

TEST_F(caLoginDlgTest, DirectLogonWithServiceNameRoundTrips)
{
    // Registers a fake driver under dbdriver::kDefaultPrefix for the length of this test, so the
    // direct logon below reaches it.
    testsupport::FakeDriver oracle(dbdriver::kDefaultPrefix);
    oracle.AllowUnscripted();
    {
        caLogin dialog(nullptr, wxID_ANY, "Login");
        Fields f(dialog);
        f.User()->SetValue("hr");
        f.Password()->SetValue("secret");
        // Bypass switches the form to direct logon: the alias box is disabled and the host fields
        // enabled.
        f.SetBypass(true);
        EXPECT_FALSE(f.Alias()->IsEnabled());
        EXPECT_TRUE(f.Host()->IsEnabled());
        f.Host()->SetValue("h");
        f.Port()->SetValue("1522");
        f.Sid()->SetValue("s");
        f.Service()->SetValue(true);
        f.Mode()->SetStringSelection("SYSDBA");
        f.Ok();
        ASSERT_NE(dialog.GetConnection(), nullptr);
        // With Service checked, the SID field becomes SERVICE_NAME in a descriptor built from host
        // h and port 1522.
        EXPECT_EQ(dialog.GetConnection()->GetDatabase(),
                  "(DESCRIPTION=(ADDRESS=(PROTOCOL=TCP)(HOST=h)(PORT=1522))(CONNECT_DATA=(SERVICE_NAME=s)))");
        EXPECT_EQ(dialog.GetConnection()->GetMode(), 1) << "SYSDBA";
    }
    const std::vector<caSavedLogin> saved = SavedRows();
    ASSERT_EQ(saved.size(), 1u);
    // The saved row packs the direct settings into the database and port columns; selecting it
    // below restores host, port, SID and the Service box from them.
    EXPECT_EQ(saved[0].database, "s:h");
    EXPECT_EQ(saved[0].port, "1522:1");
    EXPECT_EQ(saved[0].connectAs, "SYSDBA");

    caLogin second(nullptr, wxID_ANY, "Login");
    Fields f(second);
    f.SelectRow(0);
    EXPECT_TRUE(f.Bypass()->GetValue());
    EXPECT_EQ(f.Host()->GetValue(), "h");
    EXPECT_EQ(f.Port()->GetValue(), "1522");
    EXPECT_EQ(f.Sid()->GetValue(), "s");
    EXPECT_TRUE(f.Service()->GetValue());
    EXPECT_TRUE(f.Host()->IsEnabled());
    EXPECT_FALSE(f.Alias()->IsEnabled());
    EXPECT_EQ(f.Mode()->GetValue(), "SYSDBA");
    EXPECT_EQ(f.Password()->GetValue(), "secret");
}

// Two rows are written straight to the file. Dragging the password column is vetoed so it stays
// hidden, the port column may be dragged, and the delete command removes the selected row from
// both the list and the file.
TEST_F(caLoginDlgTest, ListCommandsDeleteAndKeepThePasswordColumnHidden)
{
    ASSERT_TRUE(caSavedLogins::Write(LoginFile(),
                                     {{"a", "local:demo", "", "Normal", "pa", ""}, {"b", "local:demo", "", "Normal", "", ""}},
                                     nullptr));
    caLogin dialog(nullptr, wxID_ANY, "Login");
    Fields f(dialog);
    ASSERT_EQ(f.Logins()->GetItemCount(), 2);

    for (int column : {caLogin::COL_PASSWORD, caLogin::COL_PORT}) {
        wxListEvent drag(wxEVT_LIST_COL_BEGIN_DRAG, caLogin::ID_LOGIN_LIST);
        drag.m_col = column;
        drag.SetEventObject(f.Logins());
        f.Logins()->GetEventHandler()->ProcessEvent(drag);
        EXPECT_EQ(drag.IsAllowed(), column != caLogin::COL_PASSWORD) << column;
    }

    f.SelectRow(0);
    wxCommandEvent remove(wxEVT_MENU, caLogin::ID_DELETE_LOGIN);
    dialog.GetEventHandler()->ProcessEvent(remove);
    ASSERT_EQ(f.Logins()->GetItemCount(), 1);
    EXPECT_EQ(f.Row(0)[caLogin::COL_USER], "b");
    ASSERT_EQ(SavedRows().size(), 1u);
    EXPECT_EQ(SavedRows()[0].user, "b");
}

TEST_F(caLoginDlgTest, DamagedSavedLoginsAreReportedWithoutStoppingTheLogon)
{
    // A file of 64 equal bytes cannot be read as saved logins; building the dialog reports that
    // once in an Error box and leaves the list empty.
    machine.File("config/Config/login.xml", std::string(64, '\x5A'));
    answers.QueueResult(wxID_OK);
    caLogin dialog(nullptr, wxID_ANY, "Login");
    Fields f(dialog);
    ASSERT_EQ(answers.Shown().size(), 1u);
    EXPECT_EQ(answers.Shown()[0].title, "Error");
    EXPECT_EQ(f.Logins()->GetItemCount(), 0);

    // The logon still works, shows no new box, and its save replaces the damaged file with one
    // that reads back as one row.
    f.AliasLogon("scott", "tiger", "local:demo");
    ASSERT_NE(dialog.GetConnection(), nullptr);
    EXPECT_EQ(answers.Shown().size(), 1u);
    ASSERT_EQ(SavedRows().size(), 1u) << "the next logon writes a readable file";
}

// A fake client library first on PATH decides the default client, its tnsnames.ora fills the alias
// box, and the editor and help buttons go through hooks so nothing real starts.
TEST_F(caLoginDlgTest, ClientChoiceDrivesAliasesAndEditors)
{
    const wxString ic = machine.ClientLibrary("opt/ic", "19.1");
    machine.File("opt/ic/network/admin/tnsnames.ora", "PROD = (x)\nTEST = (y)\n");
    const wxString sqlnet = machine.File("opt/ic/network/admin/sqlnet.ora", "");
    machine.fake->variables["PATH"] = ic + ":/usr/bin";
    machine.fake->variables["EDITOR"] = "gedit --new-window";

    std::vector<ProcessLauncher::Arguments> started;
    // Every process start is recorded and reported as started; the old backend is put back at the
    // end.
    ProcessLauncher::Backend previous = ProcessLauncher::SetBackend(
        {[&](const ProcessLauncher::Arguments& args, const std::optional<wxString>&) {
             started.push_back(args);
             return true;
         },
         nullptr});
    std::vector<wxString> help;
    caLogin::SetHelpViewer([&](const wxString& section, const wxString& page) { help = {section, page}; });
    std::vector<wxString> edited;
    caLogin::SetTnsEditor([&](wxWindow*, const wxString& path) {
        edited.push_back(path);
        return true;
    });

    caLogin dialog(nullptr, wxID_ANY, "Login");
    Fields f(dialog);
    ASSERT_EQ(f.Home()->GetCount(), 2u);
    EXPECT_EQ(f.Home()->GetStringSelection(), "Instant Client - 19.1") << "first on PATH";
    EXPECT_EQ(f.Status()->GetStatusText(), ic);
    ASSERT_EQ(f.Alias()->GetCount(), 2u);
    EXPECT_EQ(f.Alias()->GetString(1), "TEST");

    auto press = [&](int id) {
        wxCommandEvent event(wxEVT_BUTTON, id);
        dialog.GetEventHandler()->ProcessEvent(event);
    };
    press(caLogin::ID_SQLNET_EDITOR);
    ASSERT_EQ(started.size(), 1u);
    // The EDITOR value is split at spaces into program and arguments, and the sqlnet.ora path is
    // added as the last argument.
    EXPECT_EQ(started[0], (ProcessLauncher::Arguments{"gedit", "--new-window", sqlnet}));
    press(caLogin::ID_TNS_EDITOR);
    // The tnsnames.ora button goes to the editor hook with the path under the client's
    // network/admin folder.
    EXPECT_EQ(edited, std::vector<wxString>{ic + "/network/admin/tnsnames.ora"});
    press(wxID_HELP);
    EXPECT_EQ(help, (std::vector<wxString>{"Functions", "brevolt_connect.htm"}));

    // SetSelection sends no event, so the choice event is sent by hand; the alias box then lists
    // only the local database.
    f.Home()->SetSelection(1);
    wxCommandEvent picked(wxEVT_COMBOBOX, caLogin::ID_ORACLE_HOME);
    f.Home()->GetEventHandler()->ProcessEvent(picked);
    ASSERT_EQ(f.Alias()->GetCount(), 1u);
    EXPECT_EQ(f.Alias()->GetString(0), "local:demo");
    press(caLogin::ID_SQLNET_EDITOR);
    EXPECT_EQ(started.size(), 1u) << "the local database has no sqlnet.ora: nothing starts";

    machine.fake->variables.erase("EDITOR");
    // This time no event follows the selection, yet the first client's sqlnet.ora opens, so the
    // button reads the box's current selection; with EDITOR unset it falls back to xdg-open.
    f.Home()->SetSelection(0);
    press(caLogin::ID_SQLNET_EDITOR);
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[1], (ProcessLauncher::Arguments{"xdg-open", sqlnet}));
    ProcessLauncher::SetBackend(previous);
}

// Options naming a client library and a tnsnames folder reach the environment when a dialog is
// built: PATH gets the library's folder in front just once across two dialogs, and TNS_ADMIN names
// the folder.
TEST_F(caLoginDlgTest, ClientOptionsSetTnsAdminAndPathBeforeTheFirstLogon)
{
    // The current options are kept so they can be published again at the end, and the new set
    // starts as a copy of them.
    const std::shared_ptr<const caOptionsValues> saved = caOptionsValuesStore::Current();
    auto values = std::make_shared<caOptionsValues>(*saved);
    values->SetText(OptionId::OciLibrary, "/opt/ic/libclntsh.so");
    values->SetText(OptionId::TnsNamesDir, machine.Folder("tns"));
    values->Finish();
    caOptionsValuesStore::Publish(values);
    machine.fake->variables["PATH"] = "/usr/bin";
    {
        caLogin first(nullptr, wxID_ANY, "Login");
        caLogin second(nullptr, wxID_ANY, "Login");
        EXPECT_EQ(machine.fake->GetEnv("PATH"), "/opt/ic:/usr/bin") << "put in front once";
        EXPECT_EQ(machine.fake->GetEnv("TNS_ADMIN"), machine.dir.Path() + "/tns");
        EXPECT_FALSE(Fields(first).Home()->IsEnabled()) << "the library option decides the client";
    }
    caOptionsValuesStore::Publish(saved);
}
