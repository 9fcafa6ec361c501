// A session on the Oracle client: the driver's Connection over OciSession.
#pragma once
#include "db/driver/Connection.h"
#include "platform/oci/OciSession.h"
#include <deque>

namespace ociclient {

// Each operation reaches the server through the shared OciSession, which the connection's
// statements also hold.
class OciConnection : public dbdriver::Connection {
public:
    // Logs on at once; failures throw (nothing stays open).
    OciConnection(dbdriver::Backend& backend, std::shared_ptr<OciEnvironment> environment,
                  const dbdriver::ConnectParams& params);
    // Closes the connection, rolling back uncommitted work if the session is still usable.
    ~OciConnection() override;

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
    int ServerMajorVersion() override;
    int ServerMinorVersion() override;
    int ServerRevision() override;
    void EnableServerOutput(int bufferBytes, int linesPerFetch, int maxLineSize) override;
    void DisableServerOutput() override;
    bool NextServerOutputLine(wxString& line) override;

private:
    dbdriver::Backend& m_backend;
    dbdriver::ConnectParams m_params;
    std::shared_ptr<OciSession> m_session;
    // Set once ReadVersion has succeeded; the banner and version numbers below are valid only
    // after that.
    bool m_versionRead = false;
    wxString m_banner;
    // Major stays 0 if neither the release number nor the banner yields one.
    int m_major = 0, m_minor = 0, m_revision = 0;
    // Defaults used until EnableServerOutput sets them; that call keeps both at least 1.
    int m_linesPerFetch = 10;
    int m_maxLineSize = 255;
    // Filled a batch at a time by FetchServerOutput and drained from the front.
    std::deque<wxString> m_lines;  // server output read but not yet handed out

    // Runs the session's open check, then returns the session.
    OciSession& Session();
    void ReadVersion();
    void FetchServerOutput();
};

}  // namespace ociclient
