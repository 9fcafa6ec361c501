#include "db/caReturnedRow.h"
#include "db/driver/DriverError.h"

using dbdriver::DataType;
using dbdriver::Datum;
using dbdriver::DriverError;
using dbdriver::OraMessage;

namespace {
[[noreturn]] void Fail(int code, const char* text) { dbdriver::Raise(DriverError(code, OraMessage(code, text))); }
}  // namespace

caReturnedRow::caReturnedRow(std::vector<wxString> names, std::vector<Datum> values) : m_values(std::move(values))
{
    for (size_t i = 0; i < names.size(); ++i) {
        dbdriver::ColumnInfo c;
        c.name = names[i];
        c.type = i < m_values.size() ? m_values[i].type : DataType::Text;
        c.subtype = i < m_values.size() ? m_values[i].subtype : 0;
        c.size = static_cast<int>(i < m_values.size() ? m_values[i].text.length() : 0);
        m_columns.push_back(c);
    }
    m_values.resize(m_columns.size());
}

int caReturnedRow::ColumnCount() const { return static_cast<int>(m_columns.size()); }

const dbdriver::ColumnInfo& caReturnedRow::Column(int col) const
{
    if (col < 1 || col > ColumnCount())
        Fail(1007, "variable not in select list");
    return m_columns[col - 1];
}

bool caReturnedRow::Next()
{
    if (m_position < 2)
        ++m_position;
    return m_position == 1;
}

bool caReturnedRow::Prev() { Fail(0, "The result set is not scrollable"); }
bool caReturnedRow::Seek(std::int64_t) { Fail(0, "The result set is not scrollable"); }

std::int64_t caReturnedRow::CurrentRow() const { return m_position == 1 ? 1 : 0; }
std::int64_t caReturnedRow::RowCount() const { return m_position >= 1 ? 1 : 0; }

const Datum& caReturnedRow::Value(int col) const
{
    Column(col);
    if (m_position != 1)
        Fail(1002, "fetch out of sequence");
    return m_values[col - 1];
}

bool caReturnedRow::IsNull(int col) { return Value(col).isNull; }

wxString caReturnedRow::GetString(int col)
{
    const Datum& d = Value(col);
    if (d.isNull)
        return wxString();
    if (d.type == DataType::Raw) {
        wxString hex;
        for (unsigned char b : d.bytes)
            hex << wxString::Format("%02X", b);
        return hex;
    }
    return d.text;
}

std::int64_t caReturnedRow::GetInt64(int col)
{
    const Datum& d = Value(col);
    if (d.isNull)
        return 0;
    if (const auto v = d.AsInt64())
        return *v;
    if (const auto v = d.AsDouble())
        return static_cast<std::int64_t>(*v);
    Fail(1722, "invalid number");
}

double caReturnedRow::GetDouble(int col)
{
    const Datum& d = Value(col);
    if (d.isNull)
        return 0.0;
    if (const auto v = d.AsDouble())
        return *v;
    Fail(1722, "invalid number");
}

dbdriver::DateTime caReturnedRow::GetDate(int col)
{
    const Datum& d = Value(col);
    if (d.isNull)
        return {};
    if (d.type == DataType::Date)
        return d.date;
    if (d.type == DataType::Timestamp)
        return d.timestamp.date;
    Fail(932, "inconsistent datatypes: expected DATE");
}

dbdriver::Timestamp caReturnedRow::GetTimestamp(int col)
{
    const Datum& d = Value(col);
    if (d.isNull)
        return {};
    if (d.type == DataType::Timestamp)
        return d.timestamp;
    if (d.type == DataType::Date) {
        dbdriver::Timestamp t;
        t.date = d.date;
        return t;
    }
    Fail(932, "inconsistent datatypes: expected TIMESTAMP");
}

std::vector<unsigned char> caReturnedRow::GetRaw(int col) { return Value(col).bytes; }

std::unique_ptr<dbdriver::Lob> caReturnedRow::GetLob(int)
{
    Fail(932, "inconsistent datatypes: expected LOB");
}

std::unique_ptr<dbdriver::Statement> caReturnedRow::GetCursor(int)
{
    Fail(932, "inconsistent datatypes: expected CURSOR");
}

Datum caReturnedRow::GetDatum(int col) { return Value(col); }
