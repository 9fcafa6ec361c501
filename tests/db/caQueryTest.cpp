// Statements on the scripted fake: bind declarations stripped and bound in order, returned
// values, column descriptions, and the values read from rows.
#include "caConnectionTestSupport.h"
#include "db/caQuery.h"
#include "db/driver/DriverError.h"
#include "support/FakeDriverState.h"
#include <gtest/gtest.h>

using namespace sessiontest;
using dbdriver::DataType;
using dbdriver::Datum;
using testsupport::FakeCell;
namespace FakeColumn = testsupport::FakeColumn;

namespace {

// Each test opens its session in SetUp and drops it in TearDown.
class caQueryTest : public SessionTest {
protected:
    std::unique_ptr<caConnection> session;

    void SetUp() override { session = Open(); }
    void TearDown() override { session.reset(); }

    // Copies the fake's record into m_sent, so the returned reference stays valid until the next
    // call. An empty record throws, so a test fails instead of reading past the end.
    const testsupport::RecordedStatement& LastSent()
    {
        m_sent = fake.Executed();
        if (m_sent.empty())
            throw std::runtime_error("nothing was sent");
        return m_sent.back();
    }

private:
    std::vector<testsupport::RecordedStatement> m_sent;
};

// Wraps raw bytes, zeros included, as a binary caValue. The declaration it is bound under decides
// whether the bytes go as text or as bytes.
caValue Bytes(const std::string& bytes) { return *caValue::FromBinary(bytes.data(), bytes.size()); }

// The fraction is in billionths of a second: ".12345" in display text matches 123450000. kind
// picks a plain or zoned timestamp, and tzh and tzm give the zone offset.
Datum Timestamp(int y, int mo, int d, int h, int mi, int s, int fraction, int kind, int tzh = 0, int tzm = 0)
{
    dbdriver::Timestamp t;
    t.kind = kind;
    t.date = {y, mo, d, h, mi, s};
    t.fraction = fraction;
    t.tzHour = tzh;
    t.tzMinute = tzm;
    return Datum::FromTimestamp(t);
}

}  // namespace

