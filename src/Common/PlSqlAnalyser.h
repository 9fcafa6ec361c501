// Follows one SQL statement or PL/SQL unit: recognises the kind of unit from its first
// tokens, notes the bind variables and sees where the statement ends.
#pragma once
#include "Common/SyntaxAnalyser.h"

#include <vector>

namespace Common {

class PlSqlAnalyser : public SyntaxAnalyser {
public:
    enum State { Head = 0, Name = 1, Body = 2, Complete = 3 };
    enum UnitKind {
        NoUnit = 0,  // a plain SQL statement
        Block = 1,
        Function = 2,
        Procedure = 3,
        Package = 4,
        PackageBody = 5,
        Trigger = 6,
        Type = 7,
        TypeBody = 8,
    };

    void Clear() override;
    void PutToken(const Token& token) override;

    State GetState() const { return m_state; }
    UnitKind GetUnitKind() const { return m_kind; }
    bool IsUnit() const { return m_kind != NoUnit; }
    // Each token that follows ":" (not "="): in ":NEW.X := :B" they are NEW and B.
    const std::vector<Token>& GetBindTokens() const { return m_bindTokens; }
    const std::vector<Token>& GetNameTokens() const { return m_nameTokens; }

private:
    void PutNameToken(const Token& token);

    State m_state = Head;
    UnitKind m_kind = NoUnit;
    std::vector<int> m_head;
    std::vector<Token> m_bindTokens;
    std::vector<Token> m_nameTokens;
    Token m_previous;
};

}  // namespace Common
