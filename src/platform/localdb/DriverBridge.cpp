/*
 * Converts between the local database's UTF-8 text, date parts and errors and the driver
 * interface's types. FromUtf8 widens pure ASCII byte by byte. Other input goes through UTF-8
 * decoding, with a Latin-1 reading when that decoding yields nothing. The date helpers copy fields
 * between DateParts and the driver's DateTime and Timestamp, keeping a zone as signed minutes.
 * RaiseDriverError turns a SqlError's byte position into a character count before raising.
 */
#include "platform/localdb/DriverBridge.h"
#include <cstdlib>
#include <vector>

namespace localdb {

wxString FromUtf8(const char* data, std::size_t size)
{
    if (size == 0)
        return wxString();
    bool ascii = true;
    for (std::size_t i = 0; i < size && ascii; ++i)
        ascii = static_cast<unsigned char>(data[i]) < 0x80;
    if (ascii) {
        // Widened on the stack and copied once: the fetch path makes one text per value.
        wchar_t small[256];
        std::vector<wchar_t> large;
        wchar_t* out = small;
        // Up to 256 bytes fit the stack buffer; a 300-byte value is widened into the vector
        // instead.
        if (size > sizeof small / sizeof small[0]) {
            large.resize(size);
            out = large.data();
        }
        for (std::size_t i = 0; i < size; ++i)
            out[i] = static_cast<unsigned char>(data[i]);
        return wxString(out, size);
    }
    wxString s = wxString::FromUTF8(data, size);
    // Bytes that are not UTF-8 are shown one character each rather than lost.
    if (s.empty())
        s = wxString(data, wxConvISO8859_1, size);
    return s;
}

DateParts ToParts(const dbdriver::DateTime& v)
{
    DateParts d;
    d.year = v.year;
    d.month = v.month;
    d.day = v.day;
    d.hour = v.hour;
    d.minute = v.minute;
    d.second = v.second;
    return d;
}

DateParts ToParts(const dbdriver::Timestamp& v)
{
    DateParts d = ToParts(v.date);
    d.nanos = v.fraction;
    d.hasZone = v.kind == dbdriver::TimestampTz;
    // The hour carries the sign, so tzHour -5 and tzMinute 30 give -300 - 30 = -330.
    d.zoneMinutes = v.tzHour * 60 + (v.tzHour < 0 ? -v.tzMinute : v.tzMinute);
    return d;
}

dbdriver::DateTime ToDateTime(const DateParts& d)
{
    dbdriver::DateTime v;
    v.year = d.year;
    v.month = d.month;
    v.day = d.day;
    v.hour = d.hour;
    v.minute = d.minute;
    v.second = d.second;
    return v;
}

dbdriver::Timestamp ToTimestamp(const DateParts& d, int kind)
{
    dbdriver::Timestamp t;
    t.kind = kind;
    t.date = ToDateTime(d);
    t.fraction = d.nanos;
    const int zone = d.hasZone ? d.zoneMinutes : Now().zoneMinutes;
    // The reverse of ToParts: -330 / 60 = -5 and abs(-330 % 60) = 30.
    t.tzHour = zone / 60;
    t.tzMinute = std::abs(zone % 60);
    return t;
}

void RaiseDriverError(const SqlError& e, const std::string& sql)
{
    int offset = 0;
    // Counts the bytes before Pos that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte
    // letter counts once. Pos is clamped to the statement's length; Pos 0 or an empty statement
    // gives offset 0.
    if (e.Pos() > 0 && !sql.empty()) {
        const std::size_t end = std::min(sql.size(), static_cast<std::size_t>(e.Pos()));
        for (std::size_t i = 0; i < end; ++i)
            if ((static_cast<unsigned char>(sql[i]) & 0xC0) != 0x80)
                ++offset;
    }
    dbdriver::Raise(dbdriver::DriverError(e.Code(), dbdriver::OraMessage(e.Code(), FromUtf8(e.Text())), offset,
                                          FromUtf8(sql)));
}

}  // namespace localdb
