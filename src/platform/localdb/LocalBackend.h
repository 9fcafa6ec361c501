// The local database as a backend of the driver interface: database texts "local:NAME".
#pragma once
#include "db/driver/Backend.h"

namespace localdb {

class LocalBackend : public dbdriver::Backend {
public:
    void Initialize(const wxString& clientLibraryDir) override;
    bool IsInitialized() const override { return true; }
    void Cleanup() override {}
    int ClientVersion() const override { return 100200; }

    std::unique_ptr<dbdriver::Connection> Connect(const dbdriver::ConnectParams& params) override;
    void ChangePassword(const wxString& database, const wxString& user, const wxString& oldPassword,
                        const wxString& newPassword) override;

    bool DateFromText(const wxString& text, const wxString& format, dbdriver::DateTime& out) override;
    bool DateToText(const dbdriver::DateTime& value, const wxString& format, wxString& out) override;
    bool TimestampFromText(const wxString& text, const wxString& format, dbdriver::Timestamp& out) override;
    bool TimestampToText(const dbdriver::Timestamp& value, const wxString& format, int fractionDigits,
                         wxString& out) override;
};

// Registers the local database with the driver's backend registry under "local:".
// The program calls it once at start-up; tests call it before they connect.
void RegisterLocalBackend();

// The NAME of a database text "local:NAME" (the text itself when it has no prefix).
wxString LocalDatabaseName(const wxString& database);

// Sets the version the banner of a local database reports (e.g. "9.2.0.1.0"); the
// database is made first when it does not exist. Sessions opened afterwards see it.
void SetServerVersion(const wxString& database, const wxString& version);

}  // namespace localdb
