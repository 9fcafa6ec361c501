/*
 * Shows the rows of one query in a data grid under a toolbar, with a property grid as the other
 * view: one record, one property per column. ShowQuery builds the grid, hands it the table (which
 * owns the query) and builds the record view from the table's columns. DestroyGrid must come
 * before the grid is replaced. Row moves and commits first save the pending row edit, and stop if
 * that save fails. Transactions and reruns go to the session the rows came from. Status changes,
 * filter requests and expand requests go up to the holding window as command events.
 */
#include "worksheet/caSqlGridPanel.h"

#include "app/api/caMainServices.h"
#include "app/api/caPageKinds.h"
#include "app/services/OutputMessages.h"
#include "app/services/TimeStamp.h"
#include "controls/wxMenuToolBar.h"
#include "db/caConnection.h"
#include "db/caQuery.h"
#include "grid/caDataGrid.h"
#include "grid/caDataGridTable.h"
#include "worksheet/caGridExportRows.h"
#include "worksheet/caResultExport.h"

#include <wx/artprov.h>
#include <wx/menu.h>
#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>
#include <wx/valtext.h>

wxIMPLEMENT_DYNAMIC_CLASS(caSqlGridPanel, wxPanel);

// clang-format off
wxBEGIN_EVENT_TABLE(caSqlGridPanel, wxPanel)
    EVT_MENU(caSqlGridPanel::ID_EXPORT, caSqlGridPanel::Export)
    EVT_MENU(caSqlGridPanel::ID_FILTER, caSqlGridPanel::OnDataFilter)
    EVT_MENU(caSqlGridPanel::ID_EXPAND, caSqlGridPanel::OnExpandResultTab)
    EVT_MENU(caSqlGridPanel::ID_FIRST, caSqlGridPanel::OnFirst)
    EVT_MENU(caSqlGridPanel::ID_PREV, caSqlGridPanel::OnPrevious)
    EVT_MENU(caSqlGridPanel::ID_NEXT, caSqlGridPanel::OnNext)
    EVT_MENU(caSqlGridPanel::ID_LAST, caSqlGridPanel::OnLast)
    EVT_MENU(caSqlGridPanel::ID_INSERT, caSqlGridPanel::OnInsertRow)
    EVT_MENU(caSqlGridPanel::ID_DELETE, caSqlGridPanel::OnDeleteRow)
    EVT_MENU(caSqlGridPanel::ID_DUPLICATE, caSqlGridPanel::OnDuplicateRow)
    EVT_MENU(caSqlGridPanel::ID_UNDO, caSqlGridPanel::OnUndoFieldEdit)
    EVT_MENU(caSqlGridPanel::ID_VIEW_GRID, caSqlGridPanel::OnViewMode)
    EVT_MENU(caSqlGridPanel::ID_VIEW_RECORD, caSqlGridPanel::OnViewMode)
    EVT_MENU(caSqlGridPanel::ID_COMMIT, caSqlGridPanel::OnCommit)
    EVT_MENU(caSqlGridPanel::ID_ROLLBACK, caSqlGridPanel::OnRollback)
    EVT_MENUTOOL_DROPDOWN(caSqlGridPanel::ID_AUTOFIX, caSqlGridPanel::OnAutoFixMenu)
    EVT_MENU(caSqlGridPanel::ID_FIT_DATA, caSqlGridPanel::OnAutoSizeColumns)
    EVT_MENU(caSqlGridPanel::ID_FIT_LABELS, caSqlGridPanel::OnFitColumnsToLabels)
    EVT_MENU(caSqlGridPanel::ID_RERUN, caSqlGridPanel::OnRerunQuery)
    EVT_GRID_CMD_SELECT_CELL(caSqlGridPanel::ID_GRID, caSqlGridPanel::OnCellSelected)
    EVT_GRID_CMD_CELL_CHANGED(caSqlGridPanel::ID_GRID, caSqlGridPanel::OnCellChanged)
    EVT_COMMAND(caSqlGridPanel::ID_GRID, caEVT_GRID_ROWS_FETCHED, caSqlGridPanel::OnRowsFetched)
wxEND_EVENT_TABLE()
// clang-format on

