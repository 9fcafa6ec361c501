/*
 * Turns SQL text into a flat token vector in one left-to-right pass, always ending with an End
 * token. Each branch of the main loop tests the byte at i, moves i past one token and records it
 * through add, which takes the length from how far i moved. Whitespace, line comments and block
 * comments produce no tokens. The branches run in a fixed order: forms prefixed by N, Q or NQ are
 * tried before identifiers, and two-character operators before single ones, so reordering them
 * changes how text splits. Faults go through Fail with the offset where the token began.
 */
#include "platform/localdb/SqlToken.h"
#include "platform/localdb/SqlError.h"

namespace localdb {

namespace {

bool IsIdentStart(unsigned char c)
{
    // Bytes of 0x80 and above count as letters, so multibyte UTF-8 names stay whole.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0x80;
}

bool IsIdentPart(unsigned char c)
{
    // Digits, '_', '$' and '#' may continue a name but never begin one.
    return IsIdentStart(c) || (c >= '0' && c <= '9') || c == '_' || c == '$' || c == '#';
}

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// Closing delimiter of an alternative-quoting literal q'<...>'.
char QuoteCloser(char open)
{
    // Only the four bracket pairs close with their mirror; any other delimiter closes itself, so
    // q'!text!' ends at "!'".
    switch (open) {
    case '[': return ']';
    case '{': return '}';
    case '<': return '>';
    case '(': return ')';
    default: return open;
    }
}

}  // namespace

std::string AsciiUpper(std::string s)
{
    // Non-ASCII bytes pass unchanged, so "café" becomes "CAFé".
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

std::vector<Token> Tokenize(const std::string& sql)
{
    std::vector<Token> out;
    const std::size_t n = sql.size();
    std::size_t i = 0;
    auto add = [&](TokenKind kind, std::string text, std::size_t start) {
        Token t;
        t.kind = kind;
        t.text = std::move(text);
        t.pos = start;
        // len spans the whole source text from start, quotes and prefixes included, while text
        // holds only the value.
        t.len = i - start;
        out.push_back(std::move(t));
    };
    // A plain '...' literal whose opening quote is at sql[i]; leaves i after the closing one.
    auto quoted = [&](std::size_t start) {
        std::string value;
        ++i;
        for (;;) {
            // Reaching the end of input before a closing quote raises ORA-01756 at the opening
            // quote.
            if (i >= n)
                Fail(1756, std::string(), static_cast<long>(start));
            if (sql[i] == '\'') {
                // A doubled quote stands for one quote, so 'it''s' yields it's.
                if (i + 1 < n && sql[i + 1] == '\'') {
                    value += '\'';
                    i += 2;
                    continue;
                }
                ++i;
                return value;
            }
            value += sql[i++];
        }
    };

    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(sql[i]);
        const std::size_t start = i;
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v') {
            ++i;
            continue;
        }
        if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
            // The newline itself is left for the whitespace branch.
            while (i < n && sql[i] != '\n')
                ++i;
            continue;
        }
        if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
            // Comments and optimizer hints alike carry no meaning here.
            const auto end = sql.find("*/", i + 2);
            i = end == std::string::npos ? n : end + 2;
            continue;
        }
        // N'...', and q'x...x' / nq'x...x'
        if ((c == 'n' || c == 'N') && i + 1 < n && sql[i + 1] == '\'') {
            // Skips the N so quoted() sees the quote; start still marks the N, so the token's span
            // includes it.
            ++i;
            add(TokenKind::String, quoted(i), start);
            continue;
        }
        {
            std::size_t q = i;
            if ((sql[q] == 'n' || sql[q] == 'N') && q + 1 < n && (sql[q + 1] == 'q' || sql[q + 1] == 'Q'))
                ++q;
            // For q'[ab]' the opener '[' sits at q+2, the scan starts at 'a' and stops at ']'
            // followed by a quote, giving value "ab" and leaving i just past the final quote.
            // Quotes are not doubled inside, and if the closing pair never appears ORA-01756 is
            // raised. Because this runs before the identifier branch, q or nq directly followed by
            // a quote is never read as a name.
            if ((sql[q] == 'q' || sql[q] == 'Q') && q + 2 < n && sql[q + 1] == '\'') {
                const char open = sql[q + 2];
                const char close = QuoteCloser(open);
                std::size_t j = q + 3;
                while (j + 1 < n && !(sql[j] == close && sql[j + 1] == '\''))
                    ++j;
                if (j + 1 >= n)
                    Fail(1756, std::string(), static_cast<long>(start));
                std::string value = sql.substr(q + 3, j - (q + 3));
                i = j + 2;
                add(TokenKind::String, std::move(value), start);
                continue;
            }
        }
        // Keywords come out as upper-cased Ident tokens too; only the parser tells them apart from
        // names.
        if (IsIdentStart(c)) {
            while (i < n && IsIdentPart(static_cast<unsigned char>(sql[i])))
                ++i;
            add(TokenKind::Ident, AsciiUpper(sql.substr(start, i - start)), start);
            continue;
        }
        if (c == '"') {
            // A quoted name ends at the next double quote with no escape for an embedded one; a
            // missing closer raises 1740 and an empty name 1741.
            const auto end = sql.find('"', i + 1);
            if (end == std::string::npos)
                Fail(1740, std::string(), static_cast<long>(start));
            std::string name = sql.substr(i + 1, end - i - 1);
            i = end + 1;
            if (name.empty())
                Fail(1741, std::string(), static_cast<long>(start));
            add(TokenKind::QuotedIdent, std::move(name), start);
            continue;
        }
        if (c == '\'') {
            add(TokenKind::String, quoted(i), start);
            continue;
        }
        // A number may start with a dot when a digit follows, as in .5.
        if (IsDigit(c) || (c == '.' && i + 1 < n && IsDigit(static_cast<unsigned char>(sql[i + 1])))) {
            while (i < n && IsDigit(static_cast<unsigned char>(sql[i])))
                ++i;
            // "1..5" is a range in PL/SQL, not the number "1."
            if (i < n && sql[i] == '.' && !(i + 1 < n && sql[i + 1] == '.')) {
                ++i;
                while (i < n && IsDigit(static_cast<unsigned char>(sql[i])))
                    ++i;
            }
            // The exponent is taken only when digits follow: 2e+3 is one Number, while in 2ex the
            // e is left over, giving Number 2 and then Ident EX.
            if (i < n && (sql[i] == 'e' || sql[i] == 'E')) {
                std::size_t j = i + 1;
                if (j < n && (sql[j] == '+' || sql[j] == '-'))
                    ++j;
                if (j < n && IsDigit(static_cast<unsigned char>(sql[j]))) {
                    i = j;
                    while (i < n && IsDigit(static_cast<unsigned char>(sql[i])))
                        ++i;
                }
            }
            add(TokenKind::Number, sql.substr(start, i - start), start);
            continue;
        }
        // A bind name may begin with a digit, as in :1; a lone ':' not followed by '=' falls
        // through to ORA-00911, since ':' is not in the single-character set.
        if (c == ':' && i + 1 < n) {
            const unsigned char d = static_cast<unsigned char>(sql[i + 1]);
            if (IsIdentStart(d) || IsDigit(d)) {
                ++i;
                while (i < n && (IsIdentPart(static_cast<unsigned char>(sql[i]))))
                    ++i;
                add(TokenKind::Bind, AsciiUpper(sql.substr(start + 1, i - start - 1)), start);
                continue;
            }
            // Quoted bind names keep their case, unlike :name, which is upper-cased.
            if (d == '"') {
                const auto end = sql.find('"', i + 2);
                if (end == std::string::npos)
                    Fail(1756, std::string(), static_cast<long>(start));
                std::string name = sql.substr(i + 2, end - i - 2);
                i = end + 1;
                add(TokenKind::Bind, std::move(name), start);
                continue;
            }
        }
        // Tried before the single-character set so that <= is one token rather than < and =; the
        // text is kept as written, so != and <> remain distinct tokens.
        static const char* const twoChar[] = {"||", "<=", ">=", "<>", "!=", "^=", "~=", ":=", "=>", ".."};
        bool matched = false;
        if (i + 1 < n) {
            for (const char* op : twoChar) {
                if (sql[i] == op[0] && sql[i + 1] == op[1]) {
                    i += 2;
                    add(TokenKind::Op, op, start);
                    matched = true;
                    break;
                }
            }
        }
        if (matched)
            continue;
        static const std::string single = "(),;.+-*/=<>@%|";
        if (single.find(static_cast<char>(c)) != std::string::npos) {
            ++i;
            add(TokenKind::Op, std::string(1, static_cast<char>(c)), start);
            continue;
        }
        // Any other byte, such as '?', '!' or '[', is an invalid character.
        Fail(911, std::string(), static_cast<long>(start));
    }
    // The End token has empty text and zero length at offset n, so an error at the end of input
    // points just past the text.
    Token end;
    end.kind = TokenKind::End;
    end.pos = n;
    out.push_back(end);
    return out;
}

}  // namespace localdb
