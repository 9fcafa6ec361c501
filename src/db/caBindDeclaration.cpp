/*
 * Reads bind declarations with one regular expression that the parser and the stripper share, so
 * both act on exactly the same declarations.
 */
#include "db/caBindDeclaration.h"
#include <regex>

namespace {

const std::wregex& DeclarationPattern()
{
    // The groups are the colon and name, the type, the digits of an optional length and the
    // optional direction; ":own<CHAR[31],in>" gives ":own", "CHAR", "31" and "in".
    static const std::wregex pattern(LR"((:\w*)<(\w+)\[?([0-9]*)\]?,?(\w*)>)");
    return pattern;
}

}  // namespace

bool caBindDeclaration::IsOut() const { return direction.Upper() == "OUT"; }

int caBindDeclaration::ReturnedChars() const
{
    long n = 0;
    if (length.empty() || !length.ToLong(&n))
        return -1;
    // A length of "31" returns 30.
    return static_cast<int>(n) - 1;
}

std::vector<caBindDeclaration> ParseBindDeclarations(const wxString& sql)
{
    std::vector<caBindDeclaration> found;
    const std::wstring text = sql.ToStdWstring();
    for (std::wsregex_iterator it(text.begin(), text.end(), DeclarationPattern()), end; it != end; ++it) {
        const std::wsmatch& m = *it;
        caBindDeclaration d;
        d.name = m.str(1);
        d.type = m.str(2);
        d.length = m.str(3);
        d.direction = m.str(4);
        // The match begins at the colon, so adding the name's length lands on the "<"; ":own<...>"
        // starting at 6 gives 10.
        d.start = static_cast<size_t>(m.position(0)) + m.length(1);
        d.end = static_cast<size_t>(m.position(0) + m.length(0));
        found.push_back(d);
    }
    return found;
}

wxString StripBindDeclarations(const wxString& sql)
{
    // $1 puts back the colon and the name, so ":own<CHAR[31],in>" becomes ":own".
    return wxString(std::regex_replace(sql.ToStdWstring(), DeclarationPattern(), L"$1"));
}