namespace {

const wxSize kToolSize(22, 22);
const char* const kExpandResultTab = "Expand Result Tab";
const char* const kShrinkResultTab = "Shrink Result Tab";

enum class ToolKind { Push, Check, Menu, Separator, Spacer };
enum class Mode { Both, TableData, Worksheet };

struct ToolDef {
    int id;
    const char* label;
    const char* help;
    ToolKind kind;
    Mode mode;
    wxArtID image;
};

// Both tools appear on every page, TableData tools only on a table-data page, and Worksheet tools
// only on a worksheet page. The order of this table is the order of the toolbar.
const ToolDef kTools[] = {
    {caSqlGridPanel::ID_EXPORT, "SAVE", "Export Data", ToolKind::Push, Mode::Both, wxART_FILE_SAVE_AS},
    {caSqlGridPanel::ID_FILTER, "Filter", "Data Filter", ToolKind::Push, Mode::TableData, wxART_FIND},
    {caSqlGridPanel::ID_FIRST, "First", "", ToolKind::Push, Mode::Both, wxART_GOTO_FIRST},
    {caSqlGridPanel::ID_PREV, "Prev", "", ToolKind::Push, Mode::Both, wxART_GO_BACK},
    {caSqlGridPanel::ID_NEXT, "Next", "", ToolKind::Push, Mode::Both, wxART_GO_FORWARD},
    {caSqlGridPanel::ID_LAST, "Last", "", ToolKind::Push, Mode::Both, wxART_GOTO_LAST},
    {wxID_ANY, "", "", ToolKind::Separator, Mode::Both, ""},
    {caSqlGridPanel::ID_INSERT, "insert", "Insert Row", ToolKind::Push, Mode::Both, wxART_PLUS},
    {caSqlGridPanel::ID_DUPLICATE, "Duplicate", "Duplicate Selected row", ToolKind::Push, Mode::Both, wxART_COPY},
    {caSqlGridPanel::ID_DELETE, "delete", "Delete Selected Row", ToolKind::Push, Mode::Both, wxART_MINUS},
    {caSqlGridPanel::ID_UNDO, "undo", "Undo Field Edit", ToolKind::Push, Mode::Both, wxART_UNDO},
    {wxID_ANY, "", "", ToolKind::Separator, Mode::Both, ""},
    {caSqlGridPanel::ID_VIEW_GRID, "grid", "View as Grid", ToolKind::Check, Mode::Both, wxART_REPORT_VIEW},
    {caSqlGridPanel::ID_VIEW_RECORD, "form", "View Single Record", ToolKind::Check, Mode::Both, wxART_LIST_VIEW},
    {wxID_ANY, "", "", ToolKind::Separator, Mode::Both, ""},
    {caSqlGridPanel::ID_AUTOFIX, "AutoFix", "AutoFix", ToolKind::Menu, Mode::Both, wxART_HELP_SETTINGS},
    {caSqlGridPanel::ID_RERUN, "Refresh", "Rerun Query(F5)", ToolKind::Push, Mode::Both, wxART_REDO},
    {wxID_ANY, "", "", ToolKind::Separator, Mode::Both, ""},
    {caSqlGridPanel::ID_COMMIT, "Commit", "Commit", ToolKind::Push, Mode::Both, wxART_TICK_MARK},
    {caSqlGridPanel::ID_ROLLBACK, "Rollback", "Rollback", ToolKind::Push, Mode::Both, wxART_CROSS_MARK},
    {wxID_ANY, "", "", ToolKind::Separator, Mode::Worksheet, ""},
    {wxID_ANY, "", "", ToolKind::Spacer, Mode::Worksheet, ""},
    {caSqlGridPanel::ID_EXPAND, "expand", kExpandResultTab, ToolKind::Push, Mode::Worksheet, wxART_GO_UP},
};

wxBitmap ToolBitmap(const wxArtID& id)
{
    return wxArtProvider::GetBitmap(id, wxART_TOOLBAR, kToolSize);
}

wxString PropertyName(int column)
{
    return wxString::Format("C%d", column);
}

}  // namespace

