// EXPLAIN PLAN into the plan table the explain panel creates, and DBMS_XPLAN.DISPLAY.
#include "DictionaryFixture.h"
#include <map>

namespace dictionarytest {
namespace {

// The explain panel's plan table.
const char* const kCreatePlanTable =
    "CREATE TABLE SCOTT.PLAN_TABLE  (statement_id\tvarchar2(30), timestamp\tdate, remarks\tvarchar2(80), "
    "operation\tvarchar2(30), options\tvarchar2(30), object_node\tvarchar2(128), object_owner\tvarchar2(30), "
    "object_name\tvarchar2(30), object_instance numeric, object_type varchar2(30), optimizer varchar2(255), "
    "search_columns number, id\tnumeric, parent_id\tnumeric, position\tnumeric, cost\tnumeric, "
    "cardinality\tnumeric, bytes\tnumeric, other_tag varchar2(255), partition_start varchar2(255), "
    "partition_stop varchar2(255), partition_id numeric, other\tlong, distribution varchar2(30))";

// The plan tree's query of the plan table.
const char* const kPlanQuery =
    "SELECT id,options,operation,object_type,object_owner, object_name, parent_id, cost, cardinality, bytes, "
    "optimizer,object_node,partition_start,partition_stop, decode(other_tag,'PARALLEL_TO_SERIAL','P->S',"
    "'PARALLEL_TO_PARALLEL','P->P','SERIAL_TO_PARALLEL','S->P','SERIAL_FROM_REMOTE','S->R','PARALLEL_FROM_SERIAL',"
    "'S->P','PARALLEL_COMBINED_WITH_PARENT','PCWP','PARALLEL_COMBINED_WITH_CHILD','PCWC',other_tag) IN_OUT FROM "
    "SCOTT.PLAN_TABLE where statement_id = :stmt_id<char[31]> order by id";

// SetUp opens a SCOTT session and creates the plan table before each test body runs.
class ExplainPlanTest : public DictionaryTest {
protected:
    void SetUp() override
    {
        // Every helper call below runs on this session, including the EXPLAIN PLAN statements and
        // the plan-table reads.
        scott = Open();
        Exec(*scott, kCreatePlanTable);
    }

    // The plan as indented lines "OPERATION OPTIONS NAME", from the plan tree's query.
    std::vector<wxString> Plan(const wxString& id)
    {
        // Rows arrive ordered by id, so a parent's depth is stored before its children look it up.
        // A parent not seen yet would be default-inserted as 0, which gives its child depth 1.
        std::vector<wxString> out;
        std::map<wxString, int> depth;
        for (const Row& r : Query(*scott, kPlanQuery, {caValue(id)})) {
            // r[6] is parent_id; a row with a NULL parent is the root at depth 0. Tracing J1:
            // PK_DEPT (id 5) has parent 4, which sits at depth 3, so PK_DEPT gets depth 4 and
            // eight spaces of indent.
            const int d = r[6] == "<null>" ? 0 : depth[r[6]] + 1;
            depth[r[0]] = d;
            wxString line = wxString(' ', 2 * d) + r[2];
            // Options (r[1]) and object name (r[5]) follow the operation (r[2]) and are skipped
            // when NULL. For example, "TABLE ACCESS" becomes "TABLE ACCESS FULL EMP".
            for (const wxString& part : {r[1], r[5]})
                if (part != "<null>")
                    line += " " + part;
            out.push_back(line);
        }
        return out;
    }

