/*
 * Implements the Oracle backend on one OCI environment that is created lazily, shared through a
 * shared_ptr and guarded by a mutex. Connect and ChangePassword get it through Environment(),
 * which first runs Initialize with an empty folder, so the client library is autodetected when
 * nothing was set up before. The four date and timestamp conversions hand straight over to the
 * shared DateFormat routines. RegisterOciBackend installs a factory for the default prefix.
 */
#include "platform/oci/OciBackend.h"
#include "db/driver/BackendRegistry.h"
#include "db/driver/DateFormat.h"
#include "platform/oci/OciConnection.h"

namespace ociclient {

using namespace dbdriver;

// Only the call that finds no environment uses `clientLibraryDir`. Later calls with another folder
// change nothing until Cleanup has run.
void OciBackend::Initialize(const wxString& clientLibraryDir)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_environment)
        m_environment = std::make_shared<OciEnvironment>(clientLibraryDir);
}

bool OciBackend::IsInitialized() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_environment != nullptr;
}

// After this, IsInitialized reports false, and the next Environment call builds a fresh
// environment with autodetection.
void OciBackend::Cleanup()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Sessions still open keep the library loaded until they end.
    m_environment.reset();
}

// Reports 0 while no environment exists.
int OciBackend::ClientVersion() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_environment ? m_environment->ClientVersion() : 0;
}

wxString OciBackend::LibraryPath() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_environment ? m_environment->LibraryPath() : wxString();
}

// Initialize takes the mutex itself, so it runs before the lock here. std::mutex is not recursive,
// and locking first would deadlock.
std::shared_ptr<OciEnvironment> OciBackend::Environment()
{
    Initialize(wxString());
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_environment;
}

std::unique_ptr<Connection> OciBackend::Connect(const ConnectParams& params)
{
    // The connection holds its own reference to the environment, so a later Cleanup does not take
    // it away.
    return std::make_unique<OciConnection>(*this, Environment(), params);
}

void OciBackend::ChangePassword(const wxString& database, const wxString& user, const wxString& oldPassword,
                                const wxString& newPassword)
{
    // A session that lives only for this call. It is opened on the shared environment just to
    // change the password.
    OciSession session(Environment());
    session.ChangePassword(database, user, oldPassword, newPassword);
}

bool OciBackend::DateFromText(const wxString& text, const wxString& format, DateTime& out)
{
    return ParseDate(text, format, out);
}

bool OciBackend::DateToText(const DateTime& value, const wxString& format, wxString& out)
{
    return FormatDate(value, format, out);
}

bool OciBackend::TimestampFromText(const wxString& text, const wxString& format, Timestamp& out)
{
    return ParseTimestamp(text, format, out);
}

bool OciBackend::TimestampToText(const Timestamp& value, const wxString& format, int fractionDigits,
                                 wxString& out)
{
    return FormatTimestamp(value, format, fractionDigits, out);
}

void RegisterOciBackend()
{
    // Each call of the factory makes a new OciBackend that is not yet initialized.
    RegisterBackend(kDefaultPrefix, [] { return std::make_unique<OciBackend>(); });
}

}  // namespace ociclient
