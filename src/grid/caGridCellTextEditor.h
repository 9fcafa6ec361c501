// The result grid's editor of character and other plain cells. The text is limited to the
// column's size; emptying the cell writes NULL; a column that cannot be typed in place (a LOB,
// LONG, cursor or object) shows its text read-only and is never written.
#pragma once
#include "grid/caGridCellEditorsTable.h"

#include <wx/grid.h>

class caGridTextCtrl;

class caGridCellTextEditor : public wxGridCellTextEditor {
public:
    caGridCellTextEditor() = default;

    void Create(wxWindow* parent, wxWindowID id, wxEvtHandler* evtHandler) override;
    void BeginEdit(int row, int col, wxGrid* grid) override;
    bool EndEdit(int row, int col, const wxGrid* grid, const wxString& oldval,
                 wxString* newval) override;
    void ApplyEdit(int row, int col, wxGrid* grid) override;
    void Reset() override;
    // A Return the grid leaves alone (Ctrl+Return) goes on to the control; the toolkit's text
    // editor would put a line feed into the one-line text on this platform.
    void HandleReturn(wxKeyEvent& event) override { event.Skip(); }
    // "" or a decimal count: the length limit for tables that describe no columns.
    void SetParameters(const wxString& params) override;
    // The limit is not copied.
    wxGridCellEditor* Clone() const override { return new caGridCellTextEditor(); }

private:
    caGridTextCtrl* TextCtrl() const;

    unsigned m_maxChars = 0;
    wxString m_startValue;
    wxString m_newValue;
    caCellColumn m_column;
    bool m_writable = true;
};
