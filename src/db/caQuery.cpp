/*
 * Executes one statement on a caConnection and serves its rows as a stream. A constructor calls
 * execute, which holds the session guard, creates a statement, and prepares it with or without
 * bound values before executing it. For a SELECT, or a statement with an OUT declaration, it
 * points m_rows at the driver's result set or at a one-row set built from the block's OUT values,
 * and it fetches the first row at once. eof then moves row by row, and next or FetchExactRowCell
 * read the columns in order through m_column. When the rows run out, FreeStatement saves the row
 * count and releases the statement. OpenCursorCell runs a SELECT again on a scrollable statement
 * to reach its cursor cells.
 */
#include "db/caQuery.h"
#include "db/caBindDeclaration.h"
#include "db/caBindValue.h"
#include "db/caCursorCells.h"
#include "app/services/caOptions.h"
#include "db/caDbTrace.h"
#include "db/caDriverCall.h"
#include "db/caDriverHandles.h"
#include "db/caResultCell.h"
#include "db/caReturnedRow.h"
#include "db/driver/DateFormat.h"
#include <wx/intl.h>

using dbdriver::DataType;
using dbdriver::Datum;
using dbdriver::StatementType;

namespace {

// LONG values are read up to this many characters or bytes; LOB texts in pieces of this size.
constexpr int kLongMaxSize = 1000000;
// LOB text is read at offsets that grow by the length already read; a 3200-character CLOB comes in
// pieces of 1500, 1500 and 200, then an empty piece ends the loop.
constexpr std::int64_t kClobPiece = 1500;

// Decides whether an OUT declaration is bound as a block variable or registered as a RETURNING
// target.
bool IsBlock(int type)
{
    return type == static_cast<int>(StatementType::Begin) || type == static_cast<int>(StatementType::Declare);
}

caValue BinaryValue(const std::vector<unsigned char>& bytes)
{
    caBinaryBuffer buffer(bytes.size());
    // An empty vector leaves the buffer empty, with no append.
    if (!bytes.empty())
        buffer.AppendData(bytes.data(), bytes.size());
    return caValue(buffer);
}

caValue LobValue(const dbdriver::ColumnInfo& column, std::unique_ptr<dbdriver::Lob> lob)
{
    // A BLOB is read whole from offset 0; a missing LOB gives empty bytes, not a null value.
    if (column.subtype == dbdriver::Blob)
        return BinaryValue(lob ? lob->ReadBytes(0, lob->Length()) : std::vector<unsigned char>());
    wxString text;
    if (lob) {
        for (;;) {
            const wxString piece = lob->ReadText(static_cast<std::int64_t>(text.length()), kClobPiece);
            if (piece.empty())
                break;
            text += piece;
        }
    }
    return caValue(text);
}

}  // namespace

// The zoned kinds first try the format with the zone appended and fall back to the plain format if
// that fails; if both fail the result is empty text.
wxString FormatTimestamp(const dbdriver::Timestamp& value)
{
    const wxString format = caOptions::GetNlsDateFormat() + " " + caOptions::GetNlsTimestampFormat();
    wxString text;
    if (value.kind != dbdriver::PlainTimestamp && dbdriver::FormatTimestamp(value, format + " TZH:TZM", 5, text))
        return text;
    if (dbdriver::FormatTimestamp(value, format, 5, text))
        return text;
    return wxString();
}

// ---- construction ------------------------------------------------------------------------

caQuery::caQuery(caConnection* conn, const wxString& sql, const std::vector<caValue>& binds)
    : caQuery(conn, sql, binds, conn->GetFetchSize())
{
}

// The statement runs here, so a failure throws from the constructor and no query object exists.
caQuery::caQuery(caConnection* conn, const wxString& sql, const std::vector<caValue>& binds, int fetchSize)
    : m_sql(sql), m_conn(conn), m_fetchSize(fetchSize)
{
    execute(binds);
}

caQuery::caQuery(caConnection* conn, const char* sql, const std::vector<caValue>& binds)
    : caQuery(conn, wxString(sql), binds)
{
}

