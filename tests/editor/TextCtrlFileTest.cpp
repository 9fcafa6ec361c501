/*
 * Tests how the editor loads and saves files. Loading picks the encoding from a byte-order mark,
 * or else takes one byte per character. Saving writes UTF-8 with a mark and applies the line-end,
 * trailing-blank and undo settings. A failed load or save leaves both the document and the old
 * file as they were. Each test builds its editor through EditorFixture, and files live in the
 * fixture's TempDir. Tests that change a setting remake the editor for each case.
 */
#include "EditorFixture.h"

#include "app/services/Prefs.h"
#include "support/OutputRecorder.h"
#include "support/TempDir.h"

#include <wx/dir.h>
#include <wx/ffile.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using edtest::EditorFixture;

// An ASSERT inside a void helper only returns from the helper. The test goes on, and the checks
// that follow show the problem.
void WriteBytes(const wxString& path, const std::string& bytes)
{
    wxFFile f(path, "wb");
    ASSERT_TRUE(f.IsOpened());
    ASSERT_EQ(bytes.size(), f.Write(bytes.data(), bytes.size()));
}

// Returns an empty string when the file cannot be opened, so a missing file compares as having no
// bytes.
std::string ReadBytes(const wxString& path)
{
    wxFFile f(path, "rb");
    std::string bytes;
    char buf[4096];
    size_t n;
    while (f.IsOpened() && (n = f.Read(buf, sizeof buf)) > 0)
        bytes.append(buf, n);
    return bytes;
}

// The UTF-8 byte-order mark.
const std::string kMark = "\xEF\xBB\xBF";

class TextCtrlFileTest : public EditorFixture {
protected:
    testsupport::TempDir dir;
};

TEST_F(TextCtrlFileTest, LoadsByByteOrderMark)
{
    const struct {
        const char* name;
        std::string bytes;
        wxString text;
    } cases[] = {
        {"utf-8 mark", kMark + "select", "select"},
        {"no mark is ISO 8859-1", "A\xE9", wxString::FromUTF8("A\xC3\xA9")},
        {"no mark, UTF-8 bytes read one by one", "\xC3\xA9", wxString::FromUTF8("\xC3\x83\xC2\xA9")},
        {"utf-16le", std::string("\xFF\xFE\x41\x00\xE9\x00", 6), wxString::FromUTF8("A\xC3\xA9")},
        {"utf-16be", std::string("\xFE\xFF\x00\x41\x00\xE9", 6), wxString::FromUTF8("A\xC3\xA9")},
        {"utf-32le", std::string("\xFF\xFE\x00\x00\x41\x00\x00\x00", 8), "A"},
        {"utf-32be", std::string("\x00\x00\xFE\xFF\x00\x00\x00\x41", 8), "A"},
        {"one byte", "A", "A"},
        {"one high byte", "\xE9", wxString::FromUTF8("\xC3\xA9")},
        {"empty", "", ""},
        {"mark only", kMark, ""},
        {"zero byte inside", std::string("a\0b", 3), wxString("a\0b", 3)},
    };
    // One editor is reused for every case. "old text" is set before each load so the checks show
    // that the load replaced the document and reset the modified flag, the undo history and the
    // caret.
    TextCtrl* ed = MakeEditor();
    for (const auto& c : cases) {
        const wxString path = dir.File("in.sql");
        WriteBytes(path, c.bytes);
        ed->SetText("old text");
        ASSERT_TRUE(ed->LoadFile(path, false)) << c.name;
        // GetTextRaw gives the document's UTF-8 bytes. Decoding them with an explicit length keeps
        // the embedded zero byte.
        const wxCharBuffer raw = ed->GetTextRaw();
        EXPECT_EQ(c.text, wxString::FromUTF8(raw.data(), raw.length())) << c.name;
        EXPECT_FALSE(ed->IsModified()) << c.name;
        EXPECT_FALSE(ed->CanUndo()) << c.name;
        EXPECT_EQ(0, ed->GetCurrentPos()) << c.name;
    }
}

