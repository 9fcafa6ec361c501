/*
 * Implements a scripted, in-memory Statement for tests. Prepare stores the SQL and classifies it
 * by its first keyword. Execute sends the SQL, connection id, user and binds to the connection's
 * FakeState, which picks the scripted reply; the reply then becomes an error, a cancel after a
 * delay, an affected count, out-bind values, out cursors and a FakeResultSet. FakeResultSet
 * extends HeldRows with scripted fetch errors, LOB and cursor cells and LONG truncation, and
 * FakeLob serves LOB and file cells. The anonymous namespace leaves MakeFakeStatement and
 * MakeFakeCursor as the file's entry points.
 */
#include "support/FakeDriverState.h"
#include "db/driver/DriverError.h"
#include "db/driver/HeldRows.h"

using namespace dbdriver;

namespace testsupport {

namespace {

// A nonzero code passes the text through OraMessage; code 0 keeps the text as it is. The error
// offset is always 0.
[[noreturn]] void Fail(int code, const wxString& text, const wxString& sql = wxString())
{
    Raise(DriverError(code, code ? OraMessage(code, text) : text, 0, sql));
}

// Classifies by the first word after leading whitespace and opening parentheses. For example, "  (
// select 1" gives "SELECT", which maps to Select, and WITH also counts as Select. A word joined to
// what follows, such as "SELECT*FROM", or a leading comment gives Unknown.
StatementType TypeOf(const wxString& sql)
{
    static const std::pair<const char*, StatementType> kWords[] = {
        {"SELECT", StatementType::Select}, {"WITH", StatementType::Select},
        {"UPDATE", StatementType::Update}, {"DELETE", StatementType::Delete},
        {"INSERT", StatementType::Insert}, {"CREATE", StatementType::Create},
        {"DROP", StatementType::Drop},     {"ALTER", StatementType::Alter},
        {"BEGIN", StatementType::Begin},   {"DECLARE", StatementType::Declare},
    };
    wxString text = sql;
    text.Trim(false);
    // Strips each "(" together with the whitespace after it, so "((WITH" reaches "WITH".
    while (text.StartsWith("("))
        text = text.Mid(1).Trim(false);
    const wxString word = text.BeforeFirst(' ').BeforeFirst('\n').BeforeFirst('\t').Upper();
    for (const auto& [name, type] : kWords)
        if (word == name)
            return type;
    return StatementType::Unknown;
}

// True when ":NAME" stands in the text as a placeholder.
bool HasPlaceholder(const wxString& sql, const wxString& key)
{
    // Only the SQL is uppercased, so the key must already be in upper case to match.
    const wxString upper = sql.Upper();
    const wxString needle = ":" + key;
    // Checks every occurrence, restarting one character after each one. A hit counts only when the
    // next character cannot continue a name, so ":ID" is found in ":ID)" or at the end of the
    // text, but not inside ":IDX" or ":ID_2".
    for (size_t at = upper.find(needle); at != wxString::npos; at = upper.find(needle, at + 1)) {
        const size_t end = at + needle.length();
        if (end >= upper.length() || !(wxIsalnum(upper[end]) || upper[end] == '_' || upper[end] == '$' || upper[end] == '#'))
            return true;
    }
    return false;
}

// Works on its own copy of the cell's Datum, so appends and truncation never reach the scripted
// rows. A Lob whose subtype is not Blob keeps its value in text; Blob and File keep it in bytes. A
// File must be opened before it can be measured or read as bytes, and every write to a File fails
// with 22286.
class FakeLob : public Lob {
public:
    explicit FakeLob(const Datum& d) : m_d(d) {}

