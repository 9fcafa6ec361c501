// A session on a local database, as the driver interface's Connection.
#pragma once
#include "db/driver/Connection.h"
#include "platform/localdb/Session.h"
#include <memory>

namespace localdb {

// Owns its Session; the backend is held by reference and must outlive the connection.
class LocalConnection : public dbdriver::Connection {
public:
    LocalConnection(dbdriver::Backend& backend, const dbdriver::ConnectParams& params,
                    std::unique_ptr<Session> session, std::string version);
    ~LocalConnection() override;

    dbdriver::Backend& GetBackend() override { return m_backend; }
    const dbdriver::ConnectParams& GetParams() const override { return m_params; }
    std::unique_ptr<dbdriver::Statement> CreateStatement() override;
    void Commit() override;
    void Rollback() override;
    void Break() override;
    void Ping() override;
    bool IsConnected() const override;
    void Close() override;
    wxString ServerBanner() override;
    int ServerMajorVersion() override { return m_major; }
    int ServerMinorVersion() override { return m_minor; }
    int ServerRevision() override { return m_revision; }
    void EnableServerOutput(int bufferBytes, int linesPerFetch, int maxLineSize) override;
    void DisableServerOutput() override;
    bool NextServerOutputLine(wxString& line) override;

    // Gives direct access to the owned session; the reference is valid only while this connection
    // lives.
    Session& GetSession() { return *m_session; }

private:
    dbdriver::Backend& m_backend;
    // A copy of the parameters, so they stay valid after Connect returns.
    dbdriver::ConnectParams m_params;
    std::unique_ptr<Session> m_session;
    // Kept for the banner text; the three numbers below are parsed from it once, in the
    // constructor.
    std::string m_version;
    // Parts missing from the version text stay 0.
    int m_major = 0, m_minor = 0, m_revision = 0;
};

}  // namespace localdb
