// ROWID as clients use it to write back rows, and sequences.
#include "LocalDbFixture.h"
#include "db/driver/Statement.h"

namespace localdbtest {
namespace {

using dbdriver::Datum;

// OwnDatabaseTest gives each test its own database, so the updates, deletes and sequences here do
// not reach other tests.
class RowidSequenceTest : public OwnDatabaseTest {};

TEST_F(RowidSequenceTest, RowidFindsTheRowForUpdateAndDelete)
{
    // t.ROWID is selected last, so each row's ROWID is row.back().
    const auto rows = Rows(*m_c, "SELECT t.*, t.ROWID FROM scott.emp t WHERE empno IN (7369, 7499) ORDER BY empno");
    ASSERT_EQ(rows.size(), 2u);
    const wxString smith = rows[0].back();
    // A ROWID is returned as an 18-character string.
    EXPECT_EQ(smith.length(), 18u);
    EXPECT_NE(smith, rows[1].back());
    // The grid's write-back statements.
    EXPECT_EQ(Rows(*m_c, "SELECT * FROM emp WHERE ROWID = :ID for update nowait", {{":ID", Datum::FromText(smith)}}).size(), 1u);
    // The bind names below (:ID, :dev_rowid, :r) differ from each other; each is passed as text
    // and matched by its own name.
    EXPECT_EQ(Exec(*m_c, "UPDATE emp SET sal = 900 WHERE ROWID = :dev_rowid", {{":dev_rowid", Datum::FromText(smith)}}), 1);
    // The ROWID does not change with the row's values, nor with a table change.
    EXPECT_EQ(Value(*m_c, "SELECT ROWID FROM emp WHERE empno = 7369"), smith);
    // The column is added after the UPDATE, and the ROWID still finds the same row with sal 900.
    Exec(*m_c, "ALTER TABLE emp ADD (note VARCHAR2(10))");
    EXPECT_EQ(Value(*m_c, "SELECT sal FROM emp WHERE ROWID = :r", {{":r", Datum::FromText(smith)}}), "900");
    EXPECT_EQ(Exec(*m_c, "DELETE emp WHERE ROWID = :ID", {{":ID", Datum::FromText(smith)}}), 1);
    EXPECT_EQ(Rows(*m_c, "SELECT * FROM emp WHERE ROWID = :ID", {{":ID", Datum::FromText(smith)}}).size(), 0u);
    // Another table's ROWID finds nothing; a malformed one is an error.
    const wxString deptRowid = Value(*m_c, "SELECT ROWID FROM dept WHERE deptno = 10");
    // A ROWID taken from dept matches no emp row and raises no error; a malformed literal raises
    // 1410 instead.
    EXPECT_EQ(Rows(*m_c, "SELECT * FROM emp WHERE ROWID = :r", {{":r", Datum::FromText(deptRowid)}}).size(), 0u);
    EXPECT_EQ(ErrorOf([&] { Rows(*m_c, "SELECT * FROM emp WHERE ROWID = 'nonsense'"); }).Code(), 1410);
    // A bare ROWID over a two-table join raises 918.
    EXPECT_EQ(ErrorOf([&] { Rows(*m_c, "SELECT ROWID FROM emp, dept"); }).Code(), 918);
}

TEST_F(RowidSequenceTest, ReturningRowidInto)
{
    auto s = m_c->CreateStatement();
    s->Prepare("INSERT INTO dept(deptno,dname) VALUES (:a,:b) RETURNING ROWID INTO :DEVL_ID");
    s->Bind(":a", Datum::FromInt(55));
    s->Bind(":b", Datum::FromText("NEW"));
    // The RETURNING value comes back as a one-row result set read with Next and GetString.
    s->RegisterReturning(":DEVL_ID", 24);
    s->Execute();
    EXPECT_EQ(s->GetAffectedRows(), 1);
    dbdriver::ResultSet* rs = s->GetResultSet();
    ASSERT_NE(rs, nullptr);
    ASSERT_TRUE(rs->Next());
    const wxString rowid = rs->GetString(1);
    EXPECT_FALSE(rs->Next());
    EXPECT_EQ(Value(*m_c, "SELECT dname FROM dept WHERE ROWID = :r", {{":r", Datum::FromText(rowid)}}), "NEW");
    // An out bind receives the same value.
    auto o = m_c->CreateStatement();
    o->Prepare("UPDATE dept SET loc = 'X' WHERE deptno = 55 RETURNING ROWID, deptno INTO :rid, :no");
    // Out binds start as NULL and are read back afterwards with GetBindValue.
    o->Bind(":rid", Datum::Null(), dbdriver::BindDirection::Out, 25);
    o->Bind(":no", Datum::Null(dbdriver::DataType::Number), dbdriver::BindDirection::Out);
    o->Execute();
    // The lookup names differ in case and leading colon from the bound ones (":RID" for ":rid",
    // "no" for ":no"), yet both find their values.
    EXPECT_EQ(o->GetBindValue(":RID").text, rowid);
    EXPECT_EQ(o->GetBindValue("no").text, "55");
}

TEST_F(RowidSequenceTest, SequencesCountAcrossSessionsAndRollbacks)
{
    // Trace: 100, then 110 (the schema-qualified name is the same sequence), then the INSERT takes
    // 120 and the rollback does not give it back, so the other session gets 130 and this one 140.
    Exec(*m_c, "CREATE SEQUENCE emp_seq START WITH 100 INCREMENT BY 10");
    // CURRVAL fails until this session has called NEXTVAL.
    EXPECT_EQ(ErrorOf([&] { Rows(*m_c, "SELECT emp_seq.CURRVAL FROM dual"); }).Code(), 8002);
    EXPECT_EQ(Value(*m_c, "SELECT emp_seq.NEXTVAL FROM dual"), "100");
    EXPECT_EQ(Value(*m_c, "SELECT scott.emp_seq.NEXTVAL FROM dual"), "110");
    // CURRVAL repeats 110 without advancing the sequence.
    EXPECT_EQ(Value(*m_c, "SELECT emp_seq.CURRVAL FROM dual"), "110");
    Exec(*m_c, "INSERT INTO dept (deptno, dname) VALUES (emp_seq.NEXTVAL / 10, 'SEQ')");
    m_c->Rollback();  // the value is used up all the same
    auto other = Connect("scott", "tiger", m_db);
    EXPECT_EQ(Value(*other, "SELECT emp_seq.NEXTVAL FROM dual"), "130");
    EXPECT_EQ(Value(*m_c, "SELECT emp_seq.NEXTVAL FROM dual"), "140");
    // NEXTVAL in a subquery over emp produces one row per employee, 14 in all.
    EXPECT_EQ(Value(*m_c, "SELECT COUNT(*) FROM (SELECT emp_seq.NEXTVAL FROM emp)"), "14");

    // With MAXVALUE 2 and no START WITH, the sequence gives 1 and then 2; the third call fails
    // with 8004.
    Exec(*m_c, "CREATE SEQUENCE small MAXVALUE 2 NOCACHE");
    EXPECT_EQ(Value(*m_c, "SELECT small.NEXTVAL FROM dual"), "1");
    EXPECT_EQ(Value(*m_c, "SELECT small.NEXTVAL FROM dual"), "2");
    EXPECT_EQ(ErrorOf([&] { Rows(*m_c, "SELECT small.NEXTVAL FROM dual"); }).Code(), 8004);
    EXPECT_EQ(ErrorOf([&] { Rows(*m_c, "SELECT nosuch.NEXTVAL FROM dual"); }).Code(), 942);
    // Dropping and recreating the sequence starts it again from 1.
    Exec(*m_c, "DROP SEQUENCE small");
    Exec(*m_c, "CREATE SEQUENCE small");
    EXPECT_EQ(Value(*m_c, "SELECT small.NEXTVAL FROM dual"), "1");
}

}  // namespace
}  // namespace localdbtest
