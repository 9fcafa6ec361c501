// One session on a local database: its own SQLite connection (so its own transaction),
// its user and schema, NLS settings, DBMS_OUTPUT buffer and CURRVAL values. Oracle's
// transaction rules are kept here: data changes open a transaction (BEGIN IMMEDIATE,
// which takes the database's write lock or fails with ORA-00054 at once) that COMMIT or
// ROLLBACK ends; DDL commits first.
#pragma once
#include "db/driver/DriverTypes.h"
#include "platform/localdb/Catalog.h"
#include "platform/localdb/Database.h"
#include "platform/localdb/SequenceStore.h"
#include "platform/localdb/ServerOutput.h"
#include "platform/localdb/SqlAst.h"
#include <sqlite3.h>
#include <map>
#include <memory>
#include <atomic>
#include <functional>
#include <mutex>
#include <set>
#include <string>

namespace localdb {

struct NlsSettings {
    std::string dateFormat = "DD-MON-RR";
    std::string timestampFormat = "DD-MON-RR HH.MI.SSXFF AM";
    std::string timestampTzFormat = "DD-MON-RR HH.MI.SSXFF AM TZR";
};

// A result set that reads from a live SQLite statement; the session asks it to keep its
// remaining rows in memory before a rollback or DDL would cut it off. Detach is called
// with the session's cursor list locked and must not register or unregister.
class OpenCursor {
public:
    virtual ~OpenCursor() = default;
    virtual void Detach() = 0;
};

class Session {
public:
    // Checks the password: ORA-01017 for an unknown user or wrong password, ORA-28000
    // locked, ORA-28001 expired, ORA-01031 for SYSDBA/SYSOPER without DBA rights.
    static std::unique_ptr<Session> Logon(const std::shared_ptr<Database>& db, const std::string& user,
                                          const std::string& password, dbdriver::SessionMode mode);
    // A session of `user` without a password, for the database's own work.
    static std::unique_ptr<Session> Internal(const std::shared_ptr<Database>& db, const std::string& user);
    // Checks the old password (also when expired) and stores the new one.
    static void ChangePassword(const std::shared_ptr<Database>& db, const std::string& user,
                               const std::string& oldPassword, const std::string& newPassword);
    // User names as the server folds them: upper case unless written in double quotes.
    static std::string FoldName(const std::string& name);

    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    sqlite3* Db() const { return m_db; }
    Database& GetDatabase() const { return *m_database; }
    Catalog& GetCatalog() { return m_catalog; }
    const std::string& User() const { return m_user; }
    std::int64_t UserId() const { return m_userId; }
    const std::string& Schema() const { return m_schema; }
    void SetSchema(const std::string& schema) { m_schema = schema; }
    bool IsDba() const { return m_dba; }
    NlsSettings Nls() const;
    void SetNls(const NlsSettings& nls);
    ServerOutput& Output() { return m_output; }

    // Transactions.
    void BeginWrite();
    void Commit();
    void Rollback();
    void Savepoint(const std::string& name);
    void RollbackToSavepoint(const std::string& name);
    bool InTransaction() const;

    void AddCursor(OpenCursor* cursor);
    void RemoveCursor(OpenCursor* cursor);
    // Buffers every open cursor (before ROLLBACK and DDL).
    void DetachCursors();

    // Break: stops what runs on the connection with ORA-01013; does nothing when nothing
    // runs. Any thread; safe after Close. (Not sqlite3_interrupt: an open result set
    // counts as running there, so a later statement would be stopped instead.)
    void Interrupt();
    // Marks a call that Interrupt may stop, for its lifetime.
    class Call {
    public:
        explicit Call(Session& s);
        ~Call();
        Call(const Call&) = delete;
        Call& operator=(const Call&) = delete;

    private:
        Session& m_session;
    };
    void Close();
    bool IsOpen() const;

    // Names. A chain [owner.]name resolves to the session schema's object, then to a
    // PUBLIC synonym, following synonyms; ORA-00942 when there is none or it is out of
    // the user's reach.
    ObjectInfo ResolveObject(const ast::NameChain& chain, std::size_t pos);
    std::optional<ObjectInfo> TryResolveObject(const std::string& owner, const std::string& name);
    bool CanAccess(const std::string& owner) const;
    std::vector<ColumnDef> ColumnsOf(std::int64_t objectId);
    // Reads the catalog version; drops cached columns when it moved.
    std::int64_t RefreshCatalogVersion();
    std::int64_t CatalogVersion() const { return m_catalogVersion; }

    // Sequences.
    SequenceDef SequenceOf(std::int64_t objectId);
    std::int64_t NextVal(std::int64_t objectId);
    std::int64_t CurrVal(std::int64_t objectId);

    // ROWNUM counters of running statements, keyed by numbers the translator draws.
    int NewCounterKey();
    void ResetCounter(int key);
    void DropCounter(int key);
    std::int64_t CounterValue(int key);
    // Advances the counter when accept(next value) holds; returns whether it did.
    bool AdvanceCounter(int key, const std::function<bool(std::int64_t)>& accept);

private:
    Session(std::shared_ptr<Database> db, sqlite3* conn, const UserInfo& user);

    // Threads: one thread runs statements while another may read rows of an earlier
    // query (its SQL functions reach back here). The state below is guarded by
    // m_stateMutex, never held across a SQLite call; the open cursors by m_cursorMutex.

    std::shared_ptr<Database> m_database;
    sqlite3* m_db;
    std::atomic<int> m_calls{0};
    std::atomic<bool> m_cancel{false};
    Catalog m_catalog;
    std::string m_user;
    std::int64_t m_userId = 0;
    std::string m_schema;
    bool m_dba = false;
    mutable std::mutex m_stateMutex;
    NlsSettings m_nls;
    ServerOutput m_output;
    std::mutex m_cursorMutex;
    std::set<OpenCursor*> m_cursors;
    std::int64_t m_catalogVersion = -1;
    std::map<std::int64_t, std::vector<ColumnDef>> m_columns;
    std::map<std::int64_t, SequenceDef> m_sequences;
    std::map<std::int64_t, std::int64_t> m_currval;
    std::map<int, std::int64_t> m_counters;
    int m_lastCounter = 0;
};

}  // namespace localdb