// The panel is created before its children, and the controls exist before ShowQuery fills them. A
// null query gives an empty panel whose rows are not editable.
caSqlGridPanel::caSqlGridPanel(caQuery* query, wxWindow* parent, wxWindowID id, bool tableDataMode)
{
    Create(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel");
    CreateControls(tableDataMode);
    ShowQuery(query, query && query->IsUpdatable());
    Layout();
    // Bound after ShowQuery, so the values ShowQuery and FillRecordView put into the record view
    // are not echoed back into the grid.
    m_recordView->Bind(wxEVT_PG_CHANGED, &caSqlGridPanel::OnRecordValueChanged, this, ID_RECORD);
}

caSqlGridPanel::~caSqlGridPanel() = default;

void caSqlGridPanel::CreateControls(bool tableDataMode)
{
    m_sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(m_sizer);

    m_toolbar = new wxMenuToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                  wxTB_FLAT | wxTB_HORIZONTAL | wxBORDER_NONE, "panel");
    m_toolbar->SetToolBitmapSize(kToolSize);
    m_toolbar->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    // Skipping the other mode's tools is what makes Filter absent on worksheets and Expand absent
    // on table-data pages.
    const Mode skipped = tableDataMode ? Mode::Worksheet : Mode::TableData;
    for (const ToolDef& tool : kTools) {
        if (tool.mode == skipped)
            continue;
        switch (tool.kind) {
        case ToolKind::Push:
            m_toolbar->AddTool(tool.id, tool.label, ToolBitmap(tool.image), tool.help);
            break;
        case ToolKind::Check:
            m_toolbar->AddCheckTool(tool.id, tool.label, ToolBitmap(tool.image), wxNullBitmap, tool.help);
            break;
        case ToolKind::Menu:
            m_toolbar->AddMenuTool(tool.id, tool.label, ToolBitmap(tool.image), tool.help);
            break;
        case ToolKind::Separator:
            m_toolbar->AddSeparator();
            break;
        case ToolKind::Spacer:
            // An empty 100-pixel label that only adds space before the Expand tool.
            m_toolbar->AddControl(new wxStaticText(m_toolbar, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                                   wxSize(100, -1), 0, "staticText"));
            break;
        }
    }
    // Grid view is the starting view; IsRecordViewShown reads these check states.
    m_toolbar->ToggleTool(ID_VIEW_GRID, true);
    // Tools added to a wx toolbar appear only once Realize has been called.
    m_toolbar->Realize();
    m_sizer->Add(m_toolbar, 0, wxEXPAND, 0);

    // The record view starts hidden. As the sizer's second item, it sits below the place where
    // ShowQuery inserts the grid.
    m_recordView = new wxPropertyGrid(this, ID_RECORD, wxDefaultPosition, wxDefaultSize,
                                      wxBORDER_SUNKEN | wxPG_BOLD_MODIFIED | wxPG_SPLITTER_AUTO_CENTER,
                                      "wxPropertyGrid");
    m_recordView->Hide();
    m_sizer->Add(m_recordView, 1, wxEXPAND | wxALL, 5);
}

caQuery* caSqlGridPanel::GetQuery() const
{
    return m_table ? m_table->GetQuery() : nullptr;
}

void caSqlGridPanel::DestroyGrid()
{
    if (!m_grid)
        return;
    m_sizer->Detach(m_grid);
    // SetTable was called with ownership, so destroying the grid also frees the table. m_table
    // must be cleared as well, or it would dangle.
    m_grid->Destroy();  // with its table and the table's query
    m_grid = nullptr;
    m_table = nullptr;
}

void caSqlGridPanel::ShowQuery(caQuery* query, bool updatable)
{
    // The flag is stored even for a null query, so a later rerun keeps the caller's choice.
    m_updatable = updatable;
    if (query) {
        query->SetUpdatable(updatable);
        m_sql = query->GetSqlText();
        m_session = query->GetConnection();
        m_table = new caDataGridTable(query);
        m_grid = new caDataGrid(this, ID_GRID);
        // Index 1 places the grid between the toolbar (item 0) and the record view.
        m_sizer->Insert(1, m_grid, 1, wxEXPAND | wxALL, 5);
        m_grid->SetTable(m_table, true);
        m_table->SetEditable(updatable);
        GridEnableEditing(m_grid, updatable);
        // The query is run before BuildRecordView, which reads its columns from the table.
        m_grid->RunQuery();
        BuildRecordView();
    }
    // FindById guards the tools that the current mode left out.
    for (int id : {ID_EXPORT, ID_FIRST, ID_PREV, ID_NEXT, ID_LAST, ID_VIEW_GRID, ID_VIEW_RECORD, ID_AUTOFIX, ID_COMMIT,
                   ID_ROLLBACK, ID_RERUN, ID_FILTER, ID_EXPAND})
        if (m_toolbar->FindById(id))
            m_toolbar->EnableTool(id, true);
    // The row tools need both rows and permission to edit; Undo waits for the first change.
    EnableEditTools(query && updatable);
    m_toolbar->EnableTool(ID_UNDO, false);
}

