/*
 * Converts the columns of the current row, and the nested values the driver gives for objects and
 * collections, into caValue cells for the result grid. MakeExactResultCell runs ReadCell inside
 * DriverCall; ReadCell dispatches on the column description's type and records the exact DATE or
 * TIMESTAMP value beside the display text. Attributes of objects and REFs, and elements of
 * collections, go through MakeChildCell, which works on already fetched Datum values rather than
 * the result set and recurses for nested objects. Numbers differ between the two paths: a
 * top-level NUMBER cell always keeps its decimal digits, while a child may become an int.
 */
#include "db/caResultCell.h"

#include "app/services/caOptions.h"
#include "db/caDriverCall.h"
#include "db/caQuery.h"
#include <climits>

using dbdriver::DataType;
using dbdriver::Datum;

namespace {

std::unique_ptr<caValue> Text(const wxString& text)
{
    return std::make_unique<caValue>(text);
}

std::unique_ptr<caValue> Bytes(const std::vector<unsigned char>& bytes)
{
    return caValue::FromBinary(bytes.data(), bytes.size());
}

std::unique_ptr<caValue> DateText(const dbdriver::DateTime& d)
{
    // The month is passed zero-based, so March passes 2.
    return Text(caOptions::FormatParts(d.year, d.month - 1, d.day, d.hour, d.minute, d.second));
}

// Whole numbers that fit are of the int kind; any other number keeps every digit.
std::unique_ptr<caValue> Number(const Datum& value, int scale)
{
    // With scale 0, 42 becomes int 42, while 3000000000 exceeds INT_MAX and stays decimal text;
    // any scale above 0 keeps decimal text.
    const std::optional<std::int64_t> whole = value.AsInt64();
    if (scale == 0 && whole && *whole >= INT_MIN && *whole <= INT_MAX)
        return std::make_unique<caValue>(static_cast<int>(*whole));
    return std::make_unique<caValue>(caValue::FromDecimal(value.text));
}

// The text the driver gives a value of a kind the grid shows as text.
wxString DatumText(const Datum& value)
{
    switch (value.type) {
    case DataType::Timestamp: return FormatTimestamp(value.timestamp);
    case DataType::Raw: return caValue::FromBinary(value.bytes.data(), value.bytes.size())->ToString();
    default: return value.text;
    }
}

// One child per description, from the attribute values in the same order.
void AddAttributeCells(caValue& cell, const Datum& object, const std::vector<caColumnInfo>& attributes)
{
    for (size_t i = 0; i < attributes.size(); ++i) {
        // When the object holds fewer values than there are descriptions, each remaining
        // description gets a null value.
        const Datum& attribute = i < object.children.size() ? object.children[i] : Datum::Null();
        cell.AddChild(MakeChildCell(attribute, attributes[i]));
    }
}

std::unique_ptr<caValue> CollectionCell(const Datum& collection, const caColumnInfo& column)
{
    // Without an attribute record the elements use a default description.
    const caColumnInfo element = column.attributes.empty() ? caColumnInfo() : column.attributes.front();
    std::vector<std::unique_ptr<caValue>> children;
    wxString joined;
    for (const Datum& value : collection.children) {
        children.push_back(MakeChildCell(value, element));
        joined << children.back()->AsString() << ",";
    }
    // Each element adds a trailing comma, which is removed here: elements 1 and 2 give "(1,2)",
    // and an empty collection gives "()".
    if (joined.length() > 1)
        joined.RemoveLast();
    auto cell = Text("(" + joined + ")");
    for (auto& child : children)
        cell->AddChild(std::move(child));
    return cell;
}

// A BFILE's bytes, read with the file opened for the purpose and closed again.
std::vector<unsigned char> FileBytes(dbdriver::Lob& file, wxString* name)
{
    // The file is closed on both paths; an error is rethrown after closing.
    file.OpenFile();
    std::vector<unsigned char> bytes;
    try {
        bytes = file.ReadBytes(0, file.Length());
        if (name)
            *name = file.FileName();
    } catch (...) {
        file.CloseFile();
        throw;
    }
    file.CloseFile();
    return bytes;
}

bool IsValidDate(const dbdriver::DateTime& d)
{
    return d.year > 0 && d.month > 0 && d.day > 0;
}

// exact gets a DATE or TIMESTAMP value itself.
std::unique_ptr<caValue> ReadCell(dbdriver::ResultSet& rows, int col, const caColumnInfo& column,
                                  std::optional<dbdriver::Timestamp>& exact)
{
    // NULL is checked before the type, so a NULL object or REF gives a null cell with no children.
    if (rows.IsNull(col))
        return std::make_unique<caValue>();
    switch (static_cast<DataType>(column.type)) {
    case DataType::Number:
        return std::make_unique<caValue>(caValue::FromDecimal(rows.GetString(col)));
    case DataType::Date: {
        const dbdriver::DateTime d = rows.GetDate(col);
        if (!IsValidDate(d))
            return Text(wxString());
        // Only a valid DATE fills exact, with its date part set; an invalid one gives empty text
        // and no exact value.
        exact.emplace().date = d;
        return DateText(d);
    }
    case DataType::Long:
        return column.subtype == dbdriver::LongRaw ? Bytes(rows.GetRaw(col)) : Text(rows.GetString(col));
    case DataType::Cursor:
        // The cursor itself is opened separately through caQuery::OpenCursorCell.
        return Text("Cursor..");
    case DataType::Lob: {
        const Datum lob = rows.GetDatum(col);
        return column.subtype == dbdriver::Blob ? Bytes(lob.bytes) : Text(lob.text);
    }
    case DataType::File: {
        if (column.subtype != dbdriver::BFile)
            return std::make_unique<caValue>();  // a CFILE is not read
        wxString name;
        auto cell = Bytes(FileBytes(*rows.GetLob(col), &name));
        cell->AddChild(Text("(" + name + ")"));
        return cell;
    }
    case DataType::Timestamp: {
        const dbdriver::Timestamp t = rows.GetTimestamp(col);
        exact = t;
        return Text(FormatTimestamp(t));
    }
    case DataType::Raw:
        return Bytes(rows.GetRaw(col));
    case DataType::Object:
    case DataType::Ref: {
        // The cell's text is a fixed label; the values are in its attribute children.
        auto cell = Text(column.type == static_cast<int>(DataType::Object) ? "<OBJECT>" : "<Ref>");
        AddAttributeCells(*cell, rows.GetDatum(col), column.attributes);
        return cell;
    }
    case DataType::Collection:
        return CollectionCell(rows.GetDatum(col), column);
    default:
        return Text(rows.GetString(col));
    }
}

}  // namespace

