// Oracle's transaction rules across sessions of one local database.
#include "LocalDbFixture.h"
#include "db/driver/Statement.h"

namespace localdbtest {
namespace {

// Two SCOTT sessions on a fresh database, so every test starts from the seeded data and can see
// what each session's changes do to the other.
class TransactionTest : public LocalDbTest {
protected:
    void SetUp() override
    {
        m_db = FreshDatabase();
        m_a = Connect("scott", "tiger", m_db);
        m_b = Connect("scott", "tiger", m_db);
    }
    wxString m_db;
    std::unique_ptr<dbdriver::Connection> m_a, m_b;
};

TEST_F(TransactionTest, UncommittedRowsAreInvisibleToOtherSessions)
{
    Exec(*m_a, "INSERT INTO dept VALUES (50, 'LAB', 'PARIS')");
    // Session A sees its own uncommitted row (5 departments) while B still sees 4.
    EXPECT_EQ(Value(*m_a, "SELECT COUNT(*) FROM dept"), "5");
    EXPECT_EQ(Value(*m_b, "SELECT COUNT(*) FROM dept"), "4");
    m_a->Commit();
    EXPECT_EQ(Value(*m_b, "SELECT COUNT(*) FROM dept"), "5");
    Exec(*m_a, "DELETE FROM dept WHERE deptno = 50");
    // The rollback undoes only the DELETE; the committed INSERT stays.
    m_a->Rollback();
    EXPECT_EQ(Value(*m_a, "SELECT COUNT(*) FROM dept"), "5");
}

TEST_F(TransactionTest, ForUpdateNowaitFailsWhileAnotherSessionHoldsTheLock)
{
    auto lock = m_a->CreateStatement();
    // The lock taken here lasts until A's transaction ends, not until the statement finishes.
    lock->ExecuteDirect("SELECT * FROM emp WHERE empno = 7839 FOR UPDATE NOWAIT");
    const auto e = ErrorOf([&] { Rows(*m_b, "SELECT * FROM emp WHERE empno = 7839 FOR UPDATE NOWAIT"); });
    EXPECT_EQ(e.Code(), 54);
    EXPECT_TRUE(e.Message().StartsWith("ORA-00054: resource busy")) << e.Message();
    // B's UPDATE of a different employee (7369) also fails with 54 while A holds its lock.
    EXPECT_EQ(ErrorOf([&] { Exec(*m_b, "UPDATE emp SET sal = 1 WHERE empno = 7369"); }).Code(), 54);
    // Readers are not blocked, and the lock goes with the transaction.
    EXPECT_EQ(Value(*m_b, "SELECT sal FROM emp WHERE empno = 7839"), "5000");
    m_a->Rollback();
    EXPECT_EQ(Exec(*m_b, "UPDATE emp SET sal = 1 WHERE empno = 7369"), 1);
    // B's uncommitted UPDATE now makes A's FOR UPDATE over the whole table fail, until B commits.
    EXPECT_EQ(ErrorOf([&] { Rows(*m_a, "SELECT * FROM emp FOR UPDATE"); }).Code(), 54);
    m_b->Commit();
    EXPECT_NO_THROW(Rows(*m_a, "SELECT * FROM emp FOR UPDATE"));
}

TEST_F(TransactionTest, DdlCommitsWhatCameBefore)
{
    Exec(*m_a, "INSERT INTO dept VALUES (60, 'X', 'Y')");
    // The CREATE TABLE commits the earlier INSERT, so the rollback below has nothing to undo and B
    // sees department 60.
    Exec(*m_a, "CREATE TABLE t1 (x NUMBER)");
    m_a->Rollback();
    EXPECT_EQ(Value(*m_b, "SELECT COUNT(*) FROM dept WHERE deptno = 60"), "1");
}

TEST_F(TransactionTest, AFailedStatementKeepsTheTransactionsEarlierWork)
{
    Exec(*m_a, "INSERT INTO dept VALUES (70, 'A', 'B')");
    // The duplicate INSERT fails with code 1, but the first INSERT stays and is committed next.
    EXPECT_EQ(ErrorOf([&] { Exec(*m_a, "INSERT INTO dept VALUES (70, 'A', 'B')"); }).Code(), 1);
    m_a->Commit();
    EXPECT_EQ(Value(*m_b, "SELECT COUNT(*) FROM dept WHERE deptno = 70"), "1");
    // A failed first change holds no lock afterwards.
    EXPECT_EQ(ErrorOf([&] { Exec(*m_a, "INSERT INTO dept VALUES (70, 'A', 'B')"); }).Code(), 1);
    // B can delete the row at once, which shows A's failed INSERT left no lock behind.
    EXPECT_EQ(Exec(*m_b, "DELETE FROM dept WHERE deptno = 70"), 1);
    m_b->Commit();
}

TEST_F(TransactionTest, SavepointsAndOpenCursorsSurviveRollback)
{
    Exec(*m_a, "INSERT INTO dept VALUES (80, 'A', 'B')");
    Exec(*m_a, "SAVEPOINT sp_one");
    Exec(*m_a, "INSERT INTO dept VALUES (81, 'A', 'B')");
    Exec(*m_a, "ROLLBACK TO sp_one");
    EXPECT_EQ(Value(*m_a, "SELECT COUNT(*) FROM dept WHERE deptno >= 80"), "1");
    // Rolling back to a savepoint that was never set fails with 1086.
    EXPECT_EQ(ErrorOf([&] { Exec(*m_a, "ROLLBACK TO nowhere"); }).Code(), 1086);
    // A result set being read keeps its rows when the transaction rolls back.
    auto s = m_a->CreateStatement();
    s->ExecuteDirect("SELECT empno FROM emp ORDER BY empno");
    dbdriver::ResultSet* rs = s->GetResultSet();
    ASSERT_TRUE(rs->Next());
    m_a->Rollback();
    int rows = 1;
    while (rs->Next())
        ++rows;
    // The cursor opened before the rollback still yields all 14 employees: one read before the
    // rollback and 13 after.
    EXPECT_EQ(rows, 14);
}

}  // namespace
}  // namespace localdbtest
