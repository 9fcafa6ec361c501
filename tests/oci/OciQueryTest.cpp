// Queries: column descriptions, every column kind with NULLs over several fetch rounds,
// LONG in pieces, LOBs and files, cursors, scrolling and fetch errors.
#include "OciStubHarness.h"
#include "db/driver/Connection.h"
#include "platform/oci/OciApi.h"

using namespace dbdriver;
using namespace ocitest;
using namespace oci;

using OciQuery = OciTest;

namespace {

// The query that ScriptEveryKind teaches the stub; its 14 columns line up one to one with the
// scripted descriptions and values.
const char* const kEveryKind =
    "SELECT empno, ename, sal, hiredate, ts, tsz, code, note, pic, doc, rowid, nname, ratio, span FROM kinds";

// The session query the driver runs to learn how to turn dates and timestamps into text; tests
// script its answer and count how often it runs.
const char* const kNls =
    "SELECT parameter, value FROM nls_session_parameters WHERE parameter IN "
    "('NLS_DATE_FORMAT', 'NLS_TIMESTAMP_FORMAT', 'NLS_TIMESTAMP_TZ_FORMAT')";

// Each column spec gives the name, OCI type and size, and optionally precision, scale and
// character set form. The five rows follow as text, with nullptr meaning NULL. Row 2 is NULL in
// every column except EMPNO and ROWID, row 3 holds empty values, and row 4 has a 38-digit number.
// In DOC, the text after | is the file's content, and a value without | names a file that cannot
// be opened, as the tests below expect.
void ScriptEveryKind()
{
    ScriptQuery(kEveryKind,
                {{"EMPNO", SQLT_NUM, 22, 4, 0},
                 {"ENAME", SQLT_CHR, 10},
                 {"SAL", SQLT_NUM, 22, 7, 2},
                 {"HIREDATE", SQLT_DAT, 7},
                 {"TS", SQLT_ITIMESTAMP, 11},
                 {"TSZ", SQLT_ITIMESTAMP_TZ, 13},
                 {"CODE", SQLT_BIN, 4},
                 {"NOTE", SQLT_CLOB, 86},
                 {"PIC", SQLT_BLOB, 86},
                 {"DOC", SQLT_BFILEE, 530},
                 {"ROWID", SQLT_RDD, 10},
                 {"NNAME", SQLT_CHR, 5, 0, 0, SQLCS_NCHAR},
                 {"RATIO", SQLT_IBDOUBLE, 8},
                 {"SPAN", SQLT_IINTERVAL_DS, 11}},
                {{"7369", "SMITH", "800", "1980-12-17 00:00:00", "2001-02-03 04:05:06.700000000",
                  "2001-02-03 04:05:06.000000001 -03:30", "0A0B0C0D", "Grüße aus 東京", "00FF10", "DOCS/a.txt|414243",
                  "AAAR3sAAEAAAACXAAA", "Zoë", "0.1", "+01 02:03:04.500000"},
                 {"7499", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                  "AAAR3sAAEAAAACXAAB", nullptr, nullptr, nullptr},
                 {"-7521.25", "WARD", "1250.5", "1981-02-22 13:14:15", "1999-12-31 23:59:59.999999999",
                  "2000-01-01 00:00:00.5 +05:45", "", "", "", "DOCS/gone.txt", "AAAR3sAAEAAAACXAAC", "", "-1e-5",
                  "-00 00:00:00.000001"},
                 {"12345678901234567890123456789012345678", "JONES", "0.01", "2024-02-29 12:00:00",
                  "2024-02-29 12:00:00.000000000", "2024-02-29 12:00:00.0 +00:00", "FF", "x", "01", "DOCS/b.bin|",
                  "AAAR3sAAEAAAACXAAD", "Ω", "1e300", "+00 00:00:00.000000"},
                 {"0", "MARTIN", "-0.5", "2000-01-01 00:00:00", nullptr, nullptr, nullptr, nullptr, nullptr,
                  nullptr, "AAAR3sAAEAAAACXAAE", nullptr, "2.5", nullptr}});
}

}  // namespace

