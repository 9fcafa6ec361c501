/*
 * Implements the typed getters shared by this backend's result sets on top of the single Datum
 * that the subclass's Cell returns for each call. Each getter returns an empty value for null,
 * converts between the kinds Oracle converts, and reports a mismatch through Fail with an Oracle
 * error code and the statement's SQL.
 */
#include "platform/oci/OciResultSetBase.h"
#include "db/driver/DateFormat.h"
#include <cmath>
#include <limits>

namespace ociclient {

using namespace dbdriver;

wxString HexOf(const std::vector<unsigned char>& bytes)
{
    // Each byte becomes two digits, high nibble first, so 0x0A gives "0A".
    static const char kDigits[] = "0123456789ABCDEF";
    std::string s;
    s.reserve(bytes.size() * 2);
    for (unsigned char b : bytes) {
        s += kDigits[b >> 4];
        s += kDigits[b & 0x0F];
    }
    return wxString::FromAscii(s.c_str());
}

void OciResultSetBase::CheckColumn(int col) const
{
    // Columns are numbered from 1, so 0 or any column past the count is an error.
    if (col < 1 || col > ColumnCount())
        Fail(1007, "variable not in select list");
}

void OciResultSetBase::Fail(int code, const char* text) const
{
    Raise(DriverError(code, OraMessage(code, text), 0, m_sql));
}

const NlsFormats& OciResultSetBase::Formats()
{
    // The base returns empty formats; GetString falls back to fixed patterns whenever formatting
    // with the session format fails.
    static const NlsFormats kNone;
    return kNone;
}

bool OciResultSetBase::IsNull(int col)
{
    return CellIsNull(col);
}

wxString OciResultSetBase::GetString(int col)
{
    const Datum d = Cell(col);
    if (d.isNull)
        return wxString();
    wxString out;
    switch (d.type) {
    case DataType::Date:
        // If the session format cannot format the value, a fixed ISO-style pattern is used
        // instead.
        if (!FormatDate(d.date, Formats().date, out))
            FormatDate(d.date, "YYYY-MM-DD HH24:MI:SS", out);
        return out;
    case DataType::Timestamp: {
        const wxString& format =
            d.timestamp.kind == TimestampTz ? Formats().timestampTz : Formats().timestamp;
        if (!FormatTimestamp(d.timestamp, format, 6, out))
            FormatTimestamp(d.timestamp,
                            d.timestamp.kind == TimestampTz ? "YYYY-MM-DD HH24:MI:SS.FF TZH:TZM"
                                                            : "YYYY-MM-DD HH24:MI:SS.FF",
                            6, out);
        return out;
    }
    // Binary values read as upper-case hex, and LONG RAW and BLOB do the same.
    case DataType::Raw: return HexOf(d.bytes);
    case DataType::Long: return d.subtype == LongRaw ? HexOf(d.bytes) : d.text;
    case DataType::Lob: return d.subtype == Blob ? HexOf(d.bytes) : d.text;
    case DataType::File: return d.fileName;
    default: return d.text;
    }
}

std::int64_t OciResultSetBase::GetInt64(int col)
{
    const Datum d = Cell(col);
    if (d.isNull)
        return 0;
    if (d.type != DataType::Number && d.type != DataType::Text)
        Fail(932, "inconsistent datatypes: expected NUMBER");
    // Surrounding spaces are stripped first; the non-finite words can never become an integer and
    // are reported as overflow.
    const wxString text = d.text.Strip(wxString::both);
    if (text == "Inf" || text == "-Inf" || text == "Nan")
        Fail(1455, "converting column overflows integer datatype");
    // Only the part before the point is converted, so -7.9 gives -7, and a value AsInt64 cannot
    // produce is reported as overflow.
    if (!IsDecimalText(text))
        Fail(1722, "invalid number");
    // Toward zero: the whole part alone.
    const auto v = Datum::FromNumberText(text.BeforeFirst('.')).AsInt64();
    if (!v)
        Fail(1455, "converting column overflows integer datatype");
    return *v;
}

double OciResultSetBase::GetDouble(int col)
{
    const Datum d = Cell(col);
    if (d.isNull)
        return 0.0;
    if (d.type != DataType::Number && d.type != DataType::Text)
        Fail(932, "inconsistent datatypes: expected NUMBER");
    // NaN is matched by its word before parsing; all other text goes to FromNumberText.
    if (d.text == "Nan")
        return std::numeric_limits<double>::quiet_NaN();
    const auto v = Datum::FromNumberText(d.text.Strip(wxString::both)).AsDouble();
    if (!v)
        Fail(1722, "invalid number");
    return *v;
}

DateTime OciResultSetBase::GetDate(int col)
{
    const Datum d = Cell(col);
    if (d.isNull)
        return DateTime();
    // A timestamp read as a date keeps only its date part, and a date read as a timestamp gets the
    // default values for the other Timestamp fields.
    if (d.type == DataType::Timestamp)
        return d.timestamp.date;
    if (d.type != DataType::Date)
        Fail(932, "inconsistent datatypes: expected DATE");
    return d.date;
}

Timestamp OciResultSetBase::GetTimestamp(int col)
{
    const Datum d = Cell(col);
    if (d.isNull)
        return Timestamp();
    if (d.type == DataType::Date) {
        Timestamp t;
        t.date = d.date;
        return t;
    }
    if (d.type != DataType::Timestamp)
        Fail(932, "inconsistent datatypes: expected TIMESTAMP");
    return d.timestamp;
}

std::vector<unsigned char> OciResultSetBase::GetRaw(int col)
{
    const Datum d = Cell(col);
    if (d.isNull)
        return {};
    if (d.type == DataType::Raw || (d.type == DataType::Long && d.subtype == LongRaw))
        return d.bytes;
    // Fail never returns, so nothing is needed after it.
    Fail(932, "inconsistent datatypes: expected RAW");
}

Datum OciResultSetBase::GetDatum(int col)
{
    return Cell(col);
}

}  // namespace ociclient
