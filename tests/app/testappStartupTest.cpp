// Start-up steps of the application object, run one by one on a private testapp.
#include "app/testapp.h"

#include "app/services/Prefs.h"
#include "app/services/TraceLog.h"
#include "support/DialogAnswerer.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>

namespace {

// Reads a whole file in binary, 4096 bytes at a time. A file that cannot be opened reads as an
// empty string, so find() on it returns npos.
std::string ReadBytes(const wxString& path)
{
    std::string bytes;
    wxFFile f(path, "rb");
    if (f.IsOpened()) {
        char buf[4096];
        size_t n;
        while ((n = f.Read(buf, sizeof buf)) > 0)
            bytes.append(buf, n);
    }
    return bytes;
}

// A testapp that does not replace the test program's application instance.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Creating a testapp makes it the current instance, so the test program's own instance is
        // put back at once. Prefs are then reset and ConfigPath points at the temp folder, so
        // every file the steps write lands there.
        saved_ = wxApp::GetInstance();
        app_ = new testapp;
        wxApp::SetInstance(saved_);
        Prefs::ResetForTesting();
        Prefs::Set("ConfigPath", dir.Path());
    }
    void TearDown() override
    {
        // Undoes SetUp and the global state the start-up steps change: the trace level and the
        // active log target. The old log target object is deleted.
        delete app_;
        wxApp::SetInstance(saved_);
        TraceLevel = 0;
        delete wxLog::SetActiveTarget(new wxLogStderr);
    }
    testsupport::TempDir dir;
    testapp* app_ = nullptr;
    wxAppConsole* saved_ = nullptr;
};

TEST_F(StartupTest, TitleIsBuiltFromNameAndVersion)
{
    EXPECT_EQ("Brevolt Daderadir - v2.40", testapp::MainTitle());
}

TEST_F(StartupTest, ProgramFolderFromItsPath)
{
    // A file named like the program in the temp folder lets a bare name resolve there. In "/" the
    // same name is not found, which gives an empty folder.
    wxFFile(dir.File("BrevoltDev"), "w").Write("x");
    const struct {
        wxString program, cwd, expected;
    } cases[] = {
        {"/opt/brevolt/BrevoltDev", "/tmp", "/opt/brevolt"},
        {"BrevoltDev", dir.Path(), dir.Path()},
        {"BrevoltDev", "/", ""},
        {"./BrevoltDev", dir.Path(), dir.Path()},
    };
    // The expected folder goes through wxFileName so that both sides are compared in the same
    // normalised form.
    for (const auto& c : cases)
        EXPECT_EQ(wxFileName(c.expected).GetFullPath(), testapp::BinFolderOf(c.program, c.cwd)) << c.program;
}

TEST_F(StartupTest, ConfigPathFollowsXdgConfigHome)
{
    wxSetEnv("XDG_CONFIG_HOME", dir.Path());
    ASSERT_TRUE(app_->FindConfigPath("/opt"));
    EXPECT_EQ(dir.File("BrevoltDev"), Prefs::Get("ConfigPath"));
    // Without XDG_CONFIG_HOME, the folder falls back to ~/.config/BrevoltDev.
    wxUnsetEnv("XDG_CONFIG_HOME");
    ASSERT_TRUE(app_->FindConfigPath("/opt"));
    EXPECT_EQ(wxFileName(wxGetHomeDir() + "/.config", "BrevoltDev").GetFullPath(), Prefs::Get("ConfigPath"));
}

TEST_F(StartupTest, MissingTraceIsWrittenAsZeroAndNoLog)
{
    // With no ini file, the level reads as 0 and TRACE=0 is written back under [General].
    app_->ReadTraceLevel();
    EXPECT_EQ(0, TraceLevel);
    const std::string ini = ReadBytes(dir.File("brevoltdev.ini"));
    EXPECT_NE(std::string::npos, ini.find("[General]"));
    EXPECT_NE(std::string::npos, ini.find("TRACE=0"));
    EXPECT_FALSE(wxFileName::FileExists(TraceLog::FilePath()));
}

TEST_F(StartupTest, TraceLevelAboveZeroAppendsThreeLinesEachStart)
{
    // Levels -1 and 0 both leave no trace log behind.
    for (const char* level : {"-1", "0"}) {
        wxFFile(dir.File("brevoltdev.ini"), "w").Write(wxString("[General]\nTRACE=") + level + "\n");
        app_->ReadTraceLevel();
        EXPECT_FALSE(wxFileName::FileExists(TraceLog::FilePath())) << level;
    }
    wxFFile(dir.File("brevoltdev.ini"), "w").Write("[General]\nTRACE=1\n");
    wxFFile(TraceLog::FilePath(), "w").Write("earlier run\n");
    // Two runs at level 1 append to the existing log. The old text stays at offset 0, and each run
    // adds one "log started" line and one "64 Bit" line.
    app_->ReadTraceLevel();
    app_->ReadTraceLevel();
    // Log output may be buffered, so flushing puts it in the file before the file is read.
    wxLog::FlushActive();
    const std::string log = ReadBytes(TraceLog::FilePath());
    EXPECT_EQ(0u, log.find("earlier run\n"));
    size_t started = 0, bits = 0;
    for (size_t at = log.find("log started"); at != std::string::npos; at = log.find("log started", at + 1))
        ++started;
    for (size_t at = log.find("64 Bit"); at != std::string::npos; at = log.find("64 Bit", at + 1))
        ++bits;
    EXPECT_EQ(2u, started);
    EXPECT_EQ(2u, bits);
    EXPECT_EQ(1, TraceLevel);
}

TEST_F(StartupTest, MissingGlobalCfgEndsStartupWithInvalidPath)
{
    testsupport::DialogAnswerer answers;
    // The answerer replies OK to the one expected dialog and records its title and message.
    answers.QueueResult(wxID_OK);
    EXPECT_FALSE(app_->CheckConfigFolder());
    ASSERT_EQ(1u, answers.Shown().size());
    EXPECT_EQ("Invalid Path Detected", answers.Shown()[0].title);
    EXPECT_EQ("Invalid path detected. Please update your path to include the correct config file directories.",
              answers.Shown()[0].message);
}

TEST_F(StartupTest, GlobalCfgInConfigFolderOrDirectly)
{
    wxFFile(dir.File("Global.cfg"), "w").Write("Where = direct\n");
    ASSERT_TRUE(app_->CheckConfigFolder());
    EXPECT_EQ("direct", Prefs::Get("Where"));
    wxFileName::Mkdir(dir.File("Config"));
    wxFFile(dir.Path() + "/Config/Global.cfg", "w").Write("Where = config\n");
    // Once Config/Global.cfg exists, it is read instead of the file directly in the folder.
    ASSERT_TRUE(app_->CheckConfigFolder());
    EXPECT_EQ("config", Prefs::Get("Where"));
}

TEST_F(StartupTest, UnwritableConfigFolderGivesInvalidPath)
{
    // A file where a folder should be: not even root can create the folder below it.
    wxFFile(dir.File("blocked"), "w").Write("x");
    Prefs::Set("ConfigPath", dir.File("blocked") + "/BrevoltDev");
    // Silences the log messages from the failed writes.
    wxLogNull quiet;
    app_->WriteDefaultConfigFiles();
    testsupport::DialogAnswerer answers;
    answers.QueueResult(wxID_OK);
    EXPECT_FALSE(app_->CheckConfigFolder());
    ASSERT_EQ(1u, answers.Shown().size());
    EXPECT_EQ("Invalid Path Detected", answers.Shown()[0].title);
}

}  // namespace
