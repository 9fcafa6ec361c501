// A query's rows read as result cells, and its cursor cells opened as queries of their own:
// on the scripted fake and on the local database.
#include "caCellTestSupport.h"
#include "caConnectionTestSupport.h"
#include "app/services/Prefs.h"
#include "db/caQuery.h"
#include "platform/localdb/LocalBackend.h"
#include "support/TempDir.h"
#include <gtest/gtest.h>
#include <chrono>
#include <thread>

using namespace sessiontest;
using celltest::Render;
using dbdriver::DataType;
using dbdriver::Datum;
using testsupport::FakeResult;
namespace FakeColumn = testsupport::FakeColumn;

namespace {

// Every row of a query as its cells, "|" between them.
std::vector<std::string> CellRows(caQuery& query)
{
    // Reads until eof, calling FetchRowCells once per column. Reading beyond a row's last column
    // fails (1007 in the test below), so the column count bounds the reads per row.
    std::vector<std::string> rows;
    while (!query.eof()) {
        std::string row;
        for (int c = 0; c < query.GetColumnCount(); ++c)
            row += (c ? "|" : "") + Render(*query.FetchRowCells());
        rows.push_back(row);
    }
    return rows;
}

// A non-NULL object datum whose children are its attribute values in declared order; Render shows
// them inside "<OBJECT>[...]".
Datum Object(std::vector<Datum> attributes)
{
    Datum d;
    d.type = DataType::Object;
    d.isNull = false;
    d.children = std::move(attributes);
    return d;
}

// Departments with their employees as a cursor column, chosen by a bound location.
const char kDeptSql[] =
    "select deptno, cursor(select ename from emp e where e.deptno = d.deptno) emps from dept d where loc = :loc<char[14]>";
// The text the fake receives: the same statement with the <char[14]> declaration removed, which is
// what the script is keyed on.
const char kDeptSent[] =
    "select deptno, cursor(select ename from emp e where e.deptno = d.deptno) emps from dept d where loc = :loc";

class caQueryCellsTest : public SessionTest {
protected:
    // Opened per test through SessionTest's Open. The destructor drops it first, so the session
    // closes before anything of the SessionTest base is destroyed.
    std::unique_ptr<caConnection> session = Open();

    ~caQueryCellsTest() override { session.reset(); }

    // Four departments in DALLAS; the last one's cursor is NULL.
    void ScriptDepartments()
    {
        // Rows 1 to 3 are departments 10, 20 and 30. Each has a non-NULL cursor cell in column 2
        // whose result is one ENAME row: CLARK, SMITH and ALLEN. Row 4 is department 40 with a
        // NULL cursor.
        auto& script = fake.On(kDeptSent).ExpectBind("loc", "DALLAS").Columns(
            {FakeColumn::Number("DEPTNO", 2), FakeColumn::Cursor("EMPS")});
        const char* const names[] = {"CLARK", "SMITH", "ALLEN"};
        for (int row = 1; row <= 3; ++row) {
            script.Row({row * 10, ""});
            script.CursorCell(row, 2, FakeResult().Columns({FakeColumn::Text("ENAME")}).Row({names[row - 1]}));
        }
        script.Row({40, nullptr});
    }

    // Counts recorded statements whose text matches exactly, so the stripped and declared forms of
    // one statement are counted apart.
    size_t TimesSent(const wxString& sql) const
    {
        const auto sent = fake.Executed();
        return static_cast<size_t>(std::count_if(sent.begin(), sent.end(), [&](const auto& s) { return s.sql == sql; }));
    }

    // The first value of the cursor's first row.
    static wxString FirstName(std::unique_ptr<caQuery> cursor)
    {
        // Takes ownership, so the cursor query is released on return. A null or empty cursor reads
        // as "(none)".
        return cursor && !cursor->eof() ? cursor->next().AsString() : wxString("(none)");
    }
};

}  // namespace

