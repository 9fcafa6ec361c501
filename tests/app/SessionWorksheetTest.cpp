// The program's window end to end on the local database: the login dialog opens a session with
// its first worksheet and keeps the login for the next time, a query typed into the worksheet
// shows its rows in a result page, and a changed worksheet is not closed or dropped unasked.
#include "MainFrameFixture.h"

#include "app/api/TabCtrl.h"
#include "app/services/TextFile.h"
#include "db/caConnection.h"
#include "db/caLoginDlg.h"
#include "db/caOracleHomesFixture.h"
#include "editor/TextCtrl.h"
#include "grid/caDataGrid.h"
#include "platform/caReportList.h"
#include "platform/localdb/LocalBackend.h"
#include "support/DialogAnswerer.h"
#include "support/WaitFor.h"
#include "worksheet/WorksheetPageKind.h"
#include "worksheet/caFileDialog.h"
#include "worksheet/caSqlGridPanel.h"
#include "worksheet/caSqlWindow.h"

#include <wx/combobox.h>
#include <wx/ffile.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>

namespace {

using testsupport::DialogAnswerer;

template <class T>
T* Field(wxWindow* dialog, const char* name)
{
    auto* field = dynamic_cast<T*>(wxWindow::FindWindowByName(name, dialog));
    EXPECT_NE(field, nullptr) << name;
    return field;
}

void PressOk(wxDialog* dialog)
{
    wxCommandEvent press(wxEVT_BUTTON, wxID_OK);
    dialog->GetEventHandler()->ProcessEvent(press);
}

// Answers the login dialog by typing a logon to an alias and pressing OK.
DialogAnswerer::Answer LogOn(const wxString& user, const wxString& password, const wxString& alias)
{
    return [=](wxDialog* dialog) {
        if (!dynamic_cast<caLogin*>(dialog)) {
            ADD_FAILURE() << "not the login dialog: " << dialog->GetTitle();
            return int(wxID_CANCEL);
        }
        Field<wxTextCtrl>(dialog, "user")->SetValue(user);
        Field<wxTextCtrl>(dialog, "password")->SetValue(password);
        Field<wxComboBox>(dialog, "Auto Text Control")->SetValue(alias);
        PressOk(dialog);
        return dialog->GetReturnCode();
    };
}

class SessionWorksheetTest : public apptest::MainFrameTest {
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        // The real login dialog and worksheet, on a machine without any Oracle client.
        mainFrame::SetLoginRunner([](wxWindow* parent) { return caLogin::RunForNewSession(parent); });
        RegisterWorksheetPageKind();
        localdb::RegisterLocalBackend();
        caLogin::ResetChosenHome();
        m_files = caFileDialog::Replace([this](const caFileRequest&) { return fileAnswer; });
    }
    void TearDown() override
    {
        MainFrameTest::TearDown();
        caFileDialog::Replace(m_files);
        caLogin::ResetChosenHome();
    }

    // Opens the window, whose start-up login is answered with SCOTT/tiger on the demo
    // database; the first worksheet of the session.
    caSqlWindow* OpenAsScott()
    {
        answers.Queue(LogOn("scott", "tiger", "local:demo"));
        Open();
        EXPECT_TRUE(testsupport::WaitFor([&] { return frame->GetSessionChooser()->GetCount() == 1; }));
        TabCtrl* pages = frame->GetCurrentTabCtrl();
        return pages && pages->GetPageCount() == 1 ? dynamic_cast<caSqlWindow*>(pages->GetPage(0)) : nullptr;
    }

    // Closes page index of the notebook as its close button does: the close event first, and
    // the page goes only when nobody vetoed.
    bool ClosePage(TabCtrl* pages, int index)
    {
        wxAuiNotebookEvent close(wxEVT_AUINOTEBOOK_PAGE_CLOSE, pages->GetId());
        close.SetSelection(index);
        close.SetEventObject(pages);
        pages->GetEventHandler()->ProcessEvent(close);
        if (!close.IsAllowed())
            return false;
        pages->DeletePage(index);
        return true;
    }

