// The time picker: its shown text, the keys and presses that change its fields, the spin
// button, the events it sends, and how its parts follow the picker.
#include "controls/TimePickerCtrl.h"
#include "support/WaitFor.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/spinctrl.h>

#include <vector>

namespace {

// Builds a time on a fixed day. The casts match the wxDateTime_t parameters of the constructor.
wxDateTime At(int hour, int minute = 0, int second = 0)
{
    return wxDateTime(5, wxDateTime::Mar, 2009, static_cast<wxDateTime::wxDateTime_t>(hour),
                      static_cast<wxDateTime::wxDateTime_t>(minute),
                      static_cast<wxDateTime::wxDateTime_t>(second));
}

class TimePickerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "time picker", wxDefaultPosition, wxSize(400, 300));
        panel = new wxPanel(frame);
        frame->Show();
        // Change events reach the panel, where the handler counts them and records each event
        // object.
        panel->Bind(wxEVT_TIMEPICKER_CHANGED, [this](TimePickerEvent& e) {
            ++changes;
            changeObjects.push_back(e.GetEventObject());
        });
        testsupport::ProcessPending();
    }
    void TearDown() override
    {
        frame->Destroy();
        testsupport::ProcessPending();
    }

    // Creates a picker under the panel, runs pending events and clears the counters, so each test
    // counts only what it does afterwards.
    TimePickerCtrl* Make(const wxDateTime& value, const wxString& text = wxEmptyString)
    {
        auto* picker = new TimePickerCtrl(panel, wxID_ANY, text, wxPoint(10, 10),
                                          wxSize(120, -1), wxSP_ARROW_KEYS, value);
        testsupport::ProcessPending();
        changes = 0;
        changeObjects.clear();
        return picker;
    }

    // A character typed into the text part, as the native control hands it on.
    static void Type(TimePickerCtrl* picker, int key)
    {
        wxTextCtrl* text = picker->GetTextPart();
        wxKeyEvent chr(wxEVT_CHAR);
        chr.m_keyCode = key;
        // A printable key carries itself as the Unicode character. Special keys, from WXK_START
        // up, carry none.
        chr.m_uniChar = key < WXK_START ? key : WXK_NONE;
        chr.SetEventObject(text);
        text->GetEventHandler()->ProcessEvent(chr);
    }

    static wxString Shown(TimePickerCtrl* picker) { return picker->GetTextPart()->GetValue(); }

    // Change events are queued, so pending events run before the count is read.
    int Changes()
    {
        testsupport::ProcessPending();
        return changes;
    }

    wxFrame* frame = nullptr;
    wxPanel* panel = nullptr;
    int changes = 0;
    std::vector<wxObject*> changeObjects;
};

}  // namespace

TEST_F(TimePickerTest, ShowsTheTimeOnATwelveHourClock)
{
    struct Case {
        int hour, minute, second;
        const char* shown;
    };
    const Case cases[] = {
        {0, 0, 0, "12:00:00 AM"},  {9, 5, 0, " 9:05:00 AM"},  {12, 0, 0, "12:00:00 PM"},
        {13, 0, 7, " 1:00:07 PM"}, {22, 10, 0, "10:10:00 PM"}, {23, 59, 59, "11:59:59 PM"},
    };
    // Hours below 10 show with a leading space. GetHour(false) gives the 12-hour value, so 0
    // becomes 12 and 13 becomes 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        TimePickerCtrl* picker = Make(At(c.hour, c.minute, c.second));
        EXPECT_EQ(Shown(picker), c.shown);
        EXPECT_EQ(picker->GetHour(), c.hour);
        EXPECT_EQ(picker->GetHour(false), c.hour % 12 == 0 ? 12 : c.hour % 12);
        EXPECT_EQ(picker->IsPM(), c.hour >= 12);
        picker->Destroy();
    }
}