    DataType Type() const override { return m_d.type; }
    int Subtype() const override { return m_d.subtype; }
    std::int64_t Length() override
    {
        CheckOpen();
        return IsText() ? static_cast<std::int64_t>(m_d.text.length()) : static_cast<std::int64_t>(m_d.bytes.size());
    }
    wxString ReadText(std::int64_t offset, std::int64_t count) override
    {
        if (!IsText())
            Fail(932, "inconsistent datatypes: expected CLOB got BLOB");
        // An offset outside the text gives an empty string, and Mid stops at the end of the text
        // when count runs past it.
        if (offset < 0 || offset >= static_cast<std::int64_t>(m_d.text.length()))
            return wxString();
        return m_d.text.Mid(static_cast<size_t>(offset), static_cast<size_t>(count));
    }
    std::vector<unsigned char> ReadBytes(std::int64_t offset, std::int64_t count) override
    {
        if (IsText())
            Fail(932, "inconsistent datatypes: expected BLOB got CLOB");
        CheckOpen();
        const std::int64_t size = static_cast<std::int64_t>(m_d.bytes.size());
        if (offset < 0 || offset >= size)
            return {};
        // Clamps the count to what remains. For example, 10 bytes read at offset 8 with count 5
        // give 2 bytes.
        const std::int64_t n = std::min(count, size - offset);
        return {m_d.bytes.begin() + offset, m_d.bytes.begin() + offset + n};
    }
    void AppendText(const wxString& text) override
    {
        CheckWritable();
        if (!IsText())
            Fail(932, "inconsistent datatypes: expected BLOB got CLOB");
        m_d.text += text;
    }
    void AppendBytes(const std::vector<unsigned char>& bytes) override
    {
        CheckWritable();
        if (IsText())
            Fail(932, "inconsistent datatypes: expected CLOB got BLOB");
        m_d.bytes.insert(m_d.bytes.end(), bytes.begin(), bytes.end());
    }
    void Truncate(std::int64_t length) override
    {
        CheckWritable();
        // Both forms can only shrink the value, and a negative length empties it. Bytes are
        // resized only when the length is below the current size, so they never grow.
        if (IsText())
            m_d.text.Truncate(static_cast<size_t>(std::max<std::int64_t>(length, 0)));
        else if (length < static_cast<std::int64_t>(m_d.bytes.size()))
            m_d.bytes.resize(static_cast<size_t>(std::max<std::int64_t>(length, 0)));
    }
    // Valid only for File datums; this flag is what CheckOpen tests before byte reads and Length.
    void OpenFile() override
    {
        CheckFile();
        m_open = true;
    }
    void CloseFile() override
    {
        CheckFile();
        m_open = false;
    }
    wxString FileName() override
    {
        CheckFile();
        return m_d.fileName;
    }

private:
    Datum m_d;
    bool m_open = false;

    bool IsText() const { return m_d.type == DataType::Lob && m_d.subtype != Blob; }
    void CheckFile() const
    {
        if (m_d.type != DataType::File)
            Fail(22275, "invalid LOB locator specified");
    }
    void CheckOpen() const
    {
        if (m_d.type == DataType::File && !m_open)
            Fail(22289, "cannot perform FILEREAD operation on an unopened file or LOB");
    }
    void CheckWritable() const
    {
        if (m_d.type == DataType::File)
            Fail(22286, "insufficient privileges on file or directory to perform FILEWRITE operation");
    }
};

// Rows scripted without columns get "COL1", "COL2"... typed after the first row.
std::shared_ptr<const FakeResult> WithColumns(std::shared_ptr<const FakeResult> r)
{
    // The result is returned unchanged when it already has columns, or when it has no row to take
    // types from.
    if (!r->columns.empty() || r->rows.empty())
        return r;
    // The input is shared and const, so the columns go on a copy.
    auto copy = std::make_shared<FakeResult>(*r);
    const auto& first = r->rows.front();
    for (size_t i = 0; i < first.size(); ++i) {
        ColumnInfo c;
        c.name = wxString::Format("COL%zu", i + 1);
        // A NULL first cell cannot give a type, so it becomes Text. For example, a first row
        // {NULL, 5} gives COL1 as Text and COL2 with the number's type.
        c.type = first[i].isNull ? DataType::Text : first[i].type;
        c.subtype = first[i].subtype;
        copy->columns.push_back(c);
    }
    return copy;
}

// Scripted rows, with the fetch error, the cursor cells and the LONG size the script and the
// statement give.
class FakeResultSet : public HeldRows {
public:
    // `rows` with their columns (WithColumns).
    FakeResultSet(FakeConnection& connection, std::shared_ptr<const FakeResult> rows, const wxString& sql,
                  bool scrollable, int longMax)
        : HeldRows(sql, rows->columns, rows->rows, scrollable), m_connection(connection), m_rows(std::move(rows)),
          m_longMax(longMax)
    {
    }

