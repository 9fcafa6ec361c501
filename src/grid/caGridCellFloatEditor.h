// The result grid's editor of decimal cells. The value travels as exact decimal text: the cell
// shows every digit it holds (0.1 opens as 0.1) and a typed number reaches the table digit for
// digit, in plain notation (1.5e3 is written as 1500). An equal number in another spelling
// (0.10 for 0.1) is no change. An empty text writes NULL; a text that is no number changes
// nothing. Width and precision (parameters "width,precision") do not change the text.
#pragma once
#include "grid/caGridCellEditorsNumberText.h"

#include <wx/grid.h>

class caGridCellFloatEditor : public wxGridCellFloatEditor {
public:
    explicit caGridCellFloatEditor(int width = -1, int precision = -1);

    void Create(wxWindow* parent, wxWindowID id, wxEvtHandler* evtHandler) override;
    void BeginEdit(int row, int col, wxGrid* grid) override;
    bool EndEdit(int row, int col, const wxGrid* grid, const wxString& oldval,
                 wxString* newval) override;
    void ApplyEdit(int row, int col, wxGrid* grid) override;
    void Reset() override;
    wxGridCellEditor* Clone() const override { return new caGridCellFloatEditor(*this); }

private:
    static bool Read(const wxString& text, wxString& exact);

    caNumberEdit m_edit{&caGridCellFloatEditor::Read};
};
