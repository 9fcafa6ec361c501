/*
 * Keeps one database session over a dbdriver backend. logon connects, makes a shared statement and
 * publishes both, together with the server version, as a Handles pair under m_handleMutex; readers
 * take copies, so a concurrent disconnect cannot free what they hold. Statement work takes Guard,
 * a non-blocking semaphore that throws when another call holds the session, and often also
 * EnsureAlive, which checks and logs on again after an idle spell. Program-wide settings and hooks
 * live in atomics and in globals behind g_hooksMutex.
 */
#include "db/caConnection.h"
#include "app/services/caOptions.h"
#include "db/caDbTrace.h"
#include "db/caDriverCall.h"
#include "db/caDriverHandles.h"
#include "db/caPasswordDlg.h"
#include "db/caQuery.h"
#include "db/driver/BackendRegistry.h"
#include "app/services/OutputMessages.h"
#include "app/services/TimeStamp.h"
#include <wx/app.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/time.h>
#include <regex>

using dbdriver::DataType;
using dbdriver::Datum;
using dbdriver::DriverError;

namespace {

// Numbers each session made by the main constructor; copies keep the number of their source.
std::atomic<int> g_sessionCounter{0};
// The number of minutes a session may sit unused before EnsureAlive checks it; any thread may read
// or change it.
std::atomic<int> g_idleLimitMinutes{15};

std::mutex g_hooksMutex;
caDictionaryFactory g_dictionaryFactory;
std::function<caConnection*()> g_activeConnection;

std::unique_ptr<caDictionaryBase> MakeDictionary()
{
    std::lock_guard<std::mutex> lock(g_hooksMutex);
    // Without a factory, every session gets a plain caDictionaryBase.
    return g_dictionaryFactory ? g_dictionaryFactory() : std::make_unique<caDictionaryBase>();
}

wxString WithoutCarriageReturns(const wxString& sql)
{
    wxString text = sql;
    text.Replace("\r", wxString());
    return text;
}

// A text literal of SQL: quoted, its quotes doubled.
wxString SqlLiteral(const wxString& text)
{
    wxString doubled = text;
    // A text of it's becomes 'it''s'.
    doubled.Replace("'", "''");
    return "'" + doubled + "'";
}

// What an OUT parameter of the PL/SQL runner is bound as, by its type code.
struct OutBindKind {
    bool bound = true;
    bool cursor = false;
    Datum value;
    int maxChars = 0;
};

OutBindKind OutBindKindOf(const caOutBindValue& p)
{
    OutBindKind k;
    switch (p.type) {
    case caOutBindValue::kVarchar2:
    case caOutBindValue::kVarchar:
    case caOutBindValue::kChar:
    case caOutBindValue::kNVarchar2:
        k.value = Datum::Null(DataType::Text);
        // A length under 1 falls back to 1999 characters; otherwise the declared length caps the
        // returned text.
        k.maxChars = p.length < 1 ? 1999 : p.length;
        break;
    case caOutBindValue::kDate: k.value = Datum::Null(DataType::Date); break;
    // PL/SQL tables are not bound at all, and their value is left untouched.
    case caOutBindValue::kPlsqlTable: k.bound = false; break;
    case caOutBindValue::kRefCursor: k.cursor = true; break;
    case caOutBindValue::kTimestamp: k.value = Datum::Null(DataType::Timestamp, dbdriver::PlainTimestamp); break;
    case caOutBindValue::kTimestampTz: k.value = Datum::Null(DataType::Timestamp, dbdriver::TimestampTz); break;
    case caOutBindValue::kTimestampLtz: k.value = Datum::Null(DataType::Timestamp, dbdriver::TimestampLtz); break;
    default: k.value = Datum::Null(DataType::Number); break;  // NUMBER and every other code
    }
    return k;
}

}  // namespace

// ---- busy guard --------------------------------------------------------------------------

caConnection::Guard::Guard(caConnection& session, const wxString& sql) : m_session(session)
{
    // TryWait never blocks, so a session in use fails the caller at once instead of making it
    // queue.
    switch (session.m_guard.TryWait()) {
    case wxSEMA_NO_ERROR: m_held = true; return;
    case wxSEMA_BUSY: throw MakeBusyException(sql);
    case wxSEMA_INVALID: throw caDbException("Invalid Semophore", -1);
    default: throw caDbException("Misc Semophore error", -1);
    }
}

caConnection::Guard::Guard(caConnection& session, std::nothrow_t) : m_session(session)
{
    // This quiet form only records whether it got the session; callers test Held and skip their
    // work.
    m_held = session.m_guard.TryWait() == wxSEMA_NO_ERROR;
}

