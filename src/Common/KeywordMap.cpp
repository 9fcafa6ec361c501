/*
 * Builds the two keyword maps that the command parser gives its lexer: one for script commands and
 * SET options, one for PL/SQL words. Command keywords enter the map under every abbreviation down
 * to their minimum length, while PL/SQL words enter only in full. Each KeywordMap also records the
 * first character of every entry in a CharSet.
 */
#include "Common/KeywordMap.h"

#include "Common/Token.h"

namespace Common {

namespace {

// minLength is the shortest abbreviation accepted for the keyword.
struct CommandKeyword {
    const wchar_t* text;
    int id;
    size_t minLength;
};

// Order matters: an abbreviation belongs to the first entry that yields it.
const CommandKeyword commandKeywords[] = {
    // delimiters
    {L";", 19, 1}, {L"'", 20, 1}, {L"\"", 21, 1}, {L"-", 24, 1}, {L"/", 25, 1}, {L"*", 26, 1},
    {L"(", 22, 1}, {L")", 23, 1},
    // commands
    {L"ACCEPT", 59, 3}, {L"ARCHIVE", 60, 7}, {L"APPEND", 61, 1}, {L"ATTRIBUTE", 62, 9},
    {L"BREAK", 63, 3}, {L"BTITLE", 64, 3}, {L"CLEAR", 65, 2}, {L"COLUMN", 66, 3},
    {L"COMPUTE", 67, 4}, {L"CONNECT", 68, 4}, {L"COPY", 69, 4}, {L"DEFINE", 70, 3},
    {L"DESCRIBE", 71, 4}, {L"DISCONNECT", 72, 4}, {L"EXECUTE", 73, 4}, {L"EXIT", 16, 4},
    {L"QUIT", 16, 4}, {L"HELP", 74, 4}, {L"HOST", 75, 4}, {L"PAUSE", 76, 3}, {L"PRINT", 77, 3},
    {L"PROMPT", 78, 3}, {L"RECOVER", 79, 7}, {L"REMARK", 80, 3}, {L"REPFOOTER", 81, 9},
    {L"REPHEADER", 82, 9}, {L"RUN", 83, 1}, {L"SET", 39, 3}, {L"SHOW", 84, 3},
    {L"SHUTDOWN", 85, 8}, {L"SPOOL", 86, 3}, {L"START", 87, 3}, {L"STARTUP", 88, 7},
    {L"TIMING", 89, 6}, {L"TTITLE", 90, 3}, {L"UNDEFINE", 91, 5}, {L"VARIABLE", 92, 3},
    {L"WHENEVER", 93, 8},
    // SET options
    {L"APPINFO", 94, 2}, {L"ARRAYSIZE", 95, 5}, {L"AUTOCOMMIT", 96, 4}, {L"AUTOPRINT", 97, 5},
    {L"AUTORECOVERY", 98, 12}, {L"AUTOTRACE", 99, 5}, {L"BLOCKTERMINATOR", 100, 3},
    {L"CMDSEP", 101, 4}, {L"COLSEP", 102, 6}, {L"COMPATIBILITY", 103, 3}, {L"CONCAT", 104, 3},
    {L"COPYCOMMIT", 105, 5}, {L"COPYTYPECHECK", 106, 13}, {L"DEFINE", 70, 3},
    {L"DESCRIBE", 71, 8}, {L"ECHO", 107, 4}, {L"EDITFILE", 108, 5}, {L"EMBEDDED", 109, 3},
    {L"ESCAPE", 110, 3}, {L"FEEDBACK", 111, 4}, {L"FLAGGER", 112, 7}, {L"FLUSH", 113, 3},
    {L"HEADING", 114, 3}, {L"HEADSEP", 115, 5}, {L"INSTANCE", 116, 8}, {L"LINESIZE", 117, 3},
    {L"LOBOFFSET", 118, 5}, {L"LOGSOURCE", 119, 9}, {L"LONG", 120, 4},
    {L"LONGCHUNKSIZE", 121, 5}, {L"MARKUP", 122, 4}, {L"NEWPAGE", 123, 4}, {L"NULL", 124, 4},
    {L"NUMFORMAT", 125, 4}, {L"NUMWIDTH", 126, 3}, {L"PAGESIZE", 127, 5}, {L"PAUSE", 76, 3},
    {L"RECSEP", 128, 6}, {L"RECSEPCHAR", 129, 10}, {L"SERVEROUTPUT", 130, 9},
    {L"SHIFTINOUT", 131, 5}, {L"SHOWMODE", 132, 4}, {L"SQLBLANKLINES", 133, 5},
    {L"SQLCASE", 134, 4}, {L"SQLCONTINUE", 135, 5}, {L"SQLNUMBER", 136, 4},
    {L"SQLPLUSCOMPATIBILITY", 137, 13}, {L"SQLPREFIX", 138, 6}, {L"SQLPROMPT", 139, 4},
    {L"SQLTERMINATOR", 140, 4}, {L"SUFFIX", 141, 3}, {L"TAB", 142, 3}, {L"TERMOUT", 143, 4},
    {L"TIME", 144, 2}, {L"TIMING", 89, 4}, {L"TRIMOUT", 145, 4}, {L"TRIMSPOOL", 146, 5},
    {L"UNDERLINE", 147, 3}, {L"VERIFY", 148, 3}, {L"WRAP", 149, 3},
    // last
    {L"=", 50, 1}, {L":", 18, 1},
};

struct PlSqlKeyword {
    int id;
    const wchar_t* text;
};

const PlSqlKeyword plSqlKeywords[] = {
    {5, L"DECLARE"}, {2, L"FUNCTION"}, {1, L"PROCEDURE"}, {3, L"PACKAGE"}, {4, L"BODY"},
    {6, L"BEGIN"},   {7, L"EXCEPTION"}, {8, L"END"},      {9, L"IF"},      {10, L"THEN"},
    {11, L"ELSE"},   {12, L"ELSIF"},    {13, L"FOR"},     {14, L"WHILE"},  {15, L"LOOP"},
    {16, L"EXIT"},   {27, L"IS"},       {28, L"AS"},      {19, L";"},      {20, L"'"},
    {21, L"\""},     {22, L"("},        {23, L")"},       {24, L"-"},      {25, L"/"},
    {26, L"*"},      {29, L"SELECT"},   {30, L"INSERT"},  {31, L"UPDATE"}, {32, L"DELETE"},
    {33, L"ALTER"},  {34, L"ANALYZE"},  {35, L"CREATE"},  {36, L"DROP"},   {37, L"FROM"},
    {38, L"WHERE"},  {39, L"SET"},      {40, L"OPEN"},    {41, L"LANGUAGE"}, {42, L"<"},
    {43, L">"},      {44, L"TRIGGER"},  {45, L"TYPE"},    {46, L"OR"},     {47, L"REPLACE"},
    {17, L"."},      {18, L":"},        {50, L"="},
};

}  // namespace

KeywordMap::KeywordMap(Entries entries) : m_entries(std::move(entries))
{
    // entry.first is the keyword text; both builders add only non-empty texts, so its first
    // character exists.
    for (const auto& entry : m_entries)
        m_firstChars.Add(entry.first[0]);
}

// e.g. EXECUTE with minimum 4 yields EXECUTE, EXECUT, EXECU and EXEC, so EXEC in a script gets the
// EXECUTE id. Because emplace keeps an existing key, APPEND, listed before APPINFO, claims APP and
// AP, and APPINFO adds only APPINFO down to APPI. A word repeated with the same id and minimum,
// such as DEFINE, adds nothing new.
KeywordMapPtr BuildCommandKeywords()
{
    KeywordMap::Entries entries;
    for (const auto& keyword : commandKeywords) {
        std::wstring text = keyword.text;
        // The empty check also stops the loop should a minimum of 0 be given.
        while (!text.empty() && text.size() >= keyword.minLength) {
            entries.emplace(text, keyword.id);  // keeps an earlier entry's id
            text.pop_back();
        }
    }
    return std::make_shared<const KeywordMap>(std::move(entries));
}

// The one-character delimiters share ids with the command table's, e.g. ';' is 19 in both.
KeywordMapPtr BuildPlSqlKeywords()
{
    KeywordMap::Entries entries;
    for (const auto& keyword : plSqlKeywords)
        entries.emplace(keyword.text, keyword.id);
    return std::make_shared<const KeywordMap>(std::move(entries));
}

}  // namespace Common
