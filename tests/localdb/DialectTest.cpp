// The Oracle dialect the local database speaks, one feature per case.
#include "LocalDbFixture.h"
#include "db/driver/Statement.h"

namespace localdbtest {
namespace {

// Adds nothing to LocalDbTest; every case below runs through the base fixture's helpers.
class DialectTest : public LocalDbTest {};

// One single-value query and the text its only value must read as. A NULL result is written as
// <null>.
struct ValueCase {
    const char* sql;
    const char* expected;
};

// Each case is a one-value query compared as text, one dialect feature per case. Worked string
// positions: in 'CORPORATE FLOOR' the pair OR starts at 2, 5 and 14. INSTR from 3 takes the second
// hit, 14. From -3 it scans leftward from 13, and its second hit is 2. SUBSTR treats start 0 as 1
// and -3 as three from the end, giving OR and CLE.
TEST_F(DialectTest, FunctionsAndPseudoColumns)
{
    auto c = Connect();
    // Must run before the cases. TO_CHAR(hiredate) without a mask, every DATE result and the plain
    // strings compared with hiredate are all written in this format. Under another session format
    // they would neither print nor compare as expected.
    Exec(*c, "ALTER SESSION SET NLS_DATE_FORMAT = 'YYYY-MM-DD HH24:MI:SS'");
    // Worked dates: ADD_MONTHS from 2024-01-31 clamps to February 29, since 2024 is a leap year.
    // March 1 minus February 1 is 29 days, and March 1 minus 1/24 is one hour earlier, 2024-02-29
    // 23:00. Numbers: TRUNC cuts toward zero (-7.9 to -7), ROUND(2.5) goes up to 3 and 7/2 stays
    // 3.5. The mask '99,999.99' pads 5000 to ten characters, a sign place and one unused digit in
    // front. 'Day' pads to the longest day name until fm turns padding off. Ascending order puts
    // NULL commissions last; DESC puts them first.
    const ValueCase cases[] = {
        // DUAL and pseudo-columns
        {"SELECT dummy FROM dual", "X"},
        {"SELECT USER FROM sys.dual", "SCOTT"},
        {"SELECT COUNT(*) FROM dual WHERE SYSDATE > DATE '2000-01-01'", "1"},
        {"SELECT COUNT(*) FROM dual WHERE SYSTIMESTAMP > TIMESTAMP '2000-01-01 00:00:00'", "1"},
        // NVL, NVL2, DECODE
        {"SELECT NVL(comm, -1) FROM emp WHERE empno = 7369", "-1"},
        {"SELECT NVL2(comm, 'has', 'none') FROM emp WHERE empno = 7499", "has"},
        {"SELECT DECODE(deptno, 10, 'ten', 20, 'twenty', 'other') FROM emp WHERE empno = 7369", "twenty"},
        {"SELECT DECODE(comm, NULL, 'null matches null', 'no') FROM emp WHERE empno = 7369", "null matches null"},
        {"SELECT DECODE(deptno, 99, 'x') FROM emp WHERE empno = 7369", "<null>"},
        // TO_CHAR, TO_DATE, TO_NUMBER
        {"SELECT TO_CHAR(hiredate, 'DD-MON-YYYY') FROM emp WHERE empno = 7839", "17-NOV-1981"},
        {"SELECT TO_CHAR(hiredate, 'Day, fmDD Month YYYY') FROM emp WHERE empno = 7839",
         "Tuesday  , 17 November 1981"},
        {"SELECT TO_CHAR(hiredate) FROM emp WHERE empno = 7839", "1981-11-17 00:00:00"},
        {"SELECT TO_CHAR(sal, '99,999.99') FROM emp WHERE empno = 7839", "  5,000.00"},
        {"SELECT TO_CHAR(0.5) FROM dual", ".5"},
        {"SELECT TO_CHAR(1234.5, 'FM9999.00') FROM dual", "1234.50"},
        {"SELECT TO_DATE('2024-02-29 13:45:00', 'YYYY-MM-DD HH24:MI:SS') FROM dual", "2024-02-29 13:45:00"},
        {"SELECT TO_DATE('05/03/21', 'DD/MM/RR') FROM dual", "2021-03-05 00:00:00"},
        {"SELECT TO_NUMBER('1,234.50', '9,999.99') + 1 FROM dual", "1235.5"},
        {"SELECT TO_NUMBER('  42 ') * 2 FROM dual", "84"},
        // TRUNC, ADD_MONTHS and date arithmetic
        {"SELECT TRUNC(123.456, 1) FROM dual", "123.4"},
        {"SELECT TRUNC(-7.9) FROM dual", "-7"},
        {"SELECT TRUNC(TO_DATE('2024-05-17 18:30:00', 'YYYY-MM-DD HH24:MI:SS'), 'MM') FROM dual", "2024-05-01 00:00:00"},
        {"SELECT TRUNC(TO_DATE('2024-05-17 18:30:00', 'YYYY-MM-DD HH24:MI:SS')) FROM dual", "2024-05-17 00:00:00"},
        {"SELECT ADD_MONTHS(DATE '2024-01-31', 1) FROM dual", "2024-02-29 00:00:00"},
        {"SELECT ADD_MONTHS(DATE '2024-03-15', -14) FROM dual", "2023-01-15 00:00:00"},
        {"SELECT hiredate + 1 FROM emp WHERE empno = 7839", "1981-11-18 00:00:00"},
        {"SELECT DATE '2024-03-01' - DATE '2024-02-01' FROM dual", "29"},
        {"SELECT DATE '2024-03-01' - 1/24 FROM dual", "2024-02-29 23:00:00"},
        {"SELECT COUNT(*) FROM emp WHERE hiredate > '1982-01-01 00:00:00'", "3"},
        {"SELECT COUNT(*) FROM emp WHERE hiredate BETWEEN '1981-12-01 00:00:00' AND '1981-12-31 00:00:00'", "2"},
        {"SELECT ROUND(2.5) FROM dual", "3"},
        {"SELECT 7/2 FROM dual", "3.5"},
        {"SELECT MOD(17, 5) FROM dual", "2"},
        // character functions
        {"SELECT SUBSTR('ORACLE', 2, 3) FROM dual", "RAC"},
        {"SELECT SUBSTR('ORACLE', -3) FROM dual", "CLE"},
        {"SELECT SUBSTR('ORACLE', 0, 2) FROM dual", "OR"},
        {"SELECT INSTR('CORPORATE FLOOR', 'OR', 3, 2) FROM dual", "14"},
        {"SELECT INSTR('CORPORATE FLOOR', 'OR', -3, 2) FROM dual", "2"},
        {"SELECT INSTR('abc', 'z') FROM dual", "0"},
        {"SELECT LPAD('7', 3, '0') FROM dual", "007"},
        {"SELECT RPAD('ab', 5, 'xy') FROM dual", "abxyx"},
        {"SELECT LPAD('abcdef', 3) FROM dual", "abc"},
        {"SELECT UPPER('mIxEd') || LOWER('mIxEd') FROM dual", "MIXEDmixed"},
        {"SELECT UPPER('élan') FROM dual", "ÉLAN"},
        {"SELECT '[' || TRIM('  x  ') || ']' FROM dual", "[x]"},
        {"SELECT TRIM(LEADING '0' FROM '00120') FROM dual", "120"},
        {"SELECT TRIM(TRAILING 'x' FROM 'axxx') FROM dual", "a"},
        {"SELECT LENGTH('héllo') FROM dual", "5"},
        {"SELECT LENGTH('') FROM dual", "<null>"},
        {"SELECT GREATEST(3, 9, 4) FROM dual", "9"},
        {"SELECT LEAST('pear', 'apple', 'fig') FROM dual", "apple"},
        {"SELECT GREATEST(1, NULL) FROM dual", "<null>"},
        // the empty string is NULL, and || skips NULL
        {"SELECT COUNT(*) FROM dual WHERE '' IS NULL", "1"},
        {"SELECT 'a' || NULL || 'b' FROM dual", "ab"},
        {"SELECT ename || ' earns ' || sal FROM emp WHERE empno = 7369", "SMITH earns 800"},
        // LIKE is case-sensitive; NULLs sort last
        {"SELECT COUNT(*) FROM emp WHERE ename LIKE 's%'", "0"},
        {"SELECT COUNT(*) FROM emp WHERE ename LIKE 'S%'", "2"},
        {"SELECT ename FROM (SELECT ename FROM emp ORDER BY comm) WHERE ROWNUM = 1", "TURNER"},
        {"SELECT ename FROM (SELECT ename FROM emp ORDER BY comm DESC) WHERE ROWNUM = 1", "SMITH"},
    };
    // SCOPED_TRACE tags each failure with its SQL, and EXPECT_EQ lets the loop go on, so one run
    // reports every failing case. FromUTF8 carries the accented literals over unchanged.
    for (const ValueCase& k : cases) {
        SCOPED_TRACE(k.sql);
        EXPECT_EQ(Value(*c, wxString::FromUTF8(k.sql)), wxString::FromUTF8(k.expected));
    }
}

// Name resolution across two users: schema-qualified, quoted and unqualified table names, and a
// changed current schema.
TEST_F(DialectTest, SchemasResolveOwnerAndSessionNames)
{
    auto scott = Connect();
    // A second user connected with no database argument, like scott, which reaches SCOTT's tables
    // by qualifying them.
    auto system = Connect("system", "manager");
    EXPECT_EQ(Value(*scott, "SELECT COUNT(*) FROM scott.emp"), "14");
    // Quoted upper-case identifiers name the same table, and a trailing alias is accepted.
    EXPECT_EQ(Value(*scott, "SELECT COUNT(*) FROM \"SCOTT\".\"EMP\" e"), "14");
    EXPECT_EQ(Value(*system, "SELECT COUNT(*) FROM scott.emp"), "14");
    // A column can be qualified by schema and table together.
    EXPECT_EQ(Value(*system, "SELECT scott.emp.ename FROM scott.emp WHERE empno = 7839"), "KING");
    // SYSTEM's own EMP is another table.
    const wxString db = FreshDatabase();
    auto sys2 = Connect("system", "manager", db);
    Exec(*sys2, "CREATE TABLE emp (id NUMBER)");
    // Unqualified EMP resolves in the session's own schema: SYSTEM's new, empty table gives 0,
    // while scott.emp still gives 14.
    EXPECT_EQ(Value(*sys2, "SELECT COUNT(*) FROM emp"), "0");
    EXPECT_EQ(Value(*sys2, "SELECT COUNT(*) FROM scott.emp"), "14");
    // ... which SCOTT cannot reach.
    auto scott2 = Connect("scott", "tiger", db);
    // 942 is the table-or-view-does-not-exist code. SCOTT has no grant on SYSTEM's table, so the
    // query fails instead of returning rows.
    EXPECT_EQ(ErrorOf([&] { Rows(*scott2, "SELECT * FROM system.emp"); }).Code(), 942);
    // A session's schema can change.
    Exec(*sys2, "ALTER SESSION SET CURRENT_SCHEMA = scott");
    // Unqualified names now resolve in SCOTT's schema, so the same text as above counts 14 instead
    // of 0.
    EXPECT_EQ(Value(*sys2, "SELECT COUNT(*) FROM emp"), "14");
}

TEST_F(DialectTest, RownumLimitsAndNumbersRows)
{
    auto c = Connect();
    // ROWNUM in WHERE caps the rows at the limit. Combined with another condition, it numbers only
    // rows that pass it: here 2 of department 30.
    EXPECT_EQ(Rows(*c, "SELECT empno FROM emp WHERE ROWNUM <= 3").size(), 3u);
    EXPECT_EQ(Rows(*c, "SELECT empno FROM emp WHERE ROWNUM < 3 AND deptno = 30").size(), 2u);
    // No row ever passes. The first candidate is numbered 1 and fails ROWNUM > 1, and the next
    // candidate is numbered 1 again.
    EXPECT_EQ(Rows(*c, "SELECT empno FROM emp WHERE ROWNUM > 1").size(), 0u);
    // The limit can come from a named bind; Datum::FromInt supplies 5.
    EXPECT_EQ(Rows(*c, "SELECT empno FROM emp WHERE ROWNUM <= :n", {{":n", dbdriver::Datum::FromInt(5)}}).size(), 5u);
    // Top-N: the inner ORDER BY runs before the outer ROWNUM. KING earns the most, and FORD and
    // SCOTT tie below him, so the ename key puts FORD second.
    const auto top = Rows(*c, "SELECT ROWNUM, ename FROM (SELECT ename FROM emp ORDER BY sal DESC, ename) "
                              "WHERE ROWNUM <= 3");
    EXPECT_EQ(top, (std::vector<Row>{{"1", "KING"}, {"2", "FORD"}, {"3", "SCOTT"}}));
    // ROWNUM is given before ORDER BY, as on the server.
    const auto numbered = Rows(*c, "SELECT ROWNUM, empno FROM emp WHERE deptno = 10 ORDER BY empno DESC");
    ASSERT_EQ(numbered.size(), 3u);
    // Only the set of numbers is checked. They are assigned before the sort, so which empno
    // carries which number is not fixed.
    std::set<wxString> numbers;
    for (const Row& r : numbered)
        numbers.insert(r[0]);
    EXPECT_EQ(numbers, (std::set<wxString>{"1", "2", "3"}));
    // A grouping block counts rows before grouping.
    EXPECT_EQ(Value(*c, "SELECT COUNT(*) FROM emp WHERE ROWNUM <= 4"), "4");
}

TEST_F(DialectTest, OldOuterJoinBecomesLeftJoin)
{
    auto c = Connect();
    const wxString db = FreshDatabase();
    auto s = Connect("scott", "tiger", db);
    // Every department, with its employees where there are some: 14 rows plus OPERATIONS.
    EXPECT_EQ(Value(*c, "SELECT COUNT(*) FROM dept d, emp e WHERE d.deptno = e.deptno(+)"), "15");
    // The (+) marker may stand on either side of the comparison; the column carrying it belongs to
    // the optional table.
    EXPECT_EQ(Value(*c, "SELECT COUNT(*) FROM dept d, emp e WHERE e.deptno(+) = d.deptno"), "15");
    // Anti-join: only the department without employees has a NULL empno after the outer join.
    EXPECT_EQ(Value(*c, "SELECT d.dname FROM dept d, emp e WHERE d.deptno = e.deptno(+) AND e.empno IS NULL"),
              "OPERATIONS");
    // A constant condition on the outer table stays in the join.
    EXPECT_EQ(Value(*c, "SELECT COUNT(*) FROM dept d, emp e "
                        "WHERE d.deptno = e.deptno(+) AND e.job(+) = 'PRESIDENT'"),
              "4");
    // Several columns and a third, inner-joined table.
    EXPECT_EQ(Value(*c, "SELECT COUNT(*) FROM emp e, dept d, salgrade g WHERE e.deptno = d.deptno(+) "
                        "AND e.ename = d.dname(+) AND e.sal BETWEEN g.losal AND g.hisal"),
              "14");
    // Marking both sides of one comparison is rejected with error 1468 instead of being rewritten.
    EXPECT_EQ(ErrorOf([&] { Rows(*c, "SELECT 1 FROM emp a, emp b, dept d WHERE a.deptno(+) = d.deptno(+)"); }).Code(),
              1468);
    // The ANSI forms need no rewriting.
    EXPECT_EQ(Value(*c, "SELECT COUNT(*) FROM dept d LEFT OUTER JOIN emp e ON e.deptno = d.deptno"), "15");
    // USING joins on the shared deptno; the DALLAS department holds 5 employees.
    EXPECT_EQ(Value(*c, "SELECT COUNT(*) FROM emp e JOIN dept d USING (deptno) WHERE d.loc = 'DALLAS'"), "5");
    // NATURAL JOIN matches on the columns the two tables share, and all 14 employees find their
    // department.
    EXPECT_EQ(Value(*c, "SELECT COUNT(*) FROM emp NATURAL JOIN dept"), "14");
    // RIGHT JOIN keeps the employee-less department as well: 14 + 1.
    EXPECT_EQ(Value(*c, "SELECT COUNT(*) FROM emp e RIGHT JOIN dept d ON e.deptno = d.deptno"), "15");
}

TEST_F(DialectTest, SetOperationsHintsAndComments)
{
    auto c = Connect();
    // MINUS leaves only department 40, which no employee belongs to.
    EXPECT_EQ(Rows(*c, "SELECT deptno FROM dept MINUS SELECT deptno FROM emp"), (std::vector<Row>{{"40"}}));
    // ORDER BY 1 DESC sorts the whole intersection, not only its second branch.
    EXPECT_EQ(Rows(*c, "SELECT deptno FROM dept INTERSECT SELECT deptno FROM emp ORDER BY 1 DESC"),
              (std::vector<Row>{{"30"}, {"20"}, {"10"}}));
    // UNION drops duplicates, leaving the 5 distinct jobs.
    EXPECT_EQ(Value(*c, "SELECT COUNT(*) FROM (SELECT job FROM emp UNION SELECT job FROM emp)"), "5");
    // The hint, the line comment and the block comment are all skipped. The line comment ends at
    // the newline, so FROM after it still counts.
    EXPECT_EQ(Value(*c, "SELECT /*+ RULE INDEX(e pk_emp) */ COUNT(*) -- a comment\n FROM emp e /* more */"), "14");
    // = ANY over a list: departments 10 and 20 hold 3 + 5 = 8 employees.
    EXPECT_EQ(Value(*c, "SELECT COUNT(*) FROM emp WHERE deptno = ANY (10, 20)"), "8");
    EXPECT_EQ(Value(*c, "SELECT COUNT(*) FROM emp e WHERE EXISTS (SELECT 1 FROM dept d WHERE d.deptno = e.deptno "
                        "AND d.loc = 'DALLAS')"),
              "5");
    // A WITH name acts as a table for the main query; one department lies in BOSTON.
    EXPECT_EQ(Value(*c, "WITH d AS (SELECT deptno FROM dept WHERE loc = 'BOSTON') SELECT COUNT(*) FROM d"), "1");
    // KEEP_OUT is read as a column alias of MAX(sal).
    EXPECT_EQ(Value(*c, "SELECT MAX(sal) KEEP_OUT FROM emp"), "5000");
    // The analytic SUM totals each department and repeats it on every row of that department; for
    // 7839's department it is 8750.
    EXPECT_EQ(Value(*c, "SELECT s FROM (SELECT empno, SUM(sal) OVER (PARTITION BY deptno) s FROM emp) "
                        "WHERE empno = 7839"),
              "8750");
}

TEST_F(DialectTest, StatementFormsTheProgramSends)
{
    auto c = Connect();
    // t.* beside t.ROWID in an inline view, with a mixed-case Select keyword and an upper-case
    // qualified table name.
    EXPECT_EQ(Value(*c, "SELECT COUNT(*) FROM ( Select t.*,t.ROWID FROM SCOTT.EMP t )"), "14");
    EXPECT_EQ(Value(*c, "SELECT COUNT(*) FROM ( SELECT * FROM DUAL )"), "1");
    // Extra spaces after SELECT are tolerated, and ROWNUM still sits beside ORDER BY.
    EXPECT_EQ(Rows(*c, "SELECT  ROWNUM, empno FROM emp WHERE deptno = 10 ORDER BY empno").size(), 3u);
    // The ?1 and ?2 inside string literals come back as text, and the alias OBJ matches obj
    // regardless of case.
    EXPECT_EQ(Value(*c, "SELECT object_name||decode(object_type,'TABLE','?1','VIEW','?2') FROM (SELECT 'EMP' "
                        "object_name, 'TABLE' object_type FROM dual) OBJ WHERE obj.object_type in ('TABLE','VIEW') "
                        "ORDER BY OBJECT_NAME"),
              "EMP?1");
    // No department lies in 'X', so NOT EXISTS keeps every row. != works as not-equal, giving all
    // 14.
    EXPECT_EQ(Value(*c, "SELECT COUNT(*) FROM emp tbl WHERE tbl.ename != 'YES' AND NVL(tbl.job,' ') != 'IOT_OVERFLOW' "
                        "AND NOT EXISTS (SELECT NULL FROM dept ext WHERE ext.deptno = tbl.deptno AND ext.loc = 'X')"),
              "14");
    // A WITH query that refers to itself is rejected with error 32031.
    EXPECT_EQ(ErrorOf([&] { Rows(*c, "WITH n (i) AS (SELECT 1 FROM dual UNION ALL SELECT i + 1 FROM n) SELECT * FROM n"); })
                  .Code(),
              32031);
}

TEST_F(DialectTest, DmlFormsAndNamedBinds)
{
    const wxString db = FreshDatabase();
    auto c = Connect("scott", "tiger", db);
    // Bind names match with or without the colon and in any case: :no, NAME and :Loc all bind.
    // Exec returns the affected row count, 1.
    EXPECT_EQ(Exec(*c, "INSERT INTO dept VALUES (:no, :name, :loc)",
                   {{":no", dbdriver::Datum::FromInt(50)},
                    {"NAME", dbdriver::Datum::FromText("LAB")},
                    {":Loc", dbdriver::Datum::FromText("PARIS")}}),
              1);
    // Departments 40 and 50 satisfy >= 40, so 2 rows. The alias d may qualify both the SET target
    // and the filter.
    EXPECT_EQ(Exec(*c, "UPDATE dept d SET d.loc = LOWER(d.loc) WHERE d.deptno >= :no",
                   {{":NO", dbdriver::Datum::FromInt(40)}}),
              2);
    // The SET expression read the old value, PARIS, and stored its lower case.
    EXPECT_EQ(Value(*c, "SELECT loc FROM dept WHERE deptno = 50"), "paris");
    // DELETE without FROM
    EXPECT_EQ(Exec(*c, "DELETE dept WHERE deptno = 50"), 1);
    // Department 10 has 3 employees.
    EXPECT_EQ(Exec(*c, "DELETE FROM emp WHERE deptno = 10"), 3);
    // The same bind used twice is one value.
    EXPECT_EQ(Value(*c, "SELECT COUNT(*) FROM emp WHERE sal >= :s AND :s > 0", {{":s", dbdriver::Datum::FromInt(3000)}}),
              "2");
    // INSERT ... SELECT and UPDATE with a subquery
    Exec(*c, "CREATE TABLE emp_copy AS SELECT empno, ename, sal FROM emp WHERE 1 = 0");
    // WHERE 1 = 0 copied only the columns, so the copy starts empty and now holds department 20's
    // 5 employees.
    EXPECT_EQ(Exec(*c, "INSERT INTO emp_copy (empno, ename, sal) SELECT empno, ename, sal FROM emp WHERE deptno = 20"), 5);
    // A column list is set from one subquery row in a single step.
    EXPECT_EQ(Exec(*c, "UPDATE emp_copy SET (ename, sal) = (SELECT 'X', 1 FROM dual) WHERE empno = 7369"), 1);
    EXPECT_EQ(Rows(*c, "SELECT ename, sal FROM emp_copy WHERE empno = 7369"), (std::vector<Row>{{"X", "1"}}));
}

TEST_F(DialectTest, ColumnsKeepTheirOracleTypes)
{
    const wxString db = FreshDatabase();
    auto c = Connect("scott", "tiger", db);
    // One column per type. V is the only NOT NULL column, as the nullable flags below expect.
    Exec(*c, "CREATE TABLE typed (v VARCHAR2(10) NOT NULL, c CHAR(3), n NUMBER(7,2), i INTEGER, f NUMBER, "
             "d DATE, t TIMESTAMP(3), cl CLOB, bl BLOB, r RAW(16), l LONG)");
    auto s = c->CreateStatement();
    // Derived columns follow the table's own: text and number expressions lose their declared
    // size, precision and scale, and ROWID is a column of its own.
    s->ExecuteDirect("SELECT typed.*, v || 'x' AS vx, n * 2 AS n2, d + 1 AS d1, ROWID FROM typed");
    // GetResultSet holds the description of the executed query; ASSERT_NE stops the test here when
    // there is none.
    dbdriver::ResultSet* rs = s->GetResultSet();
    ASSERT_NE(rs, nullptr);
    // One column's full description as the result set reports it.
    struct Expect {
        const char* name;
        dbdriver::DataType type;
        int subtype, size, precision, scale;
        const char* sqlType;
        bool nullable;
    };
    using T = dbdriver::DataType;
    // Ordered as the SELECT list: the table's columns, then VX, N2, D1 and ROWID. The
    // unconstrained F and the computed N2 both read precision 0 and scale -127. INTEGER reads 38
    // and 0, and VX widens to 4000.
    const Expect expected[] = {
        {"V", T::Text, 0, 10, 0, 0, "VARCHAR2", false},
        {"C", T::Text, 0, 3, 0, 0, "CHAR", true},
        {"N", T::Number, 0, 22, 7, 2, "NUMBER", true},
        {"I", T::Number, 0, 22, 38, 0, "NUMBER", true},
        {"F", T::Number, 0, 22, 0, -127, "NUMBER", true},
        {"D", T::Date, 0, 7, 0, 0, "DATE", true},
        {"T", T::Timestamp, dbdriver::PlainTimestamp, 11, 0, 3, "TIMESTAMP", true},
        {"CL", T::Lob, dbdriver::Clob, 4000, 0, 0, "CLOB", true},
        {"BL", T::Lob, dbdriver::Blob, 4000, 0, 0, "BLOB", true},
        {"R", T::Raw, 0, 16, 0, 0, "RAW", true},
        {"L", T::Long, dbdriver::LongText, 0, 0, 0, "LONG", true},
        {"VX", T::Text, 0, 4000, 0, 0, "VARCHAR2", true},
        {"N2", T::Number, 0, 22, 0, -127, "NUMBER", true},
        {"D1", T::Date, 0, 7, 0, 0, "DATE", true},
        {"ROWID", T::Text, 0, 18, 0, 0, "ROWID", true},
    };
    // Checked before the loop so that the loop cannot index past expected.
    ASSERT_EQ(rs->ColumnCount(), static_cast<int>(std::size(expected)));
    // Columns count from 1, hence expected[i - 1].
    for (int i = 1; i <= rs->ColumnCount(); ++i) {
        const Expect& e = expected[i - 1];
        const dbdriver::ColumnInfo& col = rs->Column(i);
        SCOPED_TRACE(e.name);
        EXPECT_EQ(col.name, e.name);
        EXPECT_EQ(col.type, e.type);
        EXPECT_EQ(col.subtype, e.subtype);
        EXPECT_EQ(col.size, e.size);
        EXPECT_EQ(col.precision, e.precision);
        EXPECT_EQ(col.scale, e.scale);
        EXPECT_EQ(col.sqlType, e.sqlType);
        EXPECT_EQ(col.nullable, e.nullable);
    }
}

}  // namespace
}  // namespace localdbtest
