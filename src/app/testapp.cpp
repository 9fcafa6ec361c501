/*
 * The application object. OnInit sets up a fixed sequence: signal and exception handling, then
 * folders and default config files, then preferences, trace level, back ends and page kinds, and
 * last the main frame. A termination signal requests a close through m_closeRequested, so a signal
 * that arrives before the frame exists still closes the program once startup ends. The exception
 * hooks report the current exception and name the support contact.
 */
#include "app/testapp.h"

#include "app/mainFrame.h"
#include "app/services/DefaultConfigFiles.h"
#include "app/services/Prefs.h"
#include "app/services/SettingsFile.h"
#include "app/services/TraceLog.h"
#include "db/caConnection.h"
#include "db/caDbException.h"
#include "platform/localdb/LocalBackend.h"
#include "platform/oci/OciBackend.h"
#include "worksheet/WorksheetPageKind.h"

#include <wx/display.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include <csignal>
#include <memory>

namespace {
const char* const kSupport = "the BrevoltDev developers (see README)";

// The text of the exception being handled; called only inside the toolkit's exception hooks.
wxString CurrentExceptionText()
{
    // Rethrowing is the only way to inspect the exception being handled, so this must run inside a
    // handler.
    try {
        throw;
    } catch (const caDbException& e) {
        // The database exception converts straight to wxString.
        return e;
    } catch (const std::exception& e) {
        return wxString::FromUTF8(e.what());
    } catch (...) {
        return "unknown exception";
    }
}

bool IsAbsoluteProgramPath(const wxString& p)
{
    // A leading slash or backslash counts as absolute, and so does a drive prefix such as "C:".
    return !p.empty() && (p[0] == '/' || p[0] == '\\' || (p.length() >= 2 && wxIsalpha(p[0]) && p[1] == ':'));
}
}  // namespace

// With 2, 4 and 0 the version part reads "v2.40".
wxString testapp::MainTitle() { return wxString::Format("%s - v%i.%i%i", "Brevolt Daderadir", 2, 4, 0); }

bool testapp::OnInit()
{
    const wxString title = MainTitle();
    // A terminal's Ctrl+C or the end of the desktop session closes the program as the close box does.
    SetSignalHandler(SIGTERM, &testapp::OnTerminateSignal);
    SetSignalHandler(SIGINT, &testapp::OnTerminateSignal);
    wxHandleFatalExceptions(true);
    wxInitAllImageHandlers();
    Prefs::Init();
    // The order matters: LocateFolders sets ConfigPath, which the default files and the config
    // check both read.
    if (!LocateFolders())
        return false;
    WriteDefaultConfigFiles();
    if (!CheckConfigFolder())
        return false;
    // The preferences file loads after Global.cfg, so its entries are read last.
    Prefs::LoadFile(Prefs::PrefsFilePath());
    // Dir.Highlighters comes from the files loaded just before it.
    Prefs::LoadFile(wxFileName(Prefs::Get("Dir.Highlighters"), "SQL.cfg").GetFullPath());
    ReadTraceLevel();
    SetAppName("BrevoltDev");
    // "local:" texts go to the embedded database, every other text to the Oracle client.
    localdb::RegisterLocalBackend();
    ociclient::RegisterOciBackend();
    // The page kinds the session notebooks open, before the first session.
    RegisterWorksheetPageKind();

    m_mainFrame = new mainFrame(nullptr, wxID_ANY, title, wxDefaultPosition, wxSize(-1, -1),
                                wxDEFAULT_FRAME_STYLE | wxCLIP_CHILDREN | wxSUNKEN_BORDER);
    // Without a window manager (or after un-maximising) the frame still covers the work area.
    m_mainFrame->SetSize(wxDisplay(0u).GetClientArea());
    m_mainFrame->Maximize(true);
    m_mainFrame->Show(true);
    SetTopWindow(m_mainFrame);
    // A signal during startup found no frame to close, so the close is queued until the event loop
    // runs.
    if (m_closeRequested)
        CallAfter([this] { m_mainFrame->Close(); });
    return true;
}

void testapp::OnTerminateSignal(int)
{
    // A static handler has no this, so it finds the application through the wx instance.
    auto* app = dynamic_cast<testapp*>(wxApp::GetInstance());
    if (!app)
        return;
    app->m_closeRequested = true;
    if (mainFrame* frame = app->GetMainFrame())
        frame->Close();
}

void testapp::ReadTraceLevel()
{
    // A missing TRACE key is written as 0 and flushed, so the setting exists for the next run.
    std::unique_ptr<wxFileConfig> config(OpenSettingsFile());
    config->SetPath("/General");
    long level = 0;
    if (!config->Read("TRACE", &level)) {
        level = 0;
        config->Write("TRACE", 0L);
        config->Flush();
    }
    TraceLevel = static_cast<int>(level);
    if (TraceLevel > 0)
        OpenTraceLog();
}

