/*
 * Parses and writes the text shapes in which dates and timestamps are stored, and does calendar
 * arithmetic on DateParts. Arithmetic converts to a day count from the epoch day (DaysFromCivil
 * and CivilFromDays) and to epoch seconds, both of which ignore the zone. AddDays carries the
 * nanoseconds and zone across unchanged. TruncDate maps a format element to a unit through UnitOf,
 * and RoundDate reuses it, then picks the truncated value or the next unit boundary depending on a
 * halfway point. Now reads the local clock.
 */
#include "platform/localdb/OraDate.h"
#include "platform/localdb/SqlToken.h"
#include <cmath>
#include <cstdio>
#include <ctime>
#include <sys/time.h>

namespace localdb {

namespace {

// Reads exactly n digits. It returns false at the first non-digit, leaving value partly
// accumulated.
bool Digits(const char* s, int n, int& value)
{
    value = 0;
    for (int i = 0; i < n; ++i) {
        if (s[i] < '0' || s[i] > '9')
            return false;
        value = value * 10 + (s[i] - '0');
    }
    return true;
}

}  // namespace

bool LooksLikeStoredDate(const char* s, std::size_t n)
{
    // Only length 10 (date only) or at least 19 passes. Anything past the 19th character is left
    // to ParseStoredDate to check.
    if (n != 10 && n < 19)
        return false;
    auto d = [&](int i) { return s[i] >= '0' && s[i] <= '9'; };
    if (!(d(0) && d(1) && d(2) && d(3) && s[4] == '-' && d(5) && d(6) && s[7] == '-' && d(8) && d(9)))
        return false;
    if (n == 10)
        return true;
    return s[10] == ' ' && d(11) && d(12) && s[13] == ':' && d(14) && d(15) && s[16] == ':' && d(17) && d(18);
}

bool IsStoredTimestamp(const char* s, std::size_t n)
{
    // More than 19 characters means a fraction or zone follows the seconds.
    return n > 19 && LooksLikeStoredDate(s, n);
}

bool ParseStoredDate(const char* s, std::size_t n, DateParts& out)
{
    if (!LooksLikeStoredDate(s, n))
        return false;
    DateParts d;
    // The shape was checked above, so these Digits results need no test.
    Digits(s, 4, d.year);
    Digits(s + 5, 2, d.month);
    Digits(s + 8, 2, d.day);
    if (n >= 19) {
        Digits(s + 11, 2, d.hour);
        Digits(s + 14, 2, d.minute);
        Digits(s + 17, 2, d.second);
    }
    std::size_t i = n >= 19 ? 19 : 10;
    // Up to 9 fraction digits are kept, further digits are skipped, and the value is scaled to
    // nanoseconds, e.g. ".5" gives 500000000.
    if (i < n && s[i] == '.') {
        ++i;
        int digits = 0;
        while (i < n && s[i] >= '0' && s[i] <= '9') {
            if (digits < 9) {
                d.nanos = d.nanos * 10 + (s[i] - '0');
                ++digits;
            }
            ++i;
        }
        for (; digits < 9; ++digits)
            d.nanos *= 10;
    }
    // A zone needs exactly " +HH:MM" (7 characters). The sign applies to the whole offset, so "
    // -05:30" gives -330 minutes.
    if (i + 7 <= n && s[i] == ' ' && (s[i + 1] == '+' || s[i + 1] == '-') && s[i + 4] == ':') {
        int h = 0, m = 0;
        if (!Digits(s + i + 2, 2, h) || !Digits(s + i + 5, 2, m))
            return false;
        d.hasZone = true;
        d.zoneMinutes = (h * 60 + m) * (s[i + 1] == '-' ? -1 : 1);
        i += 7;
    }
    // Any other trailing text makes the whole parse fail.
    if (i != n)
        return false;
    // The shape check does not catch month 13 or hour 24; this calendar check does.
    if (!IsValidDate(d.year, d.month, d.day) || d.hour > 23 || d.minute > 59 || d.second > 59)
        return false;
    // out is written only on success.
    out = d;
    return true;
}

std::string StoredDate(const DateParts& d)
{
    char buf[32];
    // The DATE form drops nanoseconds and zone.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", d.year, d.month, d.day, d.hour, d.minute,
                  d.second);
    return buf;
}

std::string StoredTimestamp(const DateParts& d)
{
    char buf[64];
    // The fraction is always 9 digits wide, and the zone is written only when hasZone is set, e.g.
    // -330 gives " -05:30".
    int n = std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%09d", d.year, d.month, d.day, d.hour,
                          d.minute, d.second, d.nanos);
    if (d.hasZone) {
        const int z = std::abs(d.zoneMinutes);
        std::snprintf(buf + n, sizeof buf - n, " %c%02d:%02d", d.zoneMinutes < 0 ? '-' : '+', z / 60, z % 60);
    }
    return buf;
}

int DaysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    // Leap years: divisible by 4 except centuries, unless divisible by 400.
    if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0))
        return 29;
    return days[month - 1];
}

bool IsValidDate(int year, int month, int day)
{
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
}

// Days from civil, proleptic Gregorian calendar.
std::int64_t DaysFromCivil(int y, int m, int d)
{
    // Years are counted from March, so the leap day falls at the end of a counted year.
    y -= m <= 2;
    // Floor division keeps eras right for negative years. An era is 400 years of 146097 days, and
    // the final offset makes the epoch day 0.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& y, int& m, int& d)
{
    // The inverse of DaysFromCivil: shifts to the March-based era count, splits it into year of
    // era and day of year, then maps the March-based month back to January-based months.
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t yy = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

int DayOfWeek(const DateParts& d)
{
    const std::int64_t days = DaysFromCivil(d.year, d.month, d.day);
    // The epoch day is day 0 and a Thursday, so (0 + 11) % 7 = 4. The +11 keeps negative
    // remainders (down to -6) positive.
    return static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
}

int DayOfYear(const DateParts& d)
{
    return static_cast<int>(DaysFromCivil(d.year, d.month, d.day) - DaysFromCivil(d.year, 1, 1)) + 1;
}

std::int64_t ToEpochSeconds(const DateParts& d)
{
    // Wall-clock seconds only: the zone offset and nanoseconds are not applied.
    return DaysFromCivil(d.year, d.month, d.day) * 86400 + d.hour * 3600 + d.minute * 60 + d.second;
}

DateParts FromEpochSeconds(std::int64_t s)
{
    DateParts d;
    // Floor division for negative inputs, e.g. s = -1 gives days = -1 and rest = 86399, so
    // 23:59:59 of the previous day.
    std::int64_t days = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
    std::int64_t rest = s - days * 86400;
    CivilFromDays(days, d.year, d.month, d.day);
    d.hour = static_cast<int>(rest / 3600);
    d.minute = static_cast<int>(rest % 3600 / 60);
    d.second = static_cast<int>(rest % 60);
    return d;
}

DateParts AddDays(const DateParts& d, double days)
{
    // The fraction is rounded to whole seconds, e.g. 0.5 days adds 43200 seconds. The original
    // nanos are copied back, not carried.
    const std::int64_t seconds = ToEpochSeconds(d) + static_cast<std::int64_t>(std::llround(days * 86400.0));
    DateParts r = FromEpochSeconds(seconds);
    r.nanos = d.nanos;
    r.hasZone = d.hasZone;
    r.zoneMinutes = d.zoneMinutes;
    return r;
}

double DaysBetween(const DateParts& a, const DateParts& b)
{
    const double seconds = static_cast<double>(ToEpochSeconds(a) - ToEpochSeconds(b)) +
                           (a.nanos - b.nanos) / 1e9;
    return seconds / 86400.0;
}

DateParts AddMonths(const DateParts& d, int months)
{
    DateParts r = d;
    // Works in months since year 0, e.g. month 11 plus 3 months moves to month 2 of the next year.
    const int total = d.year * 12 + (d.month - 1) + months;
    r.year = total / 12;
    r.month = total % 12 + 1;
    const int last = DaysInMonth(r.year, r.month);
    // The last day of a month maps to the last day of the result month.
    if (d.day == DaysInMonth(d.year, d.month) || d.day > last)
        r.day = last;
    return r;
}

double MonthsBetween(const DateParts& a, const DateParts& b)
{
    const int whole = (a.year - b.year) * 12 + (a.month - b.month);
    const bool aLast = a.day == DaysInMonth(a.year, a.month);
    const bool bLast = b.day == DaysInMonth(b.year, b.month);
    // Equal days, or both on a month's last day, give whole months. Otherwise the day-and-time
    // difference is divided over a 31-day month, e.g. day 15 against day 1 at midnight gives
    // 14/31, about 0.4516.
    if (a.day == b.day || (aLast && bLast))
        return whole;
    const double aPart = a.day + (a.hour * 3600 + a.minute * 60 + a.second) / 86400.0;
    const double bPart = b.day + (b.hour * 3600 + b.minute * 60 + b.second) / 86400.0;
    return whole + (aPart - bPart) / 31.0;
}

DateParts LastDay(const DateParts& d)
{
    DateParts r = d;
    r.day = DaysInMonth(d.year, d.month);
    return r;
}

namespace {

enum class Unit { Year, Quarter, Month, Week, IsoWeek, Day, Hour, Minute, Invalid };

Unit UnitOf(const std::string& formatIn)
{
    // Case-insensitive. An empty model means day, and any element not listed is Invalid, which
    // makes TRUNC and ROUND return false.
    const std::string f = AsciiUpper(formatIn);
    if (f.empty() || f == "DD" || f == "DDD" || f == "J")
        return Unit::Day;
    if (f == "SYYYY" || f == "YYYY" || f == "YEAR" || f == "SYEAR" || f == "YYY" || f == "YY" || f == "Y" ||
        f == "RRRR" || f == "RR")
        return Unit::Year;
    if (f == "Q")
        return Unit::Quarter;
    if (f == "MONTH" || f == "MON" || f == "MM" || f == "RM")
        return Unit::Month;
    if (f == "DAY" || f == "DY" || f == "D")
        return Unit::Week;
    if (f == "IW")
        return Unit::IsoWeek;
    if (f == "HH" || f == "HH12" || f == "HH24")
        return Unit::Hour;
    if (f == "MI")
        return Unit::Minute;
    return Unit::Invalid;
}

void ClearTime(DateParts& d)
{
    d.hour = d.minute = d.second = 0;
    d.nanos = 0;
}

}  // namespace

bool TruncDate(DateParts& d, const std::string& format)
{
    const Unit u = UnitOf(format);
    switch (u) {
    case Unit::Invalid:
        return false;
    case Unit::Minute:
        d.second = 0;
        d.nanos = 0;
        return true;
    case Unit::Hour:
        d.minute = d.second = 0;
        d.nanos = 0;
        return true;
    case Unit::Day:
        ClearTime(d);
        return true;
    case Unit::Month:
        ClearTime(d);
        d.day = 1;
        return true;
    case Unit::Quarter:
        ClearTime(d);
        d.day = 1;
        // Snaps to the quarter's first month, e.g. month 5 becomes (4 / 3) * 3 + 1 = 4.
        d.month = (d.month - 1) / 3 * 3 + 1;
        return true;
    case Unit::Year:
        ClearTime(d);
        d.day = 1;
        d.month = 1;
        return true;
    case Unit::Week: {
        ClearTime(d);
        // DayOfWeek counts from Sunday as 0, so week truncation goes back to the Sunday.
        d = AddDays(d, -DayOfWeek(d));
        return true;
    }
    case Unit::IsoWeek: {
        ClearTime(d);
        // Re-based so Monday is 0 and Sunday 6, so IW truncation goes back to the Monday.
        d = AddDays(d, -((DayOfWeek(d) + 6) % 7));
        return true;
    }
    }
    return false;
}

bool RoundDate(DateParts& d, const std::string& format)
{
    const Unit u = UnitOf(format);
    DateParts t = d;
    // Truncates a copy; an invalid format returns false with d unchanged.
    if (!TruncDate(t, format))
        return false;
    // Each unit has its next boundary and a halfway point: 30 seconds, 30 minutes, noon, 3.5 days,
    // day 16 of the month, day 16 of the quarter's second month, or the year's seventh month.
    DateParts next = t;
    DateParts half = t;
    switch (u) {
    case Unit::Minute:
        next = AddDays(t, 1.0 / 1440);
        half = AddDays(t, 30.0 / 86400);
        break;
    case Unit::Hour:
        next = AddDays(t, 1.0 / 24);
        half = AddDays(t, 30.0 / 1440);
        break;
    case Unit::Day:
        next = AddDays(t, 1);
        half = AddDays(t, 0.5);
        break;
    case Unit::Week:
    case Unit::IsoWeek:
        next = AddDays(t, 7);
        half = AddDays(t, 3.5);
        break;
    case Unit::Month:
        next = AddMonths(t, 1);
        half = t;
        half.day = 16;
        break;
    case Unit::Quarter:
        next = AddMonths(t, 3);
        half = AddMonths(t, 1);
        half.day = 16;
        break;
    case Unit::Year:
        next = AddMonths(t, 12);
        half = t;
        half.month = 7;
        break;
    case Unit::Invalid:
        return false;
    }
    // At or past the halfway point rounds up, e.g. exactly noon rounds to the next day. The
    // comparison is in whole seconds, so nanoseconds are ignored.
    d = ToEpochSeconds(d) >= ToEpochSeconds(half) ? next : t;
    return true;
}

DateParts Now()
{
    struct timeval tv;
    gettimeofday(&tv, nullptr);
    struct tm local;
    const time_t secs = tv.tv_sec;
    localtime_r(&secs, &local);
    DateParts d;
    d.year = local.tm_year + 1900;
    d.month = local.tm_mon + 1;
    d.day = local.tm_mday;
    d.hour = local.tm_hour;
    d.minute = local.tm_min;
    d.second = local.tm_sec;
    // Microseconds from gettimeofday become nanoseconds.
    d.nanos = static_cast<int>(tv.tv_usec) * 1000;
    d.hasZone = true;
    // tm_gmtoff is in seconds east of UTC, stored here in minutes.
    d.zoneMinutes = static_cast<int>(local.tm_gmtoff / 60);
    return d;
}

}  // namespace localdb
