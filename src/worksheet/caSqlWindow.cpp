/*
 * The SQL worksheet page: it builds a toolbar, two nested splitters (the editor over the message
 * pane, and that pair over the result notebook) and a status bar, and routes toolbar, editor and
 * result-page events. The three check tools show their state in their short help, driven by one
 * table. The Expand SQL Pane tool keeps its own state in its short help, and m_savedSash is shared
 * by OnExpandSqlPane and OnExpandResultTab so either can restore the sash. The status bar is
 * written by UpdateStatusBar, deferred through CallAfter, and is overwritten by the result grids'
 * edit-state events.
 */
#include "worksheet/caSqlWindow.h"

#include "app/api/caMainServices.h"
#include "app/api/caPageKinds.h"
#include "app/services/caOptions.h"
#include "controls/wxMenuToolBar.h"
#include "db/caStatementEvent.h"
#include "db/caThread.h"
#include "editor/TextCtrl.h"
#include "worksheet/caRecentFiles.h"
#include "worksheet/caSqlGridEvents.h"

#include <wx/artprov.h>
#include <wx/notebook.h>
#include <wx/splitter.h>

wxIMPLEMENT_ABSTRACT_CLASS(caSqlWindow, caPanelBase);

// clang-format off
wxBEGIN_EVENT_TABLE(caSqlWindow, caPanelBase)
    EVT_MENU(caSqlWindow::ID_NEW, caSqlWindow::OnNew)
    EVT_MENU(caSqlWindow::ID_OPEN, caSqlWindow::OnOpen)
    EVT_MENUTOOL_DROPDOWN(caSqlWindow::ID_RECENT, caSqlWindow::OnRecentFilesMenu)
    EVT_MENU_RANGE(caRecentFiles::ID_FIRST, caRecentFiles::ID_LAST, caSqlWindow::OnRecentFile)
    EVT_MENU(caSqlWindow::ID_SAVE, caSqlWindow::OnSave)
    EVT_MENU(caSqlWindow::ID_PRINT, caSqlWindow::OnPrint)
    EVT_MENU(caSqlWindow::ID_STOP_ON_ERROR, caSqlWindow::OnToggleStopOnError)
    EVT_MENU(caSqlWindow::ID_EDITABLE, caSqlWindow::OnToggleEditable)
    EVT_MENU(caSqlWindow::ID_SCAN_DEFINES, caSqlWindow::OnToggleScanDefines)
    EVT_MENU(caSqlWindow::ID_RUN, caSqlWindow::OnRun)
    EVT_MENU(caSqlWindow::ID_STOP, caSqlWindow::OnStop)
    EVT_MENU(caSqlWindow::ID_EXPAND_SQL, caSqlWindow::OnExpandSqlPane)
    EVT_CA_STATEMENT(wxID_ANY, caSqlWindow::OnStatementEvent)
    EVT_CA_EXPAND_RESULT(wxID_ANY, caSqlWindow::OnExpandResultTab)
    EVT_CA_GRID_STATUS(wxID_ANY, caSqlWindow::OnGridEditState)
    EVT_UPDATE_UI_RANGE(caSqlWindow::ID_SAVE, caSqlWindow::ID_PRINT, caSqlWindow::OnUpdateFileTools)
    EVT_STC_UPDATEUI(wxID_ANY, caSqlWindow::OnEditorUpdate)
wxEND_EVENT_TABLE()
// clang-format on

namespace {

// One size serves both the toolbar's bitmap size and every art request, so all tool images match.
const wxSize kToolSize(24, 24);
const char* const kExpandSqlPane = "Expand SQL Pane";
const char* const kShrinkSqlPane = "Shrink SQL Pane";

wxBitmap ToolBitmap(const wxArtID& id)
{
    return wxArtProvider::GetBitmap(id, wxART_TOOLBAR, kToolSize);
}

// Each check tool tells its state in its short help.
struct CheckTool {
    // The command id; it is also the key ShowCheckState matches events against.
    int id;
    const char* label;
    const char* help;  // "%s" takes "ON" or "OFF"
    wxArtID image;
};
// Drives both the creation of the check tools in CreateToolbar and their help updates in
// ShowCheckState, so a new check tool needs only a row here and an event table entry.
const CheckTool kCheckTools[] = {
    {caSqlWindow::ID_STOP_ON_ERROR, "StopError", "Stop On Error(%s)", wxART_WARNING},
    {caSqlWindow::ID_EDITABLE, "Upadateable", "Editable(%s)", wxART_EDIT},
    {caSqlWindow::ID_SCAN_DEFINES, "Scan Defines", "Scan Defines(%s)", wxART_FIND},
};

// Rewrites the short help from the tool's current state, e.g. "Stop On Error(ON)" once the tool is
// checked; an id missing from kCheckTools changes nothing.
void ShowCheckState(wxToolBar* toolbar, int id)
{
    for (const CheckTool& tool : kCheckTools)
        if (tool.id == id)
            toolbar->SetToolShortHelp(id, wxString::Format(tool.help, toolbar->GetToolState(id) ? "ON" : "OFF"));
}

}  // namespace