    // The SCOTT session opened in SetUp; it is released when the fixture is destroyed after each
    // test.
    std::unique_ptr<caConnection> scott;
};

TEST_F(ExplainPlanTest, JoinOfEmpAndDeptFillsATreeThatXplanPrints)
{
    Exec(*scott, "EXPLAIN PLAN SET statement_id = 'J1' INTO SCOTT.PLAN_TABLE FOR SELECT e.ename, d.dname FROM emp e, "
                 "dept d WHERE e.deptno = d.deptno ORDER BY e.ename");
    EXPECT_EQ(Plan("J1"), (std::vector<wxString>{
                              "SELECT STATEMENT",
                              "  SORT ORDER BY",
                              "    NESTED LOOPS",
                              "      TABLE ACCESS FULL EMP",
                              "      TABLE ACCESS BY INDEX ROWID DEPT",
                              "        INDEX UNIQUE SCAN PK_DEPT",
                          }));
    // Checks one plan row directly. Its parent_id of 4 is what Plan turns into the deepest indent,
    // and its optimizer column is NULL.
    EXPECT_EQ(Query(*scott, "SELECT parent_id, object_owner, object_type, optimizer FROM plan_table WHERE "
                            "statement_id = 'J1' AND object_name = 'PK_DEPT'"),
              (Rows{{"4", "SCOTT", "INDEX (UNIQUE)", "<null>"}}));

    Rows report = Query(*scott, "SELECT * FROM   TABLE(SYS.DBMS_XPLAN.DISPLAY('SCOTT.PLAN_TABLE','J1','TYPICAL'))");
    // The 12 lines are read by index below: 0 is the hash line, 3 is the column header, and 5
    // through 10 are the six plan rows for ids 0 to 5.
    ASSERT_EQ(report.size(), 12u);
    EXPECT_TRUE(report[0][0].StartsWith("Plan hash value: "));
    EXPECT_EQ(report[3][0], "| Id  | Operation                      | Name    | Rows  | Bytes | Cost  |");
    EXPECT_EQ(report[5][0], "|   0 | SELECT STATEMENT               |         |       |       |       |");
    EXPECT_EQ(report[10][0], "|   5 |     INDEX UNIQUE SCAN          | PK_DEPT |       |       |       |");
    // The closing border line repeats the rule line at index 2.
    EXPECT_EQ(report[11][0], report[2][0]);
    // BASIC leaves out the figures; the last plan is the default.
    Rows basic = Query(*scott, "SELECT plan_table_output FROM TABLE(dbms_xplan.display(NULL, NULL, 'BASIC'))");
    ASSERT_EQ(basic.size(), 12u);
    EXPECT_EQ(basic[8][0], "|   3 |    TABLE ACCESS FULL           | EMP     |");
}

TEST_F(ExplainPlanTest, OperationsFollowTheAccessPaths)
{
    // The index on job gives the CLERK case an index range scan instead of a full scan.
    Exec(*scott, "CREATE INDEX emp_job_ix ON emp (job)");
    struct Case {
        const char* sql;
        std::vector<wxString> plan;
    } cases[] = {
        {"SELECT * FROM emp", {"SELECT STATEMENT", "  TABLE ACCESS FULL EMP"}},
        {"SELECT ename FROM emp WHERE empno = :id",
         {"SELECT STATEMENT", "  TABLE ACCESS BY INDEX ROWID EMP", "    INDEX UNIQUE SCAN PK_EMP"}},
        {"SELECT ename FROM emp WHERE job = 'CLERK'",
         {"SELECT STATEMENT", "  TABLE ACCESS BY INDEX ROWID EMP", "    INDEX RANGE SCAN EMP_JOB_IX"}},
        {"SELECT DISTINCT deptno FROM emp WHERE sal > 1000",
         {"SELECT STATEMENT", "  SORT UNIQUE", "    TABLE ACCESS FULL EMP"}},
        {"UPDATE emp SET sal = sal + 1 WHERE empno = 7369",
         {"UPDATE STATEMENT", "  UPDATE EMP", "    TABLE ACCESS BY INDEX ROWID EMP", "      INDEX UNIQUE SCAN PK_EMP"}},
        {"DELETE FROM emp", {"DELETE STATEMENT", "  DELETE EMP", "    TABLE ACCESS FULL EMP"}},
    };
    // Numbering gives the six cases the ids C1 to C6, so each case's rows stay apart in the shared
    // plan table.
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.sql);
        const wxString id = wxString::Format("C%d", ++n);
        // No INTO clause here, so the rows go to the default plan table, which is the one Plan
        // reads.
        Exec(*scott, wxString::Format("EXPLAIN PLAN SET STATEMENT_ID = '%s' FOR %s", id, k.sql));
        EXPECT_EQ(Plan(id), k.plan);
    }
    // Nothing ran.
    EXPECT_EQ(Query(*scott, "SELECT COUNT(*), SUM(sal) FROM emp"), (Rows{{"14", "29025"}}));
}

TEST_F(ExplainPlanTest, PlanRowsBelongToTheTransactionAndErrorsPointIntoTheStatement)
{
    Exec(*scott, "EXPLAIN PLAN SET STATEMENT_ID = 'R' FOR SELECT * FROM dept");
    // Plan rows are ordinary uncommitted inserts, so this ROLLBACK removes them, as the count
    // below shows.
    Exec(*scott, "ROLLBACK");
    EXPECT_EQ(Query(*scott, "SELECT COUNT(*) FROM plan_table"), (Rows{{"0"}}));
    // A missing statement id comes back as a single text row of the report, not as a driver error.
    EXPECT_EQ(Query(*scott, "SELECT * FROM TABLE(DBMS_XPLAN.DISPLAY('PLAN_TABLE', 'R'))"),
              (Rows{{"Error: cannot fetch plan for statement_id 'R'"}}));
    struct Case {
        const char* sql;
        int code;
    } errors[] = {
        {"EXPLAIN PLAN FOR SELECT * FROM nosuch", 942},
        {"EXPLAIN PLAN INTO no_plans FOR SELECT * FROM dept", 2402},
        {"EXPLAIN PLAN FOR COMMIT", 3001},
        {"SELECT * FROM TABLE(DBMS_XPLAN.DISPLAY('NO_PLANS'))", 942},
        {"SELECT * FROM TABLE(DBMS_XPLAN.DISPLAY('X; DROP TABLE emp'))", 903},
        {"SELECT * FROM TABLE(other_function())", 3001},
    };
    for (const Case& k : errors) {
        SCOPED_TRACE(k.sql);
        // Every case must fail with exactly the listed code; ErrorCode comes from the shared
        // dictionary fixture.
        EXPECT_EQ(ErrorCode([&] { Query(*scott, k.sql); }), k.code);
    }
    // emp still has its 14 rows after all the cases, including the DISPLAY argument that contains
    // a DROP TABLE.
    EXPECT_EQ(Query(*scott, "SELECT COUNT(*) FROM emp"), (Rows{{"14"}}));
}

}  // namespace
}  // namespace dictionarytest
