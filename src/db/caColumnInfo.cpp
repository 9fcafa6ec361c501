/*
 * Converts the driver's description of a column, with its nested attributes, into caColumnInfo
 * records. It recurses into object, REF and collection types. TypeText names each type in the
 * bind-declaration vocabulary, so a described column can be declared just as it reads.
 */
#include "db/caColumnInfo.h"

using dbdriver::DataType;

namespace {

wxString TypeText(const dbdriver::ColumnInfo& c)
{
    switch (c.type) {
    case DataType::Number: return c.scale == 0 ? "int" : "double";
    case DataType::Date: return "date";
    // Uses one more than the column size: a 30-character column reads "char[31]", which
    // ReturnedChars turns back into 30.
    case DataType::Text: return wxString::Format("char[%i]", c.size + 1);
    case DataType::Long: return c.subtype == dbdriver::LongRaw ? "longraw" : "long";
    case DataType::Cursor: return "cursor";
    case DataType::Lob:
        return c.subtype == dbdriver::Blob ? "blob" : c.subtype == dbdriver::Clob ? "clob" : "nclob";
    case DataType::File: return c.subtype == dbdriver::BFile ? "bfile" : "cfile";
    case DataType::Timestamp: return "timestamp";
    case DataType::Object:
    case DataType::Ref:
    case DataType::Collection: return "object";
    // Unknown type codes leave typeText empty.
    default: return wxString();
    }
}

}  // namespace

void FillColumnInfo(const dbdriver::ColumnInfo& column, caColumnInfo& info)
{
    // The record is reset first so that a reused record keeps no attributes or fields from before.
    info = caColumnInfo();
    info.name = column.name;
    info.type = static_cast<int>(column.type);
    info.subtype = column.subtype;
    info.size = column.size;
    info.nullable = column.nullable;
    info.numeric = column.type == DataType::Number;
    // Scale is copied only for numbers; every other type keeps 0.
    if (info.numeric)
        info.scale = column.scale;
    info.typeText = TypeText(column);

    if (column.type == DataType::Object || column.type == DataType::Ref) {
        info.typeKind = column.typeKind;
        info.typeName = column.typeName;
        for (const dbdriver::ColumnInfo& attribute : column.attributes) {
            info.attributes.emplace_back();
            FillColumnInfo(attribute, info.attributes.back());
        }
    } else if (column.type == DataType::Collection && !column.attributes.empty()) {
        // One record for the collection: its type, its element's name and type, and as its
        // attributes the element type's attributes, or the element itself.
        const dbdriver::ColumnInfo& element = column.attributes.front();
        caColumnInfo collection;
        collection.typeKind = column.typeKind;
        collection.typeName = column.typeName;
        collection.name = element.name;
        collection.type = static_cast<int>(element.type);
        // An element without attributes is a plain value such as a number, and it becomes the
        // single attribute itself; an element with attributes contributes those instead.
        if (element.attributes.empty()) {
            collection.attributes.emplace_back();
            FillColumnInfo(element, collection.attributes.back());
        } else {
            for (const dbdriver::ColumnInfo& attribute : element.attributes) {
                collection.attributes.emplace_back();
                FillColumnInfo(attribute, collection.attributes.back());
            }
        }
        info.typeKind = column.typeKind;
        info.typeName = column.typeName;
        // The column itself gets the collection's type and one attribute record, which carries the
        // element's name.
        info.attributes.push_back(std::move(collection));
    }
}
