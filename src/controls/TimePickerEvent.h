// The time picker's notice that its shown time changed. It carries no value: the receiver
// reads the picker.
#pragma once
#include <wx/event.h>

class TimePickerEvent : public wxEvent {
public:
    TimePickerEvent(wxEventType type = wxEVT_NULL, wxObject* object = nullptr);
    wxEvent* Clone() const override { return new TimePickerEvent(*this); }

private:
    wxDECLARE_DYNAMIC_CLASS(TimePickerEvent);
};

wxDECLARE_EVENT(wxEVT_TIMEPICKER_CHANGED, TimePickerEvent);
