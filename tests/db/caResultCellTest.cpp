// Result cells as the grid shows them, for every column kind, read from the scripted fake;
// and cursor cells opened on the scrollable copy of a query.
#include "caCellTestSupport.h"
#include "db/caCursorCells.h"
#include "db/caDbException.h"
#include "db/caResultCell.h"
#include "db/driver/BackendRegistry.h"
#include "support/FakeDriver.h"
#include <gtest/gtest.h>

using celltest::Render;
using dbdriver::DataType;
using dbdriver::Datum;
using testsupport::FakeResult;
namespace FakeColumn = testsupport::FakeColumn;

namespace {

// Builds a non-NULL datum whose whole value lies in its children, the way object, REF and
// collection cells are fed here; the children keep their order, which is the attribute or element
// order the rendered cell shows.
Datum Composite(DataType type, std::vector<Datum> children)
{
    Datum d;
    d.type = type;
    d.isNull = false;
    d.children = std::move(children);
    return d;
}

// Builds a non-NULL BFILE datum that carries both a file name and the file's bytes; the "BFILE"
// case expects the bytes as hex followed by the name in parentheses.
Datum File(const wxString& name, std::vector<unsigned char> bytes)
{
    Datum d;
    d.type = DataType::File;
    d.subtype = dbdriver::BFile;
    d.isNull = false;
    d.fileName = name;
    d.bytes = std::move(bytes);
    return d;
}

// Takes the attribute list and type name of an object column and changes only the column type, so
// a REF column here describes its attributes exactly as an object column would.
dbdriver::ColumnInfo Ref(const wxString& name, std::vector<dbdriver::ColumnInfo> attributes)
{
    dbdriver::ColumnInfo c = FakeColumn::Object(name, "SCOTT.EMP_T", std::move(attributes));
    c.type = DataType::Ref;
    return c;
}

class caResultCellTest : public ::testing::Test {
protected:
    // fake is declared before connection, so it already exists when connection's initializer calls
    // Connect, and it is destroyed after the connection.
    testsupport::FakeDriver fake;
    // The connection opens in the member initializer, so every test starts with a logged-on
    // session to the "fake:db" address.
    std::unique_ptr<dbdriver::Connection> connection =
        dbdriver::Connect({"fake:db", "SCOTT", "tiger", dbdriver::SessionMode::Default});

    // Resetting here closes the connection while the fake it talks to is still alive.
    ~caResultCellTest() override { connection.reset(); }

    // The cell of a one-column, one-row result.
    std::string Cell(const dbdriver::ColumnInfo& column, const Datum& value)
    {
        // Each call scripts a fresh statement text ("select c1 from t", then "select c2 from t",
        // and so on), so a column and row scripted for an earlier case can never answer a later
        // one.
        const wxString sql = wxString::Format("select c%zu from t", ++m_queries);
        fake.On(sql).Columns({column}).Row({value});
        auto statement = connection->CreateStatement();
        statement->ExecuteDirect(sql);
        dbdriver::ResultSet& rows = *statement->GetResultSet();
        // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions
        // returning void and this helper returns the rendered text.
        EXPECT_TRUE(rows.Next());
        caColumnInfo info;
        // Column and row positions are 1-based: the one scripted column is column 1, and the
        // grid's column description is filled from the driver's before the cell is made from it.
        FillColumnInfo(rows.Column(1), info);
        return Render(*MakeResultCell(rows, 1, info));
    }

private:
    // Starts at zero, so the first query is "select c1 from t".
    size_t m_queries = 0;
};

}  // namespace