    wxString ReadFile(const wxString& path)
    {
        wxString text;
        wxFFile(path).ReadAll(&text);
        return text;
    }

    logintest::FakeMachine machine;
    DialogAnswerer answers;
    std::optional<caFileAnswer> fileAnswer;  // what the file dialog answers; nothing: cancelled

private:
    caFileDialog::Function m_files;
};

TEST_F(SessionWorksheetTest, LoginOpensTheSessionWithItsFirstWorksheetAndIsOfferedAgain)
{
    const int before = TabCtrl::UntitledNumbersUsed();
    caSqlWindow* sheet = OpenAsScott();
    ASSERT_NE(sheet, nullptr);
    caConnection* session = frame->GetCurrentConnection();
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->GetUser(), "SCOTT");
    EXPECT_EQ(session->GetDatabase(), "local:demo");
    EXPECT_EQ(sheet->GetConnection(), session);
    EXPECT_EQ(frame->GetMainNotebook()->GetPageText(0), session->GetDisplayName());
    EXPECT_EQ(frame->GetCurrentTabCtrl()->GetPageText(0), wxString::Format("SQL Editor: Untitled%d.sql", before + 1));
    const wxString logins = config.Path() + "/Config/login.xml";
    ASSERT_TRUE(wxFileName::FileExists(logins));
    EXPECT_EQ(ReadFile(logins).Find("tiger"), wxNOT_FOUND) << "the saved login is enciphered";

    // The next login offers the saved row; choosing it fills the fields, and OK logs on.
    answers.Queue([](wxDialog* dialog) {
        auto* list = Field<caReportList>(dialog, "listCtrl");
        if (!list || list->GetItemCount() != 1) {
            ADD_FAILURE() << "one saved login expected";
            return int(wxID_CANCEL);
        }
        EXPECT_EQ(list->GetItemText(0, caLogin::COL_USER), "scott");
        EXPECT_EQ(list->GetItemText(0, caLogin::COL_DATABASE), "local:demo");
        list->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        wxListEvent selected(wxEVT_LIST_ITEM_SELECTED, caLogin::ID_LOGIN_LIST);
        selected.m_itemIndex = 0;
        selected.SetEventObject(list);
        list->GetEventHandler()->ProcessEvent(selected);
        EXPECT_EQ(Field<wxTextCtrl>(dialog, "user")->GetValue(), "scott");
        EXPECT_EQ(Field<wxTextCtrl>(dialog, "password")->GetValue(), "tiger");
        EXPECT_EQ(Field<wxComboBox>(dialog, "Auto Text Control")->GetValue(), "local:demo");
        PressOk(dialog);
        return dialog->GetReturnCode();
    });
    Command(CommandId::NewSession);
    ASSERT_EQ(frame->GetSessionChooser()->GetCount(), 2u);
    EXPECT_NE(frame->GetCurrentConnection(), session);
    EXPECT_EQ(frame->GetCurrentTabCtrl()->GetPageText(0), wxString::Format("SQL Editor: Untitled%d.sql", before + 2));
    EXPECT_EQ(answers.Shown().size(), 2u) << "the two login dialogs and nothing else";
    EXPECT_EQ(answers.Unanswered(), 0u);
}

