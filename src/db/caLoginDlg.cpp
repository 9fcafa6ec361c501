/*
 * A modal logon dialog that lists saved logins and logs on through a TNS alias or a direct host,
 * port and SID or service name. On success the caller takes the new caConnection through
 * TakeConnection or RunForNewSession. Create prepares the process environment, builds the
 * controls, finds the client homes and fills the alias list from the selected home's tnsnames.ora,
 * then reads the saved logins. Selecting a row fills the fields; OK checks them, logs on, records
 * the login in the list and rewrites the saved file. The chosen home at file scope is shared by
 * every dialog, and the help viewer and TNS editor are callbacks installed from outside.
 */
#include "db/caLoginDlg.h"

#include "app/services/ProcessLauncher.h"
#include "app/services/caOptions.h"
#include "db/caConnection.h"
#include "db/caDbTrace.h"
#include "db/caOracleEnvironment.h"
#include "db/caSavedLogins.h"
#include "db/caTnsNames.h"
#include "platform/caAutoComboBox.h"
#include "platform/caReportList.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/cmdline.h>
#include <wx/combobox.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

wxIMPLEMENT_CLASS(caLogin, wxDialog);

wxBEGIN_EVENT_TABLE(caLogin, wxDialog)
    EVT_BUTTON(wxID_OK, caLogin::OnOk)
    EVT_LIST_ITEM_ACTIVATED(caLogin::ID_LOGIN_LIST, caLogin::OnLoginActivated)
    EVT_LIST_ITEM_SELECTED(caLogin::ID_LOGIN_LIST, caLogin::OnLoginSelected)
    EVT_LIST_COL_BEGIN_DRAG(caLogin::ID_LOGIN_LIST, caLogin::OnColumnBeginDrag)
    EVT_LIST_ITEM_RIGHT_CLICK(caLogin::ID_LOGIN_LIST, caLogin::OnLoginRightClick)
    EVT_MENU(caLogin::ID_DELETE_LOGIN, caLogin::OnDeleteLogin)
    EVT_CHECKBOX(caLogin::ID_BYPASS, caLogin::OnBypassToggled)
    EVT_COMBOBOX(caLogin::ID_ORACLE_HOME, caLogin::OnOracleHomeSelected)
    EVT_BUTTON(caLogin::ID_SQLNET_EDITOR, caLogin::OnSqlnetEditor)
    EVT_BUTTON(caLogin::ID_TNS_EDITOR, caLogin::OnTnsNamesEditor)
    EVT_BUTTON(wxID_HELP, caLogin::OnHelp)
    EVT_MENU(wxID_HELP, caLogin::OnHelp)
wxEND_EVENT_TABLE()

namespace {

// Empty until the first logon attempt, then the home's text for the rest of the process unless
// ResetChosenHome clears it.
wxString g_chosenHome;
// Empty callbacks mean Help does nothing and the TNS editor button is disabled.
caLogin::HelpViewer g_helpViewer;
caLogin::TnsEditor g_tnsEditor;

// The index of each text equals the mode that SessionMode returns for it.
const char* kModes[] = {"Normal", "SYSDBA", "SYSOPER"};

// The driver's session mode of a "Connect As" text.
int SessionMode(const wxString& text)
{
    if (text == "SYSDBA")
        return 1;
    if (text == "SYSOPER")
        return 2;
    // "Normal" and any text it does not know log on in default mode 0.
    return 0;
}

// The text editor of the options, else $VISUAL, $EDITOR, else the desktop's opener.
std::vector<wxString> EditorCommand(const caOracleEnvironment& env)
{
    // A configured editor is used as one word, without splitting.
    const wxString program = caOptions::GetString(OptionId::TextEditor);
    if (!program.empty())
        return {program};
    for (const char* variable : {"VISUAL", "EDITOR"}) {
        // A variable is split like a Unix shell line, so "myedit --wait" becomes two words and the
        // file path is added after them.
        const wxArrayString words = wxCmdLineParser::ConvertStringToArgs(env.GetEnv(variable), wxCMD_LINE_SPLIT_UNIX);
        if (!words.empty())
            return std::vector<wxString>(words.begin(), words.end());
    }
    // Reached only when both variables are unset or hold no words.
    return {"xdg-open"};
}

}  // namespace

