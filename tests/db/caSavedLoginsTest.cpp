// The saved-logins file: Triple DES, the document's layout, round trips, and damaged,
// clear-text and foreign-key files.
#include "app/services/Prefs.h"
#include "db/TripleDes.h"
#include "db/caSavedLogins.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <iterator>

namespace {

// Reads the whole file as raw bytes with no newline translation; the extra parentheses keep the
// first iterator from being read as a function declaration.
std::string Bytes(const wxString& path)
{
    std::ifstream in(path.fn_str(), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Replaces the file with exactly these bytes; an empty string leaves an empty file, as in the
// first-run case.
void WriteBytes(const wxString& path, const std::string& bytes)
{
    std::ofstream(path.fn_str(), std::ios::binary) << bytes;
}

// Two lowercase hex digits per byte (0xA8 becomes "a8"), matching how the expected cipher text is
// written.
std::string Hex(const std::string& bytes)
{
    std::string text;
    for (unsigned char c : bytes)
        text += wxString::Format("%02x", c).ToStdString();
    return text;
}

class caSavedLoginsTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    wxString path = dir.File("login.xml");

    // Clears the key setting, so a key chosen by one test never carries into the next, and every
    // test starts under the built-in default.
    ~caSavedLoginsTest() override { Prefs::Set(caSavedLogins::kKeySetting, wxString()); }
};

// The third row has a non-ASCII password given as UTF-8 bytes, a database text containing a colon,
// and a port value, so round trips cover all three.
const std::vector<caSavedLogin> kRows = {
    {"scott", "ORCL", "01-02-24 10:00 AM", "Normal", "tiger", ""},
    {"system", "ORCL", "02-02-24 11:00 AM", "SYSDBA", "", ""},
    {"hr", "s:h", "03-02-24", "SYSOPER", wxString::FromUTF8("p\xC3\xA4ss"), "1522:1"},
};

}  // namespace

TEST(TripleDesTest, EncipheringIsThreeKeyEdeWithoutChaining)
{
    // The three-key example of NIST SP 800-67.
    const unsigned char key[] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF, 0x23, 0x45, 0x67, 0x89,
                                 0xAB, 0xCD, 0xEF, 0x01, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF, 0x01, 0x23};
    // 24 characters are exactly three 8-byte blocks; Process works in place without padding, so
    // the result is also 24 bytes, or 48 hex digits.
    std::string text = "The qufck brown fox jump";
    TripleDes cipher;
    // The second argument of SetKey picks the direction: false enciphers, and true deciphers, as
    // the decipher object below shows.
    ASSERT_TRUE(cipher.SetKey(key, false));
    ASSERT_TRUE(cipher.Process(text));
    EXPECT_EQ(Hex(text), "a826fd8ce53b855fcce21c8112256fe668d5c05dd9b6b900");

    // Two equal 8-byte blocks must encipher to two equal blocks, which holds only when no block's
    // result depends on the one before it.
    std::string blocks = "SAMEBLOCSAMEBLOC";
    ASSERT_TRUE(cipher.Process(blocks));
    EXPECT_EQ(blocks.substr(0, 8), blocks.substr(8, 8)) << "each block on its own";

    TripleDes decipher;
    ASSERT_TRUE(decipher.SetKey(key, true));
    ASSERT_TRUE(decipher.Process(text));
    EXPECT_EQ(text, "The qufck brown fox jump");

    // 25 bytes is one byte more than three blocks, so Process refuses it and leaves the text
    // unchanged; an empty string has zero blocks and succeeds.
    std::string odd(25, 'x');
    EXPECT_FALSE(decipher.Process(odd));
    EXPECT_EQ(odd, std::string(25, 'x')) << "a length that is no multiple of 8 is left as it is";
    std::string empty;
    EXPECT_TRUE(decipher.Process(empty));
}

