/*
 * Presents a Rows cursor as a driver ResultSet. The constructor maps each result column to a Rows
 * column and fixes its declared type, its column description and a Reading that decides how its
 * value becomes text. Each value getter takes the rows lock, fetches the current cell through At
 * and converts it by SQLite storage class. NULL gives zero or empty, numbers format as decimal
 * text and blobs as upper-case hex. Text is parsed as a stored date or a number when the getter
 * asks for one. Date formats come from the NLS settings copied when the result set was made.
 */
#include "platform/localdb/LocalResultSet.h"
#include "platform/localdb/DriverBridge.h"
#include "platform/localdb/LocalLob.h"
#include "platform/localdb/OraDate.h"
#include "platform/localdb/OraFormat.h"
#include "platform/localdb/Session.h"
#include <cmath>
#include <limits>

namespace localdb {

namespace {

// Never returns: builds a SqlError with OraText's message for the code and hands it to
// RaiseDriverError.
[[noreturn]] void Raise(int code, const std::string& arg = std::string())
{
    RaiseDriverError(SqlError(code, OraText(code, arg)));
}

// Writes two upper-case digits per byte, high half first: byte 0x3A gives "3A", and an empty input
// gives an empty string.
std::string Hex(const char* data, std::size_t size)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        const unsigned char c = static_cast<unsigned char>(data[i]);
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

bool IsBinaryType(const OraType& t) { return t.name == "RAW" || t.name == "LONG RAW" || t.name == "BLOB"; }

double NumberOfText(const CellView& v)
{
    bool isInt = false;
    std::int64_t i = 0;
    double d = 0;
    // Text that does not parse as a number raises 1722; an integer result is widened to double.
    if (!ParseNumber(v.Bytes(), std::string(), isInt, i, d))
        Raise(1722);
    return isInt ? static_cast<double>(i) : d;
}

}  // namespace

LocalResultSet::LocalResultSet(Session& session, Rows& rows, int longMaxSize, std::vector<int> columnMap,
                               std::vector<int> maxChars)
    : m_session(session), m_nls(session.Nls()), m_rows(rows), m_longMaxSize(longMaxSize), m_map(std::move(columnMap)),
      m_maxChars(std::move(maxChars))
{
    // No map means identity: result column i+1 reads Rows column i.
    if (m_map.empty())
        for (int i = 0; i < rows.ColumnCount(); ++i)
            m_map.push_back(i);
    for (std::size_t i = 0; i < m_map.size(); ++i) {
        OraType type = rows.Type(m_map[i]);
        // A column covered by maxChars is described and read as VARCHAR2 of that length, whatever
        // its source type.
        if (i < m_maxChars.size())
            type = OraType::Varchar2(m_maxChars[i]);
        m_types.push_back(type);
        m_columns.push_back(DescribeColumn(rows.Name(m_map[i]), type, rows.Nullable(m_map[i])));
        Reading r;
        // The checks run in order, so Date is tested before Timestamp; RAW, LONG RAW and BLOB
        // columns read as hex.
        r.kind = type.IsDate()                                ? TextKind::Date
                 : type.IsTimestamp()                         ? TextKind::Timestamp
                 : type.name == "LONG"                        ? TextKind::Long
                 : type.name == "LONG RAW" || IsBinaryType(type) ? TextKind::Binary
                                                              : TextKind::Plain;
        r.fraction = type.fraction;
        if (i < m_maxChars.size())
            r.maxChars = static_cast<std::size_t>(m_maxChars[i]);
        // LONG and LONG RAW are capped by longMaxSize instead of maxChars; LONG RAW counts hex
        // characters, two per byte, so longMaxSize 100 allows 200.
        if (type.name == "LONG" || type.name == "LONG RAW")
            r.maxChars = static_cast<std::size_t>(m_longMaxSize) * (type.name == "LONG RAW" ? 2 : 1);
        m_reading.push_back(r);
    }
}

const dbdriver::ColumnInfo& LocalResultSet::Column(int col) const
{
    // Columns are 1-based; 0 or anything above ColumnCount raises 1007.
    if (col < 1 || col > ColumnCount())
        Raise(1007);
    return m_columns[static_cast<std::size_t>(col - 1)];
}

bool LocalResultSet::Next()
{
    try {
        return m_rows.Next();
    } catch (const SqlError& e) {
        RaiseDriverError(e);
    }
}

bool LocalResultSet::Prev()
{
    // Backward moves are refused unless SetScrollable(true) was called.
    if (!m_scrollable)
        Raise(3001, "fetching backwards in a forward-only result set");
    return m_rows.Prev();
}

bool LocalResultSet::Seek(std::int64_t row)
{
    if (!m_scrollable)
        Raise(3001, "seeking in a forward-only result set");
    return m_rows.Seek(row);
}

CellView LocalResultSet::At(int col, const OraType** type)
{
    // The column is checked before the row, so a bad index raises 1007 even when no row is
    // current; the value getters take the rows lock before calling this.
    if (col < 1 || col > ColumnCount())
        Raise(1007);
    if (!m_rows.OnRow())
        Raise(1002);
    if (type)
        *type = &m_types[static_cast<std::size_t>(col - 1)];
    return m_rows.Value(m_map[static_cast<std::size_t>(col - 1)]);
}

bool LocalResultSet::IsNull(int col)
{
    const auto lock = m_rows.Lock();
    return At(col).type == SQLITE_NULL;
}

std::string LocalResultSet::Text(const CellView& v, const Reading& r)
{
    // Non-text cells convert by storage class alone, whatever the column's kind.
    switch (v.type) {
    case SQLITE_NULL:
        return std::string();
    case SQLITE_INTEGER:
        return DecimalText(v.i);
    case SQLITE_FLOAT:
        return DecimalText(v.d);
    case SQLITE_BLOB:
        return Hex(v.data, v.size);
    default:
        break;
    }
    DateParts d;
    // Only text cells of Date or Timestamp columns are tried as stored dates; when parsing fails,
    // they fall through and come back as their raw text.
    if ((r.kind == TextKind::Date || r.kind == TextKind::Timestamp) && ParseStoredDate(v.data, v.size, d)) {
        const NlsSettings& nls = m_nls;
        try {
            if (r.kind == TextKind::Date)
                return FormatDateTime(d, nls.dateFormat);
            // A parsed value with a zone uses the zoned timestamp format; the column's fraction
            // sets the digits of the seconds fraction.
            return FormatDateTime(d, d.hasZone ? nls.timestampTzFormat : nls.timestampFormat, r.fraction);
        } catch (const SqlError& e) {
            RaiseDriverError(e);
        }
    }
    if (r.kind == TextKind::Binary)
        return Hex(v.data, v.size);
    return v.Bytes();
}

wxString LocalResultSet::GetString(int col)
{
    const auto lock = m_rows.Lock();
    const CellView v = At(col);
    const Reading& r = m_reading[static_cast<std::size_t>(col - 1)];
    wxString s;
    // The common cases go straight to text without a copy in between.
    if (v.type == SQLITE_TEXT && (r.kind == TextKind::Plain || r.kind == TextKind::Long))
        s = FromUtf8(v.data, v.size);
    else if (v.type == SQLITE_INTEGER)
        s = FromUtf8(DecimalText(v.i));
    else
        s = FromUtf8(Text(v, r));
    // The cut counts characters after conversion, so maxChars 3 turns "abcdef" into "abc"; for
    // LONG it is the longMaxSize limit.
    if (r.maxChars > 0 && s.length() > r.maxChars)
        s.Truncate(r.maxChars);
    return s;
}

// NULL reads as 0, and an exact integer, stored or parsed from text, comes back unchanged;
// unparsable text raises 1722 and blobs raise 932.
std::int64_t LocalResultSet::GetInt64(int col)
{
    const auto lock = m_rows.Lock();
    const CellView v = At(col);
    double d = 0;
    switch (v.type) {
    case SQLITE_NULL:
        return 0;
    case SQLITE_INTEGER:
        return v.i;
    case SQLITE_FLOAT:
        d = v.d;
        break;
    case SQLITE_TEXT: {
        bool isInt = false;
        std::int64_t i = 0;
        if (!ParseNumber(v.Bytes(), std::string(), isInt, i, d))
            Raise(1722);
        if (isInt)
            return i;
        break;
    }
    default:
        Raise(932, "expected NUMBER got BINARY");
    }
    // Fractions are cut toward zero: 2.9 gives 2 and -2.9 gives -2.
    d = std::trunc(d);
    // The bounds are -2^63 and 2^63, and the negated test also sends NaN to error 1455.
    if (!(d >= -9.2233720368547758e18 && d < 9.2233720368547758e18))
        Raise(1455);
    return static_cast<std::int64_t>(d);
}

double LocalResultSet::GetDouble(int col)
{
    const auto lock = m_rows.Lock();
    const CellView v = At(col);
    switch (v.type) {
    case SQLITE_NULL:
        return 0;
    case SQLITE_INTEGER:
        return static_cast<double>(v.i);
    case SQLITE_FLOAT:
        return v.d;
    case SQLITE_TEXT:
        return NumberOfText(v);
    default:
        Raise(932, "expected NUMBER got BINARY");
    }
}

dbdriver::DateTime LocalResultSet::GetDate(int col)
{
    const auto lock = m_rows.Lock();
    const CellView v = At(col);
    dbdriver::DateTime out;
    // NULL gives a default DateTime rather than an error.
    if (v.type == SQLITE_NULL)
        return out;
    DateParts d;
    // Only text holding a stored date converts; the message names CHAR for other text and NUMBER
    // for any other storage class.
    if (v.type != SQLITE_TEXT || !ParseStoredDate(v.data, v.size, d))
        Raise(932, "expected DATE got " + std::string(v.type == SQLITE_TEXT ? "CHAR" : "NUMBER"));
    return ToDateTime(d);
}

dbdriver::Timestamp LocalResultSet::GetTimestamp(int col)
{
    const auto lock = m_rows.Lock();
    const OraType* type = nullptr;
    const CellView v = At(col, &type);
    if (v.type == SQLITE_NULL)
        return dbdriver::Timestamp();
    DateParts d;
    if (v.type != SQLITE_TEXT || !ParseStoredDate(v.data, v.size, d))
        Raise(932, "expected TIMESTAMP got " + std::string(v.type == SQLITE_TEXT ? "CHAR" : "NUMBER"));
    // The kind follows the declared type name, not what was parsed.
    return ToTimestamp(d, type->name == "TIMESTAMP WITH TIME ZONE"         ? dbdriver::TimestampTz
                          : type->name == "TIMESTAMP WITH LOCAL TIME ZONE" ? dbdriver::TimestampLtz
                                                                           : dbdriver::PlainTimestamp);
}

std::vector<unsigned char> LocalResultSet::GetRaw(int col)
{
    const auto lock = m_rows.Lock();
    const OraType* type = nullptr;
    const CellView v = At(col, &type);
    if (v.type == SQLITE_NULL)
        return {};
    // Blob and text cells give their stored bytes; numbers become their decimal text.
    std::string bytes = v.type == SQLITE_BLOB || v.type == SQLITE_TEXT ? v.Bytes()
                                                                       : Text(v, m_reading[static_cast<std::size_t>(col - 1)]);
    // LONG RAW is cut to longMaxSize bytes; other types come back whole.
    if (type->name == "LONG RAW" && bytes.size() > static_cast<std::size_t>(m_longMaxSize))
        bytes.resize(static_cast<std::size_t>(m_longMaxSize));
    return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

std::unique_ptr<dbdriver::Lob> LocalResultSet::GetLob(int col)
{
    const auto lock = m_rows.Lock();
    const OraType* type = nullptr;
    const CellView v = At(col, &type);
    if (v.type == SQLITE_NULL)
        return nullptr;
    // The LOB copies the cell, so it outlives the current row.
    if (type->name == "BLOB")
        return std::make_unique<LocalLob>(dbdriver::Blob, wxString(),
                                          std::vector<unsigned char>(v.data, v.data + v.size));
    if (type->name == "CLOB" || type->name == "NCLOB")
        return std::make_unique<LocalLob>(type->name == "CLOB" ? dbdriver::Clob : dbdriver::NClob,
                                          FromUtf8(v.data, v.size), std::vector<unsigned char>());
    Raise(932, "expected LOB got " + type->name);
}

std::unique_ptr<dbdriver::Statement> LocalResultSet::GetCursor(int col)
{
    // The range and row checks run first, so their errors take precedence over the 932 that every
    // call ends with.
    At(col);
    Raise(932, "expected CURSOR");
}

dbdriver::Datum LocalResultSet::GetDatum(int col)
{
    const auto lock = m_rows.Lock();
    const dbdriver::ColumnInfo& info = Column(col);
    // A NULL keeps the column's type and subtype.
    if (IsNull(col))
        return dbdriver::Datum::Null(info.type, info.subtype);
    using dbdriver::DataType;
    switch (info.type) {
    case DataType::Number:
        // Numbers travel as text, which keeps the digits as GetString formats them.
        return dbdriver::Datum::FromNumberText(GetString(col));
    case DataType::Date:
        return dbdriver::Datum::FromDate(GetDate(col));
    case DataType::Timestamp:
        return dbdriver::Datum::FromTimestamp(GetTimestamp(col));
    case DataType::Raw:
        return dbdriver::Datum::FromRaw(GetRaw(col));
    case DataType::Lob:
        if (info.subtype == dbdriver::Blob)
            return dbdriver::Datum::FromBlob(GetRaw(col));
        {
            // CLOB and NCLOB share FromClob; the subtype is copied afterwards so that NCLOB is
            // kept.
            dbdriver::Datum d = dbdriver::Datum::FromClob(GetString(col));
            d.subtype = info.subtype;
            return d;
        }
    case DataType::Long:
        if (info.subtype == dbdriver::LongRaw)
            return dbdriver::Datum::FromLongRaw(GetRaw(col));
        return dbdriver::Datum::FromLongText(GetString(col));
    default:
        return dbdriver::Datum::FromText(GetString(col));
    }
}

}  // namespace localdb
