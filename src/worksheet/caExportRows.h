// What the result export reads of a result page: its columns and rows as the grid shows them.
#pragma once
#include <wx/string.h>

class caExportRows {
public:
    virtual ~caExportRows() = default;

    virtual int GetColumnCount() const = 0;
    virtual wxString GetColumnName(int column) const = 0;
    virtual int GetRowCount() const = 0;
    // "[null]" for a cell that holds no value object, empty for a NULL value.
    virtual wxString GetCellText(int row, int column) const = 0;
    // True for a cell that holds no value object (a NULL value is a value object).
    virtual bool IsCellNull(int row, int column) const = 0;
    // The cell as an SQL literal: NULL, a bare number, a quoted text or TO_DATE(...).
    virtual wxString GetCellSqlLiteral(int row, int column) const = 0;
    // True when the grid aligns the cell to the right (numbers).
    virtual bool IsRightAligned(int row, int column) const = 0;
    // The table the query reads, for INSERT statements.
    virtual wxString GetTableName() const = 0;
};
