/*
 * Text helpers for SQL statements that work on the raw characters: the kind of a statement from
 * its first word, a case-insensitive whole-word search, a rewrite that adds a single table's ROWID
 * to a SELECT, the table behind a dotted alias, and number texts. AddRowIdToSelect builds its
 * decisions out of FindKeyword and HasAggregateCall. Words inside string literals or comments are
 * matched like any other text.
 */
#include "db/caSqlUtil.h"

#include <wx/crt.h>
#include <wx/tokenzr.h>
#include <algorithm>
#include <cstring>
#include <cwchar>
#include <map>

namespace {

const wxString kBlanks = " \t\r\n";

// Only white space and control characters count as edges. Punctuation such as "," or "(" does not,
// so in "x,FROM t" the word FROM is not found.
bool IsWordEdge(wxUniChar c)
{
    return wxIscntrl(c) || wxIsspace(c);
}

bool SameLetter(wxUniChar a, wxUniChar b)
{
    return wxTolower(a) == wxTolower(b) || wxToupper(a) == wxToupper(b);
}

}  // namespace

int GetSqlStatementKind(const wxString& text)
{
    // The first word is upper-cased before lookup, so "select" gives kSqlSelect. "(SELECT" or an
    // empty text gives kSqlOther.
    static const std::map<wxString, int> kinds = {
        {"SELECT", kSqlSelect}, {"WITH", kSqlSelect},   {"INSERT", kSqlInsert},
        {"UPDATE", kSqlUpdate}, {"DELETE", kSqlDelete}, {"DECLARE", kSqlBlock},
        {"BEGIN", kSqlBlock},
    };
    const wxString first = wxStringTokenizer(text, kBlanks).GetNextToken().Upper();
    const auto it = kinds.find(first);
    return it == kinds.end() ? kSqlOther : it->second;
}

int FindKeyword(const wxString& text, const wxString& keyword)
{
    const size_t length = text.length();
    const size_t wordLength = keyword.length();
    if (wordLength > length)
        return -1;
    // Tries every start position and returns the first one whose match has an edge on both sides.
    // For example, in "a FROMAGE FROM t" the match at 2 is rejected because 'A' follows it, and 10
    // is returned.
    for (size_t i = 0; i + wordLength <= length; ++i) {
        size_t k = 0;
        while (k < wordLength && SameLetter(text[i + k], keyword[k]))
            ++k;
        if (k < wordLength)
            continue;
        const bool edgeBefore = i == 0 || IsWordEdge(text[i - 1]);
        const bool edgeAfter = i + wordLength == length || IsWordEdge(text[i + wordLength]);
        if (edgeBefore && edgeAfter)
            return static_cast<int>(i);
    }
    return -1;
}

namespace {

// Clauses that end the FROM list; the first four also make rows that are no table rows.
const char* const kRowsNotOfOneTable[] = {"GROUP", "HAVING", "UNION", "INTERSECT", "MINUS"};
const char* const kEndOfFromList[] = {"WHERE", "ORDER", "CONNECT", "START", "FOR"};
// A select list with these gives one row per group or per distinct value.
const char* const kGroupingWords[] = {"DISTINCT", "UNIQUE"};
const char* const kAggregates[] = {"COUNT", "SUM", "AVG", "MIN", "MAX", "STDDEV", "VARIANCE"};

// Looks for each aggregate name in the upper-cased text. A hit counts only when it is not preceded
// by a letter, digit, '_' or '.', and when '(' follows after optional blanks. So "MAX (" counts,
// while "T.SUM(" and "MAXVAL(" do not.
bool HasAggregateCall(const wxString& selectList)
{
    const wxString upper = selectList.Upper();
    for (const char* name : kAggregates) {
        // Searching again from at + 1 finds later occurrences after a rejected one.
        for (size_t at = upper.find(name); at != wxString::npos; at = upper.find(name, at + 1)) {
            const size_t end = at + strlen(name);
            if (at > 0 && (wxIsalnum(upper[at - 1]) || upper[at - 1] == '_' || upper[at - 1] == '.'))
                continue;
            size_t next = end;
            while (next < upper.length() && wxIsspace(upper[next]))
                ++next;
            if (next < upper.length() && upper[next] == '(')
                return true;
        }
    }
    return false;
}

}  // namespace

