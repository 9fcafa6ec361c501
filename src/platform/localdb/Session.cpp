/*
 * Runs one user's session over its own SQLite connection. Logon and Internal open the connection,
 * and Logon checks the password first. The constructor hooks in the SQL functions and a progress
 * handler that Interrupt drives through Call. BeginWrite, Commit, Rollback and savepoints map the
 * server's transaction rules onto SQLite. Before any rollback, they have the open cursors buffer
 * their rows. Catalog columns, sequence definitions, CURRVAL values and ROWNUM counters are cached
 * here under m_stateMutex. Name resolution follows synonyms and dictionary views before checking
 * the owner against the user's reach.
 */
#include "platform/localdb/Session.h"
#include "platform/localdb/Dictionary.h"
#include "platform/localdb/OraFunctions.h"
#include "platform/localdb/PasswordHash.h"
#include "platform/localdb/SessionList.h"
#include "platform/localdb/SqlError.h"
#include "platform/localdb/SqliteUtil.h"

namespace localdb {

namespace {

// Close sets m_db to null, so a closed session raises ORA-03114 here instead of handing SQLite a
// null handle.
sqlite3* Require(sqlite3* db)
{
    if (!db)
        Fail(3114);
    return db;
}

std::optional<UserInfo> LookUpUser(sqlite3* conn, const std::string& name)
{
    return Catalog(conn).FindUser(name);
}

}  // namespace

// For example, scott becomes SCOTT and "Scott" becomes Scott. A lone double quote is shorter than
// two characters, so it is upper-cased as it stands. Only ASCII letters change.
std::string Session::FoldName(const std::string& name)
{
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
        return name.substr(1, name.size() - 2);
    std::string out = name;
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

Session::Session(std::shared_ptr<Database> db, sqlite3* conn, const UserInfo& user)
    : m_database(std::move(db)), m_db(conn), m_catalog(conn), m_user(user.name), m_userId(user.id),
      m_schema(user.name), m_dba(user.dba)
{
    RegisterOraFunctions(m_db, this);
    RegisterDictionaryFunctions(m_db, this);
    // SQLite calls the handler about every 1000 virtual-machine steps, and a nonzero return aborts
    // the running statement. The cancel flag therefore stops only a statement that is actually
    // stepping.
    sqlite3_progress_handler(
        m_db, 1000, [](void* self) { return static_cast<Session*>(self)->m_cancel.load() ? 1 : 0; }, this);
}

Session::Call::Call(Session& s) : m_session(s)
{
    // Only the first of nested calls clears the flag. This keeps an Interrupt that arrived before
    // the call began from cancelling it.
    if (m_session.m_calls.fetch_add(1) == 0)
        m_session.m_cancel = false;
}

Session::Call::~Call() { m_session.m_calls.fetch_sub(1); }

std::unique_ptr<Session> Session::Logon(const std::shared_ptr<Database>& db, const std::string& userIn,
                                        const std::string& password, dbdriver::SessionMode mode)
{
    const std::string user = FoldName(userIn);
    sqlite3* conn = db->Connect();
    std::optional<UserInfo> info;
    try {
        // No Session owns the connection yet, so a failing lookup must close it here before
        // rethrowing.
        info = LookUpUser(conn, user);
    } catch (...) {
        sqlite3_close_v2(conn);
        throw;
    }
    // Each refusal closes the connection before throwing the error code.
    auto refuse = [&](int code) {
        sqlite3_close_v2(conn);
        Fail(code);
    };
    // An unknown user, a user who cannot log in and a wrong password all give the same ORA-01017.
    // The lock and expiry states are only reported after the password matched.
    if (!info || !info->canLogin || user.empty())
        refuse(1017);
    PasswordHash stored{info->hash, info->salt, info->iterations};
    if (!VerifyPassword(password, stored))
        refuse(1017);
    if (info->status.find("LOCKED") != std::string::npos)
        refuse(28000);
    if (info->status.find("EXPIRED") != std::string::npos)
        refuse(28001);
    if (mode != dbdriver::SessionMode::Default && !info->dba)
        refuse(1031);
    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<Session> session(new Session(db, conn, *info));
    // Only Logon sessions appear in the V$SESSION registry; Internal ones are never registered.
    RegisterSession(*session);
    return session;
}

std::unique_ptr<Session> Session::Internal(const std::shared_ptr<Database>& db, const std::string& user)
{
    // Without a catalog row, the session runs as the given name with DBA rights and id 0.
    sqlite3* conn = db->Connect();
    UserInfo info;
    info.name = user;
    info.dba = true;
    try {
        if (auto found = LookUpUser(conn, user))
            info = *found;
    } catch (...) {
        // A database being built has no users yet.
    }
    return std::unique_ptr<Session>(new Session(db, conn, info));
}

void Session::ChangePassword(const std::shared_ptr<Database>& db, const std::string& userIn,
                             const std::string& oldPassword, const std::string& newPassword)
{
    const std::string user = FoldName(userIn);
    // The change runs through an internal SYS session, which closes when s goes out of scope.
    // Because EXPIRED is not checked, an expired account can still set a new password.
    std::unique_ptr<Session> s = Internal(db, "SYS");
    std::optional<UserInfo> info = s->GetCatalog().FindUser(user);
    if (!info || !info->canLogin || !VerifyPassword(oldPassword, PasswordHash{info->hash, info->salt, info->iterations}))
        Fail(1017);
    if (info->status.find("LOCKED") != std::string::npos)
        Fail(28000);
    if (newPassword.empty())
        Fail(988);
    const PasswordHash h = HashPassword(newPassword);
    s->BeginWrite();
    try {
        // Storing the new hash also sets the account status back to OPEN.
        SqliteStmt u(s->Db(), "UPDATE ldb_users SET password_hash = ?2, password_salt = ?3, password_iterations = ?4, "
                              "account_status = 'OPEN' WHERE user_id = ?1");
        u.Bind(1, info->id).BindBlob(2, h.hash.data(), static_cast<int>(h.hash.size()));
        u.BindBlob(3, h.salt.data(), static_cast<int>(h.salt.size())).Bind(4, h.iterations);
        u.Run();
        s->Commit();
    } catch (...) {
        s->Rollback();
        throw;
    }
}

Session::~Session() { Close(); }

// SQLite reports autocommit as 0 exactly while a transaction is open.
bool Session::InTransaction() const { return m_db && sqlite3_get_autocommit(m_db) == 0; }

void Session::BeginWrite()
{
    // A transaction that is already open is joined. BEGIN IMMEDIATE takes the write lock at once
    // rather than at the first write.
    if (!InTransaction())
        SqliteExec(Require(m_db), "BEGIN IMMEDIATE");
}

void Session::Commit()
{
    if (InTransaction())
        SqliteExec(m_db, "COMMIT");
}

void Session::Rollback()
{
    if (!InTransaction())
        return;
    // Cursors must copy their remaining rows before ROLLBACK ends the statements they read from.
    DetachCursors();
    SqliteExec(m_db, "ROLLBACK");
}

void Session::Savepoint(const std::string& name)
{
    // The outer transaction is opened first. In SQLite, a SAVEPOINT outside a transaction would
    // start one itself, and releasing it would commit.
    BeginWrite();
    SqliteExec(m_db, "SAVEPOINT " + QuoteIdent(name));
}

void Session::RollbackToSavepoint(const std::string& name)
{
    // With no transaction open there can be no savepoint, so this is ORA-01086 rather than an
    // SQLite error.
    if (!InTransaction())
        Fail(1086, name);
    DetachCursors();
    const int rc = sqlite3_exec(m_db, ("ROLLBACK TO " + QuoteIdent(name)).c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite reports an unknown savepoint only through its message text, so the text is
        // matched to map it to ORA-01086. Any other failure passes through RaiseSqlite.
        if (std::string(sqlite3_errmsg(m_db)).find("no such savepoint") != std::string::npos)
            Fail(1086, name);
        RaiseSqlite(m_db, rc);
    }
}

void Session::AddCursor(OpenCursor* cursor)
{
    std::lock_guard<std::mutex> lock(m_cursorMutex);
    m_cursors.insert(cursor);
}

void Session::RemoveCursor(OpenCursor* cursor)
{
    std::lock_guard<std::mutex> lock(m_cursorMutex);
    m_cursors.erase(cursor);
}

void Session::DetachCursors()
{
    std::lock_guard<std::mutex> lock(m_cursorMutex);
    // Detach runs with m_cursorMutex held, so it must not call AddCursor or RemoveCursor. The set
    // is emptied afterwards, so cursors are not deregistered one by one.
    for (OpenCursor* c : m_cursors)
        c->Detach();
    m_cursors.clear();
}

NlsSettings Session::Nls() const
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_nls;
}

void Session::SetNls(const NlsSettings& nls)
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    m_nls = nls;
}

