// SQL functions the dictionary views call on a session's connection.
#include "platform/localdb/Dictionary.h"
#include "platform/localdb/ExplainPlan.h"
#include "platform/localdb/OraType.h"
#include "platform/localdb/Session.h"
#include "platform/localdb/SessionList.h"
#include "platform/localdb/SqliteUtil.h"
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace localdb {

namespace {

// The user data of each function here is the Session given to RegisterDictionaryFunctions, so that
// session must stay alive while its connection can call them.
Session& SessionOf(sqlite3_context* ctx) { return *static_cast<Session*>(sqlite3_user_data(ctx)); }

// SQLITE_TRANSIENT has SQLite copy the bytes, since s may be a temporary that is gone before
// SQLite uses the result.
void ResultText(sqlite3_context* ctx, const std::string& s)
{
    sqlite3_result_text(ctx, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
}

// Answers for the session that registered the function, which is why ORA_IS_DBA is not marked
// deterministic.
void IsDba(sqlite3_context* ctx, int, sqlite3_value**) { sqlite3_result_int(ctx, SessionOf(ctx).IsDba() ? 1 : 0); }

bool IsNational(const OraType& t) { return t.name == "NVARCHAR2" || t.name == "NCHAR" || t.name == "NCLOB"; }

// The byte length DATA_LENGTH shows. A character type gives its declared length, doubled for the
// national ones, so NVARCHAR2(10) gives 20. RAW gives its own length, the listed types give their
// fixed figure, and anything else gives 0.
int DataLength(const OraType& t)
{
    if (t.IsCharacter())
        return IsNational(t) ? 2 * t.length : t.length;
    if (t.name == "RAW")
        return t.length;
    struct Fixed {
        const char* name;
        int length;
    };
    static const Fixed fixed[] = {{"NUMBER", 22},
                                  {"FLOAT", 22},
                                  {"DATE", 7},
                                  {"TIMESTAMP", 11},
                                  {"TIMESTAMP WITH TIME ZONE", 13},
                                  {"TIMESTAMP WITH LOCAL TIME ZONE", 11},
                                  {"CLOB", 4000},
                                  {"NCLOB", 4000},
                                  {"BLOB", 4000},
                                  {"ROWID", 10},
                                  {"BINARY_FLOAT", 4},
                                  {"BINARY_DOUBLE", 8}};
    for (const Fixed& f : fixed)
        if (t.name == f.name)
            return f.length;
    return 0;  // LONG, LONG RAW
}

// ORA_TYPE_PART(type text, part): a piece of the dictionary's description of a column
// type as the catalog records it ("VARCHAR2(10)", "NUMBER(7,2)", ...). NULL for a text
// that is no type.
void TypePart(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const auto* partText = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
    // A NULL argument, or a text the type parser rejects, yields NULL rather than an error.
    if (!text || !partText)
        return sqlite3_result_null(ctx);
    const OraType t = ParseTypeText(text);
    if (!t.Known())
        return sqlite3_result_null(ctx);
    const std::string part = partText;
    const bool character = t.IsCharacter();
    if (part == "NAME")
        return ResultText(ctx, t.name);
    if (part == "TYPE") {
        // substr(9) drops the leading TIMESTAMP and keeps any zone suffix, so TIMESTAMP WITH TIME
        // ZONE with 6 fraction digits reads TIMESTAMP(6) WITH TIME ZONE.
        if (t.IsTimestamp())
            return ResultText(ctx, "TIMESTAMP(" + std::to_string(t.fraction) + ")" + t.name.substr(9));
        return ResultText(ctx, t.name);
    }
    if (part == "LENGTH")
        return sqlite3_result_int(ctx, DataLength(t));
    if (part == "PRECISION") {
        // A FLOAT with no precision reports 126; a NUMBER with none, like every other type, reads
        // NULL.
        if (t.name == "FLOAT")
            return sqlite3_result_int(ctx, t.precision == OraType::kNone ? 126 : t.precision);
        if (t.name == "NUMBER" && t.precision != OraType::kNone)
            return sqlite3_result_int(ctx, t.precision);
        return sqlite3_result_null(ctx);
    }
    if (part == "SCALE") {
        if (t.name == "NUMBER" && t.scale != OraType::kNone)
            return sqlite3_result_int(ctx, t.scale);
        // For timestamps, the scale carries the fraction digits.
        if (t.IsTimestamp())
            return sqlite3_result_int(ctx, t.fraction);
        return sqlite3_result_null(ctx);
    }
    if (part == "CHARSET") {
        if (character || t.name == "CLOB" || t.name == "NCLOB" || t.name == "LONG")
            return ResultText(ctx, IsNational(t) ? "NCHAR_CS" : "CHAR_CS");
        return sqlite3_result_null(ctx);
    }
    // Both give the declared length in characters for character types, not doubled for national
    // ones, and 0 rather than NULL otherwise: NVARCHAR2(10) has LENGTH 20 and CHARLEN 10.
    if (part == "CHARLEN" || part == "DECL")
        return sqlite3_result_int(ctx, character ? t.length : 0);
    if (part == "CHARUSED") {
        if (character)
            return ResultText(ctx, IsNational(t) ? "C" : "B");
        return sqlite3_result_null(ctx);
    }
    // Any other part name reads NULL.
    sqlite3_result_null(ctx);
}

// ORA_SEQUENCE_LAST(object id, start with): the number the sequence's counter holds on
// disk, as LAST_NUMBER shows it.
void SequenceLast(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // Errors from the sequence store become SQL errors here, so no C++ exception passes through
    // SQLite's C frames.
    try {
        sqlite3_result_int64(ctx, SessionOf(ctx).GetDatabase().Sequences().StoredNext(
                                      sqlite3_value_int64(argv[0]), sqlite3_value_int64(argv[1])));
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

std::string HostName()
{
    // The zeroed buffer and the size less one keep the name terminated even when it is cut short.
    // On failure the name is empty.
    char buf[256] = {0};
    if (gethostname(buf, sizeof buf - 1) != 0)
        return std::string();
    return buf;
}

// ORA_SESSIONS(): the logged-on sessions of the database in this process, as a JSON array.
void Sessions(sqlite3_context* ctx, int, sqlite3_value**)
{
    // The OS user, host, process id and program name are the same for every session of this
    // process, so they are built once and appended to each entry. An unset USER gives an empty
    // string.
    Session& self = SessionOf(ctx);
    const char* osUser = std::getenv("USER");
    const std::string common = ",\"osUser\":" + JsonString(osUser ? osUser : "") + ",\"machine\":" +
                               JsonString(HostName()) + ",\"process\":" + JsonString(std::to_string(getpid())) +
                               ",\"program\":" + JsonString(program_invocation_short_name);
    std::string out = "[";
    for (const SessionEntry& e : SessionsOf(self.GetDatabase())) {
        // A comma goes before each entry after the first; with no sessions the result is [].
        if (out.size() > 1)
            out += ",";
        // Only the calling session reports its current schema and ACTIVE; every other session
        // shows its user as schema and INACTIVE.
        out += "{\"sid\":" + std::to_string(e.sid) + ",\"serial\":" + std::to_string(e.serial) +
               ",\"userId\":" + std::to_string(e.userId) + ",\"user\":" + JsonString(e.user) + ",\"schema\":" +
               JsonString(e.session == &self ? self.Schema() : e.user) + ",\"status\":" +
               JsonString(e.session == &self ? "ACTIVE" : "INACTIVE") + ",\"logon\":" + JsonString(e.logon) + common +
               "}";
    }
    ResultText(ctx, out + "]");
}

}  // namespace

// Each function is registered on db with a fixed argument count. Only ORA_TYPE_PART is marked
// deterministic, as its result depends on its arguments alone.
void RegisterDictionaryFunctions(sqlite3* db, Session* session)
{
    struct Entry {
        const char* name;
        int args;
        bool deterministic;
        void (*fn)(sqlite3_context*, int, sqlite3_value**);
    };
    static const Entry entries[] = {
        {"ORA_IS_DBA", 0, false, IsDba},
        {"ORA_TYPE_PART", 2, true, TypePart},
        {"ORA_SEQUENCE_LAST", 2, false, SequenceLast},
        {"ORA_SESSIONS", 0, false, Sessions},
        {"ORA_XPLAN_DISPLAY", 3, false, XplanDisplay},
    };
    for (const Entry& e : entries)
        sqlite3_create_function_v2(db, e.name, e.args, SQLITE_UTF8 | (e.deterministic ? SQLITE_DETERMINISTIC : 0),
                                   session, e.fn, nullptr, nullptr, nullptr);
}

}  // namespace localdb
