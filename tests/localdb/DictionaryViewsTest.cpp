// The dictionary views as a whole: every view runs, the DBA_ views are for DBAs only,
// the ALL_ and USER_ forms see what they should, and DDL shows at once.
#include "DictionaryFixture.h"
#include "platform/localdb/Dictionary.h"

namespace dictionarytest {
namespace {

// Fixture-only subclass: each test gets a database from DictionaryTest, and the tests expect
// Open() with no arguments to give the SCOTT session, as user_users shows below.
class DictionaryViewsTest : public DictionaryTest {};

TEST_F(DictionaryViewsTest, EveryViewRunsWithTheColumnsItDescribes)
{
    // SYSTEM is used so that DBA_ views, which SCOTT may not read, are also checked.
    auto system = Open("system", "manager");
    for (const localdb::DictionaryView& view : localdb::DictionaryViews()) {
        // SCOPED_TRACE tags every failure inside the loop with the view's name, since a single
        // test covers all the views.
        SCOPED_TRACE(view.name.c_str());
        try {
            caQuery q(system.get(), wxString::FromUTF8("SELECT * FROM SYS." + view.name));
            // ASSERT leaves the whole test, not just this view, because the per-column name check
            // below indexes view.columns and would run past its end on a count mismatch.
            ASSERT_EQ(q.GetColumnCount(), static_cast<int>(view.columns.size()));
            std::vector<caColumnInfo> columns = q.GetColumns();
            for (std::size_t i = 0; i < columns.size(); ++i)
                EXPECT_EQ(columns[i].name, wxString::FromUTF8(view.columns[i].name));
            // Fetching every row makes a view that only fails while producing rows surface as a
            // caDbException, not just one that fails to prepare.
            while (!q.eof())
                for (int i = 0; i < q.GetColumnCount(); ++i)
                    q.next();
        } catch (const caDbException& e) {
            // A failing view is recorded and the loop goes on, so one broken view does not hide
            // errors in the rest.
            ADD_FAILURE() << e;
        }
    }
}

TEST_F(DictionaryViewsTest, DbaViewsNeedDbaRights)
{
    auto scott = Open();
    auto system = Open("system", "manager");
    for (const char* sql : {"SELECT COUNT(*) FROM dba_objects", "SELECT COUNT(*) FROM SYS.DBA_USERS",
                            "SELECT owner FROM sys.dba_tables WHERE table_name = 'EMP'"}) {
        SCOPED_TRACE(sql);
        // SCOTT gets 942, the same code as for a table that does not exist, for each DBA_ view,
        // whatever the case or SYS prefix of its name.
        EXPECT_EQ(ErrorCode([&] { Query(*scott, sql); }), 942);
        // Each query yields one row for SYSTEM: COUNT(*) always does, and EMP is expected to have
        // a single owner.
        EXPECT_EQ(Query(*system, sql).size(), 1u);
    }
}

TEST_F(DictionaryViewsTest, AllAndUserFormsFilterByOwnerAndRights)
{
    auto scott = Open();
    auto system = Open("system", "manager");
    // This table gives SYSTEM an object of its own, which SCOTT has no rights on.
    Exec(*system, "CREATE TABLE system_only (x NUMBER)");
    const wxString owners = "SELECT DISTINCT owner FROM all_objects ORDER BY owner";
    // SCOTT does not see SYSTEM as an owner, because ALL_OBJECTS lists only objects the session
    // owns or may use.
    EXPECT_EQ(Query(*scott, owners), (Rows{{"PUBLIC"}, {"SCOTT"}, {"SYS"}}));
    EXPECT_EQ(Query(*system, owners), (Rows{{"PUBLIC"}, {"SCOTT"}, {"SYS"}, {"SYSTEM"}}));
    EXPECT_EQ(Query(*scott, "SELECT table_name FROM user_tables ORDER BY 1"),
              (Rows{{"BONUS"}, {"DEPT"}, {"EMP"}, {"SALGRADE"}}));
    // USER_TABLES lists only the session's own tables, so SYSTEM sees just the one it created.
    EXPECT_EQ(Query(*system, "SELECT table_name FROM user_tables"), (Rows{{"SYSTEM_ONLY"}}));
    EXPECT_EQ(Query(*scott, "SELECT username, default_tablespace FROM user_users"), (Rows{{"SCOTT", "USERS"}}));
    // USER_ views have no owner column.
    EXPECT_EQ(ErrorCode([&] { Query(*scott, "SELECT owner FROM user_tables"); }), 904);
}

TEST_F(DictionaryViewsTest, DdlShowsAtOnceInThisSessionAndInOthers)
{
    auto a = Open();
    auto b = Open();
    const wxString columns = "SELECT column_name, data_type FROM all_tab_columns WHERE owner = 'SCOTT' AND "
                             "table_name = 'T1' ORDER BY column_id";
    const wxString source = "SELECT text FROM all_source WHERE owner = 'SCOTT' AND name = 'P' ORDER BY line";
    // Before the CREATE, the column query returns no rows.
    EXPECT_EQ(Query(*b, columns), Rows{});
    // DDL commits first, as on the server: the other session sees the table and the row.
    Exec(*a, "INSERT INTO dept VALUES (50, 'NEW', 'HERE')");
    // The INSERT in a is not committed yet, so b still counts the four original departments.
    EXPECT_EQ(Query(*b, "SELECT COUNT(*) FROM dept"), (Rows{{"4"}}));
    Exec(*a, "CREATE TABLE t1 (a NUMBER)");
    EXPECT_EQ(Query(*a, "SELECT table_name FROM user_tables WHERE table_name = 'T1'"), (Rows{{"T1"}}));
    EXPECT_EQ(Query(*b, columns), (Rows{{"A", "NUMBER"}}));
    // The CREATE TABLE committed a's pending INSERT, so b now counts five.
    EXPECT_EQ(Query(*b, "SELECT COUNT(*) FROM dept"), (Rows{{"5"}}));
    Exec(*a, "ALTER TABLE t1 ADD (b VARCHAR2(5))");
    Exec(*a, "COMMENT ON TABLE t1 IS 'changed'");
    Exec(*a, "CREATE PROCEDURE p IS BEGIN NULL; END;");
    EXPECT_EQ(Query(*b, columns), (Rows{{"A", "NUMBER"}, {"B", "VARCHAR2"}}));
    EXPECT_EQ(Query(*b, "SELECT comments FROM all_tab_comments WHERE table_name = 'T1'"), (Rows{{"changed"}}));
    // ALL_SOURCE keeps the text from PROCEDURE on, without the CREATE keyword.
    EXPECT_EQ(Query(*b, source), (Rows{{"PROCEDURE p IS BEGIN NULL; END;"}}));
    Exec(*a, "CREATE OR REPLACE PROCEDURE p IS\nBEGIN\n  NULL;\nEND;");
    // Source is stored one row per line, each keeping its newline except the last.
    EXPECT_EQ(Query(*b, source), (Rows{{"PROCEDURE p IS\n"}, {"BEGIN\n"}, {"  NULL;\n"}, {"END;"}}));
    Exec(*a, "DROP TABLE t1");
    Exec(*a, "DROP PROCEDURE p");
    EXPECT_EQ(Query(*b, columns), Rows{});
    EXPECT_EQ(Query(*a, "SELECT COUNT(*) FROM user_objects WHERE object_name IN ('T1', 'P')"), (Rows{{"0"}}));
    EXPECT_EQ(Query(*b, source), Rows{});
}

TEST_F(DictionaryViewsTest, LongColumnsReadAsText)
{
    auto scott = Open();
    Exec(*scott, "CREATE VIEW rich AS SELECT ename FROM emp WHERE sal > 2000");
    Exec(*scott, "CREATE TABLE defaults (d DATE DEFAULT SYSDATE, n NUMBER CHECK (n > 0))");
    struct Case {
        const char* sql;
        const char* text;
    } cases[] = {
        {"SELECT text FROM user_views WHERE view_name = 'RICH'", "SELECT ename FROM emp WHERE sal > 2000"},
        {"SELECT data_default FROM user_tab_columns WHERE table_name = 'DEFAULTS' AND column_name = 'D'", "SYSDATE"},
        {"SELECT search_condition FROM user_constraints WHERE table_name = 'DEFAULTS'", "n > 0"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.sql);
        caQuery q(scott.get(), k.sql);
        // Long view text, column defaults and check conditions are typed as LONG, yet still read
        // back with AsString.
        EXPECT_EQ(q.GetColumns()[0].type, static_cast<int>(dbdriver::DataType::Long));
        ASSERT_FALSE(q.eof());
        EXPECT_EQ(q.next().AsString(), k.text);
    }
}

TEST_F(DictionaryViewsTest, InstanceViewsShowThisDatabase)
{
    auto system = Open("system", "manager");
    const wxString sessions = "SELECT username, status FROM v$session ORDER BY sid";
    {
        auto scott = Open();
        // Rows are ordered by sid, and SYSTEM was opened first; SCOTT is idle, so it shows
        // INACTIVE.
        EXPECT_EQ(Query(*system, sessions), (Rows{{"SYSTEM", "ACTIVE"}, {"SCOTT", "INACTIVE"}}));
    }
    // Leaving the block closed SCOTT's connection, and its session is gone at once.
    EXPECT_EQ(Query(*system, sessions), (Rows{{"SYSTEM", "ACTIVE"}}));
    EXPECT_EQ(Query(*system, "SELECT banner FROM v$version"),
              (Rows{{"Local Database Release 10.2.0.1.0 - Production"}, {"PL/SQL Release 10.2.0.1.0 - Production"}}));
    EXPECT_EQ(Query(*system, "SELECT name, log_mode FROM v$database"),
              (Rows{{m_database.AfterFirst(':').Upper(), "NOARCHIVELOG"}}));
    // The data file is the database file, with its real size and free space.
    const Rows file = Query(*system, "SELECT f.file_name, f.tablespace_name, f.bytes, f.blocks * t.block_size, "
                                     "s.bytes FROM dba_data_files f, dba_tablespaces t, dba_free_space s WHERE "
                                     "t.tablespace_name = f.tablespace_name AND s.file_id = f.file_id");
    ASSERT_EQ(file.size(), 1u);
    EXPECT_TRUE(file[0][0].EndsWith("database.db")) << file[0][0];
    EXPECT_EQ(file[0][1], "USERS");
    // The file's byte size equals its block count times the tablespace block size.
    EXPECT_EQ(file[0][2], file[0][3]);
    EXPECT_GT(wxAtol(file[0][2]), 0);
    EXPECT_GE(wxAtol(file[0][4]), 0);
}

}  // namespace
}  // namespace dictionarytest