int Session::NewCounterKey()
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    // Keys start at 1 and are never reused within a session.
    return ++m_lastCounter;
}

void Session::ResetCounter(int key)
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    m_counters[key] = 0;
}

void Session::DropCounter(int key)
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    m_counters.erase(key);
}

std::int64_t Session::CounterValue(int key)
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    // operator[] creates a zero counter for a key that was never reset.
    return m_counters[key];
}

bool Session::AdvanceCounter(int key, const std::function<bool(std::int64_t)>& accept)
{
    // The lock stays held while accept runs, so accept must not call back into this session's
    // counter or NLS methods. For example, with the counter at 3, accept(4) true makes it 4; false
    // leaves it at 3.
    std::lock_guard<std::mutex> lock(m_stateMutex);
    std::int64_t& counter = m_counters[key];
    if (!accept(counter + 1))
        return false;
    ++counter;
    return true;
}

void Session::Interrupt()
{
    // Outside any Call the flag stays unset, so a break sent while idle is not kept for a later
    // statement.
    if (m_calls.load() > 0)
        m_cancel = true;
}

void Session::Close()
{
    // Unregistering and detaching happen even when m_db is already null. A second Close, such as
    // the one from the destructor, is therefore harmless.
    UnregisterSession(*this);
    DetachCursors();
    if (!m_db)
        return;
    if (sqlite3_get_autocommit(m_db) == 0)
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(m_db);
    m_db = nullptr;
}