    bool Next() override
    {
        // A negative fetchErrorAfter disables the error. Otherwise the error is raised by the Next
        // call made while Position() equals fetchErrorAfter, before that row is read. Values
        // beyond the row count never fire.
        if (m_rows->fetchErrorAfter >= 0 && Position() == m_rows->fetchErrorAfter &&
            Position() <= static_cast<std::int64_t>(m_rows->rows.size()))
            Raise(DriverError(m_rows->fetchErrorCode, m_rows->fetchErrorMessage, 0, m_sql));
        return HeldRows::Next();
    }

    std::unique_ptr<Lob> GetLob(int col) override
    {
        // Any non-LOB, non-file column fails with 932, even when the cell is NULL. A NULL LOB
        // gives nullptr rather than a Lob.
        const Datum d = Cell(col);
        if (d.type != DataType::Lob && d.type != DataType::File)
            Fail(932, "inconsistent datatypes: expected LOB");
        return d.isNull ? nullptr : std::make_unique<FakeLob>(d);
    }

    std::unique_ptr<Statement> GetCursor(int col) override
    {
        const Datum d = Cell(col);
        // A cursor scripted for this row position and column wins, even over the column-type
        // check. Otherwise a Cursor column gives nullptr when NULL and an empty-result cursor when
        // not.
        auto it = m_rows->cursors.find({static_cast<int>(Position()), col});
        if (it != m_rows->cursors.end())
            return MakeFakeCursor(m_connection, it->second);
        if (Column(col).type != DataType::Cursor)
            Fail(932, "inconsistent datatypes: expected CURSOR");
        if (d.isNull)
            return nullptr;
        return MakeFakeCursor(m_connection, std::make_shared<FakeResult>());
    }

    Datum GetDatum(int col) override
    {
        // Cursor cells can only be read through GetCursor.
        if (Column(col).type == DataType::Cursor)
            Fail(932, "inconsistent datatypes: a cursor cannot be read as a value");
        return HeldRows::GetDatum(col);
    }

protected:
    // LONG values as far as the statement's LONG size reaches.
    Datum Cell(int col) override
    {
        // Only LONG cells are cut, and a negative limit counts as 0. For example, with m_longMax
        // 5, "abcdefgh" is read as "abcde".
        Datum d = HeldRows::Cell(col);
        if (d.type == DataType::Long) {
            const size_t max = static_cast<size_t>(std::max(m_longMax, 0));
            if (d.text.length() > max)
                d.text.Truncate(max);
            if (d.bytes.size() > max)
                d.bytes.resize(max);
        }
        return d;
    }

private:
    FakeConnection& m_connection;
    std::shared_ptr<const FakeResult> m_rows;
    int m_longMax;
};

// One statement on a FakeConnection, reused by calling Prepare again. Each Prepare drops the
// binds, RETURNING entries and results of the previous SQL.
class FakeStatement : public Statement {
public:
    explicit FakeStatement(FakeConnection& connection) : m_connection(connection) {}

    // An executed cursor.
    FakeStatement(FakeConnection& connection, std::shared_ptr<const FakeResult> rows)
        : m_connection(connection), m_type(StatementType::Select)
    {
        // The cursor has no SQL, cannot scroll and uses the default LONG limit; the member
        // initialiser has already set m_longMax before this body runs. Because m_prepared stays
        // false, calling Execute on a cursor fails until Prepare is called.
        m_resultSet = std::make_unique<FakeResultSet>(connection, WithColumns(std::move(rows)), wxString(), false,
                                                      m_longMax);
    }