caSqlWindow::caSqlWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    // Two-step creation: the panel window must exist before CreateControls parents the toolbar,
    // splitters and status bar to it.
    wxPanel::Create(parent, id, pos, size, style, "panel");
    CreateControls();
    // Read once, when the page is built; a later change of the option does not reach this page.
    m_fetchSize = caOptions::GetInt(OptionId::EditorFetchSize);
}

caSqlWindow::~caSqlWindow()
{
    // The run ends before the window it reports to; its late events die with the window.
    m_worker.reset();
    m_queries.clear();
}

void caSqlWindow::CreateControls()
{
    // CreateControls is virtual; starting with no session makes a rebuilt page forget any earlier
    // one.
    m_session = nullptr;
    m_sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(m_sizer);
    // The toolbar is added to m_sizer here, before the splitter, so it sits above the panes;
    // m_sizer must therefore already exist.
    CreateToolbar();

    m_outerSplitter = new wxSplitterWindow(this, ID_OUTER_SPLITTER, wxDefaultPosition, wxSize(99, 99),
                                           wxSP_3D, "splitter");
    m_sqlSplitter = new wxSplitterWindow(m_outerSplitter, ID_SQL_SPLITTER, wxDefaultPosition, wxSize(100, 100),
                                         wxSP_3DSASH | wxSP_3DBORDER, "splitter");
    // Their first sizes are no lower limits: the panes may shrink to the minimum pane size.
    m_outerSplitter->SetMinSize(wxDefaultSize);
    m_sqlSplitter->SetMinSize(wxDefaultSize);
    // Neither splitter lets a pane be dragged below 50 pixels; OnExpandResultTab uses this value
    // as the smallest editor height.
    m_outerSplitter->SetMinimumPaneSize(50);
    m_sqlSplitter->SetMinimumPaneSize(50);
    // Gravity 1.0 gives all extra height on a resize to the top pane, so the editor grows and the
    // message pane keeps its size.
    m_sqlSplitter->SetSashGravity(1.0);

    caMainServices* services = GetMainServices();
    // The editor is given the main frame when main services exist, and null otherwise.
    m_editor = new TextCtrl(m_sqlSplitter, services ? services->GetFrame() : nullptr, wxBORDER_SUNKEN, wxID_ANY);
    m_messages = new wxTextCtrl(m_sqlSplitter, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                wxTE_MULTILINE | wxTE_READONLY, wxDefaultValidator, "text");
    m_messages->SetBackgroundColour(*wxLIGHT_GREY);
    // Bound dynamically because the event must come from the message control itself, not from the
    // panel's table.
    m_messages->Bind(wxEVT_LEFT_DCLICK, &caSqlWindow::OnMessageDoubleClick, this);
    m_results = new wxNotebook(m_outerSplitter, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxNB_BOTTOM, "notebook");

    // The panes are split first only to attach them to their splitters; the Unsplit calls below
    // hide the message pane and the results again.
    m_sqlSplitter->SplitHorizontally(m_editor, m_messages);
    m_outerSplitter->SplitHorizontally(m_sqlSplitter, m_results);
    m_sizer->Add(m_outerSplitter, 1, wxEXPAND | wxALL, 2);

    m_statusBar = new wxStatusBar(this, wxID_ANY, wxSTB_SIZEGRIP | wxBORDER_NONE, "statusBar");
    // One width per field, in FIELD_CARET to FIELD_MODE order; the array size is tied to
    // FIELD_COUNT.
    const int widths[FIELD_COUNT] = {150, 80, 100, 100, 100, 350};
    m_statusBar->SetFieldsCount(FIELD_COUNT, widths);
    m_sizer->Add(m_statusBar, 0);

    // A new worksheet shows its editor alone.
    m_sqlSplitter->Unsplit();
    // Unsplit removes the second pane by default, so the message pane and then the result notebook
    // are hidden.
    m_outerSplitter->Unsplit();
}

