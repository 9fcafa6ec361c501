/*
 * Forwards each spin step to the owning picker, which sets its current field.
 */
#include "controls/TimePickerCtrlButton.h"

#include "controls/TimePickerCtrl.h"

wxBEGIN_EVENT_TABLE(TimePickerCtrlButton, wxSpinButton)
    EVT_SPIN(wxID_ANY, TimePickerCtrlButton::OnSpin)
wxEND_EVENT_TABLE()

TimePickerCtrlButton::TimePickerCtrlButton(TimePickerCtrl* owner, wxWindow* parent, long style)
    : wxSpinButton(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, style | wxSP_VERTICAL,
                   "wxSpinButton"),
      m_owner(owner)
{
}

void TimePickerCtrlButton::OnSpin(wxSpinEvent& event)
{
    // The position lies in the current field's range, because PrepareSpin set that range.
    m_owner->HandleSpin(event.GetPosition());
    event.Skip();
}
