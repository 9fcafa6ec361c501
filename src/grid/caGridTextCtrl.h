// The text control of the result grid's text editor. A double click inside it reaches the grid
// as a double click on the cell being edited, so the grid's double-click handlers also serve
// a cell that is open for editing.
#pragma once
#include <wx/textctrl.h>

class wxGrid;

class caGridTextCtrl : public wxTextCtrl {
public:
    caGridTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value = wxEmptyString,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = 0, const wxValidator& validator = wxDefaultValidator,
                   const wxString& name = wxASCII_STR(wxTextCtrlNameStr));

    // The cell the next double click is reported for; the editor sets it before every edit.
    void SetCell(int row, int col, wxGrid* grid);

private:
    void OnLeftDClick(wxMouseEvent& event);

    int m_row = -1;
    int m_col = -1;
    wxGrid* m_grid = nullptr;  // the grid owns the editor that owns this control

    wxDECLARE_EVENT_TABLE();
};
