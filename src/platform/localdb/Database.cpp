/*
 * Opens a named local database as one shared Database object per folder, creating and upgrading
 * the file on first use. Open checks the name, returns a live instance from the process-wide
 * registry, or else builds a new file under a temporary name and links it into place, then applies
 * pending schema steps. Each Connect call opens a separate SQLite handle configured the same way;
 * ServerVersion and SetServerVersion open and close their own handle around one ldb_meta access.
 */
#include "platform/localdb/Database.h"
#include "app/services/Prefs.h"
#include "platform/localdb/Catalog.h"
#include "platform/localdb/Session.h"
#include "platform/localdb/SqlError.h"
#include "platform/localdb/SqliteUtil.h"
#include <wx/filename.h>
#include <atomic>
#include <cerrno>
#include <map>
#include <mutex>
#include <unistd.h>

namespace localdb {

namespace {

const char* const kDefaultServerVersion = "10.2.0.1.0";

// Runs after Lower, so only lowercase letters, digits, '_', '-' and '.' pass. Rejecting "." and
// ".." keeps the name from naming the parent folder or the localdb folder itself.
bool IsPlainName(const std::string& name)
{
    if (name.empty() || name.size() > 64 || name == "." || name == "..")
        return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
        if (!ok)
            return false;
    }
    return true;
}

std::string Lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Holds weak pointers, so the registry never keeps a database alive; the entry only lets
// concurrent opens share one instance.
struct Registry {
    std::mutex mutex;
    std::map<std::string, std::weak_ptr<Database>> open;
};

Registry& TheRegistry()
{
    static Registry r;
    return r;
}

int FormatVersion(sqlite3* db)
{
    Catalog catalog(db);
    const std::string v = catalog.Meta("format_version");
    return v.empty() ? 0 : std::stoi(v);
}

// Applies the steps above the database's format version. A step's statements commit as
// they go (DDL commits on its own); the version moves once the step has run whole.
void ApplySchemaSteps(const std::shared_ptr<Database>& db)
{
    std::unique_ptr<Session> sys;
    for (const SchemaStep& step : SchemaSteps()) {
        // The internal session is created on the first step and reused for the rest.
        if (!sys)
            sys = Session::Internal(db, "SYS");
        // The format version is read again from the database before every step, so a step already
        // recorded is skipped.
        if (FormatVersion(sys->Db()) >= step.version)
            continue;
        step.apply(*sys);
        sys->BeginWrite();
        try {
            sys->GetCatalog().SetMeta("format_version", std::to_string(step.version));
            sys->GetCatalog().BumpVersion();
            sys->Commit();
        } catch (...) {
            sys->Rollback();
            throw;
        }
    }
}

}  // namespace

std::string Database::FolderOf(const std::string& name)
{
    wxFileName folder = wxFileName::DirName(Prefs::Get("ConfigPath"));
    folder.AppendDir("localdb");
    folder.AppendDir(wxString::FromUTF8(Lower(name).c_str()));
    return folder.GetPath().utf8_string();
}

Database::Database(std::string name, std::string folder)
    : m_name(std::move(name)), m_folder(std::move(folder)),
      m_path(wxFileName(wxString::FromUTF8(m_folder.c_str()), "database.db").GetFullPath().utf8_string()),
      m_sequences(wxFileName(wxString::FromUTF8(m_folder.c_str()), "sequences.db").GetFullPath().utf8_string())
{
}

Database::~Database() = default;

std::shared_ptr<Database> Database::Open(const std::string& nameIn)
{
    const std::string name = Lower(nameIn);
    if (!IsPlainName(name) || Prefs::Get("ConfigPath").empty())
        Fail(12154);
    const std::string folder = FolderOf(name);

    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    // operator[] inserts an empty entry for a new folder; locking it yields null, so the database
    // is opened below.
    if (auto existing = r.open[folder].lock())
        return existing;

    std::shared_ptr<Database> db(new Database(name, folder));
    if (!wxFileName::FileExists(wxString::FromUTF8(db->m_path.c_str()))) {
        // The folder is created with owner-only permissions, including any missing parents.
        if (!wxFileName::Mkdir(wxString::FromUTF8(folder.c_str()), 0700, wxPATH_MKDIR_FULL))
            Fail(12154);
        // Build the new database under a temporary name and link it into place whole,
        // so that a failed or concurrent creation never leaves half a database.
        static std::atomic<int> counter{0};
        const std::string temp = db->m_path + ".new-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
        std::shared_ptr<Database> building(new Database(name, folder));
        building->m_path = temp;
        try {
            ::unlink(wxFileName(wxString::FromUTF8(folder.c_str()), "sequences.db").GetFullPath().fn_str());
            {
                sqlite3* raw = building->Connect();
                try {
                    SqliteExec(raw, "PRAGMA journal_mode=WAL");
                    SqliteExec(raw, "BEGIN");
                    Catalog::CreateTables(raw);
                    // Starts at format version 0 so that ApplySchemaSteps runs every step on the
                    // new file.
                    Catalog(raw).SetMeta("format_version", "0");
                    Catalog(raw).SetMeta("server_version", kDefaultServerVersion);
                    SqliteExec(raw, "COMMIT");
                } catch (...) {
                    sqlite3_close_v2(raw);
                    throw;
                }
                sqlite3_close_v2(raw);
            }
            ApplySchemaSteps(building);
            // Releases the building instance before the file is linked.
            building.reset();
        } catch (...) {
            building.reset();
            ::unlink(temp.c_str());
            throw;
        }
        // EEXIST means another creator linked its file first; that file is kept and this one is
        // discarded.
        if (::link(temp.c_str(), db->m_path.c_str()) != 0 && errno != EEXIST) {
            ::unlink(temp.c_str());
            Fail(12154);
        }
        ::unlink(temp.c_str());
    }
    // Upgrades an existing file. On a file that was just built, every step is already recorded and
    // is skipped.
    ApplySchemaSteps(db);
    r.open[folder] = db;
    return db;
}

sqlite3* Database::Connect() const
{
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(m_path.c_str(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // Closes the handle that SQLite may allocate even when the open fails.
        sqlite3_close_v2(db);
        Fail(12154);
    }
    // With double-quoted string literals turned off, double quotes always name identifiers in both
    // DML and DDL.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_extended_result_codes(db, 1);
    try {
        SqliteExec(db, "PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON; PRAGMA case_sensitive_like=ON;");
    } catch (...) {
        sqlite3_close_v2(db);
        throw;
    }
    return db;
}

std::string Database::ServerVersion() const
{
    sqlite3* db = Connect();
    std::string v;
    try {
        v = Catalog(db).Meta("server_version");
    } catch (...) {
    }
    sqlite3_close_v2(db);
    return v.empty() ? kDefaultServerVersion : v;
}

void Database::SetServerVersion(const std::string& version)
{
    sqlite3* db = Connect();
    try {
        Catalog(db).SetMeta("server_version", version);
    } catch (...) {
        sqlite3_close_v2(db);
        throw;
    }
    sqlite3_close_v2(db);
}

}  // namespace localdb