TEST_F(TextCtrlFileTest, KeepUndoLetsTheLoadBeUndone)
{
    TextCtrl* ed = MakeEditor();
    WriteBytes(dir.File("a.sql"), "new");
    ed->SetText("old");
    // Emptied so that the only undoable step is the load itself.
    ed->EmptyUndoBuffer();
    // Passing true keeps the load in the undo history and marks the document modified.
    ASSERT_TRUE(ed->LoadFile(dir.File("a.sql"), true));
    EXPECT_EQ("new", ed->GetText());
    EXPECT_TRUE(ed->IsModified());
    ed->Undo();
    EXPECT_EQ("old", ed->GetText());
}

TEST_F(TextCtrlFileTest, FailedLoadLeavesTheDocument)
{
    TextCtrl* ed = MakeEditor();
    WriteBytes(dir.File("bad.sql"), kMark + "\xFF\xFE\xFD not UTF-8");
    // A missing file, a folder, and a file whose UTF-8 mark is followed by bytes that are not
    // UTF-8.
    const wxString paths[] = {dir.File("missing.sql"), dir.Path(), dir.File("bad.sql")};
    for (const auto& path : paths) {
        ed->SetText("kept");
        EXPECT_FALSE(ed->LoadFile(path, false)) << path;
        EXPECT_EQ("kept", ed->GetText()) << path;
        // Still modified from SetText, so a failed load leaves the flag alone as well as the text.
        EXPECT_TRUE(ed->IsModified()) << path;
    }
}

TEST_F(TextCtrlFileTest, SavesUtf8WithMarkAndRoundTrips)
{
    TextCtrl* ed = MakeEditor();
    const struct {
        const char* name;
        std::string in, out;
    } cases[] = {
        {"utf-8 mark", kMark + "select", kMark + "select"},
        {"ISO 8859-1", "A\xE9", kMark + "A\xC3\xA9"},
        {"utf-16le", std::string("\xFF\xFE\x41\x00\xE9\x00", 6), kMark + "A\xC3\xA9"},
        {"zero byte inside", std::string("a\0b", 3), kMark + std::string("a\0b", 3)},
    };
    // Whatever the input encoding, the saved bytes start with the UTF-8 mark. Every case reuses
    // one path.
    for (const auto& c : cases) {
        const wxString path = dir.File("rt.sql");
        WriteBytes(path, c.in);
        ASSERT_TRUE(ed->LoadFile(path, false)) << c.name;
        ASSERT_TRUE(ed->SaveFile(path)) << c.name;
        EXPECT_EQ(c.out, ReadBytes(path)) << c.name;
        EXPECT_FALSE(ed->IsModified()) << c.name;
    }
    // No "rt.sql.tmp~" file is left beside the saved file.
    EXPECT_FALSE(wxFileExists(dir.File("rt.sql.tmp~")));
}

TEST_F(TextCtrlFileTest, SaveAppliesLineEndAndTrailingBlankPreferences)
{
    // EolMode "0" gives CR LF, "1" gives CR and "2" gives LF. With removal on, spaces and tabs
    // before each line end are dropped, so "from dual \r\n" in mode 2 saves as "from dual\n" and a
    // blank-only line saves empty.
    const struct {
        const char* eolMode;
        const char* removeBlanks;
        const char* typed;
        std::string saved;
    } cases[] = {
        {"2", "true", "select 1  \t\r\nfrom dual \r\n   \r\n", "select 1\nfrom dual\n\n"},
        {"0", "true", "a \nb\t\n", "a\r\nb\r\n"},
        {"1", "false", "a \nb\r\n", "a \rb\r"},
        {"2", "false", "a \t\r\n", "a \t\n"},
    };
    for (const auto& c : cases) {
        Prefs::Set("Prefs.EolMode", c.eolMode);
        Prefs::Set("Prefs.RemoveTrailingSpaces", c.removeBlanks);
        TextCtrl* ed = MakeEditor();
        ed->SetText(c.typed);
        const wxString path = dir.File("eol.sql");
        ASSERT_TRUE(ed->SaveFile(path));
        EXPECT_EQ(kMark + c.saved, ReadBytes(path)) << c.eolMode << " " << c.removeBlanks;
        // The document itself now has what was written.
        EXPECT_EQ(wxString::FromUTF8(c.saved.data(), c.saved.size()), ed->GetText());
        // The frame is destroyed by hand and m_frame is cleared so the fixture's own TearDown does
        // not destroy it again. The next case makes a fresh editor with the new settings.
        TearDown();
        m_frame = nullptr;
    }
}

