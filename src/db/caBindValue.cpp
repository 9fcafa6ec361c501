/*
 * Turns a caValue into the driver Datum for a declared bind variable, choosing by the
 * declaration's lower-cased type. Null values are handled first, then the LOB and LONG types from
 * raw bytes, then dates and timestamps, numbers and texts. An unknown type binds only string
 * values. Dates that do not arrive as exact values are parsed by the backend in the format
 * options, trying the fullest format first.
 */
#include "db/caBindValue.h"
#include "app/services/caOptions.h"
#include "db/caDriverCall.h"
#include "app/services/TextFile.h"
#include <wx/intl.h>

using dbdriver::DataType;
using dbdriver::Datum;

namespace {

std::vector<unsigned char> BytesOf(const caValue& value)
{
    // The bytes are read from a copy's binary buffer into a vector that the caller owns.
    caValue copy(value);
    const caBinaryBuffer& buffer = copy.AsBinary();
    const auto* p = static_cast<const unsigned char*>(buffer.GetData());
    return std::vector<unsigned char>(p, p + buffer.GetDataLen());
}

wxString TextOfBytes(const caValue& value)
{
    const std::vector<unsigned char> bytes = BytesOf(value);
    return TextFile::Decode(std::string(bytes.begin(), bytes.end()));
}

Datum NumberDatum(const caValue& value)
{
    wxString text = value.AsString();
    // The text is trimmed on both sides, so " 12.50 " is tested as "12.50" and goes over as number
    // text with every digit.
    text.Trim(true).Trim(false);
    if (dbdriver::IsDecimalText(text))
        return Datum::FromNumberText(text);
    // A double whose text is no plain decimal goes over as the double itself.
    if (value.IsDouble())
        return Datum::FromDouble(value.AsDouble());
    return Datum::FromText(text);  // the server converts it or says why not
}

[[noreturn]] void ThrowNotADate(const caBindDeclaration& d, const wxString& text, const wxString& format)
{
    ThrowDbError(0, wxString::Format(_("Bind variable %s: \"%s\" does not match the format %s"), d.name, text, format));
}

Datum DateDatum(const caBindDeclaration& d, const wxString& text, dbdriver::Backend& backend)
{
    const wxString date = caOptions::GetNlsDateFormat();
    const wxString full = date + " " + caOptions::GetNlsTimeFormat();
    dbdriver::DateTime value;
    // As the server does, a text without its time part is read as midnight.
    if (!backend.DateFromText(text, full, value) && !backend.DateFromText(text, date, value))
        ThrowNotADate(d, text, full);
    return Datum::FromDate(value);
}

Datum TimestampDatum(const caBindDeclaration& d, const wxString& text, dbdriver::Backend& backend)
{
    const wxString date = caOptions::GetNlsDateFormat();
    const wxString full = date + " " + caOptions::GetNlsTimestampFormat();
    dbdriver::Timestamp value;
    value.kind = dbdriver::TimestampTz;
    // Tried with a zone, then without one, then as a date alone; the first format that parses
    // wins.
    if (!backend.TimestampFromText(text, full + " TZH:TZM", value) && !backend.TimestampFromText(text, full, value) &&
        !backend.TimestampFromText(text, date, value))
        ThrowNotADate(d, text, full);
    // Whatever kind the parse left, the bound timestamp always carries a zone, matching the NULL
    // that NullOf binds for "timestamp".
    value.kind = dbdriver::TimestampTz;
    return Datum::FromTimestamp(value);
}

// NULL of the type a declaration names.
Datum NullOf(const wxString& type)
{
    if (type == "int" || type == "double")
        return Datum::Null(DataType::Number);
    if (type == "date")
        return Datum::Null(DataType::Date);
    if (type == "timestamp")
        return Datum::Null(DataType::Timestamp, dbdriver::TimestampTz);
    if (type == "clob")
        return Datum::Null(DataType::Lob, dbdriver::Clob);
    if (type == "blob")
        return Datum::Null(DataType::Lob, dbdriver::Blob);
    if (type == "long")
        return Datum::Null(DataType::Long, dbdriver::LongText);
    if (type == "longraw")
        return Datum::Null(DataType::Long, dbdriver::LongRaw);
    // Every other type, "char" included, becomes a NULL text.
    return Datum::Null(DataType::Text);
}

}  // namespace

std::optional<Datum> MakeBindDatum(const caBindDeclaration& declaration, const caValue& value,
                                   dbdriver::Backend& backend)
{
    const wxString type = declaration.TypeKey();
    // Null is tested before the types, so even a "clob" null binds NULL instead of reading bytes.
    if (value.IsNull())
        return NullOf(type);
    if (type == "clob")
        return Datum::FromClob(TextOfBytes(value));
    if (type == "blob")
        return Datum::FromBlob(BytesOf(value));
    if (type == "long")
        return Datum::FromLongText(TextOfBytes(value));
    if (type == "longraw")
        return Datum::FromLongRaw(BytesOf(value));
    // A value read from the server goes back whole, whatever its text dropped.
    const dbdriver::Timestamp* exact = value.GetExactDate();
    // For "date", only the date part of an exact value is bound.
    if (type == "date")
        return exact ? Datum::FromDate(exact->date) : DateDatum(declaration, value.AsString(), backend);
    if (type == "timestamp")
        return exact ? Datum::FromTimestamp(*exact) : TimestampDatum(declaration, value.AsString(), backend);
    if (type == "int" || type == "double")
        return NumberDatum(value);
    // An unknown type still binds a string value as text; any other kind of value gets nullopt.
    if (type == "char" || value.IsString())
        return Datum::FromText(value.AsString());
    return std::nullopt;
}