caConnection::Guard::~Guard()
{
    // Only a held guard posts, so a failed attempt never raises the count.
    if (m_held)
        m_session.m_guard.Post();
}

// ---- construction ------------------------------------------------------------------------

caConnection::caConnection(const wxString& alias, const wxString& user, const wxString& password, int mode,
                           DirectLogin direct, int fetchSize)
    : m_dictionary(MakeDictionary()), m_user(user), m_password(password), m_database(alias),
      m_connectText(alias), m_mode(mode), m_fetchSize(fetchSize)
{
    const wxString& host = direct[0];
    const wxString& port = direct[1];
    const wxString& keyword = direct[2];
    const wxString& value = direct[3];
    // An empty alias means a direct login: a connect descriptor is built from the host, the port
    // and the service keyword and value. Host "db", port "1521" and value "X" show as
    // "//db:1521/X".
    if (m_database.empty()) {
        m_database = wxString::Format("(DESCRIPTION=(ADDRESS=(PROTOCOL=TCP)(HOST=%s)(PORT=%s))(CONNECT_DATA=(%s=%s)))",
                                      host, port, keyword, value);
        m_connectText = "//" + host + ":" + port + "/" + value;
    }
    // The driver is initialised before the first logon, and a failure throws before the counter is
    // touched.
    InitializeDriver();
    logon();
    // Counted only after logon succeeds, since logon throws otherwise.
    const int number = ++g_sessionCounter;
    // Direct logins show as user@value:host(n), aliased ones as user@alias(n).
    m_displayName = alias.empty() ? wxString::Format("%s@%s:%s(%i)", user, value, host, number)
                                  : wxString::Format("%s@%s(%i)", user, alias, number);
}

caConnection::caConnection(const caConnection& source)
    : m_dictionary(MakeDictionary()), m_user(source.m_user), m_password(source.GetPassword()),
      m_database(source.m_database), m_connectText(source.m_connectText), m_mode(source.m_mode),
      m_displayName(source.m_displayName), m_fetchSize(source.GetFetchSize())
{
    // A copy opens its own connection with the source's credentials and skips InitializeDriver.
    logon();
}

caConnection::~caConnection() = default;

dbdriver::Backend& caConnection::GetBackend() const
{
    return DriverCall([&]() -> dbdriver::Backend& { return dbdriver::BackendFor(m_database); });
}

void caConnection::InitializeDriver()
{
    try {
        dbdriver::BackendFor(m_database).Initialize(caOptions::GetOciLibraryDir());
    } catch (const DriverError& e) {
        dbdriver::SetLastError(e);
        // The driver's error is stored as the last error before the generic message is thrown, so
        // it can still be read afterwards.
        throw caDbException(dbdriver::kInitializeFailedMessage, -1);
    }
}

void caConnection::logon()
{
    dbdriver::Backend& backend = GetBackend();
    std::unique_ptr<dbdriver::Connection> made;
    try {
        made = backend.Connect({m_database, m_user, GetPassword(), static_cast<dbdriver::SessionMode>(m_mode)});
    } catch (const DriverError& e) {
        dbdriver::SetLastError(e);
        // Only an expired password is recovered from; any other logon error is thrown as recorded.
        if (e.Code() != dbdriver::kPasswordExpired)
            ThrowLastOciError();
        made = RenewExpiredPassword(backend);
    }
    Handles h;
    h.connection = std::shared_ptr<dbdriver::Connection>(std::move(made));
    // The statement is shared together with its connection. Both stay in a local Handles until
    // every server query below has succeeded.
    h.statement = ShareWithParent(DriverCall([&] { return h.connection->CreateStatement(); }), h.connection);

    const wxString banner = DriverCall([&] { return h.connection->ServerBanner(); });
    const int major = DriverCall([&] { return h.connection->ServerMajorVersion(); });
    const int minor = DriverCall([&] { return h.connection->ServerMinorVersion(); });
    const int client = backend.ClientVersion();
    DbTrace(banner);
    DbTrace(wxString::Format("Client version : %i", client));

    // Matches the first dotted number in the banner, such as "19.3.0.0.0", and leaves the text
    // empty when none appears.
    static const std::wregex versionPattern(LR"([0-9]+\.[0-9.]+[0-9])");
    const std::wstring bannerText = banner.ToStdWstring();
    std::wsmatch match;
    {
        // The version fields and the handles are published under one lock, so readers never see a
        // new connection paired with an old version.
        std::lock_guard<std::mutex> lock(m_handleMutex);
        m_serverVersionText = std::regex_search(bannerText, match, versionPattern) ? wxString(match.str(0)) : wxString();
        m_serverMajor = major;
        m_serverMinor = minor;
        // Major 12 and minor 2 give 12.2.
        m_serverVersion = major + minor / 10.0;
        m_clientVersion = client;
        m_handles = h;
    }
    // The date format is set on every new session, since it is a session setting.
    ApplyNlsDateFormat(*h.statement);
    Touch();
}