void caSqlGridPanel::EnableEditTools(bool updatable)
{
    for (int id : {ID_INSERT, ID_DUPLICATE, ID_DELETE})
        m_toolbar->EnableTool(id, updatable);
}

void caSqlGridPanel::SetQuery(caQuery* query, bool updatable)
{
    DestroyGrid();
    ShowQuery(query, updatable);
    Layout();
}

void caSqlGridPanel::ExecuteQuery(const wxString& sql, bool updatable)
{
    // The session is taken before the grid is destroyed; it is the rows' session or else the
    // active connection.
    caConnection* session = Session();
    DestroyGrid();
    // The text and flag are stored before the attempt, so Rerun after a failure repeats the same
    // statement.
    m_sql = sql;
    m_updatable = updatable;
    std::unique_ptr<caQuery> query;
    try {
        if (!session)
            throw caConnection::exception("Not connected", 0);
        // The caQuery constructor may throw a connection error; the "Not connected" case is thrown
        // above so both take one path.
        query = std::make_unique<caQuery>(session, sql);
    } catch (const caConnection::exception& e) {
        // Rerun Query stays: the user may try again once the cause is gone.
        for (size_t i = 0; i < m_toolbar->GetToolsCount(); ++i)
            if (const wxToolBarToolBase* tool = m_toolbar->GetToolByPos(static_cast<int>(i)))
                if (tool->GetId() != ID_RERUN && !tool->IsSeparator())
                    m_toolbar->EnableTool(tool->GetId(), false);
        ReportError(e);
        Layout();
        return;
    }
    // From here the table and grid own the query, so it is released from the local pointer.
    ShowQuery(query.release(), updatable);
    Layout();
}

void caSqlGridPanel::SetExpandIcon(bool filterActive)
{
    // While a filter is active, the Filter tool shows a tick mark. On a worksheet, which has no
    // Filter tool, nothing happens.
    if (m_toolbar->FindById(ID_FILTER))
        m_toolbar->SetToolNormalBitmap(ID_FILTER, ToolBitmap(filterActive ? wxART_TICK_MARK : wxART_FIND));
}

caConnection* caSqlGridPanel::Session() const
{
    // Transactions and reruns belong to the session the rows came from.
    return m_session ? m_session : GetActiveConnection();
}

void caSqlGridPanel::ReportError(const wxString& message) const
{
    // The message is timestamped and filed under the session's display name, or under "General"
    // when there is no session.
    caConnection* session = Session();
    Output::AddMessage(Output::Error, TimeStamped(message),
                       session ? session->GetDisplayName() : wxString("General"));
}

// ---- record view

void caSqlGridPanel::BuildRecordView()
{
    // Cleared first, so a rebuild after a rerun does not add a second set of properties.
    m_recordView->Clear();
    if (!m_table)
        return;
    std::vector<caColumnInfo> columns = m_table->GetColumns();
    if (m_updatable && !columns.empty())
        columns.pop_back();  // the ROWID
    for (size_t i = 0; i < columns.size(); ++i) {
        const caColumnInfo& column = columns[i];
        // Numbers stay exact decimal texts; the validator keeps out what no number has.
        auto* property = new wxStringProperty(column.name, PropertyName(static_cast<int>(i)));
        m_recordView->Append(property);
        if (column.numeric)
            property->SetValidator(wxTextValidator(wxFILTER_NUMERIC));
        // A non-editable result makes every property read-only; an editable one still keeps blob
        // columns read-only.
        if (!m_updatable || column.typeText == "blob")
            m_recordView->SetPropertyReadOnly(property, true);
    }
}

