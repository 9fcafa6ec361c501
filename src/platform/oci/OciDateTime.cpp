/*
 * Converts between the driver's date and time values and Oracle's two forms. The 7-byte DATE
 * encoding is handled by plain arithmetic, while OCIDateTime descriptors are read and built
 * through the session's OCI calls, whose failures go through Check. Timestamp kinds map to
 * descriptor types and SQLT codes, and any kind other than TZ or LTZ falls to plain TIMESTAMP.
 */
#include "platform/oci/OciDateTime.h"
#include "platform/oci/OciSession.h"
#include <cstdlib>

namespace ociclient {

using namespace oci;
using dbdriver::DateTime;
using dbdriver::Timestamp;

DateTime DateFromOci(const unsigned char* b)
{
    DateTime d;
    // For example, bytes 120 and 124 give century 20 and year 24, so 2024. For years before Christ
    // both bytes are below 100, so both parts come out negative.
    const int century = b[0] - 100;
    const int year = b[1] - 100;
    d.year = century * 100 + year;
    d.month = b[2];
    d.day = b[3];
    d.hour = b[4] - 1;
    d.minute = b[5] - 1;
    d.second = b[6] - 1;
    return d;
}

void DateToOci(const DateTime& d, unsigned char* b)
{
    // Integer division rounds toward zero, which keeps both parts of a BC year negative.
    b[0] = static_cast<unsigned char>(d.year / 100 + 100);
    // For example, year -44 gives -44 / 100 = 0 and -44 % 100 = -44, so the bytes are 100 and 56,
    // which decode back to -44.
    b[1] = static_cast<unsigned char>(d.year % 100 + 100);
    b[2] = static_cast<unsigned char>(d.month);
    b[3] = static_cast<unsigned char>(d.day);
    // Hours, minutes and seconds are stored one higher, so midnight is stored as 1, 1, 1.
    b[4] = static_cast<unsigned char>(d.hour + 1);
    b[5] = static_cast<unsigned char>(d.minute + 1);
    b[6] = static_cast<unsigned char>(d.second + 1);
}

ub4 TimestampDescriptorType(int kind)
{
    switch (kind) {
    case dbdriver::TimestampTz: return OCI_DTYPE_TIMESTAMP_TZ;
    case dbdriver::TimestampLtz: return OCI_DTYPE_TIMESTAMP_LTZ;
    default: return OCI_DTYPE_TIMESTAMP;
    }
}

ub2 TimestampSqlType(int kind)
{
    switch (kind) {
    case dbdriver::TimestampTz: return SQLT_TIMESTAMP_TZ;
    case dbdriver::TimestampLtz: return SQLT_TIMESTAMP_LTZ;
    default: return SQLT_TIMESTAMP;
    }
}

Timestamp ReadTimestamp(OciSession& session, OCIDateTime* value, int kind)
{
    const Api& api = session.Api();
    Timestamp t;
    t.kind = kind;
    sb2 year = 0;
    ub1 month = 0, day = 0, hour = 0, minute = 0, second = 0;
    ub4 fraction = 0;
    session.Check(api.OCIDateTimeGetDate(session.User(), session.Err(), value, &year, &month, &day));
    session.Check(api.OCIDateTimeGetTime(session.User(), session.Err(), value, &hour, &minute,
                                         &second, &fraction));
    t.date = DateTime{year, month, day, hour, minute, second};
    t.fraction = static_cast<int>(fraction);
    // Only TZ and LTZ kinds have an offset to read; a plain timestamp skips this call.
    if (kind != dbdriver::PlainTimestamp) {
        sb1 tzHour = 0, tzMinute = 0;
        session.Check(api.OCIDateTimeGetTimeZoneOffset(session.User(), session.Err(), value,
                                                       &tzHour, &tzMinute));
        t.tzHour = tzHour;
        t.tzMinute = tzMinute;
    }
    return t;
}

void WriteTimestamp(OciSession& session, OCIDateTime* target, const Timestamp& value)
{
    const DateTime& d = value.date;
    // For example, tzHour -5 with tzMinute 30 gives "-05:30", and tzHour 0 with tzMinute -30 gives
    // "-00:30". Kinds other than TimestampTz pass no zone text and a length of 0.
    char zone[16] = {0};
    size_t zoneLength = 0;
    if (value.kind == dbdriver::TimestampTz) {
        // A negative offset of less than an hour keeps its sign on the minutes.
        const bool negative = value.tzHour < 0 || value.tzMinute < 0;
        zoneLength = static_cast<size_t>(std::snprintf(zone, sizeof zone, "%c%02d:%02d",
                                                       negative ? '-' : '+', std::abs(value.tzHour),
                                                       std::abs(value.tzMinute)));
    }
    session.Check(session.Api().OCIDateTimeConstruct(
        session.User(), session.Err(), target, static_cast<sb2>(d.year), static_cast<ub1>(d.month),
        static_cast<ub1>(d.day), static_cast<ub1>(d.hour), static_cast<ub1>(d.minute),
        static_cast<ub1>(d.second), static_cast<ub4>(value.fraction),
        zoneLength ? reinterpret_cast<OraText*>(zone) : nullptr, zoneLength));
}

}  // namespace ociclient
