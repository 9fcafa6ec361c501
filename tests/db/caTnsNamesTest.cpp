// tnsnames.ora: decoding by byte-order mark, the editor's item scan and the alias scan.
#include "db/caTnsNames.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Binary mode keeps newline translation from changing the encoded bytes written below.
void WriteBytes(const wxString& path, const std::string& bytes)
{
    std::ofstream(path.fn_str(), std::ios::binary) << bytes;
}

// Flattens items into strings, marking aliases with "alias ", so kinds and texts compare in one
// vector.
std::vector<wxString> Texts(const std::vector<TnsItem>& items)
{
    std::vector<wxString> texts;
    for (const TnsItem& item : items)
        texts.push_back(item.kind == TnsItem::Alias ? "alias " + item.text : item.text);
    return texts;
}

// A comment line, an empty line, a multi-line ORCL entry, a commented-out entry, and TEST on the
// last line with no trailing newline.
const char* const kMultiLine =
    "# test databases\n"
    "\n"
    "ORCL =\n"
    "  (DESCRIPTION =\n"
    "    (ADDRESS = (PROTOCOL = TCP)(HOST = db1)(PORT = 1521))\n"
    "    (CONNECT_DATA = (SERVICE_NAME = orcl))\n"
    "  )\n"
    "#OLD = (DESCRIPTION = (ADDRESS = (HOST = old)))\n"
    "TEST=(DESCRIPTION=(ADDRESS=(HOST=db2)))";

}  // namespace

// The cases pin down the scanner as it behaves, odd results included. The IFILE line has no
// parentheses, so the scan stays inside that entry and swallows NEXT. Text lines before an "=" are
// joined, so "AB" and "C" become "ABC".
TEST(caTnsNamesTest, AliasesSkipCommentsAndNestedEntries)
{
    struct Case {
        const char* what;
        const char* text;
        std::vector<wxString> aliases;
    } cases[] = {
        {"nested entry over several lines, commented entry, last line", kMultiLine, {"ORCL", "TEST"}},
        {"two names before one equals sign are one name", "A.WORLD, B = (x)\n", {"A.WORLD, B"}},
        {"a line without parentheses keeps the scan inside its entry", "IFILE = /x/y.ora\nNEXT = (a)\nLAST = (b)\n",
         {"IFILE", "LAST"}},
        {"a stray ')' at depth 0 ends the scan after its line", "A = (x)\nB = )\nC = (y)\n", {"A", "B"}},
        {"an empty name is kept", " = (x)\n", {""}},
        {"CR-LF line ends", "A =\r\n (x)\r\nB = (y)\r\n", {"A", "B"}},
        {"a name over two lines is joined", "AB\nC = (x)\n", {"ABC"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(caTnsNames::ScanAliases(wxString::FromUTF8(c.text)), c.aliases) << c.what;
}

TEST(caTnsNamesTest, ItemsCarryEntryTextLinesAndTokens)
{
    const std::vector<TnsItem> items = caTnsNames::ScanItems(kMultiLine);
    ASSERT_FALSE(items.empty());
    const TnsItem& orcl = items.front();
    EXPECT_EQ(orcl.kind, TnsItem::Alias);
    EXPECT_EQ(orcl.text, "ORCL");
    // Lines count from 0: ORCL is on the third line.
    EXPECT_EQ(orcl.line, 2) << "after a comment line and an empty line";
    // The entry text runs from the alias line through the line that closes its outermost
    // parenthesis, newline included.
    EXPECT_EQ(orcl.entryText,
              "ORCL =\n  (DESCRIPTION =\n    (ADDRESS = (PROTOCOL = TCP)(HOST = db1)(PORT = 1521))\n"
              "    (CONNECT_DATA = (SERVICE_NAME = orcl))\n  )\n");
    const std::vector<wxString> expected = {
        "alias ORCL", "DESCRIPTION", "ADDRESS", "PROTOCOL", "TCP", "HOST", "db1", "PORT", "1521",
        "CONNECT_DATA", "SERVICE_NAME", "orcl", "alias TEST", "DESCRIPTION", "ADDRESS", "HOST", "db2"};
    EXPECT_EQ(Texts(items), expected);
    const TnsItem& test = items[12];
    EXPECT_EQ(test.line, 8);
    // The entry text ends in "\n" even though the input ends without one.
    EXPECT_EQ(test.entryText, "TEST=(DESCRIPTION=(ADDRESS=(HOST=db2)))\n") << "an entry closed on the last line";
}

TEST(caTnsNamesTest, ItemScanEdgeCases)
{
    struct Case {
        const char* what;
        const char* text;
        std::vector<wxString> items;
    } cases[] = {
        {"a tab before '=' stays in the keyword", "A = (HOST\t= db1)", {"alias A", "HOST\t", "db1"}},
        {"CR before a blank is a token of its own", "A =\r\n (X = 1)\r\n", {"alias A", "\r", "X", "1"}},
        {"CR before a letter starts the next keyword", "A = (B = (X = 1)\r\nY = 2)\r\n",
         {"alias A", "B", "X", "1", "\rY", "2"}},
        {"'=' without parentheses swallows the next aliases", "A = x \nB = (HOST = h)\n",
         {"alias A", "x", "B", "HOST", "h"}},
        {"a stray ')' stops the scan after its line", "A = x) y\nB = (z)\n", {"alias A", "x"}},
        {"stray text joins the next alias name", "junk\nA = (x)\n", {"alias junkA", "x"}},
        {"a token still open at the end is dropped", "A = (HOST = db", {"alias A", "HOST"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Texts(caTnsNames::ScanItems(wxString::FromUTF8(c.text))), c.items) << c.what;

    // The parenthesis is never closed, so the alias is found but gets no entry text.
    const std::vector<TnsItem> unclosed = caTnsNames::ScanItems("A = (x\n");
    ASSERT_FALSE(unclosed.empty());
    EXPECT_TRUE(unclosed.front().entryText.empty()) << "an entry that is never closed has no entry text";
}

TEST(caTnsNamesTest, FilesAreDecodedByTheirByteOrderMark)
{
    testsupport::TempDir dir;
    // The same one-alias file in four encodings must read back as the same name.
    const std::string entry = "DB\xC3\xA9 = (x)\n";  // "DBé" in UTF-8
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"UTF-8 with mark (the mark is not part of the first name)", "\xEF\xBB\xBF" + entry},
        {"UTF-8 without mark", entry},
        {"Latin-1 without mark", std::string("DB\xE9 = (x)\n")},
        {"UTF-16 LE with mark", std::string("\xFF\xFE" "D\0B\0\xE9\0 \0=\0 \0(\0x\0)\0\n\0", 22)},
    };
    for (const Case& c : cases) {
        // Every case writes to the same path; WriteBytes overwrites the file each time.
        const wxString path = dir.File("tnsnames.ora");
        WriteBytes(path, c.bytes);
        EXPECT_EQ(ReadTnsAliases(path), std::vector<wxString>{wxString::FromUTF8("DB\xC3\xA9")}) << c.what;
    }
    // An empty file, a missing file and an empty path all give empty results rather than an error.
    WriteBytes(dir.File("empty.ora"), "");
    EXPECT_TRUE(ReadTnsAliases(dir.File("empty.ora")).empty());
    EXPECT_TRUE(ReadTnsAliases(dir.File("missing.ora")).empty());
    EXPECT_TRUE(caTnsNames::ReadText(dir.File("missing.ora")).empty());
    EXPECT_TRUE(ReadTnsAliases(wxString()).empty());
}
