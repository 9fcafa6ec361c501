// A result grid's rows as the export reads them: the grid's visible columns and its rows,
// the cell texts and literals from the result table.
#pragma once
#include "worksheet/caExportRows.h"

class caDataGridTable;
class wxGrid;

class caGridExportRows : public caExportRows {
public:
    // Without a table (a query that failed) there is nothing to export.
    caGridExportRows(wxGrid* grid, caDataGridTable* table) : m_grid(grid), m_table(table) {}

    int GetColumnCount() const override;
    wxString GetColumnName(int column) const override;
    int GetRowCount() const override;
    wxString GetCellText(int row, int column) const override;
    bool IsCellNull(int row, int column) const override;
    wxString GetCellSqlLiteral(int row, int column) const override;
    bool IsRightAligned(int row, int column) const override;
    wxString GetTableName() const override;

private:
    wxGrid* m_grid;
    caDataGridTable* m_table;
};
