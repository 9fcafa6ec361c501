// Tablespaces and quotas of users, recorded for the dictionary.
#include "platform/localdb/SchemaObjects.h"
#include "platform/localdb/Session.h"
#include "platform/localdb/SqlError.h"
#include "platform/localdb/SqliteUtil.h"

namespace localdb {

// Accepts the name only if ldb_tablespaces has a row with exactly that text; otherwise it fails
// with error 959 at the name's position.
std::string ReadTablespace(Session& s, Parser& p)
{
    const ast::Name name = p.ParseName();
    SqliteStmt q(s.Db(), "SELECT 1 FROM ldb_tablespaces WHERE tablespace_name = ?1");
    q.Bind(1, name.text);
    if (!q.Step())
        Fail(959, name.text, static_cast<long>(name.pos));
    return name.text;
}

void RecordQuota(Session& s, Parser& p, const std::string& user)
{
    // -1 in max_bytes stands for UNLIMITED.
    std::int64_t bytes = -1;
    if (!p.AcceptWord("UNLIMITED")) {
        if (p.Peek().kind != TokenKind::Number)
            p.Error(922);
        const long double n = std::stold(p.Next().text);
        long double unit = 1;
        // 10M reads as a number and a word.
        if (p.Peek().kind == TokenKind::Ident && p.Peek().text.size() == 1) {
            const char u = p.Peek().text[0];
            // 10 followed by M gives 10 × 1048576 = 10485760 bytes; any other single letter fails
            // with 922, while a longer word is left for ExpectWord("ON") to reject.
            unit = u == 'K' ? 1024.0L : u == 'M' ? 1048576.0L : u == 'G' ? 1073741824.0L : u == 'T' ? 1099511627776.0L : 0;
            if (unit == 0)
                p.Error(922);
            p.Next();
        }
        // std::stold accepts a fraction, so 1.5M gives 1572864; the cast drops any part of a byte.
        bytes = static_cast<std::int64_t>(n * unit);
    }
    p.ExpectWord("ON");
    const std::string tablespace = ReadTablespace(s, p);
    SqliteStmt q(s.Db(), "INSERT OR REPLACE INTO ldb_ts_quotas(username, tablespace_name, max_bytes) VALUES(?1, ?2, ?3)");
    q.Bind(1, user).Bind(2, tablespace).Bind(3, bytes);
    q.Run();
}

}  // namespace localdb
