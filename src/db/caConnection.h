// One logged-on Oracle session: its busy guard, direct statements on its shared statement,
// transactions, break, server output, the connection check and reconnect.
#pragma once
#include "db/caDbException.h"
#include "db/caDictionaryBase.h"
#include "db/caOutBindValue.h"
#include "db/caValue.h"
#include <wx/datetime.h>
#include <wx/thread.h>
#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace dbdriver {
class Backend;
class Connection;
class Statement;
}  // namespace dbdriver

class caConnection {
public:
    using exception = caDbException;
    // A login without an alias: host, port, "SID" or "SERVICE_NAME", and its value.
    using DirectLogin = std::array<wxString, 4>;

    // Logs on at once; throws caConnection::exception. An empty alias logs on through the
    // direct list. mode: 0 default, 1 SYSDBA, 2 SYSOPER. An expired password (ORA-28001)
    // asks for a new one with the change-password dialog, on the GUI thread only.
    caConnection(const wxString& alias, const wxString& user, const wxString& password, int mode,
                 DirectLogin direct, int fetchSize);
    // A second, independent session on the same database as the same user, with the
    // source's display name and its own guard and dictionary.
    caConnection(const caConnection& source);
    caConnection& operator=(const caConnection&) = delete;
    virtual ~caConnection();

    // Ends the session. Queries still alive keep their rows readable until destroyed.
    void disconnect();
    // Releases every backend and client library (program exit).
    static void CleanupClient();
    // Logs on again with the stored login; busy session: the busy exception.
    void reconnect();

    wxString GetUser() const { return m_user; }
    wxString GetPassword() const;
    // After a password change, so that a later reconnect or clone logs on with the new one.
    void SetPassword(const wxString& password);
    wxString GetDatabase() const { return m_database; }
    // The alias, or "//host:port/value" for a direct login.
    wxString GetConnectText() const { return m_connectText; }
    int GetMode() const { return m_mode; }
    int GetFetchSize() const { return m_fetchSize; }
    void SetFetchSize(int rows) { m_fetchSize = rows; }
    wxString GetDisplayName() const { return m_displayName; }
    int GetClientVersion() const { return m_clientVersion; }
    // Major + minor / 10 (10.2), and the version text cut from the server's banner.
    double GetServerVersion() const { return m_serverVersion; }
    wxString GetServerVersionText() const;
    bool IsServerOutputOn() const { return m_serverOutput; }
    bool IsDbaViews() const { return m_dbaViews; }
    void SetDbaViews(bool on) { m_dbaViews = on; }
    wxDateTime GetLastUsed() const;
    void SetLastUsed(const wxDateTime& when);

    // Runs one statement that returns no rows on the shared statement. Bind values, when
    // given, go to the bind declarations of the text (as caQuery binds them).
    void execute(const wxString& sql, const std::vector<caValue>& binds = {});
    // Prepares the text on the shared statement, for a caller that binds through
    // GetStatement and then runs executeStmt.
    void parse(const wxString& sql);
    void executeStmt();
    // Binds the OUT and IN/OUT parameters (as ":o_" and the name) on the statement that
    // parse prepared, executes it and fills each record's value or cursor.
    void execute(std::vector<caOutBindValue>& outBinds);
    // The shared statement, for binding between parse and executeStmt. Not for keeping.
    dbdriver::Statement& GetStatement();
    // Sets the session's NLS_DATE_FORMAT to the user's date format.
    void ChangeNlsDateFormat();

    // Busy session: the busy exception, nothing is committed or rolled back.
    void commit();
    void rollback();
    // Interrupts the call running on the session; any thread, never throws.
    void breakExecution();
    // Probes the session and, when it is lost, logs on again; false when that failed (the
    // thread's last driver error says why). On the GUI thread the user is told; on a
    // worker the caller reports the error. Busy session: the busy exception.
    bool checkConnection();

    // DBMS_OUTPUT on or off; a busy session keeps its state.
    void SetServerOutput(bool on);
    // Sends the pending DBMS_OUTPUT lines to the Output page named by the display name;
    // a busy session sends them later.
    void FlushServerOutput();

    // The session's schema dictionary, made with the session by the installed factory.
    caDictionaryBase& GetDictionary() { return *m_dictionary; }
    static void SetDictionaryFactory(caDictionaryFactory factory);

    // Minutes of idleness after which the next statement first probes the session.
    static int GetIdleLimit();
    static void SetIdleLimit(int minutes);
    // True when more than the limit has passed since lastUsed (milliseconds).
    static bool IsIdleTooLong(wxLongLong now, wxLongLong lastUsed, int limitMinutes);
    // How many sessions were opened so far (clones not counted).
    static int GetSessionCounter();

private:
    friend class caQuery;

    struct Handles {
        std::shared_ptr<dbdriver::Connection> connection;
        std::shared_ptr<dbdriver::Statement> statement;
    };

    // The busy guard held for one operation. The throwing form fails with the busy
    // exception (carrying sql); the nothrow form may not get it (Held).
    class Guard {
    public:
        Guard(caConnection& session, const wxString& sql);
        Guard(caConnection& session, std::nothrow_t);
        ~Guard();
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;
        bool Held() const { return m_held; }

    private:
        caConnection& m_session;
        bool m_held = false;
    };

    wxSemaphore m_guard{1, 0};
    std::unique_ptr<caDictionaryBase> m_dictionary;
    mutable std::mutex m_handleMutex;  // the handles and the texts a logon changes
    Handles m_handles;
    std::atomic<bool> m_serverOutput{false};
    std::atomic<bool> m_dbaViews{false};
    wxString m_user;
    wxString m_password;
    wxString m_database;
    wxString m_connectText;
    int m_mode = 0;
    wxString m_displayName;
    wxString m_serverVersionText;
    std::atomic<int> m_serverMajor{0};
    std::atomic<int> m_serverMinor{0};
    std::atomic<double> m_serverVersion{0};
    std::atomic<int> m_clientVersion{0};
    std::atomic<int> m_fetchSize{0};
    std::atomic<long long> m_lastUsed{0};

    dbdriver::Backend& GetBackend() const;
    void InitializeDriver();
    void logon();
    std::unique_ptr<dbdriver::Connection> RenewExpiredPassword(dbdriver::Backend& backend);
    void ApplyNlsDateFormat(dbdriver::Statement& statement);
    // Drops the current handles and logs on again.
    void Relogon();
    bool CheckConnectionLocked();
    // Before a statement: a session without a handle, or idle past the limit, is probed
    // (and logged on again); failure throws the last driver error.
    void EnsureAlive();
    void EndTransaction(void (dbdriver::Connection::*end)());
    Handles CurrentHandles() const;
    // The current handles; ORA-03114 when the session has none.
    Handles LiveHandles() const;
    void Touch();
};

// The session selected in the main window, or null.
caConnection* GetActiveConnection();
// Installed by the main window; null removes it.
void SetActiveConnectionProvider(std::function<caConnection*()> provider);
