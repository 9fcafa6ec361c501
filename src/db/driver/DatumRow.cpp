/*
 * Implements the typed getters of a result set on top of one abstract Cell call, converting each
 * stored Datum to the requested kind. A getter returns an empty or zero value for NULL. When the
 * kinds do not fit it raises a DriverError with an Oracle-style code, and every error carries the
 * statement text in m_sql. Subclasses supply Cell and may override Formats to change how dates
 * read as text.
 */
#include "db/driver/DatumRow.h"
#include "db/driver/DriverError.h"
#include <limits>

namespace dbdriver {

namespace {

// Date text in the given model, or ISO text when the model is empty or invalid.
wxString DateText(const Timestamp& value, const wxString& format, const char* iso)
{
    wxString out;
    // Falls back to the ISO model, which always tokenizes, when the session model is empty or
    // fails to tokenize.
    if (format.empty() || !FormatTimestamp(value, format, 6, out))
        FormatTimestamp(value, iso, 6, out);
    return out;
}

}  // namespace

wxString HexOf(const std::vector<unsigned char>& bytes)
{
    // High nibble first: the bytes 0xAB 0x01 give "AB01".
    static const char kDigits[] = "0123456789ABCDEF";
    std::string s;
    s.reserve(bytes.size() * 2);
    for (unsigned char b : bytes) {
        s += kDigits[b >> 4];
        s += kDigits[b & 0x0F];
    }
    return wxString::FromAscii(s.c_str());
}

void DatumRow::CheckColumn(int col) const
{
    // Columns are 1-based, so 0 or a column past ColumnCount raises ORA-01007.
    if (col < 1 || col > ColumnCount())
        Fail(1007, "variable not in select list");
}

void DatumRow::Fail(int code, const char* text) const
{
    // Goes through Raise, so the error also becomes the thread's last error before it is thrown.
    Raise(DriverError(code, OraMessage(code, text), 0, m_sql));
}

const DateTextFormats& DatumRow::Formats()
{
    // All three models are empty, so dates read as ISO text unless a subclass overrides this.
    static const DateTextFormats kIso;
    return kIso;
}

bool DatumRow::IsNull(int col)
{
    return CellIsNull(col);
}

wxString DatumRow::GetString(int col)
{
    const Datum d = Cell(col);
    if (d.isNull)
        return wxString();
    switch (d.type) {
    case DataType::Date: {
        Timestamp t;
        t.date = d.date;
        return DateText(t, Formats().date, "YYYY-MM-DD HH24:MI:SS");
    }
    case DataType::Timestamp:
        if (d.timestamp.kind == TimestampTz)
            return DateText(d.timestamp, Formats().timestampTz, "YYYY-MM-DD HH24:MI:SS.FF TZH:TZM");
        return DateText(d.timestamp, Formats().timestamp, "YYYY-MM-DD HH24:MI:SS.FF");
    case DataType::Raw: return HexOf(d.bytes);
    // LONG RAW and BLOB values read as hex; the text kinds read as their text.
    case DataType::Long: return d.subtype == LongRaw ? HexOf(d.bytes) : d.text;
    case DataType::Lob: return d.subtype == Blob ? HexOf(d.bytes) : d.text;
    case DataType::File: return d.fileName;
    default: return d.text;
    }
}

std::int64_t DatumRow::GetInt64(int col)
{
    const Datum d = Cell(col);
    if (d.isNull)
        return 0;
    if (d.type != DataType::Number && d.type != DataType::Text)
        Fail(932, "inconsistent datatypes: expected NUMBER");
    const wxString text = d.text.Strip(wxString::both);
    // The special words are checked before IsDecimalText so that they report overflow rather than
    // an invalid number.
    if (text == "Inf" || text == "-Inf" || text == "Nan")
        Fail(1455, "converting column overflows integer datatype");
    if (!IsDecimalText(text))
        Fail(1722, "invalid number");
    // Toward zero: the whole part alone.
    const auto v = Datum::FromNumberText(text.BeforeFirst('.')).AsInt64();
    // "-12.9" keeps "-12" and gives -12, and "-.5" keeps "-", which AsInt64 reads as 0. A whole
    // part beyond the 64-bit range gives ORA-01455.
    if (!v)
        Fail(1455, "converting column overflows integer datatype");
    return *v;
}

double DatumRow::GetDouble(int col)
{
    const Datum d = Cell(col);
    if (d.isNull)
        return 0.0;
    if (d.type != DataType::Number && d.type != DataType::Text)
        Fail(932, "inconsistent datatypes: expected NUMBER");
    // NaN has no decimal text, so it is mapped here, before AsDouble, which would reject it.
    if (d.text == "Nan")
        return std::numeric_limits<double>::quiet_NaN();
    const auto v = Datum::FromNumberText(d.text.Strip(wxString::both)).AsDouble();
    if (!v)
        Fail(1722, "invalid number");
    return *v;
}

DateTime DatumRow::GetDate(int col)
{
    const Datum d = Cell(col);
    if (d.isNull)
        return DateTime();
    // A TIMESTAMP narrows to its date and time, dropping the fraction and the zone.
    if (d.type == DataType::Timestamp)
        return d.timestamp.date;
    if (d.type != DataType::Date)
        Fail(932, "inconsistent datatypes: expected DATE");
    return d.date;
}

Timestamp DatumRow::GetTimestamp(int col)
{
    const Datum d = Cell(col);
    if (d.isNull)
        return Timestamp();
    // A DATE widens to a plain timestamp with a zero fraction.
    if (d.type == DataType::Date) {
        Timestamp t;
        t.date = d.date;
        return t;
    }
    if (d.type != DataType::Timestamp)
        Fail(932, "inconsistent datatypes: expected TIMESTAMP");
    return d.timestamp;
}

std::vector<unsigned char> DatumRow::GetRaw(int col)
{
    const Datum d = Cell(col);
    if (d.isNull)
        return {};
    // Only RAW and LONG RAW are accepted here; a BLOB fails with ORA-00932.
    if (d.type == DataType::Raw || (d.type == DataType::Long && d.subtype == LongRaw))
        return d.bytes;
    Fail(932, "inconsistent datatypes: expected RAW");
}

Datum DatumRow::GetDatum(int col)
{
    return Cell(col);
}

}  // namespace dbdriver
