/*
 * Adapts a StatementRunner on the connection's session to the driver's Statement interface.
 * Prepare clears all per-statement state (binds, RETURNING registrations, out values, result set)
 * and hands the UTF-8 SQL to the runner. Execute copies the bound values into a BindMap, runs the
 * statement and, if rows come back, wraps them in a LocalResultSet that GetResultSet exposes. Bind
 * names pass through BindKey, so ":id", "id" and "ID" share one slot. Because Prepare empties the
 * binds and registrations, Bind and RegisterReturning belong after Prepare, and GetBindValue and
 * GetResultSet after Execute.
 */
#include "platform/localdb/LocalStatement.h"
#include "platform/localdb/DriverBridge.h"
#include "platform/localdb/LocalConnection.h"

namespace localdb {

namespace {

// ":name", "name", any case: the key binds are kept under.
std::string BindKey(const wxString& name)
{
    // Only one leading colon is stripped and the rest is upper-cased, e.g. ":empNo" becomes
    // "EMPNO"; binds, out values and RETURNING names all meet under this key.
    wxString n = name;
    if (n.StartsWith(":"))
        n = n.Mid(1);
    return n.Upper().utf8_string();
}

}  // namespace

LocalStatement::LocalStatement(LocalConnection& connection)
    : m_connection(connection), m_runner(connection.GetSession())
{
}

LocalStatement::~LocalStatement()
{
    // Releases the result set explicitly before the runner and the other members are torn down.
    m_resultSet.reset();
}

dbdriver::Connection& LocalStatement::GetConnection() { return m_connection; }

void LocalStatement::Prepare(const wxString& sql)
{
    // Everything bound or registered for an earlier SQL text is dropped, so binds made before
    // Prepare are lost.
    m_resultSet.reset();
    m_binds.clear();
    m_returning.clear();
    m_outValues.clear();
    m_executed = false;
    m_sql = sql;
    // The UTF-8 copy is kept because Guarded and the error raised in GetBindValue both take the
    // SQL in this form.
    m_sqlUtf8 = sql.utf8_string();
    Guarded(m_sqlUtf8, [&]() {
        // Raises code 3114 before the runner is touched if the session is closed.
        if (!m_connection.GetSession().IsOpen())
            Fail(3114);
        m_runner.Prepare(m_sqlUtf8);
    });
}

void LocalStatement::Execute()
{
    // A new execution first discards the previous result set and out values, so pointers from
    // GetResultSet go stale here.
    m_resultSet.reset();
    m_outValues.clear();
    // m_executed is set to true only after the guarded body has returned.
    m_executed = false;
    Guarded(m_sqlUtf8, [&]() {
        // Raises code 24337 when Execute is called without a prepared statement.
        if (!m_runner.Prepared())
            Fail(24337);
        // Only the values reach the runner; direction and maxChars stay here and are applied later
        // in GetBindValue. Out binds pass their typed Null.
        BindMap inputs;
        for (const auto& kv : m_binds)
            inputs[kv.first] = kv.second.value;
        m_runner.Execute(inputs, m_scrollable, &m_outValues);
        Rows* rows = m_runner.GetRows();
        // A statement that produces no rows leaves m_resultSet empty, so GetResultSet returns
        // null.
        if (!rows)
            return;
        std::vector<int> map, maxChars;
        // For DML with RETURNING registrations, each registered name is matched against the
        // returned column names to build the result set's column map. E.g. registrations ID, NAME
        // over columns NAME, ID give map {1, 0}.
        if (m_runner.GetKind() == StatementRunner::Kind::Dml && !m_returning.empty()) {
            for (const auto& reg : m_returning) {
                int found = -1;
                // The comparison is exact against the upper-cased key, and a later column with the
                // same name overrides an earlier match.
                for (int i = 0; i < rows->ColumnCount(); ++i)
                    if (rows->Name(i) == reg.first)
                        found = i;
                // A registered name that no returned column carries raises code 1036.
                if (found < 0)
                    Fail(1036);
                map.push_back(found);
                // A registration with maxChars of zero or less gets the 4000-character default,
                // the same default Bind uses.
                maxChars.push_back(reg.second > 0 ? reg.second : 4000);
            }
        }
        // For queries, map and maxChars stay empty.
        m_resultSet = std::make_unique<LocalResultSet>(m_connection.GetSession(), *rows, m_longMaxSize, map, maxChars);
        m_resultSet->SetScrollable(m_scrollable);
    });
    m_executed = true;
}

void LocalStatement::ExecuteDirect(const wxString& sql)
{
    Prepare(sql);
    Execute();
}

void LocalStatement::Bind(const wxString& name, const dbdriver::Datum& value, dbdriver::BindDirection direction,
                          int maxChars)
{
    BindSlot slot;
    slot.value = value;
    slot.direction = direction;
    // A maxChars of zero or less becomes 4000. The limit later truncates text out values in
    // GetBindValue.
    slot.maxChars = maxChars > 0 ? maxChars : 4000;
    // Binding the same key again replaces the earlier slot.
    m_binds[BindKey(name)] = slot;
}

void LocalStatement::BindCursor(const wxString& name)
{
    BindSlot slot;
    // A cursor bind is an out slot holding a Null of type Cursor, with maxChars left at 0.
    slot.value = dbdriver::Datum::Null(dbdriver::DataType::Cursor);
    slot.direction = dbdriver::BindDirection::Out;
    m_binds[BindKey(name)] = slot;
}

dbdriver::Datum LocalStatement::GetBindValue(const wxString& name)
{
    // Out values written by the last Execute take precedence over the bound slot. Raises code 1036
    // only when the name is in neither map.
    const std::string key = BindKey(name);
    auto out = m_outValues.find(key);
    auto slot = m_binds.find(key);
    if (slot == m_binds.end() && out == m_outValues.end())
        RaiseDriverError(SqlError(1036, OraText(1036)), m_sqlUtf8);
    if (out != m_outValues.end()) {
        dbdriver::Datum d = out->second;
        // Text out values are cut to the slot's maxChars, e.g. "abcdefg" with maxChars 5 returns
        // "abcde". Out values with no matching slot come back uncut.
        if (slot != m_binds.end() && d.type == dbdriver::DataType::Text && d.text.length() > static_cast<size_t>(slot->second.maxChars))
            d.text.Truncate(static_cast<size_t>(slot->second.maxChars));
        return d;
    }
    // An Out slot with no produced value reads as a Null of the bound type and subtype, never as
    // the placeholder datum it was bound with.
    if (slot->second.direction == dbdriver::BindDirection::Out)
        return dbdriver::Datum::Null(slot->second.value.type, slot->second.value.subtype);
    return slot->second.value;
}

std::unique_ptr<dbdriver::Statement> LocalStatement::TakeBoundCursor(const wxString&)
{
    // No block this database runs opens a cursor.
    return nullptr;
}

void LocalStatement::RegisterReturning(const wxString& name, int maxChars)
{
    // Registrations are appended in call order without removing duplicates. That order fixes the
    // column order Execute maps for the result set.
    m_returning.emplace_back(BindKey(name), maxChars);
}

dbdriver::StatementType LocalStatement::GetStatementType() const { return m_runner.Type(); }

std::int64_t LocalStatement::GetAffectedRows() const
{
    // Non-DML statements always report 0 affected rows, whatever the runner counted.
    return m_runner.GetKind() == StatementRunner::Kind::Dml ? m_runner.AffectedRows() : 0;
}

}  // namespace localdb
