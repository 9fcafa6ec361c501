// Running the worksheet's text: Run and Stop, the worker's statement events, and the
// result pages and tools at the end of a run.
#include "worksheet/caSqlWindow.h"

#include "Common/AppException.h"
#include "app/api/caMainServices.h"
#include "app/services/OutputMessages.h"
#include "app/services/TimeStamp.h"
#include "controls/wxMenuToolBar.h"
#include "db/caConnection.h"
#include "db/caStatementEvent.h"
#include "db/caThread.h"
#include "editor/TextCtrl.h"
#include "worksheet/caParamGet.h"
#include "worksheet/caSqlGridPanel.h"

#include <wx/log.h>
#include <wx/notebook.h>
#include <wx/splitter.h>

namespace {

// The tools that must not act while a run reads the worksheet.
const int kRunTools[] = {caSqlWindow::ID_NEW,   caSqlWindow::ID_SAVE,     caSqlWindow::ID_OPEN, caSqlWindow::ID_RECENT,
                         caSqlWindow::ID_PRINT, caSqlWindow::ID_EDITABLE, caSqlWindow::ID_RUN};

// Oracle errors that mean the session is gone.
bool IsLostSession(int code)
{
    // A session counts as lost only for these three codes; every other error code leaves the
    // session alone.
    return code == 3113 || code == 3114 || code == 12571;
}

// Character offset of a document position (the editor counts in bytes).
long CharOffset(wxStyledTextCtrl* editor, int pos)
{
    // GetTextRange returns the text as a wxString, so its length counts characters, not bytes. For
    // example, "éa" with pos 3 (two bytes for é, one for a) gives an offset of 2.
    return static_cast<long>(editor->GetTextRange(0, pos).length());
}

}  // namespace

// A run is in progress exactly while m_worker holds a thread. Both OnRunFinished and a failed
// Start reset it.
bool caSqlWindow::IsRunning() const
{
    return m_worker != nullptr;
}

void caSqlWindow::Execute()
{
    // A run started from code goes through the event handler, so it takes the same OnRun path as
    // the toolbar's Run tool, including the check for a run already going.
    wxCommandEvent run(wxEVT_MENU, ID_RUN);
    run.SetEventObject(this);
    GetEventHandler()->ProcessEvent(run);
}

void caSqlWindow::SetRunTools(bool idle)
{
    for (int id : kRunTools)
        m_toolbar->EnableTool(id, idle);
    // The recent-files entry is also a control on the toolbar, so the window itself is enabled or
    // disabled besides its tool state.
    if (wxWindow* recent = m_toolbar->FindControl(ID_RECENT))
        recent->Enable(idle);
    // Stop is the reverse of the other tools: it is usable only while a run is going.
    m_toolbar->EnableTool(ID_STOP, !idle);
}

void caSqlWindow::OnRun(wxCommandEvent&)
{
    // A window has at most one worker. A second Run only reports to the session's output, or to
    // "General" when there is no session.
    if (IsRunning()) {
        Output::AddMessage(Output::Error, TimeStamped("Task is running. Please Wait"),
                           m_session ? m_session->GetDisplayName() : wxString("General"));
        return;
    }
    // The previous run's markers, result pages, kept queries and messages are cleared before any
    // prompt. A cancelled bind prompt therefore still leaves an empty result area.
    m_editor->ClearStatementMarkers();
    if (m_outerSplitter->IsSplit()) {
        // The sash position is kept so that ShowResultPages can reopen the split at the same
        // place.
        m_savedSash = m_outerSplitter->GetSashPosition();
        m_outerSplitter->Unsplit();
    }
    m_results->DeleteAllPages();
    m_queries.clear();
    m_messages->Clear();

    // With a selection, only the selected text is scanned for bind values; otherwise the whole
    // editor text is.
    const wxString text = m_editor->HasSelection() ? m_editor->GetSelectedText() : m_editor->GetText();
    caRunSettings settings;
    bool confirmed = true;
    if (m_toolbar->GetToolState(ID_SCAN_DEFINES)) {
        try {
            // AskBindValues can set confirmed to false, and then the check below returns without
            // starting a worker.
            settings.bindValues = caParamGet::AskBindValues(this, text, confirmed);
        } catch (const Common::AppException& e) {
            // A colon that begins no name: the user's text, said plainly.
            Output::AddMessage(Output::Error, TimeStamped(e.GetMessage()),
                               m_session ? m_session->GetDisplayName() : wxString("General"));
            return;
        }
    }
    // Both early returns come before SetRunTools(false), so the tools are never left disabled
    // without a worker.
    if (!confirmed || !m_session)
        return;

    SetRunTools(false);
    settings.editable = m_editable;
    settings.stopOnError = m_toolbar->GetToolState(ID_STOP_ON_ERROR);
    settings.fetchSize = m_fetchSize;
    long from = 0;
    long to = 0;
    // With no selection, from and to both stay 0. With a selection they are character offsets into
    // the whole editor text.
    if (m_editor->HasSelection()) {
        from = CharOffset(m_editor, m_editor->GetSelectionStart());
        to = CharOffset(m_editor, m_editor->GetSelectionEnd());
    }
    // The whole editor text goes to the script together with the range. The handlers below use
    // event line numbers directly as editor lines.
    m_worker = std::make_unique<caThread>(this, *m_session, caScript::FromText(m_editor->GetText(), from, to),
                                          std::move(settings));
    // If the thread cannot start, the worker is dropped and the tools are re-enabled, so the
    // window does not stay in the running state.
    if (!m_worker->Start()) {
        wxLogError("Can't run thread!");
        m_worker.reset();
        SetRunTools(true);
    }
}