TEST_F(caSavedLoginsTest, DocumentGroupsUsersByExactDatabaseText)
{
    // A and B share "ORCL" with C listed between them, and D's "orcl" differs from "ORCL" only in
    // case. The expected document groups users by the first appearance of their database text,
    // keeps users in input order within a group, and treats case-different texts as separate
    // databases.
    const std::vector<caSavedLogin> rows = {
        {"A", "ORCL", "t1", "Normal", "pa", ""},
        {"C", "sid:host", "t3", "Normal", "", "1521:0"},
        {"B", "ORCL", "t2", "SYSDBA", "", ""},
        {"D", "orcl", "t4", "Normal", "", ""},
    };
    EXPECT_EQ(caSavedLogins::ToXml(rows),
              "<?xml version=\"1.0\" ?>\n"
              "<DATABASES>\n"
              "    <DATABASE NAME=\"ORCL\">\n"
              "        <USER NAME=\"A\" PASSWORD=\"pa\" LASTLOGIN=\"t1\" CONNECT=\"Normal\" PORT=\"\" />\n"
              "        <USER NAME=\"B\" PASSWORD=\"\" LASTLOGIN=\"t2\" CONNECT=\"SYSDBA\" PORT=\"\" />\n"
              "    </DATABASE>\n"
              "    <DATABASE NAME=\"sid:host\">\n"
              "        <USER NAME=\"C\" PASSWORD=\"\" LASTLOGIN=\"t3\" CONNECT=\"Normal\" PORT=\"1521:0\" />\n"
              "    </DATABASE>\n"
              "    <DATABASE NAME=\"orcl\">\n"
              "        <USER NAME=\"D\" PASSWORD=\"\" LASTLOGIN=\"t4\" CONNECT=\"Normal\" PORT=\"\" />\n"
              "    </DATABASE>\n"
              "</DATABASES>\n");
}

TEST_F(caSavedLoginsTest, ReadingTakesEveryElementAfterTheFirstDatabaseAndMissingAttributesAreEmpty)
{
    std::vector<caSavedLogin> rows;
    // The root's name is not checked: OTHER before the first DATABASE is skipped, NOTE inside a
    // DATABASE is read as a user of X, and EXTRA after the first database is read as database Y. A
    // missing attribute becomes empty text.
    ASSERT_TRUE(caSavedLogins::FromXml("<LOGINS><OTHER/><DATABASE NAME=\"X\"><USER NAME=\"u\" CONNECT=\"Normal\"/>"
                                       "<NOTE NAME=\"v\"/></DATABASE><EXTRA NAME=\"Y\"><USER NAME=\"w\"/></EXTRA>"
                                       "</LOGINS>",
                                       rows));
    const std::vector<caSavedLogin> expected = {
        {"u", "X", "", "Normal", "", ""}, {"v", "X", "", "", "", ""}, {"w", "Y", "", "", "", ""}};
    EXPECT_EQ(rows, expected);
    // Text that does not parse as a document makes FromXml return false.
    EXPECT_FALSE(caSavedLogins::FromXml("not a document", rows));
}

TEST_F(caSavedLoginsTest, FileRoundTripsEncipheredAndOwnerOnly)
{
    wxString error;
    ASSERT_TRUE(caSavedLogins::Write(path, kRows, &error)) << error;

    const std::string stored = Bytes(path);
    // The file is stored in whole 8-byte cipher blocks.
    EXPECT_EQ(stored.size() % 8, 0u);
    // None of these clear-text fragments may appear anywhere in the stored bytes.
    for (const char* clear : {"tiger", "scott", "DATABASE", "<?xml"})
        EXPECT_EQ(stored.find(clear), std::string::npos) << clear << " is readable on disk";
    struct stat info {};
    ASSERT_EQ(stat(path.fn_str(), &info), 0);
    // Masking with 0777 keeps only the permission bits; 0600 means read and write for the owner,
    // and nothing for group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // After a successful write, no file named path plus ".tmp~" is left beside the target.
    EXPECT_FALSE(wxFileName::FileExists(path + ".tmp~"));

    // Read reports found, loaded, inClear and error separately; an enciphered file that deciphers
    // under the current key is found and loaded, is not in clear text, and has no error.
    const caSavedLogins::ReadResult read = caSavedLogins::Read(path);
    EXPECT_TRUE(read.found);
    EXPECT_TRUE(read.loaded);
    EXPECT_FALSE(read.inClear);
    EXPECT_TRUE(read.error.empty()) << read.error;
    EXPECT_EQ(read.rows, kRows);
}

