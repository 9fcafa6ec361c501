/*
 * Maps each selectable date and time format text to a fixed wxDateTime pattern and uses these
 * tables both to format values and to read typed text back. Format picks the date pattern and, by
 * the displayTime setting, appends the time; Parse tries the chosen pair, then every date and time
 * pair, then dates alone, and accepts only a parse that consumes the whole text. Two-digit years
 * are moved by the RR rule against today's date, so the same text can read differently in another
 * century. GetDateTimeFormat pulls the format text back out of a choice label.
 */
#include "app/services/DateFormats.h"

#include <wx/log.h>

namespace DateFormats {

namespace {

wxString PatternOf(const std::map<wxString, wxString>& patterns, const wxString& oracleFormat)
{
    const auto it = patterns.find(oracleFormat);
    return it == patterns.end() ? wxString() : it->second;
}

// Oracle's RR: a two-digit year lies in the century that keeps it within 50 years of now.
int RrYear(int parsedYear)
{
    // The +100 keeps yy in 0..99 even for a negative parsed year. Example, now = 2026: century
    // 2000, first half, so yy 30 gives 2030 and yy 99 gives 1999.
    const int yy = ((parsedYear % 100) + 100) % 100;
    const int now = wxDateTime::Today().GetYear();
    const int century = now - now % 100;
    const bool nowInFirstHalf = now % 100 < 50;
    if (yy < 50)
        return nowInFirstHalf ? century + yy : century + 100 + yy;
    return nowInFirstHalf ? century - 100 + yy : century + yy;
}

// The whole text (blanks around it aside) must fit the pattern: a fit of only the beginning
// would read "05-03-2026" as 2020 and drop a trailing "PM".
bool ParseWhole(const wxString& text, const wxString& pattern, wxDateTime& result)
{
    wxDateTime value;
    wxString::const_iterator end;
    // ParseFormat reports in end where it stopped; any non-blank character after it rejects this
    // pattern.
    if (!value.ParseFormat(text, pattern, wxDefaultDateTime, &end) || !value.IsValid())
        return false;
    for (auto it = end; it != text.end(); ++it)
        if (!wxIsspace(*it))
            return false;
    // With a two-digit year the day is checked against the RR year's month before SetYear, so a
    // day that month lacks, such as February 29 in a non-leap year, rejects the text.
    if (pattern.Contains("%y")) {
        const int year = RrYear(value.GetYear());
        const wxDateTime::Month month = value.GetMonth();
        if (value.GetDay() > wxDateTime::GetNumberOfDays(month, year))
            return false;
        value.SetYear(year);
    }
    result = value;
    return true;
}

}  // namespace

// std::map keeps its keys sorted, so iteration, and with it Parse's order of attempts, follows the
// format texts' sort order rather than the order written here.
const std::map<wxString, wxString>& DatePatterns()
{
    static const std::map<wxString, wxString> patterns = {
        {"DD-Mon-RRRR", "%d-%b-%Y"}, {"MM/DD/RR", "%m/%d/%y"},   {"MM/DD/RRRR", "%m/%d/%Y"},
        {"DD-Mon-RR", "%d-%b-%y"},   {"DD/MM/RR", "%d/%m/%y"},   {"DD/MM/RRRR", "%d/%m/%Y"},
        {"MM-DD-RR", "%m-%d-%y"},    {"MM-DD-RRRR", "%m-%d-%Y"}, {"DD-MM-RR", "%d-%m-%y"},
        {"DD-MM-RRRR", "%d-%m-%Y"},  {"YYYY/MM/DD", "%Y/%m/%d"},
    };
    return patterns;
}

const std::map<wxString, wxString>& TimePatterns()
{
    static const std::map<wxString, wxString> patterns = {
        {"HH24:MI:SS", "%H:%M:%S"},
        {"HH12:MI PM", "%I:%M %p"},
        {"HH12:MI:SS PM", "%I:%M:%S %p"},
        {"HH24:MI", "%H:%M"},
    };
    return patterns;
}

wxString DatePatternOf(const wxString& oracleFormat) { return PatternOf(DatePatterns(), oracleFormat); }

wxString TimePatternOf(const wxString& oracleFormat) { return PatternOf(TimePatterns(), oracleFormat); }

wxString ChoiceLabel(const wxDateTime& sample, const wxString& pattern, const wxString& oracleFormat)
{
    return wxString::Format("%s (%s)", sample.Format(pattern), oracleFormat);
}

wxString TimestampFormat(const wxString& timeFormat)
{
    // Example: "HH12:MI PM" has PM at 8, Left(7) gives "HH12:MI", and the result is "HH12:MI.FF5
    // PM"; "HH24:MI" becomes "HH24:MI.FF5".
    const int pm = timeFormat.Find("PM");
    if (pm == wxNOT_FOUND)
        return timeFormat + ".FF5";
    return timeFormat.Left(pm > 0 ? pm - 1 : 0) + ".FF5 PM";
}

wxString Format(const wxDateTime& value, const wxString& dateFormat, const wxString& timeFormat,
                const wxString& displayTime)
{
    if (!value.IsValid())
        return wxString();
    const wxString datePattern = DatePatternOf(dateFormat);
    wxString result = datePattern.empty() ? wxString() : value.Format(datePattern);
    // With "When present" a value at exactly 00:00:00 shows the date only. An unknown date format
    // leaves the date part empty; an unknown time format leaves a trailing blank.
    const bool midnight = value.GetHour() == 0 && value.GetMinute() == 0 && value.GetSecond() == 0;
    const bool withTime = displayTime == "Always" || (displayTime == "When present" && !midnight);
    if (!withTime)
        return result;
    result += ' ';
    const wxString timePattern = TimePatternOf(timeFormat);
    if (!timePattern.empty())
        result += value.Format(timePattern);
    return result;
}

wxDateTime Parse(const wxString& input, const wxString& dateFormat, const wxString& timeFormat)
{
    wxDateTime result;
    const wxString text = wxString(input).Trim(true).Trim(false);
    if (text.empty())
        return result;
    const wxString d = DatePatternOf(dateFormat);
    const wxString t = TimePatternOf(timeFormat);
    if (!d.empty() && !t.empty() && ParseWhole(text, d + " " + t, result))
        return result;
    // With several fitting pairs, the first in key order wins.
    for (const auto& date : DatePatterns())
        for (const auto& time : TimePatterns())
            if (ParseWhole(text, date.second + " " + time.second, result))
                return result;
    if (!d.empty() && ParseWhole(text, d, result))
        return result;
    for (const auto& date : DatePatterns())
        if (ParseWhole(text, date.second, result))
            return result;
    return wxDateTime();
}

}  // namespace DateFormats

wxString GetDateTimeFormat(const wxString& label)
{
    const int open = label.Find('(');
    if (open == wxNOT_FOUND) {
#ifndef NDEBUG
        wxLogDebug("Error GetDateTimeFormat in caoption");
#endif
        return wxString();
    }
    const size_t from = static_cast<size_t>(open) + 1;
    // Example: "x (MM/DD/RR)" has "(" at 2, so from is 3 and Mid takes 8 characters, "MM/DD/RR"; a
    // label ending at "(" gives an empty text.
    if (label.length() <= from)
        return wxString();
    return label.Mid(from, label.length() - 1 - from);
}
