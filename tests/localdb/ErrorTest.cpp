// SQLite failures reach the client as the Oracle errors it knows, with their offsets.
#include "LocalDbFixture.h"
#include "db/driver/Statement.h"

namespace localdbtest {
namespace {

// Fixture-only subclass: m_c is a connection to a database of its own.
class ErrorTest : public OwnDatabaseTest {};

TEST_F(ErrorTest, MappedErrorsCarryCodeMessageAndOffset)
{
    // The constraint is named so that the 2290 case can find SCOTT.CHK_POS in the message.
    Exec(*m_c, "CREATE TABLE chk (x NUMBER CONSTRAINT chk_pos CHECK (x > 0))");
    struct Case {
        const char* sql;
        int code;
        int offset;            // -1: not checked
        const char* inMessage;  // part of the message, may be empty
    } cases[] = {
        {"SELECT * FROM nosuch", 942, 14, "table or view does not exist"},
        {"SELECT ename, nosuch FROM emp", 904, 14, "\"NOSUCH\": invalid identifier"},
        {"SELECT e.nosuch FROM emp e", 904, 7, "\"E\".\"NOSUCH\""},
        {"SELECT nosuchfn(1) FROM dual", 904, 7, "NOSUCHFN"},
        {"SELECT deptno FROM emp, dept", 918, -1, "column ambiguously defined"},
        {"INSERT INTO dept VALUES (10, 'X', 'Y')", 1, -1, "unique constraint (SCOTT.PK_DEPT) violated"},
        {"INSERT INTO emp (ename) VALUES ('X')", 1400, -1, "(\"SCOTT\".\"EMP\".\"EMPNO\")"},
        {"UPDATE emp SET empno = NULL WHERE empno = 7369", 1407, -1, "(\"SCOTT\".\"EMP\".\"EMPNO\")"},
        {"INSERT INTO emp (empno, deptno) VALUES (1, 99)", 2291, -1, "(SCOTT.FK_DEPTNO) violated - parent key not found"},
        {"DELETE FROM dept WHERE deptno = 10", 2292, -1, "child record found"},
        {"INSERT INTO chk VALUES (-1)", 2290, -1, "(SCOTT.CHK_POS)"},
        {"SELECT * FROM emp WHERE", 936, 23, "missing expression"},
        {"SELECT * FROM", 903, 13, "invalid table name"},
        {"SELECT * FROM emp a b", 933, 20, "SQL command not properly ended"},
        {"SELEC * FROM emp", 900, 0, "invalid SQL statement"},
        {"SELECT 'abc FROM dual", 1756, 7, "quoted string not properly terminated"},
        {"SELECT ename FROM emp WHERE sal = (1", 907, -1, "missing right parenthesis"},
        {"SELECT 1/0 FROM dual", 1476, -1, "divisor is equal to zero"},
        {"SELECT TO_NUMBER('x1') FROM dual", 1722, -1, "invalid number"},
        {"SELECT TO_DATE('2024-02-30', 'YYYY-MM-DD') FROM dual", 1839, -1, ""},
        {"INSERT INTO dept VALUES (1, 'A')", 947, -1, "not enough values"},
        {"CREATE TABLE dept (x NUMBER)", 955, -1, "name is already used by an existing object"},
        {"SELECT * FROM emp CONNECT BY PRIOR empno = mgr", 3001, 18, "CONNECT BY is not supported by the local database"},
        {"MERGE INTO emp USING dept ON (1 = 1) WHEN MATCHED THEN UPDATE SET sal = 1", 3001, 0,
         "not supported by the local database"},
        {"CREATE CLUSTER c (id NUMBER)", 3001, -1, "not supported by the local database"},
        {"AUDIT SELECT ON emp", 3001, -1, "not supported by the local database"},
    };
    // Offsets count characters from the start of the SQL: in "SELECT * FROM nosuch" the 14
    // characters "SELECT * FROM " come before the bad name, giving 14, and "SELECT * FROM" fails
    // at its end, 13.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.sql);
        const dbdriver::DriverError e = ErrorOf([&] { Rows(*m_c, k.sql); });
        EXPECT_EQ(e.Code(), k.code) << e.Message();
        // The code is zero-padded to five digits: 942 gives "ORA-00942: " and 1 gives "ORA-00001:
        // ".
        EXPECT_TRUE(e.Message().StartsWith(wxString::Format("ORA-%05d: ", k.code))) << e.Message();
        EXPECT_TRUE(e.Message().Contains(k.inMessage)) << e.Message();
        if (k.offset >= 0) {
            EXPECT_EQ(e.Offset(), k.offset) << e.Message();
        }
        // The error carries the exact statement text it came from.
        EXPECT_EQ(e.Sql(), k.sql);
        // The error is also the thread's last error.
        EXPECT_EQ(dbdriver::GetLastError().Code(), k.code);
    }
}

// Cut anywhere, a statement is an error or a valid shorter statement: never a crash or a
// silent half-run.
TEST_F(ErrorTest, EveryPrefixOfAStatementFailsCleanly)
{
    const char* statements[] = {
        "SELECT e.ename || ' (' || d.dname || ')' FROM emp e, dept d WHERE e.deptno = d.deptno(+) AND ROWNUM < 5 "
        "ORDER BY 1 DESC NULLS LAST",
        "SELECT CASE WHEN sal > 2000 THEN 'high' ELSE 'low' END, DECODE(job, 'CLERK', 1, 2), TRIM(LEADING 'S' FROM ename) "
        "FROM emp WHERE hiredate BETWEEN DATE '1981-01-01' AND SYSDATE AND ename LIKE 'S%' ESCAPE '\\'",
        "WITH d AS (SELECT deptno FROM dept) SELECT COUNT(*) FROM emp WHERE deptno IN (SELECT deptno FROM d) "
        "MINUS SELECT 1 FROM dual",
        "UPDATE emp e SET (sal, comm) = (SELECT 1, 2 FROM dual) WHERE e.ROWID = :r RETURNING ROWID INTO :o",
        "CREATE TABLE t9 (a NUMBER(5,2) DEFAULT 0 NOT NULL CONSTRAINT t9_pk PRIMARY KEY, b VARCHAR2(10) CHECK (b <> 'x'), "
        "CONSTRAINT t9_fk FOREIGN KEY (a) REFERENCES dept (deptno)) TABLESPACE users STORAGE (INITIAL 1M)",
        "BEGIN DBMS_OUTPUT.PUT_LINE('a' || :x); EXECUTE IMMEDIATE 'SELECT 1 FROM dual'; END;",
    };
    for (const char* statement : statements) {
        const std::string full = statement;
        // The cut runs from 0 to one less than the length, so the empty statement is tried and the
        // full one is not.
        for (std::size_t cut = 0; cut < full.size(); ++cut) {
            // Cutting bytes is safe here because every statement is ASCII.
            const wxString sql = wxString::FromUTF8(full.substr(0, cut));
            SCOPED_TRACE(sql.utf8_string());
            // Success is allowed: some prefixes are complete statements, such as "WITH d AS
            // (SELECT deptno FROM dept) SELECT COUNT(*) FROM emp".
            try {
                auto s = m_c->CreateStatement();
                s->Prepare(sql);
                s->Execute();
            } catch (const dbdriver::DriverError& e) {
                EXPECT_TRUE(e.Message().StartsWith("ORA-")) << e.Message();
                EXPECT_GE(e.Offset(), 0);
                // The offset may equal the length when the error is at the very end, as with
                // "SELECT * FROM" at 13.
                EXPECT_LE(static_cast<size_t>(e.Offset()), sql.length());
            }
            // Rolling back undoes any prefix that did run, such as an UPDATE without its WHERE, so
            // every cut starts from the same data.
            m_c->Rollback();
        }
    }
}

TEST_F(ErrorTest, BindsMustMatchThePlaceholders)
{
    auto s = m_c->CreateStatement();
    s->Prepare("SELECT ename FROM emp WHERE empno = :id");
    // Executing with :id unbound fails with 1008.
    EXPECT_EQ(ErrorOf([&] { s->Execute(); }).Code(), 1008);
    s->Bind(":id", dbdriver::Datum::FromInt(7839));
    s->Bind(":other", dbdriver::Datum::FromInt(1));
    // A name that the statement lacks gives 1036 even though :id is bound.
    EXPECT_EQ(ErrorOf([&] { s->Execute(); }).Code(), 1036);
    s->Prepare("SELECT ename FROM emp WHERE empno = :id");
    // "ID" binds :id, so the leading colon is optional and the name match ignores case.
    s->Bind("ID", dbdriver::Datum::FromInt(7839));
    s->Execute();
    ASSERT_TRUE(s->GetResultSet()->Next());
    EXPECT_EQ(s->GetResultSet()->GetString(1), "KING");
    // A bind variable inside DDL is refused with 1027.
    EXPECT_EQ(ErrorOf([&] { Exec(*m_c, "CREATE TABLE b (x NUMBER DEFAULT :v)", {{":v", dbdriver::Datum::FromInt(1)}}); })
                  .Code(),
              1027);
}

TEST_F(ErrorTest, ReadingOutsideARowOrColumnIsAnError)
{
    auto s = m_c->CreateStatement();
    s->ExecuteDirect("SELECT ename FROM emp WHERE empno = 7839");
    dbdriver::ResultSet* rs = s->GetResultSet();
    // Before the first Next there is no current row, giving 1002.
    EXPECT_EQ(ErrorOf([&] { rs->GetString(1); }).Code(), 1002);
    ASSERT_TRUE(rs->Next());
    // Columns count from 1, so column 2 of a one-column result gives 1007.
    EXPECT_EQ(ErrorOf([&] { rs->GetString(2); }).Code(), 1007);
    // 'KING' cannot be read as a number (1722) or as a date (932).
    EXPECT_EQ(ErrorOf([&] { rs->GetInt64(1); }).Code(), 1722);
    EXPECT_EQ(ErrorOf([&] { rs->GetDate(1); }).Code(), 932);
}

}  // namespace
}  // namespace localdbtest