// Covers each kind of cell. A NULL number and a NULL object both render "N:", and an object
// renders its attributes. A cursor column renders "S:Cursor.." without being opened.
TEST_F(caQueryCellsTest, RowCellsFollowTheColumnCursor)
{
    const dbdriver::ColumnInfo addr =
        FakeColumn::Object("ADDR", "SCOTT.ADDR_T", {FakeColumn::Text("CITY"), FakeColumn::Number("ZIP", 5)});
    fake.On("select empno, ename, comm, addr, emps from emp_x")
        .Columns({FakeColumn::Number("EMPNO", 4), FakeColumn::Text("ENAME", 10), FakeColumn::Number("COMM", 7, 2),
                  addr, FakeColumn::Cursor("EMPS")})
        .Row({7369, "SMITH", nullptr, Object({Datum::FromText("DALLAS"), Datum::FromInt(75201)}), ""})
        .Row({7499, "ALLEN", Datum::FromNumberText("300.5"), Datum::Null(DataType::Object), ""});
    caQuery query(session.get(), "select empno, ename, comm, addr, emps from emp_x");
    EXPECT_EQ(CellRows(query), (std::vector<std::string>{
                                   "D:7369|S:SMITH|N:|S:<OBJECT>[S:DALLAS,I:75201]|S:Cursor..",
                                   "D:7499|S:ALLEN|D:300.5|N:|S:Cursor..",
                               }));
    // After the end there is no row to read.
    EXPECT_EQ(ErrorOf([&] { query.FetchRowCells(); }).GetErrorCode(), 1002);
}

// A single-column row. The first FetchRowCells gives its cell; the second has no column left and
// fails with 1007, a different code from the 1002 of reading after the last row.
TEST_F(caQueryCellsTest, ReadingPastTheLastColumnFails)
{
    fake.On("select 1 from dual").Columns({FakeColumn::Number("1")}).Row({1});
    caQuery query(session.get(), "select 1 from dual");
    ASSERT_FALSE(query.eof());
    EXPECT_EQ(Render(*query.FetchRowCells()), "D:1");
    EXPECT_EQ(ErrorOf([&] { query.FetchRowCells(); }).GetErrorCode(), 1007);
}

// The static helpers turn one datum into a cell from the column info alone. Scale 0 gives "I:7",
// while scale 2 keeps the text "2.50".
TEST_F(caQueryCellsTest, ChildCellsOfAttributesAndElements)
{
    caColumnInfo whole, fraction, city;
    whole.type = fraction.type = static_cast<int>(DataType::Number);
    fraction.scale = 2;
    city.type = static_cast<int>(DataType::Object);
    city.name = "CITY_T";
    EXPECT_EQ(Render(*caQuery::FetchAttributeCell(Datum::FromInt(7), whole)), "I:7");
    EXPECT_EQ(Render(*caQuery::FetchAttributeCell(Datum::Null(DataType::Number), whole)), "N:");
    EXPECT_EQ(Render(*caQuery::FetchElementCell(Datum::FromNumberText("2.50"), fraction)), "D:2.50");
    // A NULL nested object still shows its name.
    EXPECT_EQ(Render(*caQuery::FetchElementCell(Datum::Null(DataType::Object), city)), "S:CITY_T");
}

// Cells are requested out of row order. A NULL cursor gives nullptr rather than an error, and row
// 9, past the four rows, fails with 1403.
TEST_F(caQueryCellsTest, CursorCellsRunTheQueryOnceMoreWithItsValuesBound)
{
    ScriptDepartments();
    caQuery query(session.get(), kDeptSql, {caValue("DALLAS")});
    EXPECT_EQ(FirstName(query.OpenCursorCell(3, 2)), "ALLEN");
    EXPECT_EQ(FirstName(query.OpenCursorCell(1, 2)), "CLARK");
    EXPECT_EQ(FirstName(query.OpenCursorCell(2, 2)), "SMITH");
    EXPECT_EQ(query.OpenCursorCell(4, 2), nullptr) << "a NULL cursor";
    EXPECT_EQ(ErrorOf([&] { query.OpenCursorCell(9, 2); }).GetErrorCode(), 1403);

    // The copy went out once, with the stripped text and the same value; the query's own
    // rows are still there to read.
    const auto sent = fake.Executed();
    // Two sends of the stripped text: the query itself, and one rerun that served all five
    // OpenCursorCell calls.
    ASSERT_EQ(TimesSent(kDeptSent), 2u);
    ASSERT_NE(sent.back().Bind("loc"), nullptr);
    EXPECT_EQ(sent.back().Bind("loc")->value.text, "DALLAS");
    // The rerun does not move this query's own position, so its first value is still department
    // 10.
    ASSERT_FALSE(query.eof());
    EXPECT_EQ(query.next().AsString(), "10");
}

// An update and a PL/SQL block are refused with the same message and are not sent again. Each
// count stays at the one run from its constructor.
TEST_F(caQueryCellsTest, OnlyAQueryIsRunAgain)
{
    fake.On("update emp set sal = sal * 2").AffectedRows(14);
    fake.On("BEGIN :c := 1; END;").OutBind("c", 1);
    caQuery update(session.get(), "update emp set sal = sal * 2");
    caQuery block(session.get(), "BEGIN :c<int,out> := 1; END;", {caValue(0)});
    for (caQuery* query : {&update, &block})
        EXPECT_EQ(wxString(ErrorOf([&] { query->OpenCursorCell(1, 1); })), "Only the cells of a query can be opened")
            << query->GetSqlText();
    EXPECT_EQ(TimesSent("update emp set sal = sal * 2"), 1u);
    EXPECT_EQ(TimesSent("BEGIN :c := 1; END;"), 1u);
}

