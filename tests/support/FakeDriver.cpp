/*
 * Builds the scripted database backend used by tests. FakeColumn helpers describe columns, and a
 * FakeScript gathers the reply for one expected statement: type, result rows, cursors, out binds,
 * errors and a delay. FakeDriver registers a backend factory under a prefix, and every backend
 * that factory creates shares one FakeState. FakeState::Answer matches each received statement
 * against the scripts in the order they were added and records it. FakeDriver's setters and
 * readers lock the state's mutex, and its destructor unregisters the prefix.
 */
#include "support/FakeDriver.h"
#include "support/FakeDriverState.h"
#include "db/driver/DriverError.h"
#include <regex>

using namespace dbdriver;

namespace testsupport {

// ---- column descriptions --------------------------------------------------------------

namespace FakeColumn {

namespace {
ColumnInfo Make(const wxString& name, DataType type, int subtype, int size, const char* sqlType)
{
    ColumnInfo c;
    c.name = name;
    c.type = type;
    c.subtype = subtype;
    c.size = size;
    c.sqlType = sqlType;
    return c;
}
}  // namespace

ColumnInfo Number(const wxString& name, int precision, int scale)
{
    // Numbers always report size 22 and the type name NUMBER, with precision and scale set on top.
    ColumnInfo c = Make(name, DataType::Number, 0, 22, "NUMBER");
    c.precision = precision;
    c.scale = scale;
    return c;
}
ColumnInfo Text(const wxString& name, int size) { return Make(name, DataType::Text, 0, size, "VARCHAR2"); }
ColumnInfo Date(const wxString& name) { return Make(name, DataType::Date, 0, 7, "DATE"); }
ColumnInfo Timestamp(const wxString& name, int kind)
{
    return Make(name, DataType::Timestamp, kind, 11, "TIMESTAMP");
}
ColumnInfo Raw(const wxString& name, int size) { return Make(name, DataType::Raw, 0, size, "RAW"); }
ColumnInfo Lob(const wxString& name, int subtype)
{
    static const char* const names[] = {"", "BLOB", "CLOB", "NCLOB"};
    // Subtypes 1 to 3 pick BLOB, CLOB or NCLOB; any other subtype gets the empty name at index 0,
    // so the index stays within the table.
    return Make(name, DataType::Lob, subtype, 4000, names[subtype >= 1 && subtype <= 3 ? subtype : 0]);
}
ColumnInfo File(const wxString& name) { return Make(name, DataType::File, BFile, 530, "BFILE"); }
ColumnInfo Long(const wxString& name, int subtype)
{
    // Only the LongRaw subtype reports LONG RAW; every other value reports LONG.
    return Make(name, DataType::Long, subtype, 0, subtype == LongRaw ? "LONG RAW" : "LONG");
}
ColumnInfo Cursor(const wxString& name) { return Make(name, DataType::Cursor, 0, 0, "REF CURSOR"); }
ColumnInfo Object(const wxString& name, const wxString& typeName, std::vector<ColumnInfo> attributes)
{
    ColumnInfo c = Make(name, DataType::Object, 0, 0, "OBJECT");
    c.typeKind = TypeKindType;
    c.typeName = typeName;
    c.attributes = std::move(attributes);
    return c;
}
ColumnInfo Collection(const wxString& name, const wxString& typeName, ColumnInfo element)
{
    ColumnInfo c = Make(name, DataType::Collection, 0, 0, "COLLECTION");
    c.typeKind = TypeKindType;
    c.typeName = typeName;
    // The element description is stored as the single attribute.
    c.attributes.push_back(std::move(element));
    return c;
}

}  // namespace FakeColumn

// ---- results and scripts ---------------------------------------------------------------

FakeResult& FakeResult::Columns(std::vector<ColumnInfo> c)
{
    columns = std::move(c);
    return *this;
}

FakeResult& FakeResult::Row(std::vector<FakeCell> cells)
{
    std::vector<Datum> row;
    // Only each cell's value is kept, so a row is stored as plain Datums.
    for (FakeCell& c : cells)
        row.push_back(std::move(c.value));
    rows.push_back(std::move(row));
    return *this;
}

FakeResult& FakeResult::CursorCell(int row, int column, FakeResult cursor)
{
    // Cursors are keyed by row and column, and a second call for the same cell replaces the
    // earlier cursor.
    cursors[{row, column}] = std::make_shared<FakeResult>(std::move(cursor));
    return *this;
}

FakeResult& FakeScript::EnsureResult()
{
    // The result is created on first use, so Columns, Row, CursorCell and FetchError all add to
    // one result, while Result replaces it outright.
    if (!m_reply.result)
        m_reply.result = std::make_shared<FakeResult>();
    return *m_reply.result;
}

FakeScript& FakeScript::ExpectBind(const wxString& name, const FakeCell& value)
{
    // Names go through FakeBindKey, so ":emp" and "EMP" name the same bind.
    m_expectedBinds.emplace_back(FakeBindKey(name), value.value);
    return *this;
}

FakeScript& FakeScript::Type(StatementType type)
{
    m_reply.typeSet = true;
    m_reply.type = type;
    return *this;
}

FakeScript& FakeScript::Columns(std::vector<ColumnInfo> columns)
{
    EnsureResult().Columns(std::move(columns));
    return *this;
}

FakeScript& FakeScript::Row(std::vector<FakeCell> cells)
{
    EnsureResult().Row(std::move(cells));
    return *this;
}

FakeScript& FakeScript::CursorCell(int row, int column, FakeResult cursor)
{
    EnsureResult().CursorCell(row, column, std::move(cursor));
    return *this;
}

FakeScript& FakeScript::Result(FakeResult result)
{
    m_reply.result = std::make_shared<FakeResult>(std::move(result));
    return *this;
}

FakeScript& FakeScript::FetchError(int rows, int code, const wxString& message)
{
    FakeResult& r = EnsureResult();
    r.fetchErrorAfter = rows;
    r.fetchErrorCode = code;
    r.fetchErrorMessage = FakeErrorText(code, message);
    return *this;
}

FakeScript& FakeScript::AffectedRows(std::int64_t rows)
{
    m_reply.affectedRows = rows;
    return *this;
}

FakeScript& FakeScript::OutBind(const wxString& name, const FakeCell& value)
{
    m_reply.outBinds[FakeBindKey(name)] = value.value;
    return *this;
}

FakeScript& FakeScript::OutCursor(const wxString& name, FakeResult cursor)
{
    m_reply.outCursors[FakeBindKey(name)] = std::make_shared<FakeResult>(std::move(cursor));
    return *this;
}

FakeScript& FakeScript::Fail(int code, const wxString& message, int offset)
{
    m_reply.fails = true;
    m_reply.errorCode = code;
    // The message goes through FakeErrorText, so text without an error-code prefix gets one built
    // from the code.
    m_reply.errorMessage = FakeErrorText(code, message);
    m_reply.errorOffset = offset;
    return *this;
}

FakeScript& FakeScript::Delay(std::chrono::milliseconds delay)
{
    m_reply.delay = delay;
    return *this;
}

FakeScript& FakeScript::Times(int count)
{
    // A count of 0 takes the script out of matching. Answer only decrements positive counts, so a
    // negative count never runs out.
    m_timesLeft = count;
    return *this;
}

const RecordedBind* RecordedStatement::Bind(const wxString& name) const
{
    // The lookup also goes through FakeBindKey, so case and a leading colon do not matter; an
    // unbound name gives null.
    auto it = binds.find(FakeBindKey(name));
    return it == binds.end() ? nullptr : &it->second;
}

// ---- helpers shared with the backend ---------------------------------------------------

wxString FakeErrorText(int code, const wxString& message)
{
    // A message that already starts with two to four capitals, a dash, five digits and a colon is
    // kept as it is; any other message is passed to OraMessage with the code.
    static const std::wregex head(L"^[A-Z]{2,4}-[0-9]{5}:");
    if (std::regex_search(message.ToStdWstring(), head))
        return message;
    return OraMessage(code, message);
}

wxString FakeBindKey(const wxString& name)
{
    wxString key = name.Upper();
    // Upper-cases the name and then removes a single leading colon, e.g. ":emp" becomes "EMP".
    if (key.StartsWith(":"))
        key.erase(0, 1);
    return key;
}

namespace {

// Decimal text without a plus sign, leading zeros, trailing fraction zeros or "-0".
wxString CanonicalNumber(wxString t)
{
    t.Trim(true).Trim(false);
    bool negative = t.StartsWith("-");
    if (negative || t.StartsWith("+"))
        t.erase(0, 1);
    if (t.Contains(".")) {
        // Fraction zeros are stripped only when there is a point, so "100" keeps its zeros, while
        // "7.500" becomes "7.5" and "7.0" becomes "7".
        while (t.EndsWith("0"))
            t.RemoveLast();
        if (t.EndsWith("."))
            t.RemoveLast();
    }
    // Leading zeros go, but a zero right before the point stays: "007.5" gives "7.5" and "00.5"
    // gives "0.5".
    while (t.length() > 1 && t[0] == '0' && t[1] != '.')
        t.erase(0, 1);
    // ".5" gives "0.5", and text left empty gives "0".
    if (t.empty() || t.StartsWith("."))
        t.Prepend("0");
    // E.g. "-0.00" loses its fraction to become "0", and the sign is dropped, so it equals "0".
    if (t == "0")
        negative = false;
    return negative ? "-" + t : t;
}

}  // namespace

bool FakeDatumEqual(const Datum& expected, const Datum& actual)
{
    // Two nulls are equal, and a null never equals a non-null.
    if (expected.isNull || actual.isNull)
        return expected.isNull == actual.isNull;
    const bool numeric = expected.type == DataType::Number || actual.type == DataType::Number;
    // If either side is a number, both texts are compared after CanonicalNumber, so "1.50" equals
    // "1.5" even when the other side is text.
    if (numeric)
        return CanonicalNumber(expected.text) == CanonicalNumber(actual.text);
    if (expected.type == DataType::Date || actual.type == DataType::Date)
        return expected.type == actual.type && expected.date == actual.date;
    if (expected.type == DataType::Timestamp || actual.type == DataType::Timestamp)
        return expected.type == actual.type && expected.timestamp == actual.timestamp;
    return expected.text == actual.text && expected.bytes == actual.bytes;
}

wxString FakeDatumText(const Datum& d)
{
    if (d.isNull)
        return "NULL";
    switch (d.type) {
    case DataType::Number: return d.text;
    case DataType::Date:
        return wxString::Format("DATE %04d-%02d-%02d %02d:%02d:%02d", d.date.year, d.date.month,
                                d.date.day, d.date.hour, d.date.minute, d.date.second);
    case DataType::Timestamp:
        return wxString::Format("TIMESTAMP %04d-%02d-%02d %02d:%02d:%02d.%09d", d.timestamp.date.year,
                                d.timestamp.date.month, d.timestamp.date.day, d.timestamp.date.hour,
                                d.timestamp.date.minute, d.timestamp.date.second, d.timestamp.fraction);
    default:
        // Text is shown quoted, and a value with bytes shows only its length, e.g. "16 bytes".
        return d.bytes.empty() ? "'" + d.text + "'" : wxString::Format("%zu bytes", d.bytes.size());
    }
}

// ---- state -----------------------------------------------------------------------------

void FakeState::Call(const wxString& what)
{
    std::lock_guard<std::mutex> lock(mutex);
    calls.push_back(what);
}

namespace {

bool TextMatches(const wxString& text, const wxString& scriptText, bool pattern)
{
    // A plain script must equal the whole text. A pattern script needs its regex to match
    // somewhere in the text, and an invalid regex counts as no match.
    if (!pattern)
        return text == scriptText;
    try {
        return std::regex_search(text.ToStdWstring(), std::wregex(scriptText.ToStdWstring()));
    } catch (const std::regex_error&) {
        return false;
    }
}

}  // namespace

size_t FakeState::Answer(const RecordedStatement& received, FakeAnswer& answer)
{
    std::lock_guard<std::mutex> lock(mutex);
    // The first script that has times left, matching text and matching expected binds answers the
    // statement.
    for (auto& script : scripts) {
        if (script->m_timesLeft == 0 ||
            !TextMatches(received.sql, script->m_text, script->m_isPattern))
            continue;
        wxString difference;
        // Every expected bind must be present and equal by FakeDatumEqual; received binds that are
        // not expected are ignored.
        for (const auto& [name, expected] : script->m_expectedBinds) {
            auto got = received.binds.find(name);
            if (got == received.binds.end())
                difference += wxString::Format(":%s expected %s, not bound; ", name, FakeDatumText(expected));
            else if (!FakeDatumEqual(expected, got->second.value))
                difference += wxString::Format(":%s expected %s, got %s; ", name,
                                               FakeDatumText(expected), FakeDatumText(got->second.value));
        }
        if (!difference.empty()) {
            // Only the first differing script is reported, and the trailing "; " is cut off. A
            // later script that fully matches still answers, so bindsDiffer can be true alongside
            // found.
            if (!answer.bindsDiffer) {
                answer.bindsDiffer = true;
                answer.bindDifference = difference.Left(difference.length() - 2);
            }
            continue;
        }
        // A negative count is left as it is, so such a script answers without limit.
        if (script->m_timesLeft > 0)
            --script->m_timesLeft;
        answer.found = true;
        answer.reply = script->m_reply;
        break;
    }
    // Every statement is recorded, answered or not, and the returned index lets MarkBroken flag it
    // later.
    executed.push_back(received);
    executed.back().answered = answer.found;
    return executed.size() - 1;
}

void FakeState::MarkBroken(size_t record)
{
    std::lock_guard<std::mutex> lock(mutex);
    // An index past the end, e.g. after ClearRecords emptied the list, is ignored.
    if (record < executed.size())
        executed[record].broken = true;
}

// ---- the driver object -----------------------------------------------------------------

FakeDriver::FakeDriver(const wxString& prefix)
    : m_prefix(prefix), m_state(std::make_shared<FakeState>())
{
    // The factory holds its own reference to the state, so each backend it creates is handed the
    // same FakeState that the driver reads.
    std::shared_ptr<FakeState> state = m_state;
    RegisterBackend(prefix, [state] { return std::make_unique<FakeBackend>(state); });
}

FakeDriver::~FakeDriver() { UnregisterBackend(m_prefix); }

FakeScript& FakeDriver::On(const wxString& sql)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    // Scripts are held by unique_ptr, so the returned reference stays valid as more scripts are
    // added and the vector grows.
    m_state->scripts.push_back(std::make_unique<FakeScript>());
    m_state->scripts.back()->m_text = sql;
    return *m_state->scripts.back();
}

