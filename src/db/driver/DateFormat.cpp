/*
 * Formats and parses dates and timestamps by Oracle-style format models. Both directions first run
 * Tokenize, which splits the model into elements, quoted text and punctuation. FormatTimestamp
 * walks the tokens and appends each field, while ParseTimestamp walks them with a Reader that
 * consumes the input from left to right. Parsing fills a local Timestamp, converts a 12-hour
 * reading only after all tokens are consumed, and writes to out only when Valid accepts the
 * result. FormatDate and ParseDate wrap the timestamp functions for DATE values.
 */
#include "db/driver/DateFormat.h"
#include <wx/datetime.h>
#include <cctype>
#include <cstdlib>

namespace dbdriver {

namespace {

// Several spellings map to one kind: YYYY and RRRR both give Year4, and HH and HH12 both give
// Hour12.
enum class El { Literal, Quoted, Year4, Year2, RYear2, Month, Mon, MonthName, Day, Hour24, Hour12,
                Minute, Second, Fraction, Meridian, MeridianDots, TzHour, TzMinute, Radix, FillMode };

struct Token {
    El el;
    wxString text;     // Literal/Quoted: the text; else the element as written (for case)
    // Only Fraction uses this: the digit written after FF, so FF3 gives 3. Formatting reads 0 as
    // the caller's default width, and parsing ignores the field.
    int digits = 0;    // Fraction: 0 = default
};

struct Spelling {
    const char* name;
    El el;
};

// Longest spellings first, so that "MONTH" wins over "MON" and "MM", "HH24" over "HH".
const Spelling kElements[] = {
    {"MONTH", El::MonthName}, {"YYYY", El::Year4}, {"RRRR", El::Year4}, {"HH24", El::Hour24},
    {"HH12", El::Hour12}, {"A.M.", El::MeridianDots}, {"P.M.", El::MeridianDots},
    {"MON", El::Mon}, {"TZH", El::TzHour}, {"TZM", El::TzMinute}, {"YY", El::Year2},
    {"RR", El::RYear2}, {"MM", El::Month}, {"DD", El::Day}, {"HH", El::Hour12},
    {"MI", El::Minute}, {"SS", El::Second}, {"FF", El::Fraction}, {"AM", El::Meridian},
    {"PM", El::Meridian}, {"FM", El::FillMode}, {"X", El::Radix},
};

// Indexed by month - 1. The first three letters of each name serve as the MON abbreviation, both
// when formatting and when parsing.
const char* const kMonths[] = {"JANUARY", "FEBRUARY", "MARCH", "APRIL", "MAY", "JUNE", "JULY",
                               "AUGUST", "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};

// Matches against an upper-cased copy, so elements are case-insensitive, but keeps the text as
// written so the output case can follow it. Returns false on an unclosed quote or on a letter run
// that no spelling matches, for example "DY".
bool Tokenize(const wxString& format, std::vector<Token>& tokens)
{
    const wxString upper = format.Upper();
    size_t i = 0;
    while (i < format.length()) {
        const wxUniChar c = format[i];
        if (c == '"') {
            // A quote with no closing partner makes the whole model invalid.
            const size_t end = format.find('"', i + 1);
            if (end == wxString::npos)
                return false;
            tokens.push_back({El::Quoted, format.Mid(i + 1, end - i - 1)});
            i = end + 1;
            continue;
        }
        // Any non-letter, such as a digit, punctuation or a blank, is copied through as a
        // one-character literal.
        if (!wxIsalpha(c)) {
            tokens.push_back({El::Literal, wxString(c)});
            ++i;
            continue;
        }
        bool found = false;
        // The first match in table order wins, which is why longer spellings come first: "HH24" is
        // tried before "HH".
        for (const Spelling& s : kElements) {
            const size_t n = strlen(s.name);
            if (upper.compare(i, n, s.name) != 0)
                continue;
            Token t{s.el, format.Mid(i, n)};
            i += n;
            // FF followed by a digit 1..9 takes that digit as its width, so "FF3" is one token. In
            // "FF0" the 0 is left over and becomes a literal on the next pass.
            if (s.el == El::Fraction && i < format.length() && format[i] >= '1' && format[i] <= '9') {
                t.digits = static_cast<int>(format[i].GetValue() - '0');
                ++i;
            }
            tokens.push_back(t);
            found = true;
            break;
        }
        if (!found)
            return false;
    }
    return true;
}

// Upper, lower or capitalised, as the element is written.
wxString InCaseOf(const wxString& element, const wxString& upperText)
{
    // Two leading capitals give upper case, one gives a capitalised word, otherwise lower case.
    // With upperText "JAN", "MON" gives "JAN", "Mon" gives "Jan" and "mon" gives "jan".
    if (element.length() > 1 && wxIsupper(element[0]) && wxIsupper(element[1]))
        return upperText;
    if (wxIsupper(element[0]))
        return upperText.Left(1) + upperText.Mid(1).Lower();
    return upperText.Lower();
}

wxString Number(int v, int width, bool fill)
{
    // Without FM the value is zero-padded to width, so day 5 gives "05"; under FM only the digits
    // are written, giving "5". A value wider than width is never cut.
    return fill ? wxString::Format("%d", v) : wxString::Format("%0*d", width, v);
}

int DaysInMonth(int year, int month)
{
    // wxDateTime months are 0-based, hence month - 1. The library accounts for leap years, so a
    // leap-year February gives 29.
    return wxDateTime::GetNumberOfDays(static_cast<wxDateTime::Month>(month - 1), year);
}

bool Valid(const Timestamp& t)
{
    const DateTime& d = t.date;
    // The ranges the parser accepts: years -4712..9999 with no year 0, a day checked against the
    // real month length (31 in February fails), and zone hours -12..14.
    return d.year >= -4712 && d.year <= 9999 && d.year != 0 && d.month >= 1 && d.month <= 12 &&
           d.day >= 1 && d.day <= DaysInMonth(d.year, d.month) && d.hour >= 0 && d.hour <= 23 &&
           d.minute >= 0 && d.minute <= 59 && d.second >= 0 && d.second <= 59 &&
           t.tzHour >= -12 && t.tzHour <= 14 && t.tzMinute >= 0 && t.tzMinute <= 59;
}

// A cursor over the input text. Each field reader skips leading whitespace first, so blanks
// between fields never need to match exactly. m_text is held by reference, so the text must
// outlive the Reader.
class Reader {
public:
    explicit Reader(const wxString& text) : m_text(text) {}

    void SkipBlanks()
    {
        while (m_pos < m_text.length() && wxIsspace(m_text[m_pos]))
            ++m_pos;
    }
    bool AtEnd() const { return m_pos >= m_text.length(); }

    // Reads at most maxDigits digits and reports how many were read through count; returns false
    // when no digit is present. With maxDigits 2, "123" yields 12 and leaves the 3 for the next
    // token.
    bool Digits(int maxDigits, int& value, int* count = nullptr)
    {
        SkipBlanks();
        int n = 0;
        value = 0;
        while (n < maxDigits && m_pos < m_text.length() && wxIsdigit(m_text[m_pos])) {
            value = value * 10 + static_cast<int>(m_text[m_pos].GetValue() - '0');
            ++m_pos;
            ++n;
        }
        if (count)
            *count = n;
        return n > 0;
    }

    // Matches the exact word at the cursor, ignoring case. On a mismatch the position stays after
    // the skipped blanks, which later readers would skip anyway.
    bool Word(const wxString& word)
    {
        SkipBlanks();
        if (m_text.Mid(m_pos, word.length()).CmpNoCase(word) != 0)
            return false;
        m_pos += word.length();
        return true;
    }

    bool Literal(wxUniChar c)
    {
        if (wxIsspace(c))
            return true;  // blanks are skipped before every field anyway
        SkipBlanks();
        // Any other character must come next after blanks, so "-" in the model does not match "/"
        // in the text.
        if (m_pos < m_text.length() && m_text[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }

    // The sign is optional: the call returns true even when none is present, with sign left at 1.
    bool Sign(int& sign)
    {
        SkipBlanks();
        sign = 1;
        if (m_pos < m_text.length() && (m_text[m_pos] == '+' || m_text[m_pos] == '-')) {
            sign = m_text[m_pos] == '-' ? -1 : 1;
            ++m_pos;
        }
        return true;
    }

private:
    const wxString& m_text;
    size_t m_pos = 0;
};

// Tries the months in order, the full name first when allowed, so "MARCH" is consumed whole rather
// than as "MAR" followed by a stray "CH". With fullOrShort false only the three-letter form can
// match.
bool ReadMonthName(Reader& r, bool fullOrShort, int& month)
{
    for (int m = 0; m < 12; ++m) {
        const wxString full(kMonths[m]);
        if ((fullOrShort && r.Word(full)) || r.Word(full.Left(3))) {
            month = m + 1;
            return true;
        }
    }
    return false;
}

}  // namespace

// Builds the text in a local string and assigns out only at the end, so out is untouched when the
// model is invalid. FM toggles, so a second FM turns zero padding back on.
bool FormatTimestamp(const Timestamp& value, const wxString& format, int fractionDigits,
                     wxString& out)
{
    std::vector<Token> tokens;
    if (!Tokenize(format, tokens))
        return false;
    if (fractionDigits < 1 || fractionDigits > 9)
        fractionDigits = 6;
    const DateTime& d = value.date;
    bool fill = false;
    wxString s;
    for (const Token& t : tokens) {
        switch (t.el) {
        case El::Literal:
        case El::Quoted: s += t.text; break;
        case El::FillMode: fill = !fill; break;
        case El::Year4: s += Number(d.year, 4, fill); break;
        case El::Year2:
        // Takes the last two digits of the year with the sign dropped: year 1987 gives "87" and
        // year 5 gives "05".
        case El::RYear2: s += Number(std::abs(d.year) % 100, 2, fill); break;
        case El::Month: s += Number(d.month, 2, fill); break;
        case El::Mon: s += InCaseOf(t.text, wxString(kMonths[d.month - 1]).Left(3)); break;
        case El::MonthName: {
            wxString name = InCaseOf(t.text, kMonths[d.month - 1]);
            // Without FM the name is padded with trailing blanks to nine letters, the length of
            // SEPTEMBER, so "MAY" gets six blanks.
            if (!fill)
                name.Pad(9 - name.length());
            s += name;
            break;
        }
        case El::Day: s += Number(d.day, 2, fill); break;
        case El::Hour24: s += Number(d.hour, 2, fill); break;
        // Midnight and noon both print as 12, and hour 13 prints as 01.
        case El::Hour12: s += Number(d.hour % 12 == 0 ? 12 : d.hour % 12, 2, fill); break;
        case El::Minute: s += Number(d.minute, 2, fill); break;
        case El::Second: s += Number(d.second, 2, fill); break;
        case El::Fraction: {
            // The fraction is in nanoseconds, and dividing by 10^(9-n) keeps the first n digits,
            // truncating. For 123456789 with FF3 the divisor is 1000000 and the output is "123".
            const int n = t.digits ? t.digits : fractionDigits;
            int divisor = 1;
            for (int k = n; k < 9; ++k)
                divisor *= 10;
            s += wxString::Format("%0*d", n, value.fraction / divisor);
            break;
        }
        case El::Meridian: s += InCaseOf(t.text, d.hour < 12 ? "AM" : "PM"); break;
        case El::MeridianDots: s += InCaseOf(t.text, d.hour < 12 ? "A.M." : "P.M."); break;
        case El::TzHour:
            // The sign is always written: -5 gives "-05" and 0 gives "+00".
            s += wxString::Format("%c%02d", value.tzHour < 0 ? '-' : '+', std::abs(value.tzHour));
            break;
        case El::TzMinute: s += wxString::Format("%02d", value.tzMinute); break;
        case El::Radix: s += "."; break;
        }
    }
    out = s;
    return true;
}

// Starts from the first of the current month at midnight, zone +00:00, with kind copied from out;
// each token overwrites only its own field. Parsing fails at the first token that does not match,
// when text is left over, or when the result is out of range; out changes only on success.
bool ParseTimestamp(const wxString& text, const wxString& format, Timestamp& out)
{
    std::vector<Token> tokens;
    if (!Tokenize(format, tokens))
        return false;
    const wxDateTime now = wxDateTime::Now();
    Timestamp t = out;
    t.date = DateTime{now.GetYear(), static_cast<int>(now.GetMonth()) + 1, 1, 0, 0, 0};
    t.fraction = 0;
    t.tzHour = t.tzMinute = 0;
    // -1 marks that no 12-hour value or meridian was read. The 24-hour hour is derived after the
    // loop because AM/PM may come after the hour in the model.
    int hour12 = -1;
    int pm = -1;
    int v = 0, count = 0;
    Reader r(text);
    for (const Token& tok : tokens) {
        bool ok = true;
        switch (tok.el) {
        case El::Literal:
            ok = r.Literal(tok.text[0]);
            break;
        case El::Quoted: ok = r.Word(tok.text); break;
        case El::FillMode: break;
        case El::Year4: ok = r.Digits(4, t.date.year); break;
        // A two-digit year in the current century: the century of now plus the digits read.
        case El::Year2: ok = r.Digits(2, v); t.date.year = now.GetYear() / 100 * 100 + v; break;
        case El::RYear2:
            // RR reads up to four digits. More than two digits are taken as the full year;
            // otherwise 00..49 map to 2000..2049 and 50..99 to 1950..1999. So "75" gives 1975 and
            // "2024" gives 2024.
            ok = r.Digits(4, v, &count);
            t.date.year = count > 2 ? v : (v < 50 ? 2000 + v : 1900 + v);
            break;
        case El::Month: ok = r.Digits(2, t.date.month); break;
        case El::Mon: ok = ReadMonthName(r, false, t.date.month); break;
        case El::MonthName: ok = ReadMonthName(r, true, t.date.month); break;
        case El::Day: ok = r.Digits(2, t.date.day); break;
        case El::Hour24: ok = r.Digits(2, t.date.hour); break;
        // HH12 must be 1..12, so an hour of 0 or 13 fails here at once rather than in Valid.
        case El::Hour12: ok = r.Digits(2, hour12) && hour12 >= 1 && hour12 <= 12; break;
        case El::Minute: ok = r.Digits(2, t.date.minute); break;
        case El::Second: ok = r.Digits(2, t.date.second); break;
        case El::Fraction: {
            // Scales the digits read up to nanoseconds: "5" becomes 500000000 and "123" becomes
            // 123000000.
            ok = r.Digits(9, v, &count);
            for (int k = count; k < 9; ++k)
                v *= 10;
            t.fraction = v;
            break;
        }
        case El::Meridian:
            // Tries PM before AM. A failed match leaves pm at -1, which makes ok false and stops
            // parsing.
            pm = r.Word("PM") ? 1 : (r.Word("AM") ? 0 : -1);
            ok = pm >= 0;
            break;
        case El::MeridianDots:
            pm = r.Word("P.M.") ? 1 : (r.Word("A.M.") ? 0 : -1);
            ok = pm >= 0;
            break;
        case El::TzHour: {
            int sign = 1;
            // The sign is optional, so "-05" gives -5 and "5" gives 5. TZM has no sign of its own,
            // so -05:30 is stored as -5 and 30.
            ok = r.Sign(sign) && r.Digits(2, v);
            t.tzHour = sign * v;
            break;
        }
        case El::TzMinute: ok = r.Digits(2, t.tzMinute); break;
        case El::Radix: ok = r.Literal('.'); break;
        }
        if (!ok)
            return false;
    }
    // Trailing blanks are allowed; anything else left over fails.
    r.SkipBlanks();
    if (!r.AtEnd())
        return false;
    if (hour12 >= 0)
        t.date.hour = hour12 % 12 + (pm == 1 ? 12 : 0);
    if (!Valid(t))
        return false;
    out = t;
    return true;
}

bool FormatDate(const DateTime& value, const wxString& format, wxString& out)
{
    Timestamp t;
    t.date = value;
    // A DATE has no fraction, so an FF element writes zeros; 6 is the width a bare FF uses.
    return FormatTimestamp(t, format, 6, out);
}

bool ParseDate(const wxString& text, const wxString& format, DateTime& out)
{
    Timestamp t;
    // Parses into a default Timestamp and keeps only the date part, dropping fraction and zone;
    // out is untouched on failure.
    if (!ParseTimestamp(text, format, t))
        return false;
    out = t.date;
    return true;
}

}  // namespace dbdriver
