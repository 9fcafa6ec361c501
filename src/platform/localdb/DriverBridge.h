// Conversions between the local database's own types and the driver interface's:
// SqlError to DriverError (byte offsets become character offsets), and UTF-8 to text.
#pragma once
#include "db/driver/DriverError.h"
#include "db/driver/DriverTypes.h"
#include "platform/localdb/OraDate.h"
#include "platform/localdb/SqlError.h"
#include <wx/string.h>
#include <functional>
#include <string>

namespace localdb {

wxString FromUtf8(const char* data, std::size_t size);
inline wxString FromUtf8(const std::string& s) { return FromUtf8(s.data(), s.size()); }

DateParts ToParts(const dbdriver::DateTime& v);
DateParts ToParts(const dbdriver::Timestamp& v);
dbdriver::DateTime ToDateTime(const DateParts& d);
// kind: a dbdriver::TimestampSubtype; a stored value without zone gets the local one.
dbdriver::Timestamp ToTimestamp(const DateParts& d, int kind);

// Raises (records and throws) the driver error for e; sql is the statement text.
[[noreturn]] void RaiseDriverError(const SqlError& e, const std::string& sql = std::string());

// Runs f; a SqlError it throws becomes the driver error.
template <class F>
auto Guarded(const std::string& sql, F&& f) -> decltype(f())
{
    try {
        return f();
    } catch (const SqlError& e) {
        RaiseDriverError(e, sql);
    }
}

}  // namespace localdb
