// A date with an optional time of day: a month calendar, a check box that switches the time on,
// a time picker (enabled only while the box is ticked) and an "Ok" button. "Ok" and a
// double-clicked day queue a DatePickerEvent to the picker itself; the owner then reads
// GetValue. The grid's date editor derives its drop-down from this control.
#pragma once
#include "controls/DatePickerEvent.h"

#include <wx/calctrl.h>
#include <wx/control.h>
#include <wx/datetime.h>

class wxButton;
class wxCheckBox;
class TimePickerCtrl;

class DatePickerCtrl : public wxControl {
public:
    enum { ID_CHECK = 6000, ID_CALENDAR = 6001, ID_OK = 5100 };

    DatePickerCtrl() = default;
    ~DatePickerCtrl() override;

    // Text, style and value are not used: the children start with today and the time off.
    bool Create(wxWindow* parent, wxWindowID id, const wxString& text = wxEmptyString,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = 0, const wxDateTime& value = wxDefaultDateTime,
                const wxString& name = "DatePickerCtrl");

    // A valid value: its date, and its time when it is not midnight (the time part switched on
    // only then). An invalid value: now, with the time part off.
    void SetValue(const wxDateTime& value);
    // The calendar's date at midnight, plus the time picker's time while the box is ticked.
    wxDateTime GetValue() const;

    wxCalendarCtrl* GetCalendar() const { return m_calendar; }
    wxCheckBox* GetTimeCheck() const { return m_check; }
    TimePickerCtrl* GetTimePicker() const { return m_time; }
    wxButton* GetOkButton() const { return m_ok; }

protected:
    wxSize DoGetBestSize() const override;

private:
    void LayOutChildren();
    void UseTime(bool on);

    void OnSize(wxSizeEvent& event);
    void OnCheck(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);
    void OnDayDoubleClicked(wxCalendarEvent& event);

    wxCalendarCtrl* m_calendar = nullptr;
    wxCheckBox* m_check = nullptr;
    TimePickerCtrl* m_time = nullptr;
    wxButton* m_ok = nullptr;

    wxDECLARE_DYNAMIC_CLASS(DatePickerCtrl);
    wxDECLARE_EVENT_TABLE();
};