bool Session::IsOpen() const { return m_db != nullptr; }

bool Session::CanAccess(const std::string& owner) const
{
    // SYS and PUBLIC objects are open to everyone; DBA sessions reach every owner.
    return m_dba || owner == m_user || owner == "SYS" || owner == "PUBLIC";
}

std::optional<ObjectInfo> Session::TryResolveObject(const std::string& owner, const std::string& name)
{
    auto find = [this](const std::string& who, const std::string& what) -> std::optional<ObjectInfo> {
        if (auto found = m_catalog.Find(who, what))
            return found;
        // The dictionary views: SYS's, and reached by their bare names as if through
        // PUBLIC synonyms. The DBA_ views exist only for users with DBA rights.
        if (who == "SYS" || who == "PUBLIC")
            if (const DictionaryView* view = FindDictionaryView(what))
                if (!view->dbaOnly || m_dba)
                    return DictionaryObject(*view);
        return std::nullopt;
    };
    std::optional<ObjectInfo> o = find(owner, name);
    // Each synonym is replaced by its target. A chain of up to 11 synonyms resolves; if the
    // twelfth object is still a synonym, ORA-01775 is raised. A synonym whose target row is
    // missing yields no object.
    for (int hops = 0; o && o->type == "SYNONYM"; ++hops) {
        if (hops > 10)
            Fail(1775);
        auto target = m_catalog.SynonymTarget(o->id);
        if (!target)
            return std::nullopt;
        o = find(target->first, target->second);
    }
    return o;
}

