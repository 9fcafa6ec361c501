/*
 * Exposes the local database through the driver's Backend interface. Database texts lose their
 * prefix before Database::Open; Connect then logs a Session on and hands it, with the database's
 * server version, to a LocalConnection. Connecting, changing a password and setting the version
 * each run inside Guarded with an empty statement text. The date and timestamp converters wrap
 * ParseDateTime and FormatDateTime and turn a thrown SqlError into a false result.
 */
#include "platform/localdb/LocalBackend.h"
#include "db/driver/BackendRegistry.h"
#include "platform/localdb/Database.h"
#include "platform/localdb/DriverBridge.h"
#include "platform/localdb/LocalConnection.h"
#include "platform/localdb/OraFormat.h"
#include "platform/localdb/Session.h"

namespace localdb {

namespace {

std::string Utf8(const wxString& s) { return s.utf8_string(); }

}  // namespace

wxString LocalDatabaseName(const wxString& database)
{
    // The text is lowered before the test, so a lower-case prefix matches any case, while Mid
    // keeps the name's own case: with prefix "local:", "LOCAL:Sales" gives "Sales".
    const wxString prefix = dbdriver::kLocalPrefix;
    if (database.Lower().StartsWith(prefix))
        return database.Mid(prefix.length());
    return database;
}

// There is nothing to load, so the client library directory is ignored.
void LocalBackend::Initialize(const wxString&) {}

std::unique_ptr<dbdriver::Connection> LocalBackend::Connect(const dbdriver::ConnectParams& params)
{
    return Guarded(std::string(), [&]() -> std::unique_ptr<dbdriver::Connection> {
        std::shared_ptr<Database> db = Database::Open(Utf8(LocalDatabaseName(params.database)));
        std::unique_ptr<Session> session = Session::Logon(db, Utf8(params.user), Utf8(params.password), params.mode);
        return std::make_unique<LocalConnection>(*this, params, std::move(session), db->ServerVersion());
    });
}

void LocalBackend::ChangePassword(const wxString& database, const wxString& user, const wxString& oldPassword,
                                  const wxString& newPassword)
{
    Guarded(std::string(), [&]() {
        std::shared_ptr<Database> db = Database::Open(Utf8(LocalDatabaseName(database)));
        Session::ChangePassword(db, Utf8(user), Utf8(oldPassword), Utf8(newPassword));
    });
}

bool LocalBackend::DateFromText(const wxString& text, const wxString& format, dbdriver::DateTime& out)
{
    try {
        // On a SqlError the assignment never happens, so out keeps its previous value; other
        // exceptions pass through.
        out = ToDateTime(ParseDateTime(Utf8(text), Utf8(format)));
        return true;
    } catch (const SqlError&) {
        return false;
    }
}

bool LocalBackend::DateToText(const dbdriver::DateTime& value, const wxString& format, wxString& out)
{
    try {
        if (!IsValidDate(value.year, value.month, value.day))
            return false;
        out = FromUtf8(FormatDateTime(ToParts(value), Utf8(format)));
        return true;
    } catch (const SqlError&) {
        return false;
    }
}

bool LocalBackend::TimestampFromText(const wxString& text, const wxString& format, dbdriver::Timestamp& out)
{
    try {
        // out.kind is read as input: the caller sets the timestamp kind beforehand, and the parsed
        // value keeps it.
        out = ToTimestamp(ParseDateTime(Utf8(text), Utf8(format)), out.kind);
        return true;
    } catch (const SqlError&) {
        return false;
    }
}

bool LocalBackend::TimestampToText(const dbdriver::Timestamp& value, const wxString& format, int fractionDigits,
                                   wxString& out)
{
    try {
        if (!IsValidDate(value.date.year, value.date.month, value.date.day))
            return false;
        DateParts d = ToParts(value);
        // Any kind other than PlainTimestamp, with or without local time zone, formats as a zoned
        // value.
        d.hasZone = value.kind != dbdriver::PlainTimestamp;
        out = FromUtf8(FormatDateTime(d, Utf8(format), fractionDigits));
        return true;
    } catch (const SqlError&) {
        return false;
    }
}

void RegisterLocalBackend()
{
    dbdriver::RegisterBackend(dbdriver::kLocalPrefix, []() { return std::make_unique<LocalBackend>(); });
}

void SetServerVersion(const wxString& database, const wxString& version)
{
    Guarded(std::string(), [&]() { Database::Open(Utf8(LocalDatabaseName(database)))->SetServerVersion(Utf8(version)); });
}

}  // namespace localdb