    Connection& GetConnection() override { return m_connection; }
    void SetFetchSize(int rows) override { m_fetchSize = rows; }
    // This and SetScrollable act only from the next Execute, because the result set is built
    // there.
    void SetLongMaxSize(int size) override { m_longMax = size; }
    void SetScrollable(bool on) override { m_scrollable = on; }

    void Prepare(const wxString& sql) override
    {
        // Checks the connection before any state changes. Binds are cleared here, so they must be
        // made after Prepare.
        m_connection.CheckAlive(sql);
        m_sql = sql;
        m_type = TypeOf(sql);
        m_binds.clear();
        m_returning.clear();
        m_resultSet.reset();
        m_outValues.clear();
        m_outCursors.clear();
        m_affected = 0;
        m_prepared = true;
    }

    void Execute() override
    {
        // Execute before any Prepare fails with 24333.
        if (!m_prepared)
            Fail(24333, "zero iteration count");
        m_connection.CheckAlive(m_sql);
        // Results from the last run are dropped before anything can fail, so a failed Execute
        // leaves no result set, out values or out cursors.
        m_resultSet.reset();
        m_outValues.clear();
        m_outCursors.clear();
        m_affected = 0;

        RecordedStatement received;
        received.sql = m_sql;
        received.connection = m_connection.Id();
        received.user = m_connection.GetParams().user;
        received.binds = m_binds;
        // Every bind must name a placeholder in the SQL, or the call fails with 1036 before the
        // script is consulted. For example, binding X to "select :XY from t" fails.
        for (const auto& [key, bind] : m_binds)
            if (!HasPlaceholder(m_sql, key))
                Fail(1036, "illegal variable name/number", m_sql);

        FakeState& state = m_connection.State();
        FakeAnswer answer;
        // The returned record index identifies this call in the state's records, so it can be
        // marked broken after a cancel.
        const size_t record = state.Answer(received, answer);
        if (!answer.found) {
            // A statement that matched apart from its binds reports the difference, even when
            // unscripted statements are allowed.
            if (answer.bindsDiffer)
                Raise(DriverError(0, "Unexpected binds: " + answer.bindDifference, 0, m_sql));
            bool allow;
            {
                // allowUnscripted is shared with the test thread, so it is read under the state's
                // mutex.
                std::lock_guard<std::mutex> lock(state.mutex);
                allow = state.allowUnscripted;
            }
            if (!allow)
                Raise(DriverError(0, "Unscripted statement: " + m_sql, 0, m_sql));
        }
        const FakeReply& script = answer.reply;
        // When WaitOut returns false during a scripted delay, the record is marked broken and the
        // call fails as a user cancel.
        if (script.delay.count() > 0 && !m_connection.WaitOut(script.delay)) {
            state.MarkBroken(record);
            Raise(DriverError(kUserRequestedCancel,
                              OraMessage(kUserRequestedCancel, "user requested cancel of current operation"),
                              0, m_sql));
        }
        // A scripted failure is raised only after the delay has passed.
        if (script.fails)
            Raise(DriverError(script.errorCode, script.errorMessage, script.errorOffset, m_sql));

        if (script.typeSet)
            m_type = script.type;
        m_affected = script.affectedRows;
        m_outValues = script.outBinds;
        m_outCursors = script.outCursors;
        std::shared_ptr<const FakeResult> rows = script.result;
        // Without scripted rows, registered RETURNING names still produce a result set: one Text
        // column per name, sized by its maxChars, and no rows.
        if (!rows && !m_returning.empty()) {
            auto r = std::make_shared<FakeResult>();
            for (const auto& [name, size] : m_returning) {
                ColumnInfo c;
                c.name = name;
                c.type = DataType::Text;
                c.size = size;
                r->columns.push_back(c);
            }
            rows = r;
        }
        // A SELECT always has a result set, empty when nothing is scripted. Other statements
        // without rows leave GetResultSet null.
        if (!rows && m_type == StatementType::Select)
            rows = std::make_shared<FakeResult>();
        if (rows)
            m_resultSet =
                std::make_unique<FakeResultSet>(m_connection, WithColumns(rows), m_sql, m_scrollable, m_longMax);
    }