TEST_F(OciQuery, DescribesEveryColumnKind)
{
    ScriptEveryKind();
    auto conn = Logon();
    auto stmt = conn->CreateStatement();
    stmt->ExecuteDirect(kEveryKind);
    // ExecuteDirect alone classifies the statement as a select and opens its result set.
    EXPECT_EQ(stmt->GetStatementType(), StatementType::Select);
    ResultSet* rows = stmt->GetResultSet();
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->ColumnCount(), 14);
    // One expected row per column in select order; ROWID is described as Text and BINARY_DOUBLE as
    // Number, so callers see no separate kinds for them.
    const struct {
        DataType type;
        int subtype;
        const char* sqlType;
        int size, precision, scale;
    } expected[] = {
        {DataType::Number, 0, "NUMBER", 22, 4, 0},
        {DataType::Text, 0, "VARCHAR2", 10, 0, 0},
        {DataType::Number, 0, "NUMBER", 22, 7, 2},
        {DataType::Date, 0, "DATE", 7, 0, 0},
        {DataType::Timestamp, PlainTimestamp, "TIMESTAMP", 11, 0, 0},
        {DataType::Timestamp, TimestampTz, "TIMESTAMP WITH TIME ZONE", 13, 0, 0},
        {DataType::Raw, 0, "RAW", 4, 0, 0},
        {DataType::Lob, Clob, "CLOB", 86, 0, 0},
        {DataType::Lob, Blob, "BLOB", 86, 0, 0},
        {DataType::File, BFile, "BFILE", 530, 0, 0},
        {DataType::Text, 0, "ROWID", 10, 0, 0},
        {DataType::Text, 0, "NVARCHAR2", 5, 0, 0},
        {DataType::Number, 0, "BINARY_DOUBLE", 8, 0, 0},
        {DataType::Interval, 0, "INTERVAL DAY TO SECOND", 11, 0, 0},
    };
    // Columns are numbered from 1, so expected[col - 1] is the matching row.
    for (int col = 1; col <= 14; ++col) {
        const ColumnInfo& c = rows->Column(col);
        const auto& e = expected[col - 1];
        SCOPED_TRACE(c.name.ToStdString());
        EXPECT_EQ(c.type, e.type);
        EXPECT_EQ(c.subtype, e.subtype);
        EXPECT_EQ(c.sqlType, e.sqlType);
        EXPECT_EQ(c.size, e.size);
        EXPECT_EQ(c.precision, e.precision);
        EXPECT_EQ(c.scale, e.scale);
    }
    EXPECT_EQ(rows->Column(1).name, "EMPNO");
    // Column 15 is one past the last, so it throws 1007.
    EXPECT_EQ(ErrorOf([&] { rows->Column(15); }).Code(), 1007);
}

