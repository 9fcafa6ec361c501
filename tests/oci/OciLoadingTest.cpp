// Finding and loading the client library, and the backend's place in the registry.
#include "OciStubHarness.h"
#include "db/driver/BackendRegistry.h"
#include "platform/oci/OciLibrary.h"
#include "support/TempDir.h"
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/utils.h>
#include <unistd.h>

using namespace dbdriver;
using namespace ocitest;
using ociclient::OciBackend;
using ociclient::OciLibrary;

namespace {

// Creates a one-byte file; only its name matters to the candidate search below.
void Touch(const wxString& path)
{
    wxFile(path, wxFile::write).Write("x");
}

// Sets an environment variable for one scope.
class ScopedEnv {
public:
    // Records whether the variable was set and what it held before overwriting it, so the
    // destructor can restore that exact state.
    ScopedEnv(const wxString& name, const wxString& value) : m_name(name)
    {
        m_had = wxGetEnv(name, &m_old);
        wxSetEnv(name, value);
    }
    ~ScopedEnv()
    {
        // A variable that did not exist before is removed, not set to empty.
        if (m_had)
            wxSetEnv(m_name, m_old);
        else
            wxUnsetEnv(m_name);
    }

private:
    wxString m_name, m_old;
    bool m_had = false;
};

}  // namespace

TEST(OciLoading, AMissingOrIncompleteLibraryFailsWithTheSetupMessageAndLoadsNothing)
{
    testsupport::TempDir empty;
    struct Case {
        const char* what;
        wxString folder;
    };
    std::vector<Case> cases = {
        {"folder without the library", empty.Path()},
        {"folder that does not exist", empty.File("nowhere")},
    };
    // The partial-stub case is added only when the stub library was built.
    if (StubBuilt())
        cases.push_back({"library lacking entry points", PartialStubFolder()});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OciBackend backend;
        // Clears the last error so the check below proves that this failure set it.
        ClearLastError();
        const DriverError e = ErrorOf([&] { backend.Initialize(c.folder); });
        // A loading failure throws code 0 with the setup message, keeps the same message as the
        // last error, and leaves no client version.
        EXPECT_EQ(e.Code(), 0);
        EXPECT_EQ(e.Message(), kInitializeFailedMessage);
        EXPECT_EQ(GetLastError().Message(), kInitializeFailedMessage);
        EXPECT_FALSE(backend.IsInitialized());
        EXPECT_EQ(backend.ClientVersion(), 0);
    }
}

TEST(OciLoading, TheOptionsFolderOrTheLibraryFileItselfLoadsAndReportsTheClientVersion)
{
    REQUIRE_OCI_STUB();
    Stub().ocistub_reset();
    Stub().ocistub_client(11, 2, 0, 4, 0);
    for (const wxString& given : {StubFolder(), wxFileName(StubFolder(), "libclntsh.so").GetFullPath()}) {
        SCOPED_TRACE(given.ToStdString());
        OciBackend backend;
        backend.Initialize(given);
        EXPECT_TRUE(backend.IsInitialized());
        // Client parts 11, 2, 0, 4, 0 give 11 * 10000 + 2 * 100 = 110200; the last two parts do
        // not appear.
        EXPECT_EQ(backend.ClientVersion(), 110200);
        // A folder and a direct file path both resolve to the same library file.
        EXPECT_EQ(backend.LibraryPath(), wxFileName(StubFolder(), "libclntsh.so").GetFullPath());
        // Once loaded, another folder changes nothing until Cleanup.
        backend.Initialize("/nowhere");
        EXPECT_TRUE(backend.IsInitialized());
        backend.Cleanup();
        EXPECT_FALSE(backend.IsInitialized());
    }
    // The Cleanup calls handed back every handle the stub gave out.
    EXPECT_EQ(Stub().ocistub_live_handles(), 0);
    // The environment is threaded and speaks UTF-8 (AL32UTF8).
    EXPECT_EQ(FindLog("OCIEnvNlsCreate mode=1 charset=873/873"), 0);
}

TEST(OciLoading, AnEmptyFolderLooksInOracleHomeLibFirst)
{
    REQUIRE_OCI_STUB();
    testsupport::TempDir home;
    const wxString lib = wxFileName(home.File("lib"), "libclntsh.so").GetFullPath();
    // Builds ORACLE_HOME/lib/libclntsh.so as a link to the stub, and ORACLE_HOME points there only
    // for this test.
    ASSERT_TRUE(wxFileName::Mkdir(home.File("lib")));
    ASSERT_EQ(symlink(wxFileName(StubFolder(), "libclntsh.so").GetFullPath().utf8_str(), lib.utf8_str()), 0);
    ScopedEnv oracleHome("ORACLE_HOME", home.Path());
    Stub().ocistub_reset();
    OciBackend backend;
    backend.Initialize(wxString());
    EXPECT_EQ(backend.LibraryPath(), lib);
    backend.Cleanup();
}

TEST(OciLoading, CandidatesTakeTheNewestVersionedLibraryAfterThePlainName)
{
    testsupport::TempDir dir;
    for (const char* name : {"libclntsh.so.9.2", "libclntsh.so.19.1", "libclntsh.so.12.1", "libocci.so.19.1"})
        Touch(dir.File(name));
    // The plain name comes first even though no such file was created. Versioned names follow,
    // newest first and compared as numbers: 19.1, 12.1, 9.2, where text order would put 9.2 first.
    // libocci files are not candidates.
    const std::vector<wxString> expected = {dir.File("libclntsh.so"), dir.File("libclntsh.so.19.1"),
                                            dir.File("libclntsh.so.12.1"), dir.File("libclntsh.so.9.2")};
    EXPECT_EQ(OciLibrary::Candidates(dir.Path()), expected);

    ScopedEnv noHome("ORACLE_HOME", "");
    // With no folder and ORACLE_HOME empty, only the bare file name is left.
    EXPECT_EQ(OciLibrary::Candidates(wxString()), std::vector<wxString>{"libclntsh.so"});
}

TEST(OciLoading, RegistrationMakesTheClientTheDefaultBackend)
{
    ociclient::RegisterOciBackend();
    EXPECT_TRUE(IsBackendRegistered(kDefaultPrefix));
    EXPECT_EQ(PrefixFor("ORCL"), wxString(kDefaultPrefix));
    // A full connect descriptor also resolves to the client backend.
    EXPECT_NE(dynamic_cast<OciBackend*>(&BackendFor("(DESCRIPTION=(ADDRESS=(HOST=db)))")), nullptr);
    // Unregistering keeps this registration from reaching other tests.
    UnregisterBackend(kDefaultPrefix);
}
