/*
 * Builds Datum values for each data kind and reads numbers back out of them. Every builder except
 * Null goes through Make, which clears isNull. Numbers are held as plain decimal text, and
 * IsDecimalText defines that form for both AsInt64 and AsDouble.
 */
#include "db/driver/Datum.h"
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace dbdriver {

namespace {

Datum Make(DataType type, int subtype = 0)
{
    Datum d;
    d.type = type;
    d.subtype = subtype;
    d.isNull = false;
    return d;
}

}  // namespace

Datum Datum::Null(DataType type, int subtype)
{
    // Keeps isNull at its default of true, unlike every builder that goes through Make.
    Datum d;
    d.type = type;
    d.subtype = subtype;
    return d;
}

Datum Datum::FromInt(std::int64_t v)
{
    Datum d = Make(DataType::Number);
    d.text = wxString::FromAscii(std::to_string(v).c_str());
    return d;
}

Datum Datum::FromDouble(double v)
{
    Datum d = Make(DataType::Number);
    // NaN and the infinities have no decimal form, so they are stored as the words "Nan", "Inf"
    // and "-Inf", which IsDecimalText rejects.
    if (std::isnan(v)) {
        d.text = "Nan";
        return d;
    }
    if (std::isinf(v)) {
        d.text = v < 0 ? "-Inf" : "Inf";
        return d;
    }
    // Shortest plain text that reads back as v; independent of the C locale.
    char buf[400];
    // Fixed notation never uses an exponent, so 1e20 is written as 100000000000000000000 and 0.1
    // as 0.1, matching the plain decimal text that Number values keep.
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    d.text = wxString::FromAscii(buf, res.ptr - buf);
    return d;
}

Datum Datum::FromNumberText(const wxString& decimalText)
{
    Datum d = Make(DataType::Number);
    d.text = decimalText;
    return d;
}

Datum Datum::FromText(const wxString& v)
{
    Datum d = Make(DataType::Text);
    d.text = v;
    return d;
}

Datum Datum::FromDate(const DateTime& v)
{
    Datum d = Make(DataType::Date);
    d.date = v;
    return d;
}

Datum Datum::FromTimestamp(const Timestamp& v)
{
    Datum d = Make(DataType::Timestamp, v.kind);
    d.timestamp = v;
    return d;
}

Datum Datum::FromRaw(std::vector<unsigned char> v)
{
    Datum d = Make(DataType::Raw);
    d.bytes = std::move(v);
    return d;
}

Datum Datum::FromClob(const wxString& v)
{
    Datum d = Make(DataType::Lob, Clob);
    d.text = v;
    return d;
}

Datum Datum::FromBlob(std::vector<unsigned char> v)
{
    Datum d = Make(DataType::Lob, Blob);
    d.bytes = std::move(v);
    return d;
}

Datum Datum::FromLongText(const wxString& v)
{
    Datum d = Make(DataType::Long, LongText);
    d.text = v;
    return d;
}

Datum Datum::FromLongRaw(std::vector<unsigned char> v)
{
    Datum d = Make(DataType::Long, LongRaw);
    d.bytes = std::move(v);
    return d;
}

// Accepts "-12", "5." and "-.5". Rejects "-", ".", "1.2.3", a leading '+' and any blank.
bool IsDecimalText(const wxString& text)
{
    size_t i = 0;
    if (i < text.length() && text[i] == '-')
        ++i;
    bool digit = false, point = false;
    for (; i < text.length(); ++i) {
        const wxUniChar c = text[i];
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c == '.' && !point)
            point = true;
        else
            return false;
    }
    return digit;
}

std::optional<std::int64_t> Datum::AsInt64() const
{
    if (isNull || !IsDecimalText(text))
        return std::nullopt;
    const wxString trimmed = text.Strip(wxString::both);
    wxString whole = trimmed.BeforeFirst('.');
    const wxString fraction = trimmed.Contains(".") ? trimmed.AfterFirst('.') : wxString();
    // A fraction made only of zeros still counts as whole: "12.000" gives 12, while "12.5" gives
    // nothing.
    if (fraction.find_first_not_of('0') != wxString::npos)
        return std::nullopt;
    // A number with no whole digits, such as ".0" or "-.0", is zero.
    if (whole.empty() || whole == "-")
        return 0;
    errno = 0;
    const std::string s = whole.ToStdString();
    char* end = nullptr;
    const long long v = std::strtoll(s.c_str(), &end, 10);
    // ERANGE reports a value beyond the 64-bit range.
    if (errno == ERANGE || *end != '\0')
        return std::nullopt;
    return static_cast<std::int64_t>(v);
}

std::optional<double> Datum::AsDouble() const
{
    if (isNull)
        return std::nullopt;
    const std::string s = text.ToStdString();
    // The infinities are accepted by name. "Nan" is not, and yields nothing here.
    if (s == "Inf")
        return std::numeric_limits<double>::infinity();
    if (s == "-Inf")
        return -std::numeric_limits<double>::infinity();
    if (!IsDecimalText(text))
        return std::nullopt;
    double v = 0;
    // from_chars does not depend on the C locale, so '.' is always read as the decimal point.
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

}  // namespace dbdriver