TEST_F(TimePickerTest, StartsFromTheValueThenTheTextThenNoon)
{
    TimePickerCtrl* none = Make(wxDefaultDateTime);
    EXPECT_EQ(Shown(none), "12:00:00 PM");
    EXPECT_EQ(none->GetField(), TimePickerCtrl::Hour);

    // With no valid value, the text is parsed instead. "14:30" gives hour 14 and minute 30, but
    // the text stays on screen exactly as given.
    TimePickerCtrl* fromText = Make(wxDefaultDateTime, "14:30");
    EXPECT_EQ(fromText->GetHour(), 14);
    EXPECT_EQ(fromText->GetMinute(), 30);
    EXPECT_EQ(Shown(fromText), "14:30");  // the given text is shown as given

    // Text that does not parse leaves the noon default in place.
    TimePickerCtrl* badText = Make(wxDefaultDateTime, "soon");
    EXPECT_EQ(badText->GetHour(), 12);

    // A valid value wins over the text.
    TimePickerCtrl* valueFirst = Make(At(8, 15), "14:30");
    EXPECT_EQ(valueFirst->GetHour(), 8);
    EXPECT_EQ(Changes(), 0);  // creation sends no event
}

TEST_F(TimePickerTest, KeysChangeTheCurrentField)
{
    struct Case {
        const char* name;
        int hour, minute;  // the value before the keys
        int field;
        std::vector<int> keys;
        int expectHour, expectMinute;
        int expectField;
    };
    // Fields are numbered hour 0, minute 1, second 2 and AM/PM 3. A single hour digit keeps the
    // half of the day, so 3 at 15:00 gives 15. Two digits form a 24-hour value, so 1 then 5 at
    // 9:00 gives 15. When the pair is out of range, as 27 is, the first digit stands and the hour
    // becomes 2. Up and down stop at the ends of a field rather than wrapping.
    const Case cases[] = {
        {"a digit after noon keeps the afternoon", 15, 0, TimePickerCtrl::Hour, {'3'}, 15, 0, 0},
        {"two digits after noon", 15, 0, TimePickerCtrl::Hour, {'1', '1'}, 11, 0, 0},
        {"two digits in the morning", 9, 0, TimePickerCtrl::Hour, {'1', '5'}, 15, 0, 0},
        {"a leading zero", 9, 0, TimePickerCtrl::Hour, {'0', '7'}, 7, 0, 0},
        {"an hour out of range is ignored", 9, 0, TimePickerCtrl::Hour, {'2', '7'}, 2, 0, 0},
        {"a minute out of range is ignored", 9, 0, TimePickerCtrl::Minute, {'7', '5'}, 9, 7, 1},
        {"two minute digits", 9, 0, TimePickerCtrl::Minute, {'4', '2'}, 9, 42, 1},
        {"up at the last hour", 23, 0, TimePickerCtrl::Hour, {WXK_UP}, 23, 0, 0},
        {"up", 22, 0, TimePickerCtrl::Hour, {WXK_UP}, 23, 0, 0},
        {"down at minute zero", 9, 0, TimePickerCtrl::Minute, {WXK_DOWN}, 9, 0, 1},
        {"down", 9, 30, TimePickerCtrl::Minute, {WXK_DOWN}, 9, 29, 1},
        {"p in the hour field", 10, 0, TimePickerCtrl::Hour, {'p'}, 10, 0, 0},
        {"p in the AM/PM field", 10, 0, TimePickerCtrl::AmPm, {'P'}, 22, 0, 3},
        {"a in the AM/PM field", 22, 0, TimePickerCtrl::AmPm, {'a'}, 10, 0, 3},
        {"digit 2 in the AM/PM field", 10, 0, TimePickerCtrl::AmPm, {'2'}, 22, 0, 3},
        {"digit 1 in the AM/PM field", 22, 0, TimePickerCtrl::AmPm, {'1'}, 10, 0, 3},
        {"up in the AM/PM field", 10, 0, TimePickerCtrl::AmPm, {WXK_UP}, 22, 0, 3},
        {"down in the AM/PM field", 12, 0, TimePickerCtrl::AmPm, {WXK_DOWN}, 0, 0, 3},
        {"other characters", 9, 0, TimePickerCtrl::Hour, {'x', ':', ' ', WXK_BACK, WXK_DELETE}, 9, 0, 0},
        {"right", 9, 0, TimePickerCtrl::Hour, {WXK_RIGHT, WXK_RIGHT}, 9, 0, 2},
        {"right in the last field", 9, 0, TimePickerCtrl::AmPm, {WXK_RIGHT}, 9, 0, 3},
        {"left in the first field", 9, 0, TimePickerCtrl::Hour, {WXK_LEFT}, 9, 0, 0},
        {"an arrow ends a two-digit entry", 9, 0, TimePickerCtrl::Minute, {'1', WXK_LEFT, WXK_RIGHT, '5'}, 9, 5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with a fresh picker, so no partial entry carries over from the previous
        // case.
        TimePickerCtrl* picker = Make(At(c.hour, c.minute));
        ASSERT_TRUE(picker->SelectField(c.field));
        const wxString before = Shown(picker);
        for (int key : c.keys)
            Type(picker, key);
        EXPECT_EQ(picker->GetHour(), c.expectHour);
        EXPECT_EQ(picker->GetMinute(), c.expectMinute);
        EXPECT_EQ(picker->GetField(), c.expectField);
        // When the value does not change, the shown text must not change either.
        if (c.expectHour == c.hour && c.expectMinute == c.minute)
            EXPECT_EQ(Shown(picker), before);
        picker->Destroy();
    }
}

TEST_F(TimePickerTest, SelectingAFieldSelectsItsCharacters)
{
    TimePickerCtrl* picker = Make(At(21, 5, 9));
    // These are the character spans of the fields in "HH:MM:SS AM", with the end exclusive.
    const long spans[][2] = {{0, 2}, {3, 5}, {6, 8}, {9, 11}};
    for (int field = 0; field < 4; ++field) {
        SCOPED_TRACE(field);
        ASSERT_TRUE(picker->SelectField(field));
        long from = -1, to = -1;
        picker->GetTextPart()->GetSelection(&from, &to);
        EXPECT_EQ(from, spans[field][0]);
        EXPECT_EQ(to, spans[field][1]);
    }
    // Out-of-range fields are refused and leave the last selected field, AM/PM, in place.
    EXPECT_FALSE(picker->SelectField(4));
    EXPECT_FALSE(picker->SelectField(-1));
    EXPECT_EQ(picker->GetField(), TimePickerCtrl::AmPm);

    // The spin part covers the current field's range.
    picker->SelectField(TimePickerCtrl::Minute);
    // For the minute field, the spin part runs from 0 to 59 and holds the current minute, 5.
    EXPECT_EQ(picker->GetSpinPart()->GetMin(), 0);
    EXPECT_EQ(picker->GetSpinPart()->GetMax(), 59);
    EXPECT_EQ(picker->GetSpinPart()->GetValue(), 5);
    picker->SelectField(TimePickerCtrl::AmPm);
    EXPECT_EQ(picker->GetSpinPart()->GetValue(), 2);
}

TEST_F(TimePickerTest, ChangesOfTheShownTextAreQueuedToTheParent)
{
    TimePickerCtrl* picker = Make(At(9));
    // SetTime changes the shown text without sending any event.
    picker->SetTime(At(10));
    EXPECT_EQ(Shown(picker), "10:00:00 AM");
    EXPECT_EQ(Changes(), 0);

    // SetValue queues one change event, which arrives with the panel as its object.
    picker->SetValue(At(11));
    EXPECT_EQ(changes, 0);  // queued, not sent at once
    EXPECT_EQ(Changes(), 1);
    ASSERT_EQ(changeObjects.size(), 1u);
    EXPECT_EQ(changeObjects[0], panel);

    // The current field is the hour. SetFieldValue(3) and then typing 4 each queue one more event,
    // and the hour ends at 4.
    picker->SetFieldValue(3);
    EXPECT_EQ(Changes(), 2);
    Type(picker, '4');
    EXPECT_EQ(Changes(), 3);
    EXPECT_EQ(picker->GetHour(), 4);
}

TEST_F(TimePickerTest, TheSpinButtonSetsTheCurrentField)
{
    TimePickerCtrl* picker = Make(At(9, 30));
    picker->SelectField(TimePickerCtrl::Minute);
    std::vector<int> spun;
    panel->Bind(wxEVT_SPINCTRL, [&](wxSpinEvent& e) {
        EXPECT_EQ(e.GetEventObject(), picker);
        EXPECT_EQ(e.GetId(), picker->GetId());
        spun.push_back(e.GetPosition());
    });

    wxSpinButton* spin = picker->GetSpinPart();
    // Both the spin part's value and the event's position are set before the event is sent.
    spin->SetValue(31);
    wxSpinEvent step(wxEVT_SPIN, spin->GetId());
    step.SetEventObject(spin);
    step.SetPosition(31);
    spin->GetEventHandler()->ProcessEvent(step);

    // The picker puts 31 into the minute and redraws the text. It passes the step on as one
    // wxEVT_SPINCTRL carrying its own object and id, and it queues one change event.
    EXPECT_EQ(picker->GetMinute(), 31);
    EXPECT_EQ(Shown(picker), " 9:31:00 AM");
    EXPECT_EQ(spun, std::vector<int>{31});
    EXPECT_EQ(Changes(), 1);
}

TEST_F(TimePickerTest, APressPicksTheFieldUnderThePointer)
{
    TimePickerCtrl* picker = Make(At(10, 20, 30));
    wxTextCtrl* text = picker->GetTextPart();
    const wxString shown = Shown(picker);  // "10:20:30 AM"
    // Gives the pixel middle of the characters from one index to another, as the average of the
    // text widths up to each end. For 3..5 it lands in the middle of "20".
    auto middleOf = [&](int from, int to) {
        return (text->GetTextExtent(shown.Left(from)).x + text->GetTextExtent(shown.Left(to)).x) / 2;
    };
    auto press = [&](int x) {
        wxMouseEvent down(wxEVT_LEFT_DOWN);
        down.SetEventObject(text);
        down.SetPosition(wxPoint(x, 5));
        text->GetEventHandler()->ProcessEvent(down);
    };
    const struct {
        int from, to, field;
    } cases[] = {{0, 2, 0}, {3, 5, 1}, {6, 8, 2}, {9, 11, 3}, {0, 2, 0}};
    // The last case moves back to the hour, so the later press starts from field 0.
    for (const auto& c : cases) {
        press(middleOf(c.from, c.to));
        EXPECT_EQ(picker->GetField(), c.field);
    }

    // A handler on the picker that takes the press keeps the field as it is.
    int offered = 0;
    // This handler never calls Skip, so the press goes no further. The picker is offered the press
    // first, and the field does not move to the seconds.
    picker->Bind(wxEVT_LEFT_DOWN, [&](wxMouseEvent& e) {
        ++offered;
        EXPECT_EQ(e.GetEventObject(), picker);
    });
    press(middleOf(6, 8));
    EXPECT_EQ(offered, 1);
    EXPECT_EQ(picker->GetField(), 0);
}

TEST_F(TimePickerTest, PartsFollowThePicker)
{
    TimePickerCtrl* picker = Make(At(9));
    wxTextCtrl* text = picker->GetTextPart();
    wxSpinButton* spin = picker->GetSpinPart();
    // The text and spin parts are siblings of the picker under the panel, not its children, so the
    // picker must move, show and enable them itself.
    EXPECT_EQ(text->GetParent(), panel);
    EXPECT_EQ(spin->GetParent(), panel);
    EXPECT_TRUE(picker->IsShown());
    EXPECT_TRUE(picker->IsEnabled());

    picker->Enable(false);
    EXPECT_FALSE(text->IsEnabled());
    EXPECT_FALSE(spin->IsEnabled());
    picker->Enable(true);
    EXPECT_TRUE(text->IsEnabled());
    picker->Hide();
    EXPECT_FALSE(text->IsShown());
    EXPECT_FALSE(spin->IsShown());
    EXPECT_FALSE(picker->IsShown());
    picker->Show();
    EXPECT_TRUE(text->IsShown());

    // For a picker 150 wide, the spin part sits at its right edge and the text gets the remaining
    // width less a 2-pixel gap.
    picker->SetSize(20, 30, 150, 28);
    const int spinWidth = spin->GetSize().x;
    EXPECT_EQ(text->GetPosition(), wxPoint(20, 30));
    EXPECT_EQ(text->GetSize().x, 150 - spinWidth - 2);
    EXPECT_EQ(spin->GetPosition(), wxPoint(20 + 150 - spinWidth, 30));

    auto* other = new wxPanel(frame);
    // Reparenting moves both parts to the new parent.
    picker->Reparent(other);
    EXPECT_EQ(text->GetParent(), other);
    EXPECT_EQ(spin->GetParent(), other);

    const wxWindowID textId = text->GetId();
    picker->Destroy();
    // Destroying the picker also removes both parts, leaving the new panel with no children.
    EXPECT_EQ(other->FindWindow(textId), nullptr);
    EXPECT_TRUE(other->GetChildren().empty());
}