std::unique_ptr<dbdriver::Connection> caConnection::RenewExpiredPassword(dbdriver::Backend& backend)
{
    // The expiry is saved so that a cancelled dialog can restore it as the last error before
    // throwing.
    const DriverError expired = dbdriver::GetLastError();
    // A worker cannot ask the user: it reports the expiry instead.
    if (!wxIsMainThread())
        ThrowLastOciError();
    const wxString oldPassword = GetPassword();
    wxString newPassword;
    {
        caPasswordDlg dialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, wxID_ANY, _("You password has expired"),
                             oldPassword);
        if (dialog.ShowModal() != wxID_OK) {
            dbdriver::SetLastError(expired);
            ThrowLastOciError();
        }
        newPassword = dialog.GetNewPassword();
    }
    // The password is changed on the server before it is stored, so a failed change keeps the old
    // password.
    DriverCall([&] { backend.ChangePassword(m_database, m_user, oldPassword, newPassword); });
    {
        std::lock_guard<std::mutex> lock(m_handleMutex);
        m_password = newPassword;
    }
    // The second connect uses the new password, and its failure propagates to logon's caller.
    return DriverCall([&] {
        return backend.Connect({m_database, m_user, newPassword, static_cast<dbdriver::SessionMode>(m_mode)});
    });
}

void caConnection::ApplyNlsDateFormat(dbdriver::Statement& statement)
{
    const wxString sql = "ALTER SESSION SET NLS_DATE_FORMAT = " + SqlLiteral(caOptions::GetNlsDateFormat());
    DriverCall([&] { statement.ExecuteDirect(sql); });
}

void caConnection::disconnect()
{
    // Handles are swapped out under the lock, so other threads see none from here on; the driver
    // calls then run outside the lock.
    Handles old;
    {
        std::lock_guard<std::mutex> lock(m_handleMutex);
        std::swap(old, m_handles);
    }
    // The statement is dropped before the connection's holders are counted.
    old.statement.reset();
    // Queries still holding the connection end it when they go.
    if (old.connection && old.connection.use_count() == 1 && old.connection->IsConnected())
        old.connection->Close();
}

void caConnection::CleanupClient() { dbdriver::ShutdownBackends(); }

void caConnection::Relogon()
{
    {
        std::lock_guard<std::mutex> lock(m_handleMutex);
        // Clearing first means that a failed logon leaves the session without handles, so
        // LiveHandles reports it as not connected.
        m_handles = Handles();
    }
    logon();
}

void caConnection::reconnect()
{
    // The guard keeps a reconnect from swapping the handles under a running statement; when the
    // session is busy it throws.
    Guard guard(*this, wxString());
    Relogon();
}

// ---- accessors ---------------------------------------------------------------------------

void caConnection::SetPassword(const wxString& password)
{
    std::lock_guard<std::mutex> lock(m_handleMutex);
    m_password = password;
}

wxString caConnection::GetPassword() const
{
    std::lock_guard<std::mutex> lock(m_handleMutex);
    return m_password;
}

wxString caConnection::GetServerVersionText() const
{
    std::lock_guard<std::mutex> lock(m_handleMutex);
    return m_serverVersionText;
}

wxDateTime caConnection::GetLastUsed() const { return wxDateTime(wxLongLong(m_lastUsed.load())); }

void caConnection::SetLastUsed(const wxDateTime& when) { m_lastUsed = when.GetValue().GetValue(); }

// Milliseconds in UTC, compared against the idle limit by EnsureAlive.
void caConnection::Touch() { m_lastUsed = wxGetUTCTimeMillis().GetValue(); }

caConnection::Handles caConnection::CurrentHandles() const
{
    std::lock_guard<std::mutex> lock(m_handleMutex);
    return m_handles;
}

caConnection::Handles caConnection::LiveHandles() const
{
    // Returns copies of the shared pointers, so the objects stay alive for the caller even if
    // another thread disconnects.
    Handles h = CurrentHandles();
    if (!h.connection || !h.statement)
        ThrowDbError(3114, dbdriver::OraMessage(3114, "not connected to ORACLE"));
    return h;
}

