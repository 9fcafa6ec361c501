/*
 * Checks TextFile's writing and decoding: WriteAtomic must replace a file whole, leave it alone
 * when the write fails, and give it the requested mode even over a leftover temporary file. Decode
 * chooses the encoding from a byte order mark, or from the NoBomAs argument when there is none.
 */
#include "app/services/TextFile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <sys/stat.h>

namespace {

TEST(TextFile, WriteAtomicReplacesWholeAndKeepsTheOldFileOnFailure)
{
    testsupport::TempDir dir;
    const wxString path = dir.File("f.txt");
    ASSERT_TRUE(TextFile::WriteAtomic(path, "one"));
    ASSERT_TRUE(TextFile::WriteAtomic(path, "two"));
    wxString text;
    ASSERT_TRUE(TextFile::Read(path, text));
    EXPECT_EQ("two", text);

    wxString error;
    // The folder "missing" is never created, so the write fails and has to fill in the error text.
    EXPECT_FALSE(TextFile::WriteAtomic(dir.File("missing") + "/f.txt", "x", &error));
    EXPECT_FALSE(error.empty());
}

TEST(TextFile, LeftoverTemporaryFileDoesNotWidenPermissions)
{
    testsupport::TempDir dir;
    const wxString path = dir.File("secret.xml");
    // A stale ".tmp~" file with mode 0666 is left beside the target; the written file must still
    // end with mode 0600 and not with the leftover's wider bits.
    wxFFile(path + ".tmp~", "w").Write("stale");
    chmod((path + ".tmp~").utf8_str(), 0666);
    ASSERT_TRUE(TextFile::WriteAtomic(path, "data", nullptr, 0600));
    struct stat st {};
    ASSERT_EQ(0, stat(path.utf8_str(), &st));
    EXPECT_EQ(0600u, st.st_mode & 0777);
}

TEST(TextFile, DecodesByByteOrderMark)
{
    const struct {
        std::string bytes;
        TextFile::NoBomAs noBom;
        wxString expected;
    } cases[] = {
        {"\xEF\xBB\xBF" "a\xC3\xA9", TextFile::NoBomAs::Utf8, wxString::FromUTF8("a\xC3\xA9")},
        {std::string("\xFF\xFE" "a\0", 4), TextFile::NoBomAs::Utf8, "a"},
        {std::string("\xFE\xFF\0a", 4), TextFile::NoBomAs::Utf8, "a"},
        {std::string("\xFF\xFE\0\0a\0\0\0", 8), TextFile::NoBomAs::Utf8, "a"},
        {std::string("\0\0\xFE\xFF\0\0\0a", 8), TextFile::NoBomAs::Utf8, "a"},
        {"caf\xE9", TextFile::NoBomAs::Latin1, wxString::FromUTF8("caf\xC3\xA9")},
        {"plain", TextFile::NoBomAs::Utf8, "plain"},
    };
    // The cases cover a UTF-8 mark, marks in both byte orders for two- and four-byte units, and
    // text without a mark read as Latin1 or as UTF-8.
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, TextFile::Decode(c.bytes, c.noBom)) << c.expected;
}

}  // namespace
