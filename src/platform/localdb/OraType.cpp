/*
 * Converts Oracle column types between their declared text, the spelling used in SQLite table
 * declarations, and the column description handed to the driver. ParseTypeText splits a
 * declaration into the fields of an OraType, using kNone for any length, precision or scale not
 * given. TypeText renders those fields back as Oracle text. SqliteDeclaration builds on TypeText
 * but picks spellings whose SQLite affinity leaves stored values unchanged. DescribeColumn maps
 * the same fields onto dbdriver::ColumnInfo sizes, precisions and scales.
 */
#include "platform/localdb/OraType.h"
#include <cstdlib>
#include <map>

namespace localdb {

bool OraType::IsCharacter() const
{
    return name == "VARCHAR2" || name == "NVARCHAR2" || name == "CHAR" || name == "NCHAR";
}

bool OraType::IsNumber() const
{
    return name == "NUMBER" || name == "FLOAT" || name == "BINARY_FLOAT" || name == "BINARY_DOUBLE";
}

std::string TypeText(const OraType& t)
{
    // Character and RAW types always show their length, so a parsed "VARCHAR2" with the default
    // length 1 comes back as "VARCHAR2(1)".
    if (t.IsCharacter() || t.name == "RAW")
        return t.name + "(" + std::to_string(t.length) + ")";
    if (t.name == "NUMBER") {
        if (t.precision == OraType::kNone && t.scale == OraType::kNone)
            return "NUMBER";
        if (t.precision == OraType::kNone)
            return "NUMBER(*," + std::to_string(t.scale) + ")";
        // A zero scale is dropped, so NUMBER with precision 10 and scale 0 renders as
        // "NUMBER(10)", the same text ParseTypeText reads back with scale 0.
        if (t.scale == OraType::kNone || t.scale == 0)
            return "NUMBER(" + std::to_string(t.precision) + ")";
        return "NUMBER(" + std::to_string(t.precision) + "," + std::to_string(t.scale) + ")";
    }
    if (t.name == "FLOAT")
        return t.precision == OraType::kNone ? "FLOAT" : "FLOAT(" + std::to_string(t.precision) + ")";
    if (t.IsTimestamp()) {
        // Whatever follows the first nine characters is kept after the fraction, so "TIMESTAMP
        // WITH TIME ZONE" with fraction 3 becomes "TIMESTAMP(3) WITH TIME ZONE".
        std::string rest = t.name.substr(9);
        return "TIMESTAMP(" + std::to_string(t.fraction) + ")" + rest;
    }
    return t.name;
}

OraType ParseTypeText(const std::string& textIn)
{
    OraType t;
    std::string text = textIn;
    // The SQLite spellings with an affinity word.
    static const std::map<std::string, std::string> aliases = {
        {"LONG TEXT", "LONG"}, {"LONG RAW BLOB", "LONG RAW"}, {"RAW BLOB", "RAW"}};
    // A prefix is rewritten only when the whole text or a following "(" comes after it; "RAW
    // BLOB(16)" becomes "RAW(16)".
    for (const auto& alias : aliases)
        if (text.compare(0, alias.first.size(), alias.first) == 0 &&
            (text.size() == alias.first.size() || text[alias.first.size()] == '('))
            text = alias.second + text.substr(alias.first.size());
    // Without a parenthesis, open is npos and base takes the whole text.
    const auto open = text.find('(');
    std::string base = text.substr(0, open);
    std::string suffix;
    int a = OraType::kNone, b = OraType::kNone;
    if (open != std::string::npos) {
        const auto close = text.find(')', open);
        // An unclosed parenthesis gives back the default-constructed type without reading any
        // field.
        if (close == std::string::npos)
            return t;
        const std::string inside = text.substr(open + 1, close - open - 1);
        // Text after the closing parenthesis is appended to the name, so "TIMESTAMP(3) WITH TIME
        // ZONE" gives base "TIMESTAMP", fraction 3 and name "TIMESTAMP WITH TIME ZONE".
        suffix = text.substr(close + 1);
        const auto comma = inside.find(',');
        const std::string first = inside.substr(0, comma);
        // "NUMBER(*,2)" yields a = kNone and b = 2.
        a = first == "*" ? OraType::kNone : std::atoi(first.c_str());
        if (comma != std::string::npos)
            b = std::atoi(inside.substr(comma + 1).c_str());
    }
    t.name = base + suffix;
    if (t.IsCharacter() || base == "RAW") {
        t.length = a == OraType::kNone ? 1 : a;
    } else if (base == "NUMBER") {
        t.precision = a;
        // NUMBER(p) has scale 0; NUMBER(*,s) has no precision.
        t.scale = (a != OraType::kNone && b == OraType::kNone) ? 0 : b;
    } else if (base == "FLOAT") {
        t.precision = a;
    } else if (base == "TIMESTAMP") {
        t.fraction = a == OraType::kNone ? 6 : a;
    } else if (!(base == "DATE" || base == "CLOB" || base == "NCLOB" || base == "BLOB" || base == "LONG" ||
                 base == "LONG RAW" || base == "ROWID" || base == "BINARY_FLOAT" || base == "BINARY_DOUBLE")) {
        // An unknown base leaves the name empty, which callers can test for a rejected
        // declaration.
        t.name.clear();
    }
    return t;
}

std::string SqliteDeclaration(const OraType& t)
{
    // LONG would get NUMERIC affinity and turn numeric-looking text into numbers;
    // RAW and LONG RAW would do the same to hexadecimal text.
    if (t.name == "LONG")
        return "LONG TEXT";
    if (t.name == "LONG RAW")
        return "LONG RAW BLOB";
    if (t.name == "RAW")
        return "RAW BLOB(" + std::to_string(t.length) + ")";
    // SQLite takes no "*" for a precision.
    if (t.name == "NUMBER" && t.precision == OraType::kNone && t.scale != OraType::kNone)
        return "NUMBER(38," + std::to_string(t.scale) + ")";
    // Every other type keeps its Oracle text, and SQLite takes it as the declared type.
    return TypeText(t);
}

dbdriver::ColumnInfo DescribeColumn(const std::string& name, const OraType& t, bool nullable)
{
    using dbdriver::DataType;
    dbdriver::ColumnInfo c;
    c.name = wxString::FromUTF8(name.c_str());
    c.nullable = nullable;
    c.sqlType = wxString::FromUTF8(t.name.c_str());
    if (t.IsCharacter()) {
        c.type = DataType::Text;
        c.size = t.length;
    } else if (t.name == "ROWID") {
        c.type = DataType::Text;
        c.size = 18;
    } else if (t.name == "NUMBER") {
        c.type = DataType::Number;
        c.size = 22;
        // Precision 38 is reported only when no precision is stored and the scale is 0; a plain
        // NUMBER reports precision 0 with scale -127.
        c.precision = t.precision == OraType::kNone ? (t.scale == 0 ? 38 : 0) : t.precision;
        // Oracle describes a NUMBER without precision and scale with scale -127.
        c.scale = t.scale == OraType::kNone ? -127 : t.scale;
    } else if (t.name == "FLOAT" || t.name == "BINARY_FLOAT" || t.name == "BINARY_DOUBLE") {
        c.type = DataType::Number;
        c.size = t.name == "BINARY_FLOAT" ? 4 : (t.name == "BINARY_DOUBLE" ? 8 : 22);
        // FLOAT without a precision and both binary types report 126.
        c.precision = t.precision == OraType::kNone ? 126 : t.precision;
        c.scale = -127;
    } else if (t.name == "DATE") {
        c.type = DataType::Date;
        c.size = 7;
    } else if (t.IsTimestamp()) {
        c.type = DataType::Timestamp;
        c.subtype = t.name == "TIMESTAMP" ? dbdriver::PlainTimestamp
                    : t.name == "TIMESTAMP WITH TIME ZONE" ? dbdriver::TimestampTz
                                                           : dbdriver::TimestampLtz;
        // The time-zone form reports 13 bytes; the other timestamps report 11.
        c.size = t.name == "TIMESTAMP WITH TIME ZONE" ? 13 : 11;
        c.scale = t.fraction;
    } else if (t.name == "CLOB" || t.name == "NCLOB" || t.name == "BLOB") {
        c.type = DataType::Lob;
        c.subtype = t.name == "BLOB" ? dbdriver::Blob : t.name == "CLOB" ? dbdriver::Clob : dbdriver::NClob;
        c.size = 4000;
    } else if (t.name == "RAW") {
        c.type = DataType::Raw;
        c.size = t.length;
    } else if (t.name == "LONG") {
        c.type = DataType::Long;
        c.subtype = dbdriver::LongText;
    } else if (t.name == "LONG RAW") {
        c.type = DataType::Long;
        c.subtype = dbdriver::LongRaw;
    } else {
        // An empty or unrecognised name is described as VARCHAR2 text of size 4000.
        c.type = DataType::Text;
        c.size = 4000;
        c.sqlType = "VARCHAR2";
    }
    return c;
}

}  // namespace localdb
