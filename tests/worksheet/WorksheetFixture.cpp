/*
 * Builds the surroundings each worksheet test runs in: a shown frame installed as the main
 * services while it lives, a file-dialog hook that answers from a queue, and a temporary folder
 * that the preferences point at. SetUpTestSuite creates the folder and registers the local backend
 * and the worksheet page kind. SetUp sets the preferences and creates a new shell for each test.
 * OpenWorksheet makes the notebook on first use with the current session, so a test must set
 * session before its first worksheet. TearDown takes the shell down, handles pending events, and
 * only then drops the session.
 */
#include "WorksheetFixture.h"

#include "app/services/Prefs.h"
#include "app/services/TextFile.h"
#include "platform/localdb/LocalBackend.h"
#include "controls/wxMenuToolBar.h"
#include "support/WaitFor.h"
#include "worksheet/WorksheetPageKind.h"

#include <wx/ffile.h>
#include <wx/filename.h>

#include <atomic>

namespace wstest {

// The frame has no parent, so it lives until the destructor deletes it; SetMainServices installs
// this object and returns the services it replaced, which are kept for the destructor.
FakeMainWindow::FakeMainWindow()
    : m_frame(new wxFrame(nullptr, wxID_ANY, "main", wxDefaultPosition, wxSize(1000, 800))),
      m_previous(SetMainServices(this))
{
    m_frame->Show();
}

FakeMainWindow::~FakeMainWindow()
{
    // Puts back the services that were active before construction, then deletes the frame together
    // with the notebook and every page inside it.
    SetMainServices(m_previous);
    delete m_frame;
}

TabCtrl* FakeMainWindow::AddNotebook(caConnection* session)
{
    // The notebook is bound to the session given here and fills the frame's client area through a
    // vertical sizer.
    m_notebook = new TabCtrl(session, m_frame, wxID_ANY, wxAUI_NB_DEFAULT_STYLE);
    m_frame->SetSizer(new wxBoxSizer(wxVERTICAL));
    m_frame->GetSizer()->Add(m_notebook, 1, wxEXPAND);
    m_frame->Layout();
    return m_notebook;
}

wxWindow* FakeMainWindow::GetCurrentPanel()
{
    // Null when no notebook was added yet or the notebook has no selected page.
    if (!m_notebook || m_notebook->GetSelection() == wxNOT_FOUND)
        return nullptr;
    return m_notebook->GetPage(m_notebook->GetSelection());
}

FileDialogAnswers::FileDialogAnswers()
{
    // Each request is recorded before it is answered, so asked also holds dialogs that found the
    // queue empty.
    m_previous = caFileDialog::Replace([this](const caFileRequest& request) -> std::optional<caFileAnswer> {
        asked.push_back(request);
        // A dialog with nothing queued fails the current test but still returns as cancelled, so
        // the code under test goes on.
        if (m_answers.empty()) {
            ADD_FAILURE() << "unexpected file dialog: " << request.message;
            return std::nullopt;
        }
        const wxString path = m_answers.front();
        m_answers.pop_front();
        if (path.empty())
            return std::nullopt;
        // The dialog's folder is the directory part of the chosen path: for /tmp/x/a.sql it is
        // /tmp/x.
        return caFileAnswer{path, wxFileName(path).GetPath()};
    });
}

FileDialogAnswers::~FileDialogAnswers()
{
    // Puts back the handler that was in place when this object was built.
    caFileDialog::Replace(m_previous);
}

testsupport::TempDir* WorksheetTest::s_folder = nullptr;

void WorksheetTest::SetUpTestSuite()
{
    // The folder is made only while the pointer is null, so every later suite reuses it; the
    // backend and page kind are registered on every suite.
    if (!s_folder)
        s_folder = new testsupport::TempDir;
    localdb::RegisterLocalBackend();
    RegisterWorksheetPageKind();
}

void WorksheetTest::SetUp()
{
    // Every test sees its configuration, preference file and working folder inside the shared
    // temporary folder, and only .sql files in the file filter.
    Prefs::Set("ConfigPath", s_folder->Path());
    Prefs::Set("File.Prefs", s_folder->File("prefs"));
    Prefs::Set("Prefs.WorkingDirectory", s_folder->Path());
    Prefs::Set("FileFilter", "SQL files (*.sql)|*.sql");
    // A new shell per test, so notebooks and worksheets never carry over from one test to the
    // next.
    shell = std::make_unique<FakeMainWindow>();
}

void WorksheetTest::TearDown()
{
    shell.reset();  // the worksheets, before their session
    // Events queued while the worksheets were destroyed are handled here, while their session
    // still exists.
    testsupport::ProcessPending();
    session.reset();
}

std::unique_ptr<caConnection> WorksheetTest::Connect(const wxString& database)
{
    return std::make_unique<caConnection>(database, "SCOTT", "tiger", 0, caConnection::DirectLogin(), 100);
}

wxString WorksheetTest::FreshDatabase()
{
    // Each call gets a name no earlier call in this process returned, ws1, ws2 and so on, so a
    // test that changes data has a database of its own.
    static std::atomic<int> counter{0};
    return wxString::Format("local:ws%d", ++counter);
}

caSqlWindow* WorksheetTest::OpenWorksheet(const wxString& path)
{
    // The notebook is made on the first worksheet and keeps the session it got then; setting
    // session later does not rebind it.
    if (!notebook)
        notebook = shell->AddNotebook(session.get());
    // Null when the opened page is not a caSqlWindow; pending events run so the page is set up
    // before the test looks at it.
    auto* sheet = dynamic_cast<caSqlWindow*>(notebook->OpenSqlEditor(path));
    testsupport::ProcessPending();
    return sheet;
}

wxString WorksheetTest::Caption(caSqlWindow* sheet) const
{
    const int index = notebook->GetPageIndex(sheet);
    // An empty caption means the sheet is not a page of this notebook.
    return index == wxNOT_FOUND ? wxString() : notebook->GetPageText(index);
}

bool WorksheetTest::RunAndWait(caSqlWindow* sheet)
{
    sheet->Execute();
    // False means the sheet was still running when WaitFor gave up.
    return testsupport::WaitFor([sheet] { return !sheet->IsRunning(); });
}

void WorksheetTest::Click(caSqlWindow* sheet, int id)
{
    wxToolBar* toolbar = sheet->GetToolBar();
    const wxToolBarToolBase* tool = toolbar->FindById(id);
    // ASSERT_NE returns only from this void helper, so the calling test carries on after the
    // failure.
    ASSERT_NE(tool, nullptr) << id;
    // A click on a check tool turns it over before the command goes out.
    if (tool->CanBeToggled())
        toolbar->ToggleTool(id, !toolbar->GetToolState(id));
    // The state passed is the one after any toggle, as a real click reports it.
    toolbar->OnLeftClick(id, toolbar->GetToolState(id));
}

wxString WorksheetTest::ReadFile(const wxString& path)
{
    wxString text;
    TextFile::Read(path, text);
    return text;
}

void WorksheetTest::WriteFile(const wxString& path, const std::string& bytes)
{
    // Binary mode writes the bytes, line ends included, unchanged; the file closes when wxFFile
    // goes out of scope.
    wxFFile file(path, "wb");
    file.Write(bytes.data(), bytes.size());
}

}  // namespace wstest
