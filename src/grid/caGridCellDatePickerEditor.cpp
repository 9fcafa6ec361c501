#include "grid/caGridCellDatePickerEditor.h"

#include "app/services/OutputMessages.h"
#include "app/services/TimeStamp.h"
#include "app/services/caOptions.h"
#include "grid/DatePickerComboPopup.h"

#include <wx/combo.h>

wxComboCtrl* caGridCellDatePickerEditor::Combo() const
{
    return static_cast<wxComboCtrl*>(m_control);
}

void caGridCellDatePickerEditor::Create(wxWindow* parent, wxWindowID id, wxEvtHandler* evtHandler)
{
    auto* combo = new wxComboCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                  wxNO_BORDER | wxTE_PROCESS_ENTER | wxTE_PROCESS_TAB |
                                      (m_allowOthers ? 0 : wxCB_READONLY),
                                  wxDefaultValidator, "comboBox");
    // The picker's time field needs the keyboard focus inside the popup.
    combo->UseAltPopupWindow(true);
    combo->SetPopupControl(new DatePickerComboPopup());
    m_control = combo;
    wxGridCellEditor::Create(parent, id, evtHandler);
    // Bound handlers run before the grid handler's own table, so the focus loss can be held
    // back from it.
    if (evtHandler)
        evtHandler->Bind(wxEVT_KILL_FOCUS, &caGridCellDatePickerEditor::OnKillFocus, this);
}

// As high as a combo control needs (centred on the cell), at least as wide as the cell.
void caGridCellDatePickerEditor::SetSize(const wxRect& rect)
{
    wxSize size = m_control->GetBestSize();
    size.x = std::max(size.x, rect.width);
    DoPositionEditor(size, rect);
}

void caGridCellDatePickerEditor::KeepOpenOnFocusLoss(bool keep)
{
    m_keepOpen = keep;
}

// The grid's handler would end the edit. The control still sees the event; the toolkit's
// handler class is not used here, as the toolkit does not export its type information.
void caGridCellDatePickerEditor::OnKillFocus(wxFocusEvent& event)
{
    if (!m_keepOpen || !m_control) {
        event.Skip();
        return;
    }
    static_cast<wxEvtHandler*>(m_control)->ProcessEventLocally(event);
    event.Skip(false);  // the control's own handler skips it on
}

void caGridCellDatePickerEditor::BeginEdit(int row, int col, wxGrid* grid)
{
    KeepOpenOnFocusLoss(true);
    m_column = caCellEditing::ColumnOf(grid, col);
    m_startValue = grid->GetTable()->GetValue(row, col);
    // Also without typing allowed: a combo showing nothing would end the edit with an empty
    // text, which writes NULL.
    Combo()->ChangeValue(m_startValue);
    Combo()->SetInsertionPointEnd();
    Combo()->SetInsertionPoint(0);
    Combo()->SetFocus();
}

bool caGridCellDatePickerEditor::EndEdit(int row, int col, const wxGrid* grid,
                                         const wxString& oldval, wxString* newval)
{
    KeepOpenOnFocusLoss(false);
    grid->GetGridWindow()->SetFocus();

    const wxString text = Combo()->GetValue();
    if (text == m_startValue)
        return false;

    bool changed = false;
    if (text.empty()) {
        m_newValue.clear();
        changed = caCellEditing::AcceptsNull(m_column);
    } else {
        const wxDateTime date = caOptions::ParseDateTime(text);
        if (date.IsValid()) {
            m_newValue = m_column.typeText == "date" ? caOptions::FormatDateTime(date) : text;
            changed = true;
        } else {
            Output::AddMessage(Output::Error, TimeStamped("Invalid Date."), "General");
        }
    }
    m_startValue.clear();
    Combo()->ChangeValue(m_startValue);
    grid->GetGridWindow()->Refresh();
    if (changed && newval)
        *newval = m_newValue;
    return changed;
}

void caGridCellDatePickerEditor::ApplyEdit(int row, int col, wxGrid* grid)
{
    caCellEditing::Write(grid, row, col, m_newValue);
}

void caGridCellDatePickerEditor::Reset()
{
    Combo()->ChangeValue(m_startValue);
    Combo()->SetInsertionPointEnd();
}

wxString caGridCellDatePickerEditor::GetValue() const
{
    return Combo()->GetValue();
}
