// Oracle format models: TO_CHAR and TO_DATE/TO_TIMESTAMP of dates with "DD-MON-YYYY
// HH24:MI:SS"-style models, TO_CHAR and TO_NUMBER of numbers with "999,990.99"-style
// models, and the default texts of numbers. Faults raise SqlError with the server's code.
#pragma once
#include "platform/localdb/OraDate.h"
#include <cstdint>
#include <string>

namespace localdb {

// fractionDigits: what a bare "FF" writes.
std::string FormatDateTime(const DateParts& d, const std::string& format, int fractionDigits = 9);
// Missing fields default as on the server: this year, this month, day 1, midnight.
DateParts ParseDateTime(const std::string& text, const std::string& format);

// Exact decimal text for clients: plain notation, leading zero ("0.5", "-12.25"),
// at most 15 significant digits of a double (what the storage keeps exactly).
std::string DecimalText(double v);
std::string DecimalText(std::int64_t v);
// The server's default text of a number in SQL (TO_CHAR without a model, ||): as
// DecimalText without the leading zero before the point (".5", "-.25").
std::string OracleNumberText(double v);

std::string FormatNumber(double v, const std::string& format);
// TO_NUMBER: false when the text is not a number in that model (ORA-01722 for the caller).
// The result is either an integer (isInteger) or a double.
bool ParseNumber(const std::string& text, const std::string& format, bool& isInteger, std::int64_t& i,
                 double& d);

}  // namespace localdb