    void ExecuteDirect(const wxString& sql) override
    {
        Prepare(sql);
        Execute();
    }

    void Bind(const wxString& name, const Datum& value, BindDirection direction, int maxChars) override
    {
        RecordedBind b;
        b.value = value;
        b.direction = direction;
        b.maxChars = maxChars;
        // Keys go through FakeBindKey, so binding the same name twice keeps only the second value.
        m_binds[FakeBindKey(name)] = b;
    }

    void BindCursor(const wxString& name) override
    {
        RecordedBind b;
        b.value = Datum::Null(DataType::Cursor);
        b.direction = BindDirection::Out;
        b.cursor = true;
        m_binds[FakeBindKey(name)] = b;
    }

    // Answers in this order: a scripted out value, then an InOut bind's own input, then a NULL of
    // the bound type and subtype. An unbound name fails with 1036.
    Datum GetBindValue(const wxString& name) override
    {
        const wxString key = FakeBindKey(name);
        auto bind = m_binds.find(key);
        if (bind == m_binds.end())
            Fail(1036, "illegal variable name/number", m_sql);
        auto out = m_outValues.find(key);
        if (out != m_outValues.end())
            return out->second;
        if (bind->second.direction == BindDirection::InOut)
            return bind->second.value;
        return Datum::Null(bind->second.value.type, bind->second.value.subtype);
    }

    // Each out cursor is handed over once: it is erased from the map, so a second call for it
    // gives nullptr. A name not bound with BindCursor fails with 1036.
    std::unique_ptr<Statement> TakeBoundCursor(const wxString& name) override
    {
        const wxString key = FakeBindKey(name);
        auto bind = m_binds.find(key);
        if (bind == m_binds.end() || !bind->second.cursor)
            Fail(1036, "illegal variable name/number", m_sql);
        auto it = m_outCursors.find(key);
        if (it == m_outCursors.end())
            return nullptr;
        std::shared_ptr<FakeResult> rows = it->second;
        m_outCursors.erase(it);
        return MakeFakeCursor(m_connection, rows);
    }

    // Registers both an Out bind, so the placeholder check in Execute covers it, and a result
    // column. Registering the same name twice replaces the bind but adds a second column.
    void RegisterReturning(const wxString& name, int maxChars) override
    {
        RecordedBind b;
        b.value = Datum::Null(DataType::Text);
        b.direction = BindDirection::Out;
        b.maxChars = maxChars;
        b.returning = true;
        m_binds[FakeBindKey(name)] = b;
        m_returning.emplace_back(FakeBindKey(name), maxChars);
    }

    wxString GetSql() const override { return m_sql; }
    StatementType GetStatementType() const override { return m_type; }
    std::int64_t GetAffectedRows() const override { return m_affected; }
    // The result set is owned by the statement and is replaced or dropped by the next Prepare or
    // Execute.
    ResultSet* GetResultSet() override { return m_resultSet.get(); }

private:
    FakeConnection& m_connection;
    wxString m_sql;
    bool m_prepared = false;
    StatementType m_type = StatementType::Unknown;
    int m_fetchSize = 20;
    // Default LONG limit in characters or bytes, applied by FakeResultSet::Cell.
    int m_longMax = 1000000;
    bool m_scrollable = false;
    // Keyed by FakeBindKey(name), as are m_outValues and m_outCursors.
    std::map<wxString, RecordedBind> m_binds;
    std::vector<std::pair<wxString, int>> m_returning;
    std::map<wxString, Datum> m_outValues;
    std::map<wxString, std::shared_ptr<FakeResult>> m_outCursors;
    std::int64_t m_affected = 0;
    std::unique_ptr<FakeResultSet> m_resultSet;
};

}  // namespace

std::unique_ptr<Statement> MakeFakeStatement(FakeConnection& connection)
{
    return std::make_unique<FakeStatement>(connection);
}

std::unique_ptr<Statement> MakeFakeCursor(FakeConnection& connection, std::shared_ptr<const FakeResult> rows)
{
    return std::make_unique<FakeStatement>(connection, std::move(rows));
}

}  // namespace testsupport