// Each case runs a declared text with its values, then compares the stripped text sent and every
// bind the fake recorded.
TEST_F(caQueryTest, DeclarationsAreStrippedAndValuesBoundInTheirOrder)
{
    const std::string name128(128, 'N');
    // Per case: the declared statement, its values in order, the expected sent text, and the
    // expected binds by name.
    const struct {
        const char* sql;
        std::vector<caValue> values;
        const char* sent;
        std::vector<std::pair<const char*, Datum>> binds;
    } cases[] = {
        {"SELECT * FROM emp WHERE empno = :id<int,in>", {caValue(7369)},
         "SELECT * FROM emp WHERE empno = :id", {{"id", Datum::FromInt(7369)}}},
        {"SELECT 1 FROM all_objects\nWHERE owner = :own<CHAR[31],in> AND object_name = :nae<CHAR[31],in>",
         {caValue("SCOTT"), caValue("EMP")},
         "SELECT 1 FROM all_objects\nWHERE owner = :own AND object_name = :nae",
         {{"own", Datum::FromText("SCOTT")}, {"nae", Datum::FromText("EMP")}}},
        // Forms the dictionary texts hold: a missing "]", a length without a type.
        {"SELECT 1 FROM t WHERE owner = :F1<CHAR[13> and table_name = :F2<31>", {caValue("SYS"), caValue("DUAL")},
         "SELECT 1 FROM t WHERE owner = :F1 and table_name = :F2",
         {{"F1", Datum::FromText("SYS")}, {"F2", Datum::FromText("DUAL")}}},
        {"SELECT 1 FROM t WHERE a = :a<char[31]> AND b = :b<INT> AND c = :c<double,in>",
         {caValue(5), caValue("42"), caValue(2.5)},
         "SELECT 1 FROM t WHERE a = :a AND b = :b AND c = :c",
         {{"a", Datum::FromText("5")}, {"b", Datum::FromInt(42)}, {"c", Datum::FromNumberText("2.5")}}},
        // Numbers keep every digit; texts are never cut to the declared length.
        {"SELECT 1 FROM t WHERE n = :n<int> AND o = :o<CHAR[31]>",
         {caValue::FromDecimal("123456789012345678901234567890"), caValue(wxString(name128))},
         "SELECT 1 FROM t WHERE n = :n AND o = :o",
         {{"n", Datum::FromNumberText("123456789012345678901234567890")}, {"o", Datum::FromText(wxString(name128))}}},
        // Comparisons beside a declaration are part of the statement.
        {"SELECT 1 FROM emp WHERE empno = :id<int,in> AND sal > 100 AND comm < 5",
         {caValue(1)}, "SELECT 1 FROM emp WHERE empno = :id AND sal > 100 AND comm < 5",
         {{"id", Datum::FromInt(1)}}},
        {"SELECT 1 FROM t WHERE d = :d<date,in> AND e = :e<date,in>", {caValue("05-03-26 09:07 PM"), caValue("05-03-26")},
         "SELECT 1 FROM t WHERE d = :d AND e = :e",
         {{"d", Datum::FromDate({2026, 3, 5, 21, 7, 0})}, {"e", Datum::FromDate({2026, 3, 5, 0, 0, 0})}}},
        {"SELECT 1 FROM t WHERE s = :s<timestamp,in> AND z = :z<timestamp,in>",
         {caValue("05-03-26 09:07.12345 AM"), caValue("05-03-26 09:07.5 AM +02:00")},
         "SELECT 1 FROM t WHERE s = :s AND z = :z",
         {{"s", Timestamp(2026, 3, 5, 9, 7, 0, 123450000, dbdriver::TimestampTz)},
          {"z", Timestamp(2026, 3, 5, 9, 7, 0, 500000000, dbdriver::TimestampTz, 2, 0)}}},
        {"SELECT 1 FROM t WHERE a = :a<clob,in> AND b = :b<clob,in> AND c = :c<blob,in> AND d = :d<long> AND e = :e<longraw>",
         {Bytes("gr\xC3\xBC\xC3\x9F"), Bytes(std::string("\xFF\xFE" "h\0i\0", 6)), Bytes(std::string("\x00\xAB\x10", 3)),
          Bytes("long text"), Bytes("\x01\x02")},
         "SELECT 1 FROM t WHERE a = :a AND b = :b AND c = :c AND d = :d AND e = :e",
         {{"a", Datum::FromClob(wxString::FromUTF8("gr\xC3\xBC\xC3\x9F"))}, {"b", Datum::FromClob("hi")},
          {"c", Datum::FromBlob({0x00, 0xAB, 0x10})}, {"d", Datum::FromLongText("long text")},
          {"e", Datum::FromLongRaw({0x01, 0x02})}}},
        // NULL is bound as NULL of the declared type; an empty text is NULL too.
        {"SELECT 1 FROM t WHERE a = :a<int> AND b = :b<CHAR[10]> AND c = :c<31> AND d = :d<date>",
         {caValue(), caValue(""), caValue(), caValue()}, "SELECT 1 FROM t WHERE a = :a AND b = :b AND c = :c AND d = :d",
         {{"a", Datum::Null(DataType::Number)}, {"b", Datum::Null()}, {"c", Datum::Null()}, {"d", Datum::Null(DataType::Date)}}},
        // Values beyond the declarations are left over.
        {"SELECT 1 FROM t WHERE a = :a<int>", {caValue(1), caValue(2)}, "SELECT 1 FROM t WHERE a = :a",
         {{"a", Datum::FromInt(1)}}},
    };
    // AllowUnscripted lets the fake accept and record any text. The declaration, not the value,
    // picks the bind. Value 5 under char[31] goes as text "5", "42" under INT as the number 42,
    // and 2.5 under double as the number text "2.5". "05-03-26 09:07 PM" under date becomes
    // 2026-03-05 21:07. Each timestamp declaration binds a zoned timestamp, with offset 0 when the
    // text gives none.
    fake.AllowUnscripted();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        // LOB and LONG values start as bytes. Under clob, UTF-8 bytes give the accented word and
        // the bytes led by FF FE give "hi". Under blob, long and longraw the bytes or text are
        // kept as they are.
        caQuery q(session.get(), wxString::FromUTF8(c.sql), c.values);
        const auto& sent = LastSent();
        EXPECT_EQ(sent.sql, c.sent);
        // Equal counts mean a value beyond the last declaration binds nothing, as the last case
        // checks.
        EXPECT_EQ(sent.binds.size(), c.binds.size());
        // Type and subtype must match as well as the value, so a NULL keeps its declared type.
        // NULL under int is a NULL number and under date a NULL date. NULL or an empty text under
        // a char or bare-length declaration binds an untyped NULL.
        for (const auto& [name, expected] : c.binds) {
            const testsupport::RecordedBind* got = sent.Bind(name);
            ASSERT_NE(got, nullptr) << name;
            EXPECT_EQ(got->value.type, expected.type) << name;
            EXPECT_EQ(got->value.subtype, expected.subtype) << name;
            EXPECT_TRUE(testsupport::FakeDatumEqual(expected, got->value))
                << name << ": " << testsupport::FakeDatumText(got->value);
            // Every declaration here is marked in or left unmarked, and both bind as In.
            EXPECT_EQ(got->direction, dbdriver::BindDirection::In);
        }
    }
}

