/*
 * Finds the stub client libraries beside the test program, loads the stub once with dlopen, and
 * resolves its control entry points with dlsym. Helpers built on those controls script queries,
 * read the stub's call log and catch driver errors. The fixture resets the stub and registers
 * scott/tiger before it initialises the backend from the stub folder, so every test starts on an
 * empty script and log. Teardown cleans up the backend and expects the stub to report no live
 * handles.
 */
#include "OciStubHarness.h"
#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <dlfcn.h>
#include <sstream>

namespace ocitest {

namespace {

// Adds `folder` as a subdirectory of the executable's own directory, so a program at bin/test_oci
// gets bin/ocistub.
wxString BesideProgram(const wxString& folder)
{
    wxFileName dir(wxStandardPaths::Get().GetExecutablePath());
    dir.AppendDir(folder);
    return dir.GetPath();
}

}  // namespace

wxString StubFolder()
{
    return BesideProgram("ocistub");
}

wxString PartialStubFolder()
{
    return BesideProgram("ocistub_partial");
}

// True only when both the full stub and the partial stub have been built; SetUp and TearDown both
// check this.
bool StubBuilt()
{
    return wxFileName::FileExists(wxFileName(StubFolder(), "libclntsh.so").GetFullPath()) &&
           wxFileName::FileExists(wxFileName(PartialStubFolder(), "libclntsh.so").GetFullPath());
}

const StubControl& Stub()
{
    // A function-local static is initialised once, even across threads. If dlopen fails, the
    // exception leaves the static uninitialised, so the next call tries again.
    static const StubControl control = [] {
        StubControl c;
        const wxString path = wxFileName(StubFolder(), "libclntsh.so").GetFullPath();
        // The backend's own dlopen of the same file gets this very instance.
        void* handle = dlopen(path.utf8_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            throw std::runtime_error("the stub client library is missing: " + path.ToStdString());
// Expands to one assignment for each entry of OCISTUB_CONTROL, casting the dlsym result to that
// entry's pointer type. A symbol the library lacks leaves the pointer null.
#define OCISTUB_RESOLVE(ret, name, params) \
        c.name = reinterpret_cast<ret(*) params>(dlsym(handle, #name));
        OCISTUB_CONTROL(OCISTUB_RESOLVE)
#undef OCISTUB_RESOLVE
        return c;
    }();
    return control;
}

// Returns the script id, so callers can attach more to the same statement, such as out cursors or
// returning values.
int ScriptQuery(const char* sql, std::initializer_list<ColumnSpec> columns, std::initializer_list<Cells> rows)
{
    const int id = Stub().ocistub_script(sql);
    for (const ColumnSpec& c : columns)
        Stub().ocistub_column(id, c.name, c.type, c.size, c.precision, c.scale, c.charsetForm, c.typeName);
    for (const Cells& row : rows)
        Stub().ocistub_row(id, row.data(), static_cast<int>(row.size()));
    return id;
}

std::vector<std::string> LogLines()
{
    std::vector<std::string> lines;
    std::istringstream in(Stub().ocistub_log());
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// `rfind(prefix, 0) == 0` is a starts-with test: it only searches from position 0.
int CountLog(const std::string& prefix)
{
    int n = 0;
    for (const std::string& line : LogLines())
        n += line.rfind(prefix, 0) == 0;
    return n;
}

int FindLog(const std::string& prefix, int from)
{
    const auto lines = LogLines();
    // A negative `from` is treated as 0.
    for (int i = std::max(from, 0); i < static_cast<int>(lines.size()); ++i)
        if (lines[static_cast<size_t>(i)].rfind(prefix, 0) == 0)
            return i;
    return -1;
}

// Returns the DriverError that `call` throws. If the call returns normally, it records a non-fatal
// test failure and returns a default error, so the caller's checks still run. Exceptions of any
// other type pass through.
dbdriver::DriverError ErrorOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const dbdriver::DriverError& e) {
        return e;
    }
    ADD_FAILURE() << "no driver error";
    return dbdriver::DriverError();
}

void OciTest::SetUp()
{
    // Skips the test when the stub is missing. The reset must come before the user is registered
    // and before the backend loads the library.
    REQUIRE_OCI_STUB();
    Stub().ocistub_reset();
    Stub().ocistub_user("scott", "tiger", 0);
    m_backend.Initialize(StubFolder());
}

void OciTest::TearDown()
{
    // gtest still runs TearDown after GTEST_SKIP in SetUp. This guard avoids cleaning up a backend
    // that was never initialised.
    if (!StubBuilt())
        return;
    m_backend.Cleanup();
    // Everything the backend allocated went back, the environment included.
    EXPECT_EQ(Stub().ocistub_live_handles(), 0) << Stub().ocistub_log();
}

// Always connects as scott to the ORCL service; only the password and session mode vary.
std::unique_ptr<dbdriver::Connection> OciTest::Logon(const wxString& password, dbdriver::SessionMode mode)
{
    return m_backend.Connect(dbdriver::ConnectParams{"ORCL", "scott", password, mode});
}

}  // namespace ocitest