void caSqlWindow::CreateToolbar()
{
    m_toolbar = new wxMenuToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                  wxTB_FLAT | wxTB_HORIZONTAL | wxBORDER_NONE, "panel");
    m_toolbar->SetToolBitmapSize(kToolSize);
    m_toolbar->AddTool(ID_NEW, "New File", ToolBitmap(wxART_NEW), "New File");
    m_toolbar->AddTool(ID_OPEN, "Open", ToolBitmap(wxART_FILE_OPEN), "Open");
    m_toolbar->AddMenuButton(ID_RECENT, "prior forward pages", "View list of pages viewed ahead of the current page.");
    m_toolbar->AddTool(ID_SAVE, "Save", ToolBitmap(wxART_FILE_SAVE), "Save(Ctrl-S)");
    m_toolbar->AddTool(ID_PRINT, "Print", ToolBitmap(wxART_PRINT), "Print(Ctrl-P)");
    m_toolbar->AddSeparator();
    for (const CheckTool& tool : kCheckTools)
        m_toolbar->AddCheckTool(tool.id, tool.label, ToolBitmap(tool.image), wxNullBitmap,
                                wxString::Format(tool.help, "OFF"));
    m_toolbar->AddSeparator();
    m_toolbar->AddTool(ID_RUN, "Run", ToolBitmap(wxART_GO_FORWARD), "Run");
    m_toolbar->AddTool(ID_STOP, "Stop", ToolBitmap(wxART_CROSS_MARK), "Stop");
    // Stop and Expand SQL Pane stay disabled until a run needs them.
    m_toolbar->EnableTool(ID_STOP, false);
    m_toolbar->AddTool(ID_EXPAND_SQL, "expand", ToolBitmap(wxART_GO_UP), kExpandSqlPane);
    m_toolbar->EnableTool(ID_EXPAND_SQL, false);
    // Tools added before Realize are not laid out or shown.
    m_toolbar->Realize();
    m_sizer->Add(m_toolbar, 0, wxEXPAND, 0);
}

wxWindow* caSqlWindow::GetEditor()
{
    return m_editor;
}

void caSqlWindow::SetFilePath(const wxString& path, bool untitled)
{
    m_filePath = path;
    m_untitled = untitled;
}

void caSqlWindow::MarkUntitled()
{
    SetFilePath(wxEmptyString, true);
}

void caSqlWindow::SetEditable(bool editable)
{
    m_toolbar->ToggleTool(ID_EDITABLE, editable);
    m_editable = editable;
}

void caSqlWindow::OnToggleStopOnError(wxCommandEvent&)
{
    ShowCheckState(m_toolbar, ID_STOP_ON_ERROR);
}

// By the time a check tool's event arrives its state has already flipped, so the help reads the
// new state and the flag flips with it; SetEditable keeps both in step when the state is set from
// code.
void caSqlWindow::OnToggleEditable(wxCommandEvent&)
{
    ShowCheckState(m_toolbar, ID_EDITABLE);
    m_editable = !m_editable;
}

void caSqlWindow::OnToggleScanDefines(wxCommandEvent&)
{
    ShowCheckState(m_toolbar, ID_SCAN_DEFINES);
}

void caSqlWindow::OnUpdateFileTools(wxUpdateUIEvent& event)
{
    // The result pages' tools share these ids; their update requests pass through here.
    if (event.GetEventObject() == m_toolbar)
        event.Enable(event.GetId() == ID_PRINT ? m_editor->HasText() : m_editor->GetModify());
    event.Skip();
}

void caSqlWindow::OnEditorUpdate(wxStyledTextEvent& event)
{
    // The editor reports updates while it paints; a status field repaints at once on GTK, and a
    // paint inside a paint crashes, so the fields are refreshed once the paint is over.
    if (event.GetEventObject() == m_editor && !m_statusUpdatePending) {
        m_statusUpdatePending = true;
        CallAfter([this] {
            m_statusUpdatePending = false;
            UpdateStatusBar();
        });
    }
    event.Skip();
}

void caSqlWindow::SetConnection(caConnection* session)
{
    m_session = session;
    m_editor->SetSession(session);
}

