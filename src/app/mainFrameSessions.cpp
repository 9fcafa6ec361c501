// The session commands: switching the current session, server output, commit and rollback,
// password change, reconnect, disconnect, SQL*Plus, and the settings applied to every
// open session when the options change.
#include "app/MessageManager.h"
#include "app/WindowKind.h"
#include "app/api/TabCtrl.h"
#include "app/api/caDocumentPage.h"
#include "app/api/caShellTargets.h"
#include "app/mainFrame.h"
#include "app/services/OutputMessages.h"
#include "app/services/ProcessLauncher.h"
#include "app/services/TimeStamp.h"
#include "app/services/caOptions.h"
#include "db/caConnection.h"
#include "db/caDriverCall.h"
#include "db/caLoginDlg.h"
#include "db/caPasswordDlg.h"
#include "db/caQuery.h"
#include "db/driver/BackendRegistry.h"
#include "worksheet/caSqlWindow.h"

#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/stc/stc.h>
#include <wx/toolbar.h>

#include <utility>
#include <vector>

namespace {

// A quote inside the format stands in a literal that is itself inside a literal.
wxString NlsDateFormatStatement(wxString format)
{
    format.Replace("'", "''''");
    return wxString::Format(_("BEGIN\nEXECUTE IMMEDIATE 'ALTER SESSION SET NLS_DATE_FORMAT=''%s''';\nEND;"), format);
}

// A page with changes that closing it would lose: a changed worksheet, or a new or
// modified schema object.
bool HasUnsavedChanges(wxWindow* page)
{
    if (WindowKind::Is(page, "caObjectPanel")) {
        auto* document = dynamic_cast<caDocumentPage*>(page);
        const int state = document ? document->GetObject().state : caOS_EXISTING;
        return state == caOS_NEW || state == caOS_MODIFIED;
    }
    if (WindowKind::Is(page, "caSqlWindow")) {
        auto* document = dynamic_cast<caDocumentPage*>(page);
        auto* editor = document ? dynamic_cast<wxStyledTextCtrl*>(document->GetEditor()) : nullptr;
        return editor && editor->GetModify();
    }
    return false;
}

// Saves a changed page: a worksheet to its file (or a file the user names), an object
// panel's changes to the database. False when the save did not complete.
bool SaveChangedPage(wxWindow* page)
{
    if (auto* sheet = dynamic_cast<caSqlWindow*>(page))
        return sheet->SaveAs();
    if (WindowKind::Is(page, "caObjectPanel"))
        if (auto* object = dynamic_cast<caApplicablePage*>(page))
            return object->ApplyChanges();
    return true;
}

void StopWorkersOf(wxWindow* window)
{
    if (auto* owner = dynamic_cast<caWorkerOwner*>(window))
        owner->StopWorkers();
}

}  // namespace

void mainFrame::SelectChooserEntry(int index)
{
    m_sessionChooser->SetSelection(index);
    const wxString name = m_sessionChooser->GetString(index);
    for (size_t i = 0; i < m_mainNotebook->GetPageCount(); ++i)
        if (m_mainNotebook->GetPageText(i) == name && m_mainNotebook->GetSelection() != int(i))
            m_mainNotebook->SetSelection(i);
    ShowServerOutputState();
}

void mainFrame::ShowServerOutputState()
{
    caConnection* session = GetCurrentConnection();
    const bool on = session && session->IsServerOutputOn();
    SetCommandCheck(CommandId::ServerOutput, on);
    if (wxToolBar* bar = m_toolBars[SessionToolBar])
        bar->SetToolShortHelp(CommandId::ServerOutput, on ? "Server Output(ON)" : "Server Output(OFF)");
}

void mainFrame::OnSessionSelected(wxCommandEvent&)
{
    const int selected = m_sessionChooser->GetSelection();
    if (selected != wxNOT_FOUND)
        SelectChooserEntry(selected);
}

void mainFrame::OnSessionPageChanged(wxAuiNotebookEvent& event)
{
    const int page = event.GetSelection();
    if (page != wxNOT_FOUND && size_t(page) < m_mainNotebook->GetPageCount()) {
        const wxString caption = m_mainNotebook->GetPageText(page).Trim(true);
        const int entry = m_sessionChooser->FindString(caption, true);
        if (entry != wxNOT_FOUND) {
            m_sessionChooser->SetSelection(entry);
            ShowServerOutputState();
        }
    }
    event.Skip();
}

void mainFrame::OnChildFocus(wxChildFocusEvent& event)
{
    // Focus in a session's schema browser pane makes that session current.
    const wxAuiPaneInfo& pane = m_mgr.GetPane(event.GetWindow());
    const int entry = pane.IsOk() ? m_sessionChooser->FindString(pane.name, true) : wxNOT_FOUND;
    if (entry != wxNOT_FOUND && entry != m_sessionChooser->GetSelection())
        SelectChooserEntry(entry);
    event.Skip();
}

