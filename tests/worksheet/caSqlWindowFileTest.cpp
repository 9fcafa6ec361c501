// The worksheet's files: open, save, save as, the save question, new, recent files and
// recovery copies.
#include "WorksheetFixture.h"

#include "app/services/Prefs.h"
#include "editor/TextCtrl.h"
#include "controls/wxMenuToolBar.h"
#include "support/WaitFor.h"
#include "worksheet/caRecentFiles.h"

#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/menu.h>

using namespace wstest;

namespace {

// Test double for the recent-files list: while one of these lives it is the object registered with
// caRecentFiles::Set, and the paths it holds (newest first) can be seeded and read directly by a
// test.
class RecordingRecentFiles : public caRecentFiles {
public:
    // Set is called in the member initialiser and its return value kept, so the destructor can put
    // back whatever was registered before and the swap lasts exactly as long as this object.
    RecordingRecentFiles() : m_previous(caRecentFiles::Set(this)) {}
    ~RecordingRecentFiles() override { caRecentFiles::Set(m_previous); }
    void SetMenu(wxMenu* m) override { menu = m; }
    // Appends one item per path with ids counting up from ID_FIRST, so files[i] pairs with
    // ID_FIRST + i; nothing is cleared first, so a second call would add the items again, which is
    // how RecentFilesMenu can tell the menu was filled only once.
    void UpdateMenu() override
    {
        for (size_t i = 0; i < files.size(); ++i)
            menu->Append(ID_FIRST + static_cast<int>(i), files[i]);
    }
    // Negative or too large indexes give an empty string instead of failing; with two files,
    // GetFile(2) and GetFile(-1) are both empty.
    wxString GetFile(int index) const override
    {
        return index >= 0 && index < static_cast<int>(files.size()) ? files[index] : wxString();
    }
    // Inserts at the front, so the most recently added path is index 0 and maps to ID_FIRST in the
    // menu.
    void AddFile(const wxString& path) override { files.insert(files.begin(), path); }

    // Paths in menu order; tests assign it directly to seed the list.
    std::vector<wxString> files;
    // Set only by SetMenu; it is null until then, and UpdateMenu dereferences it, so SetMenu must
    // come first.
    wxMenu* menu = nullptr;

private:
    // The object registered before this one, restored by the destructor.
    caRecentFiles* m_previous;
};

// Fixture for file handling: every test starts with a connected session and a temporary folder for
// the files it writes.
class caSqlWindowFileTest : public WorksheetTest {
protected:
    void SetUp() override
    {
        WorksheetTest::SetUp();
        session = Connect();
    }
    // Temporary folder for test files; it is a different folder from s_folder, so opening a file
    // from it counts as changing the working folder.
    testsupport::TempDir dir;

    // The answer to the save question; records its text.
    testsupport::DialogAnswerer::Answer Answer(int result)
    {
        // Captures this and result by value; each dialog it answers adds its title to questions,
        // then result becomes that dialog's answer.
        return [this, result](wxDialog* dialog) {
            questions.push_back(dialog->GetTitle());
            return result;
        };
    }
    // Titles of the dialogs answered through Answer, in the order they were shown.
    std::vector<wxString> questions;
};

}  // namespace

TEST_F(caSqlWindowFileTest, OpenLoadsTheFileCaptionsItAndRemembersItsFolder)
{
    RecordingRecentFiles recent;
    const wxString path = dir.File("emp.sql");
    WriteFile(path, "select * from emp;\n");
    caSqlWindow* sheet = OpenWorksheet();
    // The next file dialog returns this path instead of showing, and its parameters are recorded
    // in files.asked.
    files.Queue(path);
    Click(sheet, caSqlWindow::ID_OPEN);

    // Exactly one dialog was asked; it starts in s_folder, which is the working folder until this
    // open changes it.
    ASSERT_EQ(files.asked.size(), 1u);
    EXPECT_EQ(files.asked[0].message, "Open File(s)");
    EXPECT_EQ(files.asked[0].directory, s_folder->Path());
    EXPECT_EQ(files.asked[0].wildcard, "SQL files (*.sql)|*.sql");
    EXPECT_EQ(files.asked[0].parent, sheet);
    EXPECT_EQ(sheet->GetTextCtrl()->GetText(), "select * from emp;\n");
    // Text loaded from a file counts as unchanged, so closing it or choosing New afterwards asks
    // nothing.
    EXPECT_FALSE(sheet->GetTextCtrl()->GetModify());
    EXPECT_EQ(sheet->GetFilePath(), path);
    EXPECT_FALSE(sheet->IsUntitled());
    // A caption made by Open has a space before the colon ("SQL Editor : "); one made by a save
    // has none ("SQL Editor: ").
    EXPECT_EQ(Caption(sheet), "SQL Editor : emp.sql");
    EXPECT_EQ(recent.files, std::vector<wxString>{path});
    // Another folder becomes the working folder, in the preferences file too.
    EXPECT_EQ(Prefs::Get("Prefs.WorkingDirectory"), dir.Path());
    EXPECT_TRUE(ReadFile(Prefs::PrefsFilePath()).Contains("Prefs.WorkingDirectory = " + dir.Path()));

    // From the working folder nothing is written.
    wxRemoveFile(Prefs::PrefsFilePath());
    // Deleting the preferences file makes any rewrite visible: dir is now the working folder, so
    // opening from it again must not create the file.
    files.Queue(dir.File("emp.sql"));
    Click(sheet, caSqlWindow::ID_OPEN);
    EXPECT_FALSE(wxFileExists(Prefs::PrefsFilePath()));
    EXPECT_EQ(dialogs.Shown().size(), 0u);  // an unchanged text asks nothing
}

