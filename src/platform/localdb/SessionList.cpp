/*
 * Keeps one process-wide list of logged-on sessions behind a mutex for V$SESSION. Each entry
 * snapshots the session's user, a sid, a serial and the logon time. RegisterSession adds an entry
 * and UnregisterSession removes it by session pointer. SessionsOf copies out the entries of one
 * database.
 */
#include "platform/localdb/SessionList.h"
#include "platform/localdb/OraDate.h"
#include "platform/localdb/Session.h"
#include <algorithm>
#include <mutex>

namespace localdb {

namespace {

struct Registry {
    std::mutex mutex;
    std::vector<SessionEntry> entries;
    int lastSerial = 0;
};

Registry& TheRegistry()
{
    // A function-local static is built once on first use, even when several threads reach it at
    // the same time.
    static Registry r;
    return r;
}

}  // namespace

void RegisterSession(const Session& session)
{
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    SessionEntry e;
    e.session = &session;
    e.database = &session.GetDatabase();
    // The lowest free number, as the server reuses session slots.
    int sid = 1;
    while (std::any_of(r.entries.begin(), r.entries.end(), [&](const SessionEntry& x) { return x.sid == sid; }))
        ++sid;
    e.sid = sid;
    // Serials only grow, so a reused sid still tells two sessions apart.
    e.serial = ++r.lastSerial;
    e.user = session.User();
    e.userId = session.UserId();
    e.logon = StoredDate(Now());
    r.entries.push_back(e);
}

void UnregisterSession(const Session& session)
{
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    // Entries are matched by address, so only the exact Session object is removed.
    r.entries.erase(std::remove_if(r.entries.begin(), r.entries.end(),
                                   [&](const SessionEntry& e) { return e.session == &session; }),
                    r.entries.end());
}

std::vector<SessionEntry> SessionsOf(const Database& database)
{
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    std::vector<SessionEntry> out;
    for (const SessionEntry& e : r.entries)
        if (e.database == &database)
            out.push_back(e);
    return out;
}

}  // namespace localdb
