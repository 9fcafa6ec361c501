// Oracle format models ("DD-MON-YYYY HH24:MI:SS", "FF", "TZH:TZM") for backends that
// have no client library to apply them. Elements: YYYY RRRR YY RR MM MON MONTH DD
// HH24 HH12 HH MI SS FF FF1..FF9 AM PM A.M. P.M. TZH TZM X FM, quoted "text" and
// punctuation. Letters in other combinations make the format invalid.
#pragma once
#include "db/driver/DriverTypes.h"

namespace dbdriver {

// The format models a session writes DATE and TIMESTAMP values with (NLS_DATE_FORMAT,
// NLS_TIMESTAMP_FORMAT, NLS_TIMESTAMP_TZ_FORMAT).
struct DateTextFormats {
    wxString date, timestamp, timestampTz;
};

// Writes value by format; `fractionDigits` is what a bare FF writes (1..9, else 6).
// False when the format is invalid.
bool FormatTimestamp(const Timestamp& value, const wxString& format, int fractionDigits,
                     wxString& out);
// Reads text by format (case-insensitive; blanks are flexible). Elements the format lacks
// take the first day of the current month at midnight, zone +00:00. False when the text
// does not match, a field is out of range (31-FEB) or text is left over.
bool ParseTimestamp(const wxString& text, const wxString& format, Timestamp& out);

bool FormatDate(const DateTime& value, const wxString& format, wxString& out);
bool ParseDate(const wxString& text, const wxString& format, DateTime& out);

}  // namespace dbdriver
