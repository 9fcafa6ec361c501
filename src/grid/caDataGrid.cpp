/*
 * A grid over a caDataGridTable that shows a query result and edits its rows. RunQuery reloads the
 * table and aligns numeric columns right. While the table can fetch more, it also binds an idle
 * handler that pulls rows in batches. Saving, duplicating and cancelling rows are left to the
 * table. The context menu copies cells or column names and counts the query's rows on the query's
 * own session.
 */
#include "grid/caDataGrid.h"

#include "app/services/OutputMessages.h"
#include "app/services/TimeStamp.h"
#include "app/services/caOptions.h"
#include "app/services/caOptionsFontText.h"
#include "db/caQuery.h"
#include "grid/caDataGridTable.h"

#include <wx/clipbrd.h>
#include <wx/dcclient.h>
#include <wx/dcscreen.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

wxIMPLEMENT_CLASS(caDataGrid, wxGrid);

wxBEGIN_EVENT_TABLE(caDataGrid, caGrid)
    EVT_CONTEXT_MENU(caDataGrid::OnContextMenu)
    EVT_GRID_CELL_RIGHT_CLICK(caDataGrid::OnCellRightClick)
    EVT_GRID_LABEL_RIGHT_CLICK(caDataGrid::OnLabelRightClick)
    EVT_MENU(caDataGrid::ID_COPY_DATA, caDataGrid::OnCopyData)
    EVT_MENU(caDataGrid::ID_COPY_COLUMN_NAME, caDataGrid::OnCopyColumnName)
    EVT_MENU(caDataGrid::ID_COUNT_ROWS, caDataGrid::OnCountRows)
    EVT_UPDATE_UI(caDataGrid::ID_COPY_COLUMN_NAME, caDataGrid::OnUpdateCopyColumnName)
    EVT_GRID_CELL_LEFT_CLICK(caDataGrid::OnCellLeftClick)
    EVT_GRID_LABEL_LEFT_CLICK(caDataGrid::OnLabelLeftClick)
    EVT_KEY_DOWN(caDataGrid::OnKeyDown)
wxEND_EVENT_TABLE()

caDataGrid::caDataGrid(wxWindow* parent, wxWindowID id)
    : caGrid(parent, id, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS, "grid")
{
    SetRowLabelSize(30);
    SetGridLineColour(*wxLIGHT_GREY);
    SetRowLabelAlignment(wxALIGN_RIGHT, wxALIGN_CENTRE);
    SetColLabelAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    // Labels and cells share the editor font from the options. Sizes are measured only after both
    // fonts are set, because AdjustRowAndLabelSizes reads them.
    const wxFont font = caOptionsFontText::EditorFont(caOptions::GetString(OptionId::EditorFont));
    SetLabelFont(font);
    SetDefaultCellFont(font);
    AdjustRowAndLabelSizes();
}

caDataGrid::~caDataGrid() = default;

void caDataGrid::AdjustRowAndLabelSizes()
{
    wxScreenDC dc;
    dc.SetFont(GetLabelFont());
    SetColLabelSize(dc.GetCharHeight() + 6);
    dc.SetFont(GetDefaultCellFont());
    // Rows are the cell font's character height plus 4, and labels are plus 6, so a height of 15
    // gives rows of 19 and labels of 21. The true argument resizes rows that already exist, and
    // one scroll step is one row.
    const int height = dc.GetCharHeight() + 4;
    SetRowMinimalAcceptableHeight(height);
    SetDefaultRowSize(height, true);
    SetScrollLineY(height);
}

caDataGridTable* caDataGrid::GetDataTable() const
{
    // Null when no table is set or it is of another type; every caller checks for this and then
    // does nothing.
    return dynamic_cast<caDataGridTable*>(GetTable());
}

// ---------------------------------------------------------------------------------------------
// Reading the result

void caDataGrid::RunQuery()
{
    caDataGridTable* table = GetDataTable();
    if (!table)
        return;
    {
        wxBusyCursor busy;
        wxGridUpdateLocker batch(this);
        table->Requery();
        for (int col = 0; col < table->GetNumberCols(); ++col) {
            auto* attr = new wxGridCellAttr;
            attr->SetAlignment(table->IsColumnNumeric(col) ? wxALIGN_RIGHT : wxALIGN_LEFT, wxALIGN_CENTRE);
            SetColAttr(col, attr);
        }
        AutoSizeColumns(false);
    }
    // m_idleFetch keeps the handler bound only once, so each idle event fetches a single batch.
    if (table->CanFetchMore() && !m_idleFetch) {
        Bind(wxEVT_IDLE, &caDataGrid::OnIdleFetch, this);
        m_idleFetch = true;
    }
}

