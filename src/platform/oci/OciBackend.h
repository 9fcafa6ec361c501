// The Oracle client backend: the driver interface on the Oracle Call Interface of the
// client library installed on the machine (Instant Client or a full client).
#pragma once
#include "db/driver/Backend.h"
#include "platform/oci/OciEnvironment.h"
#include <mutex>

namespace ociclient {

class OciBackend : public dbdriver::Backend {
public:
    // `clientLibraryDir`: the folder of libclntsh.so (the option "OCI Library (empty is
    // autodetect)", or the home client discovery chose); empty looks in ORACLE_HOME/lib,
    // then on the library search path.
    void Initialize(const wxString& clientLibraryDir) override;
    bool IsInitialized() const override;
    void Cleanup() override;
    int ClientVersion() const override;

    std::unique_ptr<dbdriver::Connection> Connect(const dbdriver::ConnectParams& params) override;
    void ChangePassword(const wxString& database, const wxString& user, const wxString& oldPassword,
                        const wxString& newPassword) override;

    bool DateFromText(const wxString& text, const wxString& format, dbdriver::DateTime& out) override;
    bool DateToText(const dbdriver::DateTime& value, const wxString& format, wxString& out) override;
    bool TimestampFromText(const wxString& text, const wxString& format, dbdriver::Timestamp& out) override;
    bool TimestampToText(const dbdriver::Timestamp& value, const wxString& format, int fractionDigits,
                         wxString& out) override;

    // The library file in use; empty before Initialize.
    wxString LibraryPath() const;

private:
    mutable std::mutex m_mutex;
    std::shared_ptr<OciEnvironment> m_environment;

    std::shared_ptr<OciEnvironment> Environment();
};

// Makes the Oracle client the backend of every database text that no other registered
// prefix claims (the default prefix). Called once by the program at start-up.
void RegisterOciBackend();

}  // namespace ociclient
