// The program itself: first start in an empty per-user folder, then a clean close.
#include "support/TempDir.h"
#include "support/WaitFor.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/process.h>
#include <wx/utils.h>

#include <csignal>
#include <functional>
#include <memory>

namespace {

class ProgramProcess : public wxProcess {
public:
    // Redirect gives access to the child's error stream; OnTerminate records when it ended and its
    // exit status.
    ProgramProcess() { Redirect(); }
    void OnTerminate(int, int status) override
    {
        ended = true;
        exitCode = status;
    }
    bool ended = false;
    int exitCode = -1;
};

wxString ReadAll(wxInputStream* in)
{
    wxString text;
    if (!in)
        return text;
    char buf[4096];
    // Reading goes on while data can be read, and each chunk is converted from UTF-8 using the
    // bytes actually read.
    while (in->CanRead()) {
        in->Read(buf, sizeof buf);
        text += wxString::FromUTF8(buf, in->LastRead());
    }
    return text;
}

TEST(ProgramRun, FirstStartWritesItsFilesAndClosesCleanly)
{
    wxString program;
    if (!wxGetEnv("BREVOLT_PROGRAM", &program))
        GTEST_SKIP() << "BREVOLT_PROGRAM not set (run through ctest)";
    testsupport::TempDir home;
    wxExecuteEnv env;
    wxGetEnvMap(&env.env);
    // Pointing XDG_CONFIG_HOME at the temporary folder makes the program start with an empty
    // per-user configuration.
    env.env["XDG_CONFIG_HOME"] = home.Path();
    auto* process = new ProgramProcess;
    // Making the child a group leader lets wxKILL_CHILDREN kill its whole process group.
    const long pid = wxExecute(program, wxEXEC_ASYNC | wxEXEC_MAKE_GROUP_LEADER, process, &env);
    ASSERT_GT(pid, 0);
    // Whatever fails below, the program does not outlive the test.
    std::unique_ptr<void, std::function<void(void*)>> killer(process, [pid, process](void*) {
        if (process->ended)
            delete process;
        else  // still running: wx reports its end to the object later, so it must stay alive
            wxKill(pid, wxSIGKILL, nullptr, wxKILL_CHILDREN);
    });

    const wxString config = home.File("BrevoltDev");
    const wxString ini = config + "/brevoltdev.ini";
    // The wait also ends if the program exits early, so the file checks below then fail instead of
    // waiting out the timeout.
    ASSERT_TRUE(testsupport::WaitFor([&] { return wxFileName::FileExists(ini) || process->ended; }));
    EXPECT_TRUE(wxFileName::FileExists(config + "/Config/Global.cfg"));
    EXPECT_FALSE(wxFileName::FileExists(config + "/brevolt_trc.log"));

    // SIGTERM asks for the normal close path; the exit code and error output are checked
    // afterwards.
    ASSERT_EQ(0, wxKill(pid, wxSIGTERM));
    ASSERT_TRUE(testsupport::WaitFor([&] { return process->ended; }, std::chrono::seconds(30)));
    const wxString err = ReadAll(process->GetErrorStream());
    EXPECT_EQ(0, process->exitCode) << err;
    // Error output is searched for "leak" without regard to case.
    EXPECT_EQ(wxNOT_FOUND, err.Lower().Find("leak")) << err;
}

}  // namespace
