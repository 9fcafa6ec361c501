// DDL of the local database: tables (with constraints), indexes, views, sequences,
// synonyms, users, comments, TRUNCATE and RENAME, recorded in the catalog and carried
// out on SQLite in one transaction each. Storage clauses (TABLESPACE, STORAGE, PCTFREE,
// LOGGING, ...) are accepted and have no effect here; stored units, triggers and grants
// are handed to SchemaObjects.h; features this database lacks (partitions, clusters,
// ...) fail with ORA-03001.
#pragma once
#include "platform/localdb/SqlToken.h"
#include <string>
#include <vector>

namespace localdb {

class Session;

bool IsDdlWord(const std::string& firstWord);
// Runs the statement; the caller has ended the session's transaction.
void ExecuteDdl(Session& session, const std::vector<Token>& tokens, const std::string& sql);

}  // namespace localdb
