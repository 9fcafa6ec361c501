// The SQL worksheet: a page of a session's document notebook with the SQL editor, the
// message pane of the last run, and one result page per query of that run. It opens and
// saves its text as a file, writes a recovery copy, and runs the text statement by
// statement on a worker thread (caThread), which reports through statement events.
#pragma once
#include "app/api/caPanelBase.h"
#include "app/api/caShellTargets.h"
#include "db/caQuery.h"

#include <memory>
#include <vector>

class TextCtrl;
class caConnection;
class caStatementEvent;
class caThread;
class wxMenuToolBar;
class wxNotebook;
class wxSplitterWindow;
class wxStatusBar;
class wxTextCtrl;

class caSqlWindow : public caPanelBase, public caRunnablePage, public caWorkerOwner {
public:
    enum {
        ID_PAGE = 10000,
        ID_NEW = 6000,
        ID_OPEN = 6001,
        ID_RECENT = 6002,
        ID_SAVE = 6003,
        ID_PRINT = 6004,
        ID_RUN = 6005,
        ID_EDITABLE = 6006,
        ID_STOP_ON_ERROR = 6007,
        ID_STOP = 6008,
        ID_SCAN_DEFINES = 6009,
        ID_EXPAND_SQL = 6010,
        ID_SQL_SPLITTER = 6012,
        ID_OUTER_SPLITTER = 6013,
    };
    // The status bar's fields.
    enum { FIELD_CARET = 0, FIELD_LINES, FIELD_TOP, FIELD_UNUSED, FIELD_MODIFIED, FIELD_MODE, FIELD_COUNT };

    caSqlWindow(wxWindow* parent, wxWindowID id = ID_PAGE, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    ~caSqlWindow() override;

    void CreateControls() override;
    wxWindow* GetEditor() override;
    TextCtrl* GetTextCtrl() const { return m_editor; }

    // The session the worksheet runs on; its editor's completion reads the same session.
    void SetConnection(caConnection* session);
    caConnection* GetConnection() const { return m_session; }
    bool IsEditable() const { return m_editable; }
    wxString GetFilePath() const { return m_filePath; }
    bool IsUntitled() const { return m_untitled; }
    void SetFilePath(const wxString& path, bool untitled);
    // The text belongs to no file (a recovery copy is saved under a new name).
    void MarkUntitled();
    // Sets the Editable tool and flag: the next run fetches updatable SELECTs editable.
    void SetEditable(bool editable);
    // Runs the text as the Run tool does.
    void Execute();
    bool IsRunning() const;

    // ---- files
    // Loads the file into the editor (keepUndo: as TextCtrl::LoadFile); the file becomes the
    // worksheet's. False when it cannot be read (nothing changes then).
    bool LoadFile(const wxString& path, bool keepUndo);
    // The worksheet has a file of its own that exists.
    bool FileExists() const;
    // Asks whether to save a changed text; false when the caller must not go on (Cancel,
    // or Yes and the save failed or was cancelled).
    bool ConfirmSave();
    // Saves to the worksheet's file, or asks for a name first; false when not saved.
    bool Save();
    // Saves a changed text: to its file, or under a name the user chooses (false when not saved).
    bool SaveAs();
    // Writes a recovery copy of a changed text and its entry in recover.ini; false when
    // nothing was written.
    bool WriteBackup();
    // The document name for save proposals and recovery entries, made from a tab caption:
    // without a trailing "*", before the last ".", after the first ":", left-trimmed.
    static wxString NameFromCaption(const wxString& caption);

    // ---- display
    // Writes the editor's caret, line, top line, modified and overtype fields.
    void UpdateStatusBar();
    wxStatusBar* GetStatusBar() const { return m_statusBar; }
    wxMenuToolBar* GetToolBar() const { return m_toolbar; }
    wxTextCtrl* GetMessagePane() const { return m_messages; }
    wxNotebook* GetResultNotebook() const { return m_results; }
    wxSplitterWindow* GetSqlSplitter() const { return m_sqlSplitter; }
    wxSplitterWindow* GetOuterSplitter() const { return m_outerSplitter; }
    // Prints or previews the selected result page, or previews the editor text.
    void Print(bool preview);

    // caRunnablePage, caWorkerOwner
    void RunPage() override { Execute(); }
    void StopWorkers() override;

protected:
    // Shows the Oracle error explanation for the message line under the insertion point.
    virtual void OnMessageDoubleClick(wxMouseEvent& event);

private:
    void CreateToolbar();
    void SetCaption(const wxString& caption);
    wxString CurrentCaption() const;
    int PageIndex() const;
    void RememberWorkingDirectory(const wxString& directory);
    // Asks for a file name and saves the text there; false when not saved.
    bool SaveUnderNewName();
    // Loads a file chosen by Open or a recent-file item, after ConfirmSave.
    void OpenChosenFile(const wxString& path);
    void SetRunTools(bool idle);
    // The Expand SQL Pane tool offers to expand (true) or to shrink the SQL pane.
    bool ShowsExpandSqlTool() const;
    void ShowExpandSqlTool(bool expand);
    void ShowResultPages(std::vector<std::unique_ptr<caQuery>> results);
    void OnRunFinished();
    void GotoErrorPosition(int line, int column);

    void OnNew(wxCommandEvent& event);
    void OnOpen(wxCommandEvent& event);
    void OnRecentFilesMenu(wxCommandEvent& event);
    void OnRecentFile(wxCommandEvent& event);
    void OnSave(wxCommandEvent& event);
    void OnPrint(wxCommandEvent& event);
    void OnToggleStopOnError(wxCommandEvent& event);
    void OnToggleEditable(wxCommandEvent& event);
    void OnToggleScanDefines(wxCommandEvent& event);
    void OnRun(wxCommandEvent& event);
    void OnStop(wxCommandEvent& event);
    void OnExpandSqlPane(wxCommandEvent& event);
    void OnExpandResultTab(wxCommandEvent& event);
    void OnGridEditState(wxCommandEvent& event);
    void OnUpdateFileTools(wxUpdateUIEvent& event);
    void OnEditorUpdate(wxStyledTextEvent& event);
    void OnStatementEvent(caStatementEvent& event);

    std::vector<std::unique_ptr<caQuery>> m_queries;  // the last run's results, until shown
    bool m_statusUpdatePending = false;  // a status refresh is queued
    wxStatusBar* m_statusBar = nullptr;
    bool m_editable = false;
    wxString m_filePath;
    bool m_untitled = true;
    caConnection* m_session = nullptr;
    TextCtrl* m_editor = nullptr;
    wxTextCtrl* m_messages = nullptr;
    wxNotebook* m_results = nullptr;
    wxSplitterWindow* m_sqlSplitter = nullptr;
    wxSplitterWindow* m_outerSplitter = nullptr;
    wxMenuToolBar* m_toolbar = nullptr;
    wxBoxSizer* m_sizer = nullptr;
    std::unique_ptr<caThread> m_worker;
    int m_savedSash = 0;
    int m_fetchSize = 0;

    wxDECLARE_DYNAMIC_CLASS(caSqlWindow);
    wxDECLARE_EVENT_TABLE();
};
