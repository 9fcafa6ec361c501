/*
 * Converts object type codes to Oracle type words and back. GetObjectTypeName indexes kTypeNames
 * by the code, so that table's order must follow the caObjectType values exactly;
 * GetObjectTypeCode scans kTypeCodes for an exact match. The two tables are not inverses: codes
 * 10, 19, 20 and 33 share a word with another code, so reading that word back gives the other code
 * ("INDEX" gives 18, "TABLE" gives 1), and the "NONE" codes 0, 22 and 28 all read back as 0.
 */
#include "db/caObjectId.h"

#include <iterator>

namespace {

// Index = type code.
const char* const kTypeNames[] = {
    "NONE",                   // 0
    "TABLE",                  // 1
    "CLUSTER",                // 2
    "VIEW",                   // 3
    "PROCEDURE",              // 4
    "SEQUENCE",               // 5
    "PACKAGE",                // 6
    "PACKAGE BODY",           // 7
    "TYPE",                   // 8
    "TYPE BODY",              // 9
    "TYPE",                   // 10 collection type
    "FUNCTION",               // 11
    "TRIGGER",                // 12
    "CONSTRAINT",             // 13
    "Primary Key",            // 14
    "Unique Key",             // 15
    "Foreign Key",            // 16
    "Check Constraint",       // 17
    "INDEX",                  // 18
    "INDEX",                  // 19
    "INDEX",                  // 20
    "SYNONYM",                // 21
    "NONE",                   // 22 no object
    "DATABASE LINK",          // 23
    "MATERIALIZED VIEW",      // 24
    "USER",                   // 25
    "MATERIALIZED VIEW LOG",  // 26
    "JAVA SOURCE",            // 27
    "NONE",                   // 28 directory
    "LIBRARY",                // 29
    "QUEUE",                  // 30
    "JAVA CLASS",             // 31
    "JAVA RESOURCE",          // 32
    "TABLE",                  // 33 store table
};

// One accepted spelling and its code; a short and a long spelling can both map to one code, as
// "PRIMARY" and "PRIMARY KEY" both give 14.
struct WordCode {
    const char* word;
    int code;
};

// The words read back; several codes share a word and are read as one of them only.
const WordCode kTypeCodes[] = {
    {"TABLE", caOT_TABLE},
    {"CLUSTER", caOT_CLUSTER},
    {"VIEW", caOT_VIEW},
    {"PROCEDURE", caOT_PROCEDURE},
    {"SEQUENCE", caOT_SEQUENCE},
    {"PACKAGE", caOT_PACKAGE},
    {"PACKAGE BODY", caOT_PACKAGE_BODY},
    {"TYPE", caOT_TYPE},
    {"TYPE BODY", caOT_TYPE_BODY},
    {"FUNCTION", caOT_FUNCTION},
    {"TRIGGER", caOT_TRIGGER},
    {"CONSTRAINT", caOT_CONSTRAINT},
    {"PRIMARY", caOT_PRIMARY_KEY},
    {"PRIMARY KEY", caOT_PRIMARY_KEY},
    {"UNIQUE", caOT_UNIQUE_KEY},
    {"UNIQUE KEY", caOT_UNIQUE_KEY},
    {"FOREIGN", caOT_FOREIGN_KEY},
    {"FOREIGN KEY", caOT_FOREIGN_KEY},
    {"CHECK", caOT_CHECK},
    {"CHECK CONSTRAINT", caOT_CHECK},
    {"INDEX", caOT_INDEX},
    {"SYNONYM", caOT_SYNONYM},
    {"DATABASE LINK", caOT_DATABASE_LINK},
    {"MATERIALIZED VIEW", caOT_MATERIALIZED_VIEW},
    {"MATERIALIZED VIEW LOG", caOT_MVIEW_LOG},
    {"JAVA SOURCE", caOT_JAVA_SOURCE},
    {"LIBRARY", caOT_LIBRARY},
    {"QUEUE", caOT_QUEUE},
    {"JAVA CLASS", caOT_JAVA_CLASS},
    {"JAVA RESOURCE", caOT_JAVA_RESOURCE},
};

}  // namespace

wxString GetObjectTypeName(int code)
{
    // A negative code or one past the last entry (33) gives "NONE" instead of reading outside the
    // table; std::size keeps the bound in step with the table's length.
    if (code < 0 || code >= static_cast<int>(std::size(kTypeNames)))
        return "NONE";
    return kTypeNames[code];
}

int GetObjectTypeCode(const wxString& text)
{
    // Linear scan in table order; each word appears once, so the first match is the only one.
    for (const WordCode& entry : kTypeCodes)
        if (text == entry.word)
            return entry.code;
    // 0 is caOT_NONE; empty text, "NONE" and lower-case words such as "table" all end here.
    return 0;
}
