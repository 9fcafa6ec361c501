/*
 * Hands out sequence values from a separate SQLite counters file that other processes share. The
 * file holds one row per sequence: the next value not yet reserved. NextValue serves values from
 * an in-memory block first. When the block runs out, it reserves up to CACHE more values in an
 * immediate transaction, so no two processes get the same ones. Forget drops a block, returning
 * its unused values or deleting the counter, and StoredNext reads the stored value. One mutex
 * serializes all three, and the file is opened on first need.
 */
#include "platform/localdb/SequenceStore.h"
#include "platform/localdb/SqlError.h"
#include "platform/localdb/SqliteUtil.h"

namespace localdb {

SequenceStore::SequenceStore(const std::string& path) : m_path(path) {}

SequenceStore::~SequenceStore()
{
    if (m_db)
        sqlite3_close_v2(m_db);
}

void SequenceStore::Open()
{
    if (m_db)
        return;
    const int rc = sqlite3_open_v2(m_path.c_str(), &m_db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const SqlError e = SqlError(600, "internal error code, arguments: [local database], [sequences: " +
                                             std::string(m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc)) + "]");
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        throw e;
    }
    // Other processes on the same database take the counters only for a moment.
    sqlite3_busy_timeout(m_db, 5000);
    // WAL lets readers in other processes go on while a block is being reserved.
    SqliteExec(m_db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                     "CREATE TABLE IF NOT EXISTS counters(object_id INTEGER PRIMARY KEY, next_value INTEGER NOT NULL)");
}

std::int64_t SequenceStore::NextValue(const SequenceDef& def)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // operator[] creates an empty block for a new id, which then falls through to the reservation
    // below.
    Block& block = m_blocks[def.id];
    if (block.remaining > 0) {
        const std::int64_t v = block.next;
        block.next += def.increment;
        --block.remaining;
        return v;
    }
    Open();
    // BEGIN IMMEDIATE takes the write lock before the read, so two processes cannot read the same
    // next_value.
    SqliteExec(m_db, "BEGIN IMMEDIATE");
    try {
        // A sequence with no stored row yet starts at its START WITH value.
        std::int64_t next = def.start;
        {
            SqliteStmt read(m_db, "SELECT next_value FROM counters WHERE object_id = ?1");
            read.Bind(1, def.id);
            if (read.Step())
                next = read.Int(0);
        }
        const bool ascending = def.increment > 0;
        // Past the limit, the call fails with 8004 unless the sequence cycles. A cycling sequence
        // restarts at MINVALUE when ascending or at MAXVALUE when descending.
        const bool beyond = ascending ? next > def.maxValue : next < def.minValue;
        if (beyond) {
            if (!def.cycle)
                Fail(8004, def.owner + "." + def.name);
            next = ascending ? def.minValue : def.maxValue;
        }
        // Values in this block: up to CACHE, never past the limit.
        std::int64_t count = def.cache > 0 ? def.cache : 1;
        // room counts the values left before the limit. With next 95, max 100 and increment 2,
        // room is 5/2+1 = 3 (95, 97, 99), so a cache of 20 is cut to 3.
        const std::int64_t room = ascending ? (def.maxValue - next) / def.increment + 1
                                            : (next - def.minValue) / -def.increment + 1;
        if (room < count)
            count = room;
        // The stored row moves past the whole block; with next 95, count 3 and increment 2, it
        // becomes 101.
        const std::int64_t after = next + count * def.increment;
        SqliteStmt write(m_db, "INSERT OR REPLACE INTO counters(object_id, next_value) VALUES(?1, ?2)");
        write.Bind(1, def.id).Bind(2, after);
        write.Run();
        SqliteExec(m_db, "COMMIT");
        // next itself is returned now. The block keeps the other count-1 values, and its end is
        // kept so that Forget can tell whether another process has moved the counter.
        block.next = next + def.increment;
        block.remaining = count - 1;
        block.end = after;
        return next;
    } catch (...) {
        // Nothing in the block changes before COMMIT, so a rollback leaves both the file and the
        // memory as they were.
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void SequenceStore::Forget(std::int64_t id, bool reset)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_blocks.find(id);
    // Copied before the erase, so the values to give back are still known.
    const Block block = it == m_blocks.end() ? Block() : it->second;
    m_blocks.erase(id);
    Open();
    // Deleting the counter makes the next NextValue start again from START WITH.
    if (reset) {
        SqliteStmt s(m_db, "DELETE FROM counters WHERE object_id = ?1");
        s.Bind(1, id);
        s.Run();
    } else if (block.remaining > 0) {
        // Give the cached values back so that an altered sequence continues where it
        // stood, unless another process has taken a block since.
        SqliteStmt s(m_db, "UPDATE counters SET next_value = ?2 WHERE object_id = ?1 AND next_value = ?3");
        // With a block end of 101 and a block next of 97, the row is set back to 97 only if it
        // still reads 101.
        s.Bind(1, id).Bind(2, block.next).Bind(3, block.end);
        s.Run();
    }
}

std::int64_t SequenceStore::StoredNext(std::int64_t id, std::int64_t start)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Open();
    SqliteStmt read(m_db, "SELECT next_value FROM counters WHERE object_id = ?1");
    read.Bind(1, id);
    // Returns start when the sequence has no stored counter.
    return read.Step() ? read.Int(0) : start;
}

}  // namespace localdb
