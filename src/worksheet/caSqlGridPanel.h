// One query result in the editable result grid, with a toolbar to move through the rows,
// edit them, switch to a single-record view, size the columns, export, commit or roll back
// and run the query again. A worksheet opens one page per query of a run ("Result%d"); the
// table editor's data page keeps one page and feeds it queries.
#pragma once
#include "worksheet/caSqlGridEvents.h"

#include <wx/panel.h>

class caDataGrid;
class caDataGridTable;
class caQuery;
class caConnection;
class wxGridEvent;
class wxMenuToolBar;
class wxPropertyGrid;
class wxPropertyGridEvent;

class caSqlGridPanel : public wxPanel {
public:
    enum {
        ID_GRID = 6000,
        ID_RECORD = 6001,
        ID_EXPORT = 6002,
        ID_FILTER = 6003,
        ID_FIRST = 6004,
        ID_PREV = 6005,
        ID_NEXT = 6006,
        ID_LAST = 6007,
        ID_INSERT = 6008,
        ID_DELETE = 6009,
        ID_UNDO = 6010,
        ID_VIEW_GRID = 6011,
        ID_VIEW_RECORD = 6012,
        ID_DUPLICATE = 6013,
        ID_AUTOFIX = 6014,
        ID_FIT_DATA = 6015,
        ID_FIT_LABELS = 6016,
        ID_RERUN = 6017,
        ID_COMMIT = 6019,
        ID_ROLLBACK = 6020,
        ID_EXPAND = 6021,
    };

    caSqlGridPanel() = default;
    // Takes over the executed query (or none). tableDataMode: the table editor's page, with
    // the Data Filter tool instead of Expand Result Tab.
    caSqlGridPanel(caQuery* query, wxWindow* parent, wxWindowID id, bool tableDataMode);
    ~caSqlGridPanel() override;

    // Runs the text as a new query (on the session of the page's query, else on the active
    // session) and shows it; a failure disables every tool but Rerun Query and is reported.
    void ExecuteQuery(const wxString& sql, bool updatable);
    // Shows a query the caller has run; the page takes it over.
    void SetQuery(caQuery* query, bool updatable);
    // The Data Filter tool shows whether a filter is active.
    void SetExpandIcon(bool filterActive);

    caDataGrid* GetGrid() const { return m_grid; }
    caDataGridTable* GetTable() const { return m_table; }
    wxPropertyGrid* GetRecordView() const { return m_recordView; }
    wxMenuToolBar* GetToolBar() const { return m_toolbar; }
    caQuery* GetQuery() const;
    bool IsUpdatable() const { return m_updatable; }
    // The row status as the page reports it ("Row %d of %d", "No rows returned.").
    wxString RowStatus(int row) const;

private:
    void CreateControls(bool tableDataMode);
    // A new grid and table on the query; false without a query.
    void ShowQuery(caQuery* query, bool updatable);
    void DestroyGrid();
    void BuildRecordView();
    void FillRecordView(int row);
    bool IsRecordViewShown() const;
    void ShowGridView();
    void EnableEditTools(bool updatable);
    bool SavePendingRow();
    void MoveCursorTo(int row);
    // First and Prev; Next and Last.
    void EnableBackward(bool enable);
    void EnableForward(bool enable);
    void PostRowStatus(int row);
    caConnection* Session() const;
    void ReportError(const wxString& message) const;
    void EndTransaction(bool commit);

    void Export(wxCommandEvent& event);
    void OnDataFilter(wxCommandEvent& event);
    void OnExpandResultTab(wxCommandEvent& event);
    void OnFirst(wxCommandEvent& event);
    void OnPrevious(wxCommandEvent& event);
    void OnNext(wxCommandEvent& event);
    void OnLast(wxCommandEvent& event);
    void OnInsertRow(wxCommandEvent& event);
    void OnDeleteRow(wxCommandEvent& event);
    void OnDuplicateRow(wxCommandEvent& event);
    void OnUndoFieldEdit(wxCommandEvent& event);
    void OnViewMode(wxCommandEvent& event);
    void OnCommit(wxCommandEvent& event);
    void OnRollback(wxCommandEvent& event);
    void OnAutoFixMenu(wxCommandEvent& event);
    void OnAutoSizeColumns(wxCommandEvent& event);
    void OnFitColumnsToLabels(wxCommandEvent& event);
    void OnRerunQuery(wxCommandEvent& event);
    void OnCellSelected(wxGridEvent& event);
    void OnRowsFetched(wxCommandEvent& event);
    void OnCellChanged(wxGridEvent& event);
    void OnRecordValueChanged(wxPropertyGridEvent& event);

    caDataGrid* m_grid = nullptr;
    caDataGridTable* m_table = nullptr;  // owned by the grid; it owns the query
    wxPropertyGrid* m_recordView = nullptr;
    wxMenuToolBar* m_toolbar = nullptr;
    wxBoxSizer* m_sizer = nullptr;
    // The statement shown, kept for Rerun Query also after it failed.
    wxString m_sql;
    bool m_updatable = false;
    caConnection* m_session = nullptr;

    wxDECLARE_DYNAMIC_CLASS(caSqlGridPanel);
    wxDECLARE_EVENT_TABLE();
};
