// Oracle column types as the local database keeps them: parsed from DDL, recorded in
// the catalog, described to clients, and mapped to a SQLite declaration whose affinity
// stores the values the way the rest of this library reads them.
#pragma once
#include "db/driver/DriverTypes.h"
#include <string>

namespace localdb {

struct OraType {
    // Canonical Oracle name: VARCHAR2, NVARCHAR2, CHAR, NCHAR, NUMBER, FLOAT, DATE,
    // TIMESTAMP, TIMESTAMP WITH TIME ZONE, TIMESTAMP WITH LOCAL TIME ZONE, CLOB, NCLOB,
    // BLOB, RAW, LONG, LONG RAW, ROWID, BINARY_FLOAT, BINARY_DOUBLE. Empty: unknown.
    std::string name;
    int length = 0;      // characters (character types) or bytes (RAW)
    static constexpr int kNone = -10000;  // precision or scale not given
    int precision = kNone;  // NUMBER/FLOAT precision
    int scale = kNone;      // NUMBER scale (may be negative)
    int fraction = 6;    // TIMESTAMP fractional second digits

    bool Known() const { return !name.empty(); }
    bool IsCharacter() const;
    bool IsNumber() const;
    bool IsDate() const { return name == "DATE"; }
    bool IsTimestamp() const { return name.compare(0, 9, "TIMESTAMP") == 0; }
    bool IsDateLike() const { return IsDate() || IsTimestamp(); }

    static OraType Varchar2(int length) { OraType t; t.name = "VARCHAR2"; t.length = length; return t; }
    static OraType Number(int precision = kNone, int scale = kNone)
    {
        OraType t;
        t.name = "NUMBER";
        t.precision = precision;
        t.scale = scale;
        return t;
    }
    static OraType Date() { OraType t; t.name = "DATE"; return t; }
    static OraType Timestamp(int fraction = 6) { OraType t; t.name = "TIMESTAMP"; t.fraction = fraction; return t; }
};

// "VARCHAR2(10)", "NUMBER(7,2)", "NUMBER", "TIMESTAMP(6)", "RAW(16)" as the dictionary shows it.
std::string TypeText(const OraType& type);
// Reads back what TypeText wrote (and the SQLite declarations below); unknown: empty name.
OraType ParseTypeText(const std::string& text);
// The declaration given to SQLite: the Oracle text where SQLite's affinity suits it,
// otherwise a spelling with the right affinity that ParseTypeText still reads.
std::string SqliteDeclaration(const OraType& type);
// Column description for clients.
dbdriver::ColumnInfo DescribeColumn(const std::string& name, const OraType& type, bool nullable);

}  // namespace localdb
