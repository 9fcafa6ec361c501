// Values in and out: exact NUMBER text, NULL as a flag, DATE and TIMESTAMP, LOBs, LONG, RAW.
#include "LocalDbFixture.h"
#include "db/driver/Lob.h"
#include "db/driver/Statement.h"

namespace localdbtest {
namespace {

using dbdriver::Datum;

class ValuesTest : public OwnDatabaseTest {
protected:
    // The base SetUp must run before the table is created; every test in this fixture then starts
    // from this one table, whose columns cover each value kind tested below.
    void SetUp() override
    {
        OwnDatabaseTest::SetUp();
        Exec(*m_c, "CREATE TABLE v (id NUMBER(6) PRIMARY KEY, n NUMBER, p NUMBER(10,2), s VARCHAR2(20), "
                   "d DATE, t TIMESTAMP(6), cl CLOB, bl BLOB, r RAW(8), l LONG)");
    }
    // Prepares and runs a one-row SELECT of the given columns for one id, then returns the
    // statement already moved onto that row, so the caller reads from its result set. A missing
    // row is recorded by EXPECT_TRUE rather than aborting, so the caller still gets the statement
    // back.
    std::unique_ptr<dbdriver::Statement> Select(const wxString& columns, int id)
    {
        auto s = m_c->CreateStatement();
        s->Prepare("SELECT " + columns + " FROM v WHERE id = :id");
        s->Bind(":id", Datum::FromInt(id));
        s->Execute();
        EXPECT_TRUE(s->GetResultSet()->Next());
        return s;
    }
};

TEST_F(ValuesTest, NumbersTravelAsExactDecimalText)
{
    struct Case {
        const char* in;
        const char* column;
        const char* out;
    } cases[] = {
        {"123456789012345678", "n", "123456789012345678"},  // beyond a double's exact range
        {"-0.001", "n", "-0.001"},
        {"12345678.91", "p", "12345678.91"},
        {"2.345", "p", "2.35"},  // rounded to the column's scale
        {"100", "n", "100"},
        {"0.1", "n", "0.1"},
    };
    int id = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.in);
        // A fresh id per case keeps the primary key unique, so all six cases share one table.
        ++id;
        Exec(*m_c, wxString::Format("INSERT INTO v (id, %s) VALUES (:id, :x)", k.column),
             {{":id", Datum::FromInt(id)}, {":x", Datum::FromNumberText(k.in)}});
        auto s = Select(k.column, id);
        EXPECT_EQ(s->GetResultSet()->GetString(1), k.out);
        // The datum's text must match as well, which shows the value travels as decimal text and
        // not through a double.
        EXPECT_EQ(s->GetResultSet()->GetDatum(1).text, k.out);
    }
    // Decimal arithmetic gives exactly 0.3 here, where adding binary doubles would not.
    EXPECT_EQ(Value(*m_c, "SELECT 0.1 + 0.2 FROM dual"), "0.3");
    // 123456789.5 has nine integer digits, but NUMBER(10,2) leaves room for only eight, so the
    // insert is refused with 1438 instead of being rounded like 2.345.
    EXPECT_EQ(ErrorOf([&] {
                  Exec(*m_c, "INSERT INTO v (id, p) VALUES (99, 123456789.5)");
              }).Code(),
              1438);
}

TEST_F(ValuesTest, NullIsAFlagNotAValue)
{
    // An empty text bind is stored as NULL, so s reads back as NULL just like n, and d was never
    // given a value.
    Exec(*m_c, "INSERT INTO v (id, n, s) VALUES (1, NULL, :s)", {{":s", Datum::FromText("")}});
    Exec(*m_c, "INSERT INTO v (id, n, s) VALUES (2, 0, 'x')");
    auto s = Select("n, s, d", 1);
    dbdriver::ResultSet* rs = s->GetResultSet();
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(rs->IsNull(i));
        EXPECT_TRUE(rs->GetDatum(i).isNull);
    }
    // Row 2 stores 0, which must stay a real value and not read as NULL.
    auto z = Select("n", 2);
    EXPECT_FALSE(z->GetResultSet()->IsNull(1));
    EXPECT_EQ(z->GetResultSet()->GetString(1), "0");
}

