/*
 * Wraps a local Session as a driver Connection. The constructor splits the version text into
 * numbers. The statement, commit, rollback and ping calls first check that the session is open.
 * Server output is delegated to the session's output buffer.
 */
#include "platform/localdb/LocalConnection.h"
#include "platform/localdb/DriverBridge.h"
#include "platform/localdb/LocalStatement.h"
#include "platform/localdb/SqliteUtil.h"
#include <cstdlib>

namespace localdb {

LocalConnection::LocalConnection(dbdriver::Backend& backend, const dbdriver::ConnectParams& params,
                                 std::unique_ptr<Session> session, std::string version)
    : m_backend(backend), m_params(params), m_session(std::move(session)), m_version(std::move(version))
{
    // Reads up to three dot-separated numbers: "9.2.0.1.0" gives 9, 2 and 0, and the rest is
    // ignored; text without a leading number leaves all three at 0.
    const char* p = m_version.c_str();
    char* end = nullptr;
    m_major = static_cast<int>(std::strtol(p, &end, 10));
    if (*end == '.')
        m_minor = static_cast<int>(std::strtol(end + 1, &end, 10));
    if (*end == '.')
        m_revision = static_cast<int>(std::strtol(end + 1, &end, 10));
}

LocalConnection::~LocalConnection() { Close(); }

std::unique_ptr<dbdriver::Statement> LocalConnection::CreateStatement()
{
    // Raised directly, not through Guarded, so no statement is built on a closed session.
    if (!m_session->IsOpen())
        RaiseDriverError(SqlError(3114, OraText(3114)));
    return std::make_unique<LocalStatement>(*this);
}

void LocalConnection::Commit()
{
    Guarded("COMMIT", [&]() {
        if (!m_session->IsOpen())
            Fail(3114);
        m_session->Commit();
    });
}

void LocalConnection::Rollback()
{
    Guarded("ROLLBACK", [&]() {
        if (!m_session->IsOpen())
            Fail(3114);
        m_session->Rollback();
    });
}

void LocalConnection::Break() { m_session->Interrupt(); }

void LocalConnection::Ping()
{
    Guarded(std::string(), [&]() {
        if (!m_session->IsOpen())
            Fail(3114);
        // A trivial query on the session's SQLite handle shows it still answers; a failure
        // surfaces through Guarded.
        SqliteStmt probe(m_session->Db(), "SELECT 1");
        probe.Step();
    });
}

bool LocalConnection::IsConnected() const { return m_session->IsOpen(); }

void LocalConnection::Close() { m_session->Close(); }

wxString LocalConnection::ServerBanner()
{
    return FromUtf8("Local Database Release " + m_version + " - Production");
}

// The lines-per-fetch argument is not used.
void LocalConnection::EnableServerOutput(int bufferBytes, int, int maxLineSize)
{
    m_session->Output().Enable(bufferBytes, maxLineSize);
}

void LocalConnection::DisableServerOutput() { m_session->Output().Disable(); }

bool LocalConnection::NextServerOutputLine(wxString& line)
{
    std::string text;
    if (!m_session->Output().NextLine(text))
        return false;
    line = FromUtf8(text);
    return true;
}

}  // namespace localdb
