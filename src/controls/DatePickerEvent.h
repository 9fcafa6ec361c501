// The date picker's notice that the user chose its value (the "Ok" button or a double-clicked
// day). It carries no value: the receiver reads the picker.
#pragma once
#include <wx/event.h>

class DatePickerEvent : public wxEvent {
public:
    DatePickerEvent(wxEventType type = wxEVT_NULL, wxObject* object = nullptr);
    wxEvent* Clone() const override { return new DatePickerEvent(*this); }

private:
    wxDECLARE_DYNAMIC_CLASS(DatePickerEvent);
};

wxDECLARE_EVENT(wxEVT_DATEPICKER_SELECTED, DatePickerEvent);

typedef void (wxEvtHandler::*DatePickerEventFunction)(DatePickerEvent&);
#define DatePickerEventHandler(func) wxEVENT_HANDLER_CAST(DatePickerEventFunction, func)
#define EVT_DATEPICKER_SELECTED(func) \
    wx__DECLARE_EVT0(wxEVT_DATEPICKER_SELECTED, DatePickerEventHandler(func))
