// The grid that shows a query result held by a caDataGridTable: it reads further rows while
// the program is idle, saves the pending change of a row before the cursor leaves it, undoes it
// with Escape, edits a cell on a single click, copies cells and column names, counts the
// query's rows on the server and fits its columns to their labels.
#pragma once
#include "grid/caGrid.h"

class caDataGridTable;

class caDataGrid : public caGrid {
public:
    // The context menu's commands.
    enum { ID_COPY_DATA = 0, ID_COPY_COLUMN_NAME = 1, ID_COUNT_ROWS = 2 };

    caDataGrid(wxWindow* parent, wxWindowID id);
    ~caDataGrid() override;

    // Reads the first rows of the bound result table and, while it has more, reads on in
    // idle time: batches of about 100 milliseconds up to the rows the grid has shown.
    void RunQuery();
    // The table stores the pending change of the row; false keeps the cursor there.
    bool ValidateRow(int row) override;
    // Closes the cell editor (keeping its value) and copies row pos as a new row.
    bool DuplicateRow(int pos, int numRows = 1);
    // The selected cells as lines of tab-separated texts, each ended by CR LF; without a
    // selection the cursor cell's text.
    void CopySelectedCells();
    // Puts the text on the clipboard; a failure is shown over parent and gives false.
    static bool CopyTextToClipboard(const wxString& text, wxWindow* parent);
    void FitColumnsToLabels();

    // The bound table when it is a result table, else null.
    caDataGridTable* GetDataTable() const;
    // Rows are still being read in idle time.
    bool IsFetchingInIdle() const { return m_idleFetch; }

private:
    void AdjustRowAndLabelSizes();
    void ShowContextMenu(const wxPoint& pos);
    void StopIdleFetch();

    void OnContextMenu(wxContextMenuEvent& event);
    void OnCellRightClick(wxGridEvent& event);
    void OnLabelRightClick(wxGridEvent& event);
    void OnCopyData(wxCommandEvent& event);
    void OnCopyColumnName(wxCommandEvent& event);
    void OnCountRows(wxCommandEvent& event);
    void OnUpdateCopyColumnName(wxUpdateUIEvent& event);
    void OnCellLeftClick(wxGridEvent& event);
    void OnLabelLeftClick(wxGridEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnIdleFetch(wxIdleEvent& event);

    bool m_idleFetch = false;

    wxDECLARE_CLASS(caDataGrid);
    wxDECLARE_EVENT_TABLE();
};

// Turns editing of a grid's cells on or off.
void GridEnableEditing(wxGrid* grid, bool enable);
