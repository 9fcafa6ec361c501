/*
 * Runs SQL on an OCI session. Prepare takes a handle from the session's statement cache and reads
 * its statement type. Execute binds every recorded OciBind again and runs the call through
 * OciSession::Call so that Break can interrupt it. It then builds an OciResultSet for a query, or
 * HeldRows from the RETURNING binds of other statements. Binds are kept by key across executions,
 * and the statement registers itself with the session as a child, so a session that closes first
 * releases its handles through ReleaseHandles.
 */
#include "platform/oci/OciStatement.h"
#include "platform/oci/OciBind.h"
#include "platform/oci/OciResultSet.h"
#include "db/driver/HeldRows.h"

namespace ociclient {

using namespace oci;
using namespace dbdriver;

namespace {

// A raw statement type that IsDml counts as DML alongside update, delete and insert; it is
// compared with m_rawType, which also keeps types that Prepare does not map.
constexpr ub2 kMergeStatement = 16;

// Decides from the raw type whether Execute reads OCI_ATTR_ROW_COUNT into the affected-row count.
bool IsDml(ub2 type)
{
    return type == OCI_STMT_UPDATE || type == OCI_STMT_DELETE || type == OCI_STMT_INSERT ||
           type == kMergeStatement;
}

// Codes of a REF CURSOR that was never opened or is closed.
bool IsClosedCursor(int code)
{
    // FromCursor returns null for these codes instead of passing the error on.
    return code == 24338 || code == 1001;
}

}  // namespace

OciStatement::OciStatement(Connection& connection, std::shared_ptr<OciSession> session)
    : m_connection(connection), m_session(std::move(session))
{
    // A session that closes before this statement is destroyed calls ReleaseHandles through this
    // registration.
    m_session->AddChild(this);
}

OciStatement::~OciStatement()
{
    // ReleaseHandles may already have run from the session's Close; FreeStatement skips a null
    // handle, and erasing an absent child from the session's set has no effect.
    ReleaseHandles();
}

std::unique_ptr<Statement> OciStatement::FromCursor(Connection& connection, std::shared_ptr<OciSession> session,
                                                    OCIStmt* cursor)
{
    auto stmt = std::make_unique<OciStatement>(connection, session);
    // The cursor was allocated rather than taken from the statement cache, so FreeStatement frees
    // it with OCIHandleFree; the server already opened it, so it counts as an executed query.
    stmt->m_stmt = cursor;
    stmt->m_fromCache = false;
    stmt->m_executed = true;
    stmt->m_type = StatementType::Select;
    // A closed cursor is an answer, not an error: the thread's last error stays as it was.
    const bool hadError = HasLastError();
    const DriverError lastError = GetLastError();
    try {
        // Building the result set describes the cursor. For a cursor that was never opened or is
        // closed this throws one of IsClosedCursor's codes, and the thread's previous last error
        // is put back.
        stmt->m_rows = std::make_unique<OciResultSet>(connection, session, cursor, wxString(),
                                                      stmt->m_fetchSize, stmt->m_longMaxSize, false);
    } catch (const DriverError& e) {
        if (IsClosedCursor(e.Code())) {
            if (hadError)
                SetLastError(lastError);
            else
                ClearLastError();
            // Destroying stmt here frees the cursor handle through its destructor, so the caller
            // gets null and owns nothing.
            return nullptr;
        }
        // Other errors pass on; stmt's destructor still frees the cursor.
        throw;
    }
    return stmt;
}

void OciStatement::ReleaseHandles()
{
    // The result set goes first because it reads from the statement handle that FreeStatement then
    // frees.
    if (m_rows)
        m_rows->ReleaseHandles();
    ReleaseBinds();
    FreeStatement();
    m_session->RemoveChild(this);
}

OciSession& OciStatement::Session()
{
    // Prepare and Execute go through here, so a closed session throws ORA-03114 with this
    // statement's SQL before any handle is used.
    m_session->CheckOpen(m_sql);
    return *m_session;
}

void OciStatement::FreeStatement()
{
    if (m_stmt) {
        const Api& api = m_session->Api();
        // Handles from OCIStmtPrepare2 go back to the session's statement cache; cursors handed to
        // FromCursor were allocated, so they are freed.
        if (m_fromCache)
            api.OCIStmtRelease(m_stmt, m_session->Err(), nullptr, 0, OCI_DEFAULT);
        else
            api.OCIHandleFree(m_stmt, OCI_HTYPE_STMT);
    }
    m_stmt = nullptr;
    // Until the next successful Execute, TakeBoundCursor returns null.
    m_executed = false;
}

void OciStatement::DropResults()
{
    m_rows.reset();
    m_returned.reset();
    m_affectedRows = 0;
}

void OciStatement::ReleaseBinds()
{
    // This only unbinds: the OciBind objects and their values stay in m_binds, and Execute binds
    // them again.
    for (auto& b : m_binds)
        b->Release(*m_session);
}

void OciStatement::Prepare(const wxString& sql)
{
    OciSession& s = Session();
    // Everything of the previous SQL is dropped, binds included, before the new text is prepared
    // as UTF-8 bytes.
    DropResults();
    ReleaseBinds();
    m_binds.clear();
    FreeStatement();
    m_sql = sql;
    m_type = StatementType::Unknown;
    const std::string text = Utf8(sql);
    OCIStmt* stmt = nullptr;
    s.Check(s.Api().OCIStmtPrepare2(s.Svc(), &stmt, s.Err(), reinterpret_cast<const OraText*>(text.data()),
                                    static_cast<ub4>(text.size()), nullptr, 0, OCI_NTV_SYNTAX, OCI_DEFAULT),
            m_sql);
    m_stmt = stmt;
    m_fromCache = true;
    ub2 type = 0;
    s.Check(s.Api().OCIAttrGet(m_stmt, OCI_HTYPE_STMT, &type, nullptr, OCI_ATTR_STMT_TYPE, s.Err()), m_sql);
    // Only raw types from OCI_STMT_SELECT to OCI_STMT_DECLARE are cast into StatementType; any
    // other type leaves m_type Unknown.
    if (type >= OCI_STMT_SELECT && type <= OCI_STMT_DECLARE)
        m_type = static_cast<StatementType>(type);
    m_rawType = type;
}

void OciStatement::Execute()
{
    OciSession& s = Session();
    // Raises ORA-24333 when the statement was never prepared or came from FromCursor, where
    // m_fromCache is false.
    if (!m_stmt || !m_fromCache)
        Raise(DriverError(24333, OraMessage(24333, "zero iteration count"), 0, m_sql));
    const Api& api = s.Api();
    DropResults();
    m_executed = false;
    // Each run unbinds and binds again, so values set with Bind since the last run are the ones
    // sent.
    ReleaseBinds();
    for (auto& b : m_binds)
        b->Bind(s, m_stmt, m_sql);

    const bool query = m_type == StatementType::Select;
    // A query runs with zero iterations, and OciResultSet fetches its rows later; other statements
    // run once. Only a query can be scrollable.
    const ub4 mode = query && m_scrollable ? OCI_STMT_SCROLLABLE_READONLY : OCI_DEFAULT;
    const sword rc = s.Call(
        [&] { return api.OCIStmtExecute(s.Svc(), m_stmt, s.Err(), query ? 0 : 1, 0, nullptr, nullptr, mode); });
    if (m_type != StatementType::Select && m_type != StatementType::Update &&
        m_type != StatementType::Delete && m_type != StatementType::Insert)
        s.Nls().valid = false;  // ALTER SESSION or a block may have changed the formats
    if (rc != OCI_SUCCESS && rc != OCI_SUCCESS_WITH_INFO) {
        // The error is read from the error handle first; the parse offset OCI reports is in bytes
        // and becomes a character offset. In 'é' x, the x is at byte 5 but at character 4, because
        // é takes two UTF-8 bytes.
        const DriverError error = s.ErrorOf(rc, m_sql);
        ub2 offset = 0;
        api.OCIAttrGet(m_stmt, OCI_HTYPE_STMT, &offset, nullptr, OCI_ATTR_PARSE_ERROR_OFFSET, s.Err());
        Raise(DriverError(error.Code(), error.Message(), CharOffset(Utf8(m_sql), offset), m_sql));
    }
    m_executed = true;
    // m_rawType is used rather than m_type, so kMergeStatement also gets a row count.
    if (IsDml(m_rawType)) {
        ub4 rows = 0;
        s.Check(api.OCIAttrGet(m_stmt, OCI_HTYPE_STMT, &rows, nullptr, OCI_ATTR_ROW_COUNT, s.Err()), m_sql);
        m_affectedRows = rows;
    }
    for (auto& b : m_binds)
        b->ReadBack(m_session);

    if (query) {
        // The result set reads through m_stmt, and DropResults or ReleaseHandles drops it before
        // that handle is freed.
        m_rows = std::make_unique<OciResultSet>(m_connection, m_session, m_stmt, m_sql, m_fetchSize,
                                                m_longMaxSize, m_scrollable);
        return;
    }
    std::vector<ColumnInfo> columns;
    std::vector<std::vector<Datum>> rows;
    // Each RETURNING bind becomes one VARCHAR2 text column, and its i-th returned value goes into
    // row i.
    for (auto& b : m_binds) {
        if (b->GetKind() != OciBind::Kind::Returning)
            continue;
        ColumnInfo c;
        c.name = b->Key();
        c.type = DataType::Text;
        c.sqlType = "VARCHAR2";
        columns.push_back(c);
        const auto& values = b->Returned();
        rows.resize(std::max(rows.size(), values.size()));
        for (size_t i = 0; i < values.size(); ++i) {
            rows[i].resize(columns.size(), Datum::Null());
            rows[i][columns.size() - 1] = values[i];
        }
    }
    // Rows are padded with NULL into a rectangle. If A returns 3 values and B returns 1, rows 1
    // and 2 get their NULL for B here.
    for (auto& row : rows)
        row.resize(columns.size(), Datum::Null());
    // With no RETURNING binds, m_returned stays null, so GetResultSet gives null for plain DML.
    if (!columns.empty())
        m_returned = std::make_unique<HeldRows>(m_sql, std::move(columns), std::move(rows), m_scrollable);
}

void OciStatement::ExecuteDirect(const wxString& sql)
{
    Prepare(sql);
    Execute();
}

OciBind* OciStatement::FindBind(const wxString& key) const
{
    for (auto& b : m_binds)
        if (b->Key() == key)
            return b.get();
    return nullptr;
}

void OciStatement::AddBind(std::unique_ptr<OciBind> bind)
{
    for (auto& b : m_binds)
        if (b->Key() == bind->Key()) {
            b->Release(*m_session);
            b = std::move(bind);
            return;
        }
    m_binds.push_back(std::move(bind));
}

void OciStatement::Bind(const wxString& name, const Datum& value, BindDirection direction, int maxChars)
{
    AddBind(std::make_unique<OciBind>(name, OciBind::Kind::Value, value, direction, maxChars));
}

void OciStatement::BindCursor(const wxString& name)
{
    AddBind(std::make_unique<OciBind>(name, OciBind::Kind::Cursor, Datum::Null(DataType::Cursor),
                                      BindDirection::Out, 0));
}

void OciStatement::RegisterReturning(const wxString& name, int maxChars)
{
    AddBind(std::make_unique<OciBind>(name, OciBind::Kind::Returning, Datum::Null(DataType::Text),
                                      BindDirection::Out, maxChars));
}

Datum OciStatement::GetBindValue(const wxString& name)
{
    // The name is turned into its key with OciBind::KeyOf before the lookup.
    const OciBind* b = FindBind(OciBind::KeyOf(name));
    if (!b)
        Raise(DriverError(1036, OraMessage(1036, "illegal variable name/number"), 0, m_sql));
    // A cursor bind reports only a NULL cursor datum, and TakeBoundCursor yields the cursor
    // itself; a RETURNING bind reports its first value, or NULL when it returned none.
    switch (b->GetKind()) {
    case OciBind::Kind::Cursor: return Datum::Null(DataType::Cursor);
    case OciBind::Kind::Returning: return b->Returned().empty() ? Datum::Null() : b->Returned().front();
    default: return b->Value();
    }
}

std::unique_ptr<Statement> OciStatement::TakeBoundCursor(const wxString& name)
{
    OciBind* b = FindBind(OciBind::KeyOf(name));
    if (!b || b->GetKind() != OciBind::Kind::Cursor)
        Raise(DriverError(1036, OraMessage(1036, "illegal variable name/number"), 0, m_sql));
    // Before a successful Execute there is no cursor to take.
    if (!m_executed)
        return nullptr;
    // FromCursor takes ownership of the handle and returns null for a closed cursor.
    OCIStmt* cursor = b->TakeCursor();
    return cursor ? FromCursor(m_connection, m_session, cursor) : nullptr;
}

ResultSet* OciStatement::GetResultSet()
{
    // Query rows come first, then RETURNING rows, and otherwise null.
    if (m_rows)
        return m_rows.get();
    return m_returned.get();
}

}  // namespace ociclient
