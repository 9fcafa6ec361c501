// Decides at the start of a statement whether the line is a command in the manner of
// SQL*Plus, and then collects the command's tokens up to the end of its line.
#pragma once
#include "Common/SyntaxAnalyser.h"

#include <vector>

namespace Common {

class ScriptAnalyser : public SyntaxAnalyser {
public:
    enum State { Start = 0, Command = 1, CommandComplete = 2, NotCommand = 3 };

    void Clear() override;
    void PutToken(const Token& token) override;

    State GetState() const { return m_state; }
    const std::vector<Token>& GetTokens() const { return m_tokens; }
    // The names that follow ":" in an EXECUTE command.
    const std::vector<Token>& GetBindTokens() const { return m_bindTokens; }
    bool IsEmpty() const { return m_state == Start && m_tokens.empty(); }

private:
    State m_state = Start;
    std::vector<Token> m_tokens;
    std::vector<Token> m_bindTokens;
    Token m_previous;
};

}  // namespace Common