ObjectInfo Session::ResolveObject(const ast::NameChain& chain, std::size_t pos)
{
    Require(m_db);
    std::optional<ObjectInfo> o;
    // A bare name tries the current schema first and then PUBLIC. Two names mean owner.name.
    // Longer chains find nothing and end in ORA-00942.
    if (chain.size() == 1) {
        o = TryResolveObject(m_schema, chain[0].text);
        if (!o)
            o = TryResolveObject("PUBLIC", chain[0].text);
    } else if (chain.size() == 2) {
        o = TryResolveObject(chain[0].text, chain[1].text);
    }
    // Access is checked on the owner of the object finally reached, not on the synonym. An object
    // out of reach reports the same error as a missing one.
    if (!o || !CanAccess(o->owner))
        Fail(942, std::string(), static_cast<long>(pos));
    return *o;
}

std::int64_t Session::RefreshCatalogVersion()
{
    // The version is read before the lock is taken, because m_stateMutex is never held across a
    // SQLite call.
    const std::int64_t v = m_catalog.Version();
    std::lock_guard<std::mutex> lock(m_stateMutex);
    if (v != m_catalogVersion) {
        // Only the columns and sequence caches depend on the catalog; CURRVAL values survive a
        // change.
        m_columns.clear();
        m_sequences.clear();
        m_catalogVersion = v;
    }
    return v;
}

std::vector<ColumnDef> Session::ColumnsOf(std::int64_t objectId)
{
    // Dictionary views carry a fixed column list and are never cached.
    if (const DictionaryView* view = DictionaryViewById(objectId))
        return view->columns;
    {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        auto it = m_columns.find(objectId);
        if (it != m_columns.end())
            return it->second;
    }
    // The catalog is read with the lock released. Two threads may both miss and both store the
    // same columns, and the later store simply overwrites.
    std::vector<ColumnDef> columns = m_catalog.Columns(objectId);
    std::lock_guard<std::mutex> lock(m_stateMutex);
    m_columns[objectId] = columns;
    return columns;
}

SequenceDef Session::SequenceOf(std::int64_t objectId)
{
    {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        auto it = m_sequences.find(objectId);
        if (it != m_sequences.end())
            return it->second;
    }
    // Sequence rows are cached per object id until RefreshCatalogVersion sees the catalog move. No
    // matching row means ORA-02289.
    SqliteStmt s(Require(m_db), "SELECT o.owner, o.object_name, q.min_value, q.max_value, q.increment_by, q.cycle_flag, "
                                "q.cache_size, q.start_with FROM ldb_sequences q JOIN ldb_objects o "
                                "ON o.object_id = q.object_id WHERE q.object_id = ?1");
    s.Bind(1, objectId);
    if (!s.Step())
        Fail(2289);
    SequenceDef d;
    d.id = objectId;
    d.owner = s.Text(0);
    d.name = s.Text(1);
    // The bounds and start are stored as text and parsed with stoll, which throws a standard
    // exception on text that is not a number.
    d.minValue = std::stoll(s.Text(2));
    d.maxValue = std::stoll(s.Text(3));
    d.increment = s.Int(4);
    d.cycle = s.Text(5) == "Y";
    d.cache = s.Int(6);
    d.start = std::stoll(s.Text(7));
    std::lock_guard<std::mutex> lock(m_stateMutex);
    m_sequences[objectId] = d;
    return d;
}

std::int64_t Session::NextVal(std::int64_t objectId)
{
    // The value comes from the database-wide store shared by all sessions. Only this session
    // records it as its CURRVAL.
    const std::int64_t v = m_database->Sequences().NextValue(SequenceOf(objectId));
    std::lock_guard<std::mutex> lock(m_stateMutex);
    m_currval[objectId] = v;
    return v;
}

std::int64_t Session::CurrVal(std::int64_t objectId)
{
    {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        auto it = m_currval.find(objectId);
        if (it != m_currval.end())
            return it->second;
    }
    // The definition is loaded only to name the sequence in ORA-08002. A dropped sequence raises
    // ORA-02289 from SequenceOf instead.
    const SequenceDef d = SequenceOf(objectId);
    Fail(8002, d.owner + "." + d.name);
}

}  // namespace localdb
