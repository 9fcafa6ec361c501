// The application object: start-up (folders, settings files, trace log, main window),
// exit, and the handlers of exceptions that escape the event loop.
#pragma once
#include <wx/app.h>
#include <wx/fileconf.h>

class mainFrame;

class testapp : public wxApp {
public:
    bool OnInit() override;
    int OnExit() override;
    void OnFatalException() override;
    void OnUnhandledException() override;
    bool OnExceptionInMainLoop() override;

    mainFrame* GetMainFrame() const { return m_mainFrame; }

    // Start-up steps, public so that tests can run them one by one.
    bool LocateFolders();
    bool FindBinPath();
    bool FindSharePath(const wxString& binPath);
    bool FindConfigPath(const wxString& binPath);
    bool CheckConfigFolder();
    void OpenTraceLog();
    void WriteDefaultConfigFiles();

    // Reads TRACE from brevoltdev.ini (writing 0 when missing) and opens the log when above 0.
    void ReadTraceLevel();

    static wxString MainTitle();
    // The program's folder from its path and the working folder; empty when not found.
    static wxString BinFolderOf(const wxString& program, const wxString& workingDir);

private:
    static void OnTerminateSignal(int signal);

    mainFrame* m_mainFrame = nullptr;
    bool m_closeRequested = false;
};

wxDECLARE_APP(testapp);

// The main window, or null before start-up created it (and in tests without one).
mainFrame* GetMainFrame();
