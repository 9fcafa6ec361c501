// The program's own dictionary queries (the schema dictionary loader, the schema browser's
// folders and the completion loader), with their bind declarations and values, against
// the demo schema and the fixture schema.
#include "DictionaryFixture.h"
#include <algorithm>

namespace dictionarytest {
namespace {

// One dictionary text as the program sends it, the bind values in the order its placeholders
// appear, and every row it should return as text.
struct TextCase {
    // Run as written, with the program's hints, bind declarations and spacing kept.
    std::string sql;
    // Values bind by position, not by name. The view-columns case gives EVERY_TYPE_V before SCOTT
    // because :name comes before :owner in its text.
    std::vector<const char*> binds;
    // Empty when the text must find nothing; NULL values are written as <null>.
    Rows rows;
    bool anyOrder = false;  // the text has no ORDER BY
};

// A fixture in which every test starts on a database that holds the fixture schema.
class DictionaryTextsTest : public DictionaryTest {
protected:
    // Runs before each test body. CreateFixtureSchema's Open names this test's database, so the
    // sessions the test opens afterwards see the fixture objects.
    void SetUp() override { CreateFixtureSchema(); }

    // Runs each case on the given session and compares all rows, in order unless anyOrder is set.
    void Check(caConnection& c, const std::vector<TextCase>& cases)
    {
        for (const TextCase& k : cases) {
            // Labels failures with the SQL, so a failing case among many is named.
            SCOPED_TRACE(k.sql);
            // Built fresh for each case, so no values carry over from the previous one.
            std::vector<caValue> binds;
            for (const char* b : k.binds)
                binds.emplace_back(b);
            // The whole case sits inside the try, so a throwing text counts as one failure while
            // the remaining cases still run.
            try {
                Rows rows = Query(c, wxString::FromUTF8(k.sql), binds);
                // Copied so that the sort below can reorder it without touching the case.
                Rows expected = k.rows;
                // Sorting both sides compares the rows as a multiset, for texts whose row order is
                // not fixed.
                if (k.anyOrder) {
                    std::sort(rows.begin(), rows.end());
                    std::sort(expected.begin(), expected.end());
                }
                EXPECT_EQ(rows, expected);
            } catch (const caDbException& e) {
                // Streams the exception into the failure message; the trace above names the case.
                ADD_FAILURE() << e;
            }
        }
    }
};

// Dictionary loader (schema dictionary), as SCOTT on the ALL_ views.
TEST_F(DictionaryTextsTest, LoaderListsTablesAndColumns)
{
    // As SCOTT, with each text reading ALL_ or USER_ views and keeping the loader's hints and bind
    // declarations.
    auto scott = Open();
    // Worked values: the table list is the four demo tables plus EVERY_TYPE, since nothing sits in
    // the recycle bin. DEPT's columns come by column_id: DEPTNO, DNAME, LOC. EVERY_TYPE is a plain
    // relational table, so ALL_OBJECT_TABLES and the IOT overflow join return nothing.
    // NVARCHAR2(20) reports data_length 40 but char_length 20, and FLOAT precision 126. The CHAR
    // default comes back as 'ABC' with its quotes, and SYSDATE as text. The table comment reaches
    // the first storage query through the outer join on ALL_TAB_COMMENTS.
    Check(*scott, {
        {"SELECT /*+RULE*/ tablespace_name,initial_extent,next_extent,min_extents,max_extents,pct_increase FROM "
         "user_tablespaces",
         {},
         {{"SYSTEM", "65536", "<null>", "1", "2147483645", "<null>"},
          {"TEMP", "65536", "<null>", "1", "2147483645", "<null>"},
          {"USERS", "65536", "<null>", "1", "2147483645", "<null>"}},
         true},
        {"select username,default_tablespace from user_users", {}, {{"SCOTT", "USERS"}}},
        {"select username from sys.all_users where exists (select 'x' from sys.all_objects where owner=username)  "
         "order by username",
         {},
         {{"SCOTT"}, {"SYS"}}},
        {"SELECT a.object_name from sys.all_objects A where A.owner= :F1<CHAR[35]> AND a.OBJECT_TYPE = "
         ":F2<CHAR[19]> order by object_name",
         {"SCOTT", "PACKAGE BODY"},
         {{"PAY"}}},
        {"SELECT a.object_name from sys.all_objects A where A.owner= :F1<CHAR[35]> AND a.OBJECT_TYPE = :F2<CHAR[19]> "
         "AND NOT EXISTS ( SELECT NULL FROM USER_RECYCLEBIN bin where a.object_name = bin.object_name) order by "
         "object_name",
         {"SCOTT", "TABLE"},
         {{"BONUS"}, {"DEPT"}, {"EMP"}, {"EVERY_TYPE"}, {"SALGRADE"}}},
        {"select a.COLUMN_NAME from sys.all_tab_columns  A where A.owner= :F1<CHAR[31]> AND a.table_name = "
         ":F2<CHAR[31]> order by a.column_id",
         {"SCOTT", "DEPT"},
         {{"DEPTNO"}, {"DNAME"}, {"LOC"}}},
        {"select object_type from sys.all_objects where owner= :F1<CHAR[35]> AND object_name = :F2<CHAR[35]>",
         {"SCOTT", "MOVE_EMP"},
         {{"PROCEDURE"}}},
        {"SELECT /*+RULE*/ v1.owner,v1.table_name,v1.tablespace_name,v1.cluster_name,v1.cluster_owner,"
         "v1.initial_extent,v1.next_extent,v1.min_extents,v1.max_extents,v1.pct_increase,Nvl(v1.freelists, 1),"
         "Nvl(v1.freelist_groups, 1),v1.pct_free,Nvl(v1.pct_used, 40),v1.ini_trans,v1.max_trans,TRIM(v1.cache),"
         "v1.TEMPORARY,v1.DURATION,v1.IOT_TYPE,v1.LOGGING, v1.BUFFER_POOL,v1.DEGREE, v2.comments, v1.partitioned, "
         "v1.row_movement FROM sys.all_all_tables v1, sys.all_tab_comments v2 WHERE v1.owner = :owner<CHAR[31> AND "
         "v1.table_name = :name<CHAR[31> AND v1.owner = v2.owner(+) AND v1.table_name = v2.table_name(+)",
         {"SCOTT", "EVERY_TYPE"},
         {{"SCOTT", "EVERY_TYPE", "USERS", "<null>", "<null>", "65536", "1048576", "1", "2147483645", "<null>", "1",
           "1", "10", "40", "1", "255", "N", "N", "<null>", "<null>", "YES", "DEFAULT", "         1",
           "One column of every type", "NO", "DISABLED"}}},
        {"SELECT /*+RULE*/ v1.owner,v1.table_name,v1.tablespace_name,v1.cluster_name,v1.cluster_owner,"
         "v1.initial_extent,v1.next_extent,v1.min_extents,v1.max_extents,v1.pct_increase,Nvl(v1.freelists, 1),"
         "Nvl(v1.freelist_groups, 1),v1.pct_free,Nvl(v1.pct_used, 40),v1.ini_trans,v1.max_trans,TRIM(v1.cache),"
         "v1.TEMPORARY,v1.DURATION,v1.IOT_TYPE,v1.LOGGING, v1.BUFFER_POOL,v1.DEGREE, v2.comments, v1.partitioned, "
         "v1.row_movement, v1.object_id_type, v1.table_type_owner, v1.table_type FROM sys.all_object_tables v1, "
         "sys.all_tab_comments v2 WHERE v1.owner = :owner<CHAR[31> AND v1.table_name = :name<CHAR[31> AND v1.owner "
         "= v2.owner(+) AND v1.table_name = v2.table_name(+)",
         {"SCOTT", "EVERY_TYPE"},
         {}},
        {"SELECT /*+RULE*/v2.tablespace_name,v2.ini_trans,v2.max_trans,v2.initial_extent,v2.next_extent,"
         "v2.min_extents,v2.max_extents,v2.pct_increase,Nvl(v2.freelists, 1),Nvl(v2.freelist_groups, 1),v2.pct_free,"
         "Nvl(v2.pct_used, 40),v2.logging, v1.compression,v1.prefix_length,v1.pct_threshold,v1.include_column FROM "
         "sys.all_indexes v1, sys.all_all_tables v2 WHERE v1.index_type = 'IOT - TOP' AND v1.table_owner = "
         "v2.owner(+) AND v1.table_name = v2.iot_name(+) AND v2.iot_type(+) = 'IOT_OVERFLOW' AND v1.table_owner = "
         ":owner<CHAR[13]> AND v1.table_name = :name<CHAR[31> ",
         {"SCOTT", "EVERY_TYPE"},
         {}},
        {"SELECT /*+RULE*/ v1.owner,v1.table_name,v1.column_id,v1.column_name,v1.data_type,v1.data_precision,"
         "v1.data_scale,v1.data_length,v1.nullable,v1.data_default,v2.comments, v1.character_set_name,v1.char_length "
         "FROM sys.all_tab_columns v1, sys.all_col_comments v2, sys.all_all_tables v3 WHERE v1.owner = "
         ":owner<CHAR[31]> AND v1.table_name = :name<CHAR[31> AND v1.owner = v2.owner AND v1.table_name = "
         "v2.table_name AND v1.owner = v3.owner AND v1.table_name = v3.table_name AND v1.column_name = v2.column_name",
         {"SCOTT", "EVERY_TYPE"},
         {
             {"SCOTT", "EVERY_TYPE", "1", "ID", "NUMBER", "6", "0", "22", "N", "<null>", "<null>", "<null>", "0"},
             {"SCOTT", "EVERY_TYPE", "2", "CODE", "VARCHAR2", "<null>", "<null>", "10", "N", "<null>", "Business key",
              "CHAR_CS", "10"},
             {"SCOTT", "EVERY_TYPE", "3", "FIXED", "CHAR", "<null>", "<null>", "3", "Y", "'ABC'", "<null>", "CHAR_CS",
              "3"},
             {"SCOTT", "EVERY_TYPE", "4", "NATIONAL", "NVARCHAR2", "<null>", "<null>", "40", "Y", "<null>", "<null>",
              "NCHAR_CS", "20"},
             {"SCOTT", "EVERY_TYPE", "5", "AMOUNT", "NUMBER", "9", "2", "22", "Y", "<null>", "<null>", "<null>", "0"},
             {"SCOTT", "EVERY_TYPE", "6", "RATIO", "FLOAT", "126", "<null>", "22", "Y", "<null>", "<null>", "<null>",
              "0"},
             {"SCOTT", "EVERY_TYPE", "7", "PLAIN", "NUMBER", "<null>", "<null>", "22", "Y", "<null>", "<null>",
              "<null>", "0"},
             {"SCOTT", "EVERY_TYPE", "8", "BORN", "DATE", "<null>", "<null>", "7", "Y", "SYSDATE", "<null>", "<null>",
              "0"},
             {"SCOTT", "EVERY_TYPE", "9", "STAMP", "TIMESTAMP(3)", "<null>", "3", "11", "Y", "<null>", "<null>",
              "<null>", "0"},
             {"SCOTT", "EVERY_TYPE", "10", "NOTE", "CLOB", "<null>", "<null>", "4000", "Y", "<null>", "<null>",
              "CHAR_CS", "0"},
             {"SCOTT", "EVERY_TYPE", "11", "PICTURE", "BLOB", "<null>", "<null>", "4000", "Y", "<null>", "<null>",
              "<null>", "0"},
             {"SCOTT", "EVERY_TYPE", "12", "BITS", "RAW", "<null>", "<null>", "16", "Y", "<null>", "<null>", "<null>",
              "0"},
             {"SCOTT", "EVERY_TYPE", "13", "OLD_TEXT", "LONG", "<null>", "<null>", "0", "Y", "<null>", "<null>",
              "CHAR_CS", "0"},
             {"SCOTT", "EVERY_TYPE", "14", "DEPTNO", "NUMBER", "2", "0", "22", "Y", "<null>", "<null>", "<null>", "0"},
         },
         true},
    });
}

// Partitions, clusters and other kinds the local database does not have: the texts run
// and find nothing.
TEST_F(DictionaryTextsTest, ObjectKindsTheLocalDatabaseLacksAreEmpty)
{
    // As SCOTT. None of these object kinds exist in the local database, so each text must run and
    // return no rows.
    auto scott = Open();
    // Collected first and checked in one call; every case expects an empty result.
    std::vector<TextCase> cases;
    // Storage texts for partitions, clusters, statistics and nested or overflow tables, each bound
    // to SCOTT and the name NOSUCH. They must parse and come back empty rather than fail.
    for (const char* sql : {
             "select v1.partitioning_type,v1.subpartitioning_type,v1.def_tablespace_name,v1.def_initial_extent,"
             "v1.def_next_extent,v1.def_min_extents,v1.def_max_extents,v1.def_pct_increase,Nvl(v1.def_freelists, 1),"
             "Nvl(v1.def_freelist_groups, 1),v1.def_pct_free,Nvl(v1.def_pct_used, 40),v1.def_ini_trans,"
             "v1.def_max_trans,v1.def_logging,v1.def_buffer_pool from SYS.ALL_PART_TABLES v1 where v1.owner = "
             ":own<CHAR[31> AND v1.table_name = :name<CHAR[31]>",
             "select v1.partitioning_type,v1.subpartitioning_type,v1.def_tablespace_name,v1.def_initial_extent,"
             "v1.def_next_extent,v1.def_min_extents,v1.def_max_extents,v1.def_pct_increase,Nvl(v1.def_freelists, 1),"
             "Nvl(v1.def_freelist_groups, 1),v1.def_pct_free,0 def_pct_used,v1.def_ini_trans,v1.def_max_trans,"
             "v1.def_logging,v1.def_buffer_pool, v1.index_name from SYS.ALL_PART_INDEXES v1 where v1.owner = "
             ":own<CHAR[31> AND v1.table_name = :name<CHAR[31]>",
             "select column_name,column_position from sys.all_part_key_columns where owner = :own<CHAR[31> AND NAME = "
             ":name<CHAR[31]> and TRIM(object_type) = 'TABLE'",
             "select column_name,column_position from sys.all_subpart_key_columns where owner = :own<CHAR[31> AND NAME "
             "= :name<CHAR[31]> and TRIM(object_type) = 'TABLE'",
             "SELECT v1.partition_name, v1.tablespace_name, v1.partition_position, v1.high_value, "
             "v1.subpartition_count, v1.initial_extent, v1.next_extent, v1.min_extent, v1.max_extent, v1.pct_increase, "
             "Nvl(v1.freelists, 1), Nvl(v1.freelist_groups, 1), v1.pct_free, Nvl(v1.pct_used, 40), v1.ini_trans, "
             "v1.max_trans, v1.buffer_pool FROM sys.all_tab_partitions v1 where v1.TABLE_OWNER =:own<CHAR[31]> AND "
             "v1.table_name = :name<CHAR[31]> order by v1.partition_position",
             "SELECT v1.partition_name, v1.tablespace_name, v1.partition_position, v1.high_value, "
             "v1.subpartition_count, v1.initial_extent, v1.next_extent, v1.min_extent, v1.max_extent, v1.pct_increase, "
             "Nvl(v1.freelists, 1), Nvl(v1.freelist_groups, 1), v1.pct_free, 0 pct_used, v1.ini_trans, v1.max_trans, "
             "v1.buffer_pool FROM sys.all_ind_partitions v1 where v1.index_owner =:own<CHAR[31]> AND v1.index_name = "
             ":name<CHAR[31]> order by v1.partition_position",
             "SELECT /*+RULE*/ owner,cluster_name,tablespace_name,pct_free,Nvl(pct_used, 40),key_size,ini_trans,"
             "max_trans,initial_extent,next_extent,min_extents,max_extents,pct_increase,Nvl(freelists, 1),"
             "Nvl(freelist_groups, 1),cluster_type,function,hashkeys,cache,degree FROM sys.all_clusters WHERE owner = "
             ":owner<CHAR[31]> AND cluster_name = :name<CHAR[31]> ",
             "SELECT hash_expression FROM SYS.ALL_CLUSTER_HASH_EXPRESSIONS WHERE owner = :owner<CHAR[13]> and "
             "cluster_name = :name<31>",
             "SELECT /*+RULE*/ owner,table_name,column_id,column_name,data_type,data_length,data_precision,data_scale,"
             "nullable FROM sys.all_tab_columns v1 WHERE owner = :owner<CHAR[31]> AND table_name = :name<CHAR[31]> AND "
             "global_stats ='NO' ",
             "SELECT tbl.TABLE_NAME FROM SYS.ALL_TABLES tbl WHERE tbl.OWNER =:F1<CHAR[13]> AND tbl.cluster_name = "
             ":name<CHAR[31]> AND tbl.nested != 'YES' order by tbl.table_name",
             "SELECT object_name,status FROM SYS.ALL_OBJECTS where owner = :F1<CHAR[13> AND object_type = "
             ":F2<CHAR[19]> ORDER BY object_name",
             "SELECT table_name,decode(nested,'YES',TABLE_NAME||' (Nested Table Storage)',TABLE_NAME||' (IOT OverFlow "
             "for '||iot_name||')')  FROM SYS.ALL_OBJECT_TABLES WHERE OWNER = :F1<CHAR[13> and (nested = 'YES' OR "
             "IOT_TYPE = 'IOT_OVERFLOW') union SELECT table_name,decode(nested,'YES',TABLE_NAME||' (Nested Table "
             "Storage)',TABLE_NAME||' (IOT OverFlow for '||iot_name||')') FROM SYS.ALL_TABLES WHERE OWNER = "
             ":F2<CHAR[13> and (nested = 'YES' OR IOT_TYPE  = 'IOT_OVERFLOW') order by 1",
         })
        cases.push_back({sql, {"SCOTT", "NOSUCH"}, {}});
    // Owner-only texts for database links, materialized views and their logs, libraries and
    // queues; SCOTT owns none of these.
    for (const char* sql : {
             "select DB_LINK from SYS.ALL_DB_LINKS where owner = :F1<CHAR[31]>",
             "select mview_name,compile_state from sys.all_mviews sn WHERE sn.OWNER = :F1<CHAR[13> order by mview_name",
             "select log_table from sys.all_mview_logs sn WHERE sn.log_owner = :F1<CHAR[13> order by log_table",
             "SELECT library_name,status FROM SYS.ALL_LIBRARIES where owner = :F2<CHAR[13> ORDER BY library_name",
             "SELECT name FROM SYS.ALL_QUEUES where owner = :F2<CHAR[13> ORDER BY name",
         })
        cases.push_back({sql, {"SCOTT"}, {}});
    // Subpartitions, with the high value (9.0 and later) and without it.
    for (const char* highValue : {", v1.high_value", ""})
        cases.push_back({"select v1.subpartition_name, v1.tablespace_name, v1.subpartition_position, v1.initial_extent, "
                         "v1.next_extent, v1.min_extent, v1.max_extent, v1.pct_increase, Nvl(v1.freelists, 1), "
                         "Nvl(v1.freelist_groups, 1), v1.pct_free, Nvl(v1.pct_used, 40), v1.ini_trans, v1.max_trans, "
                         "v1.buffer_pool" + std::string(highValue) +
                             " from SYS.all_tab_subpartitions v1 WHERE v1.table_owner = :own<CHAR[31]> AND "
                             "v1.table_name = :name<CHAR[31]> AND v1.partition_name = :Pname<CHAR[31]> order by "
                             "v1.subpartition_position",
                         {"SCOTT", "EMP", "P1"},
                         {}});
    // Texts with no binds: directories and the recycle bin, both empty here.
    cases.push_back({"select owner,directory_name,directory_path from sys.all_directories", {}, {}});
    cases.push_back({"SELECT user owner ,original_name from user_recyclebin", {}, {}});
    // Check reports each failing text on its own, so one unsupported view does not hide the rest.
    Check(*scott, cases);
    // The cluster key text reads a DBA_ view in both modes.
    const char* clusterKey = "SELECT c.tab_column_name,t.column_id FROM  SYS.all_tab_columns t, SYS.dba_clu_columns c "
                             "WHERE t.table_name = c.cluster_name AND t.column_name = c.clu_column_name AND "
                             "c.cluster_name = :clu_name<CHAR[31> AND c.table_name = :tab_name<CHAR[31]> AND t.owner = "
                             "c.owner AND c.owner = :own<CHAR[31]>";
    // Values follow placeholder order: :clu_name, :tab_name, :own.
    const std::vector<caValue> binds = {caValue("C"), caValue("EMP"), caValue("SCOTT")};
    // DBA_CLU_COLUMNS is a DBA_ view, so SCOTT gets 942, as with the texts of DbaViewTexts.
    EXPECT_EQ(ErrorCode([&] { Query(*scott, clusterKey, binds); }), 942);
    auto system = Open("system", "manager");
    // SYSTEM may read it, and with no clusters the result is empty rather than an error.
    EXPECT_EQ(Query(*system, clusterKey, binds), Rows{});
}

TEST_F(DictionaryTextsTest, LoaderReadsConstraintsIndexesCodeSequencesSynonymsTriggersAndViews)
{
    // As SCOTT on the fixture objects. Several texts bind owner and name twice, once per UNION ALL
    // branch, so those cases repeat their pair.
    auto scott = Open();
    // Worked values: the foreign key's second branch follows r_owner and r_constraint_name to
    // PK_DEPT, whose column DEPTNO is at position 1. The index yields one header row tagged 1,
    // then one row per column tagged 2, ending in DESC for BORN and ASC for ID, as declared. The
    // sequence reads last_number 100 from START WITH 100 and the defaulted min_value 1. The
    // trigger keeps its WHEN condition without parentheses and splits description from body at
    // BEGIN. The view keeps its query text and its comment.
    Check(*scott, {
        {"SELECT /*+RULE*/ owner,table_name,constraint_type,constraint_name,r_owner,r_constraint_name,delete_rule,"
         "status,search_condition,GENERATED,DEFERRABLE,DEFERRED, VALIDATED FROM sys.all_constraints WHERE owner = "
         ":owner<CHAR[31]> AND constraint_name = :name<CHAR[31]> UNION ALL SELECT /*+RULE*/ v2.owner,v2.table_name,"
         "v2.constraint_type,v2.constraint_name,v2.r_owner,v2.r_constraint_name,v2.delete_rule,v2.status,"
         "v2.search_condition,V2.GENERATED,V2.DEFERRABLE,V2.DEFERRED, V2.VALIDATED FROM sys.all_constraints v1, "
         "sys.all_constraints v2 WHERE v2.owner = v1.r_owner AND v2.constraint_name = v1.r_constraint_name AND "
         "v1.owner = :owner2<CHAR[31]> AND v1.constraint_name = :name2<CHAR[31]>",
         {"SCOTT", "EVERY_TYPE_DEPT_FK", "SCOTT", "EVERY_TYPE_DEPT_FK"},
         {{"SCOTT", "EVERY_TYPE", "R", "EVERY_TYPE_DEPT_FK", "SCOTT", "PK_DEPT", "CASCADE", "ENABLED", "<null>",
           "USER NAME", "NOT DEFERRABLE", "IMMEDIATE", "VALIDATED"},
          {"SCOTT", "DEPT", "P", "PK_DEPT", "<null>", "<null>", "<null>", "ENABLED", "<null>", "USER NAME",
           "NOT DEFERRABLE", "IMMEDIATE", "VALIDATED"}}},
        {"SELECT /*+RULE*/ v1.owner,v1.constraint_name,v1.column_name,v1.position FROM sys.all_cons_columns v1, "
         "sys.all_constraints v2 WHERE v1.owner = :owner<CHAR[31]> AND v1.constraint_name = :name<CHAR[31]> AND "
         "v1.owner = v2.owner AND v1.constraint_name = v2.constraint_name UNION ALL SELECT /*+RULE*/ v3.owner,"
         "v3.constraint_name,v3.column_name,v3.position FROM sys.all_constraints v1, sys.all_constraints v2, "
         "sys.all_cons_columns v3 WHERE v2.owner = v1.r_owner AND v2.constraint_name = v1.r_constraint_name AND "
         "v3.owner = v2.owner AND v3.table_name = v2.table_name AND v3.constraint_name = v2.constraint_name AND "
         "v1.owner = :owner2<CHAR[31]> AND v1.constraint_name = :name2<CHAR[31]>",
         {"SCOTT", "EVERY_TYPE_DEPT_FK", "SCOTT", "EVERY_TYPE_DEPT_FK"},
         {{"SCOTT", "EVERY_TYPE_DEPT_FK", "DEPTNO", "1"}, {"SCOTT", "PK_DEPT", "DEPTNO", "1"}}},
        {"SELECT /*+RULE*/ 1,owner,index_name,INDEX_TYPE,table_owner,table_name,table_type,uniqueness,"
         "tablespace_name,initial_extent,next_extent,min_extents,max_extents,pct_increase,Nvl(freelists, 1),"
         "Nvl(freelist_groups, 1),pct_free,ini_trans,max_trans,TEMPORARY,GENERATED,LOGGING,COMPRESSION,PREFIX_LENGTH,"
         "ITYP_OWNER,ITYP_NAME,PARAMETERS, DEGREE FROM sys.all_indexes WHERE owner = :owner<CHAR[31]> AND INDEX_NAME "
         "= :name<CHAR[31]> UNION ALL SELECT 2,v2.index_owner,v2.index_name,NULL,v2.table_owner,v2.table_name,"
         "v2.column_name,NULL,NULL,v2.column_position,To_Number(NULL),To_Number(NULL),To_Number(NULL),"
         "To_Number(NULL),To_Number(NULL),To_Number(NULL),To_Number(NULL),To_Number(NULL),To_Number(NULL),NULL,NULL,"
         "NULL,NULL,To_Number(NULL),NULL,NULL,NULL, v2.descend FROM sys.all_indexes v1, sys.all_ind_columns v2 WHERE "
         "v2.index_owner = v1.owner AND v2.index_name = v1.index_name AND v1.owner  = :owner2<CHAR[31]> AND "
         "v1.index_name = :name2<CHAR[31]>",
         {"SCOTT", "EVERY_TYPE_BORN_IX", "SCOTT", "EVERY_TYPE_BORN_IX"},
         {{"1", "SCOTT", "EVERY_TYPE_BORN_IX", "NORMAL", "SCOTT", "EVERY_TYPE", "TABLE", "NONUNIQUE", "USERS",
           "65536", "1048576", "1", "2147483645", "<null>", "1", "1", "10", "2", "255", "N", "N", "YES", "DISABLED",
           "<null>", "<null>", "<null>", "<null>", "1"},
          {"2", "SCOTT", "EVERY_TYPE_BORN_IX", "<null>", "SCOTT", "EVERY_TYPE", "BORN", "<null>", "<null>", "1",
           "<null>", "<null>", "<null>", "<null>", "<null>", "<null>", "<null>", "<null>", "<null>", "<null>",
           "<null>", "<null>", "<null>", "<null>", "<null>", "<null>", "<null>", "DESC"},
          {"2", "SCOTT", "EVERY_TYPE_BORN_IX", "<null>", "SCOTT", "EVERY_TYPE", "ID", "<null>", "<null>", "2",
           "<null>", "<null>", "<null>", "<null>", "<null>", "<null>", "<null>", "<null>", "<null>", "<null>",
           "<null>", "<null>", "<null>", "<null>", "<null>", "<null>", "<null>", "ASC"}},
         true},
        {"SELECT  sequence_owner,sequence_name,min_value,max_value,increment_by,cycle_flag,order_flag,cache_size,"
         "last_number FROM sys.all_sequences WHERE sequence_owner = :owner<CHAR[31]> AND sequence_name = "
         ":name<CHAR[31]>",
         {"SCOTT", "EVERY_TYPE_SEQ"},
         {{"SCOTT", "EVERY_TYPE_SEQ", "1", "100000", "10", "Y", "N", "5", "100"}}},
        {"SELECT /*+RULE*/ owner,synonym_name,table_owner,table_name,db_link FROM sys.all_synonyms WHERE owner = "
         ":owner<CHAR[31]>  AND synonym_name = :name<CHAR[31]>",
         {"PUBLIC", "EVERY_TYPE"},
         {{"PUBLIC", "EVERY_TYPE", "SCOTT", "EVERY_TYPE", "<null>"}}},
        {"SELECT /*+RULE*/ owner,trigger_name,table_owner,table_name,referencing_names,when_clause,description,"
         "trigger_body,status,ACTION_TYPE, TRIGGER_TYPE,TRIGGERING_EVENT, BASE_OBJECT_TYPE FROM sys.all_triggers "
         "WHERE OWNER = :owner<CHAR[31>  and trigger_name= :name<CHAR[31> ",
         {"SCOTT", "EVERY_TYPE_BI"},
         {{"SCOTT", "EVERY_TYPE_BI", "SCOTT", "EVERY_TYPE", "REFERENCING NEW AS NEW OLD AS OLD", "new.amount > 100",
           "every_type_bi\nBEFORE INSERT OR UPDATE OF amount ON every_type\nFOR EACH ROW\n",
           "BEGIN\n  :new.code := UPPER(:new.code);\nEND;", "ENABLED", "PL/SQL", "BEFORE EACH ROW",
           "INSERT OR UPDATE", "TABLE"}}},
        {"SELECT /*+RULE*/ v1.owner,v1.view_name,v1.text,v2.comments FROM sys.all_views v1, sys.all_tab_comments v2 "
         "WHERE v1.view_name = :name<CHAR[31]> AND v1.owner = :owner<CHAR[31]> AND v1.owner = v2.owner AND "
         "v1.view_name = v2.table_name",
         {"EVERY_TYPE_V", "SCOTT"},
         {{"SCOTT", "EVERY_TYPE_V", "SELECT id, code, amount FROM every_type WHERE amount > 0", "Positive amounts"}}},
        {"SELECT /*+RULE*/ v1.owner,v1.table_name,v1.column_name,v1.column_id,v1.data_type,v1.data_precision,"
         "v1.data_scale,v1.data_length,v1.nullable,v2.comments FROM sys.all_tab_columns v1, sys.all_col_comments v2, "
         "sys.all_views v3 WHERE v1.owner = :owner<CHAR[31]> AND v1.table_name = :name<CHAR[31]> AND v1.owner = "
         "v2.owner AND v1.table_name = v2.table_name AND v1.column_name = v2.column_name AND v1.owner = v3.owner AND "
         "v1.table_name = v3.view_name",
         {"SCOTT", "EVERY_TYPE_V"},
         {{"SCOTT", "EVERY_TYPE_V", "ID", "1", "NUMBER", "6", "0", "22", "N", "<null>"},
          {"SCOTT", "EVERY_TYPE_V", "CODE", "2", "VARCHAR2", "<null>", "<null>", "10", "N", "<null>"},
          {"SCOTT", "EVERY_TYPE_V", "AMOUNT", "3", "NUMBER", "9", "2", "22", "Y", "<null>"}},
         true},
    });
    // Stored code: the lines of the unit in order.
    const Rows lines = Query(*scott, "SELECT /*+RULE*/ text FROM sys.all_source WHERE owner = :owner<CHAR[31]> AND "
                                     "name = :name<CHAR[31]> AND type = :type<CHAR[13]> ORDER BY line",
                             {caValue("SCOTT"), caValue("PAY"), caValue("PACKAGE BODY")});
    // Each ALL_SOURCE row holds one line with its own newline, so joining them must give back the
    // whole text.
    wxString body;
    for (const Row& r : lines)
        body += r[0];
    // kPayBodyCreate has nine newlines, hence ten lines, the last with no newline.
    EXPECT_EQ(lines.size(), 10u);
    // The stored source starts at PACKAGE BODY. Mid drops the 18 characters of CREATE OR REPLACE
    // and its trailing space.
    EXPECT_EQ(body, wxString(kPayBodyCreate).Mid(wxString("CREATE OR REPLACE ").size()));
}

// Schema browser folders, as SCOTT.
TEST_F(DictionaryTextsTest, BrowserFolders)
{
    // As SCOTT. SESSION_PRIVS and SESSION_ROLES list the privileges and the roles CONNECT and
    // RESOURCE that SCOTT's session holds here.
    auto scott = Open();
    // Worked values: SYSTEM owns no objects here, since its synonym is owned by PUBLIC, so it
    // appears only in the unfiltered user list. The table folder unions three sources, but with no
    // object or external tables only SCOTT's five relational tables return, all flags 0. The
    // constraint list adds the NOT NULL on CODE as a check with a generated name. The debug flag
    // reads N since debuginfo is not T. The dependency folder finds the trigger and view on
    // EVERY_TYPE, and the body PAY depends on its package.
    Check(*scott, {
        {"select username from sys.all_users where exists (select 'x' from sys.all_objects where owner=username) or "
         "user = username order by username",
         {},
         {{"SCOTT"}, {"SYS"}}},
        {"SELECT privilege FROM SESSION_PRIVS order by privilege",
         {},
         {{"CREATE CLUSTER"}, {"CREATE INDEXTYPE"}, {"CREATE OPERATOR"}, {"CREATE PROCEDURE"}, {"CREATE SEQUENCE"},
          {"CREATE SESSION"}, {"CREATE TABLE"}, {"CREATE TRIGGER"}, {"CREATE TYPE"}, {"UNLIMITED TABLESPACE"}}},
        {"SELECT ROLE FROM SESSION_ROLES", {}, {{"CONNECT"}, {"RESOURCE"}}, true},
        {"select username from sys.all_users order by username", {}, {{"SCOTT"}, {"SYS"}, {"SYSTEM"}}},
        {"SELECT tbl.TABLE_NAME,decode(tbl.PARTITIONED,'YES',1,0) , DECODE(tbl.IOT_TYPE,'IOT',1,0),"
         "decode(tbl.temporary,'Y',1,0),0 table_type FROM SYS.ALL_TABLES tbl WHERE tbl.OWNER =:F1<CHAR[31]> AND "
         "tbl.nested != 'YES' AND NVL(IOT_TYPE,' ') != 'IOT_OVERFLOW' AND NOT EXISTS (SELECT NULL FROM "
         "SYS.ALL_EXTERNAL_TABLES ext WHERE ext.owner = tbl.owner and ext.table_name = tbl.table_name) UNION SELECT "
         "TABLE_NAME,decode(PARTITIONED,'YES',1,0) , DECODE(IOT_TYPE,'IOT',1,0),decode(temporary,'Y',1,0),1 "
         "table_type FROM SYS.ALL_OBJECT_TABLES WHERE OWNER =:F2<CHAR[31]>  AND nested != 'YES' UNION SELECT "
         "TABLE_NAME,0 ,0 , 0, 2 table_type FROM SYS.ALL_EXTERNAL_TABLES WHERE OWNER =:F3<CHAR[31]> ORDER BY 1",
         {"SCOTT", "SCOTT", "SCOTT"},
         {{"BONUS", "0", "0", "0", "0"},
          {"DEPT", "0", "0", "0", "0"},
          {"EMP", "0", "0", "0", "0"},
          {"EVERY_TYPE", "0", "0", "0", "0"},
          {"SALGRADE", "0", "0", "0", "0"}}},
        {"SELECT a.object_name,a.status from sys.all_objects a where A.owner= :F1<CHAR[35]> AND a.OBJECT_TYPE = "
         ":F2<CHAR[19]> order by a.object_name",
         {"SCOTT", "SEQUENCE"},
         {{"EVERY_TYPE_SEQ", "VALID"}}},
        {"SELECT a.object_name,a.status,decode(pr.debuginfo,'T','Y','N') dinfo from sys.all_objects a, "
         "sys.all_probe_objects pr where a.object_id = pr.object_id(+) AND a.owner = pr.owner(+) AND a.object_type = "
         "pr.object_type(+) and A.owner= :F1<CHAR[35]> AND a.OBJECT_TYPE = :F2<CHAR[19]> order by a.object_name",
         {"SCOTT", "PROCEDURE"},
         {{"MOVE_EMP", "VALID", "N"}}},
        {"SELECT type_name,incomplete,attributes,methods FROM SYS.ALL_TYPES WHERE OWNER = :F1<CHAR[13]> AND TYPECODE "
         "!= 'COLLECTION' order by type_name",
         {"SCOTT"},
         {{"POINT_T", "NO", "2", "1"}}},
        {"select type_name,decode(coll_type,'VARYING ARRAY','array',lower(coll_type)) ||decode(upper_bound,null,null,"
         "'['||upper_bound||']') ||' of '|| decode(elem_type_owner,null,null,elem_type_owner|| '.') ||elem_type_name "
         "AS description from SYS.ALL_COLL_TYPES where owner = :F2<CHAR[13> ORDER BY TYPE_NAME",
         {"SCOTT"},
         {{"NUMBERS_T", "array[10] of NUMBER"}}},
        {"select column_name from sys.all_ind_columns where index_owner = :F1<CHAR[31]> AND index_name "
         "=:F2<CHAR[31]> order by column_position",
         {"SCOTT", "EVERY_TYPE_BORN_IX"},
         {{"BORN"}, {"ID"}}},
        {"select column_name from sys.all_cons_columns where owner =:F1<CHAR[31]> AND constraint_name = "
         ":F2<CHAR[31]> order by position",
         {"SCOTT", "EVERY_TYPE_PK"},
         {{"ID"}}},
        {"select ocol.column_name ||' --> '||rcol.column_name colname from sys.all_cons_columns ocol "
         ",sys.all_constraints r, sys.all_cons_columns rcol where r.owner =:F1<CHAR[31]> AND r.constraint_name = "
         ":F2<CHAR[31]> and r.owner = ocol.owner  AND r.constraint_name = ocol.constraint_name and "
         "r.r_constraint_name = rcol.constraint_name and r.r_owner = rcol.owner and ocol.position = rcol.position  "
         "ORDER BY ocol.position",
         {"SCOTT", "EVERY_TYPE_DEPT_FK"},
         {{"DEPTNO --> DEPTNO"}}},
        {"select owner,index_name from sys.all_indexes where table_owner =:F1<CHAR[31]> AND table_name = "
         ":F2<CHAR[31]>",
         {"SCOTT", "EVERY_TYPE"},
         {{"SCOTT", "EVERY_TYPE_BORN_IX"}, {"SCOTT", "EVERY_TYPE_CODE_UK"}, {"SCOTT", "EVERY_TYPE_PK"}},
         true},
        {"select owner,constraint_name,constraint_type,r_constraint_name,search_condition,"
         "DECODE(status,'ENABLED',1,0) from sys.all_constraints where owner =:F1<CHAR[31]> AND table_name = "
         ":F2<CHAR[31]> ORDER BY constraint_name",
         {"SCOTT", "EVERY_TYPE"},
         {{"SCOTT", "EVERY_TYPE_AMOUNT_CK", "C", "<null>", "amount >= 0", "1"},
          {"SCOTT", "EVERY_TYPE_CODE_UK", "U", "<null>", "<null>", "1"},
          {"SCOTT", "EVERY_TYPE_DEPT_FK", "R", "PK_DEPT", "<null>", "1"},
          {"SCOTT", "EVERY_TYPE_PK", "P", "<null>", "<null>", "1"},
          {"SCOTT", "SYS_C0005001", "C", "<null>", "\"CODE\" IS NOT NULL", "1"}}},
        {"select trg.owner, trg.trigger_name,decode(trg.status,'ENABLED',1,0),decode(pr.debuginfo,'T','Y','N') dinfo "
         " from sys.all_triggers trg,sys.all_probe_objects pr where trg.table_owner = pr.owner(+) AND "
         "trg.trigger_name = pr.object_name(+) and pr.object_type(+) = 'TRIGGER' and trg.table_owner =:F1<CHAR[31]> "
         "AND trg.table_name = :F2<CHAR[31]>",
         {"SCOTT", "EVERY_TYPE"},
         {{"SCOTT", "EVERY_TYPE_BI", "1", "N"}}},
        {"SELECT synonym_name,table_owner,table_name,db_link FROM SYS.ALL_SYNONYMS WHERE OWNER = :F1<CHAR[13>",
         {"PUBLIC"},
         {{"DUAL", "SYS", "DUAL", "<null>"}, {"EVERY_TYPE", "SCOTT", "EVERY_TYPE", "<null>"}},
         true},
        {"select trg.trigger_name,trg.trigger_type,trg.triggering_event,trg.table_owner,trg.table_name, "
         "decode(trg.status,'ENABLED',1,0) , obj.status obj_status,decode(pr.debuginfo,'T','Y','N') dinfo  from "
         "sys.all_triggers trg,sys.all_objects obj,sys.all_probe_objects pr where obj.object_id = pr.object_id(+) AND "
         "obj.owner = pr.owner(+) AND obj.object_type = pr.object_type(+) AND trg.owner = :F1<CHAR[13]>  AND "
         "trg.owner = obj.owner  AND trg.trigger_name = obj.object_name order by trg.trigger_name",
         {"SCOTT"},
         {{"EVERY_TYPE_BI", "BEFORE EACH ROW", "INSERT OR UPDATE", "SCOTT", "EVERY_TYPE", "1", "VALID", "N"}}},
        {"SELECT privilege||' to '||grantee||decode(grantable,'NO',NULL,' With GRANT Option') FROM SYS.ALL_TAB_PRIVS  "
         "where table_schema =:F1<CHAR[31]> AND table_name = :F2<CHAR[31]>",
         {"SCOTT", "EVERY_TYPE"},
         {{"SELECT to SYSTEM"}}},
        {"SELECT owner,name ,type  FROM SYS.ALL_DEPENDENCIES where referenced_owner =:F1<CHAR[31]> AND "
         "referenced_name =:F2<CHAR[31]> AND REFERENCED_TYPE = :F3<CHAR[31]> order by name",
         {"SCOTT", "EVERY_TYPE", "TABLE"},
         {{"SCOTT", "EVERY_TYPE_BI", "TRIGGER"}, {"SCOTT", "EVERY_TYPE_V", "VIEW"}}},
        {"SELECT a.owner,a.object_name,a.object_type FROM sys.all_objects a where a.object_id in ( SELECT DISTINCT "
         "dep.referenced_object_id from public_dependency dep WHERE exists ( select null from sys.all_objects obj "
         "WHERE obj.OWNER =:F1<CHAR[31]> AND obj.OBJECT_NAME = :F2<CHAR[31]> AND obj.OBJECT_TYPE = :F3<CHAR[31]> AND "
         " obj.object_id = dep.object_id) ) ORDER by a.owner, a.object_name",
         {"SCOTT", "PAY", "PACKAGE BODY"},
         {{"SCOTT", "PAY", "PACKAGE"}}},
    });
}

// The completion loader, as SCOTT.
TEST_F(DictionaryTextsTest, CompletionLoader)
{
    // As SCOTT: column names sorted by name, object names tagged ?1 for tables and ?2 for views,
    // and a public synonym resolved to its table.
    auto scott = Open();
    // EVERY_TYPE_V's columns come back sorted by name (AMOUNT, CODE, ID), not in column_id order.
    Check(*scott, {
        {"SELECT COLUMN_NAME FROM SYS.ALL_TAB_COLUMNS WHERE OWNER = :F1<CHAR[35]> AND TABLE_NAME = :F2<CHAR[35]> "
         "order by COLUMN_NAME",
         {"SCOTT", "EVERY_TYPE_V"},
         {{"AMOUNT"}, {"CODE"}, {"ID"}}},
        {"SELECT object_name||decode(object_type,'TABLE','?1','VIEW','?2') FROM ALL_OBJECTS OBJ WHERE OBJ.owner = "
         ":F1<CHAR[35]> AND obj.object_type in ('TABLE','VIEW') ORDER BY OBJECT_NAME",
         {"SCOTT"},
         {{"BONUS?1"}, {"DEPT?1"}, {"EMP?1"}, {"EVERY_TYPE?1"}, {"EVERY_TYPE_V?2"}, {"SALGRADE?1"}}},
        {"SELECT object_type FROM SYS.ALL_OBJECTS WHERE owner = :F1<CHAR[13]> AND OBJECT_NAME = :name<CHAR[31]>",
         {"PUBLIC", "EVERY_TYPE"},
         {{"SYNONYM"}}},
        {"select table_owner,table_name from all_synonyms where OWNER = :F1<CHAR[13]> AND SYNONYM_NAME = "
         ":F2<CHAR[31>",
         {"PUBLIC", "EVERY_TYPE"},
         {{"SCOTT", "EVERY_TYPE"}}},
    });
}

// The same texts on the DBA_ views, as the DBA-view switch makes them; a user without
// DBA rights gets ORA-00942 for them.
TEST_F(DictionaryTextsTest, DbaViewTexts)
{
    // SYSTEM may read the DBA_ views and runs every case; SCOTT runs the same texts and must fail
    // on each one.
    auto system = Open("system", "manager");
    auto scott = Open();
    // Worked values: SCOTT owns one view, and only SCOTT and SYS own objects. The recycle bin is
    // empty. SCOTT holds UNLIMITED TABLESPACE directly and the roles CONNECT and RESOURCE.
    // SYSTEM's only table grant is SELECT on SCOTT.EVERY_TYPE from the fixture. DBA_SOURCE returns
    // MOVE_EMP as four lines, its text from PROCEDURE on. Bind declarations may carry a direction,
    // as in ,in.
    const std::vector<TextCase> cases = {
        {"SELECT a.object_name from sys.dba_objects A where A.owner= :F1<CHAR[35]> AND a.OBJECT_TYPE = :F2<CHAR[19]> "
         "AND NOT EXISTS ( SELECT NULL FROM DBA_RECYCLEBIN bin where a.owner = bin.owner AND a.object_name = "
         "bin.object_name) order by object_name",
         {"SCOTT", "VIEW"},
         {{"EVERY_TYPE_V"}}},
        {"select username from sys.dba_users where exists (select 'x' from sys.dba_objects where owner=username)  "
         "order by username",
         {},
         {{"SCOTT"}, {"SYS"}}},
        {"SELECT owner ,original_name from dba_recyclebin", {}, {}},
        {"SELECT privilege FROM DBA_SYS_PRIVS WHERE GRANTEE = :own<CHAR[31],in>", {"SCOTT"}, {{"UNLIMITED TABLESPACE"}}},
        {"SELECT P.PRIVILEGE||' on '|| O.object_type ||' '||P.OWNER||'.'||TABLE_NAME FROM DBA_TAB_PRIVS P, "
         "DBA_OBJECTS O WHERE GRANTEE =:own<CHAR[31],in> AND o.owner = p.owner and o.object_name = p.table_name ORDER "
         "BY p.table_name",
         {"SYSTEM"},
         {{"SELECT on TABLE SCOTT.EVERY_TYPE"}}},
        {"SELECT GRANTED_ROLE FROM DBA_ROLE_PRIVS WHERE GRANTEE = :own<CHAR[31],in>",
         {"SCOTT"},
         {{"CONNECT"}, {"RESOURCE"}},
         true},
        {"SELECT privilege||' to '||grantee||decode(grantable,'NO',NULL,' With GRANT Option') FROM SYS.DBA_TAB_PRIVS  "
         "where owner =:F1<CHAR[31]> AND table_name = :F2<CHAR[31]>",
         {"SCOTT", "EVERY_TYPE"},
         {{"SELECT to SYSTEM"}}},
        {"SELECT /*+RULE*/ text FROM sys.dba_source WHERE owner = :owner<CHAR[31]> AND name = :name<CHAR[31]> AND "
         "type = :type<CHAR[13]> ORDER BY line",
         {"SCOTT", "MOVE_EMP", "PROCEDURE"},
         {{"PROCEDURE move_emp(p_empno IN NUMBER, p_old OUT VARCHAR2, p_count IN OUT NOCOPY PLS_INTEGER) IS\n"},
          {"BEGIN\n"},
          {"  NULL;\n"},
          {"END move_emp;"}}},
    };
    // As SYSTEM, every text runs and returns the rows above.
    Check(*system, cases);
    // Same texts and binds, now as SCOTT, rebuilt the way Check builds them.
    for (const TextCase& k : cases) {
        SCOPED_TRACE(k.sql);
        std::vector<caValue> binds;
        for (const char* b : k.binds)
            binds.emplace_back(b);
        // ErrorCode returns 0 and adds a failure if SCOTT's query succeeds, so a DBA_ view
        // readable without DBA rights fails the test here.
        EXPECT_EQ(ErrorCode([&] { Query(*scott, wxString::FromUTF8(k.sql), binds); }), 942);
    }
}

}  // namespace
}  // namespace dictionarytest