void mainFrame::SelectSessionPage(const wxString& name)
{
    for (size_t i = 0; i < m_mainNotebook->GetPageCount(); ++i)
        if (m_mainNotebook->GetPageText(i) == name) {
            m_mainNotebook->SetSelection(i);
            return;
        }
}

void mainFrame::FillSessionList(wxChoice* list)
{
    for (unsigned i = 0; i < m_sessionChooser->GetCount(); ++i)
        list->Append(m_sessionChooser->GetString(i), m_sessionChooser->GetClientData(i));
    if (list->GetCount() > 0)
        list->SetSelection(0);
}

void mainFrame::OnCurrentSession(const std::function<void(caConnection&)>& operation)
{
    caConnection* session = GetCurrentConnection();
    if (!session)
        return;
    try {
        operation(*session);
    } catch (const caConnection::exception& e) {
        ReportDbError(e);
    }
}

mainFrame::LoginRunner mainFrame::SetLoginRunner(LoginRunner login)
{
    return std::exchange(Login(), std::move(login));
}

mainFrame::LoginRunner& mainFrame::Login()
{
    static LoginRunner login = [](wxWindow* parent) { return caLogin::RunForNewSession(parent); };
    return login;
}

void mainFrame::NewSession()
{
    std::unique_ptr<caConnection> session = Login() ? Login()(this) : nullptr;
    if (!session)
        return;  // cancelled: the window stays as it was
    const wxString name = session->GetDisplayName();
    OpenSession(session.release(), name);
}

void mainFrame::OnNewSession(wxCommandEvent&) { NewSession(); }

void mainFrame::OnDbExplorer(wxCommandEvent&)
{
    const wxString name = m_sessionChooser->GetStringSelection();
    wxAuiPaneInfo& pane = m_mgr.GetPane(name);
    if (name.empty() || !pane.IsOk())
        return;
    pane.Show(!pane.IsShown());
    m_mgr.Update();
}

void mainFrame::OnServerOutput(wxCommandEvent& event) { SetServerOutput(RequestedCheck(event)); }

void mainFrame::SetServerOutput(bool on)
{
    OnCurrentSession([on](caConnection& session) { session.SetServerOutput(on); });
    // The tool and the menu show what the session did, which a busy or failing session
    // may not have.
    ShowServerOutputState();
}

void mainFrame::OnCommit(wxCommandEvent&)
{
    OnCurrentSession([](caConnection& session) { session.commit(); });
}

void mainFrame::OnRollback(wxCommandEvent&)
{
    OnCurrentSession([](caConnection& session) { session.rollback(); });
}

void mainFrame::OnChangePassword(wxCommandEvent&)
{
    caConnection* session = GetCurrentConnection();
    if (!session)
        return;
    caPasswordDlg dialog(this, wxID_ANY, _("Change Logon password for ") + session->GetDisplayName(), wxEmptyString);
    if (dialog.ShowModal() != wxID_OK)
        return;
    // The driver checks the old password and sets the new one; nothing of either goes
    // into a statement text. The session keeps the new one for its reconnects.
    try {
        const wxString database = session->GetDatabase();
        const wxString newPassword = dialog.GetNewPassword();
        DriverCall([&] {
            dbdriver::BackendFor(database).ChangePassword(database, session->GetUser(), dialog.GetOldPassword(),
                                                          newPassword);
        });
        session->SetPassword(newPassword);
    } catch (const caConnection::exception& e) {
        ReportDbError(e);
    }
}

void mainFrame::OnReconnect(wxCommandEvent&)
{
    OnCurrentSession([](caConnection& session) { session.checkConnection(); });
}

void mainFrame::ConfirmReconnect(caConnection* session)
{
    if (!session)
        session = GetCurrentConnection();
    if (!session)
        return;
    const int answer = wxMessageBox(wxString::Format("Not connected to %s, Reconnect ?", session->GetDisplayName()),
                                    _("Confirmation"), wxYES_NO | wxICON_QUESTION);
    if (answer != wxYES)
        return;
    try {
        session->reconnect();
    } catch (const caConnection::exception& e) {
        Output::AddMessage(Output::Error, TimeStamped(e), session->GetDisplayName());
    }
}

bool mainFrame::ConfirmSaveChanges(int skipIndex)
{
    // Until the save-on-exit dialog comes, one question covers every changed page: Yes
    // saves them all, No drops the changes, Cancel keeps everything open.
    TabCtrl* notebook = GetCurrentTabCtrl();
    if (!notebook)
        return true;
    std::vector<size_t> changed;
    wxString names;
    for (size_t i = 0; i < notebook->GetPageCount(); ++i)
        if (int(i) != skipIndex && HasUnsavedChanges(notebook->GetPage(i))) {
            changed.push_back(i);
            names += "\n" + notebook->GetPageText(i);
        }
    if (changed.empty())
        return true;
    const wxString text =
        "The files or objects listed below have been changed but not saved." + names + "\n\nSave the changes?";
    const int answer = wxMessageBox(text, _("Confirmation"), wxYES_NO | wxCANCEL | wxICON_QUESTION, this);
    if (answer == wxCANCEL)
        return false;
    if (answer == wxNO)
        return true;
    for (size_t i : changed)
        if (!SaveChangedPage(notebook->GetPage(i))) {
            // The page whose save failed is shown; the ones before it stay saved.
            notebook->SetSelection(i);
            return false;
        }
    return true;
}

