// The texts of the write-back statements and the table and column names that go into them.
#include "grid/caDataGridTableSql.h"

#include <gtest/gtest.h>

namespace {

// Sets only the name and the type text; every other field of the column keeps its default.
caColumnInfo Column(const char* name, const char* typeText)
{
    caColumnInfo c;
    c.name = name;
    c.typeText = typeText;
    return c;
}

}  // namespace

// Each case pairs a query with the table TableOfQuery must return, and an empty string means there
// is nothing to write back to. An alias is dropped ("emp e" gives emp), while a schema prefix, a
// database link and double quotes stay part of the name. The two 'a from b' cases differ only in
// where the literal sits in the select list, yet one names emp and the other nothing. A trailing
// semicolon still yields emp.
TEST(caDataGridTableSqlTest, TheTableIsTheOneTheOuterSelectReads)
{
    const struct {
        const char* sql;
        const char* table;
    } cases[] = {
        {"select ename, rowid from emp e where deptno = 10", "emp"},
        {"SELECT a.*, ROWID FROM emp a", "emp"},
        {"SELECT emp.*,emp.ROWID  FROM emp WHERE deptno = 10", "emp"},
        {"select ename\nfrom scott.emp\nwhere sal > 0", "scott.emp"},
        {"select ename, rowid from emp@remote", "emp@remote"},
        {"select x, rowid from \"Emp Table\" t", "\"Emp Table\""},
        {"select x, rowid from SCOTT.\"emp\"", "SCOTT.\"emp\""},
        // A scalar subquery in the select list does not name the table, nor does a quoted or
        // commented FROM.
        {"select ename, (select dname from dept d where d.deptno = e.deptno) dname, e.rowid from emp e", "emp"},
        {"select rowid, 'a from b' from emp", "emp"},
        {"select rowid, /* from dept */ ename from emp", "emp"},
        {"select ename, rowid -- from dept\n from emp", "emp"},
        {"select ename, rowid from emp where deptno in (select deptno from dept)", "emp"},
        // No single plain table, or a text the ROWID rewrite refuses: nothing to write to.
        {"select 'a from b', rowid from emp", ""},
        {"select e.ename, d.dname, e.rowid from emp e, dept d", ""},
        {"select * from (select ename from emp)", ""},
        {"select sysdate", ""},
        {"update emp set sal = 1", ""},
        {"with x as (select * from emp) select * from x", ""},
        {"select ename, rowid from emp;", "emp"},
        {"", ""},
    };
    // The query text goes into the failure message so a failing case can be told apart from the
    // others.
    for (const auto& c : cases)
        EXPECT_EQ(caRowSql::TableOfQuery(c.sql), c.table) << c.sql;
}

// A name stays bare in SQL only as written here: SAL and EMP_NO$ are bare, while lower case, a
// space or an operator get double quotes, and an inner quote is doubled, so A"B becomes "A""B".
// The bind name keeps the column name only for the letters-only SAL and sal. Every other case
// falls back to DEV_C followed by the column index plus one, so column 3 gives DEV_C4.
TEST(caDataGridTableSqlTest, NamesAreBareOnlyWhenTheServerReadsThemUnchanged)
{
    const struct {
        const char* name;
        int col;
        const char* sqlName;
        const char* bindName;
    } cases[] = {
        {"SAL", 1, "SAL", "SAL"},
        {"EMP_NO$", 0, "EMP_NO$", "DEV_C1"},
        {"sal", 2, "\"sal\"", "sal"},
        {"My Name", 3, "\"My Name\"", "DEV_C4"},
        {"SAL*2", 0, "\"SAL*2\"", "DEV_C1"},
        {"A\"B", 1, "\"A\"\"B\"", "DEV_C2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(caRowSql::ColumnSqlName(c.name), c.sqlName) << c.name;
        EXPECT_EQ(caRowSql::ColumnBindName(c.name, c.col), c.bindName) << c.name;
    }
}

// Lock and delete key the row through a bind named ID, update through dev_rowid, and insert hands
// back the new ROWID in the out bind DEVL_ID, each typed CHAR[25]. Every value bind carries the
// column's type text in angle brackets, and insert marks it in. Columns appear in the order of the
// index list.
TEST(caDataGridTableSqlTest, StatementTextsKeyTheRowByItsRowidAndBindEveryValue)
{
    // ROWID is the fourth column, but no index list below picks index 3, so it never lands in a
    // SET or an INSERT column list.
    const std::vector<caColumnInfo> columns = {Column("ENAME", "char[11]"), Column("SAL", "double"),
                                               Column("HIRED", "date"), Column("ROWID", "char[19]")};
    EXPECT_EQ(caRowSql::LockSql("emp"), "SELECT * FROM emp WHERE ROWID = :ID<CHAR[25]> for update nowait");
    EXPECT_EQ(caRowSql::DeleteSql("emp"), "DELETE emp WHERE ROWID = :ID<CHAR[25]>");
    EXPECT_EQ(caRowSql::UpdateSql("emp", columns, {1}),
              "UPDATE emp SET SAL = :SAL<double> WHERE ROWID = :dev_rowid<CHAR[25]>");
    EXPECT_EQ(caRowSql::UpdateSql("emp", columns, {0, 2}),
              "UPDATE emp SET ENAME = :ENAME<char[11]>,HIRED = :HIRED<date> WHERE ROWID = :dev_rowid<CHAR[25]>");
    EXPECT_EQ(caRowSql::InsertSql("emp", columns, {0, 1}),
              "INSERT INTO emp(ENAME,SAL) VALUES (:ENAME<char[11],in>,:SAL<double,in>) RETURNING ROWID INTO "
              ":DEVL_ID<CHAR[25],out>");
    // A column the query layer has no type word for binds as text.
    EXPECT_EQ(caRowSql::UpdateSql("t", {Column("R", "")}, {0}),
              "UPDATE t SET R = :R<char> WHERE ROWID = :dev_rowid<CHAR[25]>");
}