void caSqlWindow::UpdateStatusBar()
{
    const int pos = m_editor->GetCurrentPos();
    const int line = m_editor->LineFromPosition(pos);
    // Caret line and column are shown one-based, e.g. the caret at the start of the text reads "
    // 1:1"; the top line is shown as the editor reports it.
    m_statusBar->SetStatusText(wxString::Format(" %i:%i", line + 1, m_editor->GetColumn(pos) + 1), FIELD_CARET);
    m_statusBar->SetStatusText(wxString::Format("Lines: %i", m_editor->GetLineCount()), FIELD_LINES);
    m_statusBar->SetStatusText(wxString::Format("Top Lines: %i", m_editor->GetFirstVisibleLine()), FIELD_TOP);
    m_statusBar->SetStatusText(m_editor->GetModify() ? "Modified" : "", FIELD_MODIFIED);
    m_statusBar->SetStatusText(m_editor->GetOvertype() ? "Overwrite" : "Insert", FIELD_MODE);
}

void caSqlWindow::OnGridEditState(wxCommandEvent& event)
{
    m_statusBar->SetStatusText(event.GetString(), FIELD_CARET);
    // A grid status replaces the editor's caret text and clears the lines, top, unused and
    // modified fields (fields 1 to 4).
    for (int field = FIELD_LINES; field <= FIELD_MODIFIED; ++field)
        m_statusBar->SetStatusText(wxEmptyString, field);
    // The event's int flags whether the result is updatable.
    m_statusBar->SetStatusText(event.GetInt() ? "Updateble" : "Read Only", FIELD_MODE);
}

// The tool's state lives only in its short help, so ShowExpandSqlTool must change the help
// together with the bitmap.
bool caSqlWindow::ShowsExpandSqlTool() const
{
    return m_toolbar->GetToolShortHelp(ID_EXPAND_SQL) == kExpandSqlPane;
}

void caSqlWindow::ShowExpandSqlTool(bool expand)
{
    m_toolbar->SetToolNormalBitmap(ID_EXPAND_SQL, ToolBitmap(expand ? wxART_GO_UP : wxART_GO_DOWN));
    m_toolbar->SetToolShortHelp(ID_EXPAND_SQL, expand ? kExpandSqlPane : kShrinkSqlPane);
}

void caSqlWindow::OnExpandSqlPane(wxCommandEvent&)
{
    // Expanding hides the result notebook and stores the sash first so that shrinking can split
    // again at the same height.
    if (ShowsExpandSqlTool()) {
        ShowExpandSqlTool(false);
        if (m_outerSplitter->IsSplit()) {
            m_savedSash = m_outerSplitter->GetSashPosition();
            m_outerSplitter->Unsplit();
        }
    } else {
        ShowExpandSqlTool(true);
        // A sash of 0, as before any position was stored, lets the splitter choose its default
        // position.
        m_outerSplitter->SplitHorizontally(m_sqlSplitter, m_results, m_savedSash);
    }
}

void caSqlWindow::OnExpandResultTab(wxCommandEvent& event)
{
    // The sash comes back to where it stood before the result pages were expanded.
    if (event.GetString() == "Expand Result Tab") {
        // The position is stored only while split, so an unsplit window keeps the earlier value.
        if (m_outerSplitter->IsSplit())
            m_savedSash = m_outerSplitter->GetSashPosition();
        // With a minimum pane size of 50, the SQL panes shrink to 50 pixels and the result pages
        // take the rest.
        m_outerSplitter->SetSashPosition(m_outerSplitter->GetMinimumPaneSize());
    } else {
        m_outerSplitter->SetSashPosition(m_savedSash);
    }
    event.Skip();
}

void caSqlWindow::OnMessageDoubleClick(wxMouseEvent& event)
{
    // Skipped first so the text control still handles the click itself, even when no lookup runs.
    event.Skip();
    long column = 0;
    long line = 0;
    // The insertion point gives the line that was double-clicked; if it cannot be mapped, nothing
    // is looked up.
    if (!m_messages->PositionToXY(m_messages->GetInsertionPoint(), &column, &line))
        return;
    // Runs only when an error lookup has been registered; it receives the whole message line.
    if (const caPageKinds::ErrorLookup& lookup = caPageKinds::GetErrorLookup())
        lookup(m_messages->GetLineText(line));
}

void caSqlWindow::Print(bool)
{
    // The editor and grid printouts are not part of this build yet.
    caPageKinds::ReportUnavailable("Printing");
}

// The toolbar always prints; preview is asked for only through Print(true).
void caSqlWindow::OnPrint(wxCommandEvent&)
{
    Print(false);
}
