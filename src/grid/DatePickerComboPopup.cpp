#include "grid/DatePickerComboPopup.h"

#include "app/services/caOptions.h"

#include <wx/calctrl.h>

wxBEGIN_EVENT_TABLE(DatePickerComboPopup, DatePickerCtrl)
    EVT_CHAR_HOOK(DatePickerComboPopup::OnCharHook)
    EVT_DATEPICKER_SELECTED(DatePickerComboPopup::OnSelected)
wxEND_EVENT_TABLE()

bool DatePickerComboPopup::Create(wxWindow* parent)
{
    return DatePickerCtrl::Create(parent, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                  wxDefaultSize, 0, wxDefaultDateTime, "TimePickerCtrl");
}

void DatePickerComboPopup::OnPopup()
{
    if (GetCalendar())
        GetCalendar()->SetFocus();
}

void DatePickerComboPopup::SetStringValue(const wxString& value)
{
    m_value = value;
    if (GetCalendar())
        SetValue(caOptions::ParseDateTime(value));
}

// The picker's own layout decides; it differs with the platform's calendar.
wxSize DatePickerComboPopup::GetAdjustedSize(int minWidth, int prefHeight, int maxHeight)
{
    return GetBestSize();
}

// Escape from any part of the picker (the calendar has the focus) closes the popup.
void DatePickerComboPopup::OnCharHook(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_ESCAPE && IsCreated() && GetComboCtrl())
        Dismiss();
    event.Skip();
}

void DatePickerComboPopup::OnSelected(DatePickerEvent& event)
{
    m_value = caOptions::FormatDateTime(GetValue());
    if (GetComboCtrl())
        Dismiss();
}