TEST_F(TextCtrlFileTest, UndoHistoryAfterSaveFollowsItsPreference)
{
    for (const char* keep : {"true", "false"}) {
        Prefs::Set("Prefs.UndoAfterSave", keep);
        TextCtrl* ed = MakeEditor();
        ed->AddText("select 1");
        ASSERT_TRUE(ed->SaveFile(dir.File("u.sql")));
        // With UndoAfterSave false, the save empties the undo history.
        EXPECT_EQ(wxString(keep) == "true", ed->CanUndo()) << keep;
        TearDown();
        m_frame = nullptr;
    }
}

TEST_F(TextCtrlFileTest, SaveIntoAFolderThatCannotBeWrittenReports)
{
    testsupport::OutputRecorder output;
    TextCtrl* ed = MakeEditor();
    WriteBytes(dir.File("plain"), "x");
    ed->AddText("select 1");
    // A file where a folder should be: the temporary file cannot be made, even by root.
    EXPECT_FALSE(ed->SaveFile(dir.File("plain") + "/a.sql"));
    EXPECT_TRUE(ed->IsModified());
    ASSERT_EQ(1u, output.Errors().size());
    EXPECT_TRUE(output.Errors()[0].Contains("a.sql")) << output.Errors()[0];
    EXPECT_EQ("x", ReadBytes(dir.File("plain")));
}

TEST_F(TextCtrlFileTest, SaveThatFailsKeepsTheOldFile)
{
    testsupport::OutputRecorder output;
    const wxString sub = dir.File("ro");
    ASSERT_TRUE(wxMkdir(sub));
    const wxString path = sub + "/old.sql";
    const std::string old = kMark + "old contents";
    WriteBytes(path, old);
    TextCtrl* ed = MakeEditor();
    // 100000 characters, far over the 4096-byte limit used in the root branch.
    ed->AddText(wxString('x', 100000));

    if (geteuid() != 0) {
        // The folder forbids new files, so no temporary file can be made beside the old one.
        ASSERT_EQ(0, chmod(sub.fn_str(), 0555));
        EXPECT_FALSE(ed->SaveFile(path));
        chmod(sub.fn_str(), 0755);
    } else {
        // Root writes anywhere: let the disk run full part-way instead.
        struct rlimit saved;
        getrlimit(RLIMIT_FSIZE, &saved);
        struct rlimit small = saved;
        small.rlim_cur = 4096;
        // SIGXFSZ is ignored so that going over the file-size limit makes the write fail instead
        // of killing the test process. The limit and the handler are restored right after the
        // save.
        auto previous = signal(SIGXFSZ, SIG_IGN);
        ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &small));
        EXPECT_FALSE(ed->SaveFile(path));
        setrlimit(RLIMIT_FSIZE, &saved);
        signal(SIGXFSZ, previous);
    }
    // Either way, the old file keeps its bytes and the folder holds only old.sql, so no temporary
    // file is left.
    EXPECT_EQ(old, ReadBytes(path));
    EXPECT_TRUE(ed->IsModified());
    EXPECT_EQ(1u, output.Errors().size());
    wxArrayString left;
    wxDir::GetAllFiles(sub, &left);
    EXPECT_EQ(1u, left.size());
}

TEST_F(TextCtrlFileTest, SaveKeepsTheFilePermissions)
{
    const wxString path = dir.File("p.sql");
    WriteBytes(path, "x");
    // The mode is narrowed to 0600 first, so the check shows the save keeps the mode bits the file
    // already had.
    ASSERT_EQ(0, chmod(path.fn_str(), 0600));
    TextCtrl* ed = MakeEditor();
    ed->AddText("y");
    ASSERT_TRUE(ed->SaveFile(path));
    struct stat st;
    ASSERT_EQ(0, stat(path.fn_str(), &st));
    EXPECT_EQ(0600u, st.st_mode & 0777);
}

}  // namespace