// The driver's result set is not advanced here and m_firstRowPending stays false, so the first eof
// calls Next itself. This throws when there is no statement or no result set.
caQuery::caQuery(caConnection* conn, std::shared_ptr<dbdriver::Statement> executed)
    : m_conn(conn), m_statement(std::move(executed)), m_fetchSize(conn->GetFetchSize())
{
    DbTrace("Use statement..");
    if (!m_statement)
        ThrowDbError(0, _("No statement to read"));
    m_sql = m_statement->GetSql();
    m_statementType = static_cast<int>(m_statement->GetStatementType());
    m_rows = m_statement->GetResultSet();
    if (!m_rows)
        ThrowDbError(0, _("The statement has no rows to read"), m_sql);
    describe();
}

caQuery::~caQuery() = default;

wxString caQuery::StripBindDeclarations(const wxString& sql) { return ::StripBindDeclarations(sql); }

// ---- execution ---------------------------------------------------------------------------

void caQuery::execute(const std::vector<caValue>& binds)
{
    // Carriage returns are removed from m_sql itself, so GetSqlText and the rerun in
    // OpenCursorCell use the stripped text.
    m_sql.Replace("\r", wxString());
    // The guard is held until execute returns, covering prepare, bind, execute and the first
    // fetch.
    caConnection::Guard guard(*m_conn, m_sql);
    m_conn->EnsureAlive();
    m_statement = NewStatement();
    prepare(*m_statement, binds);

    DbTrace("Execute SQL");
    DriverCall([&] { m_statement->Execute(); });
    m_statementType = static_cast<int>(m_statement->GetStatementType());
    m_rowCount = static_cast<long>(m_statement->GetAffectedRows());
    if (m_statementType == static_cast<int>(StatementType::Update) ||
        m_statementType == static_cast<int>(StatementType::Delete))
        DbTrace(wxString::Format("Number of Rows update/delete = %li", m_rowCount));

    if (m_statementType == static_cast<int>(StatementType::Select) || m_returnedValues) {
        DbTrace("Get ResultSet");
        // A block's OUT values are read by name after execution and wrapped as a single row; a
        // RETURNING clause's row comes from the driver's result set.
        if (!m_outNames.empty()) {
            std::vector<Datum> values;
            for (const wxString& name : m_outNames)
                values.push_back(DriverCall([&] { return m_statement->GetBindValue(name); }));
            m_returnedRow = std::make_unique<caReturnedRow>(m_outNames, std::move(values));
            m_rows = m_returnedRow.get();
        } else {
            m_rows = m_statement->GetResultSet();
        }
        if (!m_rows)
            ThrowDbError(0, _("The statement returned no rows to read"), m_sql);
        m_firstRowPending = true;
        // The first row is fetched now, and the first eof answers with this result instead of
        // fetching again.
        m_emptyResult = !DriverCall([&] { return m_rows->Next(); });
        DbTrace(m_emptyResult ? "No recors return" : "has rows..");
        DbTrace("Describe recordset..");
        describe();
    }
    // Only a query's own SELECT without OUT declarations keeps its values, for the rerun in
    // OpenCursorCell.
    m_rerunnable = m_statementType == static_cast<int>(StatementType::Select) && !m_returnedValues;
    if (m_rerunnable)
        m_binds = binds;
    m_conn->Touch();
    DbTrace("Success execute sql.");
}

std::shared_ptr<dbdriver::Statement> caQuery::NewStatement()
{
    const caConnection::Handles h = m_conn->LiveHandles();
    std::shared_ptr<dbdriver::Statement> statement =
        ShareWithParent(DriverCall([&] { return h.connection->CreateStatement(); }), h.connection);
    DriverCall([&] {
        // These are set before prepare, so the first execution already uses them.
        statement->SetFetchSize(m_fetchSize);
        statement->SetLongMaxSize(kLongMaxSize);
    });
    return statement;
}