TEST_F(OciQuery, ReadsEveryKindWithNullsOverSeveralFetchRounds)
{
    ScriptEveryKind();
    auto conn = Logon();
    auto stmt = conn->CreateStatement();
    // With fetch size 2, the five rows arrive in three rounds of 2, 2 and 1, so values and NULLs
    // are read on both sides of each round boundary.
    stmt->SetFetchSize(2);
    stmt->ExecuteDirect(kEveryKind);
    ResultSet* rows = stmt->GetResultSet();
    EXPECT_EQ(ErrorOf([&] { rows->GetString(1); }).Code(), 1002);  // before the first row

    ASSERT_TRUE(rows->Next());
    EXPECT_EQ(rows->CurrentRow(), 1);
    EXPECT_EQ(rows->GetString(1), "7369");
    EXPECT_EQ(rows->GetInt64(1), 7369);
    EXPECT_EQ(rows->GetString(2), "SMITH");
    EXPECT_EQ(rows->GetDouble(3), 800.0);
    EXPECT_EQ(rows->GetDate(4), (DateTime{1980, 12, 17, 0, 0, 0}));
    Timestamp ts = rows->GetTimestamp(5);
    EXPECT_EQ(ts.date, (DateTime{2001, 2, 3, 4, 5, 6}));
    EXPECT_EQ(ts.fraction, 700000000);
    EXPECT_EQ(ts.kind, PlainTimestamp);
    Timestamp tsz = rows->GetTimestamp(6);
    EXPECT_EQ(tsz.kind, TimestampTz);
    // The fraction is in nanoseconds, so .000000001 reads as 1. A negative offset makes both parts
    // negative: -03:30 becomes -3 and -30.
    EXPECT_EQ(tsz.fraction, 1);
    EXPECT_EQ(tsz.tzHour, -3);
    EXPECT_EQ(tsz.tzMinute, -30);
    EXPECT_EQ(rows->GetRaw(7), (std::vector<unsigned char>{0x0A, 0x0B, 0x0C, 0x0D}));
    EXPECT_EQ(rows->GetString(7), "0A0B0C0D");
    EXPECT_EQ(rows->GetString(8), wxString::FromUTF8("Grüße aus 東京"));
    // A BLOB datum carries its bytes directly.
    EXPECT_EQ(rows->GetDatum(9).bytes, (std::vector<unsigned char>{0x00, 0xFF, 0x10}));
    // A BFILE datum carries the file name and, because this scripted file exists, its content.
    const Datum doc = rows->GetDatum(10);
    EXPECT_EQ(doc.fileName, "DOCS/a.txt");
    EXPECT_EQ(doc.bytes, (std::vector<unsigned char>{'A', 'B', 'C'}));
    EXPECT_EQ(rows->GetString(11), "AAAR3sAAEAAAACXAAA");
    EXPECT_EQ(rows->GetString(12), wxString::FromUTF8("Zoë"));
    EXPECT_EQ(rows->GetString(13), "0.1");
    EXPECT_EQ(rows->GetString(14), "+01 02:03:04.500000");
    // A text column cannot be read as a date, so this throws 932.
    EXPECT_EQ(ErrorOf([&] { rows->GetDate(2); }).Code(), 932);

    ASSERT_TRUE(rows->Next());
    // Every column except EMPNO and ROWID is NULL in row 2. NULLs read as empty text, and the
    // datum keeps its column type.
    for (int col = 2; col <= 14; ++col) {
        if (col == 11)
            continue;
        SCOPED_TRACE(col);
        EXPECT_TRUE(rows->IsNull(col));
        EXPECT_TRUE(rows->GetDatum(col).isNull);
        EXPECT_EQ(rows->GetString(col), "");
    }
    // A NULL number reads as 0, and a NULL LOB gives no locator.
    EXPECT_EQ(rows->GetInt64(3), 0);
    EXPECT_EQ(rows->GetLob(8), nullptr);
    EXPECT_EQ(rows->GetDatum(3).type, DataType::Number);

    ASSERT_TRUE(rows->Next());  // the second round
    EXPECT_EQ(rows->GetString(1), "-7521.25");
    EXPECT_EQ(rows->GetInt64(1), -7521);  // toward zero
    EXPECT_EQ(rows->GetString(3), "1250.5");
    EXPECT_EQ(rows->GetTimestamp(6).tzHour, 5);
    EXPECT_EQ(rows->GetTimestamp(6).tzMinute, 45);
    // A BFILE whose file is missing still yields a locator with its name; only opening it fails.
    auto gone = rows->GetLob(10);
    ASSERT_NE(gone, nullptr);
    EXPECT_EQ(gone->FileName(), "DOCS/gone.txt");
    EXPECT_EQ(ErrorOf([&] { gone->OpenFile(); }).Code(), 22288);
    // -1e-5 comes back written out in plain decimal.
    EXPECT_EQ(rows->GetString(13), "-0.00001");

    ASSERT_TRUE(rows->Next());
    EXPECT_EQ(rows->GetString(1), "12345678901234567890123456789012345678");  // every digit
    // 38 digits do not fit in 64 bits, so this throws 1455.
    EXPECT_EQ(ErrorOf([&] { rows->GetInt64(1); }).Code(), 1455);
    EXPECT_EQ(rows->GetString(3), "0.01");
    EXPECT_EQ(rows->GetString(12), wxString::FromUTF8("Ω"));
    EXPECT_EQ(rows->GetDouble(13), 1e300);

    ASSERT_TRUE(rows->Next());  // the third round, one row short
    EXPECT_EQ(rows->GetString(2), "MARTIN");
    EXPECT_EQ(rows->GetString(3), "-0.5");
    // Further Next calls after the end stay false and leave the row number at 0.
    EXPECT_FALSE(rows->Next());
    EXPECT_FALSE(rows->Next());
    EXPECT_EQ(rows->CurrentRow(), 0);
    EXPECT_EQ(rows->RowCount(), 5);
    // There are three fetch calls, each asking for two rows, even though the third returns only
    // one.
    EXPECT_EQ(CountLog("OCIStmtFetch2 rows=2 orientation=2"), 3);
    // Prev on this set throws with code 0 rather than a server code.
    EXPECT_EQ(ErrorOf([&] { rows->Prev(); }).Code(), 0);  // forward-only
}