TEST_F(SessionWorksheetTest, AQueryRunFromTheWindowShowsItsRowsInTheFirstResultPage)
{
    caSqlWindow* sheet = OpenAsScott();
    ASSERT_NE(sheet, nullptr);
    TextCtrl* editor = sheet->GetTextCtrl();
    editor->AddText("select ename, sal from emp where deptno = 10 order by ename;\n");
    Focus(editor);
    Command(CommandId::Run);

    wxNotebook* results = sheet->GetResultNotebook();
    ASSERT_TRUE(testsupport::WaitFor([&] { return results->GetPageCount() > 0 && !sheet->IsRunning(); }));
    ASSERT_EQ(results->GetPageCount(), 1u);
    EXPECT_EQ(results->GetPageText(0), "Result1");
    auto* page = dynamic_cast<caSqlGridPanel*>(results->GetPage(0));
    ASSERT_NE(page, nullptr);
    caDataGrid* grid = page->GetGrid();
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->GetNumberRows(), 3);
    const char* const expected[][2] = {{"CLARK", "2450"}, {"KING", "5000"}, {"MILLER", "1300"}};
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(grid->GetCellValue(row, 0), expected[row][0]);
        EXPECT_EQ(grid->GetCellValue(row, 1), expected[row][1]);
    }
    EXPECT_EQ(answers.Unanswered(), 0u);
}

TEST_F(SessionWorksheetTest, ClosingAChangedWorksheetTabKeepsItUnlessSavedOrDropped)
{
    caSqlWindow* sheet = OpenAsScott();
    ASSERT_NE(sheet, nullptr);
    TabCtrl* pages = frame->GetCurrentTabCtrl();
    sheet->GetTextCtrl()->AddText("select * from dept;\n");

    answers.QueueResult(wxID_CANCEL);
    EXPECT_FALSE(ClosePage(pages, 0));
    answers.QueueResult(wxID_YES);  // and the file dialog is cancelled
    EXPECT_FALSE(ClosePage(pages, 0));
    ASSERT_EQ(pages->GetPageCount(), 1u);
    EXPECT_EQ(sheet->GetTextCtrl()->GetText(), "select * from dept;\n");
    ASSERT_EQ(answers.Shown().size(), 3u);  // the login, then the save question twice
    EXPECT_TRUE(answers.Shown()[1].message.EndsWith("had changed.Do you want to save the change?"))
        << answers.Shown()[1].message;

    fileAnswer = caFileAnswer{machine.dir.File("dept.sql"), machine.dir.Path()};
    answers.QueueResult(wxID_YES);
    EXPECT_TRUE(ClosePage(pages, 0));
    EXPECT_EQ(pages->GetPageCount(), 0u);
    EXPECT_TRUE(ReadFile(fileAnswer->path).StartsWith("select * from dept;"));
    EXPECT_EQ(answers.Unanswered(), 0u);
}

TEST_F(SessionWorksheetTest, ChangedWorksheetsAreSavedOrKeptBeforeTheSessionOrProgramCloses)
{
    caSqlWindow* sheet = OpenAsScott();
    ASSERT_NE(sheet, nullptr);
    sheet->GetTextCtrl()->AddText("select * from emp;\n");
    const wxString session = frame->GetSessionChooser()->GetString(0);

    // Yes with the file dialog cancelled: nothing is lost and nothing closes.
    answers.QueueResult(wxID_YES);
    Command(CommandId::Disconnect);
    EXPECT_EQ(frame->GetSessionChooser()->GetCount(), 1u);
    ASSERT_EQ(answers.Shown().size(), 2u);
    EXPECT_TRUE(answers.Shown()[1].message.Contains(frame->GetCurrentTabCtrl()->GetPageText(0)));

    // Closing the program asks the same; Cancel keeps it open.
    answers.QueueResult(wxID_CANCEL);
    frame->Close();
    EXPECT_FALSE(frame->IsBeingDeleted());
    ASSERT_EQ(answers.Shown().size(), 3u);

    // Yes with a file: the worksheet is written there and the session closes.
    fileAnswer = caFileAnswer{machine.dir.File("emp.sql"), machine.dir.Path()};
    answers.QueueResult(wxID_YES);
    Command(CommandId::Disconnect);
    EXPECT_EQ(frame->GetSessionChooser()->GetCount(), 0u);
    EXPECT_EQ(frame->GetSessionChooser()->FindString(session), wxNOT_FOUND);
    EXPECT_TRUE(ReadFile(fileAnswer->path).StartsWith("select * from emp;"));
    EXPECT_EQ(answers.Unanswered(), 0u);
}

}  // namespace
