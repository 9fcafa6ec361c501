// The result grid's editor of integer cells. The value travels as exact decimal text: a
// NUMBER(38) keeps all its digits, and -2147483648 is a number like any other. An empty text
// writes NULL; a text that is no integer changes nothing. With a range (parameters "min,max")
// it is the toolkit's spin control instead of a text.
#pragma once
#include "grid/caGridCellEditorsNumberText.h"

#include <wx/grid.h>

class caGridCellNumberEditor : public wxGridCellNumberEditor {
public:
    explicit caGridCellNumberEditor(int min = -1, int max = -1);

    void Create(wxWindow* parent, wxWindowID id, wxEvtHandler* evtHandler) override;
    void BeginEdit(int row, int col, wxGrid* grid) override;
    bool EndEdit(int row, int col, const wxGrid* grid, const wxString& oldval,
                 wxString* newval) override;
    void ApplyEdit(int row, int col, wxGrid* grid) override;
    void Reset() override;
    wxGridCellEditor* Clone() const override { return new caGridCellNumberEditor(*this); }

private:
    caNumberEdit m_edit{caNumberText::ReadInteger};
    int m_spinStart = 0;  // with a range: what the spin control showed when the edit began
};