TEST_F(OciQuery, LobsReadInPiecesAndFilesOpenCloseAndName)
{
    ScriptEveryKind();
    auto conn = Logon();
    auto stmt = conn->CreateStatement();
    stmt->ExecuteDirect(kEveryKind);
    ResultSet* rows = stmt->GetResultSet();
    ASSERT_TRUE(rows->Next());
    // The locators are taken from row 1 and are read only after the set has moved on to row 2.
    std::unique_ptr<Lob> note = rows->GetLob(8);
    std::unique_ptr<Lob> pic = rows->GetLob(9);
    std::unique_ptr<Lob> doc = rows->GetLob(10);
    ASSERT_TRUE(rows->Next());  // the locators outlive their row
    EXPECT_EQ(note->Type(), DataType::Lob);
    EXPECT_EQ(note->Subtype(), Clob);
    EXPECT_EQ(note->Length(), 12);  // characters, not bytes
    // Offsets count characters from 0 in 'Grüße aus 東京': the first space is at 5, so offset 6
    // starts 'aus'. Offset 10 starts 東京, and a read past the end is clipped. Offset 12, the
    // length, gives empty text.
    EXPECT_EQ(note->ReadText(6, 3), "aus");
    EXPECT_EQ(note->ReadText(10, 100), wxString::FromUTF8("東京"));
    EXPECT_EQ(note->ReadText(12, 5), "");
    // A CLOB refuses byte reads with 932.
    EXPECT_EQ(ErrorOf([&] { note->ReadBytes(0, 1); }).Code(), 932);
    // Byte offsets also count from 0: from 00 FF 10, two bytes at offset 1 give FF 10.
    EXPECT_EQ(pic->ReadBytes(1, 2), (std::vector<unsigned char>{0xFF, 0x10}));
    EXPECT_EQ(ErrorOf([&] { doc->ReadBytes(0, 3); }).Code(), 22289);  // not open
    doc->OpenFile();
    // Once opened, the BFILE reports its 3 bytes, and a read past the end stops at the last byte.
    EXPECT_EQ(doc->Length(), 3);
    EXPECT_EQ(doc->ReadBytes(1, 10), (std::vector<unsigned char>{'B', 'C'}));
    doc->CloseFile();
    // The name stays readable after CloseFile.
    EXPECT_EQ(doc->FileName(), "DOCS/a.txt");
    // Appending to a BFILE fails with 22286, because BFILEs are read-only.
    EXPECT_EQ(ErrorOf([&] { doc->AppendBytes({1}); }).Code(), 22286);
    // Offsets go 1-based to the client, and a character may take four bytes of the buffer.
    EXPECT_GE(FindLog("OCILobRead2 offset=7 chars=3 bytes=0 buffer=12"), 0);
}

