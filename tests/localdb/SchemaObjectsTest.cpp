// Stored PL/SQL units, triggers and grants: kept as written, shown by the dictionary,
// altered, compiled and dropped; never run.
#include "DictionaryFixture.h"

namespace dictionarytest {
namespace {

// Each test builds the fixture schema first, so the units, trigger and table used below are there.
class SchemaObjectsTest : public DictionaryTest {
protected:
    void SetUp() override { CreateFixtureSchema(); }
};

// Concatenates the first column of each row with no separator. The stored source lines carry their
// own newlines, as the MOVE_EMP check shows.
wxString Joined(const Rows& rows)
{
    wxString text;
    for (const Row& r : rows)
        text += r[0];
    return text;
}

TEST_F(SchemaObjectsTest, StoredUnitsKeepTheirSourceAsWrittenAndAreValid)
{
    auto scott = Open();
    // Lines are ordered by line number so the joined text reads in source order.
    const wxString body = Joined(Query(*scott, "SELECT text FROM user_source WHERE name = 'PAY' AND type = "
                                               "'PACKAGE BODY' ORDER BY line"));
    // The stored body equals the original CREATE text with its leading "CREATE OR REPLACE " prefix
    // cut off.
    EXPECT_EQ(body, wxString(kPayBodyCreate).Mid(wxString("CREATE OR REPLACE ").size()));
    EXPECT_EQ(Query(*scott, "SELECT object_type, status FROM user_objects WHERE object_name IN ('PAY', 'MOVE_EMP', "
                            "'EVERY_TYPE_BI') ORDER BY object_type"),
              (Rows{{"PACKAGE", "VALID"}, {"PACKAGE BODY", "VALID"}, {"PROCEDURE", "VALID"}, {"TRIGGER", "VALID"}}));
    // Nothing ran: the trigger did not upper-case, the package did not raise salaries.
    Exec(*scott, "INSERT INTO every_type (id, code, amount) VALUES (1, 'low', 500)");
    // The value is still lower case, which shows the trigger body did not run on the INSERT.
    EXPECT_EQ(Query(*scott, "SELECT code FROM every_type"), (Rows{{"low"}}));

    // Replacing keeps one object; without OR REPLACE the name is taken.
    Exec(*scott, "CREATE OR REPLACE PROCEDURE move_emp IS\nBEGIN\n  NULL;\nEND;\n/");
    // The stored source starts at "PROCEDURE" and leaves out the trailing "/" line.
    EXPECT_EQ(Joined(Query(*scott, "SELECT text FROM user_source WHERE name = 'MOVE_EMP' ORDER BY line")),
              "PROCEDURE move_emp IS\nBEGIN\n  NULL;\nEND;");
    // Without OR REPLACE, a name already taken by a procedure fails with 955.
    EXPECT_EQ(ErrorCode([&] { Exec(*scott, "CREATE PROCEDURE move_emp IS BEGIN NULL; END;"); }), 955);
    // The same check applies to a name already taken by a table (emp).
    EXPECT_EQ(ErrorCode([&] { Exec(*scott, "CREATE FUNCTION emp RETURN NUMBER IS BEGIN RETURN 1; END;"); }), 955);
    // A package body whose package specification does not exist fails with a different code, 4043.
    EXPECT_EQ(ErrorCode([&] { Exec(*scott, "CREATE PACKAGE BODY nopkg AS END;"); }), 4043);
}

TEST_F(SchemaObjectsTest, ArgumentsComeFromTheParameterLists)
{
    auto scott = Open();
    // POINT_T package rows are filtered out; NVL turns NULL into '-' so missing package names,
    // argument names and defaults can be compared as text.
    const wxString sql = "SELECT object_name, NVL(package_name, '-'), NVL(argument_name, '-'), position, sequence, "
                         "data_type, in_out, NVL(default_value, '-') FROM user_arguments WHERE NVL(package_name, '-') <> 'POINT_T' "
                         "ORDER BY object_id, "
                         "subprogram_id, sequence";
    // A function's return value shows up as an unnamed position-0 row with sequence 1, so its
    // parameters start at sequence 2. The RATE default is kept as the text "0.2".
    EXPECT_EQ(Query(*scott, sql), (Rows{
                                      {"NET", "PAY", "-", "0", "1", "NUMBER", "OUT", "-"},
                                      {"NET", "PAY", "GROSS", "1", "2", "NUMBER", "IN", "-"},
                                      {"NET", "PAY", "RATE", "2", "3", "NUMBER", "IN", "0.2"},
                                      {"RAISE", "PAY", "P_EMPNO", "1", "1", "NUMBER", "IN", "-"},
                                      {"RAISE", "PAY", "PCT", "2", "2", "NUMBER", "IN/OUT", "-"},
                                      {"MOVE_EMP", "-", "P_EMPNO", "1", "1", "NUMBER", "IN", "-"},
                                      {"MOVE_EMP", "-", "P_OLD", "2", "2", "VARCHAR2", "OUT", "-"},
                                      {"MOVE_EMP", "-", "P_COUNT", "3", "3", "BINARY_INTEGER", "IN/OUT", "-"},
                                  }));
    // Overloads are numbered.
    Exec(*scott, "CREATE OR REPLACE PACKAGE two AS PROCEDURE p(a DATE); PROCEDURE p(a VARCHAR2, b BOOLEAN); END;");
    // Overloads are numbered 1 and 2 in declaration order, and BOOLEAN is listed as "PL/SQL
    // BOOLEAN".
    EXPECT_EQ(Query(*scott, "SELECT overload, argument_name, data_type FROM user_arguments WHERE package_name = 'TWO' "
                            "ORDER BY overload, sequence"),
              (Rows{{"1", "A", "DATE"}, {"2", "A", "VARCHAR2"}, {"2", "B", "PL/SQL BOOLEAN"}}));
}

TEST_F(SchemaObjectsTest, CompileDisableAndDrop)
{
    auto scott = Open();
    Exec(*scott, "ALTER PACKAGE pay COMPILE BODY");
    Exec(*scott, "ALTER PROCEDURE move_emp COMPILE");
    Exec(*scott, "ALTER TRIGGER every_type_bi DISABLE");
    // The fixture has only the one trigger, so user_triggers returns a single row.
    EXPECT_EQ(Query(*scott, "SELECT status FROM user_triggers"), (Rows{{"DISABLED"}}));
    struct Case {
        const char* sql;
        int code;
    } errors[] = {
        {"ALTER PROCEDURE nosuch COMPILE", 4043},
        {"ALTER TRIGGER nosuch ENABLE", 4080},
        {"DROP FUNCTION move_emp", 4043},
        {"CREATE TRIGGER t INSTEAD OF INSERT ON emp BEGIN NULL; END;", 25002},
        {"CREATE TRIGGER t BEFORE INSERT ON every_type_v BEGIN NULL; END;", 25001},
        {"CREATE TRIGGER t BEFORE INSERT ON nosuch BEGIN NULL; END;", 942},
    };
    // Each case must fail with its listed code; a wrong object kind (DROP FUNCTION on a procedure)
    // counts the same as a missing one.
    for (const Case& k : errors) {
        SCOPED_TRACE(k.sql);
        EXPECT_EQ(ErrorCode([&] { Exec(*scott, k.sql); }), k.code);
    }
    // A package takes its body with it; a table its triggers.
    Exec(*scott, "DROP PACKAGE pay");
    Exec(*scott, "DROP TABLE every_type CASCADE CONSTRAINTS");
    // Both the package (together with its body) and the trigger are gone from user_objects after
    // the two drops.
    EXPECT_EQ(Query(*scott, "SELECT COUNT(*) FROM user_objects WHERE object_name IN ('PAY', 'EVERY_TYPE_BI')"),
              (Rows{{"0"}}));
    EXPECT_EQ(Query(*scott, "SELECT COUNT(*) FROM user_source WHERE name = 'PAY'"), (Rows{{"0"}}));
}

TEST_F(SchemaObjectsTest, GrantsAndRevokesAreRecorded)
{
    auto scott = Open();
    auto system = Open("system", "manager");
    // WITH GRANT OPTION makes grantable something other than 'NO', so the query below appends "
    // With GRANT Option".
    Exec(*scott, "GRANT SELECT, UPDATE ON emp TO system WITH GRANT OPTION");
    Exec(*scott, "GRANT EXECUTE ON pay TO PUBLIC");
    // decode gives NULL when grantable is 'NO', so the concatenation ends at the grantee. ORDER BY
    // 1 sorts on the built text.
    const wxString privs = "SELECT privilege||' to '||grantee||decode(grantable,'NO',NULL,' With GRANT Option') "
                           "FROM SYS.ALL_TAB_PRIVS where table_schema = :F1<CHAR[31]> AND table_name = :F2<CHAR[31]> "
                           "ORDER BY 1";
    // The caValue binds fill :F1 and :F2 in order.
    EXPECT_EQ(Query(*scott, privs, {caValue("SCOTT"), caValue("EMP")}),
              (Rows{{"SELECT to SYSTEM With GRANT Option"}, {"UPDATE to SYSTEM With GRANT Option"}}));
    Exec(*scott, "REVOKE UPDATE ON emp FROM system");
    // The remaining grant is read through system's session, the grantee's side.
    EXPECT_EQ(Query(*system, privs, {caValue("SCOTT"), caValue("EMP")}),
              (Rows{{"SELECT to SYSTEM With GRANT Option"}}));
    Exec(*system, "GRANT CREATE VIEW TO scott");
    Exec(*system, "REVOKE RESOURCE FROM scott");
    // The privilege check runs on a session opened after the GRANT and REVOKE.
    auto again = Open();
    EXPECT_EQ(Query(*again, "SELECT privilege FROM session_privs ORDER BY privilege"),
              (Rows{{"CREATE SESSION"}, {"CREATE VIEW"}, {"UNLIMITED TABLESPACE"}}));
    // Only CONNECT is left once RESOURCE has been revoked.
    EXPECT_EQ(Query(*again, "SELECT role FROM session_roles"), (Rows{{"CONNECT"}}));
    struct Case {
        // The session each failing statement is issued on: scott for object grants, system for
        // system privileges and column grants.
        caConnection* who;
        const char* sql;
        int code;
    } errors[] = {
        {scott.get(), "GRANT SELECT ON nosuch TO system", 942},
        {scott.get(), "GRANT SELECT ON emp TO nobody", 1917},
        {scott.get(), "GRANT EXECUTE ON emp TO system", 990},
        {scott.get(), "GRANT SELECT ON emp TO scott", 1749},
        {scott.get(), "GRANT CREATE VIEW TO system", 1031},
        {scott.get(), "REVOKE DELETE ON emp FROM system", 1927},
        {system.get(), "GRANT FLY TO scott", 990},
        {system.get(), "REVOKE CREATE TRIGGER FROM scott", 1952},
        {system.get(), "GRANT UPDATE (ename) ON scott.emp TO PUBLIC", 3001},
    };
    for (const Case& k : errors) {
        SCOPED_TRACE(k.sql);
        EXPECT_EQ(ErrorCode([&] { Exec(*k.who, k.sql); }), k.code);
    }
}

TEST_F(SchemaObjectsTest, UsersKeepTheirTablespacesAndQuotas)
{
    auto system = Open("system", "manager");
    auto scott = Open();
    // QUOTA 10M is stored in bytes as 10485760, and UNLIMITED is stored as -1.
    Exec(*system, "CREATE USER u1 IDENTIFIED BY pw DEFAULT TABLESPACE users QUOTA 10M ON users QUOTA UNLIMITED ON "
                  "system");
    const wxString user = "SELECT username, account_status, default_tablespace, temporary_tablespace FROM dba_users "
                          "WHERE username = 'U1'";
    const wxString quotas = "SELECT tablespace_name, max_bytes FROM dba_ts_quotas WHERE username = 'U1' ORDER BY 1";
    EXPECT_EQ(Query(*system, user), (Rows{{"U1", "OPEN", "USERS", "TEMP"}}));
    EXPECT_EQ(Query(*system, quotas), (Rows{{"SYSTEM", "-1"}, {"USERS", "10485760"}}));
    EXPECT_EQ(Query(*scott, "SELECT COUNT(*) FROM all_users WHERE username = 'U1'"), (Rows{{"1"}}));
    // QUOTA 0 keeps the USERS row with max_bytes 0 instead of removing it.
    Exec(*system, "ALTER USER u1 DEFAULT TABLESPACE system QUOTA 0 ON users ACCOUNT LOCK");
    EXPECT_EQ(Query(*system, user), (Rows{{"U1", "LOCKED", "SYSTEM", "TEMP"}}));
    EXPECT_EQ(Query(*system, quotas), (Rows{{"SYSTEM", "-1"}, {"USERS", "0"}}));
    EXPECT_EQ(ErrorCode([&] { Exec(*system, "CREATE USER u2 IDENTIFIED BY pw DEFAULT TABLESPACE nosuch"); }), 959);
    EXPECT_EQ(ErrorCode([&] { Exec(*scott, "ALTER USER u1 QUOTA 1M ON users"); }), 1031);
    // Dropping the user also removes the user's quota rows.
    Exec(*system, "DROP USER u1");
    EXPECT_EQ(Query(*system, user), Rows{});
    EXPECT_EQ(Query(*system, quotas), Rows{});
}

}  // namespace
}  // namespace dictionarytest
