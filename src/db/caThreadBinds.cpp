/*
 * Rewrites a statement so each bind variable carries a declaration, then pairs every declaration
 * with a value found by name. The PL/SQL lexer feeds tokens line by line to BindCollector, which
 * keeps the ones that follow a colon. BindNameEnds turns their line positions into offsets in the
 * whole text. DeclareBindsByName inserts "<char>" at each name end where no declaration starts,
 * then parses the result again.
 */
#include "db/caThreadBinds.h"

#include "Common/KeywordMap.h"
#include "Common/PlsSqlParser.h"
#include "db/caBindDeclaration.h"

namespace {

bool IsNameStart(wchar_t c)
{
    return c == L'_' || c == L'$' || c == L'#' || wxIsalnum(c);
}

// Collects the name tokens that follow a colon (":=" and "::" are no binds); the script
// lexer has already skipped literals, quoted names and comments.
class BindCollector : public Common::SyntaxAnalyser {
public:
    std::vector<Common::Token> names;

    void Clear() override { m_afterColon = false; }
    // A token is kept only when the token before it was a colon and it is none of the kinds
    // listed, so in "x := 1" the "=" is skipped and the flag is cleared.
    void PutToken(const Common::Token& token) override
    {
        if (m_afterColon && token.id != Common::TokColon && token.id != Common::TokEquals &&
            token.id != Common::TokEndOfLine && token.id != Common::TokEndOfInput &&
            token.id != Common::TokStringLiteral && token.id != Common::TokQuotedName &&
            token.id != Common::TokComment)
            names.push_back(token);
        m_afterColon = token.id == Common::TokColon;
    }

private:
    bool m_afterColon = false;
};

// Where each bind name ends in the text.
std::vector<size_t> BindNameEnds(const wxString& sql)
{
    BindCollector collector;
    Common::PlsSqlParser lexer(&collector, Common::BuildPlSqlKeywords());
    std::vector<size_t> lineStarts;
    const std::wstring text = sql.ToStdWstring();
    size_t start = 0;
    while (start < text.length()) {
        size_t end = text.find(L'\n', start);
        end = end == std::wstring::npos ? text.length() : end + 1;
        // Each line is passed with its "\n" and numbered from 0, so token.line indexes lineStarts
        // and token.offset counts from that line's start.
        lexer.PutLine(static_cast<int>(lineStarts.size()), text.c_str() + start,
                      static_cast<int>(end - start));
        lineStarts.push_back(start);
        start = end;
    }
    std::vector<size_t> ends;
    for (const Common::Token& token : collector.names) {
        const size_t at = lineStarts[token.line] + token.offset;
        // A token that does not begin with a name character, such as a bracket after a colon, adds
        // no end.
        if (at < text.length() && IsNameStart(text[at]))
            ends.push_back(at + token.length);
    }
    return ends;
}

}  // namespace

caNamedBinds DeclareBindsByName(const wxString& sql, const caBindValues& values)
{
    caNamedBinds result{sql, {}};
    std::vector<size_t> declared;
    for (const caBindDeclaration& d : ParseBindDeclarations(sql))
        declared.push_back(d.start);
    const std::vector<size_t> ends = BindNameEnds(sql);
    // Inserting from the last end backwards keeps the earlier offsets valid: in ":a, :b" the ends
    // are 2 and 6, and ":b<char>" is written before anything is inserted at 2.
    for (auto it = ends.rbegin(); it != ends.rend(); ++it) {
        // An end where a parsed declaration starts already has a declaration and is left alone.
        if (std::find(declared.begin(), declared.end(), *it) == declared.end())
            result.sql.insert(*it, "<char>");
    }
    if (ends.empty())
        return result;

    for (const caBindDeclaration& d : ParseBindDeclarations(result.sql)) {
        // Each declaration's name drops its first character and is upper-cased to match the keys
        // of values; a missing key gives a null caValue.
        const auto value = values.find(d.name.Mid(1).Upper());
        result.values.push_back(value == values.end() ? caValue() : caValue(value->second));
    }
    return result;
}