int testapp::OnExit()
{
    // The database client is released before the base class finishes shutdown.
    caConnection::CleanupClient();
    return wxApp::OnExit();
}

void testapp::OnFatalException()
{
    wxMessageBox(wxString::Format("The application encounter some problem and will be terminate.\n"
                                  "All changes will be saved and can be recovered at the next login.\n"
                                  "Please report the problem to %s.",
                                  kSupport),
                 "Fatal Exception", wxOK | wxICON_ERROR);
}

void testapp::OnUnhandledException()
{
    const wxString what = CurrentExceptionText();
    wxMessageBox(wxString::Format("Catch Unhandled Exception: %s\nPlease report the problem to %s; "
                                  "we will fix it.",
                                  what, kSupport),
                 "Unhandled exception", wxOK | wxICON_ERROR);
}

bool testapp::OnExceptionInMainLoop()
{
    const wxString what = CurrentExceptionText();
    wxLogError("Catch exception: %s. Please report the problem to %s.", what, kSupport);
    // Returning true keeps the main loop running after the error is logged.
    return true;
}

bool testapp::LocateFolders()
{
    if (!FindBinPath())
        return false;
    const wxString bin = Prefs::Get("BinPath");
    return FindSharePath(bin) && FindConfigPath(bin);
}

bool testapp::FindBinPath()
{
    // On Linux the kernel knows the program file; argv[0] may be a bare name found on PATH.
    wxString program = wxStandardPaths::Get().GetExecutablePath();
    // argv[0] is used only when the executable path is unknown.
    if (program.empty() && argc > 0)
        program = argv[0];
    const wxString folder = BinFolderOf(program, wxGetCwd());
    if (folder.empty()) {
        wxMessageBox("Unable to find the path to the Brevolt Daderadir executable.", "Executable Not Found",
                     wxOK | wxICON_ERROR);
        return false;
    }
    Prefs::Set("BinPath", folder);
    return true;
}

wxString testapp::BinFolderOf(const wxString& program, const wxString& workingDir)
{
    if (IsAbsoluteProgramPath(program))
        return wxFileName(program).GetPath();
    // A relative name is joined to the working folder: "bin/app" from "/home/u" gives
    // "/home/u/bin", but only if that file exists; otherwise the result is empty.
    wxFileName candidate(workingDir + wxFILE_SEP_PATH + program);
    candidate.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    return candidate.FileExists() ? candidate.GetPath() : wxString();
}

bool testapp::FindSharePath(const wxString& binPath)
{
    // The share folder is simply the bin folder.
    Prefs::Set("SharePath", binPath);
    return true;
}

bool testapp::FindConfigPath(const wxString&)
{
    wxString base;
    // An unset or empty XDG_CONFIG_HOME falls back to ~/.config, and ConfigPath becomes its
    // BrevoltDev subfolder.
    if (!wxGetEnv("XDG_CONFIG_HOME", &base) || base.empty())
        base = wxFileName(wxGetHomeDir(), ".config").GetFullPath();
    Prefs::Set("ConfigPath", wxFileName(base, "BrevoltDev").GetFullPath());
    return true;
}

void testapp::WriteDefaultConfigFiles()
{
    DefaultConfigFiles::WriteIfFirstRun(Prefs::Get("ConfigPath"));
}

bool testapp::CheckConfigFolder()
{
    const wxString config = Prefs::Get("ConfigPath");
    const wxString inConfig = wxFileName(wxFileName(config, "Config").GetFullPath(), "Global.cfg").GetFullPath();
    const wxString direct = wxFileName(config, "Global.cfg").GetFullPath();
    // Global.cfg in the Config subfolder takes priority over one directly in ConfigPath.
    if (wxFileName::FileExists(inConfig)) {
        Prefs::LoadFile(inConfig);
        return true;
    }
    if (wxFileName::FileExists(direct)) {
        Prefs::LoadFile(direct);
        return true;
    }
    wxMessageBox("Invalid path detected. Please update your path to include the correct config file directories.",
                 "Invalid Path Detected", wxOK | wxICON_INFORMATION | wxCENTRE);
    return false;
}

void testapp::OpenTraceLog() { TraceLog::Open(); }

mainFrame* GetMainFrame()
{
    // Null when there is no application or it is not a testapp.
    auto* app = dynamic_cast<testapp*>(wxApp::GetInstance());
    return app ? app->GetMainFrame() : nullptr;
}