TEST_F(caQueryTest, WithoutValuesTheTextGoesAsItIs)
{
    fake.AllowUnscripted();
    // The carriage return before the line feed is dropped both from what is sent and from
    // GetSqlText. With no values, the declaration stays in the text and nothing is bound.
    caQuery q(session.get(), "SELECT * FROM emp WHERE empno = :id<int,in>\r\nAND 1 < 2");
    EXPECT_EQ(LastSent().sql, "SELECT * FROM emp WHERE empno = :id<int,in>\nAND 1 < 2");
    EXPECT_TRUE(LastSent().binds.empty());
    EXPECT_EQ(q.GetSqlText(), "SELECT * FROM emp WHERE empno = :id<int,in>\nAND 1 < 2");
    // Stripping removes only the declarations, even the malformed "<CHAR[31>", and keeps the "<"
    // comparison between them.
    EXPECT_EQ(caQuery::StripBindDeclarations(":a<int> < :b<CHAR[31>"), ":a < :b");
}

TEST_F(caQueryTest, TooFewValuesFailBeforeAnythingRuns)
{
    fake.AllowUnscripted();
    // Clearing first lets the emptiness check below see only this statement.
    fake.ClearRecords();
    const wxString sql = "SELECT 1 FROM t WHERE owner = :own<CHAR[31],in> AND name = :nae<CHAR[31],in>";
    // Two declarations but only one value: the constructor throws 1008 before anything is sent.
    const caDbException e = ErrorOf([&] { caQuery q(session.get(), sql, {caValue("SCOTT")}); });
    EXPECT_EQ(e.GetErrorCode(), 1008);
    EXPECT_TRUE(e.Contains(":nae")) << e;
    EXPECT_EQ(e.GetSql(), sql);
    // The error position is the index of the missing name in the text as given, declarations
    // included.
    EXPECT_EQ(e.GetErrorPos(), sql.Find(":nae"));
    EXPECT_TRUE(fake.Executed().empty());

    // This statement is sent, so the failed constructor released the session.
    caQuery next(session.get(), "SELECT 1 FROM dual");  // the guard was given back
    EXPECT_FALSE(fake.Executed().empty());
}

TEST_F(caQueryTest, ReturningRowidIntoAnOutDeclarationIsTheOneRow)
{
    // The fake answers the insert with one affected row and one returned value.
    fake.On("INSERT INTO emp(ENAME,SAL) VALUES (:ENAME,:SAL) RETURNING ROWID INTO :DEVL_ID")
        .ExpectBind("ENAME", "KING")
        .ExpectBind("SAL", 5000)
        .AffectedRows(1)
        .Row({"AAAR3sAAEAAAACXAAA"});
    caQuery q(session.get(),
              "INSERT INTO emp(ENAME,SAL) VALUES (:ENAME<char[11],in>,:SAL<double,in>) RETURNING ROWID INTO "
              ":DEVL_ID<CHAR[25],out>",
              {caValue("KING"), caValue(5000.0)});
    const auto& sent = LastSent();
    ASSERT_TRUE(sent.answered);
    ASSERT_NE(sent.Bind("DEVL_ID"), nullptr);
    EXPECT_TRUE(sent.Bind("DEVL_ID")->returning);
    // A CHAR[25] declaration gives a bind of at most 24 characters.
    EXPECT_EQ(sent.Bind("DEVL_ID")->maxChars, 24);
    EXPECT_EQ(q.GetStatementType(), 4);
    // The returned ROWID is read as the query's one row, after which the query is at its end.
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.next().AsString(), "AAAR3sAAEAAAACXAAA");
    EXPECT_TRUE(q.eof());
}

