// Turns parsed Oracle queries and DML into SQLite text for one session: resolves
// OWNER.NAME and unqualified names through the catalog to stored table names, rewrites
// the dialect (DUAL through its synonym, ROWID, ROWNUM, sequences, pseudo-columns,
// (+) outer joins, MINUS, || and date arithmetic, Oracle's NULL ordering) and works
// out the Oracle type and heading of every result column.
#pragma once
#include "platform/localdb/Catalog.h"
#include "platform/localdb/OraType.h"
#include "platform/localdb/SqlAst.h"
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace localdb {

class Session;

struct ResultColumn {
    std::string name;
    OraType type;  // unknown: name empty
    bool nullable = true;
};

struct Translation {
    std::string sql;
    // (offset in sql, offset in the Oracle text), ascending, to point errors at the source.
    std::vector<std::pair<std::size_t, std::size_t>> positions;
    // Parameter ?N of sql is the bind named binds[N-1] (upper case, no colon).
    std::vector<std::string> binds;
    std::vector<ResultColumn> columns;  // queries and RETURNING
    bool columnsExact = true;           // false when SELECT * over NATURAL/USING joins
    bool forUpdate = false;
    std::vector<std::string> returningInto;
    std::vector<int> counterKeys;       // ROWNUM counters to reset before each run
    std::int64_t targetId = 0;          // DML target table

    std::size_t SourcePosition(std::size_t sqlOffset) const;
};

class Translator {
public:
    explicit Translator(Session& session);
    ~Translator();

    Translation Query(const ast::Select& query);
    Translation Dml(const ast::Dml& dml);
    // An expression over the columns of one table (CHECK and DEFAULT of DDL); column
    // names are written unqualified.
    std::string TableExpression(const ast::Expr& expr, const std::vector<ColumnDef>* columns, bool allowBinds);
    // Rows of a view must not carry ROWNUM counters (they would be shared by sessions).
    void ForbidRownum() { m_forbidRownum = true; }

private:
    struct Source;
    struct Scope;
    class Writer;

    std::vector<ResultColumn> GenSelect(const ast::Select& q, Scope* parent);
    std::vector<ResultColumn> GenSetOperand(const ast::Select& q, Scope* parent);
    std::vector<ResultColumn> GenBlock(const ast::QueryBlock& b, Scope* parent, const ast::Select* owner,
                                       bool allowLimit, Scope*& outScope);
    void CollectSources(const ast::TableRef& ref, Scope& scope);
    void GenFromItem(const ast::TableRef& ref, Scope& scope);
    OraType GenExpr(const ast::Expr& e, Scope& scope);
    OraType GenColumn(const ast::Expr& e, Scope& scope);
    OraType GenCall(const ast::Expr& e, Scope& scope);
    OraType GenBinary(const ast::Expr& e, Scope& scope);
    void GenConcat(const ast::Expr& e, Scope& scope);
    void GenIn(const ast::Expr& e, Scope& scope, bool negated);  // IN and = ANY
    // e compared with a value of type other (text read as a date where other is one).
    void GenComparedTo(const ast::Expr& e, Scope& scope, const OraType& other);
    void GenWindow(const ast::Window& w, Scope& scope);
    void GenOrderBy(const std::vector<ast::OrderItem>& items, Scope& scope);
    std::string Heading(const ast::SelectItem& item) const;
    void StoreValue(const ast::Expr& value, Scope& scope, const ColumnDef* column, const std::string& table);

    Session& m_session;
    const std::string* m_sourceText = nullptr;
    Writer* m_out = nullptr;
    std::map<std::string, int> m_bindIndex;
    std::vector<std::string> m_binds;
    std::vector<int> m_counterKeys;
    std::vector<std::map<std::string, std::vector<ResultColumn>>> m_ctes;
    std::set<std::string> m_ctesInProgress;  // a query name may not name itself
    bool m_forbidRownum = false;
    bool m_allowOuterMarks = false;
    bool m_unqualifiedColumns = false;  // RETURNING, CHECK, DEFAULT
    bool m_allowBinds = true;
    bool m_columnsExact = true;
    std::vector<std::unique_ptr<Scope>> m_scopes;

public:
    // The statement text, for headings of expression columns.
    void SetSourceText(const std::string* text) { m_sourceText = text; }
};

}  // namespace localdb
