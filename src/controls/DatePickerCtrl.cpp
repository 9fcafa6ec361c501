/*
 * Builds the date picker from four children laid out by hand: a wxCalendarCtrl on top, and beneath
 * it one row of a check box, a TimePickerCtrl and an Ok button. UseTime and OnCheck keep the time
 * picker enabled exactly while the box is ticked. SetValue splits a wxDateTime between the
 * calendar and the time picker, and GetValue joins them again. Ok and a double-clicked day both
 * queue a DatePickerEvent back to the control itself.
 */
#include "controls/DatePickerCtrl.h"

#include "controls/TimePickerCtrl.h"

#include <wx/calctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(DatePickerCtrl, wxControl);

// EVT_CALENDAR is the calendar's double-click on a day.
wxBEGIN_EVENT_TABLE(DatePickerCtrl, wxControl)
    EVT_SIZE(DatePickerCtrl::OnSize)
    EVT_CHECKBOX(DatePickerCtrl::ID_CHECK, DatePickerCtrl::OnCheck)
    EVT_BUTTON(DatePickerCtrl::ID_OK, DatePickerCtrl::OnOk)
    EVT_CALENDAR(DatePickerCtrl::ID_CALENDAR, DatePickerCtrl::OnDayDoubleClicked)
wxEND_EVENT_TABLE()

namespace {

// The button is created with this width, and layout and best size use it too, so the three stay in
// step.
const int okButtonWidth = 60;
// This pixel gap surrounds the calendar and separates the row's children; the check box gets three
// of them after it.
const int margin = 2;

}  // namespace

DatePickerCtrl::~DatePickerCtrl() = default;

bool DatePickerCtrl::Create(wxWindow* parent, wxWindowID id, const wxString& text,
                            const wxPoint& pos, const wxSize& size, long style,
                            const wxDateTime& value, const wxString& name)
{
    // The base window gets a fixed style, so the style, text and value arguments have no effect.
    if (!wxControl::Create(parent, id, wxDefaultPosition, wxDefaultSize,
                           wxBORDER_STATIC | wxTAB_TRAVERSAL | wxWANTS_CHARS, wxDefaultValidator,
                           name))
        return false;

    // The calendar starts on today, whatever value was passed.
    m_calendar = new wxCalendarCtrl(this, ID_CALENDAR, wxDateTime::Today(), wxDefaultPosition,
                                    wxDefaultSize,
                                    wxCAL_SHOW_HOLIDAYS | wxCAL_SUNDAY_FIRST | wxWANTS_CHARS,
                                    "CalendarCtrl");
    m_check = new wxCheckBox(this, ID_CHECK, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                             wxWANTS_CHARS, wxDefaultValidator, "check");
    // The time picker as wide as the native parts need to show a whole time.
    m_time = new TimePickerCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                wxSP_ARROW_KEYS, wxDefaultDateTime, "TimePickerCtrl");
    // The time picker starts disabled, matching the unticked check box.
    m_time->Enable(false);
    m_ok = new wxButton(this, ID_OK, "Ok", wxDefaultPosition, wxSize(okButtonWidth, -1), 0,
                        wxDefaultValidator, "button");

    // With a default size, SetInitialSize falls back to DoGetBestSize, which needs the children
    // that already exist at this point.
    SetInitialSize(size);
    Move(pos);
    LayOutChildren();
    return true;
}

void DatePickerCtrl::SetValue(const wxDateTime& value)
{
    if (!value.IsValid()) {
        const wxDateTime now = wxDateTime::Now();
        // An invalid value still loads now into both parts, so ticking the box later starts from
        // the current time.
        m_calendar->SetDate(now);
        m_time->SetValue(now);
        UseTime(false);
        return;
    }
    m_calendar->SetDate(value);
    // Exactly midnight counts as a date without a time. For example, 00:00:00 leaves the box
    // unticked and the time picker on its previous time, while 00:00:01 ticks the box.
    const bool midnight = value.GetHour() == 0 && value.GetMinute() == 0 && value.GetSecond() == 0;
    UseTime(!midnight);
    if (!midnight)
        m_time->SetValue(value);
}

