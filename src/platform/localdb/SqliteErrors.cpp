/*
 * Translates a failed SQLite call into the SqlError an Oracle client expects. MapSqliteError
 * tries, in order, a message that already carries an Oracle code, the primary SQLite result code
 * for locking, interruption and storage failures, a table of message prefixes, and a search for
 * "syntax error"; failing all of those it gives code 600 with the raw message. Prefix handlers
 * that name tables or constraints ask the optional ErrorContext for owner-qualified names and the
 * statement kind. Without a context, or when it returns nothing, they fall back to names built
 * from the message.
 */
#include "platform/localdb/SqliteErrors.h"
#include <sqlite3.h>
#include <cstdlib>
#include <functional>

namespace localdb {

namespace {

// Always returns at least one piece: an empty string gives one empty piece and "a.b" gives a and
// b; for the last piece at is npos and substr clamps to the end.
std::vector<std::string> Split(const std::string& s, const std::string& sep)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const auto at = s.find(sep, start);
        out.push_back(s.substr(start, at - start));
        if (at == std::string::npos)
            return out;
        start = at + sep.size();
    }
}

// "T.C" -> "T"."C" as the server quotes identifiers in messages.
std::string QuotedPath(const std::string& name)
{
    // emp.ename becomes "EMP"."ENAME"; only ASCII letters are upper-cased.
    std::string out;
    for (const std::string& part : Split(name, ".")) {
        if (!out.empty())
            out += ".";
        std::string upper;
        for (char c : part)
            upper += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
        out += "\"" + upper + "\"";
    }
    return out;
}

// Splits "SCOTT.EMP.EMPNO" into the stored table name and the column (the table name
// itself holds a dot).
void TableAndColumn(const std::string& qualified, std::string& table, std::string& column)
{
    // The last dot divides them, so a table name holding a dot stays whole; with no dot the table
    // is empty and the whole text is the column.
    const auto dot = qualified.rfind('.');
    table = dot == std::string::npos ? std::string() : qualified.substr(0, dot);
    column = dot == std::string::npos ? qualified : qualified.substr(dot + 1);
}

// The handler receives the message text after the matched prefix and the caller's context, which
// may be null.
struct Pattern {
    const char* prefix;
    std::function<SqlError(const std::string& rest, ErrorContext* ctx)> make;
};

SqlError Make(int code, const std::string& arg = std::string()) { return SqlError(code, OraText(code, arg)); }

