// The Oracle functions and the helpers the statement translator calls, registered on a
// session's SQLite connection with sqlite3_create_function. Failures reach SQLite as
// "ORA-nnnnn: text" messages, which the error mapping passes on unchanged.
#pragma once
#include <sqlite3.h>
#include <cstdint>
#include <string>

namespace localdb {

class Session;

void RegisterOraFunctions(sqlite3* db, Session* session);

// ROWID texts: 18 characters from the object id and the SQLite row id.
std::string EncodeRowid(std::int64_t objectId, std::int64_t rowId);
// False when the text is not a ROWID of this database.
bool DecodeRowid(const std::string& text, std::int64_t& objectId, std::int64_t& rowId);

}  // namespace localdb
