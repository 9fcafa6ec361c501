// One output parameter of a PL/SQL call run on the session's shared statement
// (caConnection::execute with out binds): the PL/SQL runner's record of an argument.
#pragma once
#include "db/driver/Datum.h"
#include "db/driver/Statement.h"
#include <memory>
#include <wx/string.h>

struct caOutBindValue {
    // Type codes the session binds by; every other code binds as an integer.
    enum TypeCode {
        kVarchar2 = 0, kNumber = 1, kVarchar = 4, kDate = 5, kChar = 9, kPlsqlTable = 14,
        kRefCursor = 16, kNVarchar2 = 17, kTimestamp = 31, kTimestampTz = 32, kTimestampLtz = 36
    };

    wxString name;   // bound as ":o_" followed by the name
    wxString mode;   // "IN", "OUT" or "IN/OUT"; "IN" is not bound
    int type = 0;    // TypeCode, the argument's Oracle type
    int length = 0;  // largest text of the character types; 1999 when not above 0
    int scale = 0;   // NUMBER: above 0 a double, else an integer

    // Filled by the execution: the value the block returned (numbers as exact decimal
    // text, NULL as the flag), and for a REF CURSOR the opened cursor (null when the block
    // left it closed), which keeps what it depends on alive; caQuery reads it.
    dbdriver::Datum value;
    std::shared_ptr<dbdriver::Statement> cursor;
};