bool AddRowIdToSelect(const wxString& text, wxString& out)
{
    // out starts as a copy of text, so every early return leaves it unchanged.
    out = text;
    wxString head = text.Upper();
    head.Trim(false);
    if (!head.StartsWith("SELECT"))
        return true;

    const int from = FindKeyword(text, "FROM");
    if (from < 0)
        return false;
    // Grouped, aggregated or combined rows have no ROWID of their own: the query runs as written.
    const wxString selectList = text.Left(from);
    for (const char* word : kGroupingWords)
        if (FindKeyword(selectList, word) >= 0)
            return false;
    if (HasAggregateCall(selectList))
        return false;
    const wxString afterFrom = text.Mid(from);
    for (const char* word : kRowsNotOfOneTable)
        if (FindKeyword(afterFrom, word) >= 0)
            return false;
    int end = -1;
    for (const char* word : kEndOfFromList) {
        const int at = FindKeyword(afterFrom, word);
        // The earliest of the ending clauses found marks the end of the table part.
        if (at > 0 && (end < 0 || at < end))
            end = at;
    }
    // Mid(4) skips the word FROM. For example, "FROM emp e WHERE x=1" has WHERE at 11, so the
    // table part is " emp e ", the table is "emp" and the qualifier is the alias "e".
    const wxString tablePart = end < 0 ? afterFrom.Mid(4) : afterFrom.Mid(4, end - 4);
    if (tablePart.Contains(","))
        return false;

    // A line end or tab between table and alias separates them as a blank does.
    wxStringTokenizer words(tablePart, kBlanks, wxTOKEN_STRTOK);
    const wxString table = words.GetNextToken();
    if (table.empty())
        return false;
    const wxString alias = words.GetNextToken();
    const wxString qualifier = alias.empty() ? table : alias;

    // The column goes in before the character preceding FROM. "SELECT * FROM emp e" becomes
    // "SELECT *,e.ROWID  FROM emp e". Only positions after from - 1 shift, so star still indexes
    // the same character in out.
    out.insert(from - 1, wxString::Format(",%s.ROWID ", qualifier));
    const size_t star = text.Left(from).find('*');
    // Only a "*" with a blank before it is qualified, giving "SELECT e.*,e.ROWID ...". Forms such
    // as "e.*" are left alone.
    if (star != wxString::npos && star > 0 && out[star - 1] == ' ')
        out.insert(star, qualifier + ".");
    return true;
}

wxString FindSelectClauses(int caretPos, const wxString& text, wxString& owner)
{
    // The caret sits just after the typed dot, so caretPos - 2 is the last character of the word
    // before it.
    const int last = caretPos - 2;  // the character before the typed dot
    if (last < 1 || static_cast<size_t>(last) >= text.length())
        return wxString();

    int begin = last;
    // The word runs back to the nearest '=', line end, blank or comma.
    while (begin > 0 && wxString("=\n ,").Find(text[begin - 1]) == wxNOT_FOUND)
        --begin;
    wxString word = text.Mid(begin, last - begin + 1);
    wxString qualifier;
    // "scott.e" splits into the qualifier "scott" and the name "E".
    const size_t dot = word.rfind('.');
    if (dot != wxString::npos) {
        qualifier = word.Left(dot);
        word = word.Mid(dot + 1);
    }
    const wxString name = word.Upper();

    const wxString upper = text.Upper();
    // The SELECT is the nearest one starting at or before the word. Its FROM is the first "FROM"
    // text after it, even inside a longer word.
    const size_t select = upper.rfind("SELECT", last);
    if (select == wxString::npos)
        return name;
    const size_t from = upper.find("FROM", select);
    if (from == wxString::npos)
        return name;

    // The FROM clause word by word; a word counts only once a separator ends it.
    wxString table, previous, token;
    // Starting at from + 5 skips "FROM" and the character after it.
    for (size_t i = from + 5; i < upper.length(); ++i) {
        const wxUniChar c = upper[i];
        if (c == ';' || c == '/')
            break;
        if (c != ' ' && c != '\n' && c != ',' && c != '\r') {
            token += c;
            continue;
        }
        if (token.empty())
            continue;
        if (token == name) {
            // The token before the alias is its table: in "FROM EMP E, DEPT D" the name "D" gives
            // "DEPT". When the name itself comes first, previous is empty and the name is
            // returned.
            table = previous;
            break;
        }
        if (token == "SELECT" || token == "WHERE" || token == "GROUP")
            break;
        previous = token;
        token.clear();
    }

    // A typed qualifier sets owner, but an owner written with the table replaces it.
    if (!qualifier.empty())
        owner = qualifier.Upper();
    if (table.empty())
        return name;
    const size_t tableDot = table.find('.');
    if (tableDot != wxString::npos) {
        owner = table.Left(tableDot);
        table = table.Mid(tableDot + 1);
    }
    return table.Upper();
}

wxString IntToString(int n)
{
    return wxString::Format("%i", n);
}

long StringToLong(const wxString& text)
{
    // Uses base 10 and returns 0 when there are no digits. Under the C standard, out-of-range
    // values give LONG_MAX or LONG_MIN.
    return std::wcstol(text.wc_str(), nullptr, 10);
}
