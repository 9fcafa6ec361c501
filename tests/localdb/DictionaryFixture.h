// A local database of its own with the demo schema and, on request, the fixture schema
// of the dictionary tests, reached through caConnection and caQuery as the program does.
#pragma once
#include "db/caConnection.h"
#include "db/caDbException.h"
#include "db/caQuery.h"
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <vector>

namespace dictionarytest {

// The fixture's package body as created; the dictionary keeps it from "PACKAGE BODY" on.
extern const char* const kPayBodyCreate;

using Row = std::vector<wxString>;
using Rows = std::vector<Row>;

class DictionaryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();

    // A session on this test's database (made on first use).
    std::unique_ptr<caConnection> Open(const wxString& user = "scott", const wxString& password = "tiger");
    // Every row of a query, values as text; NULL as "<null>".
    static Rows Query(caConnection& c, const wxString& sql, const std::vector<caValue>& binds = {});
    static Rows Query_(caConnection& c, const wxString& sql) { return Query(c, sql); }
    static void Exec(caConnection& c, const wxString& sql);
    // The Oracle error code the call fails with; a test failure when it does not fail.
    static int ErrorCode(const std::function<void()>& call);
    // Creates the fixture schema in SCOTT's schema (a table with every column type,
    // comments, keys, a check, an index, a view, a sequence, synonyms, a trigger, a
    // package with its body, a procedure with IN, OUT and IN OUT arguments, a collection
    // and an object type, a grant).
    void CreateFixtureSchema();

    wxString m_database;
};

}  // namespace dictionarytest
