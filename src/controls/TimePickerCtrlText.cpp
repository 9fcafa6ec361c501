#include "controls/TimePickerCtrlText.h"

#include "controls/TimePickerCtrl.h"

wxBEGIN_EVENT_TABLE(TimePickerCtrlText, wxTextCtrl)
    EVT_CHAR(TimePickerCtrlText::OnChar)
    EVT_MOUSE_EVENTS(TimePickerCtrlText::OnMouse)
    EVT_TEXT(wxID_ANY, TimePickerCtrlText::OnText)
wxEND_EVENT_TABLE()

TimePickerCtrlText::TimePickerCtrlText(TimePickerCtrl* owner, wxWindow* parent, const wxString& text)
    : wxTextCtrl(parent, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                 "text"),
      m_owner(owner)
{
}

void TimePickerCtrlText::OnChar(wxKeyEvent& event)
{
    m_owner->HandleTextChar(event);
}

void TimePickerCtrlText::OnMouse(wxMouseEvent& event)
{
    // Only a press of the left button picks a field; every other mouse event is dropped, so
    // the native control never selects or edits by itself.
    if (event.GetEventType() == wxEVT_LEFT_DOWN)
        m_owner->HandleTextLeftDown(event);
}

void TimePickerCtrlText::OnText(wxCommandEvent& event)
{
    m_owner->HandleTextChanged();
    event.Skip();
}
