// Tokens of the Oracle SQL dialect as the local database reads it. Comments and hints
// are dropped; positions are byte offsets into the original text, so errors can point
// at the place the user wrote.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace localdb {

enum class TokenKind {
    Ident,        // unquoted identifier, text upper-cased
    QuotedIdent,  // "quoted" identifier, text as written (without the quotes)
    String,       // string literal, text unescaped (N'..' and q'[..]' included)
    Number,       // numeric literal as written
    Bind,         // :name or :1, text upper-cased without the colon
    Op,           // punctuation and operators: ( ) , ; . + - * / || = <> < > <= >= := => @ %
    End           // after the last token
};

struct Token {
    TokenKind kind = TokenKind::End;
    std::string text;
    std::size_t pos = 0;  // byte offset in the source
    std::size_t len = 0;  // byte length in the source

    bool Is(TokenKind k, const char* t) const { return kind == k && text == t; }
    bool IsOp(const char* t) const { return Is(TokenKind::Op, t); }
    // Unquoted identifier (keywords are identifiers until the parser decides).
    bool IsWord(const char* t) const { return Is(TokenKind::Ident, t); }
    bool IsName() const { return kind == TokenKind::Ident || kind == TokenKind::QuotedIdent; }
};

// Splits the text. Fails with ORA-01756 (unterminated quoted string) or ORA-00911
// (invalid character) through SqlError, with the offset of the fault.
std::vector<Token> Tokenize(const std::string& sql);

// Upper-cases ASCII letters only (identifiers keep other characters as written).
std::string AsciiUpper(std::string s);

}  // namespace localdb