void caDataGrid::StopIdleFetch()
{
    if (!m_idleFetch)
        return;
    Unbind(wxEVT_IDLE, &caDataGrid::OnIdleFetch, this);
    m_idleFetch = false;
}

// One bounded batch per idle turn, so the window keeps answering between batches.
void caDataGrid::OnIdleFetch(wxIdleEvent& event)
{
    // Skipped so that other idle handlers still run. While the table wants no rows, the handler
    // stays bound but does nothing. RequestMore asks for another idle event, so batches continue
    // without user input.
    event.Skip();
    caDataGridTable* table = GetDataTable();
    if (!table || !table->CanFetchMore()) {
        StopIdleFetch();
        return;
    }
    if (!table->WantsMoreRows())
        return;
    table->FetchRows();
    if (table->WantsMoreRows())
        event.RequestMore();
    AdjustScrollbars();
}

// ---------------------------------------------------------------------------------------------
// Editing

bool caDataGrid::ValidateRow(int row)
{
    caDataGridTable* table = GetDataTable();
    // Without a caDataGridTable, the row always passes.
    return !table || table->SaveRow();
}

bool caDataGrid::DuplicateRow(int pos, int numRows)
{
    caDataGridTable* table = GetDataTable();
    if (!table || pos < 0 || numRows < 1)
        return false;
    // Closing the editor first writes its value back before the rows are copied.
    if (IsCellEditControlEnabled())
        DisableCellEditControl();
    return table->DuplicateRow(static_cast<size_t>(pos), static_cast<size_t>(numRows));
}

void caDataGrid::OnKeyDown(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_ESCAPE) {
        if (caDataGridTable* table = GetDataTable()) {
            // Escape discards the row's pending changes and redraws its label. Skip lets the grid
            // handle Escape as well.
            table->CancelRowChanges();
            RefreshRowLabel(GetGridCursorRow());
        }
    }
    event.Skip();
}

// A click on a cell moves the cursor there at once, so that releasing the button opens the
// cell's editor (single-click editing).
void caDataGrid::OnCellLeftClick(wxGridEvent& event)
{
    m_waitForSlowClick = true;
    SetGridCursor(event.GetRow(), event.GetCol());
    event.Skip();
}

void caDataGrid::OnLabelLeftClick(wxGridEvent& event)
{
    // A row label moves the cursor to that row's first column. Column and corner labels give row
    // -1 and leave the cursor where it is.
    if (event.GetRow() >= 0 && GetNumberCols() > 0)
        SetGridCursor(event.GetRow(), 0);
    event.Skip();
}

// ---------------------------------------------------------------------------------------------
// Copying

void caDataGrid::CopySelectedCells()
{
    caDataGridTable* table = GetDataTable();
    if (!table)
        return;
    wxBusyCursor busy;
    wxString text;
    const int rows = GetNumberRows();
    const int cols = GetNumberCols();
    // Every cell is tested, so a scattered selection works. Cells (0,1), (0,2) and (2,1) give
    // "a<TAB>b" and "c", each ended by CR LF, and row 1 adds nothing.
    for (int row = 0; row < rows; ++row) {
        wxString line;
        bool selected = false;
        for (int col = 0; col < cols; ++col) {
            if (!IsInSelection(row, col))
                continue;
            if (selected)
                line += "\t";
            line += table->GetCellText(row, col);
            selected = true;
        }
        if (selected)
            text += line + "\r\n";
    }
    // With nothing selected, the cursor's cell is copied without a line end; with no cursor,
    // nothing is copied.
    if (text.empty()) {
        if (GetGridCursorRow() < 0 || GetGridCursorCol() < 0)
            return;
        text = table->GetCellText(GetGridCursorRow(), GetGridCursorCol());
    }
    CopyTextToClipboard(text, this);
}

bool caDataGrid::CopyTextToClipboard(const wxString& text, wxWindow* parent)
{
    // The locker opens the clipboard and closes it on return. SetData takes ownership of the data
    // object.
    wxClipboardLocker clipboard;
    if (!clipboard) {
        wxMessageBox(_("Cannot open clipboard"), _("Error"), wxOK | wxICON_EXCLAMATION, parent);
        return false;
    }
    if (!wxTheClipboard->SetData(new wxTextDataObject(text))) {
        wxMessageBox(_("Cannot write to clipboard"), _("Error"), wxOK | wxICON_EXCLAMATION, parent);
        return false;
    }
    return true;
}

void caDataGrid::OnCopyData(wxCommandEvent& event)
{
    CopySelectedCells();
}

