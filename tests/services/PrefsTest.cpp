/*
 * Tests the Prefs settings store: a process-wide key/value map that is reset before each test,
 * filled by Set or by LoadFile, and read back through Get, GetInt, GetBool, Has and GetCount. The
 * tests write raw bytes to a temporary folder to cover line parsing, $(...) references,
 * continuations, imports and byte-order marks. WriteValue and its typed wrappers change one key in
 * a file: they replace an existing line, writing CRLF line breaks, or append the key when no line
 * defines it.
 */
#include "app/services/Prefs.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>

namespace {

void WriteFile(const wxString& path, const std::string& bytes)
{
    wxFFile f(path, "wb");
    ASSERT_TRUE(f.IsOpened());
    f.Write(bytes.data(), bytes.size());
}

// Returns an empty string when the file cannot be opened.
std::string ReadBytes(const wxString& path)
{
    wxFFile f(path, "rb");
    std::string bytes;
    if (!f.IsOpened())
        return bytes;
    char buf[4096];
    size_t n;
    while ((n = f.Read(buf, sizeof buf)) > 0)
        bytes.append(buf, n);
    return bytes;
}

class PrefsTest : public ::testing::Test {
protected:
    // Prefs is shared process-wide, so every test starts from an empty store.
    void SetUp() override { Prefs::ResetForTesting(); }
    // Writes the text to a file in the temporary folder and loads it.
    void Load(const std::string& text, const wxString& name = "t.cfg")
    {
        WriteFile(dir.File(name), text);
        Prefs::LoadFile(dir.File(name));
    }
    testsupport::TempDir dir;
};

TEST_F(PrefsTest, MissingKeyReadsEmptyTrueAndZero)
{
    EXPECT_TRUE(Prefs::Get("nope").empty());
    // A missing key reads as true from GetBool.
    EXPECT_TRUE(Prefs::GetBool("nope"));
    EXPECT_EQ(0, Prefs::GetInt("nope"));
    EXPECT_FALSE(Prefs::Has("nope"));
}

// Only an optional sign followed by digits parses, and anything else gives 0. Out-of-range values
// are clamped, so "99999999999" gives 2147483647.
TEST_F(PrefsTest, IntegersInTheNarrowSense)
{
    const struct {
        const char* value;
        int expected;
    } cases[] = {{"10", 10},  {"-3", -3},  {"+7", 7},        {"1.5", 0},         {" 12", 0},
                 {"0x10", 0}, {"", 0},     {"-", 0},         {"99999999999", 2147483647},
                 {"-99999999999", -2147483647 - 1}};
    for (const auto& c : cases) {
        Prefs::Set("K", c.value);
        EXPECT_EQ(c.expected, Prefs::GetInt("K")) << c.value;
    }
}

TEST_F(PrefsTest, BooleansAreCaseSensitive)
{
    const struct {
        const char* value;
        bool expected;
    } cases[] = {{"true", true}, {"false", false}, {"0", false}, {"1", true}, {"False", true}, {"", true}};
    for (const auto& c : cases) {
        Prefs::Set("B", c.value);
        EXPECT_EQ(c.expected, Prefs::GetBool("B")) << c.value;
    }
}

TEST_F(PrefsTest, LinesKeysValuesAndComments)
{
    // A line with no key, a comment line, a blank line or a line without "=" defines nothing. The
    // value is everything after the first "=", trimmed, and "#" inside a value is kept.
    Load("a = b\n"
         "c=d\r\n"
         "  e  =  f  \n"
         "g =\n"
         "= nokey\n"
         "h = i = j\n"
         "  # note = x\n"
         "x = a # b\n"
         "\n\n"
         "junk line\n");
    EXPECT_EQ("b", Prefs::Get("a"));
    EXPECT_EQ("d", Prefs::Get("c"));
    EXPECT_EQ("f", Prefs::Get("e"));
    EXPECT_TRUE(Prefs::Has("g"));
    EXPECT_EQ("", Prefs::Get("g"));
    EXPECT_EQ("i = j", Prefs::Get("h"));
    EXPECT_FALSE(Prefs::Has("note"));
    EXPECT_EQ("a # b", Prefs::Get("x"));
    EXPECT_FALSE(Prefs::Has(""));
}

TEST_F(PrefsTest, ReferencesResolveAgainstEarlierKeys)
{
    Prefs::Set("ConfigPath", "/home/u/.config/BrevoltDev");
    Load("Dir.Config = $(ConfigPath)/Config\n"
         "Other.Config = $(ConfigPath)/Config\n"
         "A = $(B)\n"
         "B = x\n"
         "C = $(B)$(B)\n"
         "D = $(B\n"
         "E = $(Missing)\n");
    EXPECT_EQ("/home/u/.config/BrevoltDev/Config", Prefs::Get("Dir.Config"));
    EXPECT_EQ("/home/u/.config/BrevoltDev/Config", Prefs::Get("Other.Config"));
    EXPECT_EQ("$(B)", Prefs::Get("A"));
    EXPECT_EQ("xx", Prefs::Get("C"));
    EXPECT_EQ("$(B", Prefs::Get("D"));
    EXPECT_EQ("$(Missing)", Prefs::Get("E"));
}

TEST_F(PrefsTest, SelfReferenceIsBounded)
{
    Load("A = x$(A)\n"
         "A = y$(A)\n"
         "B = $(A)\n");
    // The first line kept the reference; expanding it later must stop.
    EXPECT_LT(Prefs::Get("B").length(), 1000u);
}

// A trailing backslash joins the next line with its leading blanks removed and skips a comment
// line in between. So "one", "two  " and "three" give "onetwo  three".
TEST_F(PrefsTest, Continuations)
{
    Load("A = one\\\n"
         "  two  \\\n"
         "# comment\n"
         "three\n"
         "B = last\\\\");
    EXPECT_EQ("onetwo  three", Prefs::Get("A"));
    EXPECT_EQ("last", Prefs::Get("B"));
}

// sub.cfg imports top.cfg back, so the import cycle must end. "Import" and " import" are loaded as
// well, and loading still reaches After.
TEST_F(PrefsTest, ImportsAbsoluteRelativeAndCycles)
{
    WriteFile(dir.File("sub.cfg"), "S = 1\nimport " + std::string(dir.File("top").utf8_str()) + "\n");
    Prefs::Set("Path", dir.Path());
    Load("T = 0\nimport sub\nImport sub\n import sub\nAfter = 2\n", "top.cfg");
    EXPECT_EQ("1", Prefs::Get("S"));
    EXPECT_EQ("2", Prefs::Get("After"));
}

TEST_F(PrefsTest, ByteOrderMarks)
{
    Load("\xEF\xBB\xBFU = \xC3\xA9\n", "u8.cfg");
    EXPECT_EQ(wxString::FromUTF8("\xC3\xA9"), Prefs::Get("U"));
    // A UTF-16 little-endian file with its byte-order mark must also parse.
    const char u16[] = "\xFF\xFEW\0 \0=\0 \0z\0\n\0";
    Load(std::string(u16, sizeof u16 - 1), "u16.cfg");
    EXPECT_EQ("z", Prefs::Get("W"));
}

TEST_F(PrefsTest, MissingFileContributesNothing)
{
    wxLogNull quiet;
    Prefs::LoadFile(dir.File("none.cfg"));
    EXPECT_EQ(0u, Prefs::GetCount());
}

TEST_F(PrefsTest, SetTwiceKeepsOneEntry)
{
    Prefs::Set("K", "1");
    Prefs::Set("K", "2");
    EXPECT_EQ(1u, Prefs::GetCount());
    EXPECT_EQ("2", Prefs::Get("K"));
    Prefs::Set("", "x");
    EXPECT_EQ(1u, Prefs::GetCount());
}

// WriteValue returns true only when it replaced an existing line. When no line defines the key,
// even if a comment mentions it, the key is appended after an empty line, with no final line
// break, and the call returns false. Either way the store gets the new value.
TEST_F(PrefsTest, WriteValueReplacesOrAppends)
{
    const wxString path = dir.File("p.cfg");
    WriteFile(path, "# Prefs.Key = old\nfirst = 1\nPrefs.Key = 5 trailing\nlast = 2\n");
    EXPECT_TRUE(Prefs::WriteValue("Prefs.Key", "9", path));
    EXPECT_EQ("# Prefs.Key = old\r\nfirst = 1\r\nPrefs.Key = 9\r\nlast = 2\r\n", ReadBytes(path));
    EXPECT_EQ("9", Prefs::Get("Prefs.Key"));

    EXPECT_FALSE(Prefs::WriteValue("New.Key", "x", path));
    EXPECT_EQ("# Prefs.Key = old\r\nfirst = 1\r\nPrefs.Key = 9\r\nlast = 2\r\n\r\nNew.Key = x", ReadBytes(path));
    EXPECT_EQ("x", Prefs::Get("New.Key"));

    WriteFile(path, "# only.Key in a comment\n");
    EXPECT_FALSE(Prefs::WriteBool("only.Key", false, path));
    EXPECT_EQ("# only.Key in a comment\r\n\r\nonly.Key = false", ReadBytes(path));
}

// Rewriting the one line must not cost the file its other lines when its text cannot be read.
TEST_F(PrefsTest, WriteValueLeavesUnreadableFileAlone)
{
    wxLogNull quiet;
    const std::string latin1 = "Editor.Font = Caf\xE9\nPrefs.Key = 5\n";
    const wxString path = dir.File("latin1.cfg");
    WriteFile(path, latin1);
    EXPECT_FALSE(Prefs::WriteValue("Prefs.Key", "9", path));
    EXPECT_EQ(latin1, ReadBytes(path));
    EXPECT_EQ("9", Prefs::Get("Prefs.Key"));

    const wxString folder = dir.File("folder.cfg");
    ASSERT_TRUE(wxFileName::Mkdir(folder));
    EXPECT_FALSE(Prefs::WriteValue("Prefs.Key", "7", folder));
    EXPECT_TRUE(wxFileName::DirExists(folder));
}

TEST_F(PrefsTest, WriteValueRewritesEmptyFiles)
{
    // A file holding only a UTF-8 byte-order mark is treated like an empty file.
    for (const std::string& empty : {std::string(), std::string("\xEF\xBB\xBF")}) {
        const wxString path = dir.File("empty.cfg");
        WriteFile(path, empty);
        EXPECT_FALSE(Prefs::WriteInt("N", 3, path));
        EXPECT_EQ("\r\nN = 3", ReadBytes(path)) << empty.size();
    }
}

TEST_F(PrefsTest, WriteValueCreatesMissingFile)
{
    const wxString path = dir.File("new.cfg");
    EXPECT_FALSE(Prefs::WriteInt("N", 3, path));
    EXPECT_EQ("\r\nN = 3", ReadBytes(path));
}

}  // namespace
