// The result grid's date editor: typed dates read and written in the display formats, "Invalid
// Date." for other text, NULL for an empty text, and the drop-down date picker.
#include "app/services/caOptions.h"
#include "app/services/caOptionsValues.h"
#include "caGridCellEditorsFixture.h"
#include "controls/TimePickerCtrl.h"
#include "grid/DatePickerComboPopup.h"

#include <wx/combo.h>

using namespace editortest;

namespace {

// The display formats in force while alive.
class DisplayFormats {
public:
    // Copies the options in force, overrides the date format, the time format and the option for
    // showing a time inside a date, and publishes the copy. The destructor publishes the saved
    // options again.
    DisplayFormats(const wxString& date, const wxString& time, const wxString& displayTime)
        : m_previous(caOptionsValuesStore::Current())
    {
        // Starting from a copy keeps every other option as it was.
        auto values = std::make_shared<caOptionsValues>(*m_previous);
        values->dateFormat = date;
        values->timeFormat = time;
        values->values[OptionId::DisplayTimeInDate].text = displayTime;
        caOptionsValuesStore::Publish(values);
    }
    // Runs even when an assertion has failed, so later tests see the formats as they were before.
    ~DisplayFormats() { caOptionsValuesStore::Publish(m_previous); }

private:
    std::shared_ptr<const caOptionsValues> m_previous;
};

}  // namespace

// The grid has three columns: a nullable DATE, a nullable TIMESTAMP, and a DATE declared NOT NULL.
class caGridCellDatePickerEditorTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        Fill({Column(DataType::Date, "date"), Column(DataType::Timestamp, "timestamp"),
              Column(DataType::Date, "date", 0, false)});
    }

    // Returns null when the cell's editor control is not a combo control.
    wxComboCtrl* OpenCombo(int row, int col) { return dynamic_cast<wxComboCtrl*>(Open(row, col)); }

    // Opens the drop-down; null when it did not open.
    static DatePickerComboPopup* DropDown(wxComboCtrl* combo)
    {
        // Popup may fail to show the drop-down, so the result is checked before the popup control
        // is read.
        combo->Popup();
        if (!combo->IsPopupShown())
            return nullptr;
        return dynamic_cast<DatePickerComboPopup*>(combo->GetPopupControl());
    }

    // As a member, this object is built in the constructor, before SetUp fills the grid. It is
    // destroyed after TearDown, so the formats are in force for the whole test.
    DisplayFormats formats{"YYYY/MM/DD", "HH24:MI:SS", "When present"};
};