TEST_F(caSqlWindowFileTest, SaveAsProposesTheCaptionsNameAndCaptionsTheFile)
{
    caSqlWindow* sheet = OpenWorksheet();
    // The name proposed to the save dialog is the caption's file name without ".sql", for example
    // "SQL Editor: Untitled3.sql" gives "Untitled3".
    const wxString proposed = caSqlWindow::NameFromCaption(Caption(sheet));
    EXPECT_TRUE(proposed.StartsWith("Untitled"));
    EXPECT_FALSE(proposed.Contains(".sql"));

    // An unchanged text is not written.
    EXPECT_TRUE(sheet->SaveAs());
    // An unchanged text makes SaveAs return true without showing any file dialog.
    EXPECT_TRUE(files.asked.empty());

    sheet->GetTextCtrl()->SetText("select 1 from dual");
    files.Queue("");  // cancelled
    // With the dialog cancelled, SaveAs returns false and the sheet keeps no file.
    EXPECT_FALSE(sheet->SaveAs());
    EXPECT_TRUE(sheet->IsUntitled());

    const wxString path = dir.File("one.sql");
    files.Queue(path);
    EXPECT_TRUE(sheet->SaveAs());
    // Two dialogs in all: the cancelled one and this one; the first SaveAs, on unchanged text,
    // asked nothing.
    ASSERT_EQ(files.asked.size(), 2u);
    EXPECT_EQ(files.asked[1].message, "Save File As");
    EXPECT_EQ(files.asked[1].fileName, proposed);
    EXPECT_TRUE(files.asked[1].style & wxFD_OVERWRITE_PROMPT);
    EXPECT_EQ(ReadFile(path), "select 1 from dual");
    EXPECT_EQ(sheet->GetFilePath(), path);
    // The saved file's name replaces the Untitled caption.
    EXPECT_EQ(Caption(sheet), "SQL Editor: one.sql");
    EXPECT_FALSE(sheet->GetTextCtrl()->GetModify());

    // With its file, a changed text goes there without a question.
    sheet->GetTextCtrl()->AppendText(" -- 1");
    // Now the sheet has a file, so SaveAs writes straight to it; the count of asked dialogs stays
    // at 2.
    EXPECT_TRUE(sheet->SaveAs());
    EXPECT_EQ(files.asked.size(), 2u);
    EXPECT_EQ(ReadFile(path), "select 1 from dual -- 1");
}

TEST_F(caSqlWindowFileTest, SaveToolWritesTheFileOrAsksForAName)
{
    const wxString path = dir.File("two.sql");
    WriteFile(path, "old");
    // Opening with a path loads that file; the result is null if the file cannot be read.
    caSqlWindow* sheet = OpenWorksheet(path);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(Caption(sheet), "SQL Editor: two.sql");
    sheet->GetTextCtrl()->SetText("new");
    // A sheet that has a file saves through the Save tool without asking for a name.
    Click(sheet, caSqlWindow::ID_SAVE);
    EXPECT_EQ(ReadFile(path), "new");
    EXPECT_TRUE(files.asked.empty());

    caSqlWindow* untitled = OpenWorksheet();
    untitled->GetTextCtrl()->SetText("x");
    files.Queue(dir.File("three.sql"));
    // An untitled sheet's Save asks for a name, answered here by the queued path.
    Click(untitled, caSqlWindow::ID_SAVE);
    EXPECT_EQ(ReadFile(dir.File("three.sql")), "x");
    EXPECT_EQ(Caption(untitled), "SQL Editor: three.sql");
}

