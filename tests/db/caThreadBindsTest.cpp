/*
 * Checks DeclareBindsByName. It appends "<char>" to each bind variable outside string literals,
 * quoted names and comments, unless an angle-bracket declaration already follows the name. It
 * returns one value per occurrence, in text order, looked up by the upper-cased name. A name with
 * no value yields a NULL entry.
 */
#include "db/caThreadBinds.h"
#include <gtest/gtest.h>

TEST(caThreadBinds, DeclaresEachBindVariableAndTakesItsValueByName)
{
    const struct {
        const char* sql;
        caBindValues values;
        const char* declared;
        std::vector<const char*> bound;  // nullptr: NULL
    } cases[] = {
        {"select * from emp where empno = :x", {{"X", "7369"}},
         "select * from emp where empno = :x<char>", {"7369"}},
        {"select :a, :b, :A from dual", {{"A", "1"}},
         "select :a<char>, :b<char>, :A<char> from dual", {"1", nullptr, "1"}},
        {"select :Emp_No from dual", {{"EMP_NO", "it's"}}, "select :Emp_No<char> from dual", {"it's"}},
        {"select *\r\nfrom emp\r\nwhere empno = :id\r\n", {{"ID", "1"}},
         "select *\r\nfrom emp\r\nwhere empno = :id<char>\r\n", {"1"}},
        // Literals, quoted names and comments hold no bind variables.
        {"select ':a', \":b\" from t -- :c\nwhere d = :d /* :e */", {{"A", "x"}, {"D", "4"}},
         "select ':a', \":b\" from t -- :c\nwhere d = :d<char> /* :e */", {"4"}},
        {"select to_char(d, 'HH24:MI') from t", {}, "select to_char(d, 'HH24:MI') from t", {}},
        {"select 1 from dual", {{"X", "1"}}, "select 1 from dual", {}},
        // A declaration already written stays as written and still gets the value.
        {"select 1 from t where owner = :own<CHAR[31],in> and x = :y", {{"OWN", "SCOTT"}, {"Y", "2"}},
         "select 1 from t where owner = :own<CHAR[31],in> and x = :y<char>", {"SCOTT", "2"}},
        // Comparisons around a bind variable are no declarations.
        {"select 1 from t where a < :lo and b > 2", {{"LO", "5"}},
         "select 1 from t where a < :lo<char> and b > 2", {"5"}},
    };
    // Values run parallel to the occurrences, so ":a, :b, :A" gives three entries, the same "1"
    // for both spellings of A and NULL for :b.
    for (const auto& c : cases) {
        const caNamedBinds binds = DeclareBindsByName(c.sql, c.values);
        EXPECT_EQ(binds.sql, wxString::FromUTF8(c.declared)) << c.sql;
        ASSERT_EQ(binds.values.size(), c.bound.size()) << c.sql;
        for (size_t i = 0; i < c.bound.size(); ++i) {
            // An entry that is nullptr in the case expects a NULL value rather than an empty
            // string.
            if (c.bound[i])
                EXPECT_EQ(binds.values[i].AsString(), wxString::FromUTF8(c.bound[i])) << c.sql;
            else
                EXPECT_TRUE(binds.values[i].IsNull()) << c.sql;
        }
    }
}
