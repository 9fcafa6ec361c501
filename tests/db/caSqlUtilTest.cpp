/*
 * Tests the SQL text helpers through case tables: sorting a statement by its first word, finding a
 * keyword as a whole word, rewriting a one-table SELECT so it also fetches ROWID, finding the
 * table behind an alias before a caret, and converting numbers to and from text. Each test loops
 * over its cases and streams the input text into the failure message, so a failing row names
 * itself.
 */
#include "db/caSqlUtil.h"
#include <gtest/gtest.h>

TEST(caSqlUtil, StatementKindByFirstWord)
{
    // Leading spaces, tabs, CR and LF are skipped and case is ignored, and WITH counts as a
    // SELECT. BEGIN and DECLARE both mark a PL/SQL block. Comments and an opening parenthesis are
    // not skipped, so such text falls to kSqlOther, as do empty and blank text.
    const struct { const char* text; int kind; } cases[] = {
        {"select * from emp", kSqlSelect},
        {"  with x as (select 1 from dual) select * from x", kSqlSelect},
        {"\r\n\tSELECT 1 FROM dual", kSqlSelect},
        {"insert into t values (1)", kSqlInsert},
        {"Update t set x = 1", kSqlUpdate},
        {"DELETE t", kSqlDelete},
        {"\n\tbegin null; end;", kSqlBlock},
        {"declare x number; begin null; end;", kSqlBlock},
        {"merge into t using s on (1 = 1)", kSqlOther},
        {"create table t (x number)", kSqlOther},
        {"call p()", kSqlOther},
        {"", kSqlOther},
        {"   \n ", kSqlOther},
        {"-- note\nselect 1 from dual", kSqlOther},
        {"/* note */ select 1 from dual", kSqlOther},
        {"(select 1 from dual)", kSqlOther},
        {"select(1) from dual", kSqlOther},  // the first word is "select(1)"
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetSqlStatementKind(c.text), c.kind) << c.text;
}

TEST(caSqlUtil, FindKeywordMatchesWholeWordsOnly)
{
    // The index is where the match starts, e.g. "select * fromage from t" skips "fromage" at 9 and
    // finds "from" at 17. Case is ignored on both sides. A match needs whitespace, a control
    // character or a text end on each side; "_" and "(" are not edges, so "x_from" and "from(t)"
    // do not match.
    const struct { const char* text; const char* keyword; int index; } cases[] = {
        {"select * fromage from t", "from", 17},
        {"FROM t", "from", 0},
        {"select x from", "FROM", 9},
        {"select x\nfrom\tt", "from", 9},
        {"select x_from from t", "from", 14},
        {"select x from(t)", "from", -1},
        {"from", "fromage", -1},
        {"", "from", -1},
        {"select\x01" "from\x02t", "from", 7},  // control characters count as edges
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindKeyword(c.text, c.keyword), c.index) << c.text;
}