TEST_F(ValuesTest, DatesAndTimestamps)
{
    dbdriver::DateTime d;
    d.year = 2024;
    d.month = 2;
    d.day = 29;
    d.hour = 23;
    d.minute = 59;
    d.second = 58;
    dbdriver::Timestamp t;
    t.date = d;
    t.fraction = 123456000;
    // 29 February exists because 2024 is a leap year; the fraction is in nanoseconds, so 123456000
    // is 0.123456 seconds, which TIMESTAMP(6) keeps whole.
    Exec(*m_c, "INSERT INTO v (id, d, t) VALUES (1, :d, :t)", {{":d", Datum::FromDate(d)}, {":t", Datum::FromTimestamp(t)}});
    auto s = Select("d, t, d + 1, t", 1);
    dbdriver::ResultSet* rs = s->GetResultSet();
    EXPECT_EQ(rs->GetDate(1), d);
    EXPECT_EQ(rs->GetTimestamp(2).date, d);
    EXPECT_EQ(rs->GetTimestamp(2).fraction, 123456000);
    // Adding one day to 29 February 2024 rolls over into March: day 1, month 3.
    EXPECT_EQ(rs->GetDate(3).day, 1);
    EXPECT_EQ(rs->GetDate(3).month, 3);
    // As text: the session's NLS formats.
    Exec(*m_c, "ALTER SESSION SET NLS_DATE_FORMAT = 'DD.MM.YYYY HH24:MI'");
    Exec(*m_c, "ALTER SESSION SET NLS_TIMESTAMP_FORMAT = 'YYYY-MM-DD HH24:MI:SS.FF'");
    auto again = Select("d, t", 1);
    EXPECT_EQ(again->GetResultSet()->GetString(1), "29.02.2024 23:59");
    EXPECT_EQ(again->GetResultSet()->GetString(2), "2024-02-29 23:59:58.123456");
    // Text into a DATE column goes through NLS_DATE_FORMAT, as on the server.
    Exec(*m_c, "INSERT INTO v (id, d) VALUES (2, '01.03.2024 08:15')");
    EXPECT_EQ(Value(*m_c, "SELECT TO_CHAR(d, 'YYYY-MM-DD HH24:MI') FROM v WHERE id = 2"), "2024-03-01 08:15");
    // ... and so is text compared with a DATE.
    EXPECT_EQ(Value(*m_c, "SELECT id FROM v WHERE d > '01.03.2024 00:00'"), "2");
    // With text bounds, only row 1 falls inside: row 2 is at 08:15 on 1 March, which is after the
    // upper bound of midnight.
    EXPECT_EQ(Value(*m_c, "SELECT id FROM v WHERE d BETWEEN :a AND :b",
                    {{":a", Datum::FromText("29.02.2024 00:00")}, {":b", Datum::FromText("01.03.2024 00:00")}}),
              "1");
    // February has no 31st, so converting the text through the DATE format fails with 1839.
    EXPECT_EQ(ErrorOf([&] { Exec(*m_c, "INSERT INTO v (id, d) VALUES (3, '31.02.2024 10:00')"); }).Code(), 1839);
}