void caSqlGridPanel::FillRecordView(int row)
{
    // Resetting the modified marks means bold shows only the edits made since this fill. For an
    // invalid row the old values stay.
    m_recordView->ClearModifiedStatus();
    if (!m_grid || row < 0 || row >= m_grid->GetNumberRows())
        return;
    // Columns without a property are skipped. Example: an editable result with 4 grid columns has
    // C0 to C2, and the ROWID in column 3 is left out.
    for (int column = 0; column < m_grid->GetNumberCols(); ++column)
        if (m_recordView->GetPropertyByName(PropertyName(column)))
            m_recordView->SetPropertyValueString(PropertyName(column), m_grid->GetCellValue(row, column));
}

bool caSqlGridPanel::IsRecordViewShown() const
{
    // The view's state lives in the check tools; this function keeps no flag of its own.
    return m_toolbar->GetToolState(ID_VIEW_RECORD);
}

void caSqlGridPanel::OnRecordValueChanged(wxPropertyGridEvent& event)
{
    const wxString name = event.GetPropertyName();
    long column = -1;
    // The column comes from the property name: "C2" gives "2", so column 2.
    if (!m_updatable || !m_grid || !name.Mid(1).ToLong(&column))
        return;
    const int row = m_grid->GetGridCursorRow();
    // A negative cursor row means there is no current row to write into.
    if (row < 0 || column >= m_grid->GetNumberCols())
        return;
    // The edit goes into the grid cell of the current row, which makes the Undo tool available.
    m_grid->SetCellValue(row, static_cast<int>(column), event.GetProperty()->GetValueAsString());
    m_toolbar->EnableTool(ID_UNDO, true);
}

void caSqlGridPanel::ShowGridView()
{
    m_toolbar->ToggleTool(ID_VIEW_GRID, true);
    m_toolbar->ToggleTool(ID_VIEW_RECORD, false);
    m_recordView->Hide();
    if (m_grid)
        m_grid->Show();
    Layout();
}

void caSqlGridPanel::OnViewMode(wxCommandEvent& event)
{
    if (event.GetId() == ID_VIEW_GRID) {
        ShowGridView();
        return;
    }
    m_toolbar->ToggleTool(ID_VIEW_GRID, false);
    m_toolbar->ToggleTool(ID_VIEW_RECORD, true);
    m_recordView->Show();
    if (m_grid) {
        m_grid->Hide();
        // The form shows the row under the grid cursor; an invalid cursor leaves the old values
        // there.
        FillRecordView(m_grid->GetGridCursorRow());
    }
    Layout();
}

// ---- moving

bool caSqlGridPanel::SavePendingRow()
{
    // With no table there is nothing to save. A failed save returns false, and the callers then do
    // not move.
    return !m_table || m_table->SaveRow();
}

void caSqlGridPanel::MoveCursorTo(int row)
{
    // Out-of-range rows are ignored; the cursor always lands in column 0.
    if (row < 0 || row >= m_grid->GetNumberRows())
        return;
    m_grid->SetGridCursor(row, 0);
    m_grid->MakeCellVisible(row, 0);
}

void caSqlGridPanel::EnableBackward(bool enable)
{
    m_toolbar->EnableTool(ID_FIRST, enable);
    m_toolbar->EnableTool(ID_PREV, enable);
}

void caSqlGridPanel::EnableForward(bool enable)
{
    m_toolbar->EnableTool(ID_NEXT, enable);
    m_toolbar->EnableTool(ID_LAST, enable);
}

void caSqlGridPanel::OnFirst(wxCommandEvent&)
{
    if (!m_grid || !SavePendingRow())
        return;
    MoveCursorTo(0);
    EnableBackward(false);
    EnableForward(true);
    m_toolbar->EnableTool(ID_UNDO, false);
}

void caSqlGridPanel::OnPrevious(wxCommandEvent&)
{
    if (!m_grid || !SavePendingRow())
        return;
    int row = m_grid->GetGridCursorRow();
    EnableForward(true);
    // From row 1 the cursor moves to 0 and First and Prev are disabled; at row 0 it stays, with
    // them disabled.
    if (row > 0)
        --row;
    if (row <= 0)
        EnableBackward(false);
    m_toolbar->EnableTool(ID_UNDO, false);
    MoveCursorTo(row);
}

