// The definitions of the dictionary views: each a column list ("NAME TYPE = expression"
// per line; a line without an expression reads NULL) over a FROM clause that ends in a
// WHERE condition, so that the ALL_ and USER_ forms can add their filters to it.
// Storage figures the local database does not keep read as the server's defaults for a
// locally managed tablespace; statistics read NULL (never analysed).
#include "platform/localdb/DictionaryViews.h"

namespace localdb {

namespace {

// Pastes in a scalar subquery giving a user's default tablespace, NULL when none is recorded. The
// argument is joined by literal concatenation, so it must be a string literal of SQL such as
// "o.owner". TABLES and INDEXES use it, so both report the owner's default tablespace for every
// object.
#define LDB_TABLESPACE_OF(owner) "(SELECT u.default_tablespace FROM ldb_users u WHERE u.username = " owner ")"

// The columns shared by the TABLES, ALL_TABLES and OBJECT_TABLES families. Each line ends in \n so
// another list can follow in the same literal, and a line with no expression reads NULL. The
// expressions use alias o, so each FROM clause used with this list must name ldb_objects o. Padded
// texts such as DEGREE's are returned exactly as written. The ALL_TABLES family is expanded like
// any other, into ALL_ALL_TABLES, DBA_ALL_TABLES and USER_ALL_TABLES.
#define LDB_TABLE_COLUMNS                                                   \
    "OWNER VARCHAR2(30) = o.owner\n"                                        \
    "TABLE_NAME VARCHAR2(30) = o.object_name\n"                             \
    "TABLESPACE_NAME VARCHAR2(30) = " LDB_TABLESPACE_OF("o.owner") "\n"     \
    "CLUSTER_NAME VARCHAR2(30)\n"                                           \
    "IOT_NAME VARCHAR2(30)\n"                                               \
    "STATUS VARCHAR2(8) = 'VALID'\n"                                        \
    "PCT_FREE NUMBER = 10\n"                                                \
    "PCT_USED NUMBER = 40\n"                                                \
    "INI_TRANS NUMBER = 1\n"                                                \
    "MAX_TRANS NUMBER = 255\n"                                              \
    "INITIAL_EXTENT NUMBER = 65536\n"                                       \
    "NEXT_EXTENT NUMBER = 1048576\n"                                        \
    "MIN_EXTENTS NUMBER = 1\n"                                              \
    "MAX_EXTENTS NUMBER = 2147483645\n"                                     \
    "PCT_INCREASE NUMBER\n"                                                 \
    "FREELISTS NUMBER\n"                                                    \
    "FREELIST_GROUPS NUMBER\n"                                              \
    "LOGGING VARCHAR2(3) = 'YES'\n"                                         \
    "BACKED_UP VARCHAR2(1) = 'N'\n"                                         \
    "NUM_ROWS NUMBER\n"                                                     \
    "BLOCKS NUMBER\n"                                                       \
    "EMPTY_BLOCKS NUMBER\n"                                                 \
    "AVG_SPACE NUMBER\n"                                                    \
    "CHAIN_CNT NUMBER\n"                                                    \
    "AVG_ROW_LEN NUMBER\n"                                                  \
    "AVG_SPACE_FREELIST_BLOCKS NUMBER\n"                                    \
    "NUM_FREELIST_BLOCKS NUMBER\n"                                          \
    "DEGREE VARCHAR2(10) = '         1'\n"                                  \
    "INSTANCES VARCHAR2(10) = '         1'\n"                               \
    "CACHE VARCHAR2(5) = '    N'\n"                                         \
    "TABLE_LOCK VARCHAR2(8) = 'ENABLED'\n"                                  \
    "SAMPLE_SIZE NUMBER\n"                                                  \
    "LAST_ANALYZED DATE\n"                                                  \
    "PARTITIONED VARCHAR2(3) = 'NO'\n"                                      \
    "IOT_TYPE VARCHAR2(12)\n"                                               \
    "TEMPORARY VARCHAR2(1) = 'N'\n"                                         \
    "SECONDARY VARCHAR2(1) = 'N'\n"                                         \
    "NESTED VARCHAR2(3) = 'NO'\n"                                           \
    "BUFFER_POOL VARCHAR2(7) = 'DEFAULT'\n"                                 \
    "ROW_MOVEMENT VARCHAR2(8) = 'DISABLED'\n"                               \
    "GLOBAL_STATS VARCHAR2(3) = 'NO'\n"                                     \
    "USER_STATS VARCHAR2(3) = 'NO'\n"                                       \
    "DURATION VARCHAR2(15)\n"                                               \
    "SKIP_CORRUPT VARCHAR2(8) = 'DISABLED'\n"                               \
    "MONITORING VARCHAR2(3) = 'YES'\n"                                      \
    "CLUSTER_OWNER VARCHAR2(30)\n"                                          \
    "DEPENDENCIES VARCHAR2(8) = 'DISABLED'\n"                               \
    "COMPRESSION VARCHAR2(8) = 'DISABLED'\n"                                \
    "DROPPED VARCHAR2(3) = 'NO'\n"

// Three columns, all NULL, appended after the table columns in the ALL_TABLES and OBJECT_TABLES
// families.
#define LDB_OBJECT_TABLE_COLUMNS    \
    "OBJECT_ID_TYPE VARCHAR2(16)\n" \
    "TABLE_TYPE_OWNER VARCHAR2(30)\n" \
    "TABLE_TYPE VARCHAR2(30)\n"

// Ends in a WHERE condition, so the ALL_ and USER_ filters can be joined to it with AND.
#define LDB_TABLE_FROM "FROM ldb_objects o WHERE o.object_type = 'TABLE'"
// An empty result over a one-row subquery. It still ends in the WHERE that filters attach to, and
// "WHERE 0 AND (...)" stays empty, so the views built on it have their columns and no rows. Their
// families give no column expressions, since no table stands behind this clause.
#define LDB_NO_ROWS "FROM (SELECT 1) WHERE 0"

// Shared by DBA_TAB_PRIVS and USER_TAB_PRIVS, over ldb_tab_privs p joined to the granted object o.
// ALL_TAB_PRIVS spells out its own list, with GRANTOR first and TABLE_SCHEMA for the owner.
#define LDB_TAB_PRIVS_COLUMNS                                                                        \
    "GRANTEE VARCHAR2(30) = p.grantee\nOWNER VARCHAR2(30) = o.owner\nTABLE_NAME VARCHAR2(30) = o.object_name\n" \
    "GRANTOR VARCHAR2(30) = p.grantor\nPRIVILEGE VARCHAR2(40) = p.privilege\n"                          \
    "GRANTABLE VARCHAR2(3) = p.grantable\nHIERARCHY VARCHAR2(3) = 'NO'\n"

// Shared by DBA_USERS and USER_USERS over ldb_users u. TEMPORARY_TABLESPACE always reads TEMP, the
// temporary tablespace DictionaryContent creates; LOCK_DATE and EXPIRY_DATE read NULL; CREATED is
// the stamp AddUser writes.
#define LDB_ACCOUNT_COLUMNS                                 \
    "ACCOUNT_STATUS VARCHAR2(32) = u.account_status\n"        \
    "LOCK_DATE DATE\nEXPIRY_DATE DATE\n"                       \
    "DEFAULT_TABLESPACE VARCHAR2(30) = u.default_tablespace\n" \
    "TEMPORARY_TABLESPACE VARCHAR2(30) = 'TEMP'\n"            \
    "CREATED DATE = u.created\n"

// Each entry gives, in order: the name, the forms, the owner column's name, the column text, the
// FROM clause and the USER_ hide list. Forms A, D and U make ALL_, DBA_ and USER_ views in the
// letters' order. Empty forms make one view under the name as written. A null owner means no
// filter, so USER_TABLESPACES shows every tablespace. A null hide list drops the owner column from
// the USER_ view, while an empty one, as for CONSTRAINTS, keeps it. Every column type must parse,
// or the first use of the dictionary fails with ORA-00600.
const ViewFamily kFamilies[] = {
    {"OBJECTS", "ADU", "OWNER",
     "OWNER VARCHAR2(30) = o.owner\n"
     "OBJECT_NAME VARCHAR2(128) = o.object_name\n"
     "SUBOBJECT_NAME VARCHAR2(30)\n"
     "OBJECT_ID NUMBER = o.object_id\n"
     "DATA_OBJECT_ID NUMBER = CASE WHEN o.object_type IN ('TABLE', 'INDEX') THEN o.object_id END\n"
     "OBJECT_TYPE VARCHAR2(19) = o.object_type\n"
     "CREATED DATE = o.created\n"
     "LAST_DDL_TIME DATE = o.last_ddl_time\n"
     "TIMESTAMP VARCHAR2(19) = replace(o.last_ddl_time, ' ', ':')\n"
     "STATUS VARCHAR2(7) = o.status\n"
     "TEMPORARY VARCHAR2(1) = 'N'\n"
     "GENERATED VARCHAR2(1) = CASE WHEN substr(o.object_name, 1, 5) = 'SYS_C' THEN 'Y' ELSE 'N' END\n"
     "SECONDARY VARCHAR2(1) = 'N'\n",
     "FROM ldb_objects o WHERE 1", nullptr},

    {"TABLES", "ADU", "OWNER", LDB_TABLE_COLUMNS, LDB_TABLE_FROM, nullptr},
    {"ALL_TABLES", "ADU", "OWNER", LDB_TABLE_COLUMNS LDB_OBJECT_TABLE_COLUMNS, LDB_TABLE_FROM, nullptr},
    {"OBJECT_TABLES", "ADU", "OWNER", LDB_TABLE_COLUMNS LDB_OBJECT_TABLE_COLUMNS, "FROM ldb_objects o WHERE 0", nullptr},
    {"EXTERNAL_TABLES", "ADU", "OWNER",
     "OWNER VARCHAR2(30)\nTABLE_NAME VARCHAR2(30)\nTYPE_OWNER CHAR(3)\nTYPE_NAME VARCHAR2(30)\n"
     "DEFAULT_DIRECTORY_OWNER CHAR(3)\nDEFAULT_DIRECTORY_NAME VARCHAR2(30)\nREJECT_LIMIT VARCHAR2(40)\n"
     "ACCESS_TYPE VARCHAR2(7)\nACCESS_PARAMETERS VARCHAR2(4000)\nPROPERTY VARCHAR2(10)\n",
     LDB_NO_ROWS, nullptr},

    {"TAB_COLUMNS", "ADU", "OWNER",
     "OWNER VARCHAR2(30) = o.owner\n"
     "TABLE_NAME VARCHAR2(30) = o.object_name\n"
     "COLUMN_NAME VARCHAR2(30) = c.column_name\n"
     "DATA_TYPE VARCHAR2(106) = ORA_TYPE_PART(c.data_type, 'TYPE')\n"
     "DATA_TYPE_MOD VARCHAR2(3)\n"
     "DATA_TYPE_OWNER VARCHAR2(30)\n"
     "DATA_LENGTH NUMBER = ORA_TYPE_PART(c.data_type, 'LENGTH')\n"
     "DATA_PRECISION NUMBER = ORA_TYPE_PART(c.data_type, 'PRECISION')\n"
     "DATA_SCALE NUMBER = ORA_TYPE_PART(c.data_type, 'SCALE')\n"
     "NULLABLE VARCHAR2(1) = c.nullable\n"
     "COLUMN_ID NUMBER = c.column_id\n"
     "DEFAULT_LENGTH NUMBER = length(c.data_default)\n"
     "DATA_DEFAULT LONG = c.data_default\n"
     "NUM_DISTINCT NUMBER\n"
     "LOW_VALUE RAW(32)\n"
     "HIGH_VALUE RAW(32)\n"
     "DENSITY NUMBER\n"
     "NUM_NULLS NUMBER\n"
     "NUM_BUCKETS NUMBER\n"
     "LAST_ANALYZED DATE\n"
     "SAMPLE_SIZE NUMBER\n"
     "CHARACTER_SET_NAME VARCHAR2(44) = ORA_TYPE_PART(c.data_type, 'CHARSET')\n"
     "CHAR_COL_DECL_LENGTH NUMBER = ORA_TYPE_PART(c.data_type, 'DECL')\n"
     "GLOBAL_STATS VARCHAR2(3) = 'NO'\n"
     "USER_STATS VARCHAR2(3) = 'NO'\n"
     "AVG_COL_LEN NUMBER\n"
     "CHAR_LENGTH NUMBER = ORA_TYPE_PART(c.data_type, 'CHARLEN')\n"
     "CHAR_USED VARCHAR2(1) = ORA_TYPE_PART(c.data_type, 'CHARUSED')\n"
     "V80_FMT_IMAGE VARCHAR2(3) = 'NO'\n"
     "DATA_UPGRADED VARCHAR2(3) = 'YES'\n",
     "FROM ldb_objects o JOIN ldb_columns c ON c.object_id = o.object_id WHERE o.object_type IN ('TABLE', 'VIEW')",
     nullptr},

    {"TAB_COMMENTS", "ADU", "OWNER",
     "OWNER VARCHAR2(30) = o.owner\n"
     "TABLE_NAME VARCHAR2(30) = o.object_name\n"
     "TABLE_TYPE VARCHAR2(11) = o.object_type\n"
     "COMMENTS VARCHAR2(4000) = (SELECT m.comments FROM ldb_comments m WHERE m.object_id = o.object_id "
     "AND m.column_name = '')\n",
     "FROM ldb_objects o WHERE o.object_type IN ('TABLE', 'VIEW')", nullptr},

    {"COL_COMMENTS", "ADU", "OWNER",
     "OWNER VARCHAR2(30) = o.owner\n"
     "TABLE_NAME VARCHAR2(30) = o.object_name\n"
     "COLUMN_NAME VARCHAR2(30) = c.column_name\n"
     "COMMENTS VARCHAR2(4000) = (SELECT m.comments FROM ldb_comments m WHERE m.object_id = o.object_id "
     "AND m.column_name = c.column_name)\n",
     "FROM ldb_objects o JOIN ldb_columns c ON c.object_id = o.object_id WHERE o.object_type IN ('TABLE', 'VIEW')",
     nullptr},

    {"VIEWS", "ADU", "OWNER",
     "OWNER VARCHAR2(30) = o.owner\n"
     "VIEW_NAME VARCHAR2(30) = o.object_name\n"
     "TEXT_LENGTH NUMBER = length(v.text)\n"
     "TEXT LONG = v.text\n"
     "TYPE_TEXT_LENGTH NUMBER\n"
     "TYPE_TEXT VARCHAR2(4000)\n"
     "OID_TEXT_LENGTH NUMBER\n"
     "OID_TEXT VARCHAR2(4000)\n"
     "VIEW_TYPE_OWNER VARCHAR2(30)\n"
     "VIEW_TYPE VARCHAR2(30)\n"
     "SUPERVIEW_NAME VARCHAR2(30)\n",
     "FROM ldb_objects o JOIN ldb_views v ON v.object_id = o.object_id WHERE o.object_type = 'VIEW'", nullptr},

    {"SEQUENCES", "ADU", "SEQUENCE_OWNER",
     "SEQUENCE_OWNER VARCHAR2(30) = o.owner\n"
     "SEQUENCE_NAME VARCHAR2(30) = o.object_name\n"
     "MIN_VALUE NUMBER = CAST(q.min_value AS INTEGER)\n"
     "MAX_VALUE NUMBER = CAST(q.max_value AS INTEGER)\n"
     "INCREMENT_BY NUMBER = q.increment_by\n"
     "CYCLE_FLAG VARCHAR2(1) = q.cycle_flag\n"
     "ORDER_FLAG VARCHAR2(1) = q.order_flag\n"
     "CACHE_SIZE NUMBER = q.cache_size\n"
     "LAST_NUMBER NUMBER = ORA_SEQUENCE_LAST(o.object_id, CAST(q.start_with AS INTEGER))\n",
     "FROM ldb_objects o JOIN ldb_sequences q ON q.object_id = o.object_id WHERE o.object_type = 'SEQUENCE'",
     nullptr},

    {"SYNONYMS", "ADU", "OWNER",
     "OWNER VARCHAR2(30) = o.owner\n"
     "SYNONYM_NAME VARCHAR2(30) = o.object_name\n"
     "TABLE_OWNER VARCHAR2(30) = s.table_owner\n"
     "TABLE_NAME VARCHAR2(30) = s.table_name\n"
     "DB_LINK VARCHAR2(128)\n",
     "FROM ldb_objects o JOIN ldb_synonyms s ON s.object_id = o.object_id WHERE o.object_type = 'SYNONYM'",
     nullptr},

    {"INDEXES", "ADU", "OWNER",
     "OWNER VARCHAR2(30) = o.owner\n"
     "INDEX_NAME VARCHAR2(30) = o.object_name\n"
     "INDEX_TYPE VARCHAR2(27) = 'NORMAL'\n"
     "TABLE_OWNER VARCHAR2(30) = t.owner\n"
     "TABLE_NAME VARCHAR2(30) = t.object_name\n"
     "TABLE_TYPE VARCHAR2(11) = 'TABLE'\n"
     "UNIQUENESS VARCHAR2(9) = i.uniqueness\n"
     "COMPRESSION VARCHAR2(8) = 'DISABLED'\n"
     "PREFIX_LENGTH NUMBER\n"
     "TABLESPACE_NAME VARCHAR2(30) = " LDB_TABLESPACE_OF("o.owner") "\n"
     "INI_TRANS NUMBER = 2\n"
     "MAX_TRANS NUMBER = 255\n"
     "INITIAL_EXTENT NUMBER = 65536\n"
     "NEXT_EXTENT NUMBER = 1048576\n"
     "MIN_EXTENTS NUMBER = 1\n"
     "MAX_EXTENTS NUMBER = 2147483645\n"
     "PCT_INCREASE NUMBER\n"
     "PCT_THRESHOLD NUMBER\n"
     "INCLUDE_COLUMN NUMBER\n"
     "FREELISTS NUMBER\n"
     "FREELIST_GROUPS NUMBER\n"
     "PCT_FREE NUMBER = 10\n"
     "LOGGING VARCHAR2(3) = 'YES'\n"
     "BLEVEL NUMBER\n"
     "LEAF_BLOCKS NUMBER\n"
     "DISTINCT_KEYS NUMBER\n"
     "AVG_LEAF_BLOCKS_PER_KEY NUMBER\n"
     "AVG_DATA_BLOCKS_PER_KEY NUMBER\n"
     "CLUSTERING_FACTOR NUMBER\n"
     "STATUS VARCHAR2(8) = 'VALID'\n"
     "NUM_ROWS NUMBER\n"
     "SAMPLE_SIZE NUMBER\n"
     "LAST_ANALYZED DATE\n"
     "DEGREE VARCHAR2(40) = '1'\n"
     "INSTANCES VARCHAR2(40) = '1'\n"
     "PARTITIONED VARCHAR2(3) = 'NO'\n"
     "TEMPORARY VARCHAR2(1) = 'N'\n"
     "GENERATED VARCHAR2(1) = CASE WHEN EXISTS (SELECT 1 FROM ldb_constraints k WHERE k.owner = o.owner AND "
     "k.constraint_name = o.object_name AND k.generated = 'GENERATED NAME') THEN 'Y' ELSE 'N' END\n"
     "SECONDARY VARCHAR2(1) = 'N'\n"
     "BUFFER_POOL VARCHAR2(7) = 'DEFAULT'\n"
     "USER_STATS VARCHAR2(3) = 'NO'\n"
     "DURATION VARCHAR2(15)\n"
     "PCT_DIRECT_ACCESS NUMBER\n"
     "ITYP_OWNER VARCHAR2(30)\n"
     "ITYP_NAME VARCHAR2(30)\n"
     "PARAMETERS VARCHAR2(1000)\n"
     "GLOBAL_STATS VARCHAR2(3) = 'NO'\n"
     "DOMIDX_STATUS VARCHAR2(12)\n"
     "DOMIDX_OPSTATUS VARCHAR2(6)\n"
     "FUNCIDX_STATUS VARCHAR2(8)\n"
     "JOIN_INDEX VARCHAR2(3) = 'NO'\n"
     "IOT_REDUNDANT_PKEY_ELIM VARCHAR2(3) = 'NO'\n"
     "DROPPED VARCHAR2(3) = 'NO'\n",
     "FROM ldb_objects o JOIN (SELECT index_id, min(table_id) AS table_id, min(uniqueness) AS uniqueness "
     "FROM ldb_ind_columns GROUP BY index_id) i ON i.index_id = o.object_id "
     "JOIN ldb_objects t ON t.object_id = i.table_id WHERE o.object_type = 'INDEX'",
     nullptr},

    {"IND_COLUMNS", "ADU", "INDEX_OWNER",
     "INDEX_OWNER VARCHAR2(30) = o.owner\n"
     "INDEX_NAME VARCHAR2(30) = o.object_name\n"
     "TABLE_OWNER VARCHAR2(30) = t.owner\n"
     "TABLE_NAME VARCHAR2(30) = t.object_name\n"
     "COLUMN_NAME VARCHAR2(4000) = i.column_name\n"
     "COLUMN_POSITION NUMBER = i.position\n"
     "COLUMN_LENGTH NUMBER = ORA_TYPE_PART(c.data_type, 'LENGTH')\n"
     "CHAR_LENGTH NUMBER = ORA_TYPE_PART(c.data_type, 'CHARLEN')\n"
     "DESCEND VARCHAR2(4) = i.descend\n",
     "FROM ldb_ind_columns i JOIN ldb_objects o ON o.object_id = i.index_id "
     "JOIN ldb_objects t ON t.object_id = i.table_id "
     "LEFT JOIN ldb_columns c ON c.object_id = i.table_id AND c.column_name = i.column_name WHERE 1",
     "INDEX_OWNER,TABLE_OWNER"},

    {"CONSTRAINTS", "ADU", "OWNER",
     "OWNER VARCHAR2(30) = k.owner\n"
     "CONSTRAINT_NAME VARCHAR2(30) = k.constraint_name\n"
     "CONSTRAINT_TYPE VARCHAR2(1) = k.constraint_type\n"
     "TABLE_NAME VARCHAR2(30) = t.object_name\n"
     "SEARCH_CONDITION LONG = k.search_condition\n"
     "R_OWNER VARCHAR2(30) = k.r_owner\n"
     "R_CONSTRAINT_NAME VARCHAR2(30) = k.r_constraint_name\n"
     "DELETE_RULE VARCHAR2(9) = CASE WHEN k.constraint_type = 'R' THEN coalesce(k.delete_rule, 'NO ACTION') END\n"
     "STATUS VARCHAR2(8) = 'ENABLED'\n"
     "DEFERRABLE VARCHAR2(14) = 'NOT DEFERRABLE'\n"
     "DEFERRED VARCHAR2(9) = 'IMMEDIATE'\n"
     "VALIDATED VARCHAR2(13) = 'VALIDATED'\n"
     "GENERATED VARCHAR2(14) = k.generated\n"
     "BAD VARCHAR2(3)\n"
     "RELY VARCHAR2(4)\n"
     "LAST_CHANGE DATE = printf('%.19s', k.created)\n"
     "INDEX_OWNER VARCHAR2(30) = CASE WHEN k.constraint_type IN ('P', 'U') THEN k.owner END\n"
     "INDEX_NAME VARCHAR2(30) = CASE WHEN k.constraint_type IN ('P', 'U') THEN k.constraint_name END\n"
     "INVALID VARCHAR2(7)\n"
     "VIEW_RELATED VARCHAR2(14)\n",
     "FROM ldb_constraints k JOIN ldb_objects t ON t.object_id = k.table_id WHERE 1", ""},

    {"CONS_COLUMNS", "ADU", "OWNER",
     "OWNER VARCHAR2(30) = cc.owner\n"
     "CONSTRAINT_NAME VARCHAR2(30) = cc.constraint_name\n"
     "TABLE_NAME VARCHAR2(30) = t.object_name\n"
     "COLUMN_NAME VARCHAR2(4000) = cc.column_name\n"
     "POSITION NUMBER = cc.position\n",
     "FROM ldb_cons_columns cc JOIN ldb_constraints k ON k.owner = cc.owner AND k.constraint_name = "
     "cc.constraint_name JOIN ldb_objects t ON t.object_id = k.table_id WHERE 1",
     ""},

    {"SOURCE", "ADU", "OWNER",
     "OWNER VARCHAR2(30) = o.owner\n"
     "NAME VARCHAR2(30) = o.object_name\n"
     "TYPE VARCHAR2(12) = o.object_type\n"
     "LINE NUMBER = s.line\n"
     "TEXT VARCHAR2(4000) = s.text\n",
     "FROM ldb_source s JOIN ldb_objects o ON o.object_id = s.object_id WHERE 1", nullptr},

    {"TRIGGERS", "ADU", "OWNER",
     "OWNER VARCHAR2(30) = o.owner\n"
     "TRIGGER_NAME VARCHAR2(30) = o.object_name\n"
     "TRIGGER_TYPE VARCHAR2(16) = g.trigger_type\n"
     "TRIGGERING_EVENT VARCHAR2(227) = g.triggering_event\n"
     "TABLE_OWNER VARCHAR2(30) = t.owner\n"
     "BASE_OBJECT_TYPE VARCHAR2(16) = g.base_object_type\n"
     "TABLE_NAME VARCHAR2(30) = t.object_name\n"
     "COLUMN_NAME VARCHAR2(4000) = g.column_name\n"
     "REFERENCING_NAMES VARCHAR2(128) = g.referencing_names\n"
     "WHEN_CLAUSE VARCHAR2(4000) = g.when_clause\n"
     "STATUS VARCHAR2(8) = g.status\n"
     "DESCRIPTION VARCHAR2(4000) = g.description\n"
     "ACTION_TYPE VARCHAR2(11) = 'PL/SQL'\n"
     "TRIGGER_BODY LONG = g.trigger_body\n",
     "FROM ldb_triggers g JOIN ldb_objects o ON o.object_id = g.object_id "
     "JOIN ldb_objects t ON t.object_id = g.table_id WHERE 1",
     nullptr},

    {"ERRORS", "ADU", "OWNER",
     "OWNER VARCHAR2(30)\nNAME VARCHAR2(30)\nTYPE VARCHAR2(12)\nSEQUENCE NUMBER\nLINE NUMBER\nPOSITION NUMBER\n"
     "TEXT VARCHAR2(4000)\nATTRIBUTE VARCHAR2(9)\nMESSAGE_NUMBER NUMBER\n",
     LDB_NO_ROWS, nullptr},

    {"ARGUMENTS", "ADU", "OWNER",
     "OWNER VARCHAR2(30) = o.owner\n"
     "OBJECT_NAME VARCHAR2(30) = a.object_name\n"
     "PACKAGE_NAME VARCHAR2(30) = CASE WHEN o.object_type IN ('PACKAGE', 'TYPE') THEN o.object_name END\n"
     "OBJECT_ID NUMBER = o.object_id\n"
     "OVERLOAD VARCHAR2(40) = a.overload\n"
     "SUBPROGRAM_ID NUMBER = a.subprogram_id\n"
     "ARGUMENT_NAME VARCHAR2(30) = a.argument_name\n"
     "POSITION NUMBER = a.position\n"
     "SEQUENCE NUMBER = a.sequence\n"
     "DATA_LEVEL NUMBER = 0\n"
     "DATA_TYPE VARCHAR2(30) = a.data_type\n"
     "DEFAULTED VARCHAR2(1) = CASE WHEN a.default_value IS NULL THEN 'N' ELSE 'Y' END\n"
     "DEFAULT_VALUE LONG = a.default_value\n"
     "DEFAULT_LENGTH NUMBER = length(a.default_value)\n"
     "IN_OUT VARCHAR2(9) = a.in_out\n"
     "DATA_LENGTH NUMBER\n"
     "DATA_PRECISION NUMBER\n"
     "DATA_SCALE NUMBER\n"
     "RADIX NUMBER = CASE WHEN a.data_type IN ('NUMBER', 'FLOAT', 'BINARY_INTEGER', 'PLS_INTEGER') THEN 10 END\n"
     "CHARACTER_SET_NAME VARCHAR2(44) = CASE WHEN a.data_type IN ('VARCHAR2', 'CHAR', 'CLOB', 'LONG') "
     "THEN 'CHAR_CS' END\n"
     "TYPE_OWNER VARCHAR2(30) = a.type_owner\n"
     "TYPE_NAME VARCHAR2(30) = a.type_name\n"
     "TYPE_SUBNAME VARCHAR2(30) = a.type_subname\n"
     "TYPE_LINK VARCHAR2(128)\n"
     "PLS_TYPE VARCHAR2(30) = a.pls_type\n"
     "CHAR_LENGTH NUMBER = 0\n"
     "CHAR_USED VARCHAR2(1)\n",
     "FROM ldb_arguments a JOIN ldb_objects o ON o.object_id = a.object_id WHERE 1", nullptr},

    {"DEPENDENCIES", "ADU", "OWNER",
     "OWNER VARCHAR2(30) = o.owner\n"
     "NAME VARCHAR2(30) = o.object_name\n"
     "TYPE VARCHAR2(17) = o.object_type\n"
     "REFERENCED_OWNER VARCHAR2(30) = r.owner\n"
     "REFERENCED_NAME VARCHAR2(64) = r.object_name\n"
     "REFERENCED_TYPE VARCHAR2(17) = r.object_type\n"
     "REFERENCED_LINK_NAME VARCHAR2(128)\n"
     "DEPENDENCY_TYPE VARCHAR2(4) = 'HARD'\n",
     "FROM ldb_dependencies d JOIN ldb_objects o ON o.object_id = d.object_id "
     "JOIN ldb_objects r ON r.object_id = d.referenced_id WHERE 1",
     nullptr},

    {"TYPES", "ADU", "OWNER",
     "OWNER VARCHAR2(30) = o.owner\n"
     "TYPE_NAME VARCHAR2(30) = o.object_name\n"
     "TYPE_OID RAW(16)\n"
     "TYPECODE VARCHAR2(30) = y.typecode\n"
     "ATTRIBUTES NUMBER = y.attributes\n"
     "METHODS NUMBER = y.methods\n"
     "PREDEFINED VARCHAR2(3) = 'NO'\n"
     "INCOMPLETE VARCHAR2(3) = 'NO'\n"
     "FINAL VARCHAR2(3) = 'YES'\n"
     "INSTANTIABLE VARCHAR2(3) = 'YES'\n"
     "SUPERTYPE_OWNER VARCHAR2(30)\n"
     "SUPERTYPE_NAME VARCHAR2(30)\n"
     "LOCAL_ATTRIBUTES NUMBER\n"
     "LOCAL_METHODS NUMBER\n"
     "TYPEID RAW(255)\n",
     "FROM ldb_types y JOIN ldb_objects o ON o.object_id = y.object_id WHERE 1", nullptr},

    {"COLL_TYPES", "ADU", "OWNER",
     "OWNER VARCHAR2(30) = o.owner\n"
     "TYPE_NAME VARCHAR2(30) = o.object_name\n"
     "COLL_TYPE VARCHAR2(30) = y.coll_type\n"
     "UPPER_BOUND NUMBER = y.upper_bound\n"
     "ELEM_TYPE_MOD VARCHAR2(7)\n"
     "ELEM_TYPE_OWNER VARCHAR2(30) = y.elem_type_owner\n"
     "ELEM_TYPE_NAME VARCHAR2(30) = coalesce(ORA_TYPE_PART(y.elem_type, 'NAME'), y.elem_type)\n"
     "LENGTH NUMBER = ORA_TYPE_PART(y.elem_type, 'CHARLEN')\n"
     "PRECISION NUMBER = ORA_TYPE_PART(y.elem_type, 'PRECISION')\n"
     "SCALE NUMBER = ORA_TYPE_PART(y.elem_type, 'SCALE')\n"
     "CHARACTER_SET_NAME VARCHAR2(44) = ORA_TYPE_PART(y.elem_type, 'CHARSET')\n"
     "ELEM_STORAGE VARCHAR2(7)\n"
     "NULLS_STORED VARCHAR2(3) = 'YES'\n",
     "FROM ldb_types y JOIN ldb_objects o ON o.object_id = y.object_id WHERE y.typecode = 'COLLECTION'", nullptr},

    {"PROBE_OBJECTS", "A", "OWNER",
     "OWNER VARCHAR2(30) = o.owner\n"
     "OBJECT_NAME VARCHAR2(30) = o.object_name\n"
     "OBJECT_ID NUMBER = o.object_id\n"
     "OBJECT_TYPE VARCHAR2(19) = o.object_type\n"
     "STATUS VARCHAR2(7) = o.status\n"
     "DEBUGINFO VARCHAR2(1) = 'F'\n",
     "FROM ldb_objects o WHERE o.object_type IN ('PROCEDURE', 'FUNCTION', 'PACKAGE', 'PACKAGE BODY', 'TYPE', "
     "'TYPE BODY', 'TRIGGER')",
     nullptr},

    // Schema objects the local database does not have: the views exist, empty.
    {"CLUSTERS", "ADU", "OWNER",
     "OWNER VARCHAR2(30)\nCLUSTER_NAME VARCHAR2(30)\nTABLESPACE_NAME VARCHAR2(30)\nPCT_FREE NUMBER\n"
     "PCT_USED NUMBER\nKEY_SIZE NUMBER\nINI_TRANS NUMBER\nMAX_TRANS NUMBER\nINITIAL_EXTENT NUMBER\n"
     "NEXT_EXTENT NUMBER\nMIN_EXTENTS NUMBER\nMAX_EXTENTS NUMBER\nPCT_INCREASE NUMBER\nFREELISTS NUMBER\n"
     "FREELIST_GROUPS NUMBER\nAVG_BLOCKS_PER_KEY NUMBER\nCLUSTER_TYPE VARCHAR2(5)\nFUNCTION VARCHAR2(15)\n"
     "HASHKEYS NUMBER\nDEGREE VARCHAR2(10)\nINSTANCES VARCHAR2(10)\nCACHE VARCHAR2(5)\nBUFFER_POOL VARCHAR2(7)\n"
     "SINGLE_TABLE VARCHAR2(5)\nDEPENDENCIES VARCHAR2(8)\n",
     LDB_NO_ROWS, nullptr},
    {"CLU_COLUMNS", "ADU", "OWNER",
     "OWNER VARCHAR2(30)\nCLUSTER_NAME VARCHAR2(30)\nCLU_COLUMN_NAME VARCHAR2(4000)\nTABLE_NAME VARCHAR2(30)\n"
     "TAB_COLUMN_NAME VARCHAR2(4000)\n",
     LDB_NO_ROWS, nullptr},
    {"CLUSTER_HASH_EXPRESSIONS", "ADU", "OWNER",
     "OWNER VARCHAR2(30)\nCLUSTER_NAME VARCHAR2(30)\nHASH_EXPRESSION LONG\n", LDB_NO_ROWS, nullptr},
    {"PART_TABLES", "ADU", "OWNER",
     "OWNER VARCHAR2(30)\nTABLE_NAME VARCHAR2(30)\nPARTITIONING_TYPE VARCHAR2(7)\nSUBPARTITIONING_TYPE VARCHAR2(7)\n"
     "PARTITION_COUNT NUMBER\nDEF_SUBPARTITION_COUNT NUMBER\nPARTITIONING_KEY_COUNT NUMBER\n"
     "SUBPARTITIONING_KEY_COUNT NUMBER\nDEF_TABLESPACE_NAME VARCHAR2(30)\nDEF_PCT_FREE NUMBER\n"
     "DEF_PCT_USED NUMBER\nDEF_INI_TRANS NUMBER\nDEF_MAX_TRANS NUMBER\nDEF_INITIAL_EXTENT VARCHAR2(40)\n"
     "DEF_NEXT_EXTENT VARCHAR2(40)\nDEF_MIN_EXTENTS VARCHAR2(40)\nDEF_MAX_EXTENTS VARCHAR2(40)\n"
     "DEF_PCT_INCREASE VARCHAR2(40)\nDEF_FREELISTS NUMBER\nDEF_FREELIST_GROUPS NUMBER\nDEF_LOGGING VARCHAR2(7)\n"
     "DEF_COMPRESSION VARCHAR2(8)\nDEF_BUFFER_POOL VARCHAR2(7)\n",
     LDB_NO_ROWS, nullptr},
    {"PART_INDEXES", "ADU", "OWNER",
     "OWNER VARCHAR2(30)\nINDEX_NAME VARCHAR2(30)\nTABLE_NAME VARCHAR2(30)\nPARTITIONING_TYPE VARCHAR2(7)\n"
     "SUBPARTITIONING_TYPE VARCHAR2(7)\nPARTITION_COUNT NUMBER\nDEF_SUBPARTITION_COUNT NUMBER\n"
     "PARTITIONING_KEY_COUNT NUMBER\nSUBPARTITIONING_KEY_COUNT NUMBER\nLOCALITY VARCHAR2(6)\nALIGNMENT VARCHAR2(12)\n"
     "DEF_TABLESPACE_NAME VARCHAR2(30)\nDEF_PCT_FREE NUMBER\nDEF_INI_TRANS NUMBER\nDEF_MAX_TRANS NUMBER\n"
     "DEF_INITIAL_EXTENT VARCHAR2(40)\nDEF_NEXT_EXTENT VARCHAR2(40)\nDEF_MIN_EXTENTS VARCHAR2(40)\n"
     "DEF_MAX_EXTENTS VARCHAR2(40)\nDEF_PCT_INCREASE VARCHAR2(40)\nDEF_FREELISTS NUMBER\n"
     "DEF_FREELIST_GROUPS NUMBER\nDEF_LOGGING VARCHAR2(7)\nDEF_BUFFER_POOL VARCHAR2(7)\nDEF_PARAMETERS VARCHAR2(1000)\n",
     LDB_NO_ROWS, nullptr},
    {"PART_KEY_COLUMNS", "ADU", "OWNER",
     "OWNER VARCHAR2(30)\nNAME VARCHAR2(30)\nOBJECT_TYPE CHAR(11)\nCOLUMN_NAME VARCHAR2(4000)\nCOLUMN_POSITION NUMBER\n",
     LDB_NO_ROWS, nullptr},
    {"SUBPART_KEY_COLUMNS", "ADU", "OWNER",
     "OWNER VARCHAR2(30)\nNAME VARCHAR2(30)\nOBJECT_TYPE CHAR(11)\nCOLUMN_NAME VARCHAR2(4000)\nCOLUMN_POSITION NUMBER\n",
     LDB_NO_ROWS, nullptr},
    {"TAB_PARTITIONS", "ADU", "TABLE_OWNER",
     "TABLE_OWNER VARCHAR2(30)\nTABLE_NAME VARCHAR2(30)\nCOMPOSITE VARCHAR2(3)\nPARTITION_NAME VARCHAR2(30)\n"
     "SUBPARTITION_COUNT NUMBER\nHIGH_VALUE LONG\nHIGH_VALUE_LENGTH NUMBER\nPARTITION_POSITION NUMBER\n"
     "TABLESPACE_NAME VARCHAR2(30)\nPCT_FREE NUMBER\nPCT_USED NUMBER\nINI_TRANS NUMBER\nMAX_TRANS NUMBER\n"
     "INITIAL_EXTENT NUMBER\nNEXT_EXTENT NUMBER\nMIN_EXTENT NUMBER\nMAX_EXTENT NUMBER\nPCT_INCREASE NUMBER\n"
     "FREELISTS NUMBER\nFREELIST_GROUPS NUMBER\nLOGGING VARCHAR2(7)\nCOMPRESSION VARCHAR2(8)\nNUM_ROWS NUMBER\n"
     "BLOCKS NUMBER\nEMPTY_BLOCKS NUMBER\nAVG_SPACE NUMBER\nCHAIN_CNT NUMBER\nAVG_ROW_LEN NUMBER\n"
     "SAMPLE_SIZE NUMBER\nLAST_ANALYZED DATE\nBUFFER_POOL VARCHAR2(7)\nGLOBAL_STATS VARCHAR2(3)\n"
     "USER_STATS VARCHAR2(3)\n",
     LDB_NO_ROWS, ""},
    {"IND_PARTITIONS", "ADU", "INDEX_OWNER",
     "INDEX_OWNER VARCHAR2(30)\nINDEX_NAME VARCHAR2(30)\nCOMPOSITE VARCHAR2(3)\nPARTITION_NAME VARCHAR2(30)\n"
     "SUBPARTITION_COUNT NUMBER\nHIGH_VALUE LONG\nHIGH_VALUE_LENGTH NUMBER\nPARTITION_POSITION NUMBER\n"
     "STATUS VARCHAR2(8)\nTABLESPACE_NAME VARCHAR2(30)\nPCT_FREE NUMBER\nINI_TRANS NUMBER\nMAX_TRANS NUMBER\n"
     "INITIAL_EXTENT NUMBER\nNEXT_EXTENT NUMBER\nMIN_EXTENT NUMBER\nMAX_EXTENT NUMBER\nPCT_INCREASE NUMBER\n"
     "FREELISTS NUMBER\nFREELIST_GROUPS NUMBER\nLOGGING VARCHAR2(7)\nCOMPRESSION VARCHAR2(8)\nBLEVEL NUMBER\n"
     "LEAF_BLOCKS NUMBER\nDISTINCT_KEYS NUMBER\nNUM_ROWS NUMBER\nSAMPLE_SIZE NUMBER\nLAST_ANALYZED DATE\n"
     "BUFFER_POOL VARCHAR2(7)\nUSER_STATS VARCHAR2(3)\nGLOBAL_STATS VARCHAR2(3)\n",
     LDB_NO_ROWS, ""},
    {"TAB_SUBPARTITIONS", "ADU", "TABLE_OWNER",
     "TABLE_OWNER VARCHAR2(30)\nTABLE_NAME VARCHAR2(30)\nPARTITION_NAME VARCHAR2(30)\nSUBPARTITION_NAME VARCHAR2(30)\n"
     "HIGH_VALUE LONG\nHIGH_VALUE_LENGTH NUMBER\nSUBPARTITION_POSITION NUMBER\nTABLESPACE_NAME VARCHAR2(30)\n"
     "PCT_FREE NUMBER\nPCT_USED NUMBER\nINI_TRANS NUMBER\nMAX_TRANS NUMBER\nINITIAL_EXTENT NUMBER\n"
     "NEXT_EXTENT NUMBER\nMIN_EXTENT NUMBER\nMAX_EXTENT NUMBER\nPCT_INCREASE NUMBER\nFREELISTS NUMBER\n"
     "FREELIST_GROUPS NUMBER\nLOGGING VARCHAR2(3)\nCOMPRESSION VARCHAR2(8)\nNUM_ROWS NUMBER\nBLOCKS NUMBER\n"
     "SAMPLE_SIZE NUMBER\nLAST_ANALYZED DATE\nBUFFER_POOL VARCHAR2(7)\nGLOBAL_STATS VARCHAR2(3)\n"
     "USER_STATS VARCHAR2(3)\n",
     LDB_NO_ROWS, ""},
    {"DB_LINKS", "ADU", "OWNER",
     "OWNER VARCHAR2(30)\nDB_LINK VARCHAR2(128)\nUSERNAME VARCHAR2(30)\nHOST VARCHAR2(2000)\nCREATED DATE\n",
     LDB_NO_ROWS, nullptr},
    {"MVIEWS", "ADU", "OWNER",
     "OWNER VARCHAR2(30)\nMVIEW_NAME VARCHAR2(30)\nCONTAINER_NAME VARCHAR2(30)\nQUERY LONG\nQUERY_LEN NUMBER\n"
     "UPDATABLE VARCHAR2(1)\nREFRESH_MODE VARCHAR2(6)\nREFRESH_METHOD VARCHAR2(8)\nBUILD_MODE VARCHAR2(9)\n"
     "LAST_REFRESH_DATE DATE\nCOMPILE_STATE VARCHAR2(19)\n",
     LDB_NO_ROWS, nullptr},
    {"MVIEW_LOGS", "ADU", "LOG_OWNER",
     "LOG_OWNER VARCHAR2(30)\nMASTER VARCHAR2(30)\nLOG_TABLE VARCHAR2(30)\nLOG_TRIGGER VARCHAR2(30)\n"
     "ROWIDS VARCHAR2(3)\nPRIMARY_KEY VARCHAR2(3)\nFILTER_COLUMNS VARCHAR2(3)\n",
     LDB_NO_ROWS, nullptr},
    {"LIBRARIES", "ADU", "OWNER",
     "OWNER VARCHAR2(30)\nLIBRARY_NAME VARCHAR2(30)\nFILE_SPEC VARCHAR2(2000)\nDYNAMIC VARCHAR2(1)\n"
     "STATUS VARCHAR2(7)\n",
     LDB_NO_ROWS, nullptr},
    {"QUEUES", "ADU", "OWNER",
     "OWNER VARCHAR2(30)\nNAME VARCHAR2(30)\nQUEUE_TABLE VARCHAR2(30)\nQID NUMBER\nQUEUE_TYPE VARCHAR2(20)\n"
     "MAX_RETRIES NUMBER\nRETRY_DELAY NUMBER\nENQUEUE_ENABLED VARCHAR2(7)\nDEQUEUE_ENABLED VARCHAR2(7)\n"
     "RETENTION VARCHAR2(40)\nUSER_COMMENT VARCHAR2(50)\n",
     LDB_NO_ROWS, nullptr},
    {"DIRECTORIES", "AD", "OWNER",
     "OWNER VARCHAR2(30)\nDIRECTORY_NAME VARCHAR2(30)\nDIRECTORY_PATH VARCHAR2(4000)\n", LDB_NO_ROWS, nullptr},

    // Users, privileges and storage.
    {"ALL_USERS", "", nullptr,
     "USERNAME VARCHAR2(30) = u.username\nUSER_ID NUMBER = u.user_id\nCREATED DATE = u.created\n",
     "FROM ldb_users u WHERE 1", nullptr},
    {"DBA_USERS", "", nullptr,
     "USERNAME VARCHAR2(30) = u.username\n"
     "USER_ID NUMBER = u.user_id\n"
     "PASSWORD VARCHAR2(30)\n"
     LDB_ACCOUNT_COLUMNS
     "PROFILE VARCHAR2(30) = 'DEFAULT'\n"
     "INITIAL_RSRC_CONSUMER_GROUP VARCHAR2(30) = 'DEFAULT_CONSUMER_GROUP'\n"
     "EXTERNAL_NAME VARCHAR2(4000)\n",
     "FROM ldb_users u WHERE 1", nullptr},
    {"USER_USERS", "", nullptr,
     "USERNAME VARCHAR2(30) = u.username\n"
     "USER_ID NUMBER = u.user_id\n"
     LDB_ACCOUNT_COLUMNS
     "INITIAL_RSRC_CONSUMER_GROUP VARCHAR2(30) = 'DEFAULT_CONSUMER_GROUP'\n"
     "EXTERNAL_NAME VARCHAR2(4000)\n",
     "FROM ldb_users u WHERE u.username = ORA_USER()", nullptr},

    {"ALL_TAB_PRIVS", "", nullptr,
     "GRANTOR VARCHAR2(30) = p.grantor\nGRANTEE VARCHAR2(30) = p.grantee\nTABLE_SCHEMA VARCHAR2(30) = o.owner\n"
     "TABLE_NAME VARCHAR2(30) = o.object_name\nPRIVILEGE VARCHAR2(40) = p.privilege\n"
     "GRANTABLE VARCHAR2(3) = p.grantable\nHIERARCHY VARCHAR2(3) = 'NO'\n",
     "FROM ldb_tab_privs p JOIN ldb_objects o ON o.object_id = p.object_id WHERE (p.grantor = ORA_USER() OR "
     "p.grantee IN (ORA_USER(), 'PUBLIC') OR o.owner = ORA_USER() OR ORA_IS_DBA() = 1)",
     nullptr},
    {"DBA_TAB_PRIVS", "", nullptr,
     LDB_TAB_PRIVS_COLUMNS,
     "FROM ldb_tab_privs p JOIN ldb_objects o ON o.object_id = p.object_id WHERE 1", nullptr},
    {"USER_TAB_PRIVS", "", nullptr,
     LDB_TAB_PRIVS_COLUMNS,
     "FROM ldb_tab_privs p JOIN ldb_objects o ON o.object_id = p.object_id WHERE ORA_USER() IN (p.grantee, "
     "p.grantor, o.owner)",
     nullptr},
    {"DBA_SYS_PRIVS", "", nullptr,
     "GRANTEE VARCHAR2(30) = p.grantee\nPRIVILEGE VARCHAR2(40) = p.privilege\nADMIN_OPTION VARCHAR2(3) = p.admin_option\n",
     "FROM ldb_sys_privs p WHERE 1", nullptr},
    {"USER_SYS_PRIVS", "", nullptr,
     "USERNAME VARCHAR2(30) = p.grantee\nPRIVILEGE VARCHAR2(40) = p.privilege\n"
     "ADMIN_OPTION VARCHAR2(3) = p.admin_option\n",
     "FROM ldb_sys_privs p WHERE p.grantee IN (ORA_USER(), 'PUBLIC')", nullptr},
    {"DBA_ROLE_PRIVS", "", nullptr,
     "GRANTEE VARCHAR2(30) = p.grantee\nGRANTED_ROLE VARCHAR2(30) = p.granted_role\n"
     "ADMIN_OPTION VARCHAR2(3) = p.admin_option\nDEFAULT_ROLE VARCHAR2(3) = p.default_role\n",
     "FROM ldb_role_privs p WHERE 1", nullptr},
    {"USER_ROLE_PRIVS", "", nullptr,
     "USERNAME VARCHAR2(30) = p.grantee\nGRANTED_ROLE VARCHAR2(30) = p.granted_role\n"
     "ADMIN_OPTION VARCHAR2(3) = p.admin_option\nDEFAULT_ROLE VARCHAR2(3) = p.default_role\nOS_GRANTED VARCHAR2(3) = 'NO'\n",
     "FROM ldb_role_privs p WHERE p.grantee IN (ORA_USER(), 'PUBLIC')", nullptr},
    {"DBA_ROLES", "", nullptr, "ROLE VARCHAR2(30) = r.role\nPASSWORD_REQUIRED VARCHAR2(8) = r.password_required\n",
     "FROM ldb_roles r WHERE 1", nullptr},
    {"SESSION_ROLES", "", nullptr, "ROLE VARCHAR2(30) = p.granted_role\n",
     "FROM ldb_role_privs p WHERE p.grantee = ORA_USER()", nullptr},
    {"SESSION_PRIVS", "", nullptr, "PRIVILEGE VARCHAR2(40) = p.privilege\n",
     "FROM (SELECT privilege FROM ldb_sys_privs WHERE grantee = ORA_USER() UNION SELECT s.privilege FROM "
     "ldb_role_privs r JOIN ldb_sys_privs s ON s.grantee = r.granted_role WHERE r.grantee = ORA_USER()) p WHERE 1",
     nullptr},

    {"TABLESPACES", "DU", nullptr,
     "TABLESPACE_NAME VARCHAR2(30) = ts.tablespace_name\n"
     "BLOCK_SIZE NUMBER = (SELECT page_size FROM pragma_page_size())\n"
     "INITIAL_EXTENT NUMBER = 65536\n"
     "NEXT_EXTENT NUMBER\n"
     "MIN_EXTENTS NUMBER = 1\n"
     "MAX_EXTENTS NUMBER = 2147483645\n"
     "PCT_INCREASE NUMBER\n"
     "MIN_EXTLEN NUMBER = 65536\n"
     "STATUS VARCHAR2(9) = 'ONLINE'\n"
     "CONTENTS VARCHAR2(9) = ts.contents\n"
     "LOGGING VARCHAR2(9) = CASE WHEN ts.contents = 'TEMPORARY' THEN 'NOLOGGING' ELSE 'LOGGING' END\n"
     "FORCE_LOGGING VARCHAR2(3) = 'NO'\n"
     "EXTENT_MANAGEMENT VARCHAR2(10) = 'LOCAL'\n"
     "ALLOCATION_TYPE VARCHAR2(9) = 'SYSTEM'\n"
     "PLUGGED_IN VARCHAR2(3) = 'NO'\n"
     "SEGMENT_SPACE_MANAGEMENT VARCHAR2(6) = 'AUTO'\n"
     "DEF_TAB_COMPRESSION VARCHAR2(8) = 'DISABLED'\n"
     "RETENTION VARCHAR2(11) = 'NOT APPLY'\n"
     "BIGFILE VARCHAR2(3) = 'NO'\n",
     "FROM ldb_tablespaces ts WHERE 1", nullptr},
    {"DBA_DATA_FILES", "", nullptr,
     "FILE_NAME VARCHAR2(513) = (SELECT d.file FROM pragma_database_list d WHERE d.name = 'main')\n"
     "FILE_ID NUMBER = ts.file_id\n"
     "TABLESPACE_NAME VARCHAR2(30) = ts.tablespace_name\n"
     "BYTES NUMBER = pc.page_count * ps.page_size\n"
     "BLOCKS NUMBER = pc.page_count\n"
     "STATUS VARCHAR2(9) = 'AVAILABLE'\n"
     "RELATIVE_FNO NUMBER = ts.file_id\n"
     "AUTOEXTENSIBLE VARCHAR2(3) = 'YES'\n"
     "MAXBYTES NUMBER = pm.max_page_count * ps.page_size\n"
     "MAXBLOCKS NUMBER = pm.max_page_count\n"
     "INCREMENT_BY NUMBER = 1\n"
     "USER_BYTES NUMBER = (pc.page_count - 1) * ps.page_size\n"
     "USER_BLOCKS NUMBER = pc.page_count - 1\n"
     "ONLINE_STATUS VARCHAR2(7) = 'ONLINE'\n",
     "FROM ldb_tablespaces ts, pragma_page_count() pc, pragma_page_size() ps, pragma_max_page_count() pm "
     "WHERE ts.file_id IS NOT NULL",
     nullptr},
    {"DBA_FREE_SPACE", "", nullptr,
     "TABLESPACE_NAME VARCHAR2(30) = ts.tablespace_name\n"
     "FILE_ID NUMBER = ts.file_id\n"
     "BLOCK_ID NUMBER = 1\n"
     "BYTES NUMBER = fc.freelist_count * ps.page_size\n"
     "BLOCKS NUMBER = fc.freelist_count\n"
     "RELATIVE_FNO NUMBER = ts.file_id\n",
     "FROM ldb_tablespaces ts, pragma_freelist_count() fc, pragma_page_size() ps WHERE ts.file_id IS NOT NULL",
     nullptr},
    {"TS_QUOTAS", "DU", "USERNAME",
     "TABLESPACE_NAME VARCHAR2(30) = q.tablespace_name\n"
     "USERNAME VARCHAR2(30) = q.username\n"
     "BYTES NUMBER = 0\n"
     "MAX_BYTES NUMBER = q.max_bytes\n"
     "BLOCKS NUMBER = 0\n"
     "MAX_BLOCKS NUMBER = CASE WHEN q.max_bytes < 0 THEN -1 ELSE q.max_bytes / (SELECT page_size FROM "
     "pragma_page_size()) END\n"
     "DROPPED VARCHAR2(3) = 'NO'\n",
     "FROM ldb_ts_quotas q WHERE 1", nullptr},
    {"USER_RECYCLEBIN", "", nullptr,
     "OBJECT_NAME VARCHAR2(30)\nORIGINAL_NAME VARCHAR2(32)\nOPERATION VARCHAR2(9)\nTYPE VARCHAR2(25)\n"
     "TS_NAME VARCHAR2(30)\nCREATETIME VARCHAR2(19)\nDROPTIME VARCHAR2(19)\nDROPSCN NUMBER\n"
     "PARTITION_NAME VARCHAR2(32)\nCAN_UNDROP VARCHAR2(3)\nCAN_PURGE VARCHAR2(3)\nRELATED NUMBER\n"
     "BASE_OBJECT NUMBER\nPURGE_OBJECT NUMBER\nSPACE NUMBER\n",
     LDB_NO_ROWS, nullptr},
    {"DBA_RECYCLEBIN", "", nullptr,
     "OWNER VARCHAR2(30)\nOBJECT_NAME VARCHAR2(30)\nORIGINAL_NAME VARCHAR2(32)\nOPERATION VARCHAR2(9)\n"
     "TYPE VARCHAR2(25)\nTS_NAME VARCHAR2(30)\nCREATETIME VARCHAR2(19)\nDROPTIME VARCHAR2(19)\nDROPSCN NUMBER\n"
     "PARTITION_NAME VARCHAR2(32)\nCAN_UNDROP VARCHAR2(3)\nCAN_PURGE VARCHAR2(3)\nRELATED NUMBER\n"
     "BASE_OBJECT NUMBER\nPURGE_OBJECT NUMBER\nSPACE NUMBER\n",
     LDB_NO_ROWS, nullptr},
    {"PUBLIC_DEPENDENCY", "", nullptr, "OBJECT_ID NUMBER = d.object_id\nREFERENCED_OBJECT_ID NUMBER = d.referenced_id\n",
     "FROM ldb_dependencies d WHERE 1", nullptr},

    // The instance.
    {"V$VERSION", "", nullptr,
     "BANNER VARCHAR2(64) = CASE k.n WHEN 1 THEN 'Local Database Release ' ELSE 'PL/SQL Release ' END || "
     "m.value || ' - Production'\n",
     "FROM ldb_meta m, (SELECT 1 AS n UNION ALL SELECT 2) k WHERE m.key = 'server_version'", nullptr},
    {"V$DATABASE", "", nullptr,
     "DBID NUMBER = CAST(strftime('%s', u.created) AS INTEGER)\n"
     "NAME VARCHAR2(9) = upper(SYS_CONTEXT('USERENV', 'DB_NAME'))\n"
     "CREATED DATE = u.created\n"
     "LOG_MODE VARCHAR2(12) = 'NOARCHIVELOG'\n"
     "OPEN_MODE VARCHAR2(10) = 'READ WRITE'\n"
     "DATABASE_ROLE VARCHAR2(16) = 'PRIMARY'\n"
     "PLATFORM_NAME VARCHAR2(101) = 'Linux x86 64-bit'\n",
     "FROM ldb_users u WHERE u.user_id = 0", nullptr},
    {"V$SESSION", "", nullptr,
     "SADDR RAW(8)\n"
     "SID NUMBER = json_extract(s.value, '$.sid')\n"
     "SERIAL# NUMBER = json_extract(s.value, '$.serial')\n"
     "AUDSID NUMBER = json_extract(s.value, '$.sid')\n"
     "USER# NUMBER = json_extract(s.value, '$.userId')\n"
     "USERNAME VARCHAR2(30) = json_extract(s.value, '$.user')\n"
     "STATUS VARCHAR2(8) = json_extract(s.value, '$.status')\n"
     "SERVER VARCHAR2(9) = 'DEDICATED'\n"
     "SCHEMANAME VARCHAR2(30) = json_extract(s.value, '$.schema')\n"
     "OSUSER VARCHAR2(30) = json_extract(s.value, '$.osUser')\n"
     "PROCESS VARCHAR2(12) = json_extract(s.value, '$.process')\n"
     "MACHINE VARCHAR2(64) = json_extract(s.value, '$.machine')\n"
     "TERMINAL VARCHAR2(16)\n"
     "PROGRAM VARCHAR2(48) = json_extract(s.value, '$.program')\n"
     "TYPE VARCHAR2(10) = 'USER'\n"
     "SQL_ADDRESS RAW(8)\n"
     "SQL_HASH_VALUE NUMBER = 0\n"
     "MODULE VARCHAR2(48)\n"
     "ACTION VARCHAR2(32)\n"
     "CLIENT_INFO VARCHAR2(64)\n"
     "LOGON_TIME DATE = json_extract(s.value, '$.logon')\n"
     "LAST_CALL_ET NUMBER = 0\n"
     "LOCKWAIT VARCHAR2(8)\n",
     "FROM json_each(ORA_SESSIONS()) s WHERE 1", nullptr},
};

}  // namespace

// Hands BuildAll the array and its element count, taken from the array's size, so an entry added
// to kFamilies needs no other change. BuildAll reads the entries in order, so where an entry goes
// decides the negative ids of the views after it.
const ViewFamily* ViewFamilies(std::size_t& count)
{
    count = sizeof kFamilies / sizeof kFamilies[0];
    return kFamilies;
}

}  // namespace localdb
