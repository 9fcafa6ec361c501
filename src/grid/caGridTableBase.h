// Table base of the program's grids: the toolkit's table plus the state of the row being edited.
#pragma once
#include <wx/grid.h>

// The grid's row-label drawing asks these about its cursor row, the row the table is editing,
// to flag a new row ("n*") or a row with unsaved changes (the pencil). Tables that edit a data
// source row by row override them; every other table answers false.
class caGridTableBase : public wxGridTableBase {
public:
    caGridTableBase() = default;
    ~caGridTableBase() override;

    // The row being edited holds changes not yet written to the data source.
    virtual bool IsRowModified() const;
    // The row being edited is new and does not exist in the data source yet.
    virtual bool IsRowInserted() const;
};
