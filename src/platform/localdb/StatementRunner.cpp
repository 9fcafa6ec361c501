/*
 * Carries one statement of a session from its text to its result. Prepare tokenizes the text,
 * records its bind names, classifies it by its first word and parses queries and DML into trees.
 * Execute checks the session and the supplied bind names, then dispatches on that kind. Queries
 * and DML pass through Translate, which builds SQLite text and a prepared statement that is reused
 * until the catalog version changes, then through BindAll and stepping. RaiseStep handles
 * failures, with RunnerErrors letting the error mapping name the table and constraint involved. A
 * query's Rows reads from the runner's own prepared statement, so it must be released before that
 * statement is finalized.
 */
#include "platform/localdb/StatementRunner.h"
#include "platform/localdb/Ddl.h"
#include "platform/localdb/DriverBridge.h"
#include "platform/localdb/ExplainPlan.h"
#include "platform/localdb/OraDate.h"
#include "platform/localdb/OraFormat.h"
#include "platform/localdb/PlsqlBlock.h"
#include "platform/localdb/SchemaObjects.h"
#include "platform/localdb/Session.h"
#include "platform/localdb/SqlError.h"
#include "platform/localdb/SqlParser.h"
#include "platform/localdb/SqliteErrors.h"
#include "platform/localdb/SqliteUtil.h"
#include <map>

namespace localdb {

namespace {

using dbdriver::StatementType;

// What the error mapping may ask about the statement that failed.
class RunnerErrors : public ErrorContext {
public:
    // Kind and target are fixed for one failure; a target of 0 means the translation named no
    // table.
    RunnerErrors(Session& s, Dml kind, std::int64_t target) : m_session(s), m_kind(kind), m_target(target) {}

    Dml Kind() const override { return m_kind; }

    // Maps SQLite's storage table name back to the quoted owner and name; an unknown storage name
    // gives an empty string.
    std::string QuotedTableName(const std::string& storage) override
    {
        auto o = m_session.GetCatalog().FindByStorage(storage);
        return o ? "\"" + o->owner + "\".\"" + o->name + "\"" : std::string();
    }

    // Names the primary key, unique constraint or unique index whose column set equals the failing
    // columns, as OWNER.NAME. Constraints are tried before indexes, and an unknown table gives an
    // empty string.
    std::string UniqueConstraint(const std::string& storage, const std::vector<std::string>& columns) override
    {
        auto o = m_session.GetCatalog().FindByStorage(storage);
        if (!o)
            return std::string();
        // Both lists are sorted before comparing, so failing columns {B, A} match a constraint
        // declared on (A, B).
        std::vector<std::string> wanted = columns;
        std::sort(wanted.begin(), wanted.end());
        for (const ConstraintInfo& c : m_session.GetCatalog().Constraints(o->id)) {
            if (c.type != 'P' && c.type != 'U')
                continue;
            std::vector<std::string> have = c.columns;
            std::sort(have.begin(), have.end());
            if (have == wanted)
                return c.owner + "." + c.name;
        }
        // A unique index made by CREATE UNIQUE INDEX.
        SqliteStmt s(m_session.Db(), "SELECT o.owner, o.object_name, group_concat(i.column_name, ',') FROM "
                                     "ldb_ind_columns i JOIN ldb_objects o ON o.object_id = i.index_id "
                                     "WHERE i.table_id = ?1 AND i.uniqueness = 'UNIQUE' GROUP BY i.index_id");
        s.Bind(1, o->id);
        while (s.Step()) {
            // group_concat gives the index columns as one comma list. Splitting "A,B": the first
            // find returns 1 and yields "A", the next returns npos so substr takes the rest, "B",
            // and the loop stops.
            std::vector<std::string> have;
            std::string list = s.Text(2);
            std::size_t start = 0;
            for (;;) {
                const auto comma = list.find(',', start);
                have.push_back(list.substr(start, comma - start));
                if (comma == std::string::npos)
                    break;
                start = comma + 1;
            }
            std::sort(have.begin(), have.end());
            if (have == wanted)
                return s.Text(0) + "." + s.Text(1);
        }
        // When no key matches, the table's own qualified name is reported instead.
        return o->owner + "." + o->name;
    }

