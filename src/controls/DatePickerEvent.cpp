/*
 * Defines the date picker's selection event type and stores the sender.
 */
#include "controls/DatePickerEvent.h"

wxIMPLEMENT_DYNAMIC_CLASS(DatePickerEvent, wxEvent);
wxDEFINE_EVENT(wxEVT_DATEPICKER_SELECTED, DatePickerEvent);

DatePickerEvent::DatePickerEvent(wxEventType type, wxObject* object) : wxEvent(0, type)
{
    SetEventObject(object);
}