const std::vector<Pattern>& Patterns()
{
    // Matching is by leading text and the first matching entry wins, so an entry whose prefix
    // begins with another entry's prefix must come before that entry.
    static const std::vector<Pattern> patterns = {
        {"no such column: ", [](const std::string& r, ErrorContext*) { return Make(904, QuotedPath(r)); }},
        {"no such function: ", [](const std::string& r, ErrorContext*) { return Make(904, QuotedPath(r)); }},
        {"no such table: ", [](const std::string&, ErrorContext*) { return Make(942); }},
        {"ambiguous column name: ", [](const std::string&, ErrorContext*) { return Make(918); }},
        {"NOT NULL constraint failed: ",
         [](const std::string& r, ErrorContext* ctx) {
             std::string table, column;
             TableAndColumn(r, table, column);
             std::string owner = ctx ? ctx->QuotedTableName(table) : std::string();
             // Without an owner the table from the message is quoted, so EMP.ENAME gives
             // "EMP"."ENAME"; an UPDATE reports 1407, and anything else, including no context,
             // reports 1400.
             const std::string arg = (owner.empty() ? QuotedPath(table) : owner) + "." + QuotedPath(column);
             return Make(ctx && ctx->Kind() == ErrorContext::Dml::Update ? 1407 : 1400, arg);
         }},
        {"UNIQUE constraint failed: ",
         [](const std::string& r, ErrorContext* ctx) {
             std::string table;
             std::vector<std::string> columns;
             // The message lists parts like EMP.A, EMP.B; table ends up holding the last part's
             // table, and the columns keep their listed order.
             for (const std::string& part : Split(r, ", ")) {
                 std::string column;
                 TableAndColumn(part, table, column);
                 columns.push_back(column);
             }
             std::string name = ctx ? ctx->UniqueConstraint(table, columns) : std::string();
             // Falls back to the bare, unquoted table name when no constraint name is found.
             return Make(1, name.empty() ? table : name);
         }},
        {"CHECK constraint failed: ",
         [](const std::string& r, ErrorContext* ctx) { return Make(2290, ctx ? ctx->CheckConstraint(r) : r); }},
        {"FOREIGN KEY constraint failed",
         [](const std::string&, ErrorContext* ctx) {
             const std::string name = ctx ? ctx->ForeignKey() : std::string();
             // Only a DELETE reports 2292; inserts, updates and a missing context all report 2291.
             return Make(ctx && ctx->Kind() == ErrorContext::Dml::Delete ? 2292 : 2291, name);
         }},
        {"wrong number of arguments to function ", [](const std::string&, ErrorContext*) { return Make(909); }},
        {"misuse of aggregate", [](const std::string&, ErrorContext*) { return Make(934); }},
        {"aggregate functions are not allowed", [](const std::string&, ErrorContext*) { return Make(934); }},
        {"a GROUP BY clause is required", [](const std::string&, ErrorContext*) { return Make(979); }},
        {"SELECTs to the left and right of ", [](const std::string&, ErrorContext*) { return Make(1789); }},
        {"sub-select returns ", [](const std::string&, ErrorContext*) { return Make(913); }},
        {"row value misused", [](const std::string&, ErrorContext*) { return Make(920); }},
        {"table ",
         [](const std::string& r, ErrorContext*) {
             // "table T has N columns but M values were supplied"
             const auto has = r.find(" has ");
             const auto but = r.find(" columns but ");
             if (has == std::string::npos || but == std::string::npos)
                 return Make(900);
             // 5 and 13 are the lengths of " has " and " columns but ". For "t has 3 columns but 2
             // values were supplied", columns is 3 and values 2, giving 947; more values than
             // columns gives 913.
             const int columns = std::atoi(r.c_str() + has + 5);
             const int values = std::atoi(r.c_str() + but + 13);
             return Make(values > columns ? 913 : 947);
         }},
        {"cannot modify ", [](const std::string&, ErrorContext*) { return Make(1732); }},
        {"ORDER BY term", [](const std::string&, ErrorContext*) { return Make(1785); }},
        {"1st ORDER BY term", [](const std::string&, ErrorContext*) { return Make(1785); }},
        {"datatype mismatch", [](const std::string&, ErrorContext*) { return Make(932, "datatype mismatch"); }},
        {"integer overflow", [](const std::string&, ErrorContext*) { return Make(1426); }},
        {"string or blob too big", [](const std::string&, ErrorContext*) { return Make(1704); }},
        {"too many SQL variables", [](const std::string&, ErrorContext*) { return Make(1036); }},
        {"incomplete input", [](const std::string&, ErrorContext*) { return Make(921); }},
    };
    return patterns;
}

}  // namespace

SqlError MapSqliteError(int rc, const std::string& message, ErrorContext* context)
{
    int code = 0;
    std::string text;
    // A message that already parses as an Oracle error keeps its own code and text.
    if (ParseOraMessage(message, code, text))
        return SqlError(code, text);
    // Extended result codes keep the primary code in the low byte, so SQLITE_IOERR_READ maps like
    // SQLITE_IOERR; these cases win over any message text.
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Make(54);
    case SQLITE_INTERRUPT:
        return Make(1013);
    case SQLITE_IOERR:
    case SQLITE_FULL:
        return Make(1114);
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return Make(1578);
    default:
        break;
    }
    for (const Pattern& p : Patterns()) {
        const std::string prefix = p.prefix;
        if (message.compare(0, prefix.size(), prefix) == 0)
            return p.make(message.substr(prefix.size()), context);
    }
    // Checked only after the prefix table, and the phrase may appear anywhere in the message.
    if (message.find("syntax error") != std::string::npos)
        return Make(900);
    return Make(600, "internal error code, arguments: [local database], [" + message + "]");
}

}  // namespace localdb
