// The stub client library for the tests of the Oracle client backend: where it lies, its
// control entry points, and a fixture that starts each test on a fresh stub.
#pragma once
#include "db/driver/DriverError.h"
#include "platform/oci/OciBackend.h"
#include "support/ocistub/OciStubControl.h"
#include <gtest/gtest.h>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace ocitest {

// The folders the stub libraries are built into, next to the test program.
wxString StubFolder();
wxString PartialStubFolder();

// The stub's control entry points, resolved from the loaded stub library.
struct StubControl {
#define OCISTUB_POINTER(ret, name, params) ret(*name) params = nullptr;
    OCISTUB_CONTROL(OCISTUB_POINTER)
#undef OCISTUB_POINTER
};

// Loads the stub (once per test program) and hands out its controls.
const StubControl& Stub();

// False when the build made no stub (tests/CMakeLists.txt lacks its folder).
bool StubBuilt();
#define REQUIRE_OCI_STUB()                                                                      \
    if (!::ocitest::StubBuilt())                                                                \
    GTEST_SKIP() << "the stub client library was not built: tests/CMakeLists.txt must add "     \
                    "support/ocistub and make test_oci depend on ocistub and ocistub_partial"

// A cell list for ocistub_row and friends; nullptr stands for NULL.
using Cells = std::vector<const char*>;

// Scripts a query: columns as {name, SQLT type, size, precision, scale}.
struct ColumnSpec {
    const char* name;
    int type;
    int size = 0;
    int precision = 0;
    int scale = 0;
    int charsetForm = 1;
    const char* typeName = nullptr;
};
int ScriptQuery(const char* sql, std::initializer_list<ColumnSpec> columns, std::initializer_list<Cells> rows);

// The stub's call log, line by line.
std::vector<std::string> LogLines();
// How many log lines begin with `prefix`.
int CountLog(const std::string& prefix);
// The index of the first log line that begins with `prefix` at or after `from`, -1 if none.
int FindLog(const std::string& prefix, int from = 0);

dbdriver::DriverError ErrorOf(const std::function<void()>& call);

class OciTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Logs on as SCOTT to ORCL (any password the stub knows).
    std::unique_ptr<dbdriver::Connection> Logon(const wxString& password = "tiger",
                                                dbdriver::SessionMode mode = dbdriver::SessionMode::Default);

    ociclient::OciBackend m_backend;
};

}  // namespace ocitest
