// The Oracle client installations of the machine, for the login dialog's "Oracle Home:"
// chooser: the registered Oracle homes (ORACLE_HOME, the Oracle inventory, /etc/oratab),
// Instant Client folders holding libclntsh.so on LD_LIBRARY_PATH and PATH, and the local
// database. Also where each one keeps tnsnames.ora and sqlnet.ora.
#pragma once
#include <wx/string.h>
#include <vector>

class caOracleEnvironment;

struct caOracleClient {
    enum Kind { Home, InstantClient, LocalDatabase };

    Kind kind = Home;
    wxString name;     // the text shown in the chooser
    wxString folder;   // the home, the Instant Client folder, or the local databases' folder
    wxString version;  // of the client library, as its file name gives it ("19.1"); may be empty
};

struct caOracleClients {
    std::vector<caOracleClient> entries;
    int preselected = -1;  // -1 only when there is no entry
};

namespace caOracleHomes {

// The chooser text of the local database.
extern const char* const kLocalDatabaseName;  // "Local database"
// The alias of the demo database the local tnsnames.ora lists.
extern const char* const kDemoAlias;  // "local:demo"

// Finds the installations, in the order: homes of the inventory, of /etc/oratab, of
// ORACLE_HOME; Instant Client folders of LD_LIBRARY_PATH, then PATH; the local database
// (its folder is localFolder). ORACLE_HOME's home is preselected, unless an Instant
// Client folder is the first folder of LD_LIBRARY_PATH or PATH; else the first entry.
caOracleClients Discover(const caOracleEnvironment& env, const wxString& localFolder);

// The local databases' folder in the per-user folder (ConfigPath/localdb).
wxString LocalFolder();

// Version of the client library in a folder, from the name of the file libclntsh.so leads
// to ("libclntsh.so.19.1" gives "19.1"); empty when the folder has none or it has no number.
wxString LibraryVersion(const wxString& folder);

// Full path of fileName ("tnsnames.ora", "sqlnet.ora") for the client, or empty when
// there is none: TNS_ADMIN, then the folder's network/admin (a home's net8/admin last);
// the local database has its own tnsnames.ora only, written on first use.
wxString FindNetworkFile(const caOracleClient& client, const wxString& fileName, const caOracleEnvironment& env);

// What the login dialog's status bar shows for the client.
wxString StatusText(const caOracleClient& client);

}  // namespace caOracleHomes
