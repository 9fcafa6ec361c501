// One local database: the folder localdb/NAME/ in the per-user folder (Prefs
// "ConfigPath"), holding database.db (catalog and every schema, WAL mode) and
// sequences.db (sequence counters). Made on first use with the demo schema. The object
// is shared by every session of the process on that database.
#pragma once
#include "platform/localdb/SequenceStore.h"
#include <sqlite3.h>
#include <functional>
#include <memory>
#include <string>

namespace localdb {

class Session;

class Database {
public:
    // The database named NAME (letters, digits, '_', '-', '.'; no path). Creates it on
    // first use. Fails with ORA-12154 for a name that is not a plain folder name or when
    // no per-user folder is set.
    static std::shared_ptr<Database> Open(const std::string& name);
    // The folder a name maps to (no check that it exists).
    static std::string FolderOf(const std::string& name);

    ~Database();

    const std::string& Name() const { return m_name; }
    const std::string& FilePath() const { return m_path; }
    SequenceStore& Sequences() { return m_sequences; }

    // A new SQLite connection set up for a session: WAL, no busy wait, foreign keys on,
    // case-sensitive LIKE, double-quoted strings off. The caller closes it.
    sqlite3* Connect() const;

    // The version banner numbers, a setting of each database ("10.2.0.1.0" by default).
    std::string ServerVersion() const;
    void SetServerVersion(const std::string& version);

private:
    Database(std::string name, std::string folder);

    std::string m_name;
    std::string m_folder;
    std::string m_path;
    SequenceStore m_sequences;
};

// Steps that build and upgrade the database content, applied in order of version by a
// session of SYS inside one transaction each. The first builds the base (SYS, SYSTEM,
// SCOTT, DUAL and the demo tables); later features append their own steps.
struct SchemaStep {
    int version;
    std::function<void(Session& sys)> apply;
};
const std::vector<SchemaStep>& SchemaSteps();

}  // namespace localdb
