// Sequence counters of one local database. NEXTVAL is not transactional on the server
// (a rollback does not give values back), so the counters live in a file of their own,
// sequences.db beside the database, written in short transactions of their own; the
// process hands out cached blocks of CACHE values as the server does.
#pragma once
#include <sqlite3.h>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace localdb {

struct SequenceDef {
    std::int64_t id = 0;
    std::string owner, name;
    std::int64_t minValue = 1;
    std::int64_t maxValue = INT64_MAX;
    std::int64_t increment = 1;
    std::int64_t start = 1;
    bool cycle = false;
    std::int64_t cache = 20;  // 0: NOCACHE
};

class SequenceStore {
public:
    explicit SequenceStore(const std::string& path);
    ~SequenceStore();
    SequenceStore(const SequenceStore&) = delete;
    SequenceStore& operator=(const SequenceStore&) = delete;

    // The next value; ORA-08004 past MAXVALUE (or MINVALUE) without CYCLE. Any thread.
    std::int64_t NextValue(const SequenceDef& def);
    // Forgets a dropped or altered sequence (its next value restarts from the definition
    // when `reset`, else continues from where it stands).
    void Forget(std::int64_t id, bool reset);
    // The value the counter holds on disk (the dictionary's LAST_NUMBER): the first value
    // after the blocks handed out, or `start` before the first NEXTVAL.
    std::int64_t StoredNext(std::int64_t id, std::int64_t start);

private:
    struct Block {
        std::int64_t next = 0;
        std::int64_t remaining = 0;
        std::int64_t end = 0;  // the stored next value after this block
    };
    void Open();

    std::string m_path;
    std::mutex m_mutex;
    sqlite3* m_db = nullptr;
    std::map<std::int64_t, Block> m_blocks;
};

}  // namespace localdb