void caSqlGridPanel::OnNext(wxCommandEvent&)
{
    if (!m_grid || !SavePendingRow())
        return;
    const int row = m_grid->GetGridCursorRow();
    EnableBackward(true);
    // The count covers only the rows fetched so far. At the last of them, Next and Last are
    // disabled and the cursor stays where it is.
    if (row + 1 >= m_grid->GetNumberRows()) {
        EnableForward(false);
        return;
    }
    m_toolbar->EnableTool(ID_UNDO, false);
    MoveCursorTo(row + 1);
}

void caSqlGridPanel::OnLast(wxCommandEvent&)
{
    if (!m_grid || !SavePendingRow())
        return;
    // Every remaining row is fetched first, so the last row of the whole result is reached.
    // Example: with 50 of 300 rows fetched, the cursor goes to row 299.
    m_table->SetFetchAll(true);
    m_table->FetchAll();
    MoveCursorTo(m_grid->GetNumberRows() - 1);
    EnableBackward(true);
    EnableForward(false);
    m_toolbar->EnableTool(ID_UNDO, false);
}

// ---- editing

void caSqlGridPanel::OnInsertRow(wxCommandEvent&)
{
    if (!m_grid || !SavePendingRow())
        return;
    // With no cursor (-1), the new row goes to the top.
    m_grid->InsertRows(std::max(m_grid->GetGridCursorRow(), 0), 1);
    if (IsRecordViewShown())
        FillRecordView(m_grid->GetGridCursorRow());
}

void caSqlGridPanel::OnDuplicateRow(wxCommandEvent&)
{
    if (!m_grid)
        return;
    const int row = m_grid->GetGridCursorRow();
    // With no current row, an empty row is added at the top instead, and Undo is left as it was.
    if (row < 0) {
        m_grid->InsertRows(0, 1);
        return;
    }
    m_grid->DuplicateRow(row, 1);
    m_toolbar->EnableTool(ID_UNDO, true);
}

void caSqlGridPanel::OnDeleteRow(wxCommandEvent&)
{
    // A delete does not save the pending row first, and it needs a current row.
    if (m_grid && m_grid->GetGridCursorRow() >= 0)
        m_grid->DeleteRows(m_grid->GetGridCursorRow(), 1);
}

void caSqlGridPanel::OnUndoFieldEdit(wxCommandEvent&)
{
    if (!m_table)
        return;
    // Only the pending changes of the current row are dropped. m_grid exists whenever m_table
    // does, since both are set and cleared together.
    m_table->CancelRowChanges();
    if (IsRecordViewShown())
        FillRecordView(m_grid->GetGridCursorRow());
    m_toolbar->EnableTool(ID_UNDO, false);
}

void caSqlGridPanel::OnCellChanged(wxGridEvent&)
{
    m_toolbar->EnableTool(ID_UNDO, true);
}

// ---- columns

void caSqlGridPanel::OnAutoFixMenu(wxCommandEvent& event)
{
    // The drop-down event carries its menu as client data. The menu is filled only while empty, so
    // opening it again does not add the items twice.
    auto* menu = static_cast<wxMenu*>(event.GetClientData());
    if (menu && menu->GetMenuItemCount() == 0) {
        menu->Append(ID_FIT_DATA, "Format By Col And Data");
        menu->Append(ID_FIT_LABELS, "Format By Col Only");
    }
}

void caSqlGridPanel::OnAutoSizeColumns(wxCommandEvent&)
{
    wxBusyCursor busy;
    // Passing false sizes the columns to their contents without making those widths their
    // minimums.
    if (m_grid)
        m_grid->AutoSizeColumns(false);
}

void caSqlGridPanel::OnFitColumnsToLabels(wxCommandEvent&)
{
    wxBusyCursor busy;
    if (m_grid)
        m_grid->FitColumnsToLabels();
}

// ---- transactions, rerun, status

void caSqlGridPanel::EndTransaction(bool commit)
{
    caConnection* session = Session();
    // With no session, nothing is sent. A failing commit or rollback is reported in the output,
    // not thrown.
    if (!session)
        return;
    try {
        if (commit)
            session->commit();
        else
            session->rollback();
    } catch (const caConnection::exception& e) {
        ReportError(e);
    }
}

void caSqlGridPanel::OnCommit(wxCommandEvent&)
{
    // The pending row is saved before committing; if it cannot be saved, there is no commit.
    if (SavePendingRow())
        EndTransaction(true);
}