TEST_F(caSavedLoginsTest, KeyIsASettingWithTheBuiltInDefault)
{
    wxString error;
    ASSERT_TRUE(caSavedLogins::Write(path, kRows, &error));
    // Written with the setting empty, because each test starts with it cleared.
    const std::string underDefault = Bytes(path);
    Prefs::Set(caSavedLogins::kKeySetting, caSavedLogins::kDefaultKey);
    ASSERT_TRUE(caSavedLogins::Write(path, kRows, &error));
    // Enciphering is deterministic, so identical bytes prove that the empty setting and
    // kDefaultKey select the same key.
    EXPECT_EQ(Bytes(path), underDefault) << "the default is the built-in key";

    // 48 hex digits make a valid 24-byte key that differs from the default; the file written under
    // the default then fails to load and reports an error.
    Prefs::Set(caSavedLogins::kKeySetting, "000102030405060708090A0B0C0D0E0F1011121314151617");
    caSavedLogins::ReadResult read = caSavedLogins::Read(path);
    EXPECT_FALSE(read.loaded) << "a file written under another key does not read";
    EXPECT_FALSE(read.error.empty());

    // A setting that is not hex makes Write fail with an error naming the setting, and the file on
    // disk keeps its earlier bytes.
    Prefs::Set(caSavedLogins::kKeySetting, "not hex");
    EXPECT_FALSE(caSavedLogins::Write(path, kRows, &error));
    EXPECT_TRUE(error.Contains(caSavedLogins::kKeySetting)) << error;
    EXPECT_EQ(Bytes(path), underDefault) << "a failed write leaves the file as it was";
}

TEST_F(caSavedLoginsTest, UnusualFilesAreReportedAndNeverStopTheReader)
{
    const std::string clear = "<?xml version=\"1.0\" ?><DATABASES><DATABASE NAME=\"ORCL\"><USER NAME=\"scott\" "
                              "PASSWORD=\"tiger\"/></DATABASE></DATABASES>";
    // The clear case depends on this length not being a multiple of 8, so the test stops if an
    // edit to the text ever changes that.
    ASSERT_NE(clear.size() % 8, 0u);
    // Expected outcomes per file: an empty file counts as found but neither loaded nor an error,
    // so a first run reports nothing. The clear text loads with inClear set and an error. 64 equal
    // bytes fill whole blocks yet decipher to nothing readable, so they give an error and no rows.
    struct Case {
        const char* what;
        std::string bytes;
        bool loaded;
        bool inClear;
        bool error;
    } cases[] = {
        {"the first run's empty file", "", false, false, false},
        {"clear text of a length that is no multiple of 8", clear, true, true, true},
        {"damaged", std::string(64, '\x5A'), false, false, true},
    };
    for (const Case& c : cases) {
        WriteBytes(path, c.bytes);
        const caSavedLogins::ReadResult read = caSavedLogins::Read(path);
        EXPECT_TRUE(read.found) << c.what;
        EXPECT_EQ(read.loaded, c.loaded) << c.what;
        EXPECT_EQ(read.inClear, c.inClear) << c.what;
        EXPECT_EQ(!read.error.empty(), c.error) << c.what << ": " << read.error;
        // Reading never rewrites the file, whatever it found.
        EXPECT_EQ(Bytes(path), c.bytes) << c.what << ": reading never changes the file";
    }
    WriteBytes(path, clear);
    // For clear text of such a length, the error is exactly kLengthMessage, and the rows still
    // come out, password included, with the missing attributes left empty.
    EXPECT_EQ(caSavedLogins::Read(path).error, caSavedLogins::kLengthMessage);
    EXPECT_EQ(caSavedLogins::Read(path).rows,
              (std::vector<caSavedLogin>{{"scott", "ORCL", "", "", "tiger", ""}}));

    // A file that does not exist is not found and is no error.
    const caSavedLogins::ReadResult missing = caSavedLogins::Read(dir.File("none.xml"));
    EXPECT_FALSE(missing.found);
    EXPECT_TRUE(missing.error.empty());
}
