/*
 * Gives each local-database test its own scratch world. Once per suite, a temporary folder becomes
 * the ConfigPath preference and the local backend is registered, before any test opens a session.
 * Each test then gets a freshly numbered database name, a session on it and a hidden frame.
 * Teardown destroys the frame and drains pending events before dropping the session.
 */
#include "caDataGridTableTestSupport.h"

#include "app/services/Prefs.h"
#include "platform/localdb/LocalBackend.h"

#include <atomic>

namespace resulttest {

testsupport::TempDir* LocalResultTest::s_folder = nullptr;

void LocalResultTest::SetUpTestSuite()
{
    s_folder = new testsupport::TempDir;
    Prefs::Set("ConfigPath", s_folder->Path());
    localdb::RegisterLocalBackend();
}

void LocalResultTest::TearDownTestSuite()
{
    delete s_folder;
    s_folder = nullptr;
}

void LocalResultTest::SetUp()
{
    // The counter is shared by every test in the process, so the names run resultset1, resultset2
    // and so on, and no test reuses another's database.
    static std::atomic<int> counter{0};
    database = wxString::Format("local:resultset%d", ++counter);
    session = Open();
    frame = new wxFrame(nullptr, wxID_ANY, "local result test", wxDefaultPosition, wxSize(600, 400));
}

void LocalResultTest::TearDown()
{
    frame->Destroy();
    testsupport::ProcessPending();
    session.reset();
}

std::unique_ptr<caConnection> LocalResultTest::Open()
{
    return std::make_unique<caConnection>(database, "scott", "tiger", 0, caConnection::DirectLogin(), 100);
}

void LocalResultTest::Show()
{
    frame->Show();
    frame->Layout();
    testsupport::ProcessPending();
}

}  // namespace resulttest
