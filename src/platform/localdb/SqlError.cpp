/*
 * Builds the server-style error texts for the local database. A table maps each code to a message
 * in which "%s" takes an argument. Fail and Unsupported look the text up through OraText and throw
 * an SqlError carrying the code, text and statement position. Message renders that error with an
 * "ORA-" prefix and a five-digit code. ParseOraMessage reads such a string back into a code and
 * text.
 */
#include "platform/localdb/SqlError.h"
#include <cstdio>
#include <cstdlib>
#include <map>

namespace localdb {

namespace {

// The server's texts for the errors this database raises. "%s" takes the argument.
const std::map<int, const char*>& Texts()
{
    // Entries need not be in code order, because std::map sorts them by key. The table is built
    // once on first use. A code missing here still produces a message, through the fallback in
    // OraText.
    static const std::map<int, const char*> texts = {
        {1, "unique constraint (%s) violated"},
        {54, "resource busy and acquire with NOWAIT specified or timeout expired"},
        {600, "%s"},
        {900, "invalid SQL statement"},
        {901, "invalid CREATE command"},
        {902, "invalid datatype"},
        {903, "invalid table name"},
        {904, "%s: invalid identifier"},
        {905, "missing keyword"},
        {906, "missing left parenthesis"},
        {907, "missing right parenthesis"},
        {908, "missing NULL keyword"},
        {909, "invalid number of arguments"},
        {911, "invalid character"},
        {913, "too many values"},
        {917, "missing comma"},
        {918, "column ambiguously defined"},
        {920, "invalid relational operator"},
        {921, "unexpected end of SQL command"},
        {922, "missing or invalid option"},
        {923, "FROM keyword not found where expected"},
        {925, "missing INTO keyword"},
        {926, "missing VALUES keyword"},
        {927, "missing equal sign"},
        {928, "missing SELECT keyword"},
        {931, "missing identifier"},
        {932, "inconsistent datatypes: %s"},
        {933, "SQL command not properly ended"},
        {934, "group function is not allowed here"},
        {936, "missing expression"},
        {937, "not a single-group group function"},
        {942, "table or view does not exist"},
        {947, "not enough values"},
        {955, "name is already used by an existing object"},
        {957, "duplicate column name"},
        {972, "identifier is too long"},
        {979, "not a GROUP BY expression"},
        {998, "must name this expression with a column alias"},
        {1002, "fetch out of sequence"},
        {975, "date + date not allowed"},
        {1007, "variable not in select list"},
        {1008, "not all variables bound"},
        {988, "missing or invalid password(s)"},
        {1013, "user requested cancel of current operation"},
        {1017, "invalid username/password; logon denied"},
        {1031, "insufficient privileges"},
        {1027, "bind variables not allowed for data definition operations"},
        {1036, "illegal variable name/number"},
        {1086, "savepoint '%s' never established in this session or is invalid"},
        {1400, "cannot insert NULL into (%s)"},
        {1407, "cannot update (%s) to NULL"},
        {1410, "invalid ROWID"},
        {1416, "two tables cannot be outer-joined to each other"},
        {1418, "specified index does not exist"},
        {1430, "column being added already exists in table"},
        {1435, "user does not exist"},
        {1445, "cannot select ROWID from, or sample, a join view without a key-preserved table"},
        {1451, "column to be modified to NULL cannot be modified to NULL"},
        {1455, "converting column overflows integer datatype"},
        {1468, "a predicate may reference only one outer-joined table"},
        {1114, "IO error writing block to file"},
        {1426, "numeric overflow"},
        {1428, "argument '%s' is out of range"},
        {1438, "value larger than specified precision allowed for this column"},
        {1465, "invalid hex number"},
        {1476, "divisor is equal to zero"},
        {1578, "ORACLE data block corrupted"},
        {1555, "snapshot too old: %s"},
        {1704, "string literal too long"},
        {1481, "invalid number format model"},
        {1722, "invalid number"},
        {1727, "numeric precision specifier is out of range (1 to 38)"},
        {1732, "data manipulation operation not legal on this view"},
        {1740, "missing double quote in identifier"},
        {1741, "illegal zero-length identifier"},
        {1756, "quoted string not properly terminated"},
        {1775, "looping chain of synonyms"},
        {1785, "ORDER BY item must be the number of a SELECT-list expression"},
        {1789, "query block has incorrect number of result columns"},
        {1790, "expression must have same datatype as corresponding expression"},
        {1821, "date format not recognized"},
        {1830, "date format picture ends before converting entire input string"},
        {1839, "date not valid for month specified"},
        {1840, "input value not long enough for date format"},
        {1841, "(full) year must be between -4713 and +9999, and not be 0"},
        {1843, "not a valid month"},
        {1847, "day of month must be between 1 and last day of month"},
        {1846, "not a valid day of the week"},
        {1849, "hour must be between 1 and 12; use 0-23 for 24-hour time"},
        {1850, "hour must be between 0 and 23"},
        {1851, "minutes must be between 0 and 59"},
        {1852, "seconds must be between 0 and 59"},
        {1853, "seconds in day must be between 0 and 86399"},
        {1855, "AM/A.M. or PM/P.M. required"},
        {1858, "a non-numeric character was found where a numeric was expected"},
        {1861, "literal does not match format string"},
        {1918, "user '%s' does not exist"},
        {1920, "user name '%s' conflicts with another user or role name"},
        {1935, "missing user or role name"},
        {1940, "cannot drop a user that is currently connected"},
        {1922, "CASCADE must be specified to drop '%s'"},
        {2003, "invalid USERENV parameter"},
        {2149, "Specified partition does not exist"},
        {2201, "sequence not allowed here"},
        {2260, "table can have only one primary key"},
        {2261, "such unique or primary key already exists in the table"},
        {2264, "name already used by an existing constraint"},
        {2267, "column type incompatible with referenced column type"},
        {2268, "referenced table does not have a primary key"},
        {2270, "no matching unique or primary key for this column-list"},
        {2273, "this unique/primary key is referenced by some foreign keys"},
        {2289, "sequence does not exist"},
        {2290, "check constraint (%s) violated"},
        {2291, "integrity constraint (%s) violated - parent key not found"},
        {2292, "integrity constraint (%s) violated - child record found"},
        {2443, "Cannot drop constraint  - nonexistent constraint"},
        {2449, "unique/primary keys in table referenced by foreign keys"},
        {3001, "unimplemented feature"},
        {3113, "end-of-file on communication channel"},
        {3114, "not connected to ORACLE"},
        {4043, "object %s does not exist"},
        {4063, "%s has errors"},
        {4080, "trigger '%s' does not exist"},
        {8002, "sequence %s.CURRVAL is not yet defined in this session"},
        {8004, "sequence %s.NEXTVAL exceeds MAXVALUE and cannot be instantiated"},
        {1432, "public synonym to be dropped does not exist"},
        {1434, "private synonym to be dropped does not exist"},
        {1442, "column to be modified to NOT NULL is already NOT NULL"},
        {1730, "invalid number of column names specified"},
        {1780, "string literal required"},
        {2266, "unique/primary keys in table referenced by enabled foreign keys"},
        {2283, "cannot alter starting sequence number"},
        {2298, "cannot validate (%s) - parent keys not found"},
        {2429, "cannot drop index used for enforcement of unique/primary key"},
        {990, "missing or invalid privilege"},
        {969, "missing ON keyword"},
        {959, "tablespace '%s' does not exist"},
        {1749, "you may not GRANT/REVOKE privileges to/from yourself"},
        {1917, "user or role '%s' does not exist"},
        {1927, "cannot REVOKE privileges you did not grant"},
        {1952, "system privileges not granted to '%s'"},
        {2402, "PLAN_TABLE not found"},
        {25001, "cannot create this trigger type on views"},
        {25002, "cannot create INSTEAD OF triggers on tables"},
        {2441, "Cannot drop nonexistent primary key"},
        {4002, "INCREMENT must be a non-zero integer"},
        {4004, "MINVALUE must be less than MAXVALUE"},
        {4006, "START WITH cannot be less than MINVALUE"},
        {4008, "START WITH cannot be more than MAXVALUE"},
        {4010, "the number of values to CACHE must be greater than 1"},
        {12983, "cannot drop all columns in a table"},
        {12991, "column is referenced in a multi-column constraint"},
        {28008, "invalid old password"},
        {12154, "TNS:could not resolve the connect identifier specified"},
        {12899, "value too large for column %s"},
        {20000, "%s"},
        {22920, "row containing the LOB value is not locked"},
        {30001, "trim set should have only one character"},
        {30088, "datetime/interval precision is out of range"},
        {24337, "statement handle not prepared"},
        {32031, "illegal reference of a query name in WITH clause"},
        {28000, "the account is locked"},
        {28001, "the password has expired"},
    };
    // A reference to the static is returned, so lookups never copy the table.
    return texts;
}

}  // namespace

// m_what is built from Message(), which reads m_code and m_text. Those two members must therefore
// be initialized before m_what. Storing the full text up front gives a string that outlives each
// what() call.
SqlError::SqlError(int code, std::string text, long pos)
    : m_code(code), m_text(std::move(text)), m_pos(pos), m_what(Message())
{
}

std::string SqlError::Message() const
{
    char prefix[32];
    // The code is zero-padded to five digits. For example, 942 gives "ORA-00942: " and 20000 gives
    // "ORA-20000: ". The buffer holds far more than any int can need.
    std::snprintf(prefix, sizeof prefix, "ORA-%05d: ", m_code);
    return prefix + m_text;
}

std::string OraText(int code, const std::string& arg)
{
    auto it = Texts().find(code);
    // An unknown code falls back to a text that is just "error" followed by the argument.
    std::string text = it == Texts().end() ? std::string("error %s") : std::string(it->second);
    // Only the first "%s" is replaced. For example, code 904 with argument X gives "X: invalid
    // identifier". An empty argument leaves the text around it, as in ": invalid identifier".
    const auto at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, arg);
    else if (!arg.empty() && code == 3001)
        text += ": " + arg;
    return text;
}

void Fail(int code, const std::string& arg, long pos)
{
    // pos defaults as the header declares it and is carried in the exception unchanged.
    // ResolveObject, for example, passes the byte offset of the name.
    throw SqlError(code, OraText(code, arg), pos);
}

void Unsupported(const std::string& what, long pos)
{
    // The result reads "unimplemented feature: " followed by what, then the words saying the local
    // database does not support it.
    throw SqlError(3001, OraText(3001, what + " is not supported by the local database"), pos);
}

bool ParseOraMessage(const std::string& message, int& code, std::string& text)
{
    // Eleven characters is the shortest form this accepts: four for "ORA-", five digits, then ":
    // ". A code written with more or fewer than five digits is not recognized.
    if (message.size() < 11 || message.compare(0, 4, "ORA-") != 0 || message.compare(9, 2, ": ") != 0)
        return false;
    for (int i = 4; i < 9; ++i)
        if (message[i] < '0' || message[i] > '9')
            return false;
    // For example, "ORA-01017: invalid username/password; logon denied" gives code 1017 and the
    // text after the colon and space. The five digits were checked above, so atoi cannot meet
    // anything else.
    code = std::atoi(message.substr(4, 5).c_str());
    text = message.substr(11);
    return true;
}

}  // namespace localdb
