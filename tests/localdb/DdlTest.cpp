// DDL: tables with constraints, changes that keep the rows, views, indexes, synonyms.
#include "LocalDbFixture.h"
#include "db/driver/Statement.h"

namespace localdbtest {
namespace {

class DdlTest : public OwnDatabaseTest {};

TEST_F(DdlTest, ConstraintsDefaultsAndStorageClauses)
{
    // Tablespace, storage, logging and USING INDEX clauses must be accepted, since Exec would
    // throw otherwise. Only the constraints and defaults are checked afterwards.
    Exec(*m_c, "CREATE TABLE project (\n"
               "  id NUMBER(6) CONSTRAINT project_pk PRIMARY KEY USING INDEX TABLESPACE users,\n"
               "  code VARCHAR2(8) NOT NULL CONSTRAINT project_code_uk UNIQUE,\n"
               "  budget NUMBER(9,2) DEFAULT 1000 CHECK (budget >= 0),\n"
               "  started DATE DEFAULT SYSDATE,\n"
               "  deptno NUMBER(2),\n"
               "  CONSTRAINT project_dept_fk FOREIGN KEY (deptno) REFERENCES dept (deptno) ON DELETE CASCADE\n"
               ") TABLESPACE users PCTFREE 10 STORAGE (INITIAL 64K NEXT 64K) NOLOGGING");
    // budget and started are left out, so they take DEFAULT 1000 and DEFAULT SYSDATE. That is why
    // the query sees "1000" and "yes".
    Exec(*m_c, "INSERT INTO project (id, code, deptno) VALUES (1, 'A1', 40)");
    EXPECT_EQ(Rows(*m_c, "SELECT budget, CASE WHEN started IS NULL THEN 'no' ELSE 'yes' END FROM project"),
              (std::vector<Row>{{"1000", "yes"}}));
    // Each insert breaks one rule of project and names the number it must raise. The rules are, in
    // order: a repeated id 1, a repeated code A1, a missing NOT NULL code, a negative budget
    // against the CHECK, and deptno 77 with no row in dept.
    struct Case {
        const char* sql;
        int code;
    } cases[] = {
        {"INSERT INTO project (id, code) VALUES (1, 'B')", 1},
        {"INSERT INTO project (id, code) VALUES (2, 'A1')", 1},
        {"INSERT INTO project (id) VALUES (3)", 1400},
        {"INSERT INTO project (id, code, budget) VALUES (4, 'C', -1)", 2290},
        {"INSERT INTO project (id, code, deptno) VALUES (5, 'D', 77)", 2291},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.sql);
        EXPECT_EQ(ErrorOf([&] { Exec(*m_c, k.sql); }).Code(), k.code);
    }
    // The message of a unique violation names the constraint in upper case, qualified by its
    // owner.
    EXPECT_TRUE(ErrorOf([&] { Exec(*m_c, "INSERT INTO project (id, code) VALUES (2, 'A1')"); })
                    .Message()
                    .Contains("SCOTT.PROJECT_CODE_UK"));
    // ON DELETE CASCADE
    Exec(*m_c, "DELETE FROM dept WHERE deptno = 40");
    // Deleting department 40 removed the one project row pointing at it, through ON DELETE
    // CASCADE.
    EXPECT_EQ(Value(*m_c, "SELECT COUNT(*) FROM project"), "0");
}

TEST_F(DdlTest, AlterTableKeepsRowsAndRowids)
{
    // The ROWID is read first so the end of the test can show the column changes kept each row's
    // identifier.
    const wxString before = Value(*m_c, "SELECT ROWID FROM dept WHERE deptno = 20");
    // NOT NULL with DEFAULT 0 is accepted on a table that already has rows, and the existing rows
    // read back 0.
    Exec(*m_c, "ALTER TABLE dept ADD (budget NUMBER(8) DEFAULT 0 NOT NULL, note VARCHAR2(5))");
    EXPECT_EQ(Value(*m_c, "SELECT budget FROM dept WHERE deptno = 20"), "0");
    // Widening dname to 30 lets the longer name below fit. note changes type while it holds only
    // nulls.
    Exec(*m_c, "ALTER TABLE dept MODIFY (dname VARCHAR2(30), note NUMBER)");
    Exec(*m_c, "UPDATE dept SET dname = 'A RATHER LONG DEPARTMENT NAME' WHERE deptno = 20");
    Exec(*m_c, "ALTER TABLE dept RENAME COLUMN loc TO location");
    Exec(*m_c, "ALTER TABLE dept DROP COLUMN note");
    EXPECT_EQ(Rows(*m_c, "SELECT dname, location FROM dept WHERE deptno = 20"),
              (std::vector<Row>{{"A RATHER LONG DEPARTMENT NAME", "DALLAS"}}));
    EXPECT_EQ(Value(*m_c, "SELECT ROWID FROM dept WHERE deptno = 20"), before);
    // The foreign key of EMP still holds.
    EXPECT_EQ(ErrorOf([&] { Exec(*m_c, "DELETE FROM dept WHERE deptno = 20"); }).Code(), 2292);
    // Narrowing dname to 5 fails with 12899, because the stored 29-character name no longer fits.
    EXPECT_EQ(ErrorOf([&] { Exec(*m_c, "ALTER TABLE dept MODIFY (dname VARCHAR2(5))"); }).Code(), 12899);
    EXPECT_EQ(ErrorOf([&] { Exec(*m_c, "ALTER TABLE dept ADD (deptno NUMBER)"); }).Code(), 1430);
    // With fk_deptno dropped, department 20 can be deleted while employees still refer to it. Exec
    // returns the number of rows deleted.
    Exec(*m_c, "ALTER TABLE emp DROP CONSTRAINT fk_deptno");
    EXPECT_EQ(Exec(*m_c, "DELETE FROM dept WHERE deptno = 20"), 1);
}

TEST_F(DdlTest, ViewsIndexesSynonymsAndDrops)
{
    Exec(*m_c, "CREATE VIEW emp_names (no, name) AS SELECT empno, ename FROM emp WHERE deptno = 10 WITH READ ONLY");
    EXPECT_EQ(Value(*m_c, "SELECT name FROM emp_names WHERE no = 7839"), "KING");
    // The replacement redefines the view. The lower-cased name shows the new query is the one that
    // runs.
    Exec(*m_c, "CREATE OR REPLACE VIEW emp_names AS SELECT empno no, LOWER(ename) name, hiredate FROM emp");
    EXPECT_EQ(Value(*m_c, "SELECT name FROM emp_names WHERE no = 7839"), "king");
    EXPECT_EQ(ErrorOf([&] { Exec(*m_c, "DELETE FROM emp_names"); }).Code(), 1732);
    auto s = m_c->CreateStatement();
    s->ExecuteDirect("SELECT * FROM emp_names");
    // Columns are numbered from 1, so column 3 is hiredate. The view reports it as a DATE.
    EXPECT_EQ(s->GetResultSet()->Column(3).type, dbdriver::DataType::Date);

    // The unique index makes a second KING fail even with a DESC key, and the message names the
    // index with its owner.
    Exec(*m_c, "CREATE UNIQUE INDEX emp_ename_ux ON emp (ename DESC) TABLESPACE users");
    EXPECT_TRUE(ErrorOf([&] { Exec(*m_c, "INSERT INTO emp (empno, ename) VALUES (1, 'KING')"); })
                    .Message()
                    .Contains("SCOTT.EMP_ENAME_UX"));
    Exec(*m_c, "DROP INDEX emp_ename_ux");
    // After the drop, the same insert succeeds and leaves 15 rows in emp, which the synonym count
    // below sees.
    EXPECT_EQ(Exec(*m_c, "INSERT INTO emp (empno, ename) VALUES (1, 'KING')"), 1);

    Exec(*m_c, "CREATE SYNONYM staff FOR scott.emp");
    EXPECT_EQ(Value(*m_c, "SELECT COUNT(*) FROM staff"), "15");
    // A public synonym is created by system on the same database. scott can read dept through it,
    // but creating one himself fails with 1031.
    auto system = Connect("system", "manager", m_db);
    Exec(*system, "CREATE PUBLIC SYNONYM departments FOR scott.dept");
    EXPECT_EQ(Value(*m_c, "SELECT COUNT(*) FROM departments"), "4");
    EXPECT_EQ(ErrorOf([&] { Exec(*m_c, "CREATE PUBLIC SYNONYM x FOR scott.dept"); }).Code(), 1031);

    // A plain drop is refused while EMP's foreign key refers to dept. CASCADE CONSTRAINTS removes
    // that key, so the update to deptno 99 has no parent to check.
    EXPECT_EQ(ErrorOf([&] { Exec(*m_c, "DROP TABLE dept"); }).Code(), 2449);
    Exec(*m_c, "DROP TABLE dept CASCADE CONSTRAINTS PURGE");
    EXPECT_EQ(ErrorOf([&] { Rows(*m_c, "SELECT * FROM dept"); }).Code(), 942);
    EXPECT_EQ(Exec(*m_c, "UPDATE emp SET deptno = 99 WHERE empno = 7839"), 1);  // no parent any more
    Exec(*m_c, "TRUNCATE TABLE emp");
    EXPECT_EQ(Value(*m_c, "SELECT COUNT(*) FROM emp"), "0");
    Exec(*m_c, "RENAME emp TO employees");
    EXPECT_EQ(Value(*m_c, "SELECT COUNT(*) FROM employees"), "0");
    Exec(*m_c, "COMMENT ON TABLE employees IS 'People'");
    Exec(*m_c, "COMMENT ON COLUMN employees.ename IS 'Name'");
    // COMMENT ON COLUMN checks that the column exists and gives 904 for an unknown one.
    EXPECT_EQ(ErrorOf([&] { Exec(*m_c, "COMMENT ON COLUMN employees.nosuch IS 'x'"); }).Code(), 904);
}

TEST_F(DdlTest, CreateTableAsSelectTakesTypesAndRows)
{
    // The new table takes its column types from the query. empno keeps precision 4, ename size 10,
    // sal * 12 becomes a NUMBER and hiredate a DATE, and the filter keeps 4 rows.
    Exec(*m_c, "CREATE TABLE rich AS SELECT empno, ename, sal * 12 yearly, hiredate FROM emp WHERE sal > 2900");
    auto s = m_c->CreateStatement();
    s->ExecuteDirect("SELECT * FROM rich ORDER BY empno");
    dbdriver::ResultSet* rs = s->GetResultSet();
    EXPECT_EQ(rs->Column(1).precision, 4);
    EXPECT_EQ(rs->Column(2).size, 10);
    EXPECT_EQ(rs->Column(3).type, dbdriver::DataType::Number);
    EXPECT_EQ(rs->Column(4).type, dbdriver::DataType::Date);
    int rows = 0;
    while (rs->Next())
        ++rows;
    EXPECT_EQ(rows, 4);
}

}  // namespace
}  // namespace localdbtest