void caQuery::prepare(dbdriver::Statement& statement, const std::vector<caValue>& binds)
{
    DbTrace(wxString::Format("Prepare SQL : %s", MaskPasswords(m_sql)));
    // Without values the text, declarations included, goes to the driver unchanged.
    if (binds.empty()) {
        DriverCall([&] { statement.Prepare(m_sql); });
        return;
    }
    // Declarations are parsed from the unstripped m_sql, while the stripped text is what gets
    // prepared.
    const wxString stripped = ::StripBindDeclarations(m_sql);
    DbTrace(wxString::Format("USE_BIND_STR : %s", MaskPasswords(stripped)));
    DriverCall([&] { statement.Prepare(stripped); });
    bindParms(statement, binds);
}

void caQuery::bindParms(dbdriver::Statement& statement, const std::vector<caValue>& binds)
{
    dbdriver::Backend& backend = statement.GetConnection().GetBackend();
    size_t next = 0;
    for (const caBindDeclaration& d : ParseBindDeclarations(m_sql)) {
        DbTrace(wxString::Format("caQuery::bindParms() name=%s type=%s slen=%s inout=%s", d.name, d.type, d.length,
                                 d.direction));
        if (d.IsOut()) {
            // The statement hands the value back as its one row; later declarations wait.
            const int chars = std::max(d.ReturnedChars(), 0);
            // The statement type is known here because the text was prepared first.
            if (IsBlock(static_cast<int>(statement.GetStatementType()))) {
                DriverCall([&] { statement.Bind(d.name, Datum::Null(DataType::Text), dbdriver::BindDirection::Out, chars); });
                m_outNames.push_back(d.name);
            } else {
                DriverCall([&] { statement.RegisterReturning(d.name, chars); });
            }
            m_returnedValues = true;
            // Returning here leaves every later declaration unbound, and any remaining values are
            // ignored.
            return;
        }
        // Too few values: with two value declarations and one value, the second throws ORA-01008.
        if (next >= binds.size()) {
            DbTrace("caQuery::bindParms() ..parm not enought ..");
            ThrowDbError(1008, dbdriver::OraMessage(1008, "not all variables bound") + ": " + d.name, m_sql,
                         static_cast<int>(d.start - d.name.length()));
        }
        const caValue& value = binds[next++];
        if (value.IsNull())
            DbTrace(wxString::Format("caQuery::bindParms() .NULL VALUE .. name=%s", d.name));
        // An unsupported declared type skips the bind, but its value is still consumed because
        // next has already advanced.
        const std::optional<Datum> datum = MakeBindDatum(d, value, backend);
        if (!datum) {
            DbTrace(wxString::Format("caQuery::bindParms() ..Not bind type .. %s", d.type));
            continue;
        }
        if (datum->type == DataType::Text && !datum->isNull)
            DbTrace(wxString::Format("Type char : %s", IsPasswordName(d.name) ? wxString("******") : datum->text));
        DriverCall([&] { statement.Bind(d.name, *datum); });
    }
}

void caQuery::describe()
{
    // Columns are rebuilt from 1 to ColumnCount in driver order.
    m_columns.clear();
    const int count = m_rows->ColumnCount();
    for (int col = 1; col <= count; ++col) {
        m_columns.emplace_back();
        FillColumnInfo(DriverCall([&]() -> const dbdriver::ColumnInfo& { return m_rows->Column(col); }),
                       m_columns.back());
    }
}

void caQuery::FreeStatement()
{
    // The count is saved before release because GetRowCount falls back to m_rowCount once m_rows
    // is null.
    if (m_rows)
        m_rowCount = static_cast<long>(m_rows->RowCount());
    // m_rows may point into m_returnedRow, so it is cleared before that row is freed.
    m_rows = nullptr;
    m_returnedRow.reset();
    m_statement.reset();
}

// ---- reading -----------------------------------------------------------------------------

bool caQuery::eof()
{
    // Each new row restarts the column cursor, so the following next reads column 1.
    m_column = 0;
    if (m_firstRowPending) {
        m_firstRowPending = false;
        return m_emptyResult;
    }
    if (!m_rows)
        return true;
    if (DriverCall([&] { return m_rows->Next(); }))
        return false;
    // Exhaustion releases the statement; any later eof returns true through the null m_rows check.
    FreeStatement();
    return true;
}

