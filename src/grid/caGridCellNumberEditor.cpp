/*
 * Integer editor with two modes chosen by HasRange. Without a range it is a text control whose
 * text ReadInteger reads through caNumberEdit. With a range it is the toolkit's spin control,
 * whose int value is formatted as text and passed through the same caNumberEdit.
 */
#include "grid/caGridCellNumberEditor.h"

#include <wx/spinctrl.h>
#include <wx/valtext.h>

caGridCellNumberEditor::caGridCellNumberEditor(int min, int max) : wxGridCellNumberEditor(min, max)
{
}

void caGridCellNumberEditor::Create(wxWindow* parent, wxWindowID id, wxEvtHandler* evtHandler)
{
    if (HasRange()) {
        wxGridCellNumberEditor::Create(parent, id, evtHandler);
        return;
    }
    // Typing takes digits, signs and the exponent letters, never a decimal point.
    wxTextValidator validator(wxFILTER_NUMERIC | wxFILTER_EXCLUDE_CHAR_LIST);
    validator.SetCharExcludes(".");
    SetValidator(validator);
    DoCreate(parent, id, evtHandler);
}

void caGridCellNumberEditor::BeginEdit(int row, int col, wxGrid* grid)
{
    const wxString& start = m_edit.Begin(grid, row, col);
    if (!HasRange()) {
        DoBeginEdit(start);
        return;
    }
    long value = 0;
    // A start text that is empty, not a number, or outside int range leaves the spin control
    // showing its earlier value.
    if (start.ToLong(&value) && value >= INT_MIN && value <= INT_MAX)
        Spin()->SetValue(static_cast<int>(value));
    // The value actually shown is recorded, so EndEdit compares against what the user saw rather
    // than the cell's text.
    m_spinStart = Spin()->GetValue();
    Spin()->SetFocus();
}

bool caGridCellNumberEditor::EndEdit(int row, int col, const wxGrid* grid, const wxString& oldval,
                                     wxString* newval)
{
    if (!HasRange())
        return m_edit.End(Text()->GetValue(), newval);
    // A NULL cell shows the spin control's last value; only a change of it writes.
    const int value = Spin()->GetValue();
    // A NULL cell showing 5 and left at 5 writes nothing; changed to 7, End reads "7" against the
    // start's canonical form.
    return value != m_spinStart && m_edit.End(wxString::Format("%d", value), newval);
}

void caGridCellNumberEditor::ApplyEdit(int row, int col, wxGrid* grid)
{
    m_edit.Apply(grid, row, col);
}

void caGridCellNumberEditor::Reset()
{
    if (HasRange())
        Spin()->SetValue(m_spinStart);
    else
        DoReset(m_edit.StartValue());
}