TEST_F(ValuesTest, LobsLongAndRawReadBackWhole)
{
    // 3000 ASCII letters plus two non-ASCII characters make 3002 characters, the length the CLOB
    // must report.
    wxString clob;
    for (int i = 0; i < 3000; ++i)
        clob += wxUniChar(static_cast<unsigned>('a' + i % 26));
    clob += wxString::FromUTF8("ü€");
    // i * 7 wraps modulo 256 into each byte, giving 70000 bytes that are not all alike.
    std::vector<unsigned char> blob(70000);
    for (size_t i = 0; i < blob.size(); ++i)
        blob[i] = static_cast<unsigned char>(i * 7);
    wxString longText(wxUniChar('L'), 5000);
    Exec(*m_c, "INSERT INTO v (id, cl, bl, r, l) VALUES (1, :cl, :bl, :r, :l)",
         {{":cl", Datum::FromClob(clob)},
          {":bl", Datum::FromBlob(blob)},
          {":r", Datum::FromRaw({0xDE, 0xAD, 0xBE, 0xEF})},
          {":l", Datum::FromLongText(longText)}});
    // An empty BLOB bind yields an empty LOB rather than NULL, as row 2 is checked below.
    Exec(*m_c, "INSERT INTO v (id, bl) VALUES (2, :bl)", {{":bl", Datum::FromBlob({})}});

    auto s = Select("cl, bl, r, l", 1);
    dbdriver::ResultSet* rs = s->GetResultSet();
    auto lob = rs->GetLob(1);
    ASSERT_TRUE(lob);
    EXPECT_EQ(lob->Length(), 3002);
    wxString read;
    // Reads 1500-character pieces at offsets 0, 1500 and 3000; the third piece holds the last two
    // characters, and the read at 4500 comes back empty and ends the loop.
    for (std::int64_t at = 0;; at += 1500) {
        const wxString piece = lob->ReadText(at, 1500);
        if (piece.empty())
            break;
        read += piece;
    }
    EXPECT_EQ(read, clob);
    auto b = rs->GetLob(2);
    ASSERT_TRUE(b);
    // Asking for 100000 bytes returns only the 70000 that are stored.
    EXPECT_EQ(b->ReadBytes(0, 100000), blob);
    EXPECT_EQ(rs->GetRaw(3), (std::vector<unsigned char>{0xDE, 0xAD, 0xBE, 0xEF}));
    // Read as text, a RAW value comes back as uppercase hex of its bytes.
    EXPECT_EQ(rs->GetString(3), "DEADBEEF");
    EXPECT_EQ(rs->GetString(4), longText);
    EXPECT_EQ(rs->Column(4).type, dbdriver::DataType::Long);

    auto empty = Select("bl", 2);
    EXPECT_FALSE(empty->GetResultSet()->IsNull(1));
    auto e = empty->GetResultSet()->GetLob(1);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->Length(), 0);
    // The LONG max size of the statement cuts what is read.
    auto cut = m_c->CreateStatement();
    // The cap applies only to this statement, so the 5000 characters of l come back as 10.
    cut->SetLongMaxSize(10);
    cut->ExecuteDirect("SELECT l FROM v WHERE id = 1");
    ASSERT_TRUE(cut->GetResultSet()->Next());
    EXPECT_EQ(cut->GetResultSet()->GetString(1).length(), 10u);
}

TEST_F(ValuesTest, TextLongerThanTheColumnIsRefused)
{
    const auto e = ErrorOf([&] {
        // 21 characters is one more than VARCHAR2(20) allows.
        Exec(*m_c, "INSERT INTO v (id, s) VALUES (1, :s)", {{":s", Datum::FromText(wxString('x', 21))}});
    });
    EXPECT_EQ(e.Code(), 12899);
    // The message names the column in full, with owner, table and column each quoted in upper
    // case.
    EXPECT_TRUE(e.Message().Contains("\"SCOTT\".\"V\".\"S\"")) << e.Message();
    // The refused insert leaves no row behind.
    EXPECT_EQ(Value(*m_c, "SELECT COUNT(*) FROM v"), "0");
}

TEST_F(ValuesTest, ScrollableResultsMoveBothWays)
{
    auto s = m_c->CreateStatement();
    s->SetScrollable(true);
    s->ExecuteDirect("SELECT level_no FROM (SELECT 1 level_no FROM dual UNION ALL SELECT 2 FROM dual "
                     "UNION ALL SELECT 3 FROM dual) ORDER BY 1");
    dbdriver::ResultSet* rs = s->GetResultSet();
    // Seek jumps straight to row 3 of 3, and rows are numbered from 1.
    ASSERT_TRUE(rs->Seek(3));
    EXPECT_EQ(rs->GetString(1), "3");
    ASSERT_TRUE(rs->Prev());
    EXPECT_EQ(rs->GetString(1), "2");
    // Seeking past the last row fails and leaves the position on row 2.
    EXPECT_FALSE(rs->Seek(4));
    EXPECT_EQ(rs->CurrentRow(), 2);
    ASSERT_TRUE(rs->Next());
    // Running off the end sets CurrentRow to 0.
    EXPECT_FALSE(rs->Next());
    EXPECT_EQ(rs->CurrentRow(), 0);
    auto forward = m_c->CreateStatement();
    forward->ExecuteDirect("SELECT 1 FROM dual");
    // A statement that was not made scrollable refuses Prev with 3001.
    EXPECT_EQ(ErrorOf([&] { forward->GetResultSet()->Prev(); }).Code(), 3001);
}

}  // namespace
}  // namespace localdbtest
