/*
 * Defines the time picker's change event type and stores the sender.
 */
#include "controls/TimePickerEvent.h"

wxIMPLEMENT_DYNAMIC_CLASS(TimePickerEvent, wxEvent);
wxDEFINE_EVENT(wxEVT_TIMEPICKER_CHANGED, TimePickerEvent);

TimePickerEvent::TimePickerEvent(wxEventType type, wxObject* object) : wxEvent(0, type)
{
    SetEventObject(object);
}