TEST_F(OciQuery, LongValuesArriveInPiecesUpToTheMaximumSize)
{
    // The hex is 140000 'A' digits, which decode to 70000 bytes of 0xAA, the LONG RAW value
    // checked below.
    const std::string big(150000, 'L');
    const std::string hex(2 * 70000, 'A');
    const char* sql = "SELECT id, text, bytes FROM longs";
    ScriptQuery(sql, {{"ID", SQLT_NUM, 22}, {"TEXT", SQLT_LNG, 0}, {"BYTES", SQLT_LBI, 0}},
                {{"1", big.c_str(), hex.c_str()}, {"2", nullptr, nullptr}, {"3", "short", "0102"}});
    auto conn = Logon();
    auto stmt = conn->CreateStatement();
    // A fetch size of 50 would cover all three rows, but the log count below shows it is not used
    // for a query with LONG columns.
    stmt->SetFetchSize(50);
    stmt->ExecuteDirect(sql);
    ResultSet* rows = stmt->GetResultSet();
    EXPECT_EQ(rows->Column(2).type, DataType::Long);
    EXPECT_EQ(rows->Column(2).subtype, LongText);
    EXPECT_EQ(rows->Column(3).subtype, LongRaw);
    ASSERT_TRUE(rows->Next());
    EXPECT_EQ(rows->GetString(2).length(), big.size());
    EXPECT_EQ(rows->GetRaw(3), std::vector<unsigned char>(70000, 0xAA));
    ASSERT_TRUE(rows->Next());
    EXPECT_TRUE(rows->IsNull(2));
    EXPECT_TRUE(rows->IsNull(3));
    ASSERT_TRUE(rows->Next());
    EXPECT_EQ(rows->GetString(2), "short");
    EXPECT_EQ(rows->GetRaw(3), (std::vector<unsigned char>{1, 2}));
    // Three rows plus the fetch that finds the end make the four single-row fetches counted below.
    EXPECT_FALSE(rows->Next());
    // One row per round trip whatever the fetch size.
    EXPECT_EQ(CountLog("OCIStmtFetch2 rows=1 "), 4);

    // A new execution with a cap of 1000 cuts the text to 1000 characters and the raw value to
    // 1000 bytes.
    stmt->SetLongMaxSize(1000);
    stmt->ExecuteDirect(sql);
    rows = stmt->GetResultSet();
    ASSERT_TRUE(rows->Next());
    EXPECT_EQ(rows->GetString(2), wxString(big.substr(0, 1000)));
    EXPECT_EQ(rows->GetRaw(3).size(), 1000u);
}

TEST_F(OciQuery, CursorColumnsOpenAsStatementsOfTheirOwn)
{
    // ScriptQuery returns an id, and a cursor column's scripted value is such an id, naming the
    // query its nested cursor returns. Cursor 2 has no rows.
    const int inner = ScriptQuery("-- cursor 1", {{"N", SQLT_NUM, 22}}, {{"1"}, {"2"}});
    const int empty = ScriptQuery("-- cursor 2", {{"N", SQLT_NUM, 22}}, {});
    const std::string innerId = std::to_string(inner), emptyId = std::to_string(empty);
    const char* sql = "SELECT d, CURSOR(SELECT n FROM t) FROM dual";
    ScriptQuery(sql, {{"D", SQLT_NUM, 22}, {"C", SQLT_RSET, 8}},
                {{"10", innerId.c_str()}, {"20", emptyId.c_str()}, {"30", nullptr}});
    auto conn = Logon();
    auto stmt = conn->CreateStatement();
    stmt->ExecuteDirect(sql);
    ResultSet* rows = stmt->GetResultSet();
    EXPECT_EQ(rows->Column(2).type, DataType::Cursor);
    ASSERT_TRUE(rows->Next());
    auto first = rows->GetCursor(2);
    // A cursor column cannot be read as a datum, so this throws 932.
    EXPECT_EQ(ErrorOf([&] { rows->GetDatum(2); }).Code(), 932);
    ASSERT_TRUE(rows->Next());
    auto second = rows->GetCursor(2);
    ASSERT_TRUE(rows->Next());
    // A NULL cursor gives no statement.
    EXPECT_EQ(rows->GetCursor(2), nullptr);
    // Both cursors are read only after the outer set has moved past their rows, so each one lives
    // on as a statement of its own.
    ASSERT_NE(first, nullptr);
    ResultSet* inside = first->GetResultSet();
    ASSERT_TRUE(inside->Next());
    EXPECT_EQ(inside->GetString(1), "1");
    ASSERT_TRUE(inside->Next());
    EXPECT_EQ(inside->GetString(1), "2");
    EXPECT_FALSE(inside->Next());
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->GetResultSet()->Next());
}