wxDateTime DatePickerCtrl::GetValue() const
{
    wxDateTime value = m_calendar->GetDate();
    // ResetTime drops the calendar's own time part, so while the box is unticked the result is
    // always midnight.
    value.ResetTime();
    if (m_check->GetValue())
        value.SetHour(static_cast<wxDateTime::wxDateTime_t>(m_time->GetHour()))
            .SetMinute(static_cast<wxDateTime::wxDateTime_t>(m_time->GetMinute()))
            .SetSecond(static_cast<wxDateTime::wxDateTime_t>(m_time->GetSecond()));
    return value;
}

void DatePickerCtrl::UseTime(bool on)
{
    // wxCheckBox::SetValue sends no checkbox event, so OnCheck does not run and the time picker
    // has to be enabled here as well.
    m_check->SetValue(on);
    m_time->Enable(on);
}

// The calendar on top; below it one row: the check box, the time picker and "Ok".
void DatePickerCtrl::LayOutChildren()
{
    // Size events can arrive before Create has made the children.
    if (!m_calendar)
        return;
    const wxSize calendar = m_calendar->GetBestSize();
    m_calendar->SetSize(margin, margin, calendar.x, calendar.y);
    // For example, a calendar 180 pixels high sits at y 2, so the row starts at y 184.
    const int rowY = calendar.y + 2 * margin;
    const wxSize check = m_check->GetBestSize();
    // This uses the time picker's current size, given by its own best size when it was created,
    // not a new best size.
    const wxSize time = m_time->GetSize();
    const int rowHeight = std::max({check.y, time.y, m_ok->GetBestSize().y});
    int x = margin;
    // The check box is centred vertically in the row; the time picker and the button take the
    // whole row height.
    m_check->SetSize(x, rowY + (rowHeight - check.y) / 2, check.x, check.y);
    x += check.x + 3 * margin;
    m_time->SetSize(x, rowY, time.x, rowHeight);
    x += time.x + margin;
    m_ok->SetSize(x, rowY, okButtonWidth, rowHeight);
}

wxSize DatePickerCtrl::DoGetBestSize() const
{
    if (!m_calendar)
        return wxControl::DoGetBestSize();
    const wxSize calendar = m_calendar->GetBestSize();
    const wxSize check = m_check->GetBestSize();
    const wxSize time = m_time->GetSize();
    // This is the same sum of widths and gaps that LayOutChildren places.
    const int rowWidth = check.x + 3 * margin + time.x + margin + okButtonWidth;
    const int rowHeight = std::max({check.y, time.y, m_ok->GetBestSize().y});
    // Across there are two margins; down there are three: above the calendar, between it and the
    // row, and below the row.
    const wxSize client(std::max(calendar.x, rowWidth) + 2 * margin,
                        calendar.y + rowHeight + 3 * margin);
    // GetWindowBorderSize adds the static border around the client area.
    return client + GetWindowBorderSize();
}

// ---------------------------------------------------------------------------------------------
// Events

void DatePickerCtrl::OnSize(wxSizeEvent& event)
{
    LayOutChildren();
    // Skip lets the base class handle the size event as well.
    event.Skip();
}

void DatePickerCtrl::OnCheck(wxCommandEvent& event)
{
    // This runs only for user clicks, because UseTime covers changes made in code.
    m_time->Enable(m_check->GetValue());
    event.Skip();
}

void DatePickerCtrl::OnOk(wxCommandEvent& event)
{
    // The event is queued, not processed at once, so the owner handles it after the click returns;
    // it carries no value, and the owner reads GetValue.
    wxQueueEvent(this, new DatePickerEvent(wxEVT_DATEPICKER_SELECTED, this));
}

void DatePickerCtrl::OnDayDoubleClicked(wxCalendarEvent& event)
{
    // Skip lets the calendar's own double-click handling run as well.
    wxQueueEvent(this, new DatePickerEvent(wxEVT_DATEPICKER_SELECTED, this));
    event.Skip();
}