FakeScript& FakeDriver::OnMatch(const wxString& pattern)
{
    std::wregex check(pattern.ToStdWstring());  // a bad pattern fails the test here, not later
    FakeScript& s = On(pattern);
    s.m_isPattern = true;
    return s;
}

FakeDriver& FakeDriver::AllowUnscripted(bool allow)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->allowUnscripted = allow;
    return *this;
}

FakeDriver& FakeDriver::Logon(const wxString& user, const wxString& password)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->logonsGiven = true;
    // User names are upper-cased both when stored and when looked up, so PasswordOf does not
    // depend on the user's case.
    m_state->passwords[user.Upper()] = password;
    return *this;
}

FakeDriver& FakeDriver::PasswordExpired(const wxString& user)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->expired.insert(user.Upper());
    return *this;
}

FakeDriver& FakeDriver::RejectLogon(int code, const wxString& message)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->rejectLogon = true;
    m_state->rejectCode = code;
    // The message goes through FakeErrorText, as script errors do.
    m_state->rejectMessage = FakeErrorText(code, message);
    return *this;
}

FakeDriver& FakeDriver::FailInitialize(bool fail)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->failInitialize = fail;
    return *this;
}

FakeDriver& FakeDriver::ServerVersion(const wxString& banner, int major, int minor, int revision)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->banner = banner;
    m_state->major = major;
    m_state->minor = minor;
    m_state->revision = revision;
    return *this;
}