// The block has three values, for what, ndate and interval. :ret is out and takes none. :extra,
// after it, has no value left and is left unbound instead of raising 1008 as in the too-few test.
TEST_F(caQueryTest, OutDeclarationOfABlockReturnsItsValueAndLeavesLaterOnesUnbound)
{
    const wxString block =
        "DECLARE\nv_jobnum NUMBER;\nBEGIN\n\tSYS.DBMS_JOB.SUBMIT(v_jobnum,:what<CHAR[4000],in>, "
        ":ndate<timestamp,in>,:interval<CHAR[201],in>);\n SELECT v_jobnum INTO :ret<int,out> FROM sys.DUAL;\n"
        " :extra<int,in> := 1;\nEND;";
    // The fake is keyed on the stripped block and hands back 42 for :ret.
    fake.On(caQuery::StripBindDeclarations(block)).ExpectBind("what", "x;").ExpectBind("interval", "SYSDATE+1").OutBind("ret", 42);
    caQuery q(session.get(), block, {caValue("x;"), caValue("05-03-26 09:07.00000 AM"), caValue("SYSDATE+1")});
    const auto& sent = LastSent();
    ASSERT_TRUE(sent.answered);
    EXPECT_EQ(sent.Bind("ret")->direction, dbdriver::BindDirection::Out);
    EXPECT_EQ(sent.Bind("extra"), nullptr);
    ASSERT_FALSE(q.eof());
    // The out value is read as the query's only row.
    EXPECT_EQ(q.next().AsInt(), 42);
    EXPECT_TRUE(q.eof());
}

// Checks how each driver column kind is described: its numeric type code, its word in the
// bind-declaration vocabulary, and whether it counts as numeric.
TEST_F(caQueryTest, ColumnsAreDescribedInTheDeclarationVocabulary)
{
    using testsupport::FakeColumn::Collection;
    using testsupport::FakeColumn::Object;
    fake.On("SELECT * FROM every_kind")
        .Columns({FakeColumn::Number("EMPNO", 10, 0), FakeColumn::Number("SAL", 10, 2), FakeColumn::Text("ENAME", 30),
                  FakeColumn::Date("HIREDATE"), FakeColumn::Long("TXT"), FakeColumn::Long("BIN", dbdriver::LongRaw),
                  FakeColumn::Cursor("CUR"), FakeColumn::Lob("B", dbdriver::Blob), FakeColumn::Lob("C", dbdriver::Clob),
                  FakeColumn::Lob("N", dbdriver::NClob), FakeColumn::File("F"), FakeColumn::Timestamp("TS"),
                  FakeColumn::Raw("R", 16),
                  Object("ADDR", "SCOTT.ADDRESS_T", {FakeColumn::Text("STREET", 40), FakeColumn::Number("ZIP", 5)}),
                  Collection("NUMS", "SCOTT.NUM_LIST", FakeColumn::Number("ELEMENT", 0, 0))});
    caQuery q(session.get(), "SELECT * FROM every_kind");
    const std::vector<caColumnInfo> columns = q.GetColumns();
    // Text of length 30 is described as char[31], one more than its length, just as the object's
    // STREET of 40 becomes char[41]. Number scale 0 is int and scale 2 is double. RAW gets type 11
    // with an empty typeText.
    const struct { const char* name; int type; const char* typeText; bool numeric; } expected[] = {
        {"EMPNO", 1, "int", true},      {"SAL", 1, "double", true},    {"ENAME", 4, "char[31]", false},
        {"HIREDATE", 3, "date", false}, {"TXT", 5, "long", false},     {"BIN", 5, "longraw", false},
        {"CUR", 6, "cursor", false},    {"B", 7, "blob", false},       {"C", 7, "clob", false},
        {"N", 7, "nclob", false},       {"F", 8, "bfile", false},      {"TS", 9, "timestamp", false},
        {"R", 11, "", false},           {"ADDR", 12, "object", false}, {"NUMS", 13, "object", false},
    };
    ASSERT_EQ(columns.size(), std::size(expected));
    EXPECT_EQ(q.GetColumnCount(), static_cast<int>(std::size(expected)));
    for (size_t i = 0; i < columns.size(); ++i) {
        EXPECT_EQ(columns[i].name, expected[i].name);
        EXPECT_EQ(columns[i].type, expected[i].type) << expected[i].name;
        EXPECT_EQ(columns[i].typeText, expected[i].typeText) << expected[i].name;
        EXPECT_EQ(columns[i].numeric, expected[i].numeric) << expected[i].name;
    }
    EXPECT_EQ(columns[1].scale, 2);
    const caColumnInfo& object = columns[13];
    EXPECT_EQ(object.typeName, "SCOTT.ADDRESS_T");
    ASSERT_EQ(object.attributes.size(), 2u);
    EXPECT_EQ(object.attributes[0].typeText, "char[41]");
    EXPECT_EQ(object.attributes[1].typeText, "int");
    // A collection has one attribute, its element, which carries the collection's type name and
    // holds the element's own description.
    const caColumnInfo& collection = columns[14];
    ASSERT_EQ(collection.attributes.size(), 1u);
    EXPECT_EQ(collection.attributes[0].typeName, "SCOTT.NUM_LIST");
    EXPECT_EQ(collection.attributes[0].name, "ELEMENT");
    ASSERT_EQ(collection.attributes[0].attributes.size(), 1u);
    EXPECT_EQ(collection.attributes[0].attributes[0].typeText, "int");
}

