/*
 * Adapts a wxGrid and its caDataGridTable to caExportRows: counts, labels and alignment come from
 * the grid, while cell text, null state and SQL literals come from the table.
 */
#include "worksheet/caGridExportRows.h"

#include "grid/caDataGridTable.h"

#include <wx/grid.h>

int caGridExportRows::GetColumnCount() const
{
    // Zero when either pointer is null, so an export loop over a failed query makes no cell calls.
    return m_grid && m_table ? m_grid->GetNumberCols() : 0;
}

wxString caGridExportRows::GetColumnName(int column) const
{
    return m_grid->GetColLabelValue(column);
}

int caGridExportRows::GetRowCount() const
{
    return m_grid && m_table ? m_grid->GetNumberRows() : 0;
}

wxString caGridExportRows::GetCellText(int row, int column) const
{
    return m_table->GetCellText(row, column);
}

bool caGridExportRows::IsCellNull(int row, int column) const
{
    return m_table->IsCellNull(row, column);
}

wxString caGridExportRows::GetCellSqlLiteral(int row, int column) const
{
    return m_table->GetCellSqlLiteral(row, column);
}

bool caGridExportRows::IsRightAligned(int row, int column) const
{
    // Set before the call; only a right horizontal alignment gives true.
    int horizontal = wxALIGN_LEFT;
    int vertical = wxALIGN_CENTRE;
    m_grid->GetCellAlignment(row, column, &horizontal, &vertical);
    return horizontal == wxALIGN_RIGHT;
}

wxString caGridExportRows::GetTableName() const
{
    return m_table ? m_table->GetTableName() : wxString();
}