caLogin::caLogin(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                 long style)
{
    Create(parent, id, title, pos, size, style);
    // F1 sends wxID_HELP, which the event table routes to OnHelp as a menu event.
    wxAcceleratorEntry help(wxACCEL_NORMAL, WXK_F1, wxID_HELP);
    SetAcceleratorTable(wxAcceleratorTable(1, &help));
}

caLogin::~caLogin() = default;

bool caLogin::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                     long style)
{
    // Keeps command events from the dialog's controls inside the dialog instead of letting them
    // reach the parent window.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    if (!wxDialog::Create(parent, id, title, pos, size, style, "dialog"))
        return false;
    // The environment is prepared again by each dialog until a home has been chosen; the check on
    // the PATH prefix keeps this from prepending the folder twice.
    if (g_chosenHome.empty())
        PrepareEnvironment();
    CreateControls();
    // Must follow CreateControls, because it fills m_logins.
    ReadLogins();
    // FindString matches case-sensitively. A home that is no longer listed keeps the discovered
    // preselection, and the aliases are reloaded only when the selection really changes.
    if (!g_chosenHome.empty()) {
        const int chosen = m_oracleHome->FindString(g_chosenHome, true);
        if (chosen != wxNOT_FOUND && chosen != m_oracleHome->GetSelection()) {
            m_oracleHome->SetSelection(chosen);
            RefreshTnsAliases();
        }
        m_oracleHome->Disable();
    }
    // A configured client library folder fixes the client, so the home box is disabled even before
    // any logon attempt.
    if (!caOptions::GetOciLibraryDir().empty())
        m_oracleHome->Disable();
    GetSizer()->Fit(this);
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

void caLogin::PrepareEnvironment()
{
    caOracleEnvironment& env = caOracleEnvironment::Current();
    const wxString tnsFolder = caOptions::GetString(OptionId::TnsNamesDir);
    if (!tnsFolder.empty())
        env.SetEnv("TNS_ADMIN", tnsFolder);
    // The client's own programs (sqlplus, tnsping) live beside its library.
    const wxString libraryFolder = caOptions::GetOciLibraryDir();
    const wxString path = env.GetEnv("PATH");
    // Skips when the folder or PATH is empty, or when PATH already starts with the folder.
    // Example: folder /opt/ic and PATH /usr/bin give /opt/ic:/usr/bin.
    if (libraryFolder.empty() || path.empty() || path.StartsWith(libraryFolder + ":"))
        return;
    const wxString newPath = libraryFolder + ":" + path;
    DbTrace(newPath);
    DbTrace(env.SetEnv("PATH", newPath) ? "Set PATH succefully" : "Set PATH error");
}

void caLogin::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* body = new wxBoxSizer(wxHORIZONTAL);
    top->Add(body, 1, wxEXPAND | wxALL, 5);

    auto* left = new wxBoxSizer(wxVERTICAL);
    m_logins = new caReportList(this, ID_LOGIN_LIST, wxDefaultPosition, wxDefaultSize,
                                wxLC_REPORT | wxLC_SINGLE_SEL | wxSUNKEN_BORDER, "listCtrl");
    // Column widths are counted in widths of the letter H.
    const int letter = m_logins->GetTextExtent("H").x;
    const struct {
        const char* caption;
        int letters;
    } columns[] = {{"User Name", 10}, {"Database", 20}, {"Time", 15}, {"Connect As", 15}, {"password", 0}, {"Port", 0}};
    int listWidth = 0;
    for (const auto& column : columns) {
        m_logins->AppendColumn(column.caption, wxLIST_FORMAT_LEFT, column.letters * letter);
        listWidth += column.letters * letter;
    }
    m_logins->SetColumnType(COL_TIME, "DATE");
    // The minimum size is the sum of the column widths plus 4 by 20 lines of text.
    m_logins->SetMinSize(wxSize(listWidth + 4, 20 * GetCharHeight()));
    left->Add(m_logins, 1, wxEXPAND);
    m_statusBar = new wxStatusBar(this, wxID_ANY, wxSTB_SHOW_TIPS | wxSTB_ELLIPSIZE_END | wxFULL_REPAINT_ON_RESIZE,
                                  "statusBar");
    m_statusBar->SetFieldsCount(1);
    left->Add(m_statusBar, 0, wxEXPAND);
    body->Add(left, 1, wxEXPAND | wxRIGHT, 5);

    auto* right = new wxBoxSizer(wxVERTICAL);
    auto* logOn = new wxStaticBoxSizer(wxVERTICAL, this, "Log on");
    wxWindow* box = logOn->GetStaticBox();
    // Ten rows by two columns, one row for each addRow call below; only the field column grows.
    auto* grid = new wxFlexGridSizer(10, 2, 2, 5);
    grid->AddGrowableCol(1);
    auto addRow = [&](const char* label, wxWindow* field) {
        // An empty label puts a spacer in the label column, so that each field stays in the second
        // column.
        if (*label)
            grid->Add(new wxStaticText(box, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
        else
            grid->AddSpacer(0);
        grid->Add(field, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL);
    };
    m_user = new wxTextCtrl(box, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "user");
    m_password = new wxTextCtrl(box, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_PASSWORD,
                                wxDefaultValidator, "password");
    m_alias = new caAutoComboBox(box, wxID_ANY, wxString(), wxDefaultPosition, wxSize(200, -1), wxArrayString(),
                                 wxCB_DROPDOWN, wxDefaultValidator, "Auto Text Control");
    m_bypass = new wxCheckBox(box, ID_BYPASS, "Bypass tnsname.ora", wxDefaultPosition, wxDefaultSize, 0,
                              wxDefaultValidator, "bypass");
    m_host = new wxComboBox(box, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxArrayString(),
                            wxCB_DROPDOWN, wxDefaultValidator, "host");
    m_port = new wxComboBox(box, wxID_ANY, "1521", wxDefaultPosition, wxDefaultSize, wxArrayString(), wxCB_DROPDOWN,
                            wxDefaultValidator, "port");
    m_sid = new wxTextCtrl(box, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "sid");
    m_service = new wxCheckBox(box, wxID_ANY, "Use Service instead of SID", wxDefaultPosition, wxDefaultSize, 0,
                               wxDefaultValidator, "service");
    m_savePassword = new wxCheckBox(box, wxID_ANY, "Save Password", wxDefaultPosition, wxDefaultSize, 0,
                                    wxDefaultValidator, "savePassword");
    m_savePassword->SetValue(true);
    m_mode = new wxComboBox(box, wxID_ANY, kModes[0], wxDefaultPosition, wxDefaultSize,
                            wxArrayString(WXSIZEOF(kModes), kModes), wxCB_READONLY, wxDefaultValidator, "mode");
    addRow("User:", m_user);
    addRow("Password:", m_password);
    addRow("Tns:", m_alias);
    addRow("", m_bypass);
    addRow("Host:", m_host);
    addRow("TCP Port:", m_port);
    addRow("SID:", m_sid);
    addRow("", m_service);
    addRow("", m_savePassword);
    addRow("Mode:", m_mode);
    logOn->Add(grid, 1, wxEXPAND | wxALL, 5);
    right->Add(logOn, 0, wxEXPAND);
    // The dialog starts in alias mode; the direct fields stay disabled until bypass is checked or
    // a direct saved login is selected.
    EnableDirectFields(false);

    auto* client = new wxStaticBoxSizer(wxVERTICAL, this, "Install Client");
    wxWindow* clientBox = client->GetStaticBox();
    auto* homeRow = new wxBoxSizer(wxHORIZONTAL);
    homeRow->Add(new wxStaticText(clientBox, wxID_ANY, "Oracle Home:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    m_oracleHome = new wxComboBox(clientBox, ID_ORACLE_HOME, wxString(), wxDefaultPosition, wxDefaultSize,
                                  wxArrayString(), wxCB_DROPDOWN, wxDefaultValidator, "oracleHome");
    homeRow->Add(m_oracleHome, 1, wxEXPAND);
    client->Add(homeRow, 0, wxEXPAND | wxALL, 5);
    auto* editors = new wxBoxSizer(wxHORIZONTAL);
    editors->Add(new wxButton(clientBox, ID_SQLNET_EDITOR, "SQLNET Editor"), 1, wxRIGHT, 5);
    auto* tnsEditor = new wxButton(clientBox, ID_TNS_EDITOR, "TnsNames Editor");
    // Read only when the dialog is created, so an editor installed later does not enable this
    // dialog's button.
    tnsEditor->Enable(static_cast<bool>(g_tnsEditor));
    editors->Add(tnsEditor, 1);
    client->Add(editors, 0, wxEXPAND | wxALL, 5);
    right->Add(client, 0, wxEXPAND | wxTOP, 5);
    body->Add(right, 0, wxEXPAND);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_HELP, "&Help", wxDefaultPosition, wxSize(50, -1)), 0);
    buttons->AddStretchSpacer(1);
    buttons->Add(new wxButton(this, wxID_CANCEL, "&Cancel"), 0, wxRIGHT, 5);
    auto* ok = new wxButton(this, wxID_OK, "&Ok");
    ok->SetDefault();
    buttons->Add(ok, 0);
    top->Add(buttons, 0, wxEXPAND | wxALL, 5);
    SetSizer(top);

    // The homes must be listed before RefreshTnsAliases, which reads tnsnames.ora from the
    // selected home.
    GetOracleHomes();
    RefreshTnsAliases();
}

void caLogin::GetOracleHomes()
{
    caOracleClients found = caOracleHomes::Discover(caOracleEnvironment::Current(), caOracleHomes::LocalFolder());
    m_clients = std::move(found.entries);
    for (const caOracleClient& client : m_clients)
        m_oracleHome->Append(client.name);
    // A negative preselection leaves the home box without a selection, so no alias file is found.
    if (found.preselected >= 0)
        m_oracleHome->SetSelection(found.preselected);
}

wxString caLogin::GetTnsFilePath(const wxString& fileName)
{
    const int selected = m_oracleHome->GetSelection();
    // No selection (-1) or an index past the list gives an empty path, and callers treat that as
    // no file. A valid home also puts its status text in the status bar.
    if (selected < 0 || static_cast<size_t>(selected) >= m_clients.size())
        return wxString();
    const caOracleClient& client = m_clients[selected];
    m_statusBar->SetStatusText(caOracleHomes::StatusText(client));
    return caOracleHomes::FindNetworkFile(client, fileName, caOracleEnvironment::Current());
}

void caLogin::RefreshTnsAliases()
{
    // The old aliases are cleared first, so switching homes does not mix two alias lists.
    m_alias->Clear();
    for (const wxString& alias : ReadTnsAliases(GetTnsFilePath("tnsnames.ora")))
        m_alias->Append(alias);
}

// Moves ownership out; a second call returns null.
std::unique_ptr<caConnection> caLogin::TakeConnection() { return std::move(m_connection); }

std::unique_ptr<caConnection> caLogin::RunForNewSession(wxWindow* parent)
{
    caLogin dialog(parent, wxID_ANY, "Login");
    // Cancel or closing the dialog returns null; OK returns the logged-on session.
    if (dialog.ShowModal() != wxID_OK)
        return nullptr;
    return dialog.TakeConnection();
}

wxString caLogin::GetChosenHome() { return g_chosenHome; }

void caLogin::ResetChosenHome() { g_chosenHome.clear(); }

void caLogin::SetHelpViewer(HelpViewer viewer) { g_helpViewer = std::move(viewer); }

void caLogin::SetTnsEditor(TnsEditor editor) { g_tnsEditor = std::move(editor); }

// ---- saved logins ------------------------------------------------------------------------

void caLogin::ReadLogins()
{
    caSavedLogins::ReadResult result = caSavedLogins::Read(caSavedLogins::FilePath());
    // An error is shown, but whatever was loaded is still listed.
    if (!result.error.empty())
        ShowError(result.error);
    // When nothing was loaded, the list keeps its current rows.
    if (!result.loaded)
        return;
    m_logins->DeleteAllRows();
    std::vector<caReportList::Row> rows;
    for (const caSavedLogin& login : result.rows)
        rows.push_back({login.user, login.database, login.time, login.connectAs, login.password, login.port});
    m_logins->AppendRows(rows);
    // A file found in clear text is enciphered at once.
    if (result.inClear)
        SaveLogins(-1);
}

// leaveOut is the index of a row to drop from the saved file, and -1 keeps every row. The list
// itself is not changed, which is why OnDeleteLogin rereads the file afterwards.
void caLogin::SaveLogins(long leaveOut)
{
    std::vector<caSavedLogin> rows;
    for (long row = 0; row < m_logins->GetItemCount(); ++row) {
        if (row == leaveOut)
            continue;
        auto cell = [&](int column) { return m_logins->GetCellText(row, column); };
        rows.push_back({cell(COL_USER), cell(COL_DATABASE), cell(COL_TIME), cell(COL_CONNECT_AS), cell(COL_PASSWORD),
                        cell(COL_PORT)});
    }
    wxString error;
    // A failed write only shows the error; the list still holds the rows.
    if (!caSavedLogins::Write(caSavedLogins::FilePath(), rows, &error))
        ShowError(error);
}

void caLogin::RememberLogin()
{
    const wxDateTime now = wxDateTime::Now();
    const wxString time = caOptions::FormatParts(now.GetYear(), now.GetMonth(), now.GetDay(), now.GetHour(),
                                                 now.GetMinute(), now.GetSecond());
    const bool direct = m_bypass->GetValue();
    // A direct login is stored as database "SID:host" and port "port:1" for a service name or
    // "port:0" for a SID, while an alias login has an empty port. Example: host db1, port 1521,
    // service orcl give "orcl:db1" and "1521:1".
    const wxString database = direct ? m_sid->GetValue() + ":" + m_host->GetValue() : m_alias->GetValue();
    // With Save Password unchecked, an empty password overwrites any saved one.
    const wxString password = m_savePassword->GetValue() ? m_password->GetValue() : wxString();
    const wxString port = direct ? m_port->GetValue() + (m_service->GetValue() ? ":1" : ":0") : wxString();
    const wxString mode = m_mode->GetValue();
    const wxString user = m_user->GetValue();

    bool matched = false;
    // Rows match on database and user, ignoring case. Every matching row is updated, and a new row
    // is added only when none matched.
    for (long row = 0; row < m_logins->GetItemCount(); ++row) {
        if (m_logins->GetCellText(row, COL_DATABASE).Upper() != database.Upper() ||
            m_logins->GetCellText(row, COL_USER).Upper() != user.Upper())
            continue;
        matched = true;
        m_logins->SetCellText(row, COL_PASSWORD, password);
        m_logins->SetCellText(row, COL_CONNECT_AS, mode);
        m_logins->SetCellText(row, COL_TIME, time);
        m_logins->SetCellText(row, COL_PORT, port);
    }
    if (!matched)
        m_logins->AppendRow({user, database, time, mode, password, port});
}

// ---- handlers ----------------------------------------------------------------------------

void caLogin::Warn(const wxString& message, wxWindow* field)
{
    wxMessageBox(message, "Message", wxOK | wxCENTRE, this);
    // Focus moves to the field once the message box is closed.
    field->SetFocus();
}

void caLogin::ShowError(const wxString& message) { wxMessageBox(message, "Error", wxOK | wxICON_ERROR, this); }

void caLogin::OnOk(wxCommandEvent&)
{
    const bool direct = m_bypass->GetValue();
    // The fields are checked in order, and the first empty one is reported and focused.
    if (m_user->GetValue().empty())
        return Warn("Please Enter Login User", m_user);
    if (m_password->GetValue().empty())
        return Warn("Please Enter Password", m_password);
    if (!direct && m_alias->GetValue().empty())
        return Warn("Please Enter Tns", m_alias);
    // A direct logon uses the direct fields, whatever the disabled alias box still holds.
    if (direct) {
        if (m_host->GetValue().empty())
            return Warn("Please Enter Host", m_host);
        if (m_port->GetValue().empty())
            return Warn("Please Enter Port", m_port);
        if (m_sid->GetValue().empty())
            return Warn("Please Enter SID/Service", m_sid);
    }

    wxString alias = m_alias->GetValue();
    caConnection::DirectLogin address;
    if (direct) {
        // An empty alias makes caConnection log on through the direct address.
        alias.clear();
        address = {m_host->GetValue(), m_port->GetValue(), m_service->GetValue() ? "SERVICE_NAME" : "SID",
                   m_sid->GetValue()};
    }
    try {
        wxBusyCursor busy;
        // The user is upper-cased only for the logon; RememberLogin stores the field as typed.
        m_connection = std::make_unique<caConnection>(alias, m_user->GetValue().Upper(), m_password->GetValue(),
                                                      SessionMode(m_mode->GetValue()), address,
                                                      caOptions::GetInt(OptionId::FetchSize));
    } catch (const caConnection::exception& e) {
        // A failed attempt still fixes the home and disables the box, so later attempts, in this
        // dialog and later ones, use the same home.
        if (g_chosenHome.empty()) {
            g_chosenHome = m_oracleHome->GetValue();
            m_oracleHome->Disable();
        }
        ShowError(e);
        return;
    }
    // The login is remembered and the file rewritten only after a successful logon.
    RememberLogin();
    SaveLogins(-1);
    if (g_chosenHome.empty())
        g_chosenHome = m_oracleHome->GetValue();
    SetReturnCode(wxID_OK);
    EndDialog(wxID_OK);
}

void caLogin::OnLoginActivated(wxListEvent&)
{
    // Activating a row runs the same checks and logon as OK, using the fields the selection just
    // filled.
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    OnOk(ok);
}

void caLogin::OnLoginSelected(wxListEvent& event)
{
    const long row = event.GetIndex();
    auto cell = [&](int column) { return m_logins->GetCellText(row, column); };
    m_user->SetValue(cell(COL_USER));
    const wxString port = cell(COL_PORT);
    // A non-empty port marks a direct login in the forms RememberLogin writes. Example: port
    // "1521:1" and database "orcl:db1" set port 1521, service checked, SID orcl and host db1.
    const bool direct = !port.empty();
    if (direct) {
        m_port->SetValue(port.BeforeFirst(':'));
        m_service->SetValue(port.AfterFirst(':') == "1");
        m_sid->SetValue(cell(COL_DATABASE).BeforeFirst(':'));
        m_host->SetValue(cell(COL_DATABASE).AfterFirst(':'));
    } else {
        // An alias row leaves the direct fields as they were, and a direct row leaves the alias
        // box as it was.
        m_alias->SetValue(cell(COL_DATABASE));
    }
    m_bypass->SetValue(direct);
    EnableDirectFields(direct);
    // A Connect As text not in the list falls back to Normal.
    if (!m_mode->SetStringSelection(cell(COL_CONNECT_AS)))
        m_mode->SetSelection(0);
    m_password->SetValue(cell(COL_PASSWORD));
}

void caLogin::OnColumnBeginDrag(wxListEvent& event)
{
    // The hidden password column stays hidden.
    if (event.GetColumn() == COL_PASSWORD)
        event.Veto();
    else
        event.Skip();
}

void caLogin::OnLoginRightClick(wxListEvent&)
{
    wxMenu menu;
    menu.Append(ID_DELETE_LOGIN, "&Delete");
    PopupMenu(&menu);
}

void caLogin::OnDeleteLogin(wxCommandEvent&)
{
    // Drops the selected row from the saved file, then rereads the file to rebuild the list; with
    // no selection it only rereads.
    const long selected = m_logins->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (selected != -1)
        SaveLogins(selected);
    ReadLogins();
}

void caLogin::EnableDirectFields(bool direct)
{
    for (wxWindow* field : std::initializer_list<wxWindow*>{m_host, m_port, m_sid, m_service})
        field->Enable(direct);
    // The alias box is always enabled exactly when the direct fields are disabled.
    m_alias->Enable(!direct);
}

void caLogin::OnBypassToggled(wxCommandEvent& event)
{
    EnableDirectFields(event.IsChecked());
    // Skip lets the checkbox's default handling run after the fields are switched.
    event.Skip();
}

void caLogin::OnOracleHomeSelected(wxCommandEvent&) { RefreshTnsAliases(); }

void caLogin::OnSqlnetEditor(wxCommandEvent&)
{
    const wxString path = GetTnsFilePath("sqlnet.ora");
    // With no home selected there is no file to edit.
    if (path.empty())
        return;
    ProcessLauncher::Arguments command = EditorCommand(caOracleEnvironment::Current());
    command.push_back(path);
    // The command's first word is the program; a failed start names that program.
    if (!ProcessLauncher::Start(command))
        ShowError(wxString::Format("Can't start %s", command.front()));
}

void caLogin::OnTnsNamesEditor(wxCommandEvent&)
{
    const wxString path = GetTnsFilePath("tnsnames.ora");
    if (path.empty() || !g_tnsEditor)
        return;
    // The alias list is reloaded only when the editor returns true.
    if (g_tnsEditor(this, path))
        RefreshTnsAliases();
}

void caLogin::OnHelp(wxCommandEvent&)
{
    // With no viewer installed, F1 and the Help button do nothing.
    if (g_helpViewer)
        g_helpViewer("Functions", "brevolt_connect.htm");
}
