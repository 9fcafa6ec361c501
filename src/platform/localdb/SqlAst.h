// Syntax tree of the Oracle statements the local database runs: queries, DML and the
// expressions inside them. Positions are byte offsets into the statement text.
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace localdb {
namespace ast {

struct Select;
struct Expr;
using SelectPtr = std::unique_ptr<Select>;
using ExprPtr = std::unique_ptr<Expr>;

// An identifier as written: upper-cased unless it was quoted.
struct Name {
    std::string text;
    bool quoted = false;
    std::size_t pos = 0;
};
using NameChain = std::vector<Name>;

enum class ExprKind {
    Null,
    Number,        // text: as written
    String,        // text: the value
    DateLit,       // DATE 'yyyy-mm-dd', text: the literal
    TimestampLit,  // TIMESTAMP '...', text: the literal
    Bind,          // text: upper-cased name
    Column,        // names: the chain (a, t.a, s.t.a, seq.NEXTVAL, ROWID, SYSDATE, ...)
    Star,          // names: the qualifier (empty for a bare *)
    Call,          // names: function name chain; args; distinct; star (COUNT(*)); over
    Unary,         // text: "-", "+", "NOT"; args[0]
    Binary,        // text: "+", "-", "*", "/", "||", "=", "<>", "<", ">", "<=", ">=", "AND", "OR"
    Like,          // args: value, pattern [, escape]; negated
    Between,       // args: value, low, high; negated
    In,            // args[0] IN (args[1..]) or IN (query); negated
    IsNull,        // args[0]; negated
    Exists,        // query
    Quantified,    // args[0] text ANY|ALL (args[1..] or query); quantifier in `extra`
    Case,          // args: [operand,] when, then, when, then, ... [else]; hasOperand, hasElse
    Subquery,      // query
    List,          // (a, b, ...) as a row value
    Cast,          // args[0] AS extra (the type text)
    Extract,       // extra: field; args[0]
    Trim           // extra: LEADING/TRAILING/BOTH or ""; args: [chars,] source; hasOperand: chars given
};

struct OrderItem {
    ExprPtr expr;
    bool desc = false;
    int nulls = 0;  // 0 as Oracle's default, 1 NULLS FIRST, 2 NULLS LAST
};

struct Window {
    std::vector<ExprPtr> partition;
    std::vector<OrderItem> order;
    std::string frame;  // ROWS/RANGE clause, words and numbers only
};

struct Expr {
    ExprKind kind = ExprKind::Null;
    std::size_t pos = 0;
    std::size_t end = 0;
    std::string text;
    std::string extra;
    NameChain names;
    bool outerJoin = false;  // column(+)
    bool negated = false;
    bool distinct = false;
    bool star = false;
    bool hasOperand = false;
    bool hasElse = false;
    std::vector<ExprPtr> args;
    SelectPtr query;
    std::unique_ptr<Window> over;
};

struct TableRef;
using TableRefPtr = std::unique_ptr<TableRef>;

struct TableRef {
    enum class Kind { Named, Subquery, Join, Function };
    Kind kind = Kind::Named;
    std::size_t pos = 0;
    NameChain names;  // Named
    SelectPtr query;  // Subquery
    ExprPtr call;     // Function: TABLE(call)
    Name alias;       // empty text when none
    // Join: left JOIN right
    TableRefPtr left, right;
    std::string joinType;  // INNER, LEFT, RIGHT, FULL, CROSS
    bool natural = false;
    ExprPtr on;
    std::vector<Name> usingColumns;
};

struct SelectItem {
    ExprPtr expr;  // a Star expression for * and t.*
    Name alias;    // empty text when none
    std::size_t pos = 0, end = 0;
};

struct QueryBlock {
    std::size_t pos = 0;
    bool distinct = false;
    std::vector<SelectItem> items;
    std::vector<TableRefPtr> from;
    ExprPtr where;
    std::vector<ExprPtr> groupBy;
    ExprPtr having;
};

struct CommonTable {
    Name name;
    std::vector<Name> columns;
    SelectPtr query;
};

// A query expression: a block, or a set operation of two queries, with its WITH list,
// ORDER BY and FOR UPDATE.
struct Select {
    std::size_t pos = 0;
    std::vector<CommonTable> with;
    std::unique_ptr<QueryBlock> block;  // set when setOp is empty
    std::string setOp;                  // UNION, UNION ALL, INTERSECT, MINUS
    SelectPtr left, right;
    std::vector<OrderItem> orderBy;
    bool forUpdate = false;
    bool nowait = false;
    std::size_t forUpdatePos = 0;
};

struct Returning {
    std::vector<ExprPtr> exprs;
    std::vector<std::string> into;  // bind names, upper-cased
    std::size_t pos = 0;
};

struct Assignment {
    std::vector<Name> columns;  // one, or several for (a, b) = (subquery)
    ExprPtr value;
};

enum class DmlKind { Insert, Update, Delete };

struct Dml {
    DmlKind kind = DmlKind::Insert;
    std::size_t pos = 0;
    NameChain target;
    Name alias;
    std::vector<Name> columns;        // INSERT column list
    std::vector<ExprPtr> values;      // INSERT ... VALUES
    SelectPtr query;                  // INSERT ... SELECT
    std::vector<Assignment> set;      // UPDATE
    ExprPtr where;                    // UPDATE, DELETE
    std::unique_ptr<Returning> returning;
};

}  // namespace ast
}  // namespace localdb
