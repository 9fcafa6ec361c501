// The date picker: the value it shows and gives back, its time switch, and the event its "Ok"
// button and a double-clicked day queue.
#include "controls/DatePickerCtrl.h"
#include "controls/TimePickerCtrl.h"
#include "support/WaitFor.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>

namespace {

// Builds a shown frame holding one picker. It counts every wxEVT_DATEPICKER_SELECTED the picker
// sends and checks that the picker is the event object.
class DatePickerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "date picker", wxDefaultPosition, wxSize(500, 400));
        picker = new DatePickerCtrl();
        ASSERT_TRUE(picker->Create(frame, wxID_ANY));
        picker->Bind(wxEVT_DATEPICKER_SELECTED, [this](DatePickerEvent& e) {
            ++selected;
            EXPECT_EQ(e.GetEventObject(), picker);
        });
        frame->Show();
        // Runs pending events so the frame is shown and laid out before the test starts.
        testsupport::ProcessPending();
    }
    void TearDown() override
    {
        frame->Destroy();
        // Destroy is deferred, so pending events are processed to let the frame go before the next
        // test.
        testsupport::ProcessPending();
    }

    bool TimeOn() const { return picker->GetTimeCheck()->GetValue(); }

    wxFrame* frame = nullptr;
    DatePickerCtrl* picker = nullptr;
    int selected = 0;
};

}  // namespace

TEST_F(DatePickerTest, StartsOnTodayWithTheTimeOff)
{
    EXPECT_EQ(picker->GetValue(), wxDateTime::Today());
    EXPECT_FALSE(TimeOn());
    EXPECT_FALSE(picker->GetTimePicker()->IsEnabled());
    EXPECT_EQ(picker->GetCalendar()->GetId(), DatePickerCtrl::ID_CALENDAR);
    EXPECT_EQ(picker->GetTimeCheck()->GetId(), DatePickerCtrl::ID_CHECK);
    EXPECT_EQ(picker->GetOkButton()->GetId(), DatePickerCtrl::ID_OK);
    EXPECT_EQ(picker->GetOkButton()->GetLabel(), "Ok");

    // Every child lies inside the picker's best size.
    const wxSize best = picker->GetBestSize();
    for (wxWindow* child : picker->GetChildren()) {
        SCOPED_TRACE(child->GetName());
        EXPECT_LE(child->GetRect().GetRight(), best.x);
        EXPECT_LE(child->GetRect().GetBottom(), best.y);
    }
}

TEST_F(DatePickerTest, TheTimePartIsOnOnlyForATimeOfDay)
{
    const wxDateTime midnight(5, wxDateTime::Mar, 2009);
    // A value at exactly midnight counts as a date with no time.
    picker->SetValue(midnight);
    EXPECT_FALSE(TimeOn());
    EXPECT_FALSE(picker->GetTimePicker()->IsEnabled());
    EXPECT_EQ(picker->GetValue(), midnight);

    const wxDateTime morning(5, wxDateTime::Mar, 2009, 10, 30, 0);
    // Any other time of day turns the check box on and enables the time picker.
    picker->SetValue(morning);
    EXPECT_TRUE(TimeOn());
    EXPECT_TRUE(picker->GetTimePicker()->IsEnabled());
    EXPECT_EQ(picker->GetTimePicker()->GetHour(), 10);
    EXPECT_EQ(picker->GetValue(), morning);

    // Switched off by the user, the time no longer counts.
    picker->GetTimeCheck()->SetValue(false);
    // A synthesised event does not change the box, so its value is set first. GetValue then drops
    // the time and returns the date at midnight.
    wxCommandEvent click(wxEVT_CHECKBOX, DatePickerCtrl::ID_CHECK);
    click.SetEventObject(picker->GetTimeCheck());
    click.SetInt(0);
    picker->GetTimeCheck()->GetEventHandler()->ProcessEvent(click);
    EXPECT_FALSE(picker->GetTimePicker()->IsEnabled());
    EXPECT_EQ(picker->GetValue(), midnight);
}

TEST_F(DatePickerTest, AnInvalidValueShowsNowWithTheTimeOff)
{
    picker->SetValue(wxDateTime(5, wxDateTime::Mar, 2009, 10, 30, 0));
    // The current time is read on both sides of SetValue so that the shown time can be bracketed.
    const wxDateTime before = wxDateTime::Now();
    picker->SetValue(wxDateTime());
    const wxDateTime after = wxDateTime::Now();

    EXPECT_FALSE(TimeOn());
    EXPECT_FALSE(picker->GetTimePicker()->IsEnabled());
    const wxDateTime value = picker->GetValue();
    // Either date is accepted, in case midnight passed during the call.
    EXPECT_TRUE(value == before.GetDateOnly() || value == after.GetDateOnly());
    // The time picker shows the current time.
    auto secondsOfDay = [](int h, int m, int s) { return h * 3600 + m * 60 + s; };
    TimePickerCtrl* time = picker->GetTimePicker();
    const int shown = secondsOfDay(time->GetHour(), time->GetMinute(), time->GetSecond());
    // The time bounds only hold when both readings fall on the same day.
    if (before.GetDay() == after.GetDay()) {
        EXPECT_GE(shown, secondsOfDay(before.GetHour(), before.GetMinute(), before.GetSecond()));
        EXPECT_LE(shown, secondsOfDay(after.GetHour(), after.GetMinute(), after.GetSecond()));
    }
}

TEST_F(DatePickerTest, OkAndADoubleClickedDayQueueOneEventEach)
{
    wxCommandEvent ok(wxEVT_BUTTON, DatePickerCtrl::ID_OK);
    ok.SetEventObject(picker->GetOkButton());
    // The Ok click does not send the selection event at once. The event is queued, so the count
    // only rises after pending events run.
    picker->GetOkButton()->GetEventHandler()->ProcessEvent(ok);
    EXPECT_EQ(selected, 0);  // queued
    testsupport::ProcessPending();
    EXPECT_EQ(selected, 1);

    int seenByFrame = 0;
    // This frame handler shows whether the double click travels on past the picker once the picker
    // has queued its own event.
    frame->Bind(wxEVT_CALENDAR_DOUBLECLICKED, [&](wxCalendarEvent& e) {
        ++seenByFrame;
        e.Skip();
    });
    wxCalendarEvent day(picker->GetCalendar(), wxDateTime(7, wxDateTime::Mar, 2009),
                        wxEVT_CALENDAR_DOUBLECLICKED);
    picker->GetCalendar()->GetEventHandler()->ProcessEvent(day);
    testsupport::ProcessPending();
    EXPECT_EQ(selected, 2);
    EXPECT_EQ(seenByFrame, 1);  // the calendar's event goes on
}
