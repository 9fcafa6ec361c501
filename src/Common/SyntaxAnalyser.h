// What the lexer hands its tokens to.
#pragma once
#include "Common/Token.h"

namespace Common {

class SyntaxAnalyser {
public:
    virtual ~SyntaxAnalyser() = default;
    virtual void Clear() = 0;
    virtual void PutToken(const Token& token) = 0;
};

}  // namespace Common
