/*
 * Implements the backend and connection sides of the scripted fake over one shared FakeState,
 * which the backend and every connection read and change under its mutex. FakeBackend handles
 * initialize, logon and password changes, and FakeConnection hands out statements and answers
 * commit, ping, break and server output. A connection counts as lost once the state's generation
 * differs from the one it captured when created. Delay waits run on a per-connection run mutex and
 * condition, while the shared delayedCount and delayChanged let a test wait until a statement sits
 * in its Delay.
 */
#include "support/FakeDriverState.h"
#include "db/driver/DateFormat.h"
#include "db/driver/DriverError.h"

using namespace dbdriver;

namespace testsupport {

// ---- backend ---------------------------------------------------------------------------

void FakeBackend::Initialize(const wxString&)
{
    // Recorded before the failure check, so a failed initialize still shows in Calls.
    m_state->Call("initialize");
    std::lock_guard<std::mutex> lock(m_state->mutex);
    if (m_state->failInitialize)
        Raise(DriverError(0, kInitializeFailedMessage));
    m_state->initialized = true;
}

bool FakeBackend::IsInitialized() const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->initialized;
}

void FakeBackend::Cleanup()
{
    m_state->Call("cleanup");
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->initialized = false;
}

int FakeBackend::ClientVersion() const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->clientVersion;
}

std::unique_ptr<Connection> FakeBackend::Connect(const ConnectParams& params)
{
    // Connect initializes on demand, so tests may connect without Initialize; with FailInitialize
    // set, Connect fails the same way.
    if (!IsInitialized())
        Initialize(wxString());
    m_state->Call("connect " + params.user.Upper());
    std::unique_lock<std::mutex> lock(m_state->mutex);
    const wxString user = params.user.Upper();
    // Checks run in this order: RejectLogon wins over a wrong password, and a wrong password wins
    // over expiry, so an expired user with a bad password gets ORA-01017.
    if (m_state->rejectLogon)
        Raise(DriverError(m_state->rejectCode, m_state->rejectMessage));
    // With no Logon calls any password passes; users are keyed in upper case, but passwords
    // compare exactly.
    if (m_state->logonsGiven) {
        auto it = m_state->passwords.find(user);
        if (it == m_state->passwords.end() || it->second != params.password)
            Raise(DriverError(1017, OraMessage(1017, "invalid username/password; logon denied")));
    }
    if (m_state->expired.count(user))
        Raise(DriverError(kPasswordExpired, OraMessage(kPasswordExpired, "the password has expired")));
    // Only successful connects reach this, so ids run 1, 2, 3... The lock is released first
    // because the FakeConnection constructor locks the same non-recursive mutex.
    const int id = ++m_state->connections;
    lock.unlock();
    return std::make_unique<FakeConnection>(*this, m_state, params, id);
}

void FakeBackend::ChangePassword(const wxString&, const wxString& user, const wxString& oldPassword,
                                 const wxString& newPassword)
{
    m_state->Call("change password " + user.Upper());
    std::lock_guard<std::mutex> lock(m_state->mutex);
    const wxString key = user.Upper();
    if (m_state->logonsGiven) {
        auto it = m_state->passwords.find(key);
        if (it == m_state->passwords.end() || it->second != oldPassword)
            Raise(DriverError(1017, OraMessage(1017, "invalid username/password; logon denied")));
    }
    // An empty new password is refused only after the old one has been checked.
    if (newPassword.empty())
        Raise(DriverError(988, OraMessage(988, "missing or invalid password(s)")));
    m_state->passwords[key] = newPassword;
    // Clearing expiry lets the user's next Connect succeed with the new password.
    m_state->expired.erase(key);
}

bool FakeBackend::DateFromText(const wxString& text, const wxString& format, DateTime& out)
{
    return ParseDate(text, format, out);
}

bool FakeBackend::DateToText(const DateTime& value, const wxString& format, wxString& out)
{
    return FormatDate(value, format, out);
}

bool FakeBackend::TimestampFromText(const wxString& text, const wxString& format, Timestamp& out)
{
    return ParseTimestamp(text, format, out);
}

bool FakeBackend::TimestampToText(const Timestamp& value, const wxString& format, int fractionDigits,
                                  wxString& out)
{
    return FormatTimestamp(value, format, fractionDigits, out);
}

// ---- connection ------------------------------------------------------------------------