    // Qualifies the name SQLite reports with the target table's owner only when that owner has a
    // constraint of that name; otherwise the name goes back as reported.
    std::string CheckConstraint(const std::string& reported) override
    {
        if (auto o = m_session.GetCatalog().FindById(m_target))
            if (m_session.GetCatalog().FindConstraint(o->owner, reported))
                return o->owner + "." + reported;
        return reported;
    }

    // A failed DELETE is blamed on a constraint of another table that references the target,
    // because child rows block it. INSERT and UPDATE are blamed on the target's own foreign keys
    // (type 'R'). The first candidate is named as OWNER.NAME; no candidate gives an empty string.
    std::string ForeignKey() override
    {
        if (m_target == 0)
            return std::string();
        std::vector<ConstraintInfo> list;
        if (m_kind == Dml::Delete) {
            list = m_session.GetCatalog().ReferencingConstraints(m_target);
        } else {
            for (const ConstraintInfo& c : m_session.GetCatalog().Constraints(m_target))
                if (c.type == 'R')
                    list.push_back(c);
        }
        return list.empty() ? std::string() : list.front().owner + "." + list.front().name;
    }

private:
    Session& m_session;
    Dml m_kind;
    std::int64_t m_target;
};

// Maps the leading keyword to the driver's statement type. WITH counts as SELECT, and words not
// listed, such as COMMIT, give Unknown.
StatementType TypeOfWord(const std::string& w)
{
    static const std::map<std::string, StatementType> types = {
        {"SELECT", StatementType::Select}, {"WITH", StatementType::Select},   {"UPDATE", StatementType::Update},
        {"DELETE", StatementType::Delete}, {"INSERT", StatementType::Insert}, {"CREATE", StatementType::Create},
        {"DROP", StatementType::Drop},     {"ALTER", StatementType::Alter},   {"BEGIN", StatementType::Begin},
        {"DECLARE", StatementType::Declare}};
    auto it = types.find(w);
    return it == types.end() ? StatementType::Unknown : it->second;
}

// The type the server infers for a value of this storage class.
OraType TypeOfValue(sqlite3_stmt* stmt, int col)
{
    // Reads the current row, so it is only used when a first row exists. Integers and floats are
    // NUMBER and blobs RAW(2000). Text that parses as a stored date is DATE, or TIMESTAMP(9) in
    // the stored timestamp form. Other text and NULL become VARCHAR2(4000).
    switch (sqlite3_column_type(stmt, col)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return OraType::Number();
    case SQLITE_BLOB: {
        OraType t;
        t.name = "RAW";
        t.length = 2000;
        return t;
    }
    case SQLITE_TEXT: {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
        const std::size_t n = static_cast<std::size_t>(sqlite3_column_bytes(stmt, col));
        DateParts d;
        if (ParseStoredDate(p, n, d))
            return IsStoredTimestamp(p, n) ? OraType::Timestamp(9) : OraType::Date();
        return OraType::Varchar2(4000);
    }
    default:
        return OraType::Varchar2(4000);
    }
}

}  // namespace

StatementRunner::StatementRunner(Session& session) : m_session(session) {}

StatementRunner::~StatementRunner()
{
    // The rows go first because a query's Rows reads from m_stmt, which is finalized last;
    // counters made for the translation are dropped with it.
    m_rows.reset();
    for (int key : m_translation ? m_translation->counterKeys : std::vector<int>())
        m_session.DropCounter(key);
    sqlite3_finalize(m_stmt);
}

void StatementRunner::Prepare(const std::string& sql)
{
    // Clears everything left by an earlier statement so one runner can be reused. m_prepared stays
    // false until parsing succeeds, so a statement that fails here is refused by Execute with
    // ORA-01002.
    m_rows.reset();
    sqlite3_finalize(m_stmt);
    m_stmt = nullptr;
    if (m_translation)
        for (int key : m_translation->counterKeys)
            m_session.DropCounter(key);
    m_translation.reset();
    m_translatedVersion = -1;
    m_query.reset();
    m_dml.reset();
    m_placeholders.clear();
    m_affected = 0;
    m_prepared = false;
    m_sql = sql;
    m_tokens = Tokenize(sql);
    // Each distinct bind name is recorded once; Execute checks supplied names against this set.
    for (const Token& t : m_tokens)
        if (t.kind == TokenKind::Bind)
            m_placeholders.insert(t.text);

    const Token& first = m_tokens.front();
    // Text that yields only the end token raises ORA-00900 at offset 0.
    if (first.kind == TokenKind::End)
        Fail(900, std::string(), 0);
    const std::string word = first.kind == TokenKind::Ident ? first.text : std::string();
    m_type = TypeOfWord(word);
    // A leading "(" is a parenthesised query, so the type is forced to Select even though
    // TypeOfWord gave Unknown for it.
    if (word == "SELECT" || word == "WITH" || first.IsOp("(")) {
        m_kind = Kind::Query;
        m_type = StatementType::Select;
        Parser p(m_tokens);
        m_query = p.ParseQuery();
        p.ExpectEnd();
    } else if (word == "INSERT" || word == "UPDATE" || word == "DELETE") {
        m_kind = Kind::Dml;
        Parser p(m_tokens);
        m_dml = p.ParseDml();
        p.ExpectEnd();
    } else if (word == "ALTER" && m_tokens.size() > 1 && m_tokens[1].IsWord("SESSION")) {
        m_kind = Kind::AlterSession;
    } else if (word == "COMMIT" || word == "ROLLBACK" || word == "SAVEPOINT") {
        m_kind = Kind::Transaction;
    } else if (word == "BEGIN" || word == "DECLARE") {
        m_kind = Kind::Plsql;
    } else if (IsDdlWord(word)) {
        m_kind = Kind::Ddl;
        // In a stored unit ":new" and the like are PL/SQL, not binds.
        if (CreatesStoredUnit(m_tokens))
            m_placeholders.clear();
    } else if (word == "EXPLAIN") {
        m_kind = Kind::Explain;
    } else if (word == "MERGE" || word == "CALL" || word == "LOCK" || word == "SET" || word == "EXEC" ||
               word == "EXECUTE") {
        // These statements are recognised but raise an unsupported error at the first word's
        // offset.
        Unsupported(word, static_cast<long>(first.pos));
    } else {
        // Any other first word, including one that is not an identifier, raises ORA-00900 at its
        // offset.
        Fail(900, std::string(), static_cast<long>(first.pos));
    }
    m_prepared = true;
}

void StatementRunner::Translate()
{
    // Refreshing the version first makes a catalog change since the last run visible here; an
    // existing statement of the same version is reused unchanged.
    const std::int64_t version = m_session.RefreshCatalogVersion();
    if (m_stmt && m_translatedVersion == version)
        return;
    // Otherwise the old statement and its counters are released before translating again, since
    // the tables or columns it used may have changed.
    sqlite3_finalize(m_stmt);
    m_stmt = nullptr;
    if (m_translation)
        for (int key : m_translation->counterKeys)
            m_session.DropCounter(key);
    Translator translator(m_session);
    translator.SetSourceText(&m_sql);
    m_translation = std::make_unique<Translation>(m_query ? translator.Query(*m_query) : translator.Dml(*m_dml));
    // SQLITE_PREPARE_PERSISTENT tells SQLite the statement will be kept and reused across
    // executions.
    const int rc = sqlite3_prepare_v3(m_session.Db(), m_translation->sql.c_str(),
                                      static_cast<int>(m_translation->sql.size()), SQLITE_PREPARE_PERSISTENT,
                                      &m_stmt, nullptr);
    // The error offset points into the translated text and is read before finalizing;
    // SourcePosition maps it back to the user's text. On failure m_stmt stays null, so the next
    // call translates again.
    if (rc != SQLITE_OK) {
        const int offset = sqlite3_error_offset(m_session.Db());
        SqlError e = MapSqliteError(rc, sqlite3_errmsg(m_session.Db()));
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        if (offset >= 0)
            e.SetPos(static_cast<long>(m_translation->SourcePosition(static_cast<std::size_t>(offset))));
        throw e;
    }
    m_translatedVersion = version;
}

void StatementRunner::BindAll(const BindMap& binds)
{
    // Values and bindings of the previous execution are cleared so an unset slot cannot keep an
    // old value.
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    // The translation lists bind names in slot order, and slot i+1 takes the value of binds[i], so
    // one name can fill several slots. A name missing from the map raises ORA-01008.
    for (std::size_t i = 0; i < m_translation->binds.size(); ++i) {
        const int index = static_cast<int>(i + 1);
        auto it = binds.find(m_translation->binds[i]);
        if (it == binds.end())
            Fail(1008);
        const dbdriver::Datum& d = it->second;
        using dbdriver::DataType;
        if (d.isNull) {
            sqlite3_bind_null(m_stmt, index);
            continue;
        }
        switch (d.type) {
        case DataType::Number: {
            // The number arrives as text: "42" binds as an int64, "4.2" as a double, and text that
            // does not parse raises ORA-01722.
            bool isInt = false;
            std::int64_t iv = 0;
            double dv = 0;
            const std::string text = d.text.utf8_string();
            if (!ParseNumber(text, std::string(), isInt, iv, dv))
                Fail(1722);
            if (isInt)
                sqlite3_bind_int64(m_stmt, index, iv);
            else
                sqlite3_bind_double(m_stmt, index, dv);
            break;
        }
        case DataType::Date: {
            const dbdriver::DateTime& v = d.date;
            // An all-zero date binds NULL. Otherwise an impossible day such as February 31 raises
            // ORA-01847 before the value is written in its stored text form.
            if (v.year == 0 && v.month == 0 && v.day == 0) {
                sqlite3_bind_null(m_stmt, index);
                break;
            }
            const DateParts p = ToParts(v);
            if (!IsValidDate(p.year, p.month, p.day))
                Fail(1847);
            const std::string s = StoredDate(p);
            sqlite3_bind_text(m_stmt, index, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
            break;
        }
        case DataType::Timestamp: {
            const dbdriver::Timestamp& v = d.timestamp;
            // Same rules as dates, written in the stored timestamp form.
            if (v.date.year == 0 && v.date.month == 0 && v.date.day == 0) {
                sqlite3_bind_null(m_stmt, index);
                break;
            }
            const DateParts p = ToParts(v);
            if (!IsValidDate(p.year, p.month, p.day))
                Fail(1847);
            const std::string s = StoredTimestamp(p);
            sqlite3_bind_text(m_stmt, index, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
            break;
        }
        case DataType::Raw:
            // An empty RAW binds NULL, unlike an empty BLOB below.
            if (d.bytes.empty())
                sqlite3_bind_null(m_stmt, index);
            else
                sqlite3_bind_blob(m_stmt, index, d.bytes.data(), static_cast<int>(d.bytes.size()), SQLITE_TRANSIENT);
            break;
        case DataType::Lob:
        case DataType::Long:
            // Only binary LOB and LONG RAW values take the blob path; character LOB and LONG data
            // fall through to the text case.
            if ((d.type == DataType::Lob && d.subtype == dbdriver::Blob) ||
                (d.type == DataType::Long && d.subtype == dbdriver::LongRaw)) {
                // An empty BLOB is a value, not NULL.
                if (d.bytes.empty())
                    sqlite3_bind_zeroblob(m_stmt, index, 0);
                else
                    sqlite3_bind_blob(m_stmt, index, d.bytes.data(), static_cast<int>(d.bytes.size()),
                                      SQLITE_TRANSIENT);
                break;
            }
            [[fallthrough]];  // character data
        // Intervals bind as their text, under the same empty-means-NULL rule.
        case DataType::Text:
        case DataType::Interval: {
            const std::string s = d.text.utf8_string();
            // The empty string is NULL.
            if (s.empty())
                sqlite3_bind_null(m_stmt, index);
            else
                sqlite3_bind_text(m_stmt, index, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
            break;
        }
        default:
            Unsupported("binding this kind of value");
        }
    }
}

// Resets, through the session, each counter the translation registered; it runs just before the
// first step of every query or DML execution.
void StatementRunner::ResetCounters()
{
    for (int key : m_translation->counterKeys)
        m_session.ResetCounter(key);
}

void StatementRunner::RaiseStep(int rc)
{
    // The offset is taken before any other call on the connection can replace its last error.
    const int offset = sqlite3_error_offset(m_session.Db());
    // The DML kind and the target table let the mapping name the violated constraint; queries pass
    // Dml::None, and a missing translation passes target 0.
    RunnerErrors context(m_session,
                         !m_dml ? ErrorContext::Dml::None
                         : m_dml->kind == ast::DmlKind::Insert ? ErrorContext::Dml::Insert
                         : m_dml->kind == ast::DmlKind::Update ? ErrorContext::Dml::Update
                                                                : ErrorContext::Dml::Delete,
                         m_translation ? m_translation->targetId : 0);
    SqlError e = MapSqliteError(rc, sqlite3_errmsg(m_session.Db()), &context);
    // Resetting leaves the statement ready for the next Execute once the error has been thrown.
    sqlite3_reset(m_stmt);
    if (offset >= 0 && m_translation)
        e.SetPos(static_cast<long>(m_translation->SourcePosition(static_cast<std::size_t>(offset))));
    throw e;
}

void StatementRunner::Describe(bool firstRow, std::vector<std::string>& names, std::vector<OraType>& types,
                               std::vector<bool>& nullable)
{
    // Names and nullability come from the translation's plan only when it is marked exact and has
    // as many columns as SQLite returns; otherwise the SQLite column name is used and each column
    // counts as nullable.
    const int count = sqlite3_column_count(m_stmt);
    const std::vector<ResultColumn>& planned = m_translation->columns;
    const bool exact = m_translation->columnsExact && static_cast<int>(planned.size()) == count;
    // Catalog lookups are cached per storage table, misses included, so each table is looked up
    // once per description.
    std::map<std::string, std::optional<ObjectInfo>> tables;
    for (int i = 0; i < count; ++i) {
        std::string name = exact ? planned[static_cast<std::size_t>(i)].name : sqlite3_column_name(m_stmt, i);
        OraType type;
        bool canBeNull = exact ? planned[static_cast<std::size_t>(i)].nullable : true;
        // A column read straight from a table: the catalog knows it exactly.
        const char* table = sqlite3_column_table_name(m_stmt, i);
        const char* origin = sqlite3_column_origin_name(m_stmt, i);
        // Table and origin names are present only for a column taken directly from a table; the
        // catalog column with that name then sets both type and nullability.
        if (table && origin) {
            auto it = tables.find(table);
            if (it == tables.end())
                it = tables.emplace(table, m_session.GetCatalog().FindByStorage(table)).first;
            if (it->second)
                for (const ColumnDef& c : m_session.ColumnsOf(it->second->id))
                    if (c.name == origin) {
                        type = c.type;
                        canBeNull = c.nullable;
                    }
        }
        // Later sources fill in only what is still unknown: the plan, then the declared type text,
        // then the first row's value. When there is no row, VARCHAR2(4000) is used.
        if (!type.Known() && exact)
            type = planned[static_cast<std::size_t>(i)].type;
        if (!type.Known()) {
            const char* declared = sqlite3_column_decltype(m_stmt, i);
            if (declared)
                type = ParseTypeText(declared);
        }
        if (!type.Known())
            type = firstRow ? TypeOfValue(m_stmt, i) : OraType::Varchar2(4000);
        names.push_back(name);
        types.push_back(type);
        nullable.push_back(canBeNull);
    }
}

void StatementRunner::RunQuery(const BindMap& binds, bool scrollable)
{
    Translate();
    bool started = false;
    // The write is begun only outside a transaction, and `started` records that. A failure then
    // rolls back and releases the lock taken here, while an already open transaction is left
    // alone.
    if (m_translation->forUpdate && !m_session.InTransaction()) {
        // FOR UPDATE takes the write lock now, or fails with ORA-00054.
        m_session.BeginWrite();
        started = true;
    }
    try {
        BindAll(binds);
        ResetCounters();
        // Stepping once tells whether a first row exists before describing, so value-based types
        // can use it. With no row the statement is reset at once; with a row, Rows takes over the
        // statement positioned on it.
        const int rc = sqlite3_step(m_stmt);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            RaiseStep(rc);
        std::vector<std::string> names;
        std::vector<OraType> types;
        std::vector<bool> nullable;
        Describe(rc == SQLITE_ROW, names, types, nullable);
        if (rc == SQLITE_DONE)
            sqlite3_reset(m_stmt);
        m_rows = std::make_unique<Rows>(m_session, m_stmt, rc == SQLITE_ROW, std::move(names), std::move(types),
                                        std::move(nullable));
        // A scrollable result is read fully into memory here.
        if (scrollable)
            m_rows->BufferAll();
    } catch (...) {
        m_rows.reset();
        if (started)
            m_session.Rollback();
        throw;
    }
}

void StatementRunner::RunDml(const BindMap& binds, BindMap* outValues)
{
    Translate();
    // Captured before BeginWrite: true only when this DML opens the transaction, so a failure
    // rolls back only what it began.
    const bool started = !m_session.InTransaction();
    m_session.BeginWrite();
    try {
        BindAll(binds);
        ResetCounters();
        std::vector<std::vector<Cell>> returned;
        // Steps to completion; rows appear only from a RETURNING clause. Each cell keeps integer,
        // double and bytes together because the column's type is applied later.
        for (;;) {
            const int rc = sqlite3_step(m_stmt);
            if (rc == SQLITE_DONE)
                break;
            if (rc != SQLITE_ROW)
                RaiseStep(rc);
            std::vector<Cell> row;
            for (int c = 0; c < sqlite3_column_count(m_stmt); ++c) {
                Cell cell;
                cell.type = sqlite3_column_type(m_stmt, c);
                cell.i = sqlite3_column_int64(m_stmt, c);
                cell.d = sqlite3_column_double(m_stmt, c);
                if (cell.type == SQLITE_TEXT || cell.type == SQLITE_BLOB) {
                    const auto* p = static_cast<const char*>(sqlite3_column_blob(m_stmt, c));
                    cell.s.assign(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(m_stmt, c)));
                }
                row.push_back(std::move(cell));
            }
            returned.push_back(std::move(row));
        }
        // The change count is read before the reset.
        m_affected = sqlite3_changes64(m_session.Db());
        sqlite3_reset(m_stmt);
        // With RETURNING INTO, types unknown to the plan fall back to VARCHAR2(4000). Out values
        // are filled only when exactly one row came back; with zero or several rows outValues is
        // untouched, though the rows are still kept for GetRows.
        if (!m_translation->returningInto.empty()) {
            std::vector<std::string> names;
            std::vector<OraType> types;
            std::vector<bool> nullable;
            for (const ResultColumn& c : m_translation->columns) {
                names.push_back(c.name);
                types.push_back(c.type.Known() ? c.type : OraType::Varchar2(4000));
                nullable.push_back(true);
            }
            if (outValues && returned.size() == 1) {
                for (std::size_t i = 0; i < names.size(); ++i) {
                    const Cell& cell = returned[0][i];
                    dbdriver::Datum d;
                    switch (cell.type) {
                    case SQLITE_INTEGER:
                        d = dbdriver::Datum::FromInt(cell.i);
                        break;
                    case SQLITE_FLOAT:
                        // A floating value is handed over as decimal number text.
                        d = dbdriver::Datum::FromNumberText(wxString::FromUTF8(DecimalText(cell.d).c_str()));
                        break;
                    case SQLITE_TEXT:
                        d = dbdriver::Datum::FromText(wxString::FromUTF8(cell.s.c_str(), cell.s.size()));
                        break;
                    case SQLITE_BLOB:
                        d = dbdriver::Datum::FromRaw(std::vector<unsigned char>(cell.s.begin(), cell.s.end()));
                        break;
                    default:
                        d = dbdriver::Datum::Null();
                    }
                    (*outValues)[names[i]] = d;
                }
            }
            m_rows = std::make_unique<Rows>(m_session, std::move(returned), std::move(names), std::move(types),
                                            std::move(nullable));
        }
    } catch (...) {
        sqlite3_reset(m_stmt);
        // A failed first change leaves no transaction (and no lock) behind.
        if (started)
            m_session.Rollback();
        throw;
    }
}

void StatementRunner::RunTransaction()
{
    // The grammar is COMMIT [WORK] [COMMENT 'text'], ROLLBACK [WORK] [TO [SAVEPOINT] name] or
    // SAVEPOINT name; a COMMENT without a string raises ORA-00936.
    Parser p(m_tokens);
    if (p.AcceptWord("COMMIT")) {
        p.AcceptWord("WORK");
        if (p.AcceptWord("COMMENT")) {
            if (p.Peek().kind != TokenKind::String)
                p.Error(936);
            p.Next();
        }
        p.ExpectEnd();
        m_session.Commit();
        return;
    }
    if (p.AcceptWord("ROLLBACK")) {
        p.AcceptWord("WORK");
        if (p.AcceptWord("TO")) {
            p.AcceptWord("SAVEPOINT");
            const ast::Name name = p.ParseName();
            p.ExpectEnd();
            m_session.RollbackToSavepoint(name.text);
            return;
        }
        p.ExpectEnd();
        m_session.Rollback();
        return;
    }
    // Prepare sends only COMMIT, ROLLBACK and SAVEPOINT here, so reaching this line means the
    // first word is SAVEPOINT.
    p.ExpectWord("SAVEPOINT");
    const ast::Name name = p.ParseName();
    p.ExpectEnd();
    m_session.Savepoint(name.text);
}

void StatementRunner::RunAlterSession()
{
    Parser p(m_tokens);
    p.ExpectWord("ALTER");
    p.ExpectWord("SESSION");
    p.ExpectWord("SET", 922);
    // Several param = value pairs may follow one SET; the loop ends at the end of the text or at a
    // semicolon. Each pair is applied as soon as it is read, so a later bad pair leaves the
    // earlier ones in effect.
    do {
        const ast::Name param = p.ParseName(922);
        p.ExpectOp("=");
        const Token& value = p.Next();
        const std::string v = value.text;
        if (param.text == "NLS_DATE_FORMAT" || param.text == "NLS_TIMESTAMP_FORMAT" ||
            param.text == "NLS_TIMESTAMP_TZ_FORMAT") {
            if (value.kind != TokenKind::String)
                Fail(922, std::string(), static_cast<long>(value.pos));
            // The format is tried on the current time; a format that cannot be used raises, with
            // its position moved to the value's token.
            try {
                FormatDateTime(Now(), v);
            } catch (SqlError& e) {
                e.SetPos(static_cast<long>(value.pos));
                throw;
            }
            // The NLS settings are copied, one field is changed and the whole set is written back.
            NlsSettings nls = m_session.Nls();
            std::string& target = param.text == "NLS_DATE_FORMAT"        ? nls.dateFormat
                                  : param.text == "NLS_TIMESTAMP_FORMAT" ? nls.timestampFormat
                                                                         : nls.timestampTzFormat;
            target = v;
            m_session.SetNls(nls);
        } else if (param.text == "CURRENT_SCHEMA") {
            if (!value.IsName())
                Fail(922, std::string(), static_cast<long>(value.pos));
            // The schema must name an existing user, otherwise ORA-01435.
            if (!m_session.GetCatalog().FindUser(v))
                Fail(1435, std::string(), static_cast<long>(value.pos));
            m_session.SetSchema(v);
        } else {
            Unsupported("ALTER SESSION SET " + param.text, static_cast<long>(param.pos));
        }
    } while (!p.AtEnd() && !p.Peek().IsOp(";"));
    p.ExpectEnd();
}

void StatementRunner::Execute(const BindMap& binds, bool scrollable, BindMap* outValues)
{
    // An unprepared runner raises ORA-01002 and a closed session ORA-03114, before anything is
    // changed.
    if (!m_prepared)
        Fail(1002);
    if (!m_session.IsOpen())
        Fail(3114);
    const Session::Call call(m_session);
    // The previous result and count are dropped first, so a failed execution leaves neither
    // behind.
    m_rows.reset();
    m_affected = 0;
    // A supplied bind that names no placeholder raises ORA-01036; placeholders without a value are
    // caught later by BindAll.
    for (const auto& kv : binds)
        if (!m_placeholders.count(kv.first))
            Fail(1036);
    switch (m_kind) {
    case Kind::Query:
        RunQuery(binds, scrollable);
        return;
    case Kind::Dml:
        // Open result sets of this session keep the rows as of their start, as on the
        // server: they are read into memory before the change.
        m_session.DetachCursors();
        RunDml(binds, outValues);
        return;
    case Kind::Ddl:
        // DDL takes no binds (ORA-01027) and commits any open transaction before it runs.
        if (!m_placeholders.empty())
            Fail(1027);
        // DDL ends the transaction first, as on the server.
        m_session.DetachCursors();
        m_session.Commit();
        ExecuteDdl(m_session, m_tokens, m_sql);
        return;
    case Kind::Transaction:
        RunTransaction();
        return;
    case Kind::AlterSession:
        RunAlterSession();
        return;
    case Kind::Plsql:
        // Blocks receive the binds and outValues directly.
        RunBlock(m_session, m_tokens, m_sql, binds, outValues);
        return;
    case Kind::Explain:
        m_session.DetachCursors();
        RunExplainPlan(m_session, m_tokens, m_sql);
        return;
    case Kind::Unsupported:
        break;
    }
    // Reached only for Kind::Unsupported.
    Fail(900);
}

void RunStatement(Session& session, const std::string& sql)
{
    // A fresh runner per call; its destructor finalizes the statement and drops its counters.
    StatementRunner runner(session);
    runner.Prepare(sql);
    runner.Execute(BindMap(), false, nullptr);
}

}  // namespace localdb