void caDataGrid::OnCopyColumnName(wxCommandEvent& event)
{
    wxString text;
    if (GetGridCursorCol() >= 0)
        text = GetColLabelValue(GetGridCursorCol());
    // Selected columns win over the cursor column and are joined with commas, so columns labelled
    // ID and NAME copy "ID,NAME".
    const wxArrayInt columns = GetSelectedCols();
    if (!columns.empty()) {
        text.clear();
        for (int col : columns) {
            if (!text.empty())
                text += ",";
            text += GetColLabelValue(col);
        }
    }
    if (!text.empty())
        CopyTextToClipboard(text, this);
}

void caDataGrid::OnUpdateCopyColumnName(wxUpdateUIEvent& event)
{
    event.Enable(GetGridCursorCol() >= 0);
}

// ---------------------------------------------------------------------------------------------
// Counting rows

// The count runs on the session of the grid's own query, whichever session is selected.
void caDataGrid::OnCountRows(wxCommandEvent& event)
{
    caDataGridTable* table = GetDataTable();
    caQuery* query = table ? table->GetQuery() : nullptr;
    if (!query || !query->GetConnection())
        return;
    caConnection* session = query->GetConnection();
    try {
        // The grid's SQL becomes a subquery, so the count covers the query's whole result rather
        // than only the rows fetched so far.
        caQuery count(session, "SELECT COUNT(*) FROM ( " + query->GetSqlText() + " )");
        if (!count.eof())
            wxMessageBox(wxString::Format(_("%s Rows"), count.next().AsString()), _("Row Count"), wxOK | wxCENTRE,
                         this);
    } catch (const wxString& e) {
        // Only a thrown wxString is caught here; the message is logged under the session's display
        // name.
        Output::AddMessage(Output::Error, TimeStamped(e), session->GetDisplayName());
    }
}

// ---------------------------------------------------------------------------------------------
// Columns and the context menu

void caDataGrid::FitColumnsToLabels()
{
    // Any open edit is saved first. Each column becomes its label's text extent plus 10 pixels,
    // using the height when labels are vertical, so a label 42 pixels wide gives 52.
    HideCellEditControl();
    SaveEditControlValue();
    wxClientDC dc(GetGridWindow());
    dc.SetFont(GetLabelFont());
    const bool vertical = GetColLabelTextOrientation() == wxVERTICAL;
    for (int col = 0; col < GetNumberCols(); ++col) {
        const wxSize extent = dc.GetTextExtent(GetColLabelValue(col));
        SetColSize(col, (vertical ? extent.GetHeight() : extent.GetWidth()) + 10);
    }
    ForceRefresh();
}

void caDataGrid::ShowContextMenu(const wxPoint& pos)
{
    wxMenu menu;
    menu.Append(ID_COPY_DATA, _("Copy data.."));
    menu.Append(ID_COPY_COLUMN_NAME, _("Copy Column Name"));
    menu.AppendSeparator();
    menu.Append(ID_COUNT_ROWS, _("Count Rows.."));
    // PopupMenu is modal; the chosen item arrives as a menu event and is routed through the event
    // table.
    PopupMenu(&menu, pos);
}

void caDataGrid::OnContextMenu(wxContextMenuEvent& event)
{
    // The menu is placed at the mouse, even when it is opened from the keyboard.
    ShowContextMenu(ScreenToClient(wxGetMousePosition()));
}

void caDataGrid::OnCellRightClick(wxGridEvent& event)
{
    // The cursor moves first so that the commands act on the clicked cell. The click position is
    // in grid-window coordinates and is converted through the screen into this window's
    // coordinates.
    SetGridCursor(event.GetRow(), event.GetCol());
    ShowContextMenu(ScreenToClient(GetGridWindow()->ClientToScreen(event.GetPosition())));
}

// A row label gives a row, a column label a column; the cursor keeps its other coordinate.
void caDataGrid::OnLabelRightClick(wxGridEvent& event)
{
    // A corner click gives -1 for both and keeps the cursor, or cell (0,0) when there is no
    // cursor. The bounds test skips the move on an empty grid.
    const int row = event.GetRow() >= 0 ? event.GetRow() : std::max(GetGridCursorRow(), 0);
    const int col = event.GetCol() >= 0 ? event.GetCol() : std::max(GetGridCursorCol(), 0);
    if (row < GetNumberRows() && col < GetNumberCols())
        SetGridCursor(row, col);
    ShowContextMenu(ScreenToClient(wxGetMousePosition()));
}

void GridEnableEditing(wxGrid* grid, bool enable)
{
    // Works on any wxGrid, not only on a caDataGrid.
    grid->EnableEditing(enable);
}
