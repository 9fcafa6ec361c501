/*
 * Converts dates and numbers to and from text under format models. ReadModel splits a date model
 * into Items, each either literal text or an element with a letter case and an ordinal flag, and
 * ParseModel caches these per thread. FormatDateTime writes the items one by one; ParseDateTime
 * consumes text item by item into DateParts that start at the current year and month, day 1 and
 * midnight. Numeric date elements share the kNumericElements table for their value and width. On
 * the number side, DecimalText and OracleNumberText write plain decimals, while FormatNumber and
 * ParseNumber handle 9/0 models with groups, sign, currency and hex. Bad models or text raise
 * coded errors through Fail, and unimplemented features go to Unsupported.
 */
#include "platform/localdb/OraFormat.h"
#include "platform/localdb/SqlError.h"
#include "platform/localdb/SqlToken.h"
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <charconv>
#include <cstring>
#include <map>
#include <vector>

namespace localdb {

namespace {

// Upper-case names indexed by month - 1. ApplyCase lowers them as the model asks, and
// ParseDateTime matches them case-insensitively.
const char* const kMonths[] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                               "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
// Indexed by DayOfWeek, with Sunday as 0.
const char* const kDays[] = {"SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY"};
const char* const kRoman[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};

// Upper writes names as stored, Capital keeps only the first letter upper, and Lower lowers all.
enum class Case { Upper, Capital, Lower };

int IsoWeek(const DateParts& d);
// Hour 0 and hour 12 both give 12, and hour 13 gives 1.
int Hour12(const DateParts& d) { return d.hour % 12 == 0 ? 12 : d.hour % 12; }

// Elements that write a number, with their width.
struct NumericElement {
    const char* name;
    int width;
    long long (*value)(const DateParts&);
};

// The width is the zero-padded width outside FM. Short year elements keep only the low digits, D
// counts from Sunday as 1, J shifts the epoch-based day count so the epoch day becomes 2440588,
// and W and WW count 7-day blocks from day 1 of the month and of the year.
const NumericElement kNumericElements[] = {
    {"SYYYY", 4, [](const DateParts& d) -> long long { return d.year; }},
    {"YYYY", 4, [](const DateParts& d) -> long long { return d.year; }},
    {"RRRR", 4, [](const DateParts& d) -> long long { return d.year; }},
    {"YYY", 3, [](const DateParts& d) -> long long { return d.year % 1000; }},
    {"YY", 2, [](const DateParts& d) -> long long { return d.year % 100; }},
    {"RR", 2, [](const DateParts& d) -> long long { return d.year % 100; }},
    {"Y", 1, [](const DateParts& d) -> long long { return d.year % 10; }},
    {"Q", 1, [](const DateParts& d) -> long long { return (d.month - 1) / 3 + 1; }},
    {"MM", 2, [](const DateParts& d) -> long long { return d.month; }},
    {"DD", 2, [](const DateParts& d) -> long long { return d.day; }},
    {"DDD", 3, [](const DateParts& d) -> long long { return DayOfYear(d); }},
    {"D", 1, [](const DateParts& d) -> long long { return DayOfWeek(d) + 1; }},
    {"J", 7, [](const DateParts& d) -> long long { return DaysFromCivil(d.year, d.month, d.day) + 2440588; }},
    {"WW", 2, [](const DateParts& d) -> long long { return (DayOfYear(d) - 1) / 7 + 1; }},
    {"W", 1, [](const DateParts& d) -> long long { return (d.day - 1) / 7 + 1; }},
    {"IW", 2, [](const DateParts& d) -> long long { return IsoWeek(d); }},
    {"HH", 2, [](const DateParts& d) -> long long { return Hour12(d); }},
    {"HH12", 2, [](const DateParts& d) -> long long { return Hour12(d); }},
    {"HH24", 2, [](const DateParts& d) -> long long { return d.hour; }},
    {"MI", 2, [](const DateParts& d) -> long long { return d.minute; }},
    {"SS", 2, [](const DateParts& d) -> long long { return d.second; }},
    {"SSSSS", 5, [](const DateParts& d) -> long long { return d.hour * 3600 + d.minute * 60 + d.second; }},
};

// Exact match on the upper-cased element, so lower-case elements are matched after ReadModel has
// upper-cased them.
const NumericElement* NumericElementOf(const std::string& e)
{
    for (const NumericElement& n : kNumericElements)
        if (e == n.name)
            return &n;
    return nullptr;
}

// A literal item has an empty element, which both FormatDateTime and ParseDateTime test first.
struct Item {
    std::string element;  // upper-cased element, or empty for literal text
    std::string literal;
    Case textCase = Case::Upper;
    bool th = false;                           // ordinal suffix
    const NumericElement* numeric = nullptr;   // set for numeric elements
};

// Elements, longest first so that "MONTH" wins over "MON" and "MM".
const char* const kElements[] = {
    "SYYYY", "SYEAR", "A.M.", "P.M.", "SSSSS", "MONTH", "YYYY", "RRRR", "YEAR", "HH24", "HH12", "FF1", "FF2",
    "FF3",   "FF4",   "FF5",  "FF6",  "FF7",   "FF8",   "FF9",  "YYY",  "DDD",  "DAY",  "MON",  "TZH",  "TZM",
    "TZR",   "YY",    "RR",   "MM",   "RM",    "WW",    "IW",   "DD",   "DY",   "HH",   "MI",   "SS",   "FF",
    "AM",    "PM",    "FM",   "FX",   "Y",     "Q",     "W",    "D",    "J",    "X"};

std::vector<Item> ReadModel(const std::string& format);

// Models are read once per thread: result sets format every date with the same one.
const std::vector<Item>& ParseModel(const std::string& format)
{
    // One cache per thread needs no locking. Past 64 models the cache is emptied wholesale, so the
    // returned reference lasts only until a later call on the same thread; ParseDateTime copies
    // the vector for that reason.
    thread_local std::map<std::string, std::vector<Item>> cache;
    auto it = cache.find(format);
    if (it != cache.end())
        return it->second;
    if (cache.size() > 64)
        cache.clear();
    return cache.emplace(format, ReadModel(format)).first->second;
}

std::vector<Item> ReadModel(const std::string& format)
{
    std::vector<Item> items;
    std::size_t i = 0;
    // Each step reads one item: a double-quoted literal, a letter-led element, or one allowed
    // punctuation character. E.g. "DD-Mon-YYYY" gives DD, "-", MON (Capital), "-" and YYYY.
    while (i < format.size()) {
        const char c = format[i];
        if (c == '"') {
            const auto end = format.find('"', i + 1);
            // An unclosed quote raises code 1821.
            if (end == std::string::npos)
                Fail(1821);
            Item it;
            it.literal = format.substr(i + 1, end - i - 1);
            items.push_back(it);
            i = end + 1;
            continue;
        }
        if (std::isalpha(static_cast<unsigned char>(c))) {
            // Five characters is the longest element length, and kElements is ordered so the first
            // prefix match is the longest one.
            const std::string rest = AsciiUpper(format.substr(i, 5));
            const char* found = nullptr;
            for (const char* e : kElements) {
                if (rest.compare(0, std::strlen(e), e) == 0) {
                    found = e;
                    break;
                }
            }
            // Letters that start no known element raise code 1821.
            if (!found)
                Fail(1821);
            Item it;
            it.element = found;
            // Case comes from the first two letters: "month" gives Lower, "Month" gives Capital,
            // "MONTH" gives Upper.
            const char c0 = format[i];
            const char c1 = i + 1 < format.size() ? format[i + 1] : ' ';
            if (std::islower(static_cast<unsigned char>(c0)))
                it.textCase = Case::Lower;
            else if (std::islower(static_cast<unsigned char>(c1)))
                it.textCase = Case::Capital;
            i += std::strlen(found);
            it.numeric = NumericElementOf(it.element);
            // TH is taken only after numeric elements. Its own letters do not set the suffix case;
            // the element's letters do.
            if (it.numeric && AsciiUpper(format.substr(i, 2)) == "TH") {
                it.th = true;
                i += 2;
            }
            // An SP suffix raises Unsupported rather than being read as S and P elements.
            if (AsciiUpper(format.substr(i, 2)) == "SP")
                Unsupported("the SP format suffix");
            items.push_back(it);
            continue;
        }
        // Outside quotes only - / , . ; : and space are literals; any other character raises code
        // 1821.
        if (std::strchr("-/,.;: ", c) == nullptr)
            Fail(1821);
        Item it;
        it.literal = std::string(1, c);
        items.push_back(it);
        ++i;
    }
    return items;
}

// Expects upper-case input: Capital lowers all but the first character, e.g. "JANUARY" becomes
// "January".
std::string ApplyCase(std::string text, Case c)
{
    if (c == Case::Upper)
        return text;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (c == Case::Lower || i > 0)
            text[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
    return text;
}

std::string Ordinal(int n, Case c)
{
    const int mod100 = n % 100;
    // 11 to 13 always take TH, so 11 gives "TH", 21 "ST", 102 "ND" and 113 "TH".
    const char* s = (mod100 >= 11 && mod100 <= 13) ? "TH" : n % 10 == 1 ? "ST" : n % 10 == 2 ? "ND" : n % 10 == 3 ? "RD" : "TH";
    // A Capital element gets a lower-case suffix, e.g. 21 written as "21st".
    return ApplyCase(s, c == Case::Capital ? Case::Lower : c);
}

// fill is the FM state: with FM on no zeros are added. Values wider than width are never cut, e.g.
// year 12345 under YYYY keeps all five digits.
std::string Padded(long long value, int width, bool fill)
{
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    std::string digits(buf, end);
    if (!fill && static_cast<int>(digits.size()) < width)
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    return digits;
}

int IsoWeek(const DateParts& d)
{
    // The Thursday of a Monday-based week decides which year the week belongs to. Its day of year
    // then gives the week number, so a late-December date whose Thursday falls in January is week
    // 1.
    const int wday = (DayOfWeek(d) + 6) % 7;  // Monday 0
    DateParts thursday = AddDays(d, 3 - wday);
    return (DayOfYear(thursday) - 1) / 7 + 1;
}

// The RR rule: a two-digit year lands in the century that puts it nearest to now.
int RoundYear(int twoDigits, int currentYear)
{
    // E.g. with the current year's last two digits at 30, twoDigits 75 goes to the previous
    // century. With them at 60, twoDigits 10 goes to the next century; otherwise the current
    // century is kept.
    const int century = currentYear / 100;
    const int current = currentYear % 100;
    int c = century;
    if (twoDigits < 50 && current >= 50)
        c = century + 1;
    else if (twoDigits >= 50 && current < 50)
        c = century - 1;
    return c * 100 + twoDigits;
}

}  // namespace

std::string FormatDateTime(const DateParts& d, const std::string& format, int fractionDigits)
{
    std::string out;
    // Each FM toggles the flag, so a second FM turns padding back on for the elements after it.
    bool fm = false;
    for (const Item& it : ParseModel(format)) {
        if (it.element.empty()) {
            out += it.literal;
            continue;
        }
        if (it.numeric) {
            const long long number = it.numeric->value(d);
            out += Padded(number, it.numeric->width, fm);
            if (it.th)
                out += Ordinal(static_cast<int>(number), it.textCase);
            continue;
        }
        const std::string& e = it.element;
        if (e == "FM") {
            fm = !fm;
        } else if (e == "FX") {
        } else if (e.compare(0, 2, "FF") == 0) {
            // FF1 to FF9 carry their own digit count, while plain FF uses fractionDigits clamped
            // to 0..9. Digits come from the front of the 9-digit nanos, e.g. 123000000 under FF3
            // gives "123".
            const int digits = e.size() == 3 ? e[2] - '0' : fractionDigits;
            char buf[16];
            std::snprintf(buf, sizeof buf, "%09d", d.nanos);
            out += std::string(buf).substr(0, static_cast<std::size_t>(std::max(0, std::min(9, digits))));
        } else if (e == "MONTH" || e == "DAY") {
            std::string piece = ApplyCase(e == "MONTH" ? kMonths[d.month - 1] : kDays[DayOfWeek(d)], it.textCase);
            // Outside FM, month and day names are padded with spaces to 9 characters, the length
            // of the longest name.
            if (!fm)
                piece.resize(9, ' ');
            out += piece;
        } else if (e == "MON" || e == "DY") {
            out += ApplyCase(std::string(e == "MON" ? kMonths[d.month - 1] : kDays[DayOfWeek(d)]).substr(0, 3),
                             it.textCase);
        } else if (e == "RM") {
            // RM writes the month as a Roman numeral from kRoman, indexed by month - 1.
            out += ApplyCase(kRoman[d.month - 1], it.textCase);
        } else if (e == "YEAR" || e == "SYEAR") {
            Unsupported("the YEAR format element");
        } else if (e == "AM" || e == "PM") {
            // AM and PM behave alike: the output depends only on the hour.
            out += ApplyCase(d.hour < 12 ? "AM" : "PM", it.textCase);
        } else if (e == "A.M." || e == "P.M.") {
            out += ApplyCase(d.hour < 12 ? "A.M." : "P.M.", it.textCase);
        } else if (e == "TZH") {
            // The sign comes from zoneMinutes, so a zero offset writes "+00". A model without zone
            // data writes zeros.
            out += (d.zoneMinutes < 0 ? "-" : "+") + Padded(std::abs(d.zoneMinutes) / 60, 2, false);
        } else if (e == "TZM") {
            out += Padded(std::abs(d.zoneMinutes) % 60, 2, false);
        } else if (e == "TZR") {
            const int z = std::abs(d.zoneMinutes);
            out += (d.zoneMinutes < 0 ? "-" : "+") + Padded(z / 60, 2, false) + ":" + Padded(z % 60, 2, false);
        } else if (e == "X") {
            // X writes only a decimal point.
            out += ".";
        }
    }
    return out;
}

DateParts ParseDateTime(const std::string& text, const std::string& format)
{
    // Unparsed fields default to the current year and month, day 1 and 00:00:00. hour12 stays -1
    // until a 12-hour element is read.
    const DateParts now = Now();
    DateParts d;
    d.year = now.year;
    d.month = now.month;
    d.day = 1;
    int hour12 = -1;
    int meridian = -1;  // 0 AM, 1 PM
    bool fx = false;
    std::size_t p = 0;
    const std::size_t n = text.size();
    auto skipSpaces = [&]() {
        while (p < n && text[p] == ' ')
            ++p;
    };
    // Skips spaces, takes an optional sign if allowed, then at most maxDigits digits, so "123"
    // read with 2 digits leaves "3" for the next element. No digit raises code 1840 at end of text
    // and 1858 otherwise.
    auto readNumber = [&](int maxDigits, bool allowSign) -> long long {
        skipSpaces();
        bool negative = false;
        if (allowSign && p < n && (text[p] == '-' || text[p] == '+')) {
            negative = text[p] == '-';
            ++p;
        }
        const std::size_t start = p;
        long long v = 0;
        while (p < n && p - start < static_cast<std::size_t>(maxDigits) && std::isdigit(static_cast<unsigned char>(text[p])))
            v = v * 10 + (text[p++] - '0');
        if (p == start) {
            if (p >= n)
                Fail(1840);
            Fail(1858);
        }
        return negative ? -v : v;
    };
    // Full names are tried before 3-letter abbreviations, so "MARCH" is not read as "MAR" leaving
    // "CH". It returns the index, or -1 with p unmoved.
    auto readWord = [&](const char* const* names, int count, bool full, bool abbreviated) -> int {
        skipSpaces();
        for (int i = 0; i < count; ++i) {
            const std::string name = names[i];
            if (full && AsciiUpper(text.substr(p, name.size())) == name) {
                p += name.size();
                return i;
            }
        }
        for (int i = 0; i < count; ++i) {
            const std::string name = std::string(names[i]).substr(0, 3);
            if (abbreviated && AsciiUpper(text.substr(p, 3)) == name) {
                p += 3;
                return i;
            }
        }
        return -1;
    };

    const std::vector<Item> items = ParseModel(format);
    for (std::size_t k = 0; k < items.size(); ++k) {
        const Item& it = items[k];
        if (it.element.empty()) {
            // Outside FX, any non-alphanumeric text character stands in for model punctuation
            // (text "/" matches a model "-"), and punctuation missing from the text is skipped.
            // Text ending early stops the literal, and any other mismatch raises code 1861.
            for (char c : it.literal) {
                if (p < n && text[p] == c) {
                    ++p;
                } else if (!fx && p < n && !std::isalnum(static_cast<unsigned char>(text[p])) &&
                           !std::isalnum(static_cast<unsigned char>(c))) {
                    ++p;
                } else if (p >= n) {
                    break;
                } else if (!fx && !std::isalnum(static_cast<unsigned char>(c))) {
                    // Punctuation in the model may be missing from the text.
                } else {
                    Fail(1861);
                }
            }
            continue;
        }
        const std::string& e = it.element;
        if (e == "FM")
            continue;
        if (e == "FX") {
            fx = !fx;
            continue;
        }
        // An element with no text left raises code 1840, while FM and FX above need no text.
        if (p >= n) {
            Fail(1840);
        }
        if (e == "YYYY" || e == "SYYYY" || e == "RRRR") {
            const std::size_t start = p;
            long long y = readNumber(4, e == "SYYYY");
            // With at most two characters consumed, RRRR applies the same rule as RR, so "95" goes
            // through RoundYear.
            if (e == "RRRR" && p - start <= 2)
                y = RoundYear(static_cast<int>(y), now.year);
            d.year = static_cast<int>(y);
        } else if (e == "YYY") {
            // YYY, YY and Y keep the current year's higher digits and replace only the low ones.
            d.year = now.year / 1000 * 1000 + static_cast<int>(readNumber(3, false));
        } else if (e == "YY") {
            d.year = now.year / 100 * 100 + static_cast<int>(readNumber(2, false));
        } else if (e == "Y") {
            d.year = now.year / 10 * 10 + static_cast<int>(readNumber(1, false));
        } else if (e == "RR") {
            const std::size_t start = p;
            long long y = readNumber(4, false);
            if (p - start <= 2)
                y = RoundYear(static_cast<int>(y), now.year);
            d.year = static_cast<int>(y);
        } else if (e == "MM") {
            d.month = static_cast<int>(readNumber(2, false));
            if (d.month < 1 || d.month > 12)
                Fail(1843);
        } else if (e == "MON" || e == "MONTH") {
            // Under FX, MON accepts only the abbreviation and MONTH only the full name; otherwise
            // both accept either form.
            const int m = readWord(kMonths, 12, !fx || e == "MONTH", !fx || e == "MON");
            if (m < 0)
                Fail(1843);
            d.month = m + 1;
        } else if (e == "RM") {
            skipSpaces();
            int found = -1;
            std::size_t bestLen = 0;
            for (int i = 0; i < 12; ++i) {
                const std::string r = kRoman[i];
                // The longest matching numeral wins, so "VIII" is not cut short at "V".
                if (AsciiUpper(text.substr(p, r.size())) == r && r.size() > bestLen) {
                    found = i;
                    bestLen = r.size();
                }
            }
            if (found < 0)
                Fail(1843);
            p += bestLen;
            d.month = found + 1;
        } else if (e == "DD") {
            d.day = static_cast<int>(readNumber(2, false));
            // Only 1..31 is checked here; the length of the month is checked once the whole text
            // is read.
            if (d.day < 1 || d.day > 31)
                Fail(1847);
        } else if (e == "DDD") {
            // Counts from the first day of the year parsed so far, so a year element must come
            // before DDD. Day 32 gives the first day of the second month.
            const long long doy = readNumber(3, false);
            DateParts jan1 = d;
            jan1.month = 1;
            jan1.day = 1;
            const DateParts t = AddDays(jan1, static_cast<double>(doy - 1));
            d.month = t.month;
            d.day = t.day;
        } else if (e == "DAY" || e == "DY") {
            // Day names, D, W, WW, IW and Q are read and discarded: they never change the result.
            if (readWord(kDays, 7, true, true) < 0)
                Fail(1846);
        } else if (e == "D") {
            readNumber(1, false);
        } else if (e == "J") {
            const long long j = readNumber(7, false);
            // J sets the whole date at once, overriding earlier year, month and day elements.
            CivilFromDays(j - 2440588, d.year, d.month, d.day);
        } else if (e == "HH" || e == "HH12") {
            hour12 = static_cast<int>(readNumber(2, false));
            if (hour12 < 1 || hour12 > 12)
                Fail(1849);
        } else if (e == "HH24") {
            d.hour = static_cast<int>(readNumber(2, false));
            if (d.hour > 23)
                Fail(1850);
        } else if (e == "MI") {
            d.minute = static_cast<int>(readNumber(2, false));
            if (d.minute > 59)
                Fail(1851);
        } else if (e == "SS") {
            d.second = static_cast<int>(readNumber(2, false));
            if (d.second > 59)
                Fail(1852);
        } else if (e == "SSSSS") {
            const long long s = readNumber(5, false);
            if (s > 86399)
                Fail(1853);
            d.hour = static_cast<int>(s / 3600);
            d.minute = static_cast<int>(s % 3600 / 60);
            d.second = static_cast<int>(s % 60);
        } else if (e.compare(0, 2, "FF") == 0) {
            const std::size_t start = p;
            const int maxDigits = e.size() == 3 ? e[2] - '0' : 9;
            long long v = readNumber(maxDigits, false);
            // Fraction digits are scaled to nanoseconds, e.g. "5" gives 500000000.
            for (std::size_t digits = p - start; digits < 9; ++digits)
                v *= 10;
            d.nanos = static_cast<int>(v);
        } else if (e == "AM" || e == "PM" || e == "A.M." || e == "P.M.") {
            skipSpaces();
            const std::string up = AsciiUpper(text.substr(p, 4));
            if (up.compare(0, 4, "A.M.") == 0 || up.compare(0, 4, "P.M.") == 0) {
                // meridian becomes 1 for PM and 0 for AM. The dotted form is tried first so "A.M."
                // is not read as "A" followed by ".M.".
                meridian = up[0] == 'P';
                p += 4;
            } else if (up.compare(0, 2, "AM") == 0 || up.compare(0, 2, "PM") == 0) {
                meridian = up[0] == 'P';
                p += 2;
            } else {
                Fail(1855);
            }
        } else if (e == "TZH") {
            const long long h = readNumber(2, true);
            d.hasZone = true;
            d.zoneMinutes = static_cast<int>(h * 60);
        } else if (e == "TZM") {
            const long long m = readNumber(2, false);
            // TZM takes the sign already set by TZH, so TZH must come first in the model.
            d.zoneMinutes += d.zoneMinutes < 0 ? -static_cast<int>(m) : static_cast<int>(m);
        } else if (e == "TZR") {
            skipSpaces();
            // Only numeric offsets are read, e.g. "+05:30" gives 330, with the minutes optional.
            // Region names go to Unsupported.
            if (p < n && (text[p] == '+' || text[p] == '-')) {
                const bool neg = text[p] == '-';
                ++p;
                const long long h = readNumber(2, false);
                long long m = 0;
                if (p < n && text[p] == ':') {
                    ++p;
                    m = readNumber(2, false);
                }
                d.hasZone = true;
                d.zoneMinutes = static_cast<int>((h * 60 + m) * (neg ? -1 : 1));
            } else {
                Unsupported("time zone region names");
            }
        } else if (e == "X") {
            if (p < n && text[p] == '.')
                ++p;
        } else if (e == "W" || e == "WW" || e == "IW" || e == "Q") {
            readNumber(2, false);
        } else {
            // Elements ReadModel accepts but this loop does not read, such as YEAR, raise code
            // 1821.
            Fail(1821);
        }
    }
    skipSpaces();
    // Text left after the last item raises code 1830.
    if (p < n)
        Fail(1830);
    if (hour12 >= 0) {
        // 12 AM becomes 0, 12 PM becomes 12 and 3 PM becomes 15. With HH24 and a PM marker, 12 is
        // added only to hours below 12.
        d.hour = hour12 % 12 + (meridian == 1 ? 12 : 0);
    } else if (meridian == 1 && d.hour < 12) {
        d.hour += 12;
    }
    if (d.year < 1 || d.year > 9999)
        Fail(1841);
    // The day is checked against the final month and year, e.g. day 31 with month 4 raises code
    // 1839.
    if (d.day > DaysInMonth(d.year, d.month))
        Fail(1839);
    return d;
}

// ---- numbers ----

std::string DecimalText(std::int64_t v)
{
    char buf[24];
    const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
    return std::string(buf, end);
}

std::string DecimalText(double v)
{
    if (std::isnan(v))
        return "Nan";
    if (std::isinf(v))
        return v < 0 ? "-Inf" : "Inf";
    if (v == 0)
        return "0";
    // Integral values below 1e15 go through the integer form, so 42.0 gives "42".
    if (std::fabs(v) < 1e15 && v == std::trunc(v))
        return DecimalText(static_cast<std::int64_t>(v));
    // 15 significant digits, written out without an exponent.
    char buf[64];
    // One byte is held back for the terminator. Scientific form with 14 decimals gives 15
    // significant digits.
    const auto written = std::to_chars(buf, buf + sizeof buf - 1, v, std::chars_format::scientific, 14).ptr;
    *written = '\0';
    // buf: [-]d.dddddddddddddde[+-]xx
    std::string s = buf;
    const bool negative = s[0] == '-';
    if (negative)
        s.erase(0, 1);
    const auto ePos = s.find('e');
    const int exponent = std::atoi(s.c_str() + ePos + 1);
    // The mantissa digits are joined without the point, trailing zeros are dropped, and the point
    // is placed by the exponent: 0.000123 gives digits "123" and exponent -4, so pointAt -3 and
    // "0.000123"; 123.456 gives pointAt 3 and "123.456"; 1e20 gives "1" followed by 20 zeros.
    std::string digits = s.substr(0, 1) + s.substr(2, ePos - 2);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    std::string out;
    const int pointAt = exponent + 1;  // digits before the point
    if (pointAt <= 0) {
        out = "0." + std::string(static_cast<std::size_t>(-pointAt), '0') + digits;
    } else if (static_cast<std::size_t>(pointAt) >= digits.size()) {
        out = digits + std::string(static_cast<std::size_t>(pointAt) - digits.size(), '0');
    } else {
        out = digits.substr(0, static_cast<std::size_t>(pointAt)) + "." + digits.substr(static_cast<std::size_t>(pointAt));
    }
    return negative ? "-" + out : out;
}

std::string OracleNumberText(double v)
{
    // The leading zero before the point is dropped: "0.5" becomes ".5" and "-0.5" becomes "-.5".
    std::string s = DecimalText(v);
    if (s.compare(0, 2, "0.") == 0)
        s.erase(0, 1);
    else if (s.compare(0, 3, "-0.") == 0)
        s.erase(1, 1);
    return s;
}

std::string FormatNumber(double v, const std::string& formatIn)
{
    std::string format = AsciiUpper(formatIn);
    bool fm = false;
    // FM is recognized only at the very start of the model.
    if (format.compare(0, 2, "FM") == 0) {
        fm = true;
        format.erase(0, 2);
    }
    if (format.find('X') != std::string::npos) {
        // Hexadecimal: X positions, optionally led by zeros.
        if (v < 0 || std::fabs(v - std::round(v)) > 0)
            return std::string(formatIn.size() + 1, '#');
        char buf[32];
        // The case of the hex digits follows the model's last character, so "xxxx" writes
        // lower-case.
        std::snprintf(buf, sizeof buf, std::islower(static_cast<unsigned char>(formatIn.back())) ? "%llx" : "%llX",
                      static_cast<unsigned long long>(std::llround(v)));
        std::string hex = buf;
        const std::size_t width = format.size();
        if (hex.size() > width)
            return std::string(width + 1, '#');
        const bool zeros = format[0] == '0';
        // E.g. 255 with "0XXX": width 4, hex "FF", zero-led gives "00FF", then " 00FF" outside FM.
        std::string out = std::string(width - hex.size(), zeros ? '0' : ' ') + hex;
        if (fm)
            out.erase(0, out.find_first_not_of(' '));
        return fm ? out : " " + out;
    }
    if (format.find("EEEE") != std::string::npos)
        Unsupported("the EEEE number format");
    bool dollar = false, trailingMinus = false, angle = false, leadingS = false, trailingS = false;
    // A currency mark ($ or L, both written as "$") is accepted before or after a leading S. The
    // trailing sign takes MI first, then PR, then a lone S.
    if (!format.empty() && (format[0] == '$' || format[0] == 'L')) {
        dollar = true;
        format.erase(0, 1);
    }
    if (!format.empty() && format[0] == 'S') {
        leadingS = true;
        format.erase(0, 1);
    }
    if (format.size() >= 2 && format.compare(format.size() - 2, 2, "MI") == 0) {
        trailingMinus = true;
        format.erase(format.size() - 2);
    } else if (format.size() >= 2 && format.compare(format.size() - 2, 2, "PR") == 0) {
        angle = true;
        format.erase(format.size() - 2);
    } else if (!format.empty() && format.back() == 'S') {
        trailingS = true;
        format.pop_back();
    }
    if (!format.empty() && (format[0] == '$' || format[0] == 'L')) {
        dollar = true;
        format.erase(0, 1);
    }
    // D acts exactly like '.'. Integer positions allow only 9, 0, "," and G, and fraction
    // positions only 9 and 0, else code 1481.
    const auto point = format.find_first_of(".D");
    const std::string intPart = format.substr(0, point);
    const std::string fracPart = point == std::string::npos ? std::string() : format.substr(point + 1);
    for (char c : intPart)
        if (c != '9' && c != '0' && c != ',' && c != 'G')
            Fail(1481);
    for (char c : fracPart)
        if (c != '9' && c != '0')
            Fail(1481);
    const int fracDigits = static_cast<int>(fracPart.size());
    const bool negative = v < 0;
    // The value is rounded at the fraction width and printed as digits, e.g. 1234.567 with
    // "9999.99" scales to 123457, split into "1234" and "57".
    const double scaled = std::round(std::fabs(v) * std::pow(10.0, fracDigits));
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.0f", scaled);
    std::string digits = buf;
    // Zeros are prefixed so at least one integer digit remains, e.g. 0.05 with two fraction
    // digits: "5" becomes "005", split into "0" and "05".
    if (static_cast<int>(digits.size()) <= fracDigits)
        digits = std::string(static_cast<std::size_t>(fracDigits) - digits.size() + 1, '0') + digits;
    std::string intDigits = digits.substr(0, digits.size() - static_cast<std::size_t>(fracDigits));
    const std::string fracDigitsText = digits.substr(digits.size() - static_cast<std::size_t>(fracDigits));
    int positions = 0;
    for (char c : intPart)
        if (c == '9' || c == '0')
            ++positions;
    // A lone integer zero is dropped when there are fraction positions or no digit positions, and
    // restored below when nothing else would be written.
    if (intDigits == "0" && (fracDigits > 0 || positions == 0))
        intDigits.clear();
    if (intDigits.empty() && fracDigits == 0)
        intDigits = "0";
    // More integer digits than 9 or 0 positions gives '#' repeated for the model's length plus
    // one.
    if (static_cast<int>(intDigits.size()) > positions)
        return std::string(formatIn.size() + 1, '#');
    // Fill the integer positions from the right.
    std::string intOut;
    // Positions from the first '0' rightward are zero-filled, e.g. 5 with "9099" gives " 005". A
    // group separator prints as "," only when digits or zero fill lie to its left, so 12 with
    // "9,999" gives "   12".
    const auto firstZero = intPart.find('0');
    int di = static_cast<int>(intDigits.size()) - 1;
    for (int fi = static_cast<int>(intPart.size()) - 1; fi >= 0; --fi) {
        const char f = intPart[static_cast<std::size_t>(fi)];
        const bool zeroFill = firstZero != std::string::npos && static_cast<std::size_t>(fi) >= firstZero;
        if (f == ',' || f == 'G') {
            intOut.insert(intOut.begin(), (di >= 0 || zeroFill) ? ',' : ' ');
            continue;
        }
        if (di >= 0)
            intOut.insert(intOut.begin(), intDigits[static_cast<std::size_t>(di--)]);
        else
            intOut.insert(intOut.begin(), zeroFill ? '0' : ' ');
    }
    std::string fracOut = fracDigitsText;
    if (fm) {
        // Trailing zeros of 9 positions go in fill mode.
        std::size_t keep = fracOut.size();
        // Only trailing zeros at 9 positions go, e.g. 1.50 with "FM9.99" gives "1.5"; zeros at 0
        // positions stay.
        while (keep > 0 && fracPart[keep - 1] == '9' && fracOut[keep - 1] == '0')
            --keep;
        fracOut.resize(keep);
    }
    std::string body = intOut;
    if (point != std::string::npos)
        body += "." + fracOut;
    // Put the sign or currency right before the first digit.
    const auto firstNonBlank = body.find_first_not_of(' ');
    std::string lead = body.substr(0, firstNonBlank == std::string::npos ? body.size() : firstNonBlank);
    std::string rest = firstNonBlank == std::string::npos ? std::string() : body.substr(firstNonBlank);
    std::string prefix;
    if (leadingS)
        prefix = negative ? "-" : "+";
    else if (!trailingMinus && !angle && !trailingS)
        prefix = negative ? "-" : (fm ? "" : " ");
    if (dollar)
        prefix += "$";
    std::string out = lead + prefix + rest;
    if (trailingS)
        out += negative ? "-" : "+";
    if (trailingMinus)
        out += negative ? "-" : (fm ? "" : " ");
    if (angle)
        out = negative ? "<" + out + ">" : (fm ? out : " " + out + " ");
    if (fm) {
        // FM trims blanks from both ends.
        out.erase(0, out.find_first_not_of(' '));
        while (!out.empty() && out.back() == ' ')
            out.pop_back();
    }
    return out;
}

bool ParseNumber(const std::string& textIn, const std::string& formatIn, bool& isInteger, std::int64_t& i,
                 double& d)
{
    // Returns false on malformed text and leaves isInteger, i and d unset then. Surrounding spaces
    // are trimmed first.
    std::string text = textIn;
    const std::string format = AsciiUpper(formatIn);
    while (!text.empty() && text.front() == ' ')
        text.erase(0, 1);
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    // Any X in the model switches to hex: only hex digits are accepted, with no sign.
    if (format.find('X') != std::string::npos) {
        if (text.empty() || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
            return false;
        isInteger = true;
        i = static_cast<std::int64_t>(std::strtoull(text.c_str(), nullptr, 16));
        return true;
    }
    bool negative = false;
    // Model marks are undone only when a model is given: PR angle brackets, a trailing sign for MI
    // or S, and "," and "$" wherever they appear.
    if (!format.empty()) {
        if (format.find("PR") != std::string::npos && text.size() >= 2 && text.front() == '<' && text.back() == '>') {
            negative = true;
            text = text.substr(1, text.size() - 2);
        }
        if (!text.empty() && text.back() == '-' && (format.find("MI") != std::string::npos ||
                                                    (!format.empty() && format.back() == 'S'))) {
            negative = true;
            text.pop_back();
        } else if (!text.empty() && text.back() == '+' && !format.empty() && format.back() == 'S') {
            text.pop_back();
        }
        std::string cleaned;
        for (char c : text)
            if (c != ',' && c != '$')
                cleaned += c;
        text = cleaned;
    }
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        // A leading sign toggles the sign found so far, so "<-5>" under PR reads as positive.
        negative = negative != (text[0] == '-');
        text.erase(0, 1);
    }
    if (text.empty())
        return false;
    std::size_t k = 0;
    bool digits = false, point = false, exponent = false;
    for (; k < text.size(); ++k) {
        const char c = text[k];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            digits = true;
        } else if (c == '.' && !point && !exponent) {
            point = true;
        } else if ((c == 'e' || c == 'E') && digits && !exponent && format.empty()) {
            exponent = true;
            if (k + 1 < text.size() && (text[k + 1] == '+' || text[k + 1] == '-'))
                ++k;
        } else {
            return false;
        }
    }
    if (!digits)
        return false;
    // The sign is already stripped, so at most 18 characters means at most 18 digits, which always
    // fits in int64. Longer integers or ones with a point or exponent go through strtod.
    if (!point && !exponent && text.size() <= 18) {
        isInteger = true;
        i = std::strtoll(text.c_str(), nullptr, 10);
        if (negative)
            i = -i;
        return true;
    }
    isInteger = false;
    d = std::strtod(text.c_str(), nullptr);
    if (negative)
        d = -d;
    return true;
}

}  // namespace localdb
