#include "Common/PlsSqlParser.h"

#include <cwctype>

namespace Common {

PlsSqlParser::PlsSqlParser(SyntaxAnalyser* analyser, KeywordMapPtr keywords)
    : m_analyser(analyser)
{
    SetKeywords(std::move(keywords));
}

// The map must not be null: it is dereferenced at once and its first characters are copied.
void PlsSqlParser::SetKeywords(KeywordMapPtr keywords)
{
    m_keywords = std::move(keywords);
    m_firstChars = m_keywords->GetFirstChars();
}

// Clears the new analyser but not the lexer's own state, so a literal left open stays open.
void PlsSqlParser::SetAnalyser(SyntaxAnalyser* analyser)
{
    m_analyser = analyser;
    m_analyser->Clear();
}

// Goes on with the literal, quoted name or comment that an earlier token opened.
void PlsSqlParser::ContinuePending(const wchar_t* text, int length, int& p, Token& token)
{
    switch (m_state) {
    // Takes the rest of the line: in "x -- hi" p is 4 after the "--", so the length is 2 + 3 = 5.
    case InLineComment:
        m_count += length - p;
        p = length;
        m_state = Normal;
        break;
    case InString:
    case InQuotedName: {
        const wchar_t closing = m_state == InString ? L'\'' : L'"';
        while (p < length) {
            ++m_count;
            if (text[p++] == closing) {
                m_state = Normal;
                break;
            }
        }
        break;
    }
    case InBlockComment:
        // The opener's own "*" never closes the comment: "/*/" is still open.
        while (p < length) {
            ++m_count;
            const bool closes =
                text[p] == L'/' && p > 0 && text[p - 1] == L'*' && m_count > 3;
            ++p;
            if (closes) {
                m_state = Normal;
                break;
            }
        }
        break;
    case Normal:
        break;
    }
    // A closed token takes the pending id, line and offset with the length counted over all its
    // lines. Line breaks add nothing: 'ab on one line and c' on the next give length 5.
    if (m_state == Normal) {
        token = m_pending;
        token.length = m_count;
        m_count = 0;
    }
}

bool PlsSqlParser::PutLine(int line, const wchar_t* text, int length)
{
    const CharSet& delimiters = DelimiterSet();
    int p = 0;
    while (p < length) {
        Token token(TokWord, line, p);
        m_word.clear();
        if (m_state == Normal) {
            while (p < length && std::iswspace(static_cast<wint_t>(text[p])))
                ++p;
            if (p == length)
                break;
            token.offset = p;
            if (delimiters.Contains(text[p])) {
                m_word.push_back(text[p++]);
            } else {
                for (; p < length && !delimiters.Contains(text[p]); ++p) {
                    const wchar_t c = text[p];
                    m_word.push_back(c >= L'a' && c <= L'z' ? c - (L'a' - L'A') : c);
                }
            }
            token.length = static_cast<int>(m_word.size());
        } else {
            ContinuePending(text, length, p, token);
        }

        // Literals and comments are found only through the ids the active map gives to "'", '"',
        // "-" and "/"; a word whose first character starts no key skips the lookup.
        if (token.id == TokWord && !m_word.empty() && m_firstChars.Contains(m_word[0]))
            token.id = m_keywords->Find(m_word);
        const wchar_t next = p < length ? text[p] : L'\0';
        if (token.id == TokApostrophe) {
            m_state = InString;
            m_pending = Token(TokStringLiteral, line, token.offset);
            m_count = 1;
        } else if (token.id == TokDoubleQuote) {
            m_state = InQuotedName;
            m_pending = Token(TokQuotedName, line, token.offset);
            m_count = 1;
        } else if (token.id == TokMinus && next == L'-') {
            m_state = InLineComment;
            m_pending = Token(TokComment, line, token.offset);
            m_count = 2;
            ++p;
        } else if (token.id == TokSlash && next == L'*') {
            m_state = InBlockComment;
            m_pending = Token(TokComment, line, token.offset);
            m_count = 2;
            ++p;
        }
        // Openers are not handed on; their token follows when it closes.
        if (m_state == Normal)
            m_analyser->PutToken(token);
    }
    if (m_state == InLineComment) {
        // "--" at the very end of the line: nothing follows it, so nothing is handed on.
        m_state = Normal;
        m_count = 0;
    }
    if (m_state == Normal)
        m_analyser->PutToken(Token(TokEndOfLine, line, length));
    return true;
}

void PlsSqlParser::PutEof(int line)
{
    m_analyser->PutToken(Token(TokEndOfInput, line, 0));
}

}  // namespace Common