// Reads one row of 14 columns with next, each value's kind and text chosen by its column.
TEST_F(caQueryTest, ValuesAreReadByColumnKind)
{
    const wxString longClob(3000, 'c');
    fake.On("SELECT * FROM values_table")
        .Columns({FakeColumn::Number("EMPNO", 10, 0), FakeColumn::Number("SAL", 10, 2), FakeColumn::Number("COMM"),
                  FakeColumn::Text("ENAME", 10), FakeColumn::Date("HIRED"), FakeColumn::Date("BORN"),
                  FakeColumn::Lob("NOTE", dbdriver::Clob), FakeColumn::Lob("PIC", dbdriver::Blob),
                  FakeColumn::Lob("NOPIC", dbdriver::Blob), FakeColumn::Lob("NONOTE", dbdriver::Clob),
                  FakeColumn::Long("TXT"), FakeColumn::Raw("R"), FakeColumn::Timestamp("TS"),
                  FakeColumn::Timestamp("TZ", dbdriver::TimestampTz)})
        .Row({FakeCell(7369), Datum::FromNumberText("1234.50"), nullptr, "SMITH",
              Datum::FromDate({2026, 3, 5, 9, 7, 0}), Datum::FromDate({2026, 3, 5, 0, 0, 0}), Datum::FromClob(longClob),
              Datum::FromBlob({}), Datum::Null(DataType::Lob, dbdriver::Blob), Datum::Null(DataType::Lob, dbdriver::Clob),
              Datum::FromLongText("long text"), Datum::FromRaw({0x00, 0xAB}),
              Timestamp(2026, 3, 5, 21, 7, 0, 123450000, dbdriver::PlainTimestamp),
              Timestamp(2026, 3, 5, 9, 7, 0, 0, dbdriver::TimestampTz, 2, 0)});
    caQuery q(session.get(), "SELECT * FROM values_table");
    ASSERT_FALSE(q.eof());
    // Numbers are doubles, but their text keeps the server's digits, so 1234.50 keeps its trailing
    // zero.
    const caValue empno = q.next();
    EXPECT_TRUE(empno.IsDouble());
    EXPECT_EQ(empno.AsString(), "7369");
    const caValue sal = q.next();
    EXPECT_TRUE(sal.IsDouble());
    EXPECT_EQ(sal.AsString(), "1234.50") << "every digit the server sent";
    EXPECT_EQ(q.next().GetKind(), caValue::kNull);
    EXPECT_EQ(q.next().AsString(), "SMITH");
    // Dates read as day-month-year with 12-hour time, "05-03-26 09:07 AM" for 2026-03-05 09:07.
    EXPECT_EQ(q.next().AsString(), "05-03-26 09:07 AM");
    EXPECT_EQ(q.next().AsString(), "05-03-26") << "midnight shows the date alone";
    EXPECT_EQ(q.next().AsString(), longClob) << "a CLOB reads back whole";
    const caValue pic = q.next();
    EXPECT_EQ(pic.GetKind(), caValue::kBinary);
    EXPECT_EQ(pic.AsString(), "");
    EXPECT_EQ(q.next().GetKind(), caValue::kBinary) << "a NULL BLOB is an empty binary";
    EXPECT_TRUE(q.next().IsNull()) << "a NULL CLOB is an empty text";
    EXPECT_EQ(q.next().AsString(), "long text");
    // RAW reads as uppercase hex, two digits for each byte.
    EXPECT_EQ(q.next().AsString(), "00AB");
    // Timestamps show five fraction digits: 123450000 billionths gives ".12345", and 21:07 shows
    // as 09:07 PM. A zoned value adds "+02:00", and a zero fraction shows as ".00000".
    EXPECT_EQ(q.next().AsString(), "05-03-26 09:07.12345 PM");
    EXPECT_EQ(q.next().AsString(), "05-03-26 09:07.00000 AM +02:00");
    EXPECT_EQ(ErrorOf([&] { q.next(); }).GetErrorCode(), 1007) << "past the last column";
    EXPECT_TRUE(q.eof());
    // The row count is 1 after the single row has been read.
    EXPECT_EQ(q.GetRowCount(), 1);
}

