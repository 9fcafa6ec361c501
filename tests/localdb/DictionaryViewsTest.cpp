// The dictionary views as a whole: every view runs, the DBA_ views are for DBAs only,
// the ALL_ and USER_ forms see what they should, and DDL shows at once.
#include "DictionaryFixture.h"
#include "platform/localdb/Dictionary.h"

namespace dictionarytest {
namespace {

class DictionaryViewsTest : public DictionaryTest {};

TEST_F(DictionaryViewsTest, EveryViewRunsWithTheColumnsItDescribes)
{
    auto system = Open("system", "manager");
    for (const localdb::DictionaryView& view : localdb::DictionaryViews()) {
        SCOPED_TRACE(view.name.c_str());
        try {
            caQuery q(system.get(), wxString::FromUTF8("SELECT * FROM SYS." + view.name));
            ASSERT_EQ(q.GetColumnCount(), static_cast<int>(view.columns.size()));
            std::vector<caColumnInfo> columns = q.GetColumns();
            for (std::size_t i = 0; i < columns.size(); ++i)
                EXPECT_EQ(columns[i].name, wxString::FromUTF8(view.columns[i].name));
            while (!q.eof())
                for (int i = 0; i < q.GetColumnCount(); ++i)
                    q.next();
        } catch (const caDbException& e) {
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
        EXPECT_EQ(ErrorCode([&] { Query(*scott, sql); }), 942);
        EXPECT_EQ(Query(*system, sql).size(), 1u);
    }
}

TEST_F(DictionaryViewsTest, AllAndUserFormsFilterByOwnerAndRights)
{
    auto scott = Open();
    auto system = Open("system", "manager");
    Exec(*system, "CREATE TABLE system_only (x NUMBER)");
    const wxString owners = "SELECT DISTINCT owner FROM all_objects ORDER BY owner";
    EXPECT_EQ(Query(*scott, owners), (Rows{{"PUBLIC"}, {"SCOTT"}, {"SYS"}}));
    EXPECT_EQ(Query(*system, owners), (Rows{{"PUBLIC"}, {"SCOTT"}, {"SYS"}, {"SYSTEM"}}));
    EXPECT_EQ(Query(*scott, "SELECT table_name FROM user_tables ORDER BY 1"),
              (Rows{{"BONUS"}, {"DEPT"}, {"EMP"}, {"SALGRADE"}}));
    EXPECT_EQ(Query(*system, "SELECT table_name FROM user_tables"), (Rows{{"SYSTEM_ONLY"}}));
    EXPECT_EQ(Query(*scott, "SELECT username, default_tablespace FROM user_users"), (Rows{{"SCOTT", "USERS"}}));
    // USER_ views have no owner column.
    EXPECT_EQ(ErrorCode([&] { Query(*scott, "SELECT owner FROM user_tables"); }), 904);
}

}  // namespace
}  // namespace dictionarytest
