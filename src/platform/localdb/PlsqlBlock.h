// Anonymous PL/SQL blocks the local database runs: the forms the program sends for
// server output (DBMS_OUTPUT.ENABLE, DISABLE, PUT_LINE, GET_LINE, GET_LINES), NULL, and
// EXECUTE IMMEDIATE of one SQL string. A block holding anything else is refused as a
// whole with ORA-03001 before any of it runs.
#pragma once
#include "platform/localdb/StatementRunner.h"
#include "platform/localdb/SqlToken.h"
#include <string>
#include <vector>

namespace localdb {

class Session;

void RunBlock(Session& session, const std::vector<Token>& tokens, const std::string& sql, const BindMap& binds,
              BindMap* outValues);

}  // namespace localdb
