// The date and time display formats: each Oracle format text the user can choose has a fixed
// strftime-style pattern. Formatting and parsing here take the chosen formats as arguments;
// caOptions supplies the user's choices. Safe from any thread.
#pragma once
#include <wx/datetime.h>
#include <wx/string.h>
#include <map>

namespace DateFormats {

// Oracle format -> strftime pattern, in the order of the choices and of parsing attempts.
const std::map<wxString, wxString>& DatePatterns();
const std::map<wxString, wxString>& TimePatterns();

// The pattern of an Oracle format (exact match), or an empty text.
wxString DatePatternOf(const wxString& oracleFormat);
wxString TimePatternOf(const wxString& oracleFormat);

// The choice label "%s (%s)": sample in the pattern, then the Oracle format.
wxString ChoiceLabel(const wxDateTime& sample, const wxString& pattern, const wxString& oracleFormat);

// The Oracle format for timestamps: the time format with ".FF5" before its " PM".
wxString TimestampFormat(const wxString& timeFormat);

// The display text of value: the date in dateFormat and, as displayTime says ("Never",
// "When present", "Always"), a blank and the time in timeFormat. Empty for an invalid value.
wxString Format(const wxDateTime& value, const wxString& dateFormat, const wxString& timeFormat,
                const wxString& displayTime);

// Reads text in the chosen formats first, then in every date and time pattern, then as a date
// alone. The whole text must fit a pattern; two-digit years follow Oracle's RR rule. An invalid
// value when nothing fits.
wxDateTime Parse(const wxString& text, const wxString& dateFormat, const wxString& timeFormat);

}  // namespace DateFormats

// The Oracle format in a choice label: the text after its first "(" without the last character.
wxString GetDateTimeFormat(const wxString& label);
