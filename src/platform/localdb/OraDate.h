// Dates as the local database stores them: text "YYYY-MM-DD HH:MM:SS" for DATE and
// "YYYY-MM-DD HH:MM:SS.fffffffff" (with " +HH:MM" for TIMESTAMP WITH TIME ZONE), which
// sorts and compares in time order as plain text; and the calendar arithmetic of
// Oracle's date functions on them.
#pragma once
#include <cstdint>
#include <string>

namespace localdb {

struct DateParts {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int nanos = 0;
    bool hasZone = false;
    int zoneMinutes = 0;  // offset east of UTC
};

// Reads a stored date or timestamp (also a bare "YYYY-MM-DD"); false for other text.
bool ParseStoredDate(const char* text, std::size_t length, DateParts& out);
inline bool ParseStoredDate(const std::string& s, DateParts& out) { return ParseStoredDate(s.data(), s.size(), out); }
// Quick test whether a text has the stored date shape (no calendar check).
bool LooksLikeStoredDate(const char* text, std::size_t length);
// True when the stored text carries a fraction or zone, i.e. is a TIMESTAMP.
bool IsStoredTimestamp(const char* text, std::size_t length);

std::string StoredDate(const DateParts& d);
std::string StoredTimestamp(const DateParts& d);  // zone written when hasZone

bool IsValidDate(int year, int month, int day);
int DaysInMonth(int year, int month);
std::int64_t DaysFromCivil(int year, int month, int day);  // 1970-01-01 is 0
void CivilFromDays(std::int64_t days, int& year, int& month, int& day);
int DayOfWeek(const DateParts& d);  // 0 Sunday .. 6 Saturday
int DayOfYear(const DateParts& d);  // 1-based

// Seconds since 1970-01-01 00:00:00 of the wall-clock parts (zone ignored).
std::int64_t ToEpochSeconds(const DateParts& d);
DateParts FromEpochSeconds(std::int64_t seconds);

// date + days (fractions in seconds, rounded); keeps nanos and zone.
DateParts AddDays(const DateParts& d, double days);
// a - b in days (with fractions).
double DaysBetween(const DateParts& a, const DateParts& b);
DateParts AddMonths(const DateParts& d, int months);
double MonthsBetween(const DateParts& a, const DateParts& b);
DateParts LastDay(const DateParts& d);

// TRUNC and ROUND of a date by a format model element ("DD" when empty). False when the
// format is not one Oracle accepts there.
bool TruncDate(DateParts& d, const std::string& format);
bool RoundDate(DateParts& d, const std::string& format);

// The local wall clock now (with the local zone offset).
DateParts Now();

}  // namespace localdb
