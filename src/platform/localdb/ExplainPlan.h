// EXPLAIN PLAN and DBMS_XPLAN.DISPLAY on the local database. The explained statement is
// translated as the session would run it; SQLite's query plan of the translation
// (EXPLAIN QUERY PLAN) is mapped to Oracle's plan steps (TABLE ACCESS FULL, TABLE ACCESS
// BY INDEX ROWID, INDEX RANGE SCAN, INDEX UNIQUE SCAN, NESTED LOOPS, SORT ORDER BY, VIEW,
// ...) with ids and parent ids and written into the plan table, inside the session's
// transaction as any insert. The statement itself never runs.
#pragma once
#include "platform/localdb/SqlToken.h"
#include <sqlite3.h>
#include <string>
#include <vector>

namespace localdb {

class Session;

// EXPLAIN PLAN [SET STATEMENT_ID = '...'] [INTO [owner.]table] FOR statement.
void RunExplainPlan(Session& session, const std::vector<Token>& tokens, const std::string& sql);

// ORA_XPLAN_DISPLAY(table name, statement id, format): the lines of
// DBMS_XPLAN.DISPLAY as a JSON array of texts. A NULL table name reads PLAN_TABLE, a
// NULL statement id the plan explained last. The session is the function's user data.
void XplanDisplay(sqlite3_context* ctx, int argc, sqlite3_value** argv);

}  // namespace localdb