dbdriver::Statement& caConnection::GetStatement() { return *LiveHandles().statement; }

// ---- statements on the shared statement --------------------------------------------------

void caConnection::execute(const wxString& sql, const std::vector<caValue>& binds)
{
    const wxString text = WithoutCarriageReturns(sql);
    DbTrace("caConnection::execute with params");
    DbTrace(wxString::Format("SQL=%s", MaskPasswords(text)));
    // Statements with binds are handed to a caQuery that is built on this session and dropped at
    // once; the guarded path below runs only unbound text.
    if (!binds.empty()) {
        caQuery query(this, text, binds);
    } else {
        Guard guard(*this, text);
        // Checked inside the guard, so a reconnect it may make cannot clash with another call.
        EnsureAlive();
        const Handles h = LiveHandles();
        DriverCall([&] {
            h.statement->Prepare(text);
            h.statement->Execute();
        });
    }
    DbTrace("caConnection::execute with params succefully");
    Touch();
}

void caConnection::parse(const wxString& sql)
{
    DbTrace(wxString::Format("caConnection::parse(%s)", MaskPasswords(sql)));
    Guard guard(*this, sql);
    const Handles h = LiveHandles();
    // parse and executeStmt work on the one shared statement, and executeStmt runs whatever was
    // prepared last.
    DriverCall([&] { h.statement->Prepare(sql); });
    DbTrace("caConnection::parse: succefully");
}

void caConnection::executeStmt()
{
    DbTrace("caConnection::executeStmt");
    Guard guard(*this, wxString());
    const Handles h = LiveHandles();
    DriverCall([&] { h.statement->Execute(); });
    DbTrace("caConnection::executeStmt succefully");
}

void caConnection::execute(std::vector<caOutBindValue>& outBinds)
{
    DbTrace("caConnection::execute with out_bind");
    Guard guard(*this, wxString());
    EnsureAlive();
    const Handles h = LiveHandles();
    dbdriver::Statement& statement = *h.statement;
    // The declarations that hand a value back, with how each is bound and its bind name.
    const auto eachOut = [&outBinds](const auto& visit) {
        // Visits every parameter whose mode is not exactly "IN", in list order, binding each as
        // ":o_" plus its name, so "R" becomes ":o_R".
        for (caOutBindValue& p : outBinds)
            if (p.mode != "IN")
                visit(p, OutBindKindOf(p), ":o_" + p.name);
    };
    // The same visitor makes every bind before the execute and reads every result after it, so
    // names and kinds always agree.
    eachOut([&](caOutBindValue&, const OutBindKind& kind, const wxString& name) {
        if (kind.cursor)
            DriverCall([&] { statement.BindCursor(name); });
        else if (kind.bound)
            DriverCall([&] { statement.Bind(name, kind.value, dbdriver::BindDirection::Out, kind.maxChars); });
    });
    DriverCall([&] { statement.Execute(); });
    eachOut([&](caOutBindValue& p, const OutBindKind& kind, const wxString& name) {
        // The cursor is shared with the statement that produced it.
        if (kind.cursor)
            p.cursor = ShareWithParent(DriverCall([&] { return statement.TakeBoundCursor(name); }), h.statement);
        else if (kind.bound)
            p.value = DriverCall([&] { return statement.GetBindValue(name); });
    });
    Touch();
    DbTrace("caConnection::execute with out_bind succefully..");
}

void caConnection::ChangeNlsDateFormat()
{
    Guard guard(*this, wxString());
    ApplyNlsDateFormat(*LiveHandles().statement);
}

// ---- transactions and control ------------------------------------------------------------

void caConnection::commit() { EndTransaction(&dbdriver::Connection::Commit); }

void caConnection::rollback() { EndTransaction(&dbdriver::Connection::Rollback); }

// commit and rollback share this guarded call, which picks the connection method through a member
// pointer.
void caConnection::EndTransaction(void (dbdriver::Connection::*end)())
{
    Guard guard(*this, wxString());
    const Handles h = LiveHandles();
    DriverCall([&] { (h.connection.get()->*end)(); });
}

void caConnection::breakExecution()
{
    // Takes no guard, because the statement to interrupt holds it and taking it would throw busy.
    const Handles h = CurrentHandles();
    if (h.connection)
        h.connection->Break();
}

bool caConnection::checkConnection()
{
    Guard guard(*this, wxString());
    return CheckConnectionLocked();
}