std::unique_ptr<caValue> MakeResultCell(dbdriver::ResultSet& rows, int col, const caColumnInfo& column)
{
    return MakeExactResultCell(rows, col, column).value;
}

caResultCell MakeExactResultCell(dbdriver::ResultSet& rows, int col, const caColumnInfo& column)
{
    caResultCell cell;
    // The lambda fills cell.exact through the reference while it builds cell.value.
    cell.value = DriverCall([&] { return ReadCell(rows, col, column, cell.exact); });
    return cell;
}

std::unique_ptr<caValue> MakeChildCell(const Datum& value, const caColumnInfo& description)
{
    const auto type = static_cast<DataType>(description.type);
    // A NULL object is not turned into a null cell: it still gets its type name and one child per
    // attribute, all null because the object holds no values.
    if (value.isNull && type != DataType::Object)
        return std::make_unique<caValue>();
    switch (type) {
    case DataType::Number:
        return Number(value, description.scale);
    case DataType::Date:
        // Unlike ReadCell, a child DATE is formatted without a validity check.
        return DateText(value.date);
    case DataType::Lob:
        return description.subtype == dbdriver::Blob ? Bytes(value.bytes) : Text(value.text);
    case DataType::File:
        // A non-BFILE file child becomes empty text.
        return description.subtype == dbdriver::BFile ? Bytes(value.bytes) : Text(wxString());
    case DataType::Object: {
        auto cell = Text(description.name);
        AddAttributeCells(*cell, value, description.attributes);
        return cell;
    }
    default:
        return Text(DatumText(value));
    }
}
