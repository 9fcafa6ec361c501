/*
 * Holds the cell being edited and, on a double click, raises a grid cell double-click event for
 * that cell on the grid's handler.
 */
#include "grid/caGridTextCtrl.h"

#include <wx/grid.h>

wxBEGIN_EVENT_TABLE(caGridTextCtrl, wxTextCtrl)
    EVT_LEFT_DCLICK(caGridTextCtrl::OnLeftDClick)
wxEND_EVENT_TABLE()

caGridTextCtrl::caGridTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value,
                               const wxPoint& pos, const wxSize& size, long style,
                               const wxValidator& validator, const wxString& name)
    : wxTextCtrl(parent, id, value, pos, size, style, validator, name)
{
}

void caGridTextCtrl::SetCell(int row, int col, wxGrid* grid)
{
    m_row = row;
    m_col = col;
    m_grid = grid;
}

void caGridTextCtrl::OnLeftDClick(wxMouseEvent& event)
{
    if (m_grid) {
        // The event is sent without a mouse position (-1, -1), so handlers have to go by its row
        // and column.
        wxGridEvent click(m_grid->GetId(), wxEVT_GRID_CELL_LEFT_DCLICK, m_grid, m_row, m_col, -1,
                          -1, true);
        m_grid->GetEventHandler()->ProcessEvent(click);
    }
    // Skipping lets the text control still handle the double click itself.
    event.Skip();
}