TEST_F(caSqlWindowFileTest, SaveQuestion)
{
    caSqlWindow* sheet = OpenWorksheet();
    // Unchanged text returns true at once, with no dialog.
    EXPECT_TRUE(sheet->ConfirmSave());  // unchanged: no question
    EXPECT_TRUE(dialogs.Shown().empty());

    sheet->GetTextCtrl()->SetText("keep me");
    const wxString caption = Caption(sheet);
    dialogs.Queue(Answer(wxID_CANCEL));
    // Cancel returns false, which tells the caller not to go on.
    EXPECT_FALSE(sheet->ConfirmSave());
    ASSERT_EQ(dialogs.Shown().size(), 1u);
    EXPECT_EQ(dialogs.Shown()[0].title, "Confirm");
    // For an untitled sheet the question names the sheet by TabCtrl::CaptionName of its caption.
    EXPECT_EQ(dialogs.Shown()[0].message,
              TabCtrl::CaptionName(caption) + " had changed.Do you want to save the change?");

    dialogs.Queue(Answer(wxID_NO));
    // No returns true without writing; the text stays modified, so the next ConfirmSave asks
    // again.
    EXPECT_TRUE(sheet->ConfirmSave());

    // Yes with a save that is cancelled keeps the caller from going on: nothing is lost.
    dialogs.Queue(Answer(wxID_YES));
    files.Queue("");
    EXPECT_FALSE(sheet->ConfirmSave());
    dialogs.Queue(Answer(wxID_YES));
    files.Queue(dir.File("kept.sql"));
    // Yes followed by a chosen path writes the text there and lets the caller go on.
    EXPECT_TRUE(sheet->ConfirmSave());
    EXPECT_EQ(ReadFile(dir.File("kept.sql")), "keep me");

    // A file of its own is named by its path.
    sheet->GetTextCtrl()->AppendText("!");
    dialogs.Queue(Answer(wxID_CANCEL));
    EXPECT_FALSE(sheet->ConfirmSave());
    // The sheet now has kept.sql, so the question names its full path instead of the caption name.
    EXPECT_EQ(dialogs.Shown().back().message, dir.File("kept.sql") + " had changed.Do you want to save the change?");
    // Every answer that was queued got used.
    EXPECT_EQ(dialogs.Unanswered(), 0u);
}

TEST_F(caSqlWindowFileTest, NewEmptiesTheTextUnlessTheUserCancels)
{
    const wxString path = dir.File("four.sql");
    WriteFile(path, "select 4 from dual");
    caSqlWindow* sheet = OpenWorksheet(path);
    sheet->GetTextCtrl()->AppendText(" -- changed");
    dialogs.Queue(Answer(wxID_CANCEL));
    // Cancelling the save question makes New do nothing: the text, path and caption are all kept.
    Click(sheet, caSqlWindow::ID_NEW);
    EXPECT_EQ(sheet->GetTextCtrl()->GetText(), "select 4 from dual -- changed");
    EXPECT_EQ(sheet->GetFilePath(), path);
    EXPECT_EQ(Caption(sheet), "SQL Editor: four.sql");

    dialogs.Queue(Answer(wxID_NO));
    // No discards the changes: New empties the text, drops the path and gives a fresh Untitled
    // caption.
    Click(sheet, caSqlWindow::ID_NEW);
    EXPECT_TRUE(sheet->GetTextCtrl()->GetText().empty());
    EXPECT_FALSE(sheet->GetTextCtrl()->GetModify());
    EXPECT_TRUE(sheet->IsUntitled());
    EXPECT_TRUE(sheet->GetFilePath().empty());
    EXPECT_TRUE(Caption(sheet).StartsWith("SQL Editor: Untitled"));
}

TEST_F(caSqlWindowFileTest, RecentFilesMenu)
{
    RecordingRecentFiles recent;
    const wxString path = dir.File("recent.sql");
    WriteFile(path, "select 'recent' from dual");
    // ID_FIRST maps to recent.sql, which exists; ID_FIRST + 1 maps to gone.sql, which is never
    // written.
    recent.files = {path, dir.File("gone.sql")};
    caSqlWindow* sheet = OpenWorksheet();

    // The list fills the drop-down once; later drop-downs keep its items.
    wxMenu menu;
    // Two drop-downs carry the same menu; after both it holds 2 items, not 4, because UpdateMenu
    // appends without clearing and so must have run only once.
    for (int i = 0; i < 2; ++i) {
        wxCommandEvent dropDown(wxEVT_MENUTOOL_DROPDOWN, caSqlWindow::ID_RECENT);
        dropDown.SetClientData(&menu);
        sheet->GetEventHandler()->ProcessEvent(dropDown);
    }
    EXPECT_EQ(recent.menu, &menu);
    EXPECT_EQ(menu.GetMenuItemCount(), 2u);

    // Answers the message box shown for the missing file.
    dialogs.QueueResult(wxID_OK);
    // This id maps to gone.sql through GetFile(1).
    wxCommandEvent missing(wxEVT_MENU, caRecentFiles::ID_FIRST + 1);
    sheet->GetEventHandler()->ProcessEvent(missing);
    ASSERT_EQ(dialogs.Shown().size(), 1u);
    EXPECT_EQ(dialogs.Shown()[0].title, "Recent File Doesn't Exist");
    EXPECT_EQ(dialogs.Shown()[0].message, "The recent file specified no longer exists.");
    EXPECT_TRUE(sheet->GetTextCtrl()->GetText().empty());

    wxCommandEvent chosen(wxEVT_MENU, caRecentFiles::ID_FIRST);
    sheet->GetEventHandler()->ProcessEvent(chosen);
    EXPECT_EQ(sheet->GetTextCtrl()->GetText(), "select 'recent' from dual");
    // A file opened from the list gets the same "SQL Editor : " caption as one opened through
    // Open.
    EXPECT_EQ(Caption(sheet), "SQL Editor : recent.sql");
    // Opening from the list does not add the path again through AddFile.
    EXPECT_EQ(recent.files.size(), 2u);  // the list is left as it was
}