caValue caQuery::next()
{
    const int col = ++m_column;
    return DriverCall([&] { return ReadValue(col); });
}

std::unique_ptr<caValue> caQuery::FetchRowCells()
{
    return FetchExactRowCell().value;
}

caResultCell caQuery::FetchExactRowCell()
{
    const int col = ++m_column;
    // The column counter advances before the checks, so a call that throws still uses up a column.
    if (!m_rows)
        ThrowDbError(1002, dbdriver::OraMessage(1002, "fetch out of sequence"), m_sql);
    if (col > GetColumnCount())
        ThrowDbError(1007, dbdriver::OraMessage(1007, "variable not in select list"), m_sql);
    return MakeExactResultCell(*m_rows, col, m_columns[col - 1]);
}

std::unique_ptr<caValue> caQuery::FetchAttributeCell(const Datum& attribute, const caColumnInfo& description)
{
    return MakeChildCell(attribute, description);
}

std::unique_ptr<caValue> caQuery::FetchElementCell(const Datum& element, const caColumnInfo& description)
{
    return MakeChildCell(element, description);
}

std::unique_ptr<caQuery> caQuery::OpenCursorCell(int row, int column)
{
    // Running the text again is only harmless for a query: a block or DML would act twice.
    if (!m_rerunnable)
        ThrowDbError(0, _("Only the cells of a query can be opened"), m_sql);
    caConnection::Guard guard(*m_conn, m_sql);
    // Only the first call prepares the scrollable statement with the saved values; later calls
    // reuse it.
    if (!m_cursorCells) {
        m_conn->EnsureAlive();
        std::shared_ptr<dbdriver::Statement> scroll = NewStatement();
        prepare(*scroll, m_binds);
        m_cursorCells = std::make_unique<caCursorCells>(std::move(scroll));
    }
    std::shared_ptr<dbdriver::Statement> cursor = m_cursorCells->Open(row, column);
    m_conn->Touch();
    // A NULL cursor cell gives no query.
    if (!cursor)
        return nullptr;
    return std::make_unique<caQuery>(m_conn, std::move(cursor));
}

caValue caQuery::ReadValue(int col)
{
    if (!m_rows)
        dbdriver::Raise(dbdriver::DriverError(1002, dbdriver::OraMessage(1002, "fetch out of sequence"), 0, m_sql));
    const dbdriver::ColumnInfo& column = m_rows->Column(col);
    switch (column.type) {
    case DataType::Number:
        return m_rows->IsNull(col) ? caValue() : caValue::FromDecimal(m_rows->GetString(col));
    case DataType::Date: {
        if (m_rows->IsNull(col))
            return caValue();
        const dbdriver::DateTime d = m_rows->GetDate(col);
        // A DATE with a zero year, month or day becomes empty text, not null. The month is passed
        // zero-based, so March passes 2.
        if (d.year > 0 && d.month > 0 && d.day > 0)
            return caValue(caOptions::FormatParts(d.year, d.month - 1, d.day, d.hour, d.minute, d.second));
        return caValue(wxString());
    }
    case DataType::Lob:
        return LobValue(column, m_rows->GetLob(col));
    case DataType::Timestamp:
        return m_rows->IsNull(col) ? caValue() : caValue(FormatTimestamp(m_rows->GetTimestamp(col)));
    case DataType::Raw:
        return BinaryValue(m_rows->GetRaw(col));
    default:
        return caValue(m_rows->GetString(col));
    }
}

std::vector<caColumnInfo> caQuery::GetColumns()
{
    // Columns are described lazily if they are still empty while rows are available.
    if (m_columns.empty() && m_rows)
        describe();
    return m_columns;
}

long caQuery::GetRowCount() const
{
    // For a live query this is the driver's count of fetched rows; after release it is the saved
    // m_rowCount.
    if (m_statementType == static_cast<int>(StatementType::Select) || m_returnedValues)
        return m_rows ? static_cast<long>(m_rows->RowCount()) : m_rowCount;
    return m_rowCount;
}
