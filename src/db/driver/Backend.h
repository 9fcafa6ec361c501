// A database backend: the Oracle client, the local database, a test's fake.
#pragma once
#include "db/driver/Connection.h"
#include "db/driver/DriverTypes.h"
#include <memory>

namespace dbdriver {

// One instance per registered prefix, made by its factory on first use (BackendRegistry)
// and kept until ShutdownBackends. All operations may be called from any thread at the
// same time. Failures throw DriverError through Raise.
class Backend {
public:
    virtual ~Backend() = default;

    // Loads and starts what the backend needs. `clientLibraryDir` is the folder of the
    // client library, empty to let the backend find it. Further calls do nothing once it
    // succeeded. A backend that cannot start throws DriverError(0, kInitializeFailedMessage).
    virtual void Initialize(const wxString& clientLibraryDir) = 0;
    virtual bool IsInitialized() const = 0;
    // Releases the client library. Every Connection must be gone. Initialize may follow.
    virtual void Cleanup() = 0;

    // Client library version as major * 10000 + minor * 100 + revision (100200 for 10.2.0).
    virtual int ClientVersion() const = 0;

    // Logs on. An expired password fails with ORA-28001 (kPasswordExpired) and leaves
    // nothing open; bad credentials with ORA-01017; an unknown database with the
    // server's or the backend's error. Initializes first when needed (with an empty folder).
    virtual std::unique_ptr<Connection> Connect(const ConnectParams& params) = 0;

    // Changes the password of `user` (logged on with the old password; works while the
    // old one is expired). The new one holds for the following Connect.
    virtual void ChangePassword(const wxString& database, const wxString& user,
                                const wxString& oldPassword, const wxString& newPassword) = 0;

    // Conversions with Oracle format models ("DD-MON-YYYY HH24:MI:SS", "FF", "TZH:TZM").
    // The From functions return false when the text does not match the format; the To
    // functions return false when the format cannot be applied. `fractionDigits` is the
    // number of digits "FF" writes.
    virtual bool DateFromText(const wxString& text, const wxString& format, DateTime& out) = 0;
    virtual bool DateToText(const DateTime& value, const wxString& format, wxString& out) = 0;
    virtual bool TimestampFromText(const wxString& text, const wxString& format, Timestamp& out) = 0;
    virtual bool TimestampToText(const Timestamp& value, const wxString& format,
                                 int fractionDigits, wxString& out) = 0;
};

}  // namespace dbdriver