FakeConnection::FakeConnection(FakeBackend& backend, std::shared_ptr<FakeState> state,
                               const ConnectParams& params, int id)
    : m_backend(backend), m_state(std::move(state)), m_params(params), m_id(id)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    // DropSessions moves the generation on, after which CheckAlive raises ORA-03113 for this
    // connection.
    m_generation = m_state->generation;
}

Backend& FakeConnection::GetBackend() { return m_backend; }

void FakeConnection::CheckAlive(const wxString& sql) const
{
    // Checked first, so after Close ORA-03114 is raised even if the sessions were also dropped.
    if (m_closed)
        Raise(DriverError(3114, OraMessage(3114, "not connected to ORACLE"), 0, sql));
    std::lock_guard<std::mutex> lock(m_state->mutex);
    if (m_generation != m_state->generation)
        Raise(DriverError(3113, OraMessage(3113, "end-of-file on communication channel"), 0, sql));
}

std::unique_ptr<Statement> FakeConnection::CreateStatement()
{
    CheckAlive();
    return MakeFakeStatement(*this);
}

void FakeConnection::Commit()
{
    // Recorded even when the connection is dead and the call then throws.
    m_state->Call("commit");
    CheckAlive();
}

void FakeConnection::Rollback()
{
    m_state->Call("rollback");
    CheckAlive();
}

void FakeConnection::Break()
{
    m_state->Call("break");
    std::lock_guard<std::mutex> lock(m_runMutex);
    // A Break with no statement waiting is recorded in Calls but not remembered, so it cannot
    // cancel a later Delay.
    if (m_running) {
        m_breakRequested = true;
        m_runChanged.notify_all();
    }
}

bool FakeConnection::WaitOut(std::chrono::milliseconds delay)
{
    std::unique_lock<std::mutex> lock(m_runMutex);
    m_running = true;
    // Clears any break left over from an earlier wait.
    m_breakRequested = false;
    {
        std::lock_guard<std::mutex> stateLock(m_state->mutex);
        // Counted so WaitUntilDelayed can see the statement; lock order here is run mutex, then
        // state mutex.
        ++m_state->delayedCount;
    }
    m_state->delayChanged.notify_all();
    // The predicate makes the result true only if Break came in time: with a 500 ms delay and
    // Break at 100 ms, broken is true and WaitOut returns false.
    const bool broken = m_runChanged.wait_for(lock, delay, [this] { return m_breakRequested; });
    m_running = false;
    m_breakRequested = false;
    {
        std::lock_guard<std::mutex> stateLock(m_state->mutex);
        --m_state->delayedCount;
    }
    m_state->delayChanged.notify_all();
    return !broken;
}

void FakeConnection::Ping()
{
    m_state->Call("ping");
    CheckAlive();
}

bool FakeConnection::IsConnected() const
{
    if (m_closed)
        return false;
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_generation == m_state->generation;
}

void FakeConnection::Close()
{
    // Close is idempotent; a second call records nothing.
    if (m_closed)
        return;
    m_closed = true;
    m_state->Call("close");
}

wxString FakeConnection::ServerBanner()
{
    CheckAlive();
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->banner;
}

int FakeConnection::ServerMajorVersion()
{
    // Unlike ServerBanner, the version getters skip CheckAlive and answer on a closed or dropped
    // connection.
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->major;
}

int FakeConnection::ServerMinorVersion()
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->minor;
}

int FakeConnection::ServerRevision()
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->revision;
}

void FakeConnection::EnableServerOutput(int bufferBytes, int linesPerFetch, int maxLineSize)
{
    m_state->Call(wxString::Format("enable output %d,%d,%d", bufferBytes, linesPerFetch, maxLineSize));
    CheckAlive();
    m_outputOn = true;
}

void FakeConnection::DisableServerOutput()
{
    m_state->Call("disable output");
    CheckAlive();
    m_outputOn = false;
}

bool FakeConnection::NextServerOutputLine(wxString& line)
{
    CheckAlive();
    std::lock_guard<std::mutex> lock(m_state->mutex);
    // One queue is shared by all connections; with output disabled, lines stay queued for later
    // reads.
    if (!m_outputOn || m_state->serverOutput.empty())
        return false;
    line = m_state->serverOutput.front();
    m_state->serverOutput.pop_front();
    return true;
}

}  // namespace testsupport
