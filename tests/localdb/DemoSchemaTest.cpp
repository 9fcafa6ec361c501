#include "LocalDbFixture.h"

namespace localdbtest {
namespace {

class DemoSchemaTest : public LocalDbTest {};

TEST_F(DemoSchemaTest, ScottSeesTheClassicRows)
{
    auto c = Connect();
    EXPECT_EQ(Value(*c, "SELECT COUNT(*) FROM emp"), "14");
    EXPECT_EQ(Value(*c, "SELECT COUNT(*) FROM dept"), "4");
    EXPECT_EQ(Value(*c, "SELECT COUNT(*) FROM salgrade"), "5");
    EXPECT_EQ(Value(*c, "SELECT COUNT(*) FROM bonus"), "0");
    const auto rows = Rows(*c, "SELECT ename, sal, comm, TO_CHAR(hiredate, 'YYYY-MM-DD') FROM emp WHERE deptno = 30 "
                               "ORDER BY empno");
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0], (Row{"ALLEN", "1600", "300", "1981-02-20"}));
    EXPECT_EQ(rows[5], (Row{"JAMES", "950", "<null>", "1981-12-03"}));
}

}  // namespace
}  // namespace localdbtest
