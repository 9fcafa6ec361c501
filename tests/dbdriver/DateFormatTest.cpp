/*
 * Checks formatting and parsing of Oracle-style date format models on Timestamp and DateTime
 * values, including their failure cases.
 */
#include "db/driver/DateFormat.h"
#include <gtest/gtest.h>

using namespace dbdriver;

namespace {
// fraction is in nanoseconds: 123456789 prints as "123" under FF3, and ".12" parses back as
// 120000000.
Timestamp Ts(int y, int mo, int d, int h, int mi, int s, int fraction = 0, int tzh = 0, int tzm = 0)
{
    Timestamp t;
    t.date = DateTime{y, mo, d, h, mi, s};
    t.fraction = fraction;
    t.tzHour = tzh;
    t.tzMinute = tzm;
    return t;
}
}  // namespace

// MONTH pads to nine characters ("MARCH" plus four blanks) unless FM is given. FF without digits
// uses the digits argument (5 gives "12345"), while FF3 fixes three. Quoted text is copied
// literally.
TEST(DateFormat, WritesOracleFormatModels)
{
    const Timestamp t = Ts(2009, 3, 7, 15, 4, 5, 123456789, -5, 30);
    const struct { const char* format; int digits; const char* text; } cases[] = {
        {"DD-MON-YYYY HH24:MI:SS", 6, "07-MAR-2009 15:04:05"},
        {"dd.mm.yy hh:mi am", 6, "07.03.09 03:04 pm"},
        {"Mon DD, RRRR", 6, "Mar 07, 2009"},
        {"MONTH-YYYY", 6, "MARCH    -2009"},
        {"FMMONTH-YYYY", 6, "MARCH-2009"},
        {"HH24:MI:SS.FF", 5, "15:04:05.12345"},
        {"HH24:MI:SSXFF3 TZH:TZM", 6, "15:04:05.123 -05:30"},
        {"\"Day \"DD", 6, "Day 07"},
    };
    for (const auto& c : cases) {
        wxString out;
        ASSERT_TRUE(FormatTimestamp(t, c.format, c.digits, out)) << c.format;
        EXPECT_EQ(out, c.text) << c.format;
    }
    wxString out;
    // An unknown element or an unclosed quote makes formatting return false.
    EXPECT_FALSE(FormatTimestamp(t, "DD-QQ-YYYY", 6, out)) << "unknown element";
    EXPECT_FALSE(FormatTimestamp(t, "\"open", 6, out)) << "unclosed quote";
}

// RR maps 49 to 2049 and 50 to 1950. Month names and AM/PM ignore case, and 12 am is hour 0.
// Impossible dates, trailing text, wrong separators and empty text all fail.
TEST(DateFormat, ReadsWhatItWritesAndRefusesNonsense)
{
    const struct { const char* text; const char* format; bool ok; Timestamp expected; } cases[] = {
        {"07-MAR-2009 15:04:05", "DD-MON-YYYY HH24:MI:SS", true, Ts(2009, 3, 7, 15, 4, 5)},
        {"07-mar-2009 3:04:05 PM", "DD-MON-YYYY HH:MI:SS AM", true, Ts(2009, 3, 7, 15, 4, 5)},
        {"12-jan-2009 12:00:00 am", "DD-MON-YYYY HH:MI:SS AM", true, Ts(2009, 1, 12, 0, 0, 0)},
        {"07.03.49", "DD.MM.RR", true, Ts(2049, 3, 7, 0, 0, 0)},
        {"07.03.50", "DD.MM.RR", true, Ts(1950, 3, 7, 0, 0, 0)},
        {"2009-03-07 15:04:05.12 +05:30", "YYYY-MM-DD HH24:MI:SS.FF TZH:TZM", true,
         Ts(2009, 3, 7, 15, 4, 5, 120000000, 5, 30)},
        {"31-FEB-2009", "DD-MON-YYYY", false, {}},
        {"2009-13-01", "YYYY-MM-DD", false, {}},
        {"07-MAR-2009 trailing", "DD-MON-YYYY", false, {}},
        {"07/MAR/2009", "DD-MON-YYYY", false, {}},
        {"", "DD-MON-YYYY", false, {}},
    };
    for (const auto& c : cases) {
        Timestamp t;
        EXPECT_EQ(ParseTimestamp(c.text, c.format, t), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(t, c.expected) << c.text;
        }
    }
}

TEST(DateFormat, RoundTripsDates)
{
    const DateTime d{1999, 12, 31, 23, 59, 58};
    wxString text;
    // The same model formats and parses, so the date must come back unchanged.
    ASSERT_TRUE(FormatDate(d, "DD/MM/YYYY HH24:MI:SS", text));
    DateTime back;
    ASSERT_TRUE(ParseDate(text, "DD/MM/YYYY HH24:MI:SS", back));
    EXPECT_EQ(back, d);
}
