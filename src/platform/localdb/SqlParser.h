// Recursive-descent parser of the Oracle SQL the local database runs: queries, INSERT,
// UPDATE, DELETE and the expressions inside them, and the token helpers the DDL reader
// shares. Syntax faults raise SqlError with the ORA code the server would give and the
// offset of the token where reading stopped.
#pragma once
#include "platform/localdb/OraType.h"
#include "platform/localdb/SqlAst.h"
#include "platform/localdb/SqlToken.h"
#include <vector>

namespace localdb {

class Parser {
public:
    explicit Parser(const std::vector<Token>& tokens);

    ast::SelectPtr ParseQuery();
    std::unique_ptr<ast::Dml> ParseDml();
    ast::ExprPtr ParseExpr();
    OraType ParseType();

    // Token access for readers built on this one.
    const Token& Peek(std::size_t ahead = 0) const;
    const Token& Next();
    bool AtEnd() const { return Peek().kind == TokenKind::End; }
    bool PeekWord(const char* word, std::size_t ahead = 0) const { return Peek(ahead).IsWord(word); }
    bool AcceptWord(const char* word);
    void ExpectWord(const char* word, int code = 905);
    bool AcceptOp(const char* op);
    void ExpectOp(const char* op, int code = 0);
    ast::Name ParseName(int code = 931);
    ast::NameChain ParseNameChain();
    // Accepts an optional ";" and then requires the end (ORA-00933 otherwise).
    void ExpectEnd();
    [[noreturn]] void Error(int code) const;
    std::size_t Position() const { return m_at; }
    void Rewind(std::size_t at) { m_at = at; }

    // Words that end an expression or a list, and so are never taken as an alias.
    static bool IsClauseWord(const Token& t);

private:
    ast::SelectPtr ParseSetExpr();
    ast::SelectPtr ParseSetTerm();
    std::unique_ptr<ast::QueryBlock> ParseBlock();
    ast::TableRefPtr ParseFromItem();
    ast::TableRefPtr ParseTablePrimary();
    void ParseOrderBy(std::vector<ast::OrderItem>& out);
    std::unique_ptr<ast::Returning> ParseReturning();
    ast::Name ParseAlias(bool allowAs);

    ast::ExprPtr ParseOr();
    ast::ExprPtr ParseAnd();
    ast::ExprPtr ParseNot();
    ast::ExprPtr ParseComparison();
    ast::ExprPtr ParseAdditive();
    ast::ExprPtr ParseMultiplicative();
    ast::ExprPtr ParseUnary();
    ast::ExprPtr ParsePrimary();
    ast::ExprPtr ParseNameOrCall();
    ast::ExprPtr ParseCase();
    std::unique_ptr<ast::Window> ParseWindow();
    void ParseParenList(ast::Expr& into);  // "(" a, b ")" or "(" query ")" for IN/ANY

    ast::ExprPtr Make(ast::ExprKind kind, std::size_t pos) const;
    void Finish(ast::Expr& e) const;  // sets end from the last token read

    const std::vector<Token>& m_tokens;
    std::size_t m_at = 0;
};

}  // namespace localdb
