// The script lexer: cuts each line into tokens for the active analyser. String literals,
// quoted names and block comments may run over several lines; each arrives as one token
// when it closes.
#pragma once
#include "Common/CharSet.h"
#include "Common/KeywordMap.h"
#include "Common/SyntaxAnalyser.h"
#include "Common/Token.h"

#include <string>

namespace Common {

class PlsSqlParser {
public:
    enum State { Normal = 0, InString = 1, InQuotedName = 2, InLineComment = 3, InBlockComment = 4 };

    PlsSqlParser(SyntaxAnalyser* analyser, KeywordMapPtr keywords);
    virtual ~PlsSqlParser() = default;

    void SetKeywords(KeywordMapPtr keywords);
    void SetAnalyser(SyntaxAnalyser* analyser);
    void ClearState() { m_state = Normal; }
    // True when the last line did not end inside a literal, quoted name or block comment.
    bool IsIdle() const { return m_state == Normal; }
    State GetState() const { return m_state; }

    virtual bool PutLine(int line, const wchar_t* text, int length);
    void PutEof(int line);

private:
    void ContinuePending(const wchar_t* text, int length, int& p, Token& token);

    SyntaxAnalyser* m_analyser;
    KeywordMapPtr m_keywords;
    CharSet m_firstChars;
    State m_state = Normal;
    int m_count = 0;
    Token m_pending;
    std::wstring m_word;  // reused so that a line costs no allocation per word
};

}  // namespace Common
