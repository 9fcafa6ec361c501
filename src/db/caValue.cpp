/*
 * Implements a tagged value in which m_kind selects the payload field that counts, and each
 * accessor switches on it to convert. Text becomes a number by reading only its leading number in
 * the C locale, and numbers are narrowed to int by clamping instead of wrapping. Copies carry the
 * kind and payload but no children; the children are filled only through AddChild and carried
 * along by moves.
 */
#include "db/caValue.h"
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>

namespace {

// Leading number of a text, as the C library reads it; 0 when there is none.
long LeadingInteger(const wxString& text)
{
    const std::string s = text.utf8_string();
    // strtol skips leading blanks and takes a sign: "  -42abc" gives -42 and "abc" gives 0, and a
    // number beyond the range of long stops at its limits.
    return std::strtol(s.c_str(), nullptr, 10);
}

double LeadingDecimal(const wxString& text)
{
    std::istringstream in(text.utf8_string());
    // With the classic locale "." is the decimal point whatever the user's locale; "3.5kg" reads
    // 3.5, and a text with no leading number fails and gives 0.
    in.imbue(std::locale::classic());
    double v = 0;
    in >> v;
    return in.fail() ? 0.0 : v;
}

int ClampToInt(double v)
{
    if (std::isnan(v))
        return 0;
    // Values beyond int saturate: 3e9 gives 2147483647 and NaN gives 0, while the others are
    // truncated, so -2.7 gives -2.
    if (v >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (v <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(v);  // toward zero
}

int ClampToInt(long v)
{
    return static_cast<int>(std::clamp<long>(v, std::numeric_limits<int>::min(),
                                             std::numeric_limits<int>::max()));
}

wxString DoubleText(double v)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 prints "0.3", and 1e20 prints
    // "1e+20".
    out.precision(15);
    out << v;
    return wxString::FromUTF8(out.str());
}

}  // namespace

caValue::caValue() = default;
caValue::caValue(int v) : m_kind(kInt), m_integer(v) {}
caValue::caValue(long v) : m_kind(kLong), m_integer(v) {}
caValue::caValue(double v) : m_kind(kDouble), m_double(v) {}
caValue::caValue(const wxString& v) : m_kind(kString), m_text(v) {}
// A null pointer becomes an empty string, which IsNull reports as null.
caValue::caValue(const char* v) : m_kind(kString), m_text(v ? wxString(v) : wxString()) {}
caValue::caValue(const wxChar* v) : m_kind(kString), m_text(v ? wxString(v) : wxString()) {}
caValue::caValue(const caBinaryBuffer& v) : m_kind(kBinary), m_buffer(v) {}

caValue::caValue(const caValue& other)
    : m_kind(other.m_kind), m_integer(other.m_integer), m_double(other.m_double),
      m_text(other.m_text), m_buffer(other.m_buffer), m_exactDate(other.m_exactDate)
{
}

caValue& caValue::operator=(const caValue& other)
{
    if (this != &other) {
        m_kind = other.m_kind;
        m_integer = other.m_integer;
        m_double = other.m_double;
        m_text = other.m_text;
        m_buffer = other.m_buffer;
        m_exactDate = other.m_exactDate;
        // The target drops its own children, in line with the copy constructor, which copies none.
        m_children.clear();
    }
    return *this;
}

caValue::~caValue() = default;

caValue caValue::FromDecimal(const wxString& decimalText)
{
    caValue v(LeadingDecimal(decimalText));
    // The double holds the leading decimal while m_text keeps every digit for ToString, so
    // "0.1234567890123456789" computes as the nearest double but prints as given.
    v.m_text = decimalText;
    return v;
}

caValue caValue::FromExactDate(const wxString& text, const dbdriver::Timestamp& exact)
{
    caValue v(text);
    v.m_exactDate = std::make_shared<const dbdriver::Timestamp>(exact);
    return v;
}

std::unique_ptr<caValue> caValue::FromBinary(const void* bytes, size_t length)
{
    caBinaryBuffer buffer(length);
    if (length)
        buffer.AppendData(bytes, length);
    return std::make_unique<caValue>(buffer);
}

bool caValue::IsNull() const
{
    return m_kind == kNull || (m_kind == kString && m_text.empty());
}

int caValue::AsInt() const
{
    switch (m_kind) {
    case kInt:
    case kLong:
        return ClampToInt(m_integer);
    case kDouble:
        return ClampToInt(m_double);
    case kString:
        // A string is read by its leading integer, so "42.9" gives 42.
        return ClampToInt(LeadingInteger(m_text));
    default:
        return 0;
    }
}

double caValue::AsDouble() const
{
    switch (m_kind) {
    case kInt:
    case kLong:
        return static_cast<double>(m_integer);
    case kDouble:
        return m_double;
    case kString:
        return LeadingDecimal(m_text);
    default:
        return 0.0;
    }
}

wxString caValue::ToString() const
{
    switch (m_kind) {
    case kInt:
    case kLong:
        return wxString::Format("%ld", m_integer);
    case kDouble:
        return m_text.empty() ? DoubleText(m_double) : m_text;
    case kString:
        return m_text;
    case kBinary: {
        static const char digits[] = "0123456789ABCDEF";
        const auto* p = static_cast<const unsigned char*>(m_buffer.GetData());
        std::string hex;
        hex.reserve(m_buffer.GetDataLen() * 2);
        // Two upper-case hex digits per byte, high half first: the bytes 0x0A and 0xFF give
        // "0AFF", and an empty buffer gives an empty text.
        for (size_t i = 0; i < m_buffer.GetDataLen(); ++i) {
            hex += digits[p[i] >> 4];
            hex += digits[p[i] & 0x0F];
        }
        return wxString::FromAscii(hex.c_str());
    }
    default:
        return wxString();
    }
}

caBinaryBuffer& caValue::AsBinary()
{
    // A null value turns into an empty binary in place, so later calls return that same buffer.
    if (m_kind == kNull) {
        m_kind = kBinary;
        m_buffer = caBinaryBuffer();
    }
    if (m_kind != kBinary)
        throw wxT("Tried to convert non binary value to binary");
    return m_buffer;
}

void caValue::AddChild(std::unique_ptr<caValue> child)
{
    m_children.push_back(std::move(child));
}