void caSqlGridPanel::OnRollback(wxCommandEvent&)
{
    EndTransaction(false);
}

void caSqlGridPanel::OnRerunQuery(wxCommandEvent&)
{
    // The text of an editable result already holds its ROWID column.
    const wxString sql = m_sql;
    const bool updatable = m_updatable;
    // A rerun always comes back in grid view, with a new grid and a rebuilt record view.
    ShowGridView();
    ExecuteQuery(sql, updatable);
}

wxString caSqlGridPanel::RowStatus(int row) const
{
    const int rows = m_grid ? m_grid->GetNumberRows() : 0;
    // Only row 0 with no rows gives the empty message. Otherwise the row is shown counting from 1:
    // row 4 of 50, with more to fetch, gives "Row 5 of 50(partial)".
    if (row == 0 && rows == 0)
        return "No rows returned.";
    wxString text = wxString::Format("Row %d of %d", row + 1, rows);
    if (m_table && m_table->CanFetchMore())
        text << "(partial)";
    return text;
}

void caSqlGridPanel::PostRowStatus(int row)
{
    wxCommandEvent status(caEVT_GRID_STATUS, GetId());
    status.SetEventObject(this);
    status.SetString(RowStatus(row));
    status.SetInt(m_table && m_table->IsEditable() ? 1 : 0);
    // The status is posted, so it reaches the holder after this handler returns. The int tells
    // whether the rows may be edited.
    wxPostEvent(this, status);
}

void caSqlGridPanel::OnCellSelected(wxGridEvent& event)
{
    if (IsRecordViewShown())
        FillRecordView(event.GetRow());
    PostRowStatus(event.GetRow());
    // Skip lets the grid go on with its own handling of the selection.
    event.Skip();
}

void caSqlGridPanel::OnRowsFetched(wxCommandEvent& event)
{
    // The status is refreshed after a fetch because the row count, and whether it is partial, may
    // have changed.
    PostRowStatus(m_grid ? m_grid->GetGridCursorRow() : -1);
    event.Skip();
}

// ---- page events

void caSqlGridPanel::OnDataFilter(wxCommandEvent&)
{
    wxCommandEvent filter(caEVT_DATA_FILTER, GetId());
    filter.SetEventObject(this);
    // Processed at once and passed up to the parent windows, so the filter applies before the
    // panel returns to grid view.
    ProcessWindowEvent(filter);
    ShowGridView();
}

void caSqlGridPanel::OnExpandResultTab(wxCommandEvent&)
{
    const wxString help = m_toolbar->GetToolShortHelp(ID_EXPAND);
    wxCommandEvent expand(caEVT_EXPAND_RESULT, GetId());
    expand.SetEventObject(this);
    expand.SetString(help);
    ProcessWindowEvent(expand);
    // The event carries the help text from before the click. After "Expand Result Tab", the tool
    // turns into a down arrow labelled "Shrink Result Tab", and the reverse.
    const bool expanding = help == kExpandResultTab;
    m_toolbar->SetToolNormalBitmap(ID_EXPAND, ToolBitmap(expanding ? wxART_GO_DOWN : wxART_GO_UP));
    m_toolbar->SetToolShortHelp(ID_EXPAND, expanding ? kShrinkResultTab : kExpandResultTab);
}

void caSqlGridPanel::Export(wxCommandEvent&)
{
    const caResultExport::Dialog& dialog = caResultExport::GetDialog();
    if (!dialog) {
        caPageKinds::ReportUnavailable("The export dialog");
        return;
    }
    caMainServices* services = GetMainServices();
    // Message boxes and the dialog are parented to the main frame when there is one, and to this
    // panel otherwise.
    wxWindow* parent = services && services->GetFrame() ? static_cast<wxWindow*>(services->GetFrame()) : this;
    const std::optional<caExportChoice> choice = dialog(parent);
    if (!choice)
        return;
    wxBusyCursor busy;
    wxCommandEvent last(wxEVT_MENU, ID_LAST);
    last.SetEventObject(this);
    // Sent through the panel's own handler so OnLast fetches every row before export, and a
    // pending row edit is saved first.
    GetEventHandler()->ProcessEvent(last);
    caResultExport::Run(parent, caGridExportRows(m_grid, m_table), *choice);
}
