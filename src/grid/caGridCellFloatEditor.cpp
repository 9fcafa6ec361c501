/*
 * Decimal editor that keeps the toolkit float editor's text control. Start text, comparison and
 * writing go through caNumberEdit with Read as its reader, so a value never passes through a
 * double.
 */
#include "grid/caGridCellFloatEditor.h"

#include <wx/intl.h>
#include <wx/valtext.h>

caGridCellFloatEditor::caGridCellFloatEditor(int width, int precision)
    : wxGridCellFloatEditor(width, precision)
{
}

// The decimal point of the user's locale is read as well as ".".
bool caGridCellFloatEditor::Read(const wxString& text, wxString& exact)
{
    // A locale whose point is not exactly one character falls back to ".". With "," as the point,
    // both "1,5" and "1.5" read as "1.5".
    const wxString point = wxLocale::GetInfo(wxLOCALE_DECIMAL_POINT, wxLOCALE_CAT_NUMBER);
    return caNumberText::ReadDecimal(text, exact, point.length() == 1 ? point[0] : wxUniChar('.'));
}

void caGridCellFloatEditor::Create(wxWindow* parent, wxWindowID id, wxEvtHandler* evtHandler)
{
    // The filter only limits which characters can be typed; Read checks the value itself in
    // EndEdit.
    SetValidator(wxTextValidator(wxFILTER_NUMERIC));
    DoCreate(parent, id, evtHandler);
}

void caGridCellFloatEditor::BeginEdit(int row, int col, wxGrid* grid)
{
    DoBeginEdit(m_edit.Begin(grid, row, col));
}

bool caGridCellFloatEditor::EndEdit(int row, int col, const wxGrid* grid, const wxString& oldval,
                                    wxString* newval)
{
    return m_edit.End(Text()->GetValue(), newval);
}

void caGridCellFloatEditor::ApplyEdit(int row, int col, wxGrid* grid)
{
    m_edit.Apply(grid, row, col);
}

void caGridCellFloatEditor::Reset()
{
    DoReset(m_edit.StartValue());
}