FakeDriver& FakeDriver::ClientVersion(int version)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->clientVersion = version;
    return *this;
}

FakeDriver& FakeDriver::ServerOutput(std::vector<wxString> lines)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    for (wxString& l : lines)
        m_state->serverOutput.push_back(std::move(l));
    return *this;
}

void FakeDriver::DropSessions()
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    ++m_state->generation;
}

std::vector<RecordedStatement> FakeDriver::Executed() const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    // Returns a copy taken under the lock, so the caller can read it while backends keep
    // recording.
    return m_state->executed;
}

std::vector<wxString> FakeDriver::Calls() const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->calls;
}

int FakeDriver::ConnectionCount() const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->connections;
}

wxString FakeDriver::PasswordOf(const wxString& user) const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    auto it = m_state->passwords.find(user.Upper());
    return it == m_state->passwords.end() ? wxString() : it->second;
}

bool FakeDriver::WaitUntilDelayed(std::chrono::milliseconds timeout) const
{
    std::unique_lock<std::mutex> lock(m_state->mutex);
    // wait_for with a predicate returns true once delayedCount is positive, or false when the
    // timeout passes first; a spurious wakeup only rechecks the predicate.
    return m_state->delayChanged.wait_for(lock, timeout, [this] { return m_state->delayedCount > 0; });
}

void FakeDriver::ClearRecords()
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    // Scripts, passwords and the connection count are kept; only the executed statements and the
    // calls are cleared.
    m_state->executed.clear();
    m_state->calls.clear();
}

}  // namespace testsupport
