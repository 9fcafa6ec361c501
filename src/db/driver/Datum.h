// One materialised database value: a bind value going in, an out-bind value coming back,
// an object attribute or a collection element. NULL is a flag, never a sentinel value.
#pragma once
#include "db/driver/DriverTypes.h"
#include <cstdint>
#include <optional>
#include <vector>

namespace dbdriver {

struct Datum {
    DataType type = DataType::Text;
    int subtype = 0;       // as in ColumnInfo
    bool isNull = true;

    // Number: exact decimal text ("-12.5", "0.001", "123456789012345678901234567890"),
    //   plain notation, "." as decimal point, no exponent, no thousands separators.
    // Text, Interval: the text. Ref: empty. Lob CLOB/NCLOB and Long text: the text.
    // File: the file name as "DIRECTORY/NAME" is in fileName, not here.
    wxString text;
    // Raw, Lob BLOB, Long raw, File: the bytes.
    std::vector<unsigned char> bytes;
    DateTime date;          // Date
    Timestamp timestamp;    // Timestamp
    wxString fileName;      // File: directory alias and name, "DIR/name"
    // Object and Ref: the attributes in the order of ColumnInfo::attributes (a Ref holds
    // the referenced object's attributes). Collection: the elements in order.
    std::vector<Datum> children;

    // Builders. Numbers keep every digit: FromDouble writes the shortest text that reads
    // back as the same double.
    static Datum Null(DataType type = DataType::Text, int subtype = 0);
    static Datum FromInt(std::int64_t v);
    static Datum FromDouble(double v);
    static Datum FromNumberText(const wxString& decimalText);  // caller ensures it is decimal text
    static Datum FromText(const wxString& v);
    static Datum FromDate(const DateTime& v);
    static Datum FromTimestamp(const Timestamp& v);
    static Datum FromRaw(std::vector<unsigned char> v);
    static Datum FromClob(const wxString& v);                  // Lob/Clob
    static Datum FromBlob(std::vector<unsigned char> v);       // Lob/Blob
    static Datum FromLongText(const wxString& v);              // Long/LongText
    static Datum FromLongRaw(std::vector<unsigned char> v);    // Long/LongRaw

    // Readers for Number values (also accept Text holding a number). Empty when NULL or
    // not a number; AsInt64 also empty when the value has a fraction or does not fit.
    std::optional<std::int64_t> AsInt64() const;
    std::optional<double> AsDouble() const;
};

// True when text is a plain decimal number as Datum keeps it: optional '-', digits with
// at most one '.', at least one digit.
bool IsDecimalText(const wxString& text);

}  // namespace dbdriver
