/*
 * Checks the DateFormats service, which maps Oracle-style date and time format names to wx
 * strftime patterns, formats a wxDateTime under a chosen date format, time format and display
 * mode, and parses text back. The pattern maps iterate in key order, and Parse relies on that
 * order to settle ambiguous text. GetDateTimeFormat pulls the Oracle format out of a choice label.
 * The last test formats four values under every date and time pair and parses each result back.
 */
#include "app/services/DateFormats.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Takes a 1-based month and converts it to wx's zero-based Month enum, so At(2026, 3, 5) is 5
// March.
wxDateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day), static_cast<wxDateTime::Month>(month - 1), year,
                      static_cast<wxDateTime::wxDateTime_t>(hour), static_cast<wxDateTime::wxDateTime_t>(minute),
                      static_cast<wxDateTime::wxDateTime_t>(second));
}

// An invalid value becomes "invalid", so failed parses can be compared as text.
wxString Show(const wxDateTime& value)
{
    return value.IsValid() ? value.Format("%Y-%m-%d %H:%M:%S") : wxString("invalid");
}

// Collects the keys in the map's iteration order, which the tests compare against a sorted list.
template <typename Map>
std::vector<wxString> Keys(const Map& map)
{
    std::vector<wxString> keys;
    for (const auto& entry : map)
        keys.push_back(entry.first);
    return keys;
}

}  // namespace

// Keys sort by character code: "DD-MM-RR" precedes "DD-Mon-RR" because 'M' is below 'o', and
// "DD-Mon-RRRR" precedes "DD/MM/RR" because '-' is below '/'.
TEST(DateFormatTest, PatternsComeInKeyOrder)
{
    const std::vector<wxString> dates = {"DD-MM-RR", "DD-MM-RRRR", "DD-Mon-RR", "DD-Mon-RRRR",
                                         "DD/MM/RR", "DD/MM/RRRR", "MM-DD-RR",  "MM-DD-RRRR",
                                         "MM/DD/RR", "MM/DD/RRRR", "YYYY/MM/DD"};
    const std::vector<wxString> times = {"HH12:MI PM", "HH12:MI:SS PM", "HH24:MI", "HH24:MI:SS"};
    EXPECT_EQ(dates, Keys(DateFormats::DatePatterns()));
    EXPECT_EQ(times, Keys(DateFormats::TimePatterns()));
    EXPECT_EQ("%d-%b-%Y", DateFormats::DatePatternOf("DD-Mon-RRRR"));
    EXPECT_EQ("%I:%M:%S %p", DateFormats::TimePatternOf("HH12:MI:SS PM"));
    EXPECT_EQ("", DateFormats::DatePatternOf("dd-mm-rr"));  // exact, case-sensitive
}

TEST(DateFormatTest, ChoiceLabelsCarryTheOracleFormat)
{
    const wxDateTime sample = At(2026, 12, 12, 14, 5, 33);
    // A label is the sample formatted with the strftime pattern, a blank, and then the Oracle
    // format in parentheses.
    EXPECT_EQ("12-12-26 (DD-MM-RR)", DateFormats::ChoiceLabel(sample, "%d-%m-%y", "DD-MM-RR"));
    EXPECT_EQ("14:05:33 (HH24:MI:SS)", DateFormats::ChoiceLabel(sample, "%H:%M:%S", "HH24:MI:SS"));

    const struct {
        const char* label;
        const char* format;
    } cases[] = {
        {"12-12-26 (DD-MM-RR)", "DD-MM-RR"}, {"02:05 PM (HH12:MI PM)", "HH12:MI PM"}, {"(x)", "x"},
        {"no parenthesis", ""},              {"open only (", ""},                      {"", ""},
    };
    // The result is the text between the parentheses. Without a closing parenthesis, or without
    // any parenthesis, it is empty.
    for (const auto& c : cases)
        EXPECT_EQ(c.format, GetDateTimeFormat(c.label)) << c.label;
}

TEST(DateFormatTest, TimestampFormatPutsFractionsBeforeMeridian)
{
    const struct {
        const char* time;
        const char* timestamp;
    } cases[] = {
        {"HH12:MI PM", "HH12:MI.FF5 PM"},
        {"HH12:MI:SS PM", "HH12:MI:SS.FF5 PM"},
        {"HH24:MI", "HH24:MI.FF5"},
        {"HH24:MI:SS", "HH24:MI:SS.FF5"},
    };
    // FF5 goes after the last minute or second field and before " PM", which stays last.
    for (const auto& c : cases)
        EXPECT_EQ(c.timestamp, DateFormats::TimestampFormat(c.time)) << c.time;
}

