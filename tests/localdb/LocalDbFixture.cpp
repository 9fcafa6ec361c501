/*
 * Sets up a scratch per-user folder once per test process and points the "ConfigPath" preference
 * at it, then registers the local backend before each suite. It also provides static helpers that
 * run SQL through the driver interface. Rows, Value and Exec each prepare a statement, apply the
 * binds in order and execute it. Rows and Value then turn the result set into string rows, with
 * "<null>" for NULL. The folder lives until a global test environment deletes it after every suite
 * has finished. FreshDatabase hands out a new "local:testN" name each time it is called.
 */
#include "LocalDbFixture.h"
#include "app/services/Prefs.h"
#include "platform/localdb/LocalBackend.h"
#include <atomic>

namespace localdbtest {

// Stays null until the first suite's SetUpTestSuite creates the folder; FolderCleanup sets it back
// to null after deleting it.
testsupport::TempDir* LocalDbTest::s_folder = nullptr;

namespace {

// Removes the scratch per-user folder once every test has run.
class FolderCleanup : public ::testing::Environment {
public:
    void TearDown() override
    {
        delete LocalDbTest::s_folder;
        LocalDbTest::s_folder = nullptr;
    }
};

// The comma expression registers the environment during static initialisation and still gives the
// bool a value, so no test code has to call it. gtest takes ownership of the new FolderCleanup.
const bool s_cleanupRegistered = (::testing::AddGlobalTestEnvironment(new FolderCleanup), true);

}  // namespace

void LocalDbTest::SetUpTestSuite()
{
    // Only the first suite to start creates the folder and sets ConfigPath; every later suite
    // reuses the same folder.
    if (!s_folder) {
        s_folder = new testsupport::TempDir;
        Prefs::Set("ConfigPath", s_folder->Path());
    }
    // This runs for every suite, not only the first one.
    localdb::RegisterLocalBackend();
}

// Nothing is torn down per suite, because the folder has to outlive all suites; FolderCleanup
// removes it at the end.
void LocalDbTest::TearDownTestSuite() {}

std::unique_ptr<dbdriver::Connection> LocalDbTest::Connect(const wxString& user, const wxString& password,
                                                           const wxString& database, dbdriver::SessionMode mode)
{
    dbdriver::ConnectParams p;
    p.database = database;
    p.user = user;
    p.password = password;
    p.mode = mode;
    return dbdriver::Connect(p);
}

wxString LocalDbTest::FreshDatabase()
{
    // The atomic counter keeps names unique within the process, for example local:test1, then
    // local:test2.
    static std::atomic<int> counter{0};
    return wxString::Format("local:test%d", ++counter);
}

std::vector<Row> LocalDbTest::Rows(dbdriver::Connection& c, const wxString& sql, const Binds& binds)
{
    auto s = c.CreateStatement();
    s->Prepare(sql);
    for (const auto& b : binds)
        s->Bind(b.first, b.second);
    s->Execute();
    std::vector<Row> out;
    dbdriver::ResultSet* rs = s->GetResultSet();
    // A statement with no result set, such as DML or DDL, gives an empty vector rather than an
    // error.
    if (!rs)
        return out;
    while (rs->Next()) {
        Row row;
        // Driver columns are 1-based, so the loop runs from 1 through ColumnCount inclusive.
        for (int i = 1; i <= rs->ColumnCount(); ++i)
            row.push_back(rs->IsNull(i) ? wxString("<null>") : rs->GetString(i));
        out.push_back(row);
    }
    return out;
}

wxString LocalDbTest::Value(dbdriver::Connection& c, const wxString& sql, const Binds& binds)
{
    std::vector<Row> rows;
    // A driver error is recorded as a test failure instead of escaping, and the caller gets
    // "<error>" back.
    try {
        rows = Rows(c, sql, binds);
    } catch (const dbdriver::DriverError& e) {
        ADD_FAILURE() << sql << ": " << e.Message();
        return "<error>";
    }
    EXPECT_EQ(rows.size(), 1u) << sql;
    // Zero rows, several rows or a row with no columns all give "<no row>", after the EXPECT above
    // has already flagged a row count other than one.
    if (rows.size() != 1 || rows[0].empty())
        return "<no row>";
    return rows[0][0];
}

std::int64_t LocalDbTest::Exec(dbdriver::Connection& c, const wxString& sql, const Binds& binds)
{
    auto s = c.CreateStatement();
    s->Prepare(sql);
    for (const auto& b : binds)
        s->Bind(b.first, b.second);
    s->Execute();
    // Gives back the driver's affected-row count, which is what the tests compare against (for
    // example 1 after a single-row UPDATE).
    return s->GetAffectedRows();
}

dbdriver::DriverError LocalDbTest::ErrorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const dbdriver::DriverError& e) {
        return e;
    }
    // If f returns normally, the test fails and a default-constructed DriverError comes back, so
    // callers comparing Code() still get a value.
    ADD_FAILURE() << "no error raised";
    return dbdriver::DriverError();
}

}  // namespace localdbtest