bool caConnection::CheckConnectionLocked()
{
    // Called with the guard already held, by checkConnection and by EnsureAlive inside guarded
    // calls; Relogon below replaces the handles.
    const Handles h = CurrentHandles();
    // Servers from major version 10 on are pinged; older ones run a query on DUAL.
    const bool ping = m_serverMajor >= 10;
    wxString error;
    try {
        if (!h.connection)
            dbdriver::Raise(DriverError(3114, dbdriver::OraMessage(3114, "not connected to ORACLE")));
        if (ping) {
            h.connection->Ping();
        } else {
            std::unique_ptr<dbdriver::Statement> probe = h.connection->CreateStatement();
            probe->Prepare("SELECT * FROM DUAL");
            probe->Execute();
        }
        return true;
    } catch (const DriverError& e) {
        dbdriver::SetLastError(e);
        error = e.Message();
    }

    // Workers never show windows: their caller reports the error of a failed logon.
    const bool gui = wxIsMainThread() && wxTheApp;
    if (gui) {
        const wxString text = ping ? _("Not connected to %s ? Reconnect..\n\n%s") : _("Not connected to %s, Reconnect..\n\n%s");
        wxMessageBox(wxString::Format(text, m_displayName, error), ping ? _("Confirmation") : _("Information"),
                     wxOK | wxICON_INFORMATION);
    }
    // The relog is tried even with no window to show. On failure, only the main thread writes the
    // error to the output, and workers just get false.
    try {
        Relogon();
        return true;
    } catch (const caDbException& e) {
        if (gui)
            Output::AddMessage(Output::Error, TimeStamped(e), m_displayName);
        return false;
    }
}

void caConnection::EnsureAlive()
{
    const bool connected = static_cast<bool>(CurrentHandles().connection);
    // A session that has handles and was used within the limit is used as it stands; any other
    // session is checked first.
    if (connected && !IsIdleTooLong(wxGetUTCTimeMillis(), m_lastUsed.load(), GetIdleLimit()))
        return;
    // CheckConnectionLocked already logs on again, so false means that attempt failed too, and its
    // error is thrown.
    if (!CheckConnectionLocked())
        ThrowLastOciError();
    Touch();
}

// ---- server output -----------------------------------------------------------------------

void caConnection::SetServerOutput(bool on)
{
    // Skipped without notice when another call holds the session.
    Guard guard(*this, std::nothrow);
    if (!guard.Held())
        return;
    const Handles h = LiveHandles();
    const bool before102 = m_serverMajor < 10 || (m_serverMajor == 10 && m_serverMinor < 2);
    // Lines may be up to 255 characters long on servers before 10.2 and up to 32767 on later ones.
    DriverCall([&] {
        if (on)
            h.connection->EnableServerOutput(caOptions::GetInt(OptionId::DbmsOutputBuffer), 10, before102 ? 255 : 32767);
        else
            h.connection->DisableServerOutput();
    });
    // Recorded only after the driver call has returned.
    m_serverOutput = on;
}

void caConnection::FlushServerOutput()
{
    Guard guard(*this, std::nothrow);
    if (!guard.Held())
        return;
    const Handles h = LiveHandles();
    wxString line;
    // Reads until the driver reports no more lines, sending each to the output under this
    // session's name.
    while (DriverCall([&] { return h.connection->NextServerOutputLine(line); }))
        Output::AddMessage(Output::ServerOutput, line, m_displayName);
}

// ---- program-wide ------------------------------------------------------------------------

void caConnection::SetDictionaryFactory(caDictionaryFactory factory)
{
    std::lock_guard<std::mutex> lock(g_hooksMutex);
    g_dictionaryFactory = std::move(factory);
}

int caConnection::GetIdleLimit() { return g_idleLimitMinutes; }

void caConnection::SetIdleLimit(int minutes) { g_idleLimitMinutes = minutes; }

bool caConnection::IsIdleTooLong(wxLongLong now, wxLongLong lastUsed, int limitMinutes)
{
    // The test is strictly greater: with a 15-minute limit, 900000 ms idle is not too long, but
    // 900001 is.
    return now - lastUsed > wxLongLong(limitMinutes) * 60000;
}

int caConnection::GetSessionCounter() { return g_sessionCounter; }

caConnection* GetActiveConnection()
{
    // The provider is copied under the lock and called outside it, so it may use the hooks itself
    // without deadlock.
    std::function<caConnection*()> provider;
    {
        std::lock_guard<std::mutex> lock(g_hooksMutex);
        provider = g_activeConnection;
    }
    return provider ? provider() : nullptr;
}

void SetActiveConnectionProvider(std::function<caConnection*()> provider)
{
    std::lock_guard<std::mutex> lock(g_hooksMutex);
    g_activeConnection = std::move(provider);
}