// The fake holds the worker's statement for 20 seconds, long enough for it to still be running
// while the main thread tries to open a cell.
TEST_F(caQueryCellsTest, OpeningACursorCellWaitsForNoRunningStatement)
{
    ScriptDepartments();
    fake.On("select long_running from dual").Delay(std::chrono::seconds(20)).Columns({FakeColumn::Number("X")});
    caQuery query(session.get(), kDeptSql, {caValue("DALLAS")});

    std::thread worker([&] {
        try {
            caQuery running(session.get(), "select long_running from dual");
        } catch (const caDbException&) {
            // ended by the break below
        }
    });
    // Waits until the worker's statement is inside its delay, so the session is busy when the cell
    // is opened.
    ASSERT_TRUE(fake.WaitUntilDelayed());
    const caDbException busy = ErrorOf([&] { query.OpenCursorCell(1, 2); });
    // The busy session refuses at once with -999 instead of waiting for the worker.
    EXPECT_EQ(busy.GetErrorCode(), -999);
    EXPECT_EQ(wxString(busy), "Task is running. Please Wait");
    // Breaking the worker's statement makes its constructor throw so the thread can end. The join
    // comes before the session is used again.
    session->breakExecution();
    worker.join();

    EXPECT_EQ(TimesSent(kDeptSent), 1u) << "nothing ran while the session was busy";
    // Once the session is free, the same cell opens normally.
    EXPECT_EQ(FirstName(query.OpenCursorCell(1, 2)), "CLARK");
    // The guard was given back.
    fake.On("select 2 from dual").Columns({FakeColumn::Number("2")}).Row({2});
    EXPECT_NO_THROW(caQuery(session.get(), "select 2 from dual"));
}

// ---- the local database --------------------------------------------------------------------

namespace {

// These tests run against the local backend instead of the fake. SetUpTestSuite runs once and
// points ConfigPath at a scratch folder held in a function-static, so the folder outlives every
// test of the suite. It then registers the backend before any session is opened.
class caQueryCellsLocalDbTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static testsupport::TempDir folder;
        Prefs::Set("ConfigPath", folder.Path());
        localdb::RegisterLocalBackend();
    }

    // Each test logs in afresh to "local:cells" as SCOTT.
    std::unique_ptr<caConnection> session =
        std::make_unique<caConnection>("local:cells", "SCOTT", "tiger", 0, caConnection::DirectLogin(), 5);
};

}  // namespace

TEST_F(caQueryCellsLocalDbTest, RowCellsOfTheDemoSchema)
{
    // The bound value 10 picks the three department-10 employees. COMM is NULL for all three, and
    // HIREDATE renders as day-month-year text.
    caQuery query(session.get(),
                  "SELECT empno, ename, comm, sal, hiredate FROM emp WHERE deptno = :d<int> ORDER BY empno",
                  {caValue(10)});
    const std::vector<std::string> rows = CellRows(query);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], "D:7782|S:CLARK|N:|D:2450|S:09-06-81");
    EXPECT_EQ(rows[1], "D:7839|S:KING|N:|D:5000|S:17-11-81");
    EXPECT_EQ(rows[2], "D:7934|S:MILLER|N:|D:1300|S:23-01-82");
}

TEST_F(caQueryCellsLocalDbTest, ACellThatHoldsNoCursorFailsAndLeavesTheSessionFree)
{
    // Department 20 ordered by name starts with ADAMS, which the last lines read to show that the
    // failed open left the query's row position untouched.
    caQuery query(session.get(), "SELECT ename FROM emp WHERE deptno = :d<int> ORDER BY ename", {caValue(20)});
    try {
        query.OpenCursorCell(1, 1);
        ADD_FAILURE() << "ENAME holds no cursor";
    } catch (const caDbException& e) {
        // The copy ran with its value bound (else ORA-01008); the column is no cursor.
        EXPECT_EQ(e.GetErrorCode(), 932) << e.utf8_string();
    }
    // A new statement runs after the failure, so the failed rerun did not leave the session busy.
    caQuery after(session.get(), "SELECT COUNT(*) FROM dept");
    ASSERT_FALSE(after.eof());
    EXPECT_EQ(after.next().AsString(), "4");
    ASSERT_FALSE(query.eof());
    EXPECT_EQ(query.next().AsString(), "ADAMS");
}