// "When present" shows a time only when the value has one. 00:00:01 still prints "12:00 AM"
// because its seconds are nonzero, even though HH12:MI hides them. "Never" drops the time, and an
// invalid value gives an empty string.
TEST(DateFormatTest, FormatFollowsFormatsAndTimeDisplay)
{
    const struct {
        wxDateTime value;
        const char* date;
        const char* time;
        const char* display;
        const char* expected;
    } cases[] = {
        {At(2026, 3, 5), "DD-MM-RR", "HH12:MI PM", "When present", "05-03-26"},
        {At(2026, 3, 5, 9, 7), "DD-MM-RR", "HH12:MI PM", "When present", "05-03-26 09:07 AM"},
        {At(2026, 3, 5, 0, 0, 1), "DD-MM-RR", "HH12:MI PM", "When present", "05-03-26 12:00 AM"},
        {At(2026, 3, 5), "DD-MM-RR", "HH12:MI PM", "Always", "05-03-26 12:00 AM"},
        {At(2026, 3, 5, 12, 30), "DD-MM-RR", "HH12:MI PM", "Always", "05-03-26 12:30 PM"},
        {At(2026, 3, 5, 23, 59, 59), "DD/MM/RRRR", "HH12:MI:SS PM", "Always", "05/03/2026 11:59:59 PM"},
        {At(2026, 3, 5, 9, 7), "DD-MM-RR", "HH12:MI PM", "Never", "05-03-26"},
        {At(2026, 3, 5, 9, 7), "YYYY/MM/DD", "HH24:MI:SS", "When present", "2026/03/05 09:07:00"},
        {At(2026, 3, 5, 21, 7), "MM-DD-RRRR", "HH24:MI", "Always", "03-05-2026 21:07"},
        {At(2026, 3, 5), "DD-Mon-RRRR", "HH24:MI", "When present", "05-Mar-2026"},
        // A format that is not a choice gives no date, and a time only after a blank.
        {At(2026, 3, 5, 9, 7), "XX", "HH12:MI PM", "When present", " 09:07 AM"},
        {At(2026, 3, 5, 9, 7), "DD-MM-RR", "", "Always", "05-03-26 "},
        {wxDateTime(), "DD-MM-RR", "HH12:MI PM", "Always", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, DateFormats::Format(c.value, c.date, c.time, c.display))
            << c.date << " " << c.time << " " << c.display;
}

// Surrounding blanks are trimmed. The chosen formats are tried first, then every pattern in key
// order. "05/03/26" under DD-MM-RR fails that format, so DD/MM/RR is the first slash pattern in
// key order and gives 5 March. Choosing MM/DD/RR gives 3 May instead. Two-digit years 00 to 49
// land in 2000s and 50 to 99 in 1900s.
TEST(DateFormatTest, ParseTriesTheChosenFormatsThenEveryPattern)
{
    const struct {
        const char* text;
        const char* date;
        const char* time;
        const char* expected;
    } cases[] = {
        {"", "DD-MM-RR", "HH12:MI PM", "invalid"},
        {"05-03-26 09:07 AM", "DD-MM-RR", "HH12:MI PM", "2026-03-05 09:07:00"},
        {"  05-03-26 09:07 AM  ", "DD-MM-RR", "HH12:MI PM", "2026-03-05 09:07:00"},
        // Midnight and noon in the 12-hour form.
        {"05-03-26 12:00 AM", "DD-MM-RR", "HH12:MI PM", "2026-03-05 00:00:00"},
        {"05-03-26 12:00 PM", "DD-MM-RR", "HH12:MI PM", "2026-03-05 12:00:00"},
        {"05-03-26 11:59 PM", "DD-MM-RR", "HH12:MI PM", "2026-03-05 23:59:00"},
        // 24-hour text under a 12-hour choice, and the reverse: the meridian is never dropped.
        {"05-03-26 21:07", "DD-MM-RR", "HH12:MI PM", "2026-03-05 21:07:00"},
        {"05-03-26 09:07 PM", "DD-MM-RR", "HH24:MI", "2026-03-05 21:07:00"},
        {"05-03-26 09:07:33", "DD-MM-RR", "HH12:MI PM", "2026-03-05 09:07:33"},
        {"05-03-26 00:00", "DD-MM-RR", "HH24:MI", "2026-03-05 00:00:00"},
        // Dates alone, in the chosen format or any other.
        {"05-03-26", "DD-MM-RR", "HH12:MI PM", "2026-03-05 00:00:00"},
        {"2026/03/05", "DD-MM-RR", "HH12:MI PM", "2026-03-05 00:00:00"},
        {"05-Mar-26", "DD-MM-RR", "HH12:MI PM", "2026-03-05 00:00:00"},
        {"05-Mar-2026 14:05:33", "DD-Mon-RRRR", "HH24:MI:SS", "2026-03-05 14:05:33"},
        // Ambiguous texts: the chosen format first, else the first pattern in key order.
        {"05/03/26", "MM/DD/RR", "HH12:MI PM", "2026-05-03 00:00:00"},
        {"05/03/26", "DD-MM-RR", "HH12:MI PM", "2026-03-05 00:00:00"},
        {"05/03/26", "DD-Mon-RR", "HH12:MI PM", "2026-03-05 00:00:00"},
        // A four-digit year is never cut to two.
        {"05-03-2026", "DD-MM-RR", "HH12:MI PM", "2026-03-05 00:00:00"},
        // Two-digit years follow RR (valid while the current year is 2000 to 2049).
        {"05-03-00", "DD-MM-RR", "HH12:MI PM", "2000-03-05 00:00:00"},
        {"05-03-45", "DD-MM-RR", "HH12:MI PM", "2045-03-05 00:00:00"},
        {"05-03-49", "DD-MM-RR", "HH12:MI PM", "2049-03-05 00:00:00"},
        {"05-03-50", "DD-MM-RR", "HH12:MI PM", "1950-03-05 00:00:00"},
        {"05-03-99", "DD-MM-RR", "HH12:MI PM", "1999-03-05 00:00:00"},
        {"29-02-00", "DD-MM-RR", "HH12:MI PM", "2000-02-29 00:00:00"},
        // Invalid input.
        {"31-02-26", "DD-MM-RR", "HH12:MI PM", "invalid"},
        {"05-03-26 25:00", "DD-MM-RR", "HH24:MI", "invalid"},
        {"05-03-26 13:00 PM", "DD-MM-RR", "HH12:MI PM", "invalid"},
        {"05-03-26 09:07 XY", "DD-MM-RR", "HH12:MI PM", "invalid"},
        {"hello", "DD-MM-RR", "HH12:MI PM", "invalid"},
        {"05-13-26", "DD-MM-RR", "HH12:MI PM", "2026-05-13 00:00:00"},  // read as MM-DD-RR
        {"32-13-26", "DD-MM-RR", "HH12:MI PM", "invalid"},
    };
    // For "05-13-26" under DD-MM-RR, month 13 fails, and in key order MM-DD-RR is the first
    // pattern that fits, giving 13 May.
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, Show(DateFormats::Parse(c.text, c.date, c.time)))
            << "'" << c.text << "' with " << c.date << " " << c.time;
}

TEST(DateFormatTest, FormattedTextsParseBack)
{
    const wxDateTime values[] = {At(2026, 3, 5), At(2026, 3, 5, 0, 0, 1), At(2026, 12, 31, 23, 59, 59),
                                 At(1999, 1, 1, 12, 0, 0)};
    for (const auto& date : DateFormats::DatePatterns())
        for (const auto& time : DateFormats::TimePatterns())
            for (const auto& value : values) {
                // "Always" makes every text carry a time, so the time fields are tested too.
                const wxString text = DateFormats::Format(value, date.first, time.first, "Always");
                const wxDateTime back = DateFormats::Parse(text, date.first, time.first);
                ASSERT_TRUE(back.IsValid()) << text;
                EXPECT_EQ(value.Format("%Y-%m-%d"), back.Format("%Y-%m-%d")) << text;
                // Patterns without seconds lose them, so At(2026, 3, 5, 0, 0, 1) under HH24:MI
                // reads back as 00:00:00. In that case only hours and minutes are compared.
                const wxString shown = time.second.Contains("%S") ? "%H:%M:%S" : "%H:%M";
                EXPECT_EQ(value.Format(shown), back.Format(shown)) << text;
            }
}