// Rows are fetched as they are read. A failure in a later fetch surfaces while reading, and a
// failure in the first fetch surfaces from the constructor.
TEST_F(caQueryTest, RowsStreamUntilTheEndOrAFetchError)
{
    fake.On("SELECT ename FROM emp").Columns({FakeColumn::Text("ENAME")}).Row({"SMITH"}).Row({"ALLEN"}).Row({"WARD"});
    fake.On("SELECT ename FROM nobody").Columns({FakeColumn::Text("ENAME")});
    // With 1 the scripted failure lets the first row through, and with 0 it hits the fetch the
    // constructor already makes.
    fake.On("SELECT ename FROM broken").Columns({FakeColumn::Text("ENAME")}).Row({"SMITH"}).Row({"ALLEN"})
        .FetchError(1, 1555, "snapshot too old");
    fake.On("SELECT ename FROM broken_at_once").Columns({FakeColumn::Text("ENAME")}).Row({"SMITH"})
        .FetchError(0, 1555, "snapshot too old");
    fake.On("UPDATE emp SET sal = sal").AffectedRows(14);

    caQuery all(session.get(), "SELECT ename FROM emp");
    EXPECT_EQ(Rows(all), (std::vector<std::vector<wxString>>{{"SMITH"}, {"ALLEN"}, {"WARD"}}));
    EXPECT_EQ(all.GetRowCount(), 3);
    EXPECT_TRUE(all.eof()) << "stays at the end";

    caQuery none(session.get(), "SELECT ename FROM nobody");
    EXPECT_TRUE(none.eof()) << "answered from the first fetch";
    EXPECT_EQ(none.GetColumnCount(), 1);

    caQuery broken(session.get(), "SELECT ename FROM broken");
    EXPECT_FALSE(broken.eof());
    // The second eof, with no next between, raises the scripted 1555 and carries the statement's
    // text.
    const caDbException e = ErrorOf([&] { broken.eof(); });
    EXPECT_EQ(e.GetErrorCode(), 1555);
    EXPECT_EQ(e.GetSql(), "SELECT ename FROM broken");

    // The failure in the first fetch is thrown from the constructor itself.
    EXPECT_EQ(ErrorOf([&] { caQuery q(session.get(), "SELECT ename FROM broken_at_once"); }).GetErrorCode(), 1555);

    // A statement without rows is at eof at once, and GetRowCount gives its affected count, 14.
    caQuery update(session.get(), "UPDATE emp SET sal = sal");
    EXPECT_TRUE(update.eof());
    EXPECT_EQ(update.GetRowCount(), 14);
    EXPECT_EQ(update.GetStatementType(), 2);
    EXPECT_FALSE(update.IsUpdatable());
}
