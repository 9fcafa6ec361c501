/*
 * Builds the SQL texts that write an edited result row back to its table, keyed by ROWID.
 * TableOfQuery accepts only a query that AddRowIdToSelect can rewrite. It then scans for the
 * outermost FROM, skipping quotes, comments and parenthesised text, and checks the following name
 * against a name pattern. For each changed column, UpdateSql and InsertSql join the column's SQL
 * spelling with its bind variable, whose type sits in angle brackets.
 */
#include "grid/caDataGridTableSql.h"

#include "db/caSqlUtil.h"

#include <wx/crt.h>
#include <regex>

namespace caRowSql {

namespace {

bool IsBlank(wxUniChar c)
{
    // Control characters count as blanks too, so a tab or line break around FROM still separates
    // words.
    return wxIsspace(c) || wxIscntrl(c);
}

bool Matches(const wxString& text, const wchar_t* pattern)
{
    // regex_match needs the whole text to match, not a part of it; the pattern is compiled anew on
    // every call.
    return std::regex_match(text.ToStdWstring(), std::wregex(pattern));
}

// Where the word FROM of the outermost query begins, or -1. A word has blanks (or the text's
// edge) on both sides, as for the ROWID rewrite.
int FindOuterFrom(const wxString& sql)
{
    const size_t length = sql.length();
    int depth = 0;
    for (size_t i = 0; i < length; ++i) {
        const wxUniChar c = sql[i];
        // A quote skips to the next identical quote, so a doubled quote as in 'it''s' closes and
        // reopens. An unterminated quote or comment gives -1.
        if (c == '\'' || c == '"') {
            const size_t close = sql.find(c, i + 1);
            if (close == wxString::npos)
                return -1;
            i = close;
        } else if (c == '-' && i + 1 < length && sql[i + 1] == '-') {
            const size_t end = sql.find('\n', i);
            if (end == wxString::npos)
                return -1;
            i = end;
        } else if (c == '/' && i + 1 < length && sql[i + 1] == '*') {
            const size_t end = sql.find("*/", i + 2);
            if (end == wxString::npos)
                return -1;
            i = end + 1;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            // Depth only gates the FROM test: "SELECT (SELECT 1 FROM dual) x FROM emp" finds the
            // second FROM.
            --depth;
        } else if (depth == 0 && i + 4 <= length && sql.Mid(i, 4).Upper() == "FROM" &&
                   (i == 0 || IsBlank(sql[i - 1])) && (i + 4 == length || IsBlank(sql[i + 4]))) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

wxString TypeTextOf(const caColumnInfo& column)
{
    // A declaration needs a type word; a column the query layer has no word for binds as text.
    return column.typeText.empty() ? wxString("char") : column.typeText;
}

}  // namespace

wxString TableOfQuery(const wxString& sql)
{
    wxString head = sql;
    head.Trim(false);
    wxString rewritten;
    // head[6] is the character after SELECT, which the length test guards; "SELECTx" fails here.
    if (head.length() <= 6 || !head.Upper().StartsWith("SELECT") || !IsBlank(head[6]) ||
        !AddRowIdToSelect(sql, rewritten))
        return wxString();
    const int from = FindOuterFrom(sql);
    if (from < 0)
        return wxString();

    // "select * from  scott.emp where x=1" leaves "scott.emp where x=1" after trimming, so the
    // name is "scott.emp".
    wxString rest = sql.Mid(from + 4);
    rest.Trim(false);
    // The name ends at a blank outside double quotes.
    size_t end = 0;
    while (end < rest.length() && !IsBlank(rest[end]) && rest[end] != ';') {
        if (rest[end] == '"') {
            // end jumps to the closing quote, so blanks inside "My Table" stay in the name; ++end
            // then steps past that quote.
            end = rest.find('"', end + 1);
            if (end == wxString::npos)
                return wxString();
        }
        ++end;
    }
    const wxString name = rest.Left(end);
    // Owner and table (and a database link), each part bare or quoted.
    static const wchar_t* const kName =
        LR"((?:[A-Za-z][A-Za-z0-9_$#]*|"[^"]+")(?:\.(?:[A-Za-z][A-Za-z0-9_$#]*|"[^"]+"))?(?:@[A-Za-z][A-Za-z0-9_$#.]*)?)";
    // A join list leaves "emp," and a subquery leaves "(select", and the pattern refuses both.
    return Matches(name, kName) ? name : wxString();
}

wxString ColumnSqlName(const wxString& name)
{
    // Other names are quoted with inner quotes doubled: my"col becomes "my""col".
    if (Matches(name, LR"([A-Z][A-Z0-9_$#]*)"))
        return name;
    wxString quoted = name;
    quoted.Replace("\"", "\"\"");
    return "\"" + quoted + "\"";
}

wxString ColumnBindName(const wxString& name, int col)
{
    if (Matches(name, LR"([A-Za-z][A-Za-z0-9_]*)"))
        return name;
    // col counts from 0: column index 2 named "A B" binds as DEV_C3.
    return wxString::Format("DEV_C%d", col + 1);
}

wxString LockSql(const wxString& table)
{
    return "SELECT * FROM " + table + " WHERE ROWID = :ID<CHAR[25]> for update nowait";
}

wxString DeleteSql(const wxString& table)
{
    return wxString::Format("DELETE %s WHERE ROWID = :ID<CHAR[25]>", table);
}

wxString UpdateSql(const wxString& table, const std::vector<caColumnInfo>& columns,
                   const std::vector<int>& changed)
{
    wxString assignments;
    for (int col : changed) {
        const caColumnInfo& c = columns[col];
        if (!assignments.empty())
            assignments += ",";
        // With changed {0,2}, columns A typed NUMBER and C without type text give "A =
        // :A<NUMBER>,C = :C<char>".
        assignments += ColumnSqlName(c.name) + " = :" + ColumnBindName(c.name, col) + "<" + TypeTextOf(c) + ">";
    }
    return "UPDATE " + table + " SET " + assignments + " WHERE ROWID = :dev_rowid<CHAR[25]>";
}

wxString InsertSql(const wxString& table, const std::vector<caColumnInfo>& columns,
                   const std::vector<int>& changed)
{
    wxString names, values;
    for (int col : changed) {
        const caColumnInfo& c = columns[col];
        if (!names.empty()) {
            names += ",";
            values += ",";
        }
        names += ColumnSqlName(c.name);
        values += ":" + ColumnBindName(c.name, col) + "<" + TypeTextOf(c) + ",in>";
    }
    // The new row's ROWID comes back through an out bind, since an insert has no ROWID to bind
    // beforehand.
    return "INSERT INTO " + table + wxString::Format("(%s)", names) + " VALUES " +
           wxString::Format("(%s)", values) + " RETURNING ROWID INTO :DEVL_ID<CHAR[25],out>";
}

}  // namespace caRowSql