// With the formats "YYYY/MM/DD" and "HH24:MI:SS" and the time shown only when present,
// "07-Mar-2009 10:30:00" typed into a DATE cell is stored as "2009/03/07 10:30:00". A TIMESTAMP
// cell keeps the text exactly as it was typed. Text that is not a date, or a day that does not
// exist, writes nothing and logs one error line. An empty text writes NULL unless the column is
// NOT NULL.
TEST_F(caGridCellDatePickerEditorTest, TypedTextIsReadInTheDisplayFormats)
{
    struct Case {
        const char* name;
        int col;
        const char* start;
        const char* typed;
        int writes;
        const char* stored;  // nullptr: NULL
        int invalidLines;
    };
    const Case cases[] = {
        {"another accepted form in a DATE is stored in the chosen form", 0, "2009/03/05",
         "07-Mar-2009 10:30:00", 1, "2009/03/07 10:30:00", 0},
        {"a TIMESTAMP keeps the text as typed", 1, "2009/03/05 10:00:00", "07-Mar-2009 10:30:00",
         1, "07-Mar-2009 10:30:00", 0},
        {"a text that is no date", 0, "2009/03/05", "tomorrow", 0, "2009/03/05", 1},
        {"a day that does not exist", 0, "2009/03/05", "2009/02/30", 0, "2009/03/05", 1},
        {"an empty text is NULL", 0, "2009/03/05", "", 1, nullptr, 0},
        {"unchanged text", 0, "2009/03/05", "2009/03/05", 0, "2009/03/05", 0},
        {"a NOT NULL column keeps its date", 2, "2009/03/05", "", 0, "2009/03/05", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case uses the same table, so the write log is cleared before each one.
        table->writes.clear();
        // Put sets the cell's starting text without adding to the write log.
        table->Put(0, c.col, wxString(c.start));
        // The recorder is created inside the loop, so each case counts only its own output lines.
        OutputRecorder output;
        wxComboCtrl* combo = OpenCombo(0, c.col);
        ASSERT_TRUE(combo);
        EXPECT_EQ(combo->GetValue(), c.start);
        // ChangeValue replaces the text without sending text events; the text is only read when
        // the edit ends.
        combo->ChangeValue(c.typed);
        Close();
        EXPECT_EQ(static_cast<int>(table->writes.size()), c.writes);
        EXPECT_EQ(table->IsNull(0, c.col), c.stored == nullptr);
        if (c.stored)
            EXPECT_EQ(table->GetValue(0, c.col), c.stored);
        int invalid = 0;
        // Counts only error lines on the General page that end with the invalid-date message.
        for (const auto& line : output.lines)
            if (line.text.EndsWith(" Invalid Date.") && line.page == "General" &&
                line.level == Output::Error)
                ++invalid;
        EXPECT_EQ(invalid, c.invalidLines);
        // After a write the hidden control is left empty. When nothing was written, it may still
        // hold the typed text.
        EXPECT_TRUE(combo->GetValue().empty() || c.writes == 0);
    }
}

// The popup starts on the date in the cell. Its time check and time picker are on only when the
// text carries a time. An empty cell, or text that is not a date, opens on today with the time
// off.
TEST_F(caGridCellDatePickerEditorTest, ThePopupOpensOnTheCellsDate)
{
    struct Case {
        const char* name;
        const char* text;
        wxDateTime date;
        bool timeOn;
    };
    // Today is taken at midnight, which matches the value the popup holds when it has no date to
    // read.
    const wxDateTime today = wxDateTime::Today();
    const Case cases[] = {
        {"a date with a time", "2009/03/05 10:30:00", wxDateTime(5, wxDateTime::Mar, 2009, 10, 30), true},
        {"a date at midnight", "2009/03/05", wxDateTime(5, wxDateTime::Mar, 2009), false},
        {"an empty cell", "", today, false},
        {"a text that is no date", "soon", today, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        table->Put(0, 0, wxString(c.text));
        wxComboCtrl* combo = OpenCombo(0, 0);
        DatePickerComboPopup* popup = DropDown(combo);
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->GetTimeCheck()->GetValue(), c.timeOn);
        EXPECT_EQ(popup->GetTimePicker()->IsEnabled(), c.timeOn);
        EXPECT_EQ(popup->GetValue(), c.date);
        combo->Dismiss();
        EXPECT_EQ(combo->GetValue(), c.text);  // closing without a choice changes nothing
        Close();
    }
    // No case writes anything: opening and dismissing the popup only changes what is shown.
    EXPECT_TRUE(table->writes.empty());
}

// A double-clicked day has no time, so it is written as a date only, "2010/04/09". With "Ok" and a
// time of 14:05, the date-and-time format gives "2010/04/09 14:05:00".
TEST_F(caGridCellDatePickerEditorTest, APickedDateIsWrittenInTheDisplayFormat)
{
    table->Put(0, 0, wxString("2009/03/05"));
    wxComboCtrl* combo = OpenCombo(0, 0);
    DatePickerComboPopup* popup = DropDown(combo);
    ASSERT_TRUE(popup);

    // A double-clicked day closes the popup and puts the day into the text field.
    popup->GetCalendar()->SetDate(wxDateTime(9, wxDateTime::Apr, 2010));
    wxCalendarEvent day(popup->GetCalendar(), wxDateTime(9, wxDateTime::Apr, 2010),
                        wxEVT_CALENDAR_DOUBLECLICKED);
    popup->GetCalendar()->GetEventHandler()->ProcessEvent(day);
    // The popup is not expected to be closed at the moment the event returns, so the test waits
    // for it to report closed.
    ASSERT_TRUE(testsupport::WaitFor([&] { return !combo->IsPopupShown(); }));
    EXPECT_EQ(combo->GetValue(), "2010/04/09");

    // "Ok" with the time switched on.
    ASSERT_EQ(DropDown(combo), popup);
    popup->SetValue(wxDateTime(9, wxDateTime::Apr, 2010, 14, 5, 0));
    // The event carries the OK id and the button as its object, and it is sent through the
    // button's own handler, as a real click would be.
    wxCommandEvent ok(wxEVT_BUTTON, DatePickerCtrl::ID_OK);
    ok.SetEventObject(popup->GetOkButton());
    popup->GetOkButton()->GetEventHandler()->ProcessEvent(ok);
    ASSERT_TRUE(testsupport::WaitFor([&] { return !combo->IsPopupShown(); }));
    EXPECT_EQ(combo->GetValue(), "2010/04/09 14:05:00");

    EXPECT_TRUE(table->writes.empty());  // nothing is written before the edit ends
    Close();
    // Only closing the editor moves the combo text into the table.
    EXPECT_EQ(table->GetValue(0, 0), "2010/04/09 14:05:00");
}

TEST_F(caGridCellDatePickerEditorTest, EscapeInThePopupLeavesTheText)
{
    table->Put(0, 0, wxString("2009/03/05"));
    wxComboCtrl* combo = OpenCombo(0, 0);
    DatePickerComboPopup* popup = DropDown(combo);
    ASSERT_TRUE(popup);
    popup->GetCalendar()->SetDate(wxDateTime(9, wxDateTime::Apr, 2010));

    // A char-hook Escape sent from the calendar inside the popup. Maximum propagation lets it
    // climb to the popup and to the combo above it.
    wxKeyEvent escape(wxEVT_CHAR_HOOK);
    escape.m_keyCode = WXK_ESCAPE;
    escape.SetEventObject(popup->GetCalendar());
    escape.ResumePropagation(wxEVENT_PROPAGATE_MAX);
    popup->GetCalendar()->GetEventHandler()->ProcessEvent(escape);
    EXPECT_FALSE(combo->IsPopupShown());
    EXPECT_EQ(combo->GetValue(), "2009/03/05");
    EXPECT_TRUE(grid->IsCellEditControlEnabled());  // the edit goes on
    Close();
    EXPECT_TRUE(table->writes.empty());
}

// A kill-focus event, such as the combo control gets when its popup takes focus, must leave the
// cell edit open.
TEST_F(caGridCellDatePickerEditorTest, OpeningThePopupDoesNotEndTheEdit)
{
    table->Put(0, 0, wxString("2009/03/05"));
    wxComboCtrl* combo = OpenCombo(0, 0);
    wxFocusEvent lost(wxEVT_KILL_FOCUS, combo->GetId());
    lost.SetEventObject(combo);
    combo->GetEventHandler()->ProcessEvent(lost);
    // Pending events run first, so a close that had been queued would already have happened before
    // the check.
    testsupport::ProcessPending();
    EXPECT_TRUE(grid->IsCellEditControlEnabled());
    Close();
}