TEST(caSqlUtil, AddRowIdToSelect)
{
    // When the SELECT is rewritten, "*" becomes "<qualifier>.*" and ",<qualifier>.ROWID " goes
    // just before the FROM keyword's preceding whitespace, which leaves two spaces before FROM.
    // The qualifier is the alias if one is given, otherwise the table with any owner. When false
    // is returned, the output equals the input: aggregates, DISTINCT, GROUP BY, UNION, several
    // tables, a missing or empty FROM list, non-SELECT statements and WITH.
    const struct { const char* text; bool updatable; const char* out; } cases[] = {
        {"SELECT * FROM emp WHERE deptno = 10", true,
         "SELECT emp.*,emp.ROWID  FROM emp WHERE deptno = 10"},
        {"SELECT e.ename FROM emp e", true, "SELECT e.ename,e.ROWID  FROM emp e"},
        {"select * from emp e where e.deptno = 10", true,
         "select e.*,e.ROWID  from emp e where e.deptno = 10"},
        {"SELECT * FROM scott.emp", true, "SELECT scott.emp.*,scott.emp.ROWID  FROM scott.emp"},
        // Rows that are no table rows have no ROWID: run as written.
        {"SELECT count(*) FROM emp", false, "SELECT count(*) FROM emp"},
        {"select deptno, max (sal) from emp", false, "select deptno, max (sal) from emp"},
        {"select distinct job from emp", false, "select distinct job from emp"},
        {"select job from emp group by job", false, "select job from emp group by job"},
        {"select ename from emp union select dname from dept", false,
         "select ename from emp union select dname from dept"},
        // The FROM list ends at the next clause, not only at WHERE.
        {"select * from emp order by empno", true, "select emp.*,emp.ROWID  from emp order by empno"},
        {"select e.ename from emp e\norder by 1", true, "select e.ename,e.ROWID  from emp e\norder by 1"},
        {"select * from emp for update", true, "select emp.*,emp.ROWID  from emp for update"},
        {"select maxval, sum_x from t", true, "select maxval, sum_x,t.ROWID  from t"},
        {"  select ename from emp", true, "  select ename,emp.ROWID  from emp"},
        {"select *\nfrom emp\ne\nwhere e.deptno = 10", true,
         "select e.*,e.ROWID \nfrom emp\ne\nwhere e.deptno = 10"},
        {"SELECT * FROM a, b", false, "SELECT * FROM a, b"},
        {"SELECT sysdate", false, "SELECT sysdate"},
        {"SELECT * FROM WHERE x = 1", false, "SELECT * FROM WHERE x = 1"},
        {"UPDATE t SET x = 1", true, "UPDATE t SET x = 1"},
        {"with x as (select 1 from dual) select * from x", true,
         "with x as (select 1 from dual) select * from x"},
    };
    for (const auto& c : cases) {
        // It is preset to "stale" so that each case proves the output is written, even when false
        // is returned.
        wxString out = "stale";
        EXPECT_EQ(AddRowIdToSelect(c.text, out), c.updatable) << c.text;
        EXPECT_EQ(out, c.out) << c.text;
    }
}

TEST(caSqlUtil, FindSelectClausesFindsTheTableOfAnAlias)
{
    const struct {
        const char* text;
        // An owner prefix written as "scott.emp" is split off into owner. An alias that cannot be
        // resolved is returned upper-cased as the table. A caret too near the start gives an empty
        // table.
        int caret;  // -1: just after the first "." of the text
        const char* table;
        const char* owner;
    } cases[] = {
        {"SELECT e. FROM scott.emp e WHERE e.x = 1", -1, "EMP", "SCOTT"},
        {"select d. from emp e, dept d where 1 = 1", -1, "DEPT", ""},
        {"select x from t where a = e.", 28, "E", ""},        // the alias is not in the FROM clause
        {"e.", 2, "", ""},                                    // the caret is too near the start
        {"select e.", 9, "E", ""},                            // SELECT without FROM
        {"select e. from emp e", -1, "E", ""},                // alias ends the text: not compared
        {"select scott.emp. from dual", 17, "EMP", "SCOTT"},  // owner written with the table
        {"select e. from emp  e ;", -1, "EMP", ""},           // runs of blanks between words
        {"select e. from emp e\r\nwhere", -1, "EMP", ""},
        {"select e. from emp where x = e;", -1, "E", ""},     // WHERE ends the clause
        {"select e. from emp e;", -1, "E", ""},               // ";" ends it before "E" counts
    };
    for (const auto& c : cases) {
        const wxString text = c.text;
        // Find gives the index of the first "."; for example "SELECT e. FROM ..." has it at 8, so
        // the caret is 9. Every case with -1 contains a dot.
        const int caret = c.caret >= 0 ? c.caret : text.Find('.') + 1;
        wxString owner;
        EXPECT_EQ(FindSelectClauses(caret, text, owner), c.table) << c.text;
        EXPECT_EQ(owner, c.owner) << c.text;
    }
}

TEST(caSqlUtil, NumberTexts)
{
    EXPECT_EQ(IntToString(-42), "-42");
    EXPECT_EQ(IntToString(0), "0");
    // Leading whitespace and one sign are accepted, and digits are read up to the first non-digit.
    // Text with no digits gives 0, and "3.9" stops at the "." and gives 3.
    const struct { const char* text; long value; } cases[] = {
        {"  -12x", -12}, {"", 0}, {"abc", 0}, {"+7", 7}, {"\t 1500 rows", 1500}, {"3.9", 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringToLong(c.text), c.value) << c.text;
}