TEST_F(OciQuery, ScrollableSetsSeekForwardAndBack)
{
    const char* sql = "SELECT n FROM numbers";
    ScriptQuery(sql, {{"N", SQLT_NUM, 22}}, {{"1"}, {"2"}, {"3"}, {"4"}, {"5"}, {"6"}, {"7"}});
    auto conn = Logon();
    auto stmt = conn->CreateStatement();
    stmt->SetScrollable(true);
    // Fetch size 3 makes the seeks below cross fetch rounds.
    stmt->SetFetchSize(3);
    stmt->ExecuteDirect(sql);
    // The scrollable flag changes the execute call, which the log shows as iters=0 and mode=8.
    EXPECT_GE(FindLog("OCIStmtExecute SELECT n FROM numbers iters=0 mode=8"), 0);
    ResultSet* rows = stmt->GetResultSet();
    // Before the first row, Prev has nothing to go back to.
    EXPECT_FALSE(rows->Prev());
    ASSERT_TRUE(rows->Next());
    EXPECT_EQ(rows->GetString(1), "1");
    ASSERT_TRUE(rows->Seek(6));
    EXPECT_EQ(rows->GetString(1), "6");
    ASSERT_TRUE(rows->Prev());
    ASSERT_TRUE(rows->Prev());
    EXPECT_EQ(rows->GetString(1), "4");
    EXPECT_EQ(rows->CurrentRow(), 4);
    // Seeking to 9 in a 7-row set fails without moving the position.
    EXPECT_FALSE(rows->Seek(9));
    EXPECT_EQ(rows->CurrentRow(), 4);
    EXPECT_EQ(rows->GetString(1), "4");  // reloaded after the failed seek
    ASSERT_TRUE(rows->Seek(7));
    // Next past row 7 fails, and Prev then returns to row 7.
    EXPECT_FALSE(rows->Next());
    ASSERT_TRUE(rows->Prev());
    EXPECT_EQ(rows->GetString(1), "7");
    EXPECT_EQ(rows->RowCount(), 7);
    // Prev from row 1 leaves the set before its first row, at 0.
    ASSERT_TRUE(rows->Seek(1));
    EXPECT_FALSE(rows->Prev());
    EXPECT_EQ(rows->CurrentRow(), 0);
}

TEST_F(OciQuery, AFetchErrorCarriesItsStatement)
{
    const char* sql = "SELECT n FROM flaky";
    const int id = ScriptQuery(sql, {{"N", SQLT_NUM, 22}}, {{"1"}, {"2"}, {"3"}, {"4"}});
    // With fetch size 2, the first two Next calls come from the first round, so the third Next is
    // the first that has to fetch again, and it meets the scripted failure.
    Stub().ocistub_fetch_fail(id, 2, 1722, "invalid number");
    auto conn = Logon();
    auto stmt = conn->CreateStatement();
    stmt->SetFetchSize(2);
    stmt->ExecuteDirect(sql);
    ResultSet* rows = stmt->GetResultSet();
    ASSERT_TRUE(rows->Next());
    ASSERT_TRUE(rows->Next());
    const DriverError e = ErrorOf([&] { rows->Next(); });
    EXPECT_EQ(e.Code(), 1722);
    // The code is shown zero-padded to five digits after ORA-, and Sql returns the failing
    // statement's text.
    EXPECT_EQ(e.Message(), "ORA-01722: invalid number");
    EXPECT_EQ(e.Sql(), sql);
}

