// The catalog tables of schema objects beyond SQLite's own, and the roles, privileges and
// tablespaces a new local database starts with. Privileges are recorded values: the
// local database shows them and does not enforce them.
#include "platform/localdb/Dictionary.h"
#include "platform/localdb/Session.h"
#include "platform/localdb/SqliteUtil.h"

namespace localdb {

namespace {

// Every statement is IF NOT EXISTS, so running the step where these tables already exist changes
// nothing. The indexes serve the joins the dictionary views make: triggers by their table,
// arguments by their object, and dependencies by the object they reference. Primary keys keep one
// source line per object and line number, one grant per object, grantee and privilege, and one row
// per role, privilege grant or quota.
const char* const kTables = R"(
CREATE TABLE IF NOT EXISTS ldb_source(object_id INTEGER NOT NULL, line INTEGER NOT NULL, text TEXT,
  PRIMARY KEY(object_id, line));
CREATE TABLE IF NOT EXISTS ldb_triggers(
  object_id INTEGER PRIMARY KEY, table_id INTEGER NOT NULL, trigger_type TEXT, triggering_event TEXT,
  base_object_type TEXT, column_name TEXT, referencing_names TEXT, when_clause TEXT, description TEXT,
  trigger_body TEXT, status TEXT NOT NULL DEFAULT 'ENABLED');
CREATE INDEX IF NOT EXISTS ldb_triggers_table ON ldb_triggers(table_id);
CREATE TABLE IF NOT EXISTS ldb_arguments(
  object_id INTEGER NOT NULL, object_name TEXT NOT NULL, overload TEXT, subprogram_id INTEGER,
  argument_name TEXT, position INTEGER NOT NULL, sequence INTEGER NOT NULL, data_type TEXT, in_out TEXT,
  default_value TEXT, type_owner TEXT, type_name TEXT, type_subname TEXT, pls_type TEXT);
CREATE INDEX IF NOT EXISTS ldb_arguments_object ON ldb_arguments(object_id);
CREATE TABLE IF NOT EXISTS ldb_types(
  object_id INTEGER PRIMARY KEY, typecode TEXT NOT NULL, attributes INTEGER, methods INTEGER,
  coll_type TEXT, upper_bound INTEGER, elem_type_owner TEXT, elem_type TEXT);
CREATE TABLE IF NOT EXISTS ldb_dependencies(object_id INTEGER NOT NULL, referenced_id INTEGER NOT NULL,
  PRIMARY KEY(object_id, referenced_id));
CREATE INDEX IF NOT EXISTS ldb_dependencies_referenced ON ldb_dependencies(referenced_id);
CREATE TABLE IF NOT EXISTS ldb_tab_privs(
  object_id INTEGER NOT NULL, grantee TEXT NOT NULL, grantor TEXT NOT NULL, privilege TEXT NOT NULL,
  grantable TEXT NOT NULL DEFAULT 'NO', PRIMARY KEY(object_id, grantee, privilege));
CREATE TABLE IF NOT EXISTS ldb_roles(role TEXT PRIMARY KEY, password_required TEXT NOT NULL DEFAULT 'NO');
CREATE TABLE IF NOT EXISTS ldb_sys_privs(grantee TEXT NOT NULL, privilege TEXT NOT NULL,
  admin_option TEXT NOT NULL DEFAULT 'NO', PRIMARY KEY(grantee, privilege));
CREATE TABLE IF NOT EXISTS ldb_role_privs(grantee TEXT NOT NULL, granted_role TEXT NOT NULL,
  admin_option TEXT NOT NULL DEFAULT 'NO', default_role TEXT NOT NULL DEFAULT 'YES',
  PRIMARY KEY(grantee, granted_role));
CREATE TABLE IF NOT EXISTS ldb_tablespaces(tablespace_name TEXT PRIMARY KEY, contents TEXT NOT NULL,
  file_id INTEGER);
CREATE TABLE IF NOT EXISTS ldb_ts_quotas(username TEXT NOT NULL, tablespace_name TEXT NOT NULL,
  max_bytes INTEGER NOT NULL, PRIMARY KEY(username, tablespace_name));
)";

// INSERT OR IGNORE keeps any row already present, so a rerun adds only what is missing. The UPDATE
// needs the ldb_users rows of step 1. Only USERS has a file id, and DBA_DATA_FILES and
// DBA_FREE_SPACE list only tablespaces with one. SESSION_PRIVS unions a user's own privileges with
// those of his roles, so SCOTT sees CREATE SESSION through CONNECT, RESOURCE's CREATE privileges,
// and UNLIMITED TABLESPACE given to him directly.
const char* const kContent = R"(
INSERT OR IGNORE INTO ldb_tablespaces VALUES('SYSTEM', 'PERMANENT', NULL);
INSERT OR IGNORE INTO ldb_tablespaces VALUES('USERS', 'PERMANENT', 1);
INSERT OR IGNORE INTO ldb_tablespaces VALUES('TEMP', 'TEMPORARY', NULL);
UPDATE ldb_users SET default_tablespace = 'SYSTEM' WHERE username IN ('SYS', 'SYSTEM');
INSERT OR IGNORE INTO ldb_roles(role) VALUES('CONNECT'), ('RESOURCE'), ('DBA');
INSERT OR IGNORE INTO ldb_sys_privs(grantee, privilege) VALUES
  ('CONNECT', 'CREATE SESSION'),
  ('RESOURCE', 'CREATE CLUSTER'), ('RESOURCE', 'CREATE INDEXTYPE'), ('RESOURCE', 'CREATE OPERATOR'),
  ('RESOURCE', 'CREATE PROCEDURE'), ('RESOURCE', 'CREATE SEQUENCE'), ('RESOURCE', 'CREATE TABLE'),
  ('RESOURCE', 'CREATE TRIGGER'), ('RESOURCE', 'CREATE TYPE'),
  ('DBA', 'ALTER SESSION'), ('DBA', 'ALTER SYSTEM'), ('DBA', 'ALTER USER'), ('DBA', 'CREATE ANY INDEX'),
  ('DBA', 'CREATE ANY PROCEDURE'), ('DBA', 'CREATE ANY SEQUENCE'), ('DBA', 'CREATE ANY SYNONYM'),
  ('DBA', 'CREATE ANY TABLE'), ('DBA', 'CREATE ANY TRIGGER'), ('DBA', 'CREATE ANY VIEW'),
  ('DBA', 'CREATE PROCEDURE'), ('DBA', 'CREATE PUBLIC SYNONYM'), ('DBA', 'CREATE ROLE'),
  ('DBA', 'CREATE SEQUENCE'), ('DBA', 'CREATE SESSION'), ('DBA', 'CREATE SYNONYM'), ('DBA', 'CREATE TABLE'),
  ('DBA', 'CREATE TRIGGER'), ('DBA', 'CREATE TYPE'), ('DBA', 'CREATE USER'), ('DBA', 'CREATE VIEW'),
  ('DBA', 'DROP ANY TABLE'), ('DBA', 'DROP PUBLIC SYNONYM'), ('DBA', 'DROP USER'),
  ('DBA', 'GRANT ANY OBJECT PRIVILEGE'), ('DBA', 'GRANT ANY PRIVILEGE'), ('DBA', 'GRANT ANY ROLE'),
  ('DBA', 'SELECT ANY DICTIONARY'), ('DBA', 'SELECT ANY TABLE'), ('DBA', 'UNLIMITED TABLESPACE'),
  ('SYSTEM', 'UNLIMITED TABLESPACE'), ('SCOTT', 'UNLIMITED TABLESPACE');
INSERT OR IGNORE INTO ldb_role_privs(grantee, granted_role, admin_option) VALUES
  ('SYS', 'DBA', 'YES'), ('SYSTEM', 'DBA', 'YES'), ('SCOTT', 'CONNECT', 'NO'), ('SCOTT', 'RESOURCE', 'NO');
)";

}  // namespace

// Creates the tables and their content in one write transaction. Any failure, whatever its
// exception type, rolls back what the step did and is rethrown.
void DictionaryContent(Session& sys)
{
    sys.BeginWrite();
    try {
        // The table script runs first because the content script inserts into those tables.
        SqliteExec(sys.Db(), kTables);
        SqliteExec(sys.Db(), kContent);
        sys.Commit();
    } catch (...) {
        sys.Rollback();
        throw;
    }
}

}  // namespace localdb
