/*
 * Reads and writes the catalog rows in the ldb_* tables, each call preparing its own SqliteStmt
 * with numbered parameters on the shared handle m_db. Lookups turn rows into ObjectInfo,
 * ColumnDef, UserInfo and ConstraintInfo values. Writes insert, update or delete rows without
 * beginning or committing anything, so they join whatever transaction the caller has open. Ids,
 * generated constraint names and the catalog version are counters kept as text in ldb_meta through
 * Meta and SetMeta.
 */
#include "platform/localdb/Catalog.h"
#include "platform/localdb/OraDate.h"
#include "platform/localdb/SqliteUtil.h"
#include <cstdio>

namespace localdb {

namespace {

// Column indexes follow the order in kObjectColumns, so the two must change together.
ObjectInfo ReadObject(const SqliteStmt& s)
{
    ObjectInfo o;
    o.id = s.Int(0);
    o.owner = s.Text(1);
    o.name = s.Text(2);
    o.type = s.Text(3);
    o.storage = s.Text(4);
    o.status = s.Text(5);
    return o;
}

const char* const kObjectColumns = "object_id, owner, object_name, object_type, storage_name, status";

}  // namespace

// The tables are created without IF NOT EXISTS, so this runs only on a database that has none of
// them yet. UNIQUE(owner, namespace, object_name) lets a table and an index share a name, because
// they sit in different namespaces.
void Catalog::CreateTables(sqlite3* db)
{
    SqliteExec(db, R"(
CREATE TABLE ldb_meta(key TEXT PRIMARY KEY, value TEXT);
CREATE TABLE ldb_users(
  user_id INTEGER PRIMARY KEY, username TEXT NOT NULL UNIQUE, password_hash BLOB, password_salt BLOB,
  password_iterations INTEGER, account_status TEXT NOT NULL DEFAULT 'OPEN', is_dba INTEGER NOT NULL DEFAULT 0,
  can_login INTEGER NOT NULL DEFAULT 1, default_tablespace TEXT NOT NULL DEFAULT 'USERS', created TEXT);
CREATE TABLE ldb_objects(
  object_id INTEGER PRIMARY KEY, owner TEXT NOT NULL, object_name TEXT NOT NULL, object_type TEXT NOT NULL,
  namespace INTEGER NOT NULL, storage_name TEXT, created TEXT, last_ddl_time TEXT,
  status TEXT NOT NULL DEFAULT 'VALID', UNIQUE(owner, namespace, object_name));
CREATE INDEX ldb_objects_storage ON ldb_objects(storage_name);
CREATE TABLE ldb_columns(
  object_id INTEGER NOT NULL, column_id INTEGER NOT NULL, column_name TEXT NOT NULL, data_type TEXT NOT NULL,
  nullable TEXT NOT NULL DEFAULT 'Y', data_default TEXT, PRIMARY KEY(object_id, column_id));
CREATE TABLE ldb_constraints(
  owner TEXT NOT NULL, constraint_name TEXT NOT NULL, constraint_type TEXT NOT NULL, table_id INTEGER NOT NULL,
  search_condition TEXT, r_owner TEXT, r_constraint_name TEXT, delete_rule TEXT, generated TEXT,
  index_id INTEGER, created TEXT, PRIMARY KEY(owner, constraint_name));
CREATE INDEX ldb_constraints_table ON ldb_constraints(table_id);
CREATE TABLE ldb_cons_columns(
  owner TEXT NOT NULL, constraint_name TEXT NOT NULL, column_name TEXT NOT NULL, position INTEGER NOT NULL,
  PRIMARY KEY(owner, constraint_name, position));
CREATE TABLE ldb_ind_columns(
  index_id INTEGER NOT NULL, table_id INTEGER NOT NULL, column_name TEXT NOT NULL, position INTEGER NOT NULL,
  descend TEXT NOT NULL DEFAULT 'ASC', uniqueness TEXT NOT NULL DEFAULT 'NONUNIQUE', PRIMARY KEY(index_id, position));
CREATE TABLE ldb_sequences(
  object_id INTEGER PRIMARY KEY, min_value TEXT NOT NULL, max_value TEXT NOT NULL, increment_by INTEGER NOT NULL,
  cycle_flag TEXT NOT NULL, order_flag TEXT NOT NULL, cache_size INTEGER NOT NULL, start_with TEXT NOT NULL);
CREATE TABLE ldb_synonyms(object_id INTEGER PRIMARY KEY, table_owner TEXT NOT NULL, table_name TEXT NOT NULL);
CREATE TABLE ldb_views(object_id INTEGER PRIMARY KEY, text TEXT NOT NULL);
CREATE TABLE ldb_comments(object_id INTEGER NOT NULL, column_name TEXT NOT NULL, comments TEXT,
  PRIMARY KEY(object_id, column_name));
INSERT INTO ldb_meta VALUES('catalog_version', '1');
INSERT INTO ldb_meta VALUES('format_version', '1');
)");
}

// The unique key on owner, namespace and name allows at most one row. The comparison is exact and
// case-sensitive.
std::optional<ObjectInfo> Catalog::Find(const std::string& owner, const std::string& name, int nameSpace) const
{
    SqliteStmt s(m_db, std::string("SELECT ") + kObjectColumns +
                           " FROM ldb_objects WHERE owner = ?1 AND object_name = ?2 AND namespace = ?3");
    s.Bind(1, owner).Bind(2, name).Bind(3, nameSpace);
    if (!s.Step())
        return std::nullopt;
    return ReadObject(s);
}

std::optional<ObjectInfo> Catalog::FindById(std::int64_t id) const
{
    SqliteStmt s(m_db, std::string("SELECT ") + kObjectColumns + " FROM ldb_objects WHERE object_id = ?1");
    s.Bind(1, id);
    if (!s.Step())
        return std::nullopt;
    return ReadObject(s);
}

// Storage names are not declared unique, so this returns the first matching row that SQLite
// yields.
std::optional<ObjectInfo> Catalog::FindByStorage(const std::string& storage) const
{
    SqliteStmt s(m_db, std::string("SELECT ") + kObjectColumns + " FROM ldb_objects WHERE storage_name = ?1");
    s.Bind(1, storage);
    if (!s.Step())
        return std::nullopt;
    return ReadObject(s);
}

std::vector<ObjectInfo> Catalog::ObjectsOf(const std::string& owner) const
{
    // Ordering by id lists objects in creation order, because ids come from a counter that only
    // grows and renaming keeps the id.
    SqliteStmt s(m_db, std::string("SELECT ") + kObjectColumns + " FROM ldb_objects WHERE owner = ?1 ORDER BY object_id");
    s.Bind(1, owner);
    std::vector<ObjectInfo> out;
    while (s.Step())
        out.push_back(ReadObject(s));
    return out;
}

std::vector<ColumnDef> Catalog::Columns(std::int64_t id) const
{
    SqliteStmt s(m_db, "SELECT column_name, data_type, nullable, data_default FROM ldb_columns "
                       "WHERE object_id = ?1 ORDER BY column_id");
    s.Bind(1, id);
    std::vector<ColumnDef> out;
    while (s.Step()) {
        ColumnDef c;
        c.name = s.Text(0);
        c.type = ParseTypeText(s.Text(1));
        // Any stored value other than "N" reads as nullable.
        c.nullable = s.Text(2) != "N";
        c.defaultText = s.Text(3);
        out.push_back(std::move(c));
    }
    return out;
}

std::optional<std::pair<std::string, std::string>> Catalog::SynonymTarget(std::int64_t id) const
{
    SqliteStmt s(m_db, "SELECT table_owner, table_name FROM ldb_synonyms WHERE object_id = ?1");
    s.Bind(1, id);
    if (!s.Step())
        return std::nullopt;
    return std::make_pair(s.Text(0), s.Text(1));
}

std::optional<UserInfo> Catalog::FindUser(const std::string& name) const
{
    SqliteStmt s(m_db, "SELECT user_id, username, password_hash, password_salt, password_iterations, "
                       "account_status, is_dba, can_login FROM ldb_users WHERE username = ?1");
    s.Bind(1, name);
    if (!s.Step())
        return std::nullopt;
    UserInfo u;
    u.id = s.Int(0);
    u.name = s.Text(1);
    // Hash and salt are stored as blobs and carried in std::string as raw bytes.
    u.hash = s.Blob(2);
    u.salt = s.Blob(3);
    u.iterations = static_cast<int>(s.Int(4));
    u.status = s.Text(5);
    u.dba = s.Int(6) != 0;
    u.canLogin = s.Int(7) != 0;
    return u;
}

namespace {

const char* const kConstraintColumns =
    "owner, constraint_name, constraint_type, table_id, search_condition, r_owner, r_constraint_name, "
    "delete_rule, generated";

// Runs a second query for each constraint to collect its columns by position, while the caller's
// statement is still stepping on the same handle.
ConstraintInfo ReadConstraint(sqlite3* db, const SqliteStmt& s)
{
    ConstraintInfo c;
    c.owner = s.Text(0);
    c.name = s.Text(1);
    // Only the first character of the stored type is kept; an empty type reads as a check
    // constraint.
    c.type = s.Text(2).empty() ? 'C' : s.Text(2)[0];
    c.tableId = s.Int(3);
    c.searchCondition = s.Text(4);
    c.rOwner = s.Text(5);
    c.rName = s.Text(6);
    c.deleteRule = s.Text(7);
    // Matches the text that AddConstraint writes; any other value reads as a name the user gave.
    c.generatedName = s.Text(8) == "GENERATED NAME";
    SqliteStmt cols(db, "SELECT column_name FROM ldb_cons_columns WHERE owner = ?1 AND constraint_name = ?2 "
                        "ORDER BY position");
    cols.Bind(1, c.owner).Bind(2, c.name);
    while (cols.Step())
        c.columns.push_back(cols.Text(0));
    return c;
}

}  // namespace

std::vector<ConstraintInfo> Catalog::Constraints(std::int64_t tableId) const
{
    // Constraints created at the same stored time are ordered by name.
    SqliteStmt s(m_db, std::string("SELECT ") + kConstraintColumns +
                           " FROM ldb_constraints WHERE table_id = ?1 ORDER BY created, constraint_name");
    s.Bind(1, tableId);
    std::vector<ConstraintInfo> out;
    while (s.Step())
        out.push_back(ReadConstraint(m_db, s));
    return out;
}

std::optional<ConstraintInfo> Catalog::FindConstraint(const std::string& owner, const std::string& name) const
{
    SqliteStmt s(m_db, std::string("SELECT ") + kConstraintColumns +
                           " FROM ldb_constraints WHERE owner = ?1 AND constraint_name = ?2");
    s.Bind(1, owner).Bind(2, name);
    if (!s.Step())
        return std::nullopt;
    return ReadConstraint(m_db, s);
}

// Finds foreign keys whose referenced key constraint belongs to this table, including a table's
// foreign key to itself.
std::vector<ConstraintInfo> Catalog::ReferencingConstraints(std::int64_t tableId) const
{
    SqliteStmt s(m_db, std::string("SELECT ") + kConstraintColumns +
                           " FROM ldb_constraints r WHERE constraint_type = 'R' AND EXISTS (SELECT 1 FROM "
                           "ldb_constraints k WHERE k.owner = r.r_owner AND k.constraint_name = r.r_constraint_name "
                           "AND k.table_id = ?1)");
    s.Bind(1, tableId);
    std::vector<ConstraintInfo> out;
    while (s.Step())
        out.push_back(ReadConstraint(m_db, s));
    return out;
}

// For example, with no stored value and first 1000, this returns 1000 and stores "1001", so the
// next call returns 1001. A stored value that is not a number makes std::stoll throw.
std::int64_t Catalog::NextCounter(const std::string& key, std::int64_t first)
{
    std::string value = Meta(key);
    const std::int64_t next = value.empty() ? first : std::stoll(value);
    SetMeta(key, std::to_string(next + 1));
    return next;
}

std::int64_t Catalog::AddObject(const std::string& owner, const std::string& name, const std::string& type,
                                const std::string& storage, int nameSpace)
{
    // The counter moves before the insert runs, so an id is used up even if the insert fails.
    const std::int64_t id = NextCounter("next_object_id", 1000);
    const std::string now = StoredDate(Now());
    SqliteStmt s(m_db, "INSERT INTO ldb_objects(object_id, owner, object_name, object_type, namespace, "
                       "storage_name, created, last_ddl_time) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?7)");
    s.Bind(1, id).Bind(2, owner).Bind(3, name).Bind(4, type).Bind(5, nameSpace);
    // An empty storage name is stored as NULL.
    if (storage.empty())
        s.BindNull(6);
    else
        s.Bind(6, storage);
    s.Bind(7, now);
    s.Run();
    return id;
}

void Catalog::TouchObject(std::int64_t id)
{
    SqliteStmt s(m_db, "UPDATE ldb_objects SET last_ddl_time = ?2 WHERE object_id = ?1");
    s.Bind(1, id).Bind(2, StoredDate(Now()));
    s.Run();
}

void Catalog::RenameObject(std::int64_t id, const std::string& name, const std::string& storage)
{
    // Owner and namespace stay as they are; only the name, storage name and DDL time change.
    SqliteStmt s(m_db, "UPDATE ldb_objects SET object_name = ?2, storage_name = ?3, last_ddl_time = ?4 "
                       "WHERE object_id = ?1");
    s.Bind(1, id).Bind(2, name);
    if (storage.empty())
        s.BindNull(3);
    else
        s.Bind(3, storage);
    s.Bind(4, StoredDate(Now()));
    s.Run();
}

void Catalog::RemoveObject(std::int64_t id)
{
    // Rows found through ldb_triggers are deleted before the trigger rows that the subqueries
    // read. Constraint columns likewise go before the constraints their EXISTS test joins, and the
    // object row itself goes last.
    for (const char* sql : {
             // Triggers go with their table.
             "DELETE FROM ldb_source WHERE object_id IN (SELECT object_id FROM ldb_triggers WHERE table_id = ?1)",
             "DELETE FROM ldb_objects WHERE object_id IN (SELECT object_id FROM ldb_triggers WHERE table_id = ?1)",
             "DELETE FROM ldb_triggers WHERE table_id = ?1 OR object_id = ?1",
             "DELETE FROM ldb_source WHERE object_id = ?1",
             "DELETE FROM ldb_arguments WHERE object_id = ?1",
             "DELETE FROM ldb_types WHERE object_id = ?1",
             "DELETE FROM ldb_dependencies WHERE object_id = ?1 OR referenced_id = ?1",
             "DELETE FROM ldb_tab_privs WHERE object_id = ?1",
             "DELETE FROM ldb_cons_columns WHERE EXISTS (SELECT 1 FROM ldb_constraints c WHERE c.table_id = ?1 "
             "AND c.owner = ldb_cons_columns.owner AND c.constraint_name = ldb_cons_columns.constraint_name)",
             "DELETE FROM ldb_constraints WHERE table_id = ?1",
             "DELETE FROM ldb_columns WHERE object_id = ?1",
             "DELETE FROM ldb_ind_columns WHERE index_id = ?1",
             "DELETE FROM ldb_sequences WHERE object_id = ?1",
             "DELETE FROM ldb_synonyms WHERE object_id = ?1",
             "DELETE FROM ldb_views WHERE object_id = ?1",
             "DELETE FROM ldb_comments WHERE object_id = ?1",
             "DELETE FROM ldb_objects WHERE object_id = ?1",
         }) {
        SqliteStmt s(m_db, sql);
        s.Bind(1, id);
        s.Run();
    }
}

// Replaces the whole column list. Column ids are renumbered from 1 in vector order, so columns A
// and B get ids 1 and 2 whatever they had before.
void Catalog::SetColumns(std::int64_t id, const std::vector<ColumnDef>& columns)
{
    SqliteStmt del(m_db, "DELETE FROM ldb_columns WHERE object_id = ?1");
    del.Bind(1, id);
    del.Run();
    SqliteStmt s(m_db, "INSERT INTO ldb_columns(object_id, column_id, column_name, data_type, nullable, "
                       "data_default) VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
    int n = 0;
    for (const ColumnDef& c : columns) {
        // One prepared insert is reused, so it is reset before each new set of bindings.
        s.Reset();
        s.Bind(1, id).Bind(2, ++n).Bind(3, c.name).Bind(4, TypeText(c.type)).Bind(5, std::string(c.nullable ? "Y" : "N"));
        if (c.defaultText.empty())
            s.BindNull(6);
        else
            s.Bind(6, c.defaultText);
        s.Run();
    }
}

void Catalog::AddConstraint(const ConstraintInfo& c)
{
    SqliteStmt s(m_db, "INSERT INTO ldb_constraints(owner, constraint_name, constraint_type, table_id, "
                       "search_condition, r_owner, r_constraint_name, delete_rule, generated, created) "
                       "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)");
    // The type is stored as a one-character text.
    s.Bind(1, c.owner).Bind(2, c.name).Bind(3, std::string(1, c.type)).Bind(4, c.tableId);
    // Empty optional texts are stored as NULL rather than as empty strings.
    auto optional = [&](int i, const std::string& v) {
        if (v.empty())
            s.BindNull(i);
        else
            s.Bind(i, v);
    };
    optional(5, c.searchCondition);
    optional(6, c.rOwner);
    optional(7, c.rName);
    optional(8, c.deleteRule);
    s.Bind(9, std::string(c.generatedName ? "GENERATED NAME" : "USER NAME"));
    // The creation time is the sort key for Constraints.
    s.Bind(10, StoredTimestamp(Now()));
    s.Run();
    SqliteStmt col(m_db, "INSERT INTO ldb_cons_columns(owner, constraint_name, column_name, position) "
                         "VALUES(?1, ?2, ?3, ?4)");
    // Column positions run 1 to n in the order of c.columns, which is the order ReadConstraint
    // returns.
    int position = 0;
    for (const std::string& name : c.columns) {
        col.Reset();
        col.Bind(1, c.owner).Bind(2, c.name).Bind(3, name).Bind(4, ++position);
        col.Run();
    }
}

void Catalog::RemoveConstraint(const std::string& owner, const std::string& name)
{
    // Columns are deleted before the constraint row, in the same order RemoveObject uses.
    for (const char* sql : {"DELETE FROM ldb_cons_columns WHERE owner = ?1 AND constraint_name = ?2",
                            "DELETE FROM ldb_constraints WHERE owner = ?1 AND constraint_name = ?2"}) {
        SqliteStmt s(m_db, sql);
        s.Bind(1, owner).Bind(2, name);
        s.Run();
    }
}

std::string Catalog::FreeStorageName(const std::string& owner, const std::string& name) const
{
    // For SCOTT and EMP the candidates are "SCOTT.EMP", then "SCOTT.EMP#1", then "SCOTT.EMP#2",
    // and so on, until one is free.
    const std::string base = owner + "." + name;
    for (int n = 0;; ++n) {
        const std::string candidate = n == 0 ? base : base + "#" + std::to_string(n);
        // Names are compared without regard to case against every SQLite schema entry and every
        // storage name already recorded. The loop ends at the first name that neither query finds.
        SqliteStmt s(m_db, "SELECT 1 FROM sqlite_schema WHERE name = ?1 COLLATE NOCASE UNION ALL "
                           "SELECT 1 FROM ldb_objects WHERE storage_name = ?1 COLLATE NOCASE");
        s.Bind(1, candidate);
        if (!s.Step())
            return candidate;
    }
}

std::string Catalog::NewConstraintName()
{
    char buf[32];
    // The counter starts at 5001 and is zero-padded to seven digits, so the first name is
    // "SYS_C0005001".
    std::snprintf(buf, sizeof buf, "SYS_C%07lld", static_cast<long long>(NextCounter("next_constraint", 5001)));
    return buf;
}

std::int64_t Catalog::Version() const
{
    const std::string v = Meta("catalog_version");
    // A missing version reads as 0.
    return v.empty() ? 0 : std::stoll(v);
}

void Catalog::BumpVersion() { SetMeta("catalog_version", std::to_string(Version() + 1)); }

std::string Catalog::Meta(const std::string& key) const
{
    SqliteStmt s(m_db, "SELECT value FROM ldb_meta WHERE key = ?1");
    s.Bind(1, key);
    // A missing key reads as an empty string, the same as a stored empty value; callers here treat
    // both as absent.
    return s.Step() ? s.Text(0) : std::string();
}

void Catalog::SetMeta(const std::string& key, const std::string& value)
{
    // The key is the primary key, so OR REPLACE overwrites an existing value instead of failing.
    SqliteStmt s(m_db, "INSERT OR REPLACE INTO ldb_meta(key, value) VALUES(?1, ?2)");
    s.Bind(1, key).Bind(2, value);
    s.Run();
}

}  // namespace localdb