TEST_F(OciQuery, DatesAsTextFollowTheSessionsFormatsReadAgainAfterAlterSession)
{
    const char* sql = "SELECT d, t FROM days";
    ScriptQuery(sql, {{"D", SQLT_DAT, 7}, {"T", SQLT_ITIMESTAMP, 11}},
                {{"2024-02-29 13:45:00", "2024-02-29 13:45:00.123456789"}});
    // The driver learns the session's formats from this scripted answer; FF3 asks for three
    // fraction digits.
    const int nls = ScriptQuery(kNls, {{"PARAMETER", SQLT_CHR, 30}, {"VALUE", SQLT_CHR, 64}},
                                {{"NLS_DATE_FORMAT", "DD.MM.YYYY HH24:MI"},
                                 {"NLS_TIMESTAMP_FORMAT", "YYYY-MM-DD HH24:MI:SS.FF3"},
                                 {"NLS_TIMESTAMP_TZ_FORMAT", "YYYY-MM-DD HH24:MI:SS.FF TZH:TZM"}});
    (void)nls;
    // Scripting the ALTER SESSION lets it run against the stub. The NLS answer stays the same, so
    // only the number of NLS queries changes.
    Stub().ocistub_script("ALTER SESSION SET NLS_DATE_FORMAT = 'YYYY'");
    auto conn = Logon();
    auto stmt = conn->CreateStatement();
    stmt->ExecuteDirect(sql);
    ResultSet* rows = stmt->GetResultSet();
    ASSERT_TRUE(rows->Next());
    EXPECT_EQ(rows->GetString(1), "29.02.2024 13:45");
    // With FF3, .123456789 shows as .123.
    EXPECT_EQ(rows->GetString(2), "2024-02-29 13:45:00.123");
    EXPECT_EQ(rows->GetString(1), "29.02.2024 13:45");
    // Two date reads ran the NLS query only once, so the formats are kept between reads.
    EXPECT_EQ(CountLog(std::string("OCIStmtExecute ") + kNls), 1);
    // After an ALTER SESSION through any statement of the connection, the next date read runs the
    // NLS query again.
    conn->CreateStatement()->ExecuteDirect("ALTER SESSION SET NLS_DATE_FORMAT = 'YYYY'");
    rows->GetString(1);
    EXPECT_EQ(CountLog(std::string("OCIStmtExecute ") + kNls), 2);
}

TEST_F(OciQuery, NamedTypesAreDescribedButNotRead)
{
    const char* sql = "SELECT id, shape FROM drawings";
    // SHAPE is scripted as a named type together with its schema-qualified type name.
    ScriptQuery(sql, {{"ID", SQLT_NUM, 22}, {"SHAPE", SQLT_NTY, 0, 0, 0, 1, "MDSYS.SDO_GEOMETRY"}}, {{"1", "x"}});
    auto conn = Logon();
    auto stmt = conn->CreateStatement();
    stmt->ExecuteDirect(sql);
    ResultSet* rows = stmt->GetResultSet();
    EXPECT_EQ(rows->Column(2).type, DataType::Object);
    EXPECT_EQ(rows->Column(2).typeName, "MDSYS.SDO_GEOMETRY");
    // The description gives the kind Object, the type name and its type kind.
    EXPECT_EQ(rows->Column(2).typeKind, TypeKindType);
    ASSERT_TRUE(rows->Next());
    // Other columns of the row still read normally; only the object value throws.
    EXPECT_EQ(rows->GetString(1), "1");
    const DriverError e = ErrorOf([&] { rows->GetString(2); });
    EXPECT_NE(e.Message().Find("not supported"), wxNOT_FOUND);
}
