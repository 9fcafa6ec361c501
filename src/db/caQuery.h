// One statement on a session: it executes when it is constructed and is then read as a
// stream, row by row with eof and value by value with next. Values go in through bind
// declarations written in the SQL text (":own<CHAR[31],in>", ":ID<int>",
// ":DEVL_ID<CHAR[25],out>"), bound in the order of the declarations.
#pragma once
#include "db/caColumnInfo.h"
#include "db/caConnection.h"
#include "db/caResultCell.h"
#include "db/caValue.h"
#include "db/driver/Datum.h"
#include "db/driver/ResultSet.h"
#include "db/driver/Statement.h"
#include <memory>
#include <vector>

class caCursorCells;

class caQuery {
public:
    // Execute at once and throw caConnection::exception on failure (busy session: code
    // -999). Without bind values the text goes to the server as it is; with them its
    // declarations are removed and the values bound in order. Values left over are
    // ignored; too few fail with ORA-01008, except that declarations after an OUT take
    // none: an OUT declaration makes the statement return its value as its one row (a
    // RETURNING clause's or an anonymous block's).
    caQuery(caConnection* conn, const wxString& sql, const std::vector<caValue>& binds = {});
    caQuery(caConnection* conn, const wxString& sql, const std::vector<caValue>& binds, int fetchSize);
    caQuery(caConnection* conn, const char* sql, const std::vector<caValue>& binds = {});
    // Reads a statement that is already executed, such as an opened REF CURSOR. The first
    // eof fetches its first row.
    caQuery(caConnection* conn, std::shared_ptr<dbdriver::Statement> executed);
    caQuery(const caQuery&) = delete;
    caQuery& operator=(const caQuery&) = delete;
    virtual ~caQuery();

    // Moves to the next row; true when there is none (the statement is then released).
    // The first call after execution answers from the first fetch.
    bool eof();
    // The next value of the current row: NUMBER as the double kind with every digit,
    // DATE and TIMESTAMP as text in the user's formats, LOB and LONG whole, RAW and BLOB
    // as bytes, NULL as the null kind (an empty text for character columns).
    caValue next();
    void next(caValue& out) { out = next(); }

    // The next value of the current row as the result grid shows it, a new value owned by
    // the caller: object and REF cells carry their attributes and collection cells their
    // elements as children, a BFILE its bytes and its name, a cursor cell "Cursor..".
    // Advances the column cursor as next does. Throws caConnection::exception.
    std::unique_ptr<caValue> FetchRowCells();
    // The same cell with the exact value of a DATE or TIMESTAMP beside its display text.
    caResultCell FetchExactRowCell();
    // A child cell: an attribute of an object or REF (the attribute's value as the object
    // holds it, in the order of the object column's attributes, and its description), or an
    // element of a collection (description: the collection's one attribute record).
    static std::unique_ptr<caValue> FetchAttributeCell(const dbdriver::Datum& attribute,
                                                       const caColumnInfo& description);
    static std::unique_ptr<caValue> FetchElementCell(const dbdriver::Datum& element,
                                                     const caColumnInfo& description);
    // The REF CURSOR held in a cell (row and column 1-based) as a new query owned by the
    // caller, or null for a NULL cursor. The first call runs the text once more on a
    // scrollable statement with the same values bound; later calls move that statement
    // to their row. Takes the session's busy guard (busy: code -999). Only a query that
    // ran its own SELECT can be run again. Throws caConnection::exception (a row that
    // does not exist: ORA-01403).
    std::unique_ptr<caQuery> OpenCursorCell(int row, int column);

    std::vector<caColumnInfo> GetColumns();
    int GetColumnCount() const { return static_cast<int>(m_columns.size()); }
    // Rows fetched so far for a query, rows changed for DML.
    long GetRowCount() const;
    // Driver statement type: 1 SELECT, 2 UPDATE, 3 DELETE, 4 INSERT, ... 8 BEGIN, 9 DECLARE.
    int GetStatementType() const { return m_statementType; }
    void SetUpdatable(bool on) { m_updatable = on; }
    bool IsUpdatable() const { return m_updatable; }
    wxString GetSqlText() const { return m_sql; }
    caConnection* GetConnection() const { return m_conn; }

    static wxString StripBindDeclarations(const wxString& sql);

private:
    int m_column = 0;
    bool m_updatable = false;
    bool m_emptyResult = false;
    bool m_firstRowPending = false;
    wxString m_sql;
    caConnection* m_conn;
    std::shared_ptr<dbdriver::Statement> m_statement;
    dbdriver::ResultSet* m_rows = nullptr;
    std::unique_ptr<dbdriver::ResultSet> m_returnedRow;  // values of OUT declarations of a block
    std::vector<caColumnInfo> m_columns;
    int m_statementType = 0;
    bool m_returnedValues = false;
    std::vector<wxString> m_outNames;
    int m_fetchSize = 0;
    long m_rowCount = 0;  // rows changed, or rows fetched once the statement is released
    // The values a SELECT was bound with, for running it again to open its cursor cells.
    std::vector<caValue> m_binds;
    bool m_rerunnable = false;  // a SELECT this query prepared and executed itself
    std::unique_ptr<caCursorCells> m_cursorCells;

    void execute(const std::vector<caValue>& binds);
    // A new statement on the session with this query's fetch and LONG sizes (guard held).
    std::shared_ptr<dbdriver::Statement> NewStatement();
    // Prepares the text on the statement: as it is without values, else without its
    // declarations and with the values bound.
    void prepare(dbdriver::Statement& statement, const std::vector<caValue>& binds);
    void bindParms(dbdriver::Statement& statement, const std::vector<caValue>& binds);
    void describe();
    void FreeStatement();
    caValue ReadValue(int col);
};

// A timestamp as text in the user's date format and timestamp format, with the zone for
// the zoned kinds.
wxString FormatTimestamp(const dbdriver::Timestamp& value);