TEST_F(caResultCellTest, EveryColumnKindShowsAsTheGridExpects)
{
    // The last byte is 0xFF, so the BLOB case also checks that high bytes render as uppercase hex
    // ("FF").
    const std::vector<unsigned char> ten = {0, 1, 2, 3, 4, 5, 6, 7, 8, 0xFF};
    // Five attributes, one of them a nested object, so the object cases cover a whole number, a
    // fractional number, text, a date and a nested object inside one cell.
    const dbdriver::ColumnInfo empT = FakeColumn::Object(
        "EMP", "SCOTT.EMP_T",
        {FakeColumn::Number("EMPNO", 4, 0), FakeColumn::Number("SAL", 7, 2), FakeColumn::Text("ENAME"),
         FakeColumn::Date("HIRED"),
         FakeColumn::Object("ADDR", "SCOTT.ADDR_T", {FakeColumn::Text("CITY")})});
    // One value per empT attribute, in the same order as the attributes.
    const Datum king = Composite(
        DataType::Object,
        {Datum::FromInt(7839), Datum::FromNumberText("5000.25"), Datum::FromText("KING"),
         Datum::FromDate({1981, 11, 17, 0, 0, 0}), Composite(DataType::Object, {Datum::FromText("BOSTON")})});
    // The fraction 123456789 shows as ".12345" in the timestamp case: five digits are kept and the
    // rest are cut rather than rounded, since rounding would give ".12346".
    dbdriver::Timestamp stamp;
    stamp.date = {2024, 3, 5, 14, 30, 15};
    stamp.fraction = 123456789;

    // Each case pairs a column description and a value with the text its cell must render, and
    // "what" names the case in a failure message. The cases show that a NULL value renders as "N:"
    // whatever the column kind, that dates show as day-month-two-digit year on a 12-hour clock
    // (14:30 becomes "02:30 PM"), and that a date with all parts zero shows as empty text.
    const struct {
        const char* what;
        dbdriver::ColumnInfo column;
        Datum value;
        const char* cell;
    } cases[] = {
        {"NULL number", FakeColumn::Number("N"), Datum::Null(DataType::Number), "N:"},
        {"number", FakeColumn::Number("N", 10, 2), Datum::FromNumberText("-12.5"), "D:-12.5"},
        {"whole number", FakeColumn::Number("N", 10), Datum::FromInt(7369), "D:7369"},
        {"long number", FakeColumn::Number("N"), Datum::FromNumberText("123456789012345678901234567890"),
         "D:123456789012345678901234567890"},
        {"date", FakeColumn::Date("D"), Datum::FromDate({2024, 3, 5, 14, 30, 0}), "S:05-03-24 02:30 PM"},
        {"date without parts", FakeColumn::Date("D"), Datum::FromDate({0, 0, 0, 0, 0, 0}), "S:"},
        {"text", FakeColumn::Text("T"), Datum::FromText("O'Brien"), "S:O'Brien"},
        {"LONG", FakeColumn::Long("L"), Datum::FromLongText("long text"), "S:long text"},
        {"LONG RAW", FakeColumn::Long("L", dbdriver::LongRaw), Datum::FromLongRaw({0xCA, 0xFE}), "B:CAFE"},
        {"BLOB", FakeColumn::Lob("B", dbdriver::Blob), Datum::FromBlob(ten), "B:000102030405060708FF"},
        {"NULL BLOB", FakeColumn::Lob("B", dbdriver::Blob), Datum::Null(DataType::Lob, dbdriver::Blob), "N:"},
        {"BFILE", FakeColumn::File("F"), File("DOCS/a.txt", {'h', 'i'}), "B:6869[S:(DOCS/a.txt)]"},
        {"timestamp", FakeColumn::Timestamp("TS"), Datum::FromTimestamp(stamp), "S:05-03-24 02:30.12345 PM"},
        {"RAW", FakeColumn::Raw("R"), Datum::FromRaw({0x0A, 0xB0}), "B:0AB0"},
        {"object", empT, king,
         "S:<OBJECT>[I:7839,D:5000.25,S:KING,S:17-11-81,S:ADDR[S:BOSTON]]"},
        {"object of NULLs", empT,
         Composite(DataType::Object, {Datum::Null(DataType::Number), Datum::Null(DataType::Number),
                                      Datum::Null(), Datum::Null(DataType::Date), Datum::Null(DataType::Object)}),
         "S:<OBJECT>[N:,N:,N:,N:,S:ADDR[N:]]"},
        {"NULL object", empT, Datum::Null(DataType::Object), "N:"},
        {"REF", Ref("R", {FakeColumn::Number("EMPNO"), FakeColumn::Text("ENAME")}),
         Composite(DataType::Ref, {Datum::FromInt(7839), Datum::FromText("KING")}), "S:<Ref>[I:7839,S:KING]"},
        {"collection", FakeColumn::Collection("C", "SCOTT.NUMS", FakeColumn::Number("COLUMN_VALUE")),
         Composite(DataType::Collection, {Datum::FromInt(1), Datum::FromInt(2)}), "S:(1,2)[I:1,I:2]"},
        {"collection of fractions", FakeColumn::Collection("C", "SCOTT.NUMS", FakeColumn::Number("COLUMN_VALUE")),
         Composite(DataType::Collection, {Datum::FromNumberText("1.5")}), "S:(1.5)[D:1.5]"},
        {"empty collection", FakeColumn::Collection("C", "SCOTT.NUMS", FakeColumn::Number("COLUMN_VALUE")),
         Composite(DataType::Collection, {}), "S:()"},
        {"collection of objects",
         FakeColumn::Collection("C", "SCOTT.ADDRS",
                                FakeColumn::Object("ADDR", "SCOTT.ADDR_T", {FakeColumn::Text("CITY")})),
         Composite(DataType::Collection, {Composite(DataType::Object, {Datum::FromText("DALLAS")})}),
         "S:(ADDR)[S:ADDR[S:DALLAS]]"},
    };
    // Every case runs through Cell, so each one gets its own scripted query and a fresh one-row
    // result.
    for (const auto& c : cases)
        EXPECT_EQ(Cell(c.column, c.value), c.cell) << c.what;
    // A CLOB of 3000 characters must come back whole, so the cell text is not cut at any length up
    // to 3000.
    EXPECT_EQ(Cell(FakeColumn::Lob("C", dbdriver::Clob), Datum::FromClob(wxString('x', 3000))),
              "S:" + std::string(3000, 'x'));
}

