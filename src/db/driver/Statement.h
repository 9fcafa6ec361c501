// One SQL statement or PL/SQL block on a connection: prepare, bind by name, execute.
#pragma once
#include "db/driver/Datum.h"
#include "db/driver/DriverTypes.h"
#include "db/driver/ResultSet.h"
#include <cstdint>
#include <memory>

namespace dbdriver {

class Connection;

// Created by Connection::CreateStatement and owned by the caller; it must be destroyed
// before its Connection. Used by one thread at a time (Connection::Break is the one
// call another thread may make meanwhile). Every failure throws DriverError through
// Raise: the error carries the statement text and, for parse errors, the offset.
//
// Binds are by name (":name" or "name", any case, matched without regard to case).
// Values are copied at bind time: the caller's variables need not outlive the call.
// Binds stay in place until the next Prepare. A bind name that the text does not hold
// fails at Execute with ORA-01036; a placeholder left unbound fails with ORA-01008.
class Statement {
public:
    virtual ~Statement() = default;

    virtual Connection& GetConnection() = 0;

    // Rows per round trip for queries (default 20), and the largest LONG / LONG RAW
    // value read (default 1000000 characters or bytes, the rest is cut off). Both take
    // effect at the next Execute.
    virtual void SetFetchSize(int rows) = 0;
    virtual void SetLongMaxSize(int size) = 0;
    // A scrollable result set allows ResultSet::Prev and Seek. Set before Execute.
    virtual void SetScrollable(bool on) = 0;

    // Parses the text (carriage returns are the caller's business). Drops the previous
    // text, binds and result set. Syntax errors may surface here or at Execute.
    virtual void Prepare(const wxString& sql) = 0;
    // Runs the prepared text with the current binds. For a query the rows are then read
    // through GetResultSet. DML and PL/SQL run in the session's transaction; DDL commits
    // as on the server. Interrupted by Break: DriverError ORA-01013.
    virtual void Execute() = 0;
    // Prepare and Execute in one call (no binds).
    virtual void ExecuteDirect(const wxString& sql) = 0;

    // Binds an input, output or in/out value. For Out and InOut, `maxChars` is the
    // largest text (Text) or byte count (Raw) the server may return; 0 means 4000.
    // The datum's type selects the server type: Number, Text, Date, Timestamp (its kind),
    // Raw, Lob Clob/Blob (an input written to a temporary LOB), Long text/raw (input).
    // Datum::isNull binds NULL of that type.
    virtual void Bind(const wxString& name, const Datum& value,
                      BindDirection direction = BindDirection::In, int maxChars = 0) = 0;
    // Binds an output REF CURSOR; after Execute, TakeBoundCursor hands it out.
    virtual void BindCursor(const wxString& name) = 0;
    // After Execute: the value of an Out or InOut bind (Number as exact decimal text,
    // NULL as the flag). Throws when no such bind was made.
    virtual Datum GetBindValue(const wxString& name) = 0;
    // After Execute: the opened cursor of a BindCursor, as an executed statement owned by
    // the caller (must not outlive this statement). Null when the block left it closed.
    // A second call for the same name returns null.
    virtual std::unique_ptr<Statement> TakeBoundCursor(const wxString& name) = 0;

    // Declares a value of a RETURNING ... INTO clause, read as text of at most maxChars
    // characters. After Execute the returned values are the rows of GetResultSet (one
    // row per affected row, one column per registration in order).
    virtual void RegisterReturning(const wxString& name, int maxChars) = 0;

    // The text given to Prepare.
    virtual wxString GetSql() const = 0;
    // Known after Prepare.
    virtual StatementType GetStatementType() const = 0;
    // After Execute of DML: rows inserted, updated or deleted; otherwise 0.
    virtual std::int64_t GetAffectedRows() const = 0;
    // After Execute of a query, a cursor or a RETURNING statement: its rows, owned by this
    // statement. Null for statements that return no rows.
    virtual ResultSet* GetResultSet() = 0;
};

}  // namespace dbdriver
