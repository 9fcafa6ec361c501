// Programs started with an argument list: no shell sees the arguments, the input reaches the
// program's standard input, and captured output comes back whole.
#include "app/services/ProcessLauncher.h"
#include "support/TempDir.h"
#include "support/WaitFor.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filename.h>

namespace {

// Returns the file's text decoded as UTF-8, or an empty string while the file is missing or cannot
// be opened, so a WaitFor poll can call it before the child has created the file.
wxString ReadWhole(const wxString& path)
{
    wxString text;
    if (!wxFileName::FileExists(path))
        return text;
    wxFFile file(path, "rb");
    if (file.IsOpened())
        file.ReadAll(&text, wxConvUTF8);
    return text;
}

TEST(ProcessLauncher, StartHandsTheInputToTheProgramAndReturnsAtOnce)
{
    testsupport::TempDir dir;
    const wxString target = dir.File("input.txt");
    const wxString input = "CONNECT scott/\"tiger\"@orcl\nexit\n";
    // dd copies its standard input into the named file, so the file's contents show exactly what
    // Start handed over as input; WaitFor is needed because Start returns before the program
    // finishes.
    ASSERT_TRUE(ProcessLauncher::Start({"dd", "of=" + target, "status=none"}, input));
    EXPECT_TRUE(testsupport::WaitFor([&] { return ReadWhole(target) == input; })) << ReadWhole(target);

    // Without input the program reads an empty, closed input.
    const wxString empty = dir.File("empty.txt");
    ASSERT_TRUE(ProcessLauncher::Start({"dd", "of=" + empty, "status=none"}));
    // Only the file's existence is checked: with no input, dd meets the end of its input at once
    // and creates an empty file.
    EXPECT_TRUE(testsupport::WaitFor([&] { return wxFileName::FileExists(empty); }));
}

TEST(ProcessLauncher, AProgramThatCannotStartIsReported)
{
    EXPECT_FALSE(ProcessLauncher::Start({"/nonexistent/sqlplus", "/nolog"}, wxString("CONNECT x/y\n")));
    // An empty argument list names no program, and it is reported as a failure too.
    EXPECT_FALSE(ProcessLauncher::Start({}));
    EXPECT_FALSE(ProcessLauncher::Capture({"/nonexistent/tnsping", "orcl"}).started);
}

TEST(ProcessLauncher, ArgumentsReachTheProgramAsTheyAre)
{
    const ProcessLauncher::Output out =
        ProcessLauncher::Capture({"printf", "%s|", "a b", "$HOME", "'q'", "x;rm -rf y", "`id`"});
    ASSERT_TRUE(out.started);
    EXPECT_EQ(0, out.exitCode);
    ASSERT_EQ(1u, out.lines.size());
    EXPECT_EQ("a b|$HOME|'q'|x;rm -rf y|`id`|", out.lines[0]);
}

TEST(ProcessLauncher, CaptureReturnsOutputErrorsAndExitCode)
{
    // Capture has to drain the output while the child runs, and the first and last lines show that
    // no line was lost or cut.
    const ProcessLauncher::Output many = ProcessLauncher::Capture({"seq", "1", "100000"});
    ASSERT_EQ(100000u, many.lines.size());  // more than a pipe holds
    EXPECT_EQ("1", many.lines.front());
    EXPECT_EQ("100000", many.lines.back());

    // ls writes its complaint to standard error, which Capture keeps in errors, apart from the
    // standard output in lines.
    const ProcessLauncher::Output failed = ProcessLauncher::Capture({"ls", "/nonexistent-folder"});
    EXPECT_TRUE(failed.started);
    EXPECT_NE(0, failed.exitCode);
    EXPECT_TRUE(failed.lines.empty());
    ASSERT_FALSE(failed.errors.empty());
    EXPECT_TRUE(failed.errors[0].Contains("nonexistent-folder")) << failed.errors[0];
}

TEST(ProcessLauncher, TestsCanReplaceHowProgramsStart)
{
    std::vector<ProcessLauncher::Arguments> seen;
    // SetBackend returns the backend it replaced so it can be put back at the end; the second
    // member is left empty, and the next lines show that Capture then keeps its usual behaviour.
    ProcessLauncher::Backend previous = ProcessLauncher::SetBackend(
        {[&](const ProcessLauncher::Arguments& arguments, const std::optional<wxString>&) {
             seen.push_back(arguments);
             return true;
         },
         {}});
    EXPECT_TRUE(ProcessLauncher::Start({"/nonexistent/program"}));
    // Capture was not replaced and still runs the program.
    EXPECT_EQ(0, ProcessLauncher::Capture({"true"}).exitCode);
    ProcessLauncher::SetBackend(previous);
    ASSERT_EQ(1u, seen.size());
    EXPECT_EQ("/nonexistent/program", seen[0][0]);
    // Once the earlier backend is restored, a program that does not exist fails to start again, so
    // the replacement no longer applies.
    EXPECT_FALSE(ProcessLauncher::Start({"/nonexistent/program"}));
}

}  // namespace