TEST_F(caResultCellTest, ACursorColumnShowsItsPlaceholder)
{
    const wxString sql = "select cursor(select 1 from dual) c from dual";
    // The row's datum is empty text, and the nested result is attached separately through
    // CursorCell for row 1, column 1; the cell still shows only the placeholder, not the nested
    // rows.
    fake.On(sql).Columns({FakeColumn::Cursor("C")}).Row({Datum::FromText("")}).CursorCell(1, 1, FakeResult());
    auto statement = connection->CreateStatement();
    statement->ExecuteDirect(sql);
    dbdriver::ResultSet& rows = *statement->GetResultSet();
    ASSERT_TRUE(rows.Next());
    caColumnInfo info;
    FillColumnInfo(rows.Column(1), info);
    EXPECT_EQ(Render(*MakeResultCell(rows, 1, info)), "S:Cursor..");
}

TEST_F(caResultCellTest, CursorCellsMoveTheScrollableCopyWithoutRunningItAgain)
{
    const wxString sql = "select deptno, cursor(select ename from emp e where e.deptno = d.deptno) from dept d";
    // The script is kept by reference so the loop below can add its rows and cursor cells to the
    // same statement.
    auto& script = fake.On(sql).Columns({FakeColumn::Number("DEPTNO"), FakeColumn::Cursor("EMPS")});
    const char* const names[] = {"CLARK", "SMITH", "ALLEN", "nobody"};
    for (int row = 1; row <= 4; ++row) {
        // DEPTNO takes the values 10, 20, 30 and 40; the cursor column's own value is nullptr,
        // because its contents come from CursorCell.
        script.Row({row * 10, nullptr});
        // Every row's column 2 gets its own one-row nested result, so the first name read
        // identifies which row was opened.
        script.CursorCell(row, 2, FakeResult().Columns({FakeColumn::Text("ENAME")}).Row({names[row - 1]}));
    }
    // Held in a shared_ptr because caCursorCells takes it as one; Prepare does not execute the
    // statement.
    auto scroll = std::shared_ptr<dbdriver::Statement>(connection->CreateStatement());
    scroll->Prepare(sql);
    caCursorCells cells(scroll);
    // Dropping the test's own pointer checks that the cells hold everything they need to open rows
    // later.
    scroll.reset();  // the cells keep what they need

    // Reads the first row's column 1 of an opened cursor, or "(none)" when it has no rows.
    const auto firstName = [](const std::shared_ptr<dbdriver::Statement>& cursor) {
        dbdriver::ResultSet& rows = *cursor->GetResultSet();
        return rows.Next() ? rows.GetString(1) : wxString("(none)");
    };
    // Rows are opened out of order (3, 1, 2, 4), so the copy must move backward as well as
    // forward.
    EXPECT_EQ(firstName(cells.Open(3, 2)), "ALLEN");
    EXPECT_EQ(firstName(cells.Open(1, 2)), "CLARK");
    EXPECT_EQ(firstName(cells.Open(2, 2)), "SMITH");
    EXPECT_EQ(firstName(cells.Open(4, 2)), "nobody");
    // Only four rows exist, so opening row 9 must throw a caDbException carrying 1403.
    try {
        cells.Open(9, 2);
        ADD_FAILURE() << "row 9 does not exist";
    } catch (const caDbException& e) {
        EXPECT_EQ(e.GetErrorCode(), 1403);
    }
    // After the failed open, the same cells still serve row 1.
    EXPECT_EQ(firstName(cells.Open(1, 2)), "CLARK");
    // Executed lists the statements the fake ran; exactly one run of the query shows that every
    // open, and the failed one, was served from the single copy.
    const auto sent = fake.Executed();
    EXPECT_EQ(std::count_if(sent.begin(), sent.end(), [&](const auto& s) { return s.sql == sql; }), 1);
}

TEST_F(caResultCellTest, AFailingCopyOfTheQueryThrowsTheDatabaseError)
{
    fake.On("select * from gone").Fail(942, "table or view does not exist");
    auto scroll = std::shared_ptr<dbdriver::Statement>(connection->CreateStatement());
    scroll->Prepare("select * from gone");
    try {
        // The constructor itself runs the copy of the query, so a failing query throws here with
        // the database's code, and no caCursorCells object is ever made.
        caCursorCells cells(scroll);
        ADD_FAILURE() << "no exception";
    } catch (const caDbException& e) {
        EXPECT_EQ(e.GetErrorCode(), 942);
    }
}
