// The data dictionary of a local database: SYS's ALL_, DBA_ and USER_ views, the V$
// views and a few single views (SESSION_PRIVS, ...), computed from the catalog tables
// (ldb_*) and SQLite's own pragmas whenever a statement reads them.
//
// Design: a dictionary view is not a stored object. Name resolution (Session) finds it
// as SYS.NAME, or by its bare name as if a PUBLIC synonym stood for it, and hands out an
// ObjectInfo with a negative id; the translator writes the view's SQLite query in place
// of a stored table name. So the views always match this build, need no upgrade step,
// and read the catalog of the session's own transaction. The DBA_ views are out of
// reach (ORA-00942) for users without DBA rights.
#pragma once
#include "platform/localdb/Catalog.h"
#include <sqlite3.h>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace localdb {

class Session;

struct DictionaryView {
    std::int64_t id = 0;  // negative
    std::string name;
    std::vector<ColumnDef> columns;
    std::string sql;      // a SQLite query giving the columns in order
    bool dbaOnly = false;
};

// The view of SYS of that name, or null.
const DictionaryView* FindDictionaryView(const std::string& name);
const DictionaryView* DictionaryViewById(std::int64_t id);
const std::vector<DictionaryView>& DictionaryViews();
ObjectInfo DictionaryObject(const DictionaryView& view);

// The SQL functions the views call (ORA_IS_DBA, ORA_TYPE_PART, ...), on a session's
// connection.
void RegisterDictionaryFunctions(sqlite3* db, Session* session);

// Creates the catalog tables of schema objects beyond tables (stored units, triggers,
// grants, roles, tablespaces, ...) with the roles and privileges a new database starts
// with. A schema step of the database (Database.h).
void DictionaryContent(Session& sys);

}  // namespace localdb
