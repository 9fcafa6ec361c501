// The description of one result column, object attribute or collection.
#pragma once
#include "db/driver/DriverTypes.h"
#include <wx/string.h>
#include <vector>

struct caColumnInfo {
    int type = 0;        // dbdriver::DataType code: 1 number, 3 date, 4 text, 5 LONG, ...
    int subtype = 0;     // LONG: 1 LONG RAW, 2 LONG; LOB: 1 BLOB, 2 CLOB, 3 NCLOB; file: 1 BFILE
    int typeKind = 0;    // object, REF, collection: 1 table, 2 view, 3 type
    wxString typeName;   // object, REF, collection: the type's name
    wxString name;       // the column or attribute name
    bool numeric = false;
    wxString typeText;   // in the bind-declaration vocabulary: "int", "char[31]", "clob", ...
    int size = 0;
    int scale = 0;
    bool nullable = true;  // the column accepts NULL
    // An object's or REF's attributes; for a collection one entry describing it.
    std::vector<caColumnInfo> attributes;
};

// Fills the record from the driver's description.
void FillColumnInfo(const dbdriver::ColumnInfo& column, caColumnInfo& info);