void caSqlWindow::OnStop(wxCommandEvent&)
{
    // Cancel only asks the worker to stop. The cleanup still happens when the worker's
    // run-finished event arrives.
    if (m_worker)
        m_worker->Cancel();
}

// Unlike OnStop, this blocks until the thread has ended.
void caSqlWindow::StopWorkers()
{
    // The run-finished event still comes and restores the tools.
    if (m_worker)
        m_worker->StopAndWait();
}

void caSqlWindow::GotoErrorPosition(int line, int column)
{
    // Lines outside the document are ignored rather than clamped.
    if (line < 0 || line >= m_editor->GetLineCount())
        return;
    int pos = m_editor->PositionFromLine(line);
    const int end = m_editor->GetLineEndPosition(line);
    // The column is counted in characters by stepping with PositionAfter, so a multibyte character
    // counts once. Stepping stops at the line end; column 80 on a 10-character line leaves the
    // caret at the end of that line.
    for (int i = 0; i < column && pos < end; ++i)
        pos = m_editor->PositionAfter(pos);
    m_editor->GotoPos(pos);
}

void caSqlWindow::OnStatementEvent(caStatementEvent& event)
{
    // The selection is saved first because GotoLine in the kStarted case collapses it. That case
    // then restores it, so a selected run stays visibly selected.
    const bool selected = m_editor->HasSelection();
    const int selectionStart = m_editor->GetSelectionStart();
    const int selectionEnd = m_editor->GetSelectionEnd();
    const int line = event.GetStartLine();
    switch (event.GetStatus()) {
    case caStatementEvent::kFinished:
        // Queries and other statements get different done markers on their start line.
        if (event.GetStatementKind() == kSqlSelect)
            m_editor->MarkQueryDone(line);
        else
            m_editor->MarkStatementDone(line);
        m_messages->AppendText(event.GetMessage() + "\n");
        break;
    case caStatementEvent::kStarted:
        m_editor->MarkCurrentLine(line);
        m_editor->GotoLine(line);
        if (selected)
            m_editor->SetSelection(selectionStart, selectionEnd);
        break;
    case caStatementEvent::kError: {
        m_editor->MarkStatementError(line);
        GotoErrorPosition(event.GetErrorLine(), event.GetErrorColumn());
        // Server messages end with their own line feed; others must not run into the next one.
        const wxString message = event.GetMessage();
        m_messages->AppendText(message.EndsWith("\n") ? message : message + "\n");
        // For a lost session, the main services are asked to reconnect it. Without main services,
        // nothing more happens.
        if (IsLostSession(event.GetErrorCode()))
            if (caMainServices* services = GetMainServices())
                services->ConfirmReconnect(m_session);
        break;
    }
    case caStatementEvent::kRunFinished:
        OnRunFinished();
        break;
    default:
        break;
    }
}

void caSqlWindow::OnRunFinished()
{
    // At the end of a run the messages pane is split in under the editor. A negative sash position
    // measures from the bottom, giving the messages pane 50 pixels.
    if (!m_sqlSplitter->IsSplit()) {
        m_sqlSplitter->SplitHorizontally(m_editor, m_messages, -50);
        m_toolbar->EnableTool(ID_EXPAND_SQL, true);
    }
    if (m_worker) {
        // The results are moved out of the worker before it is destroyed. When there is no worker,
        // m_queries still holds what OnRun cleared.
        m_queries = m_worker->TakeResults();
        m_worker.reset();
    }
    // m_queries is moved from and then cleared, so it is left empty rather than in an unspecified
    // moved-from state.
    ShowResultPages(std::move(m_queries));
    m_queries.clear();
    SetRunTools(true);
    if (m_session && m_session->IsServerOutputOn())
        m_session->FlushServerOutput();
    m_editor->EnsureCaretVisible();
}

void caSqlWindow::ShowResultPages(std::vector<std::unique_ptr<caQuery>> results)
{
    int number = 0;
    for (auto& query : results) {
        // Each page takes ownership of its query through release(). The numbering counts every
        // attempt, so a failed AddPage leaves a gap, e.g. Result1 then Result3.
        auto* page = new caSqlGridPanel(query.release(), m_results, wxID_ANY, false);
        if (!m_results->AddPage(page, wxString::Format("Result%d", ++number), true)) {
            wxLogError("Add tab Failure");
            // The notebook does not own a page it failed to add, so the page is destroyed here.
            page->Destroy();
        }
    }
    // With no results, the outer split stays closed as OnRun left it.
    if (results.empty())
        return;
    // The split reopens at the sash position saved by the last run that found it open.
    m_outerSplitter->SplitHorizontally(m_sqlSplitter, m_results, m_savedSash);
    if (!ShowsExpandSqlTool())
        ShowExpandSqlTool(true);
}
