// A per-user folder in a scratch directory with the local database backend registered,
// and short helpers that drive it through the driver interface.
#pragma once
#include "db/driver/BackendRegistry.h"
#include "db/driver/Connection.h"
#include "db/driver/DriverError.h"
#include "support/TempDir.h"
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace localdbtest {

using Row = std::vector<wxString>;
using Binds = std::vector<std::pair<wxString, dbdriver::Datum>>;

class LocalDbTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

    // A connection to local:<database> (the shared demo database by default).
    static std::unique_ptr<dbdriver::Connection> Connect(const wxString& user = "scott",
                                                         const wxString& password = "tiger",
                                                         const wxString& database = "local:demo",
                                                         dbdriver::SessionMode mode = dbdriver::SessionMode::Default);
    // A database of its own for a test that changes what others read.
    static wxString FreshDatabase();

    // All rows of a query, every value as GetString gives it; NULL as "<null>".
    static std::vector<Row> Rows(dbdriver::Connection& c, const wxString& sql, const Binds& binds = {});
    // The one value of a one-row, one-column query.
    static wxString Value(dbdriver::Connection& c, const wxString& sql, const Binds& binds = {});
    static std::int64_t Exec(dbdriver::Connection& c, const wxString& sql, const Binds& binds = {});
    // The driver error f raises; fails the test when it raises none.
    static dbdriver::DriverError ErrorOf(const std::function<void()>& f);

public:
    static testsupport::TempDir* s_folder;
};

// A test with a database of its own and SCOTT connected to it.
class OwnDatabaseTest : public LocalDbTest {
protected:
    void SetUp() override
    {
        m_db = FreshDatabase();
        m_c = Connect("scott", "tiger", m_db);
    }
    wxString m_db;
    std::unique_ptr<dbdriver::Connection> m_c;
};

}  // namespace localdbtest
