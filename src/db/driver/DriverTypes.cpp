/*
 * Member-by-member equality for dates and timestamps.
 */
#include "db/driver/DriverTypes.h"

namespace dbdriver {

bool DateTime::operator==(const DateTime& o) const
{
    return year == o.year && month == o.month && day == o.day && hour == o.hour &&
           minute == o.minute && second == o.second;
}

bool Timestamp::operator==(const Timestamp& o) const
{
    // kind takes part, so a plain timestamp and a time-zone timestamp with equal fields compare
    // unequal.
    return kind == o.kind && date == o.date && fraction == o.fraction && tzHour == o.tzHour &&
           tzMinute == o.tzMinute;
}

}  // namespace dbdriver
