// What the worksheet tests share: a per-user folder with the local database, a frame that
// stands for the main window with one session notebook, recorders of the Output pane and of
// the file dialogs, and worksheets opened the way the notebook opens them.
#pragma once
#include "app/api/TabCtrl.h"
#include "app/api/caMainServices.h"
#include "db/caConnection.h"
#include "support/DialogAnswerer.h"
#include "support/FakeDriver.h"
#include "support/OutputRecorder.h"
#include "support/TempDir.h"
#include "worksheet/caFileDialog.h"
#include "worksheet/caSqlWindow.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <deque>
#include <memory>
#include <vector>

namespace wstest {

using testsupport::OutputRecorder;

// Stands for the main window: a shown frame with one session notebook.
class FakeMainWindow : public caMainServices {
public:
    FakeMainWindow();
    ~FakeMainWindow() override;

    TabCtrl* AddNotebook(caConnection* session);

    wxFrame* GetFrame() override { return m_frame; }
    wxAuiManager& GetPaneManager() override { return m_mgr; }
    caConnection* GetCurrentConnection() override { return m_notebook ? m_notebook->GetConnection() : nullptr; }
    TabCtrl* GetCurrentTabCtrl() override { return m_notebook; }
    wxWindow* GetCurrentPanel() override;
    wxStyledTextCtrl* GetActiveEditor() override { return nullptr; }
    void AddToolPanel(caPanelBase* panel) override {}
    void AddObjectPanel(wxWindow* panel) override {}
    void ShowOutputPane(bool) override {}
    void UpdateLayout() override {}
    void MarkActiveTabModified() override {}
    void ConfirmReconnect(caConnection* session) override { reconnectAsked.push_back(session); }

    std::vector<caConnection*> reconnectAsked;

private:
    wxFrame* m_frame;
    wxAuiManager m_mgr;
    TabCtrl* m_notebook = nullptr;
    caMainServices* m_previous;
};

// Answers the worksheet's file dialogs from a queue and keeps what they were asked.
class FileDialogAnswers {
public:
    FileDialogAnswers();
    ~FileDialogAnswers();
    // The next dialog chooses path (its folder becomes the dialog's folder); an empty path
    // cancels.
    void Queue(const wxString& path) { m_answers.push_back(path); }
    std::vector<caFileRequest> asked;
    size_t Pending() const { return m_answers.size(); }

private:
    std::deque<wxString> m_answers;
    caFileDialog::Function m_previous;
};

class WorksheetTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();

    void SetUp() override;
    void TearDown() override;

    // A session as SCOTT on the local database (a database of the test's own when fresh).
    std::unique_ptr<caConnection> Connect(const wxString& database = "local:demo");
    static wxString FreshDatabase();
    // A worksheet opened by the session notebook (untitled, or loading a file).
    caSqlWindow* OpenWorksheet(const wxString& path = wxEmptyString);
    // The caption of the worksheet's tab.
    wxString Caption(caSqlWindow* sheet) const;
    // Runs the text (its selection when select is set) and waits for the run to end.
    bool RunAndWait(caSqlWindow* sheet);
    // Sends a tool command as a click does.
    static void Click(caSqlWindow* sheet, int id);
    static wxString ReadFile(const wxString& path);
    static void WriteFile(const wxString& path, const std::string& bytes);

    static testsupport::TempDir* s_folder;
    OutputRecorder output;
    testsupport::DialogAnswerer dialogs;
    FileDialogAnswers files;
    std::unique_ptr<caConnection> session;
    std::unique_ptr<FakeMainWindow> shell;
    TabCtrl* notebook = nullptr;
};

}  // namespace wstest
