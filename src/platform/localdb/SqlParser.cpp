/*
 * Parses a vector of tokens into an abstract syntax tree for Oracle-style queries,
 * INSERT/UPDATE/DELETE statements and data type names, using recursive descent. Parser keeps one
 * cursor, m_at, into the token vector. Peek looks ahead without moving it, and Next and the
 * Accept/Expect helpers advance it. Expressions go down a fixed precedence chain: OR, AND, NOT,
 * comparison, additive, multiplicative, unary, then primary. Each node records where it starts,
 * and Finish records where it ends from the last consumed token. Every failure is thrown as a
 * SqlError through Fail or Unsupported, carrying the byte offset of the token where parsing
 * stopped.
 */
#include "platform/localdb/SqlParser.h"
#include "platform/localdb/SqlError.h"
#include <set>

namespace localdb {

using namespace ast;

namespace {

// Only Op tokens can match. The set includes the alternative not-equal spellings, so
// ParseComparison accepts all of them.
bool IsComparisonOp(const Token& t)
{
    if (t.kind != TokenKind::Op)
        return false;
    static const std::set<std::string> ops = {"=", "<>", "!=", "^=", "~=", "<", ">", "<=", ">="};
    return ops.count(t.text) != 0;
}

// Folds the alternative not-equal spellings into one, so later stages compare against "<>" only.
// For example, "^=" becomes "<>" and "<=" is returned unchanged.
std::string NormalizeComparison(const std::string& op)
{
    return (op == "!=" || op == "^=" || op == "~=") ? "<>" : op;
}

}  // namespace

Parser::Parser(const std::vector<Token>& tokens) : m_tokens(tokens) {}

// Only Ident tokens are checked, so a quoted "FROM" is never a clause word. ParseAlias refuses
// these words as bare aliases, ParseTablePrimary refuses them as table names, and ParsePrimary
// refuses most of them as expressions.
bool Parser::IsClauseWord(const Token& t)
{
    if (t.kind != TokenKind::Ident)
        return false;
    static const std::set<std::string> words = {
        "FROM",  "WHERE",     "GROUP",   "ORDER",  "HAVING",  "UNION",  "INTERSECT", "MINUS",
        "EXCEPT", "CONNECT",  "START",   "FOR",    "JOIN",    "INNER",  "LEFT",      "RIGHT",
        "FULL",  "CROSS",     "NATURAL", "ON",     "USING",   "AND",    "OR",        "INTO",
        "VALUES", "SET",      "RETURNING", "RETURN", "WHEN",  "THEN",   "ELSE",      "END",
        "SELECT", "MODEL",    "SAMPLE",  "PARTITION", "OFFSET", "FETCH", "LOG",      "WITH",
        "IS",    "IN",        "LIKE",    "BETWEEN", "NOT",    "AS",     "OUTER",     "BY",
        "ASC",   "DESC",      "NULLS"};
    return words.count(t.text) != 0;
}

// A lookahead past the end returns the last token instead of reading out of range. The token
// vector therefore must not be empty.
const Token& Parser::Peek(std::size_t ahead) const
{
    const std::size_t i = m_at + ahead;
    return i < m_tokens.size() ? m_tokens[i] : m_tokens.back();
}

// The cursor never moves past the last index, so at the end repeated calls keep returning the
// final token. The returned reference points into m_tokens, which the parser does not modify.
const Token& Parser::Next()
{
    const Token& t = Peek();
    if (m_at < m_tokens.size() - 1)
        ++m_at;
    return t;
}

bool Parser::AcceptWord(const char* word)
{
    if (!Peek().IsWord(word))
        return false;
    Next();
    return true;
}

// On a mismatch the error is raised at the token that was found, not at the word that was
// expected.
void Parser::ExpectWord(const char* word, int code)
{
    if (!AcceptWord(word))
        Error(code);
}

bool Parser::AcceptOp(const char* op)
{
    if (!Peek().IsOp(op))
        return false;
    Next();
    return true;
}

// When the caller passes 0, the code is picked from the missing operator: ")" gives 907, "(" gives
// 906, "," gives 917, "=" gives 927 and anything else gives 936. For example, ExpectOp(";", 0)
// raises 936.
void Parser::ExpectOp(const char* op, int code)
{
    if (AcceptOp(op))
        return;
    if (code == 0) {
        const std::string o = op;
        code = o == ")" ? 907 : o == "(" ? 906 : o == "," ? 917 : o == "=" ? 927 : 936;
    }
    Error(code);
}

// The position is the start of the current, unconsumed token, so the message points at the token
// that could not be parsed.
void Parser::Error(int code) const
{
    Fail(code, std::string(), static_cast<long>(Peek().pos));
}

// Accepts any token for which IsName holds. It records whether the name was quoted and where it
// started, so later stages can tell "abc" from abc.
Name Parser::ParseName(int code)
{
    const Token& t = Peek();
    if (!t.IsName())
        Error(code);
    Next();
    Name n;
    n.text = t.text;
    n.quoted = t.kind == TokenKind::QuotedIdent;
    n.pos = t.pos;
    return n;
}

// A "." is consumed only when a name follows it. So "a.b.c" gives three names, while "t.*" gives
// ["t"] and leaves ".*" for the caller.
NameChain Parser::ParseNameChain()
{
    NameChain chain;
    chain.push_back(ParseName());
    while (Peek().IsOp(".") && Peek(1).IsName()) {
        Next();
        chain.push_back(ParseName());
    }
    return chain;
}

// An optional ";" is consumed before the end check. Any other leftover token raises 933 at its
// position.
void Parser::ExpectEnd()
{
    AcceptOp(";");
    if (!AtEnd())
        Error(933);
}

// Only the kind and start are set here. The end is filled by Finish once the node's last token has
// been consumed.
ExprPtr Parser::Make(ExprKind kind, std::size_t pos) const
{
    auto e = std::make_unique<Expr>();
    e->kind = kind;
    e->pos = pos;
    return e;
}

// The end is one byte past the last consumed token. For example, a token at offset 10 with length
// 3 gives end 13. Finish must therefore run right after a node's final token. Before anything is
// consumed, the first token is used instead.
void Parser::Finish(Expr& e) const
{
    const Token& last = m_at > 0 ? m_tokens[m_at - 1] : m_tokens[0];
    e.end = last.pos + last.len;
}

// ---- queries ----

SelectPtr Parser::ParseQuery()
{
    // The start is taken before WITH, so the query's extent covers its common table list.
    const std::size_t pos = Peek().pos;
    std::vector<CommonTable> with;
    // Each common table is a name, an optional column list, AS, and a parenthesized query. The
    // inner query is parsed by a recursive call, so it may carry its own WITH.
    if (AcceptWord("WITH")) {
        do {
            CommonTable ct;
            ct.name = ParseName();
            if (AcceptOp("(")) {
                do
                    ct.columns.push_back(ParseName());
                while (AcceptOp(","));
                ExpectOp(")");
            }
            ExpectWord("AS");
            ExpectOp("(");
            ct.query = ParseQuery();
            ExpectOp(")");
            with.push_back(std::move(ct));
        } while (AcceptOp(","));
    }
    // A parenthesized first term comes back through ParseSetTerm and ParseQuery and may already
    // hold its own WITH list. Two lists on one query raise 933.
    SelectPtr q = ParseSetExpr();
    if (!with.empty()) {
        if (!q->with.empty()) {
            // "WITH a AS (...) (WITH b AS ...)" is not Oracle; keep the outer list.
            Error(933);
        }
        q->with = std::move(with);
    }
    // Overwrites the start given by ParseSetExpr so that it includes a leading WITH.
    q->pos = pos;
    // ParseBlock never reads ORDER, so ORDER BY here applies to the whole set expression. A
    // parenthesized query that already has an ORDER BY cannot take a second one at this level
    // (933).
    if (Peek().IsWord("ORDER")) {
        if (!q->orderBy.empty())
            Error(933);
        Next();
        if (AcceptWord("SIBLINGS"))
            Unsupported("ORDER SIBLINGS BY", static_cast<long>(Peek().pos));
        ExpectWord("BY");
        ParseOrderBy(q->orderBy);
    }
    // FOR UPDATE requires both words, so a lone FOR is not consumed. The OF column list and the
    // WAIT number are checked but discarded. Only forUpdate, forUpdatePos and nowait are kept.
    if (Peek().IsWord("FOR") && Peek(1).IsWord("UPDATE")) {
        q->forUpdatePos = Peek().pos;
        Next();
        Next();
        q->forUpdate = true;
        if (AcceptWord("OF")) {
            do
                ParseNameChain();
            while (AcceptOp(","));
        }
        if (AcceptWord("NOWAIT")) {
            q->nowait = true;
        } else if (AcceptWord("WAIT")) {
            if (Peek().kind != TokenKind::Number)
                Error(936);
            Next();
        } else if (Peek().IsWord("SKIP")) {
            Unsupported("SKIP LOCKED", static_cast<long>(Peek().pos));
        }
    }
    return q;
}

// Set operators share one precedence and group to the left: "a UNION b INTERSECT c" becomes ((a
// UNION b) INTERSECT c). EXCEPT is stored as "MINUS". A combined node's left and right hold the
// operands and its start is the left operand's.
SelectPtr Parser::ParseSetExpr()
{
    SelectPtr left = ParseSetTerm();
    for (;;) {
        std::string op;
        if (Peek().IsWord("UNION")) {
            Next();
            op = AcceptWord("ALL") ? "UNION ALL" : "UNION";
        } else if (Peek().IsWord("INTERSECT")) {
            Next();
            op = "INTERSECT";
        } else if (Peek().IsWord("MINUS") || Peek().IsWord("EXCEPT")) {
            Next();
            op = "MINUS";
        } else {
            return left;
        }
        auto node = std::make_unique<Select>();
        node->pos = left->pos;
        node->setOp = op;
        node->left = std::move(left);
        node->right = ParseSetTerm();
        left = std::move(node);
    }
}

// A parenthesized term is a complete query, so it may contain WITH, set operators, ORDER BY or FOR
// UPDATE. Otherwise it is a single SELECT block wrapped in a Select.
SelectPtr Parser::ParseSetTerm()
{
    if (Peek().IsOp("(")) {
        Next();
        SelectPtr inner = ParseQuery();
        ExpectOp(")");
        return inner;
    }
    auto q = std::make_unique<Select>();
    q->pos = Peek().pos;
    q->block = ParseBlock();
    return q;
}

// Reads one SELECT block: the select list, FROM, and optional WHERE, GROUP BY and HAVING. UNIQUE
// means the same as DISTINCT, and ALL is accepted and ignored. The error codes chosen here are 928
// for a missing SELECT and 923 for a missing FROM.
std::unique_ptr<QueryBlock> Parser::ParseBlock()
{
    auto b = std::make_unique<QueryBlock>();
    b->pos = Peek().pos;
    ExpectWord("SELECT", 928);
    if (AcceptWord("DISTINCT") || AcceptWord("UNIQUE"))
        b->distinct = true;
    else
        AcceptWord("ALL");
    do {
        SelectItem item;
        item.pos = Peek().pos;
        if (Peek().IsOp("*")) {
            item.expr = Make(ExprKind::Star, Next().pos);
            Finish(*item.expr);
        } else {
            // t.* and s.t.*
            std::size_t look = 0;
            bool qualifiedStar = false;
            while (Peek(look).IsName() && Peek(look + 1).IsOp(".")) {
                if (Peek(look + 2).IsOp("*")) {
                    qualifiedStar = true;
                    break;
                }
                look += 2;
            }
            if (qualifiedStar) {
                item.expr = Make(ExprKind::Star, Peek().pos);
                // Each round consumes one qualifier and its dot, storing the qualifier in names.
                // The scan above guarantees the loop ends on the "*".
                for (;;) {
                    item.expr->names.push_back(ParseName());
                    Next();  // "."
                    if (AcceptOp("*"))
                        break;
                }
                Finish(*item.expr);
            } else {
                item.expr = ParseExpr();
                // Only ordinary expressions take an alias; star items never do.
                item.alias = ParseAlias(true);
            }
        }
        Finish(*item.expr);
        item.end = item.expr->end;
        b->items.push_back(std::move(item));
    } while (AcceptOp(","));

    // INTO is checked before FROM so the message names the unsupported form rather than reporting
    // a missing FROM.
    if (Peek().IsWord("INTO"))
        Unsupported("SELECT INTO outside PL/SQL", static_cast<long>(Peek().pos));
    ExpectWord("FROM", 923);
    do
        b->from.push_back(ParseFromItem());
    while (AcceptOp(","));

    if (AcceptWord("WHERE"))
        b->where = ParseExpr();
    // These checks name the unsupported clause at its keyword, instead of letting the leftover
    // tokens fail later with a generic code.
    if (Peek().IsWord("START") || Peek().IsWord("CONNECT"))
        Unsupported("CONNECT BY", static_cast<long>(Peek().pos));
    // GROUP is consumed only when BY follows it.
    if (Peek().IsWord("GROUP") && Peek(1).IsWord("BY")) {
        Next();
        Next();
        do
            b->groupBy.push_back(ParseExpr());
        while (AcceptOp(","));
    }
    if (AcceptWord("HAVING"))
        b->having = ParseExpr();
    if (Peek().IsWord("MODEL"))
        Unsupported("MODEL clause", static_cast<long>(Peek().pos));
    return b;
}

// After AS any name token is accepted. A bare identifier becomes an alias only when it is not a
// clause word, while a quoted identifier always does. Table items pass allowAs false, so in "t AS
// x" the AS is left unconsumed. An empty Name means there is no alias.
Name Parser::ParseAlias(bool allowAs)
{
    if (allowAs && AcceptWord("AS"))
        return ParseName();
    const Token& t = Peek();
    if (t.kind == TokenKind::QuotedIdent || (t.kind == TokenKind::Ident && !IsClauseWord(t)))
        return ParseName();
    return Name();
}

// Joins group to the left: "a JOIN b ON p LEFT JOIN c ON q" gives Join(Join(a,b),c).
// Comma-separated items are split by the caller. Each join node starts at its NATURAL or join
// keyword.
TableRefPtr Parser::ParseFromItem()
{
    TableRefPtr left = ParseTablePrimary();
    for (;;) {
        const std::size_t pos = Peek().pos;
        bool natural = AcceptWord("NATURAL");
        std::string type;
        if (AcceptWord("JOIN")) {
            type = "INNER";
        } else if (Peek().IsWord("INNER") && Peek(1).IsWord("JOIN")) {
            Next();
            Next();
            type = "INNER";
        } else if (Peek().IsWord("CROSS") && Peek(1).IsWord("JOIN")) {
            Next();
            Next();
            type = "CROSS";
        } else if (Peek().IsWord("LEFT") || Peek().IsWord("RIGHT") || Peek().IsWord("FULL")) {
            type = Next().text;
            AcceptWord("OUTER");
            ExpectWord("JOIN");
        } else {
            // NATURAL must be followed by one of the join forms above, or 905 is raised.
            if (natural)
                Error(905);
            return left;
        }
        auto join = std::make_unique<TableRef>();
        join->kind = TableRef::Kind::Join;
        join->pos = pos;
        join->joinType = type;
        join->natural = natural;
        join->left = std::move(left);
        join->right = ParseTablePrimary();
        // NATURAL and CROSS joins take no condition. Every other join needs ON or USING, or 905 is
        // raised.
        if (!natural && type != "CROSS") {
            if (AcceptWord("ON")) {
                join->on = ParseExpr();
            } else if (AcceptWord("USING")) {
                ExpectOp("(");
                do
                    join->usingColumns.push_back(ParseName());
                while (AcceptOp(","));
                ExpectOp(")");
            } else {
                Error(905);
            }
        }
        left = std::move(join);
    }
}

// Handles four forms: a parenthesized query, a parenthesized join, TABLE(expr), and a possibly
// dotted table name with restrictions checked after it.
TableRefPtr Parser::ParseTablePrimary()
{
    auto t = std::make_unique<TableRef>();
    t->pos = Peek().pos;
    if (AcceptOp("(")) {
        // After "(", the words SELECT or WITH, or a second "(", mean a query. Anything else is
        // read as a join list.
        if (Peek().IsWord("SELECT") || Peek().IsWord("WITH") || Peek().IsOp("(")) {
            t->kind = TableRef::Kind::Subquery;
            t->query = ParseQuery();
            ExpectOp(")");
        } else {
            // A parenthesized join.
            TableRefPtr inner = ParseFromItem();
            ExpectOp(")");
            // The inner item replaces the wrapper, so its start excludes the outer "(". An alias
            // after ")" is stored on the inner item.
            t = std::move(inner);
        }
    } else {
        // TABLE counts as a function source only when "(" follows it. This branch returns early
        // with its own alias, skipping the named-table checks.
        if (Peek().IsWord("TABLE") && Peek(1).IsOp("(")) {
            Next();
            Next();
            t->kind = TableRef::Kind::Function;
            t->call = ParseExpr();
            ExpectOp(")", 907);
            t->alias = ParseAlias(false);
            return t;
        }
        if (Peek().IsWord("LATERAL"))
            Unsupported("LATERAL", static_cast<long>(Peek().pos));
        // Clause words are refused as table names with 903, so "FROM WHERE" fails here rather than
        // later.
        if (!Peek().IsName() || IsClauseWord(Peek()))
            Error(903);
        t->kind = TableRef::Kind::Named;
        t->names = ParseNameChain();
        if (Peek().IsOp("@"))
            Unsupported("database links", static_cast<long>(Peek().pos));
        if (Peek().IsWord("PARTITION") || Peek().IsWord("SUBPARTITION"))
            Unsupported("partition-extended table names", static_cast<long>(Peek().pos));
        if (Peek().IsWord("SAMPLE"))
            Unsupported("SAMPLE", static_cast<long>(Peek().pos));
        if (Peek().IsWord("AS") && Peek(1).IsWord("OF"))
            Unsupported("flashback queries", static_cast<long>(Peek().pos));
    }
    t->alias = ParseAlias(false);
    return t;
}

// desc is set only by DESC. NULLS FIRST stores 1 and NULLS LAST stores 2; without NULLS the item
// keeps its default. NULLS followed by any other word raises 905.
void Parser::ParseOrderBy(std::vector<OrderItem>& out)
{
    do {
        OrderItem item;
        item.expr = ParseExpr();
        if (AcceptWord("DESC"))
            item.desc = true;
        else
            AcceptWord("ASC");
        if (AcceptWord("NULLS")) {
            if (AcceptWord("FIRST"))
                item.nulls = 1;
            else if (AcceptWord("LAST"))
                item.nulls = 2;
            else
                Error(905);
        }
        out.push_back(std::move(item));
    } while (AcceptOp(","));
}

// ---- DML ----

std::unique_ptr<Returning> Parser::ParseReturning()
{
    // Returns nullptr when neither RETURNING nor RETURN is next.
    if (!(Peek().IsWord("RETURNING") || Peek().IsWord("RETURN")))
        return nullptr;
    auto r = std::make_unique<Returning>();
    r->pos = Next().pos;
    do
        r->exprs.push_back(ParseExpr());
    while (AcceptOp(","));
    ExpectWord("INTO", 925);
    // Targets must be bind variables, or 1036 is raised at the offending token.
    do {
        if (Peek().kind != TokenKind::Bind)
            Error(1036);
        r->into.push_back(Next().text);
    } while (AcceptOp(","));
    // The counts must match, with the error positioned at the RETURNING keyword. For example,
    // "RETURNING a, b INTO :x" has 1 target for 2 values and raises 947, while more targets than
    // values raise 913.
    if (r->into.size() != r->exprs.size())
        Fail(r->into.size() < r->exprs.size() ? 947 : 913, std::string(), static_cast<long>(r->pos));
    return r;
}

// Dispatches on the first word. Any word other than INSERT, UPDATE or DELETE raises 900. The FROM
// after DELETE is optional. RETURNING is read after any of the three kinds.
std::unique_ptr<Dml> Parser::ParseDml()
{
    auto d = std::make_unique<Dml>();
    d->pos = Peek().pos;
    // Shared by all three statement kinds. It fills d->target and d->alias and names unsupported
    // target forms at their token.
    auto target = [&]() {
        if (Peek().IsOp("("))
            Unsupported("DML on a subquery", static_cast<long>(Peek().pos));
        if (!Peek().IsName())
            Error(903);
        d->target = ParseNameChain();
        if (Peek().IsOp("@"))
            Unsupported("database links", static_cast<long>(Peek().pos));
        if (Peek().IsWord("PARTITION"))
            Unsupported("partition-extended table names", static_cast<long>(Peek().pos));
        d->alias = ParseAlias(false);
    };
    if (AcceptWord("INSERT")) {
        d->kind = DmlKind::Insert;
        if (Peek().IsWord("ALL") || Peek().IsWord("FIRST"))
            Unsupported("multi-table INSERT", static_cast<long>(Peek().pos));
        ExpectWord("INTO", 925);
        target();
        // A "(" after the target is a column list unless SELECT or WITH follows, so "INSERT INTO t
        // (SELECT ...)" goes to the query branch. Only the last part of a dotted column is kept:
        // "t.c" stores c.
        if (Peek().IsOp("(") && !(Peek(1).IsWord("SELECT") || Peek(1).IsWord("WITH"))) {
            Next();
            do
                d->columns.push_back(ParseNameChain().back());
            while (AcceptOp(","));
            ExpectOp(")");
        }
        // The row source must be VALUES(...) or a query, which may itself start with "(". Anything
        // else raises 926.
        if (AcceptWord("VALUES")) {
            ExpectOp("(");
            do
                d->values.push_back(ParseExpr());
            while (AcceptOp(","));
            ExpectOp(")");
        } else if (Peek().IsWord("SELECT") || Peek().IsWord("WITH") || Peek().IsOp("(")) {
            d->query = ParseQuery();
        } else {
            Error(926);
        }
    } else if (AcceptWord("UPDATE")) {
        d->kind = DmlKind::Update;
        target();
        ExpectWord("SET");
        do {
            Assignment a;
            // The "(a, b) = (subquery)" form requires a parenthesized query on the right, or 906
            // is raised. The value becomes a Subquery expression that starts at that "(" and ends
            // after ")".
            if (AcceptOp("(")) {
                do
                    a.columns.push_back(ParseNameChain().back());
                while (AcceptOp(","));
                ExpectOp(")");
                ExpectOp("=");
                if (!Peek().IsOp("("))
                    Error(906);
                const std::size_t pos = Next().pos;
                a.value = Make(ExprKind::Subquery, pos);
                a.value->query = ParseQuery();
                ExpectOp(")");
                Finish(*a.value);
            } else {
                a.columns.push_back(ParseNameChain().back());
                ExpectOp("=");
                a.value = ParseExpr();
            }
            d->set.push_back(std::move(a));
        } while (AcceptOp(","));
        if (AcceptWord("WHERE"))
            d->where = ParseExpr();
    } else if (AcceptWord("DELETE")) {
        d->kind = DmlKind::Delete;
        AcceptWord("FROM");
        target();
        if (AcceptWord("WHERE"))
            d->where = ParseExpr();
    } else {
        Error(900);
    }
    d->returning = ParseReturning();
    if (Peek().IsWord("LOG"))
        Unsupported("LOG ERRORS", static_cast<long>(Peek().pos));
    return d;
}

// ---- expressions ----

ExprPtr Parser::ParseExpr() { return ParseOr(); }

// OR has the lowest precedence and groups to the left: "a OR b OR c" gives OR(OR(a,b),c). Each
// node starts at its left operand.
ExprPtr Parser::ParseOr()
{
    ExprPtr left = ParseAnd();
    while (Peek().IsWord("OR")) {
        Next();
        auto e = Make(ExprKind::Binary, left->pos);
        e->text = "OR";
        e->args.push_back(std::move(left));
        e->args.push_back(ParseAnd());
        Finish(*e);
        left = std::move(e);
    }
    return left;
}

// AND binds tighter than OR, so "a OR b AND c" gives OR(a, AND(b,c)).
ExprPtr Parser::ParseAnd()
{
    ExprPtr left = ParseNot();
    while (Peek().IsWord("AND")) {
        Next();
        auto e = Make(ExprKind::Binary, left->pos);
        e->text = "AND";
        e->args.push_back(std::move(left));
        e->args.push_back(ParseNot());
        Finish(*e);
        left = std::move(e);
    }
    return left;
}

// NOT recurses and binds looser than comparisons. So "NOT a = b" gives NOT(a = b), and "NOT NOT x"
// nests twice.
ExprPtr Parser::ParseNot()
{
    if (Peek().IsWord("NOT")) {
        auto e = Make(ExprKind::Unary, Next().pos);
        e->text = "NOT";
        e->args.push_back(ParseNot());
        Finish(*e);
        return e;
    }
    return ParseComparison();
}

// Fills either into.query, when the list starts with SELECT or WITH, or into.args with one or more
// expressions. It is shared by IN and by the ANY/ALL comparisons.
void Parser::ParseParenList(Expr& into)
{
    ExpectOp("(");
    if (Peek().IsWord("SELECT") || Peek().IsWord("WITH")) {
        into.query = ParseQuery();
    } else {
        do
            into.args.push_back(ParseExpr());
        while (AcceptOp(","));
    }
    ExpectOp(")");
}

// There is no loop, so each comparison level reads at most one operator. In "a = b = c" the
// trailing "= c" is left for the caller.
ExprPtr Parser::ParseComparison()
{
    ExprPtr left = ParseAdditive();
    const Token& t = Peek();
    if (IsComparisonOp(t)) {
        const std::string op = NormalizeComparison(Next().text);
        // A quantifier after the operator turns the node into Quantified. SOME is stored as "ANY",
        // and the right side must be a parenthesized list or query.
        if (Peek().IsWord("ANY") || Peek().IsWord("SOME") || Peek().IsWord("ALL")) {
            auto e = Make(ExprKind::Quantified, left->pos);
            e->text = op;
            e->extra = Next().text == "ALL" ? "ALL" : "ANY";
            e->args.push_back(std::move(left));
            ParseParenList(*e);
            Finish(*e);
            return e;
        }
        auto e = Make(ExprKind::Binary, left->pos);
        e->text = op;
        e->args.push_back(std::move(left));
        e->args.push_back(ParseAdditive());
        Finish(*e);
        return e;
    }
    // NOT is consumed here only when LIKE, BETWEEN or IN follows, so a NOT in any other place
    // stays for the caller.
    bool negated = false;
    const std::size_t save = m_at;
    if (Peek().IsWord("NOT") &&
        (Peek(1).IsWord("LIKE") || Peek(1).IsWord("BETWEEN") || Peek(1).IsWord("IN"))) {
        Next();
        negated = true;
    }
    if (AcceptWord("LIKE")) {
        auto e = Make(ExprKind::Like, left->pos);
        e->negated = negated;
        e->args.push_back(std::move(left));
        e->args.push_back(ParseAdditive());
        // The optional ESCAPE operand becomes a third argument.
        if (AcceptWord("ESCAPE"))
            e->args.push_back(ParseAdditive());
        Finish(*e);
        return e;
    }
    // The bounds are parsed at additive level, so the AND inside BETWEEN is taken here. "x BETWEEN
    // a AND b AND c" gives AND(BETWEEN(x,a,b), c).
    if (AcceptWord("BETWEEN")) {
        auto e = Make(ExprKind::Between, left->pos);
        e->negated = negated;
        e->args.push_back(std::move(left));
        e->args.push_back(ParseAdditive());
        ExpectWord("AND");
        e->args.push_back(ParseAdditive());
        Finish(*e);
        return e;
    }
    // Without parentheses the right side is a single additive expression. With them,
    // ParseParenList stores either a list in args after the left operand, or a subquery in query.
    if (AcceptWord("IN")) {
        auto e = Make(ExprKind::In, left->pos);
        e->negated = negated;
        e->args.push_back(std::move(left));
        if (!Peek().IsOp("(")) {
            // "x IN :list" is not Oracle; a single value without parentheses is.
            e->args.push_back(ParseAdditive());
        } else {
            ParseParenList(*e);
        }
        Finish(*e);
        return e;
    }
    m_at = save;
    // Only IS [NOT] NULL is parsed. The other IS forms listed are reported as unsupported by name,
    // and anything else raises 908.
    if (Peek().IsWord("IS")) {
        Next();
        auto e = Make(ExprKind::IsNull, left->pos);
        e->negated = AcceptWord("NOT");
        if (!AcceptWord("NULL")) {
            if (Peek().IsWord("NAN") || Peek().IsWord("INFINITE") || Peek().IsWord("EMPTY") ||
                Peek().IsWord("A") || Peek().IsWord("OF"))
                Unsupported("IS " + Peek().text, static_cast<long>(Peek().pos));
            Error(908);
        }
        e->args.push_back(std::move(left));
        Finish(*e);
        return e;
    }
    return left;
}

// "+", "-" and "||" share one precedence and group to the left: "a || b + c" gives ((a || b) + c).
ExprPtr Parser::ParseAdditive()
{
    ExprPtr left = ParseMultiplicative();
    while (Peek().IsOp("+") || Peek().IsOp("-") || Peek().IsOp("||")) {
        auto e = Make(ExprKind::Binary, left->pos);
        e->text = Next().text;
        e->args.push_back(std::move(left));
        e->args.push_back(ParseMultiplicative());
        Finish(*e);
        left = std::move(e);
    }
    return left;
}

// "*" and "/" bind tighter than the additive operators: "a + b * c" gives a + (b * c).
ExprPtr Parser::ParseMultiplicative()
{
    ExprPtr left = ParseUnary();
    while (Peek().IsOp("*") || Peek().IsOp("/")) {
        auto e = Make(ExprKind::Binary, left->pos);
        e->text = Next().text;
        e->args.push_back(std::move(left));
        e->args.push_back(ParseUnary());
        Finish(*e);
        left = std::move(e);
    }
    return left;
}

// Unary signs bind tighter than "*" and nest: "- -x" gives -( -(x) ). PRIOR is reported as CONNECT
// BY.
ExprPtr Parser::ParseUnary()
{
    if (Peek().IsOp("-") || Peek().IsOp("+")) {
        auto e = Make(ExprKind::Unary, Peek().pos);
        e->text = Next().text;
        e->args.push_back(ParseUnary());
        Finish(*e);
        return e;
    }
    if (Peek().IsWord("PRIOR"))
        Unsupported("CONNECT BY", static_cast<long>(Peek().pos));
    return ParsePrimary();
}

// Argument layout: the operand first when hasOperand is set, then a WHEN/THEN pair per branch,
// then ELSE last when hasElse is set. For example, "CASE x WHEN 1 THEN 'a' ELSE 'b' END" gives [x,
// 1, 'a', 'b']. A CASE with no WHEN raises 905.
ExprPtr Parser::ParseCase()
{
    auto e = Make(ExprKind::Case, Next().pos);  // CASE
    if (!Peek().IsWord("WHEN")) {
        e->hasOperand = true;
        e->args.push_back(ParseExpr());
    }
    if (!Peek().IsWord("WHEN"))
        Error(905);
    while (AcceptWord("WHEN")) {
        e->args.push_back(ParseExpr());
        ExpectWord("THEN");
        e->args.push_back(ParseExpr());
    }
    if (AcceptWord("ELSE")) {
        e->hasElse = true;
        e->args.push_back(ParseExpr());
    }
    ExpectWord("END");
    Finish(*e);
    return e;
}

// PARTITION BY and ORDER BY are parsed into trees. A ROWS or RANGE frame is kept only as text:
// words and numbers joined by single spaces up to ")". For example, "ROWS BETWEEN 1 PRECEDING AND
// CURRENT ROW" is stored unchanged. Any other token kind in the frame is reported as unsupported.
std::unique_ptr<Window> Parser::ParseWindow()
{
    auto w = std::make_unique<Window>();
    ExpectOp("(");
    if (Peek().IsWord("PARTITION")) {
        Next();
        ExpectWord("BY");
        do
            w->partition.push_back(ParseExpr());
        while (AcceptOp(","));
    }
    if (Peek().IsWord("ORDER")) {
        Next();
        ExpectWord("BY");
        ParseOrderBy(w->order);
    }
    if (Peek().IsWord("ROWS") || Peek().IsWord("RANGE")) {
        while (!Peek().IsOp(")") && !AtEnd()) {
            const Token& t = Next();
            if (t.kind != TokenKind::Ident && t.kind != TokenKind::Number)
                Unsupported("this window frame", static_cast<long>(t.pos));
            if (!w->frame.empty())
                w->frame += ' ';
            w->frame += t.text;
        }
    }
    ExpectOp(")");
    return w;
}

// Literals and binds become leaf nodes holding the token text. An operator other than "(", or the
// end token, raises 936. Identifiers fall through to the keyword checks below.
ExprPtr Parser::ParsePrimary()
{
    const Token& t = Peek();
    switch (t.kind) {
    case TokenKind::Number: {
        auto e = Make(ExprKind::Number, t.pos);
        e->text = Next().text;
        Finish(*e);
        return e;
    }
    case TokenKind::String: {
        auto e = Make(ExprKind::String, t.pos);
        e->text = Next().text;
        Finish(*e);
        return e;
    }
    case TokenKind::Bind: {
        auto e = Make(ExprKind::Bind, t.pos);
        e->text = Next().text;
        Finish(*e);
        return e;
    }
    case TokenKind::Op:
        if (t.IsOp("(")) {
            const std::size_t pos = Next().pos;
            if (Peek().IsWord("SELECT") || Peek().IsWord("WITH")) {
                auto e = Make(ExprKind::Subquery, pos);
                e->query = ParseQuery();
                ExpectOp(")");
                Finish(*e);
                return e;
            }
            // A single parenthesized expression is returned as itself. A comma makes a List: "(a,
            // b)" gives List[a, b], starting at the "(".
            ExprPtr first = ParseExpr();
            if (Peek().IsOp(",")) {
                auto list = Make(ExprKind::List, pos);
                list->args.push_back(std::move(first));
                while (AcceptOp(","))
                    list->args.push_back(ParseExpr());
                ExpectOp(")");
                Finish(*list);
                return list;
            }
            ExpectOp(")");
            // Keep the parentheses' extent so a heading shows them.
            first->pos = pos;
            Finish(*first);
            return first;
        }
        Error(936);
    case TokenKind::QuotedIdent:
        return ParseNameOrCall();
    case TokenKind::Ident:
        break;
    case TokenKind::End:
        Error(936);
    }

    // Words with their own syntax.
    if (t.text == "NULL") {
        auto e = Make(ExprKind::Null, Next().pos);
        Finish(*e);
        return e;
    }
    if (t.text == "CASE")
        return ParseCase();
    if (t.text == "EXISTS" && Peek(1).IsOp("(")) {
        auto e = Make(ExprKind::Exists, Next().pos);
        ExpectOp("(");
        e->query = ParseQuery();
        ExpectOp(")");
        Finish(*e);
        return e;
    }
    if ((t.text == "DATE" || t.text == "TIMESTAMP") && Peek(1).kind == TokenKind::String) {
        auto e = Make(t.text == "DATE" ? ExprKind::DateLit : ExprKind::TimestampLit, Next().pos);
        e->text = Next().text;
        Finish(*e);
        return e;
    }
    if (t.text == "INTERVAL" && Peek(1).kind == TokenKind::String)
        Unsupported("INTERVAL literals", static_cast<long>(t.pos));
    if (t.text == "CURSOR" && Peek(1).IsOp("("))
        Unsupported("CURSOR expressions", static_cast<long>(t.pos));
    // The target type is parsed by ParseType and stored as text in extra via TypeText.
    if (t.text == "CAST" && Peek(1).IsOp("(")) {
        auto e = Make(ExprKind::Cast, Next().pos);
        Next();
        if (Peek().IsWord("MULTISET"))
            Unsupported("MULTISET", static_cast<long>(Peek().pos));
        e->args.push_back(ParseExpr());
        ExpectWord("AS");
        e->extra = TypeText(ParseType());
        ExpectOp(")");
        Finish(*e);
        return e;
    }
    // The field token is consumed before it is checked. Only YEAR, MONTH, DAY, HOUR, MINUTE and
    // SECOND are accepted, and the field name is kept in extra.
    if (t.text == "EXTRACT" && Peek(1).IsOp("(")) {
        auto e = Make(ExprKind::Extract, Next().pos);
        Next();
        const Token& field = Next();
        static const std::set<std::string> fields = {"YEAR", "MONTH", "DAY", "HOUR", "MINUTE", "SECOND"};
        if (field.kind != TokenKind::Ident || !fields.count(field.text))
            Unsupported("EXTRACT of this field", static_cast<long>(field.pos));
        e->extra = field.text;
        ExpectWord("FROM");
        e->args.push_back(ParseExpr());
        ExpectOp(")");
        Finish(*e);
        return e;
    }
    // Forms handled: TRIM(x) gives [x]; TRIM(LEADING FROM x) gives extra LEADING and [x];
    // TRIM(BOTH 'a' FROM x) and TRIM('a' FROM x) set hasOperand with ['a', x]. A side word with no
    // FROM, as in TRIM(LEADING x), raises 923.
    if (t.text == "TRIM" && Peek(1).IsOp("(")) {
        auto e = Make(ExprKind::Trim, Next().pos);
        Next();
        if (Peek().IsWord("LEADING") || Peek().IsWord("TRAILING") || Peek().IsWord("BOTH"))
            e->extra = Next().text;
        if (!e->extra.empty() && AcceptWord("FROM")) {
            e->args.push_back(ParseExpr());
        } else {
            ExprPtr first = ParseExpr();
            if (AcceptWord("FROM")) {
                e->hasOperand = true;
                e->args.push_back(std::move(first));
                e->args.push_back(ParseExpr());
            } else {
                if (!e->extra.empty())
                    Error(923);
                e->args.push_back(std::move(first));
            }
        }
        ExpectOp(")");
        Finish(*e);
        return e;
    }
    // LEFT and RIGHT are exempt so that calls such as LEFT(...) still reach ParseNameOrCall.
    if (IsClauseWord(t) && t.text != "LEFT" && t.text != "RIGHT")
        Error(936);
    return ParseNameOrCall();
}

ExprPtr Parser::ParseNameOrCall()
{
    const std::size_t pos = Peek().pos;
    NameChain chain = ParseNameChain();
    // A name followed by ".*" is not allowed inside an expression (936). The qualified star is
    // handled only as a select item.
    if (Peek().IsOp(".") && Peek(1).IsOp("*"))
        Error(936);
    // A "(" counts as a call unless it opens the "(+)" outer-join marker, which is handled below
    // as part of a column.
    if (Peek().IsOp("(") && !(Peek(1).IsOp("+") && Peek(2).IsOp(")"))) {
        auto e = Make(ExprKind::Call, pos);
        e->names = std::move(chain);
        Next();
        // Inside a call: "*" sets star; DISTINCT or UNIQUE sets distinct; ALL is ignored; "name
        // =>" arguments are unsupported. An empty argument list is allowed.
        if (AcceptOp("*")) {
            e->star = true;
        } else if (!Peek().IsOp(")")) {
            if (AcceptWord("DISTINCT") || AcceptWord("UNIQUE"))
                e->distinct = true;
            else
                AcceptWord("ALL");
            do {
                if (Peek().IsName() && Peek(1).IsOp("=>"))
                    Unsupported("named arguments", static_cast<long>(Peek().pos));
                e->args.push_back(ParseExpr());
            } while (AcceptOp(","));
        }
        ExpectOp(")");
        if (Peek().IsWord("KEEP") || Peek().IsWord("WITHIN"))
            Unsupported(Peek().text + " clause", static_cast<long>(Peek().pos));
        if (AcceptWord("OVER"))
            e->over = ParseWindow();
        Finish(*e);
        return e;
    }
    auto e = Make(ExprKind::Column, pos);
    e->names = std::move(chain);
    if (Peek().IsOp("(") && Peek(1).IsOp("+") && Peek(2).IsOp(")")) {
        Next();
        Next();
        Next();
        e->outerJoin = true;
    }
    Finish(*e);
    return e;
}

// ---- types ----

OraType Parser::ParseType()
{
    const Token& t = Peek();
    if (t.kind != TokenKind::Ident)
        Error(902);
    const std::string word = Next().text;
    OraType type;
    // Reads a Number token with atoi. If none is there, the given code is raised.
    auto number = [&](int code) -> int {
        if (Peek().kind != TokenKind::Number)
            Error(code);
        return std::atoi(Next().text.c_str());
    };
    // Reads "(n [BYTE|CHAR])", discarding the unit. With no "(" a required length raises 906,
    // otherwise dflt is returned: CHAR gives 1, and VARCHAR2 with no length fails.
    auto charLength = [&](bool required, int dflt) {
        if (!Peek().IsOp("(")) {
            if (required)
                Error(906);
            return dflt;
        }
        Next();
        const int n = number(936);
        if (!AcceptWord("BYTE"))
            AcceptWord("CHAR");
        ExpectOp(")");
        return n;
    };
    if (word == "VARCHAR2" || word == "VARCHAR") {
        type.name = "VARCHAR2";
        type.length = charLength(true, 0);
    } else if (word == "NVARCHAR2") {
        type.name = "NVARCHAR2";
        type.length = charLength(true, 0);
    } else if (word == "CHAR" || word == "CHARACTER") {
        if (AcceptWord("VARYING")) {
            type.name = "VARCHAR2";
            type.length = charLength(true, 0);
        } else {
            type.name = "CHAR";
            type.length = charLength(false, 1);
        }
    } else if (word == "NCHAR") {
        if (AcceptWord("VARYING")) {
            type.name = "NVARCHAR2";
            type.length = charLength(true, 0);
        } else {
            type.name = "NCHAR";
            type.length = charLength(false, 1);
        }
    } else if (word == "NUMBER" || word == "NUMERIC" || word == "DECIMAL" || word == "DEC") {
        type.name = "NUMBER";
        if (AcceptOp("(")) {
            if (!AcceptOp("*"))
                type.precision = number(936);
            if (AcceptOp(","))
                type.scale = (Peek().IsOp("-") ? (Next(), -number(936)) : number(936));
            else
                type.scale = 0;
            ExpectOp(")");
            // An explicit precision outside 1 to 38 raises 1727 at the type word. NUMBER(*) skips
            // this check.
            if (type.precision != OraType::kNone && (type.precision < 1 || type.precision > 38))
                Fail(1727, std::string(), static_cast<long>(t.pos));
        } else if (word != "NUMBER") {
            type.scale = 0;
        }
    } else if (word == "INTEGER" || word == "INT" || word == "SMALLINT") {
        type.name = "NUMBER";
        type.scale = 0;
    } else if (word == "FLOAT") {
        // FLOAT defaults to precision 126. REAL maps to FLOAT(63) and DOUBLE PRECISION to
        // FLOAT(126).
        type.name = "FLOAT";
        if (AcceptOp("(")) {
            type.precision = number(936);
            ExpectOp(")");
        } else {
            type.precision = 126;
        }
    } else if (word == "REAL") {
        type.name = "FLOAT";
        type.precision = 63;
    } else if (word == "DOUBLE") {
        ExpectWord("PRECISION");
        type.name = "FLOAT";
        type.precision = 126;
    } else if (word == "BINARY_FLOAT" || word == "BINARY_DOUBLE" || word == "DATE" || word == "CLOB" ||
               word == "NCLOB" || word == "BLOB" || word == "ROWID") {
        type.name = word;
    } else if (word == "TIMESTAMP") {
        type.name = "TIMESTAMP";
        if (AcceptOp("(")) {
            type.fraction = number(936);
            ExpectOp(")");
            // A fractional precision above 9 raises 30088. WITH [LOCAL] TIME ZONE changes only the
            // name, and TIME and ZONE must both follow.
            if (type.fraction > 9)
                Fail(30088, std::string(), static_cast<long>(t.pos));
        }
        if (AcceptWord("WITH")) {
            if (AcceptWord("LOCAL"))
                type.name = "TIMESTAMP WITH LOCAL TIME ZONE";
            else
                type.name = "TIMESTAMP WITH TIME ZONE";
            ExpectWord("TIME");
            ExpectWord("ZONE");
        }
    } else if (word == "RAW") {
        type.name = "RAW";
        ExpectOp("(");
        type.length = number(936);
        ExpectOp(")");
    } else if (word == "LONG") {
        type.name = AcceptWord("RAW") ? "LONG RAW" : "LONG";
    } else if (word == "UROWID") {
        // UROWID is stored as ROWID, and any size given is read and discarded.
        type.name = "ROWID";
        if (AcceptOp("(")) {
            number(936);
            ExpectOp(")");
        }
    } else {
        // Any other word is reported as an unsupported data type, naming the word, at the type's
        // position.
        Unsupported("the data type " + word, static_cast<long>(t.pos));
    }
    return type;
}

}  // namespace localdb
