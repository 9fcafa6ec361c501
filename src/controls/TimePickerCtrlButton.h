// The spin part of the time picker: each step sets the picker's current field.
#pragma once
#include <wx/spinbutt.h>

class TimePickerCtrl;

class TimePickerCtrlButton : public wxSpinButton {
public:
    TimePickerCtrlButton(TimePickerCtrl* owner, wxWindow* parent, long style);

private:
    void OnSpin(wxSpinEvent& event);

    TimePickerCtrl* m_owner;  // destroys this part before it goes

    wxDECLARE_EVENT_TABLE();
};
