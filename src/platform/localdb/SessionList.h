// The logged-on sessions of each local database in this process, for V$SESSION.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace localdb {

class Database;
class Session;

struct SessionEntry {
    const Session* session = nullptr;
    const Database* database = nullptr;
    int sid = 0;
    int serial = 0;
    std::string user;
    std::int64_t userId = 0;
    std::string logon;  // stored date
};

void RegisterSession(const Session& session);
// Does nothing for a session that was never registered.
void UnregisterSession(const Session& session);
std::vector<SessionEntry> SessionsOf(const Database& database);

}  // namespace localdb