void mainFrame::StopSessionWorkers(TabCtrl* notebook, const wxString& displayName)
{
    if (notebook)
        for (size_t i = 0; i < notebook->GetPageCount(); ++i)
            StopWorkersOf(notebook->GetPage(i));
    StopWorkersOf(GetDbTree(displayName));
}

void mainFrame::OnDisconnect(wxCommandEvent&)
{
    const int entry = m_sessionChooser->GetSelection();
    if (entry == wxNOT_FOUND)
        return;
    const wxString name = m_sessionChooser->GetString(entry);
    auto* session = static_cast<caConnection*>(m_sessionChooser->GetClientData(entry));

    // The session's own page, whatever the main notebook shows.
    int page = wxNOT_FOUND;
    for (size_t i = 0; i < m_mainNotebook->GetPageCount(); ++i)
        if (m_mainNotebook->GetPageText(i) == name)
            page = int(i);
    if (page != wxNOT_FOUND && m_mainNotebook->GetSelection() != page)
        m_mainNotebook->SetSelection(page);
    TabCtrl* notebook = page == wxNOT_FOUND ? nullptr : dynamic_cast<TabCtrl*>(m_mainNotebook->GetPage(page));
    if (notebook && !ConfirmSaveChanges(-1))
        return;

    // Nothing is destroyed while a worker still runs on the session.
    StopSessionWorkers(notebook, name);
    if (notebook) {
        for (size_t i = notebook->GetPageCount(); i > 0; --i)
            notebook->DeletePage(i - 1);
        m_mainNotebook->DeletePage(page);
    }
    if (wxWindow* tree = GetDbTree(name)) {
        m_mgr.DetachPane(tree);
        tree->Destroy();
        m_dbTrees.erase(name);
    }
    m_sessionChooser->Delete(entry);
    m_mgr.Update();
    m_output->RemovePage(name);
    if (session) {
        session->disconnect();
        delete session;
    }
    if (m_sessionChooser->GetCount() > 0)
        SelectChooserEntry(0);
    else
        ShowServerOutputState();
}

void mainFrame::OnSqlPlus(wxCommandEvent&)
{
    caConnection* session = GetCurrentConnection();
    if (!session)
        return;
    wxString program = caOptions::GetString(OptionId::SqlPlus);
    if (program.empty())
        program = "sqlplus";  // found on PATH, where the chosen Oracle home comes first
    // The password goes to SQL*Plus's input, never onto its command line.
    const wxString connect = wxString::Format("CONNECT %s/\"%s\"@%s\n", session->GetUser(), session->GetPassword(),
                                              session->GetDatabase());
    if (!ProcessLauncher::Start({program, "/nolog"}, connect))
        wxLogError("Execution of '%s' failed.", program + " /nolog");
}

void mainFrame::ProbeDbaViews(caConnection* session)
{
    if (!session)
        return;
    bool dbaViews = caOptions::GetBool(OptionId::UseDbaViews);
    if (dbaViews) {
        try {
            caQuery probe(session, "SELECT 'x' from dba_source where 1=2");
        } catch (const caConnection::exception& e) {
            // A busy session tells nothing of its grants: it keeps its switch and says why.
            if (e.GetErrorCode() == kBusyErrorCode) {
                ReportDbError(e);
                return;
            }
            dbaViews = false;
        }
    }
    session->SetDbaViews(dbaViews);
}

void mainFrame::ProbeDbaViewsAll()
{
    for (unsigned i = 0; i < m_sessionChooser->GetCount(); ++i)
        ProbeDbaViews(static_cast<caConnection*>(m_sessionChooser->GetClientData(i)));
}

void mainFrame::ApplyNlsDateFormatAll()
{
    const wxString statement =
        NlsDateFormatStatement(caOptions::GetNlsDateFormat() + " " + caOptions::GetNlsTimeFormat());
    for (unsigned i = 0; i < m_sessionChooser->GetCount(); ++i) {
        auto* session = static_cast<caConnection*>(m_sessionChooser->GetClientData(i));
        if (!session)
            continue;
        try {
            session->execute(statement);
        } catch (const caConnection::exception& e) {
            ReportDbError(e);
        }
    }
}

void mainFrame::SetFetchSizeAll(int size)
{
    for (unsigned i = 0; i < m_sessionChooser->GetCount(); ++i)
        if (auto* session = static_cast<caConnection*>(m_sessionChooser->GetClientData(i)))
            session->SetFetchSize(size);
}