TEST_F(caSqlWindowFileTest, RecoveryCopiesOfChangedWorksheets)
{
    // Removes a recover.ini left from an earlier test, so the count and entry numbers start from
    // nothing.
    if (wxFileExists(s_folder->File("recover.ini")))
        wxRemoveFile(s_folder->File("recover.ini"));
    const wxString path = dir.File("five.sql");
    WriteFile(path, "select 5 from dual");
    caSqlWindow* named = OpenWorksheet(path);
    caSqlWindow* untitled = OpenWorksheet();
    caSqlWindow* unchanged = OpenWorksheet();

    // A sheet with unchanged text writes no copy, returns false and creates no recover.ini.
    EXPECT_FALSE(unchanged->WriteBackup());
    EXPECT_FALSE(wxFileExists(s_folder->File("recover.ini")));

    named->GetTextCtrl()->AppendText(" -- five");
    untitled->GetTextCtrl()->SetText("select 6 from dual");
    // An untitled sheet's entry records its caption name without ".sql".
    const wxString untitledName = caSqlWindow::NameFromCaption(Caption(untitled));
    // Entries are numbered in the order the copies are written: the named sheet gets 1, the
    // untitled one gets 2.
    EXPECT_TRUE(named->WriteBackup());
    EXPECT_TRUE(untitled->WriteBackup());

    wxFileConfig list(wxEmptyString, wxEmptyString, s_folder->File("recover.ini"), wxEmptyString,
                      wxCONFIG_USE_LOCAL_FILE);
    EXPECT_EQ(list.ReadLong("/Settings/RecoverCount", 0), 2);
    const struct {
        int n;
        wxString name;
        const char* text;
    } entries[] = {{1, path, "select 5 from dual -- five"}, {2, untitledName, "select 6 from dual"}};
    for (const auto& entry : entries) {
        const wxString group = wxString::Format("/Recover%d/", entry.n);
        // The copy for entry n is ~rc<n>.tmp in s_folder.
        const wxString backup = s_folder->File(wxString::Format("~rc%d.tmp", entry.n));
        EXPECT_EQ(list.Read(group + "OriginaName"), entry.name);
        EXPECT_EQ(list.Read(group + "BackupFilename"), backup);
        EXPECT_EQ(list.Read(group + "Type"), "SQL");
        // Only checks that a time was written, since its value depends on the clock.
        EXPECT_FALSE(list.Read(group + "BackupTime").empty());
        EXPECT_EQ(ReadFile(backup), entry.text);
    }
}

TEST_F(caSqlWindowFileTest, RecoveryCopyOpensUntitled)
{
    const wxString backup = dir.File("~rc9.tmp");
    // The bytes written before the statement are expected to be left out of the editor's text.
    WriteFile(backup, "\xEF\xBB\xBFselect 9 from dual");
    // Creates a notebook for the session if none is open yet.
    if (!notebook)
        notebook = shell->AddNotebook(session.get());
    // Opened from a recovery copy with an original name: the text comes from the copy, but the
    // sheet has no file, and its caption is the original's file name followed by "(Recover)".
    auto* sheet = dynamic_cast<caSqlWindow*>(notebook->OpenSqlEditor(backup, "/home/me/nine.sql"));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->GetTextCtrl()->GetText(), "select 9 from dual");
    EXPECT_TRUE(sheet->IsUntitled());
    EXPECT_TRUE(sheet->GetFilePath().empty());
    EXPECT_EQ(Caption(sheet), "SQL Editor: nine.sql(Recover)");
}

TEST_F(caSqlWindowFileTest, FileThatCannotBeReadOpensNoPage)
{
    // A file that cannot be read opens no page (null) and reports its path to the output.
    EXPECT_EQ(OpenWorksheet(dir.File("missing.sql")), nullptr);
    EXPECT_TRUE(output.Has("can't read file '" + dir.File("missing.sql") + "'"));
}
