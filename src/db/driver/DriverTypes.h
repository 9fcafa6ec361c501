// Plain types shared by every database backend: codes, dates, column descriptions, logon data.
#pragma once
#include <wx/string.h>
#include <cstdint>
#include <vector>

namespace dbdriver {

// Column and value type codes. The numbers are the ones `caColumnInfo` keeps and the
// rest of the program compares with, so they never change.
enum class DataType : int {
    Unknown = 0,
    Number = 1,      // NUMBER, FLOAT, INTEGER, BINARY_FLOAT/DOUBLE
    Date = 3,        // DATE
    Text = 4,        // CHAR, VARCHAR2, NCHAR, NVARCHAR2, ROWID, UROWID
    Long = 5,        // LONG (subtype LongText) and LONG RAW (subtype LongRaw)
    Cursor = 6,      // REF CURSOR, CURSOR(...) expression
    Lob = 7,         // BLOB, CLOB, NCLOB (subtype)
    File = 8,        // BFILE, CFILE (subtype)
    Timestamp = 9,   // TIMESTAMP [WITH [LOCAL] TIME ZONE] (subtype)
    Interval = 10,   // INTERVAL YEAR TO MONTH / DAY TO SECOND: read as text
    Raw = 11,        // RAW
    Object = 12,     // named object type
    Collection = 13, // VARRAY, nested table
    Ref = 14         // REF to an object
};

// Subtype codes, per DataType.
enum LongSubtype : int { LongRaw = 1, LongText = 2 };
enum LobSubtype : int { Blob = 1, Clob = 2, NClob = 3 };
enum FileSubtype : int { BFile = 1, CFile = 2 };
enum TimestampSubtype : int { PlainTimestamp = 1, TimestampTz = 2, TimestampLtz = 3 };

// Kind of a described type (object, REF and collection columns).
enum TypeKind : int { TypeKindNone = 0, TypeKindTable = 1, TypeKindView = 2, TypeKindType = 3 };

// Statement type codes after Prepare; the numbers are the ones `caQuery` reports.
enum class StatementType : int {
    Unknown = 0, Select = 1, Update = 2, Delete = 3, Insert = 4,
    Create = 5, Drop = 6, Alter = 7, Begin = 8, Declare = 9
};

// Session modes of a logon.
enum class SessionMode : int { Default = 0, SysDba = 1, SysOper = 2 };

// Direction of a bind variable.
enum class BindDirection : int { In = 0, Out = 1, InOut = 2 };

// Oracle DATE: no fraction, no zone. month 1..12. All zero means "not set".
struct DateTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    bool operator==(const DateTime& o) const;
    bool operator!=(const DateTime& o) const { return !(*this == o); }
};

// Oracle TIMESTAMP of any kind. `fraction` in nanoseconds; the zone offset is used by
// TimestampTz (and filled by backends for TimestampLtz with the session zone).
struct Timestamp {
    int kind = PlainTimestamp;  // TimestampSubtype
    DateTime date;
    int fraction = 0;
    int tzHour = 0, tzMinute = 0;
    bool operator==(const Timestamp& o) const;
    bool operator!=(const Timestamp& o) const { return !(*this == o); }
};

// Description of one result column, object attribute or collection element.
struct ColumnInfo {
    wxString name;                     // as the server reports it (upper case unless quoted)
    DataType type = DataType::Unknown;
    int subtype = 0;                   // LongSubtype, LobSubtype, FileSubtype, TimestampSubtype
    int size = 0;                      // characters for character columns, else bytes
    int precision = 0;                 // NUMBER precision, 0 when not given
    int scale = 0;                     // NUMBER scale; 0 also for integers
    bool nullable = true;
    wxString sqlType;                  // the server's type name, e.g. "VARCHAR2", "NUMBER"
    int typeKind = TypeKindNone;       // Object, Ref, Collection: kind of the described type
    wxString typeName;                 // Object, Ref, Collection: "SCHEMA.TYPE"
    // Object and Ref: one entry per attribute, in order. Collection: exactly one entry,
    // the element description (an object element carries its own attributes).
    std::vector<ColumnInfo> attributes;
};

// What a logon needs. `database` is the whole database text as the user gave it,
// backend prefix included (e.g. "local:demo", an alias or a connect descriptor).
struct ConnectParams {
    wxString database;
    wxString user;
    wxString password;  // never logged by a backend
    SessionMode mode = SessionMode::Default;
};

}  // namespace dbdriver
