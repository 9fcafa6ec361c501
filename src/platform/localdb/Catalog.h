// The catalog of a local database: users, schema objects, their columns with Oracle
// types, constraints, index columns, sequences, synonyms, view texts and comments, kept
// in ldb_* tables of the database file itself so that DDL and catalog change in one
// transaction.
//
// Storage design: every schema's tables live in the one database file, each under the
// SQLite name "OWNER.NAME" (indexes "OWNER.NAME" in their own namespace, suffixed when
// that name is taken). A statement's OWNER.NAME and unqualified names are resolved
// against this catalog (unqualified ones to the session's schema, then PUBLIC synonyms)
// and rewritten to the stored names, so any number of schemas works without ATTACH and
// its limit of ten files. The dictionary views can be computed from these tables:
//
//   ldb_users(user_id, username, password_hash, password_salt, password_iterations,
//             account_status, is_dba, can_login, default_tablespace, created)
//   ldb_objects(object_id, owner, object_name, object_type, namespace, storage_name,
//               created, last_ddl_time, status)      namespace 1 tables/views/sequences/
//                                                    synonyms, 4 indexes
//   ldb_columns(object_id, column_id, column_name, data_type, nullable, data_default)
//               data_type as TypeText writes it, e.g. "VARCHAR2(10)", "NUMBER(7,2)"
//   ldb_constraints(owner, constraint_name, constraint_type P/U/R/C, table_id,
//                   search_condition, r_owner, r_constraint_name, delete_rule,
//                   generated, index_id, created)
//   ldb_cons_columns(owner, constraint_name, column_name, position)
//   ldb_ind_columns(index_id, table_id, column_name, position, descend, uniqueness)
//   ldb_sequences(object_id, min_value, max_value, increment_by, cycle_flag,
//                 order_flag, cache_size, start_with)
//   ldb_synonyms(object_id, table_owner, table_name)
//   ldb_views(object_id, text)           the view's query as the user wrote it
//   ldb_comments(object_id, column_name, comments)   '' as column for the table's own
//   ldb_meta(key, value)                 catalog_version, next ids, server version
//   (stored units, triggers, grants, roles, tablespaces: DictionaryContent.cpp)
//
// Dates in the catalog are stored dates (OraDate.h).
#pragma once
#include "platform/localdb/OraType.h"
#include <sqlite3.h>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace localdb {

struct ObjectInfo {
    std::int64_t id = 0;
    std::string owner;
    std::string name;
    std::string type;     // TABLE, VIEW, INDEX, SEQUENCE, SYNONYM
    std::string storage;  // SQLite name of tables, views and indexes
    std::string status;   // VALID, INVALID
};

struct ColumnDef {
    std::string name;
    OraType type;
    bool nullable = true;
    std::string defaultText;  // as written, empty when none
};

struct UserInfo {
    std::int64_t id = 0;
    std::string name;
    std::string hash, salt;
    int iterations = 0;
    std::string status;  // OPEN, EXPIRED, LOCKED, EXPIRED & LOCKED
    bool dba = false;
    bool canLogin = true;
};

struct ConstraintInfo {
    std::string owner, name;
    char type = 'C';  // P, U, R, C
    std::int64_t tableId = 0;
    std::vector<std::string> columns;
    std::string searchCondition;
    std::string rOwner, rName;  // R: the referenced key constraint
    std::string deleteRule;     // R: NO ACTION, CASCADE, SET NULL
    bool generatedName = false;
};

class Catalog {
public:
    explicit Catalog(sqlite3* db) : m_db(db) {}

    // Creates the ldb_* tables in a new database.
    static void CreateTables(sqlite3* db);

    std::optional<ObjectInfo> Find(const std::string& owner, const std::string& name, int nameSpace = 1) const;
    std::optional<ObjectInfo> FindById(std::int64_t id) const;
    std::optional<ObjectInfo> FindByStorage(const std::string& storage) const;
    std::vector<ObjectInfo> ObjectsOf(const std::string& owner) const;
    std::vector<ColumnDef> Columns(std::int64_t id) const;
    // Synonym target (owner, name).
    std::optional<std::pair<std::string, std::string>> SynonymTarget(std::int64_t id) const;

    std::optional<UserInfo> FindUser(const std::string& name) const;
    std::vector<ConstraintInfo> Constraints(std::int64_t tableId) const;
    std::optional<ConstraintInfo> FindConstraint(const std::string& owner, const std::string& name) const;
    // Foreign keys of other tables (or this one) that reference the table.
    std::vector<ConstraintInfo> ReferencingConstraints(std::int64_t tableId) const;

    // Adds an object with a new id; created and last DDL time now.
    std::int64_t AddObject(const std::string& owner, const std::string& name, const std::string& type,
                           const std::string& storage, int nameSpace = 1);
    void TouchObject(std::int64_t id);
    void RenameObject(std::int64_t id, const std::string& name, const std::string& storage);
    // Removes an object and everything recorded about it.
    void RemoveObject(std::int64_t id);
    void SetColumns(std::int64_t id, const std::vector<ColumnDef>& columns);
    void AddConstraint(const ConstraintInfo& c);
    void RemoveConstraint(const std::string& owner, const std::string& name);
    // A storage name for OWNER.NAME that no SQLite object uses yet.
    std::string FreeStorageName(const std::string& owner, const std::string& name) const;

    std::string NewConstraintName();  // SYS_C0nnnnn
    std::int64_t Version() const;     // changes with every DDL
    void BumpVersion();
    std::string Meta(const std::string& key) const;
    void SetMeta(const std::string& key, const std::string& value);

    sqlite3* Db() const { return m_db; }

private:
    std::int64_t NextCounter(const std::string& key, std::int64_t first);
    sqlite3* m_db;
};

}  // namespace localdb
