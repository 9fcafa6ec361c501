/*
 * Translates a parsed statement of the server's dialect into SQLite SQL text, and records where
 * each piece of output came from in the source. Query and Dml are the entry points: each points
 * m_out at a local Writer, and GenSelect, GenBlock and GenExpr append to whichever Writer m_out
 * names at that moment. To capture a fragment (a CTE body, a FROM item, an operand whose type must
 * be known first), code swaps m_out to a side Writer and later joins the fragment with Append so
 * its positions survive. Scopes chain through parent pointers so correlated names resolve in
 * enclosing blocks, and m_scopes keeps them alive. Constructs SQLite lacks, such as ROWNUM,
 * sequences, ROWID, (+) joins and date arithmetic, are written as calls to ORA_-prefixed functions
 * or reshaped into LIMIT and LEFT JOIN.
 */
#include "platform/localdb/Translator.h"
#include "platform/localdb/Dictionary.h"
#include "platform/localdb/OraDate.h"
#include "platform/localdb/OraFormat.h"
#include "platform/localdb/Session.h"
#include "platform/localdb/SqlError.h"
#include "platform/localdb/SqliteUtil.h"
#include <algorithm>
#include <cctype>
#include <functional>
#include <set>

namespace localdb {

using namespace ast;

namespace {

// Compares the text exactly, so it matches only when the name's text is the upper-case word
// itself; a quoted name such as "ROWNUM" never matches and stays an ordinary column.
bool IsWordName(const Name& n, const char* word) { return !n.quoted && n.text == word; }

// An unqualified pseudo-column such as ROWNUM or SYSDATE.
bool IsPseudo(const Expr& e, const char* word)
{
    // A qualified name such as T.ROWNUM fails the one-part test and is handled as a column
    // reference.
    return e.kind == ExprKind::Column && e.names.size() == 1 && IsWordName(e.names[0], word);
}

// Accepts ROWID or alias.ROWID; a three-part schema.table.ROWID is not matched, so GenBinary's
// row-id shortcut skips it and GenColumn handles it instead.
bool IsRowidRef(const Expr& e)
{
    return e.kind == ExprKind::Column && (e.names.size() == 1 || e.names.size() == 2) &&
           IsWordName(e.names.back(), "ROWID");
}

// Splits nested AND binaries into their leaf conjuncts in left-to-right order, e.g. (a AND b) AND
// c gives [a, b, c]. An OR node is kept whole as one leaf, and a null root adds nothing, so a
// block without WHERE yields an empty list.
void FlattenAnd(const Expr* e, std::vector<const Expr*>& out)
{
    if (!e)
        return;
    if (e->kind == ExprKind::Binary && e->text == "AND") {
        FlattenAnd(e->args[0].get(), out);
        FlattenAnd(e->args[1].get(), out);
    } else {
        out.push_back(e);
    }
}

// Calls f on every expression node of e, not entering subqueries.
void Walk(const Expr& e, const std::function<void(const Expr&)>& f)
{
    // Preorder: f sees each node before its arguments.
    f(e);
    for (const auto& a : e.args)
        if (a)
            Walk(*a, f);
    // Window PARTITION BY and ORDER BY expressions are visited too, so a ROWNUM or (+) inside
    // OVER(...) is found.
    if (e.over) {
        for (const auto& p : e.over->partition)
            Walk(*p, f);
        for (const auto& o : e.over->order)
            Walk(*o.expr, f);
    }
}

// Looks only at the expression tree outside subqueries, so a ROWNUM inside a nested query does not
// make the outer block count its rows.
bool Mentions(const Expr& e, const char* pseudo)
{
    bool found = false;
    Walk(e, [&](const Expr& x) {
        if (IsPseudo(x, pseudo))
            found = true;
    });
    return found;
}

// True when any column reference carries the (+) mark; GenBlock moves such a WHERE conjunct into a
// LEFT JOIN condition.
bool HasOuterMark(const Expr& e)
{
    bool found = false;
    Walk(e, [&](const Expr& x) {
        if (x.kind == ExprKind::Column && x.outerJoin)
            found = true;
    });
    return found;
}

// Subqueries and EXISTS count as references because they may correlate with the current row.
// GenBlock uses this to decide whether a ROWNUM bound is one value for the whole query: ROWNUM <=
// 5 may become a LIMIT, ROWNUM <= t.n may not.
bool HasColumnRef(const Expr& e)
{
    bool found = false;
    Walk(e, [&](const Expr& x) {
        if (x.kind == ExprKind::Column || x.kind == ExprKind::Subquery || x.kind == ExprKind::Exists)
            found = true;
    });
    return found;
}

// Built once on first use; the names are compared with a call's name text exactly.
const std::set<std::string>& AggregateNames()
{
    static const std::set<std::string> names = {"COUNT", "SUM", "AVG", "MIN", "MAX", "STDDEV", "VARIANCE",
                                                "GROUP_CONCAT", "LISTAGG", "MEDIAN"};
    return names;
}

// Only a one-part call without OVER counts, so COUNT(*) OVER () is analytic and leaves the block
// non-aggregate. GenBlock refuses a LIMIT for aggregate blocks, because LIMIT acts on grouped rows
// while ROWNUM numbers rows before grouping.
bool HasAggregate(const Expr& e)
{
    bool found = false;
    Walk(e, [&](const Expr& x) {
        if (x.kind == ExprKind::Call && !x.over && x.names.size() == 1 && AggregateNames().count(x.names[0].text))
            found = true;
    });
    return found;
}

// Gives the operator for swapped operands, so 5 >= ROWNUM is read as ROWNUM <= 5; = and <> are
// symmetric, and any other text is returned unchanged.
std::string FlipComparison(const std::string& op)
{
    if (op == "<")
        return ">";
    if (op == ">")
        return "<";
    if (op == "<=")
        return ">=";
    if (op == ">=")
        return "<=";
    return op;
}

// Type reported for expressions that produce text whose real length is not tracked.
OraType Text4000() { return OraType::Varchar2(4000); }

// A literal or bind compared with a date is taken as one.
bool ReadsAsDate(const Expr& e, const OraType& other)
{
    // Only literals and binds are converted; a text column compared with a date is left as
    // written. The other side's type must be date-like, so an unknown type never triggers a
    // conversion.
    return other.IsDateLike() && (e.kind == ExprKind::String || e.kind == ExprKind::Bind);
}

}  // namespace

// ---- output with positions ----

class Translator::Writer {
public:
    // The SQL text produced so far.
    std::string sql;
    // Pairs of (offset in sql, offset in the source text). Mark records the current length, so the
    // pairs are in increasing sql offset, which Translation::SourcePosition depends on.
    std::vector<std::pair<std::size_t, std::size_t>> positions;

    // Text written after this call is attributed to source offset source until the next Mark.
    void Mark(std::size_t source) { positions.emplace_back(sql.size(), source); }
    // Writes text without any position entry; the text inherits the last Mark.
    Writer& operator<<(const std::string& s)
    {
        sql += s;
        return *this;
    }
    // Shifts each of w's positions by the current length so they still point at the same
    // characters after w's text is copied in. Fragments built in a side Writer must be joined this
    // way, not with <<, or their positions are lost.
    void Append(const Writer& w)
    {
        const std::size_t base = sql.size();
        for (const auto& p : w.positions)
            positions.emplace_back(base + p.first, p.second);
        sql += w.sql;
    }
};

// One FROM item of a block: its columns as seen by name resolution, plus its FROM text rendered
// ahead of time by CollectSources.
struct Translator::Source {
    enum class Kind { Table, View, Derived };
    // The explicit alias, else the last part of the table name; empty for an unaliased subquery or
    // table function.
    std::string alias;
    // The name chain as written in FROM, used to match owner.table.* and owner.table.column.
    NameChain path;
    Kind kind = Kind::Table;
    // Set for tables and views resolved through the session; ORA_ROWID and ORA_ROWID_NUM receive
    // it.
    std::int64_t objectId = 0;
    // Columns in the order SELECT * over this source yields them.
    std::vector<ResultColumn> columns;
    Writer fromText;                 // "stored" AS "alias", or (query) AS "alias"
    const TableRef* ref = nullptr;   // the FROM item
    bool topLevel = false;           // a comma-separated FROM item, not inside a JOIN
    bool optional = false;           // outer-joined with (+)
    // The (+) conjuncts that become this source's LEFT JOIN ... ON clause, in WHERE order.
    std::vector<const Expr*> onConditions;
    // Indices into the same Scope's sources that these conditions also read; the LEFT JOIN is
    // written only after all of them are placed.
    std::set<std::size_t> dependsOn;
};

// The sources of one query block and a link to the enclosing block's scope, through which
// correlated names and ROWNUM counters are looked up.
struct Translator::Scope {
    Scope* parent = nullptr;
    std::vector<Source> sources;
    // Zero means this block has no ROWNUM counter; GenColumn walks parents to the nearest non-zero
    // key.
    int rownumKey = 0;
    // Set when a NATURAL or USING join exists, since SQLite then merges shared columns and SELECT
    // * no longer matches the collected column list.
    bool naturalJoins = false;
};

// Returns the source offset of the last Mark at or before sqlOffset, relying on positions being
// sorted by output offset. With positions {(0,10),(7,25)}, offset 5 gives 10 and offsets 7 or 30
// give 25; with no positions the result is 0.
std::size_t Translation::SourcePosition(std::size_t sqlOffset) const
{
    std::size_t best = 0;
    for (const auto& p : positions) {
        if (p.first > sqlOffset)
            break;
        best = p.second;
    }
    return best;
}

// The session resolves object names and columns and hands out counter keys; it is held by
// reference, so it must outlive the translator.
Translator::Translator(Session& session) : m_session(session) {}

Translator::~Translator() = default;

// ---- entry points ----

Translation Translator::Query(const Select& query)
{
    // m_out must name a live Writer while generation runs; it is reset to null before return so
    // the pointer to this local is not reused.
    Writer out;
    m_out = &out;
    // m_ctes is a stack of WITH levels; clearing it hides common tables from any earlier
    // statement.
    m_ctes.clear();
    Translation t;
    // A null parent makes this the outermost block, with nothing to correlate to.
    t.columns = GenSelect(query, nullptr);
    t.sql = out.sql;
    t.positions = out.positions;
    // Bind names in the order of their ?N numbers, so binds[0] feeds ?1.
    t.binds = m_binds;
    t.forUpdate = query.forUpdate;
    t.counterKeys = m_counterKeys;
    // False when a SELECT * ran over a NATURAL or USING join, meaning the reported columns may not
    // match what SQLite returns.
    t.columnsExact = m_columnsExact;
    m_out = nullptr;
    return t;
}

// Translates a standalone expression with every column written unqualified. When columns is given,
// they form one unnamed derived source so names resolve to their types; with allowBinds false any
// bind fails with 1027.
std::string Translator::TableExpression(const Expr& expr, const std::vector<ColumnDef>* columns, bool allowBinds)
{
    Writer out;
    m_out = &out;
    m_unqualifiedColumns = true;
    m_allowBinds = allowBinds;
    Scope scope;
    if (columns) {
        // The source has no alias, so a qualified reference finds no source and gets an unknown
        // type, though it is still written without its qualifier.
        Source s;
        s.kind = Source::Kind::Derived;
        for (const ColumnDef& c : *columns)
            s.columns.push_back(ResultColumn{c.name, c.type, c.nullable});
        scope.sources.push_back(std::move(s));
    }
    // A scope without a parent: names that match no column get an unknown type.
    GenExpr(expr, scope);
    m_unqualifiedColumns = false;
    m_allowBinds = true;
    m_out = nullptr;
    return out.sql;
}

// ---- queries ----

std::vector<ResultColumn> Translator::GenSelect(const Select& q, Scope* parent)
{
    // Writes the WITH clause, then the body (one block or a set operation), then ORDER BY, and
    // returns the result columns with their types as far as known.
    Writer& out = *m_out;
    const bool hasWith = !q.with.empty();
    if (hasWith) {
        // Each WITH pushes one level; lookups walk the levels from the innermost, so a name here
        // shadows the same name in an enclosing query.
        m_ctes.emplace_back();
        out << "WITH ";
        bool first = true;
        for (const CommonTable& ct : q.with) {
            if (!first)
                out << ", ";
            first = false;
            // The body goes to its own Writer because the heading "name"(columns) must be written
            // first, and its column names are only known once the body is generated.
            Writer body;
            Writer* saved = m_out;
            m_out = &body;
            // While the body is generated, a reference to this same name fails with 32031.
            m_ctesInProgress.insert(ct.name.text);
            std::vector<ResultColumn> cols = GenSelect(*ct.query, parent);
            m_ctesInProgress.erase(ct.name.text);
            m_out = saved;
            if (!ct.columns.empty()) {
                // Fewer names than columns gives 913, more gives 947: WITH c(a) AS (SELECT 1, 2
                // FROM dual) fails with 913.
                if (ct.columns.size() != cols.size())
                    Fail(ct.columns.size() < cols.size() ? 913 : 947, std::string(), static_cast<long>(ct.name.pos));
                for (std::size_t i = 0; i < cols.size(); ++i)
                    cols[i].name = ct.columns[i].text;
            }
            // Errors found in the CTE heading are reported at the CTE's name.
            out.Mark(ct.name.pos);
            out << QuoteIdent(ct.name.text) << "(";
            for (std::size_t i = 0; i < cols.size(); ++i)
                out << (i ? ", " : "") << QuoteIdent(cols[i].name);
            out << ") AS (";
            out.Append(body);
            out << ")";
            // Registered after its body, so later tables of the same WITH can read this one while
            // it cannot read itself.
            m_ctes.back()[ct.name.text] = cols;
        }
        out << " ";
    }

    std::vector<ResultColumn> columns;
    Scope* blockScope = nullptr;
    // Only a single block yields blockScope, so an ORDER BY after a set operation resolves against
    // an empty scope that keeps just the parent chain.
    if (q.setOp.empty()) {
        // A LIMIT is allowed only without ORDER BY: GenBlock writes the LIMIT at the block's end,
        // before the ORDER BY added below, and ROWNUM numbers rows before sorting.
        columns = GenBlock(*q.block, parent, &q, q.orderBy.empty(), blockScope);
    } else {
        columns = GenSetOperand(*q.left, parent);
        out.Mark(q.pos);
        // MINUS is written as EXCEPT; other operators are written as their own text.
        out << (q.setOp == "MINUS" ? " EXCEPT " : " " + q.setOp + " ");
        std::vector<ResultColumn> right = GenSetOperand(*q.right, parent);
        // The left operand's types win; a right type only fills a column whose left type is
        // unknown, e.g. SELECT NULL ... UNION SELECT 1 ... gives NUMBER. Nothing is merged when
        // the counts differ.
        if (right.size() == columns.size())
            for (std::size_t i = 0; i < columns.size(); ++i)
                if (!columns[i].type.Known())
                    columns[i].type = right[i].type;
    }
    if (!q.orderBy.empty()) {
        out << " ORDER BY ";
        // The empty scope still links to parent, so ORDER BY in a compound can reference outer
        // columns.
        Scope empty;
        empty.parent = parent;
        GenOrderBy(q.orderBy, blockScope ? *blockScope : empty);
    }
    // Popped so the common tables are not visible to sibling queries.
    if (hasWith)
        m_ctes.pop_back();
    return columns;
}

std::vector<ResultColumn> Translator::GenSetOperand(const Select& q, Scope* parent)
{
    // SQLite takes neither parentheses nor ORDER BY on the members of a compound.
    const bool plain = q.setOp.empty() && q.orderBy.empty() && q.with.empty();
    // A plain block gets no owner and no LIMIT, so a ROWNUM condition inside a compound member
    // becomes a per-row counter test.
    if (plain) {
        Scope* unused = nullptr;
        return GenBlock(*q.block, parent, nullptr, false, unused);
    }
    *m_out << "SELECT * FROM (";
    std::vector<ResultColumn> cols = GenSelect(q, parent);
    *m_out << ")";
    return cols;
}

// Flattens joins into scope.sources in left-to-right order and renders each leaf's FROM text ahead
// of time; GenFromItem later writes the join structure and finds each leaf's text by its TableRef
// pointer.
void Translator::CollectSources(const TableRef& ref, Scope& scope)
{
    if (ref.kind == TableRef::Kind::Join) {
        CollectSources(*ref.left, scope);
        CollectSources(*ref.right, scope);
        // Marks the scope so SELECT * column lists are flagged as not exact.
        if (ref.natural || !ref.usingColumns.empty())
            scope.naturalJoins = true;
        return;
    }
    Source s;
    s.ref = &ref;
    if (ref.kind == TableRef::Kind::Function) {
        // TABLE(DBMS_XPLAN.DISPLAY(...)): the one table function the local database has.
        const Expr* call = ref.call.get();
        const std::size_t n = call ? call->names.size() : 0;
        // Accepts DBMS_XPLAN.DISPLAY or SYS.DBMS_XPLAN.DISPLAY, written as a call or as a bare
        // name, with at most four arguments; only the first three are passed on.
        const bool xplan = call && (call->kind == ExprKind::Call || call->kind == ExprKind::Column) && (n == 2 || n == 3) &&
                           IsWordName(call->names[n - 2], "DBMS_XPLAN") && IsWordName(call->names[n - 1], "DISPLAY") &&
                           (n == 2 || IsWordName(call->names[0], "SYS")) && call->args.size() <= 4;
        if (!xplan)
            Unsupported("TABLE() collection expressions", static_cast<long>(ref.pos));
        s.kind = Source::Kind::Derived;
        s.alias = ref.alias.text;
        s.columns.push_back(ResultColumn{"PLAN_TABLE_OUTPUT", OraType::Varchar2(300), true});
        Writer* saved = m_out;
        // m_out is redirected so the argument expressions land in this source's FROM text.
        m_out = &s.fromText;
        s.fromText.Mark(ref.pos);
        // Each element of the JSON array that ORA_XPLAN_DISPLAY returns becomes one row; ordering
        // by json_each's key keeps the lines in array order.
        s.fromText << "(SELECT value AS \"PLAN_TABLE_OUTPUT\" FROM json_each(ORA_XPLAN_DISPLAY(";
        Scope arguments;
        // The arguments see only enclosing blocks, not sibling FROM items of this block.
        arguments.parent = scope.parent;
        for (std::size_t i = 0; i < 3; ++i) {
            s.fromText << (i ? ", " : "");
            if (i < call->args.size())
                GenExpr(*call->args[i], arguments);
            else
                s.fromText << "NULL";
        }
        // Missing arguments are filled with NULL, so the function always receives three.
        s.fromText << ")) ORDER BY key)";
        m_out = saved;
        if (!s.alias.empty())
            s.fromText << " AS " << QuoteIdent(s.alias);
        scope.sources.push_back(std::move(s));
        return;
    }
    if (ref.kind == TableRef::Kind::Subquery) {
        s.kind = Source::Kind::Derived;
        s.alias = ref.alias.text;
        Writer* saved = m_out;
        m_out = &s.fromText;
        s.fromText.Mark(ref.pos);
        s.fromText << "(";
        // A derived table is generated against the enclosing block's scope, so it cannot see its
        // sibling FROM items.
        s.columns = GenSelect(*ref.query, scope.parent);
        s.fromText << ")";
        m_out = saved;
        if (!s.alias.empty())
            s.fromText << " AS " << QuoteIdent(s.alias);
        scope.sources.push_back(std::move(s));
        return;
    }
    s.path = ref.names;
    // With no alias the last name part serves, e.g. HR.EMP is known as EMP.
    s.alias = ref.alias.text.empty() ? ref.names.back().text : ref.alias.text;
    // A common table of an enclosing WITH.
    if (ref.names.size() == 1) {
        // A single name is checked against common tables first, so a CTE shadows a stored table of
        // the same name.
        if (m_ctesInProgress.count(ref.names[0].text))
            Fail(32031, std::string(), static_cast<long>(ref.pos));
        // From the innermost WITH level outwards.
        for (auto it = m_ctes.rbegin(); it != m_ctes.rend(); ++it) {
            auto found = it->find(ref.names[0].text);
            if (found != it->end()) {
                s.kind = Source::Kind::Derived;
                s.columns = found->second;
                s.fromText.Mark(ref.pos);
                s.fromText << QuoteIdent(ref.names[0].text) << " AS " << QuoteIdent(s.alias);
                scope.sources.push_back(std::move(s));
                return;
            }
        }
    }
    // A name with more than owner and object parts cannot name a table here, giving 942.
    if (ref.names.size() > 2)
        Fail(942, std::string(), static_cast<long>(ref.pos));
    const ObjectInfo o = m_session.ResolveObject(ref.names, ref.pos);
    if (o.type != "TABLE" && o.type != "VIEW")
        Fail(o.type == "SEQUENCE" ? 2201 : 942, std::string(), static_cast<long>(ref.pos));
    // Dictionary views also resolve as views.
    s.kind = o.type == "TABLE" ? Source::Kind::Table : Source::Kind::View;
    s.objectId = o.id;
    for (const ColumnDef& c : m_session.ColumnsOf(o.id))
        s.columns.push_back(ResultColumn{c.name, c.type, c.nullable});
    s.fromText.Mark(ref.pos);
    // A dictionary view has no stored form: its query stands in its place.
    if (const DictionaryView* view = DictionaryViewById(o.id))
        s.fromText << "(" << view->sql << ")";
    else
        s.fromText << QuoteIdent(o.storage);
    s.fromText << " AS " << QuoteIdent(s.alias);
    scope.sources.push_back(std::move(s));
}

// A leaf appends the text CollectSources rendered; a join is written as a parenthesized pair,
// recursing into both sides.
void Translator::GenFromItem(const TableRef& ref, Scope& scope)
{
    Writer& out = *m_out;
    if (ref.kind != TableRef::Kind::Join) {
        for (Source& s : scope.sources)
            if (s.ref == &ref) {
                out.Append(s.fromText);
                return;
            }
        // A leaf with no matching source writes nothing.
        return;
    }
    out << "(";
    GenFromItem(*ref.left, scope);
    out.Mark(ref.pos);
    if (ref.natural)
        out << " NATURAL";
    // INNER is written as plain JOIN; any other join type is written before JOIN, e.g. LEFT
    // becomes LEFT JOIN.
    out << " " << (ref.joinType == "INNER" ? std::string("JOIN") : ref.joinType + " JOIN") << " ";
    GenFromItem(*ref.right, scope);
    // ON is checked first, so USING is written only when there is no ON.
    if (ref.on) {
        out << " ON ";
        GenExpr(*ref.on, scope);
    } else if (!ref.usingColumns.empty()) {
        out << " USING (";
        for (std::size_t i = 0; i < ref.usingColumns.size(); ++i)
            out << (i ? ", " : "") << QuoteIdent(ref.usingColumns[i].text);
        out << ")";
    }
    out << ")";
}

// Gives the name a select item is reported under: its alias; else the last part of a column
// reference, except sequence NEXTVAL and CURRVAL; else the item's source text.
std::string Translator::Heading(const SelectItem& item) const
{
    if (!item.alias.text.empty())
        return item.alias.text;
    const Expr& e = *item.expr;
    if (e.kind == ExprKind::Column && !(e.names.size() >= 2 && IsWordName(e.names.back(), "NEXTVAL")) &&
        !(e.names.size() >= 2 && IsWordName(e.names.back(), "CURRVAL")))
        return e.names.back().text;
    // Without the source text or a valid span the heading is EXPR.
    if (!m_sourceText || e.end <= e.pos || e.end > m_sourceText->size())
        return "EXPR";
    // The server heads an expression column with its text, upper-cased, without blanks.
    std::string out;
    bool quoted = false;
    // Upper-cases every character, including inside quotes, and drops whitespace outside quotes: a
    // + 'x y' becomes A+'X Y'. A doubled quote toggles twice and so leaves the state unchanged.
    for (std::size_t i = e.pos; i < e.end; ++i) {
        const char c = (*m_sourceText)[i];
        if (c == '\'')
            quoted = !quoted;
        if (!quoted && std::isspace(static_cast<unsigned char>(c)))
            continue;
        out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

std::vector<ResultColumn> Translator::GenBlock(const QueryBlock& b, Scope* parent, const Select* owner,
                                               bool allowLimit, Scope*& outScope)
{
    // Scopes are owned by m_scopes through unique_ptr, so outScope and parent pointers from nested
    // blocks stay valid after this call returns.
    m_scopes.push_back(std::make_unique<Scope>());
    Scope& scope = *m_scopes.back();
    scope.parent = parent;
    outScope = &scope;

    // Only direct FROM items are marked topLevel; sources collected from inside a JOIN are not,
    // which is what rejects (+) on them.
    for (const auto& ref : b.from) {
        const std::size_t before = scope.sources.size();
        CollectSources(*ref, scope);
        if (ref->kind != TableRef::Kind::Join)
            for (std::size_t i = before; i < scope.sources.size(); ++i)
                scope.sources[i].topLevel = true;
    }

    // Conditions of the WHERE clause, with (+) conditions moved to the sources they join.
    std::vector<const Expr*> conjuncts;
    FlattenAnd(b.where.get(), conjuncts);
    std::vector<const Expr*> whereTerms;
    const Expr* rownumTerm = nullptr;
    for (const Expr* c : conjuncts) {
        // Each column of a (+) conjunct is mapped to a source: a qualified one by alias, an
        // unqualified one by a column name that only one source has (a second owner gives 918).
        // Marked references go to optional, unmarked ones to others.
        if (HasOuterMark(*c)) {
            std::set<std::size_t> optional, others;
            Walk(*c, [&](const Expr& x) {
                if (x.kind != ExprKind::Column)
                    return;
                int found = -1;
                for (std::size_t i = 0; i < scope.sources.size(); ++i) {
                    const Source& s = scope.sources[i];
                    if (x.names.size() >= 2) {
                        const std::string& q = x.names[x.names.size() - 2].text;
                        if (s.alias == q)
                            found = static_cast<int>(i);
                    } else {
                        for (const ResultColumn& rc : s.columns)
                            if (rc.name == x.names[0].text) {
                                if (found >= 0)
                                    Fail(918, std::string(), static_cast<long>(x.pos));
                                found = static_cast<int>(i);
                            }
                    }
                }
                if (found < 0)
                    return;  // an outer query's column
                (x.outerJoin ? optional : others).insert(static_cast<std::size_t>(found));
            });
            // Exactly one source may be outer-joined per condition: a.x(+) = b.y(+) fails with
            // 1468, as does a mark on an outer query's column, which leaves optional empty.
            if (optional.size() != 1)
                Fail(1468, std::string(), static_cast<long>(c->pos));
            const std::size_t t = *optional.begin();
            Source& s = scope.sources[t];
            if (!s.topLevel)
                Unsupported("(+) on a table of an ANSI join", static_cast<long>(c->pos));
            s.optional = true;
            s.onConditions.push_back(c);
            // For a.x = b.y(+), b depends on a and is placed after it.
            for (std::size_t o : others)
                if (o != t)
                    s.dependsOn.insert(o);
            continue;
        }
        // A ROWNUM condition has bare ROWNUM on one side and no ROWNUM on the other; ROWNUM =
        // ROWNUM + 0 stays an ordinary term.
        const bool leftRownum = c->kind == ExprKind::Binary && c->args.size() == 2 && IsPseudo(*c->args[0], "ROWNUM") &&
                                !Mentions(*c->args[1], "ROWNUM");
        const bool rightRownum = c->kind == ExprKind::Binary && c->args.size() == 2 && IsPseudo(*c->args[1], "ROWNUM") &&
                                 !Mentions(*c->args[0], "ROWNUM");
        const bool comparison = c->kind == ExprKind::Binary &&
                                (c->text == "<" || c->text == "<=" || c->text == ">" || c->text == ">=" ||
                                 c->text == "=" || c->text == "<>");
        if (comparison && (leftRownum || rightRownum)) {
            // Only one such condition per block is taken apart.
            if (rownumTerm)
                Unsupported("more than one ROWNUM condition in a query block", static_cast<long>(c->pos));
            rownumTerm = c;
            continue;
        }
        whereTerms.push_back(c);
    }
    // Two outer-joined sources that each depend on the other, as in a.x(+) = b.x AND b.y(+) = a.y,
    // fail with 1416.
    for (const Source& s : scope.sources)
        for (std::size_t d : s.dependsOn)
            if (scope.sources[d].optional && scope.sources[d].dependsOn.count(
                    static_cast<std::size_t>(&s - &scope.sources[0])))
                Fail(1416);

    // ROWNUM: a LIMIT where the block allows it, else a per-row counter.
    bool usesRownum = false;
    // Collects ROWNUM uses other than the extracted condition, including in the owner's ORDER BY,
    // since each needs a counter to read.
    for (const SelectItem& item : b.items)
        if (item.expr && Mentions(*item.expr, "ROWNUM"))
            usesRownum = true;
    for (const Expr* c : whereTerms)
        if (Mentions(*c, "ROWNUM"))
            usesRownum = true;
    for (const auto& g : b.groupBy)
        if (Mentions(*g, "ROWNUM"))
            usesRownum = true;
    if (b.having && Mentions(*b.having, "ROWNUM"))
        usesRownum = true;
    if (owner)
        for (const OrderItem& o : owner->orderBy)
            if (Mentions(*o.expr, "ROWNUM"))
                usesRownum = true;
    // DISTINCT counts like grouping, since a LIMIT would act after duplicates are removed while
    // ROWNUM counts before.
    bool aggregate = !b.groupBy.empty() || b.having || b.distinct;
    for (const SelectItem& item : b.items)
        if (item.expr && HasAggregate(*item.expr))
            aggregate = true;
    std::string limitText;
    bool rownumTest = false;
    // The condition is normalized to ROWNUM op bound before choosing its form.
    if (rownumTerm) {
        const bool rownumLeft = IsPseudo(*rownumTerm->args[0], "ROWNUM");
        const std::string op = rownumLeft ? rownumTerm->text : FlipComparison(rownumTerm->text);
        const Expr& bound = *rownumTerm->args[rownumLeft ? 1 : 0];
        const bool isOne = bound.kind == ExprKind::Number && bound.text == "1";
        // A LIMIT is used when the bound is the same for every row and the operator is <, <= or =
        // 1. ROWNUM <= 2.7 gives LIMIT 2 through floor; ROWNUM < 2.3 gives ceil 3 minus 1, so
        // LIMIT 2; a negative bound clamps to 0 and a NULL bound becomes 0 through coalesce.
        // ROWNUM = 2, >, >= or <> take the counter route.
        if (allowLimit && !aggregate && !HasColumnRef(bound) && (op == "<=" || op == "<" || (op == "=" && isOne))) {
            Writer w;
            Writer* saved = m_out;
            m_out = &w;
            Scope empty;
            // The bound has no column references, so an empty scope serves; its positions are
            // dropped, though binds in it are still numbered.
            GenExpr(bound, empty);
            m_out = saved;
            if (op == "=")
                limitText = " LIMIT 1";
            else if (op == "<=")
                limitText = " LIMIT coalesce(max(0, CAST(floor(" + w.sql + ") AS INTEGER)), 0)";
            else
                limitText = " LIMIT coalesce(max(0, CAST(ceil(" + w.sql + ") AS INTEGER) - 1), 0)";
        } else {
            rownumTest = true;
        }
    }
    if (usesRownum || rownumTest) {
        // Blocks generated with m_forbidRownum set reject ROWNUM.
        if (m_forbidRownum)
            Unsupported("ROWNUM in a view", static_cast<long>(b.pos));
        // Each counting block gets a fresh key from the session, listed in the translation's
        // counterKeys; it is set before the select list is generated so GenColumn finds it.
        scope.rownumKey = m_session.NewCounterKey();
        m_counterKeys.push_back(scope.rownumKey);
    }
    // Arguments that tie the counter call to each row of every source.
    std::string rowRefs;
    // Tables pass their rowid; other sources pass their first column when they have both an alias
    // and columns; a source with neither adds nothing.
    for (const Source& s : scope.sources) {
        if (s.kind == Source::Kind::Table)
            rowRefs += ", " + QuoteIdent(s.alias) + ".rowid";
        else if (!s.columns.empty() && !s.alias.empty())
            rowRefs += ", " + QuoteIdent(s.alias) + "." + QuoteIdent(s.columns[0].name);
    }

    Writer& out = *m_out;
    out.Mark(b.pos);
    out << "SELECT ";
    if (b.distinct)
        out << "DISTINCT ";
    std::vector<ResultColumn> columns;
    bool first = true;
    for (const SelectItem& item : b.items) {
        if (!first)
            out << ", ";
        first = false;
        const Expr& e = *item.expr;
        if (e.kind == ExprKind::Star) {
            out.Mark(e.pos);
            // The star's columns are all sources' columns in FROM order; with NATURAL or USING,
            // SQLite merges shared columns, so the count is flagged as not exact.
            if (scope.naturalJoins)
                m_columnsExact = false;
            if (e.names.empty()) {
                out << "*";
                for (const Source& s : scope.sources)
                    columns.insert(columns.end(), s.columns.begin(), s.columns.end());
                continue;
            }
            const Source* match = nullptr;
            // Matches alias.* or owner.table.*; when several sources match, the last one wins.
            for (const Source& s : scope.sources) {
                if (e.names.size() == 1 && s.alias == e.names[0].text)
                    match = &s;
                if (e.names.size() == 2 && s.path.size() == 2 && s.path[0].text == e.names[0].text &&
                    s.path[1].text == e.names[1].text)
                    match = &s;
            }
            // An unknown qualifier gives 904 naming it.
            if (!match)
                Fail(904, "\"" + e.names.back().text + "\"", static_cast<long>(e.pos));
            out << QuoteIdent(match->alias) << ".*";
            columns.insert(columns.end(), match->columns.begin(), match->columns.end());
            continue;
        }
        ResultColumn rc;
        rc.type = GenExpr(e, scope);
        rc.name = Heading(item);
        // Nullability is copied from a source column with the same name and, when qualified, the
        // same alias; the last such source wins.
        if (e.kind == ExprKind::Column)
            for (const Source& s : scope.sources)
                for (const ResultColumn& sc : s.columns)
                    if (sc.name == e.names.back().text && (e.names.size() == 1 || s.alias == e.names[e.names.size() - 2].text))
                        rc.nullable = sc.nullable;
        out << " AS " << QuoteIdent(rc.name);
        columns.push_back(rc);
    }

    out << " FROM ";
    bool firstFrom = true;
    // Outer-joined sources are left out of the comma list and added below as LEFT JOINs.
    for (const auto& ref : b.from) {
        bool optional = false;
        for (const Source& s : scope.sources)
            if (s.ref == ref.get() && s.optional)
                optional = true;
        if (optional)
            continue;
        if (!firstFrom)
            out << ", ";
        firstFrom = false;
        GenFromItem(*ref, scope);
    }
    // Outer-joined sources after what their conditions need.
    std::vector<bool> placed(scope.sources.size(), false);
    for (std::size_t i = 0; i < scope.sources.size(); ++i)
        placed[i] = !scope.sources[i].optional;
    // Repeats passes until one places nothing, writing each unplaced source whose dependencies are
    // placed. If c depends on b and b on a, b is joined before c.
    for (bool progress = true; progress;) {
        progress = false;
        for (std::size_t i = 0; i < scope.sources.size(); ++i) {
            Source& s = scope.sources[i];
            if (placed[i])
                continue;
            bool ready = true;
            for (std::size_t d : s.dependsOn)
                if (!placed[d])
                    ready = false;
            if (!ready)
                continue;
            // When every top-level item is outer-joined there is nothing to LEFT JOIN onto, giving
            // 1416.
            if (firstFrom)
                Fail(1416);
            out << " LEFT JOIN ";
            out.Append(s.fromText);
            out << " ON ";
            // (+) marks are accepted only while writing these ON conditions; GenColumn rejects
            // them elsewhere.
            m_allowOuterMarks = true;
            for (std::size_t k = 0; k < s.onConditions.size(); ++k) {
                if (k)
                    out << " AND ";
                GenExpr(*s.onConditions[k], scope);
            }
            m_allowOuterMarks = false;
            placed[i] = true;
            progress = true;
        }
    }
    // Sources still unplaced depend on a cycle longer than two, such as a on b, b on c, c on a,
    // which the pairwise check above does not catch.
    if (std::find(placed.begin(), placed.end(), false) != placed.end())
        Fail(1416);

    // The counter must advance when ROWNUM is read but no ROWNUM test was written, either because
    // there was none or because it became a LIMIT.
    const bool counting = (usesRownum && !rownumTest);
    if (!whereTerms.empty() || rownumTest || counting) {
        // The conditions are captured once so they can be written both as the WHERE clause and
        // again as the counter's argument.
        Writer conditions;
        Writer* saved = m_out;
        m_out = &conditions;
        for (std::size_t i = 0; i < whereTerms.size(); ++i) {
            if (i)
                conditions << " AND ";
            GenExpr(*whereTerms[i], scope);
        }
        m_out = saved;
        out << " WHERE ";
        out.Append(conditions);
        // The counter sees the other conditions itself: SQLite may test it before them.
        Writer repeated;
        if (whereTerms.empty())
            repeated << "1";
        else {
            repeated << "(";
            repeated.Append(conditions);
            repeated << ")";
        }
        // Arguments: the block's key, the normalized operator as text, the bound, the other
        // conditions (or 1 when there are none), then the row references.
        if (rownumTest) {
            const bool rownumLeft = IsPseudo(*rownumTerm->args[0], "ROWNUM");
            const std::string op = rownumLeft ? rownumTerm->text : FlipComparison(rownumTerm->text);
            if (!whereTerms.empty())
                out << " AND ";
            out.Mark(rownumTerm->pos);
            out << "ORA_ROWNUM_TEST(" << std::to_string(scope.rownumKey) << ", " << QuoteLiteral(op) << ", ";
            GenExpr(*rownumTerm->args[rownumLeft ? 1 : 0], scope);
            out << ", ";
            out.Append(repeated);
            out << rowRefs << ")";
        } else if (counting) {
            if (!whereTerms.empty())
                out << " AND ";
            out << "ORA_ROWNUM_NEXT(" << std::to_string(scope.rownumKey) << ", ";
            out.Append(repeated);
            out << rowRefs << ")";
        }
    }
    // GROUP BY and HAVING are written after the counter, so ROWNUM numbers rows before grouping.
    if (!b.groupBy.empty()) {
        out << " GROUP BY ";
        for (std::size_t i = 0; i < b.groupBy.size(); ++i) {
            if (i)
                out << ", ";
            GenExpr(*b.groupBy[i], scope);
        }
    }
    if (b.having) {
        out << " HAVING ";
        GenExpr(*b.having, scope);
    }
    // Non-empty only for non-aggregate blocks, so it never follows a GROUP BY or HAVING.
    out << limitText;
    return columns;
}

void Translator::GenOrderBy(const std::vector<OrderItem>& items, Scope& scope)
{
    // Each item's nulls value is 0 for the default, 1 for NULLS FIRST, anything else for NULLS
    // LAST. The default puts NULLs first when descending, so ORDER BY x DESC writes NULLS FIRST
    // and ORDER BY x writes NULLS LAST.
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i)
            *m_out << ", ";
        GenExpr(*items[i].expr, scope);
        *m_out << (items[i].desc ? " DESC" : "");
        // The server sorts NULL as the highest value.
        const bool nullsFirst = items[i].nulls == 0 ? items[i].desc : items[i].nulls == 1;
        *m_out << (nullsFirst ? " NULLS FIRST" : " NULLS LAST");
    }
}

// ---- expressions ----

void Translator::GenWindow(const Window& w, Scope& scope)
{
    // Partition and order expressions use the call's own scope; the frame clause is copied as
    // text.
    Writer& out = *m_out;
    out << " OVER (";
    if (!w.partition.empty()) {
        out << "PARTITION BY ";
        for (std::size_t i = 0; i < w.partition.size(); ++i) {
            if (i)
                out << ", ";
            GenExpr(*w.partition[i], scope);
        }
    }
    if (!w.order.empty()) {
        out << (w.partition.empty() ? "" : " ") << "ORDER BY ";
        GenOrderBy(w.order, scope);
    }
    if (!w.frame.empty())
        out << " " << w.frame;
    out << ")";
}

// Writes SQLite text for e into m_out and returns its type as far as known; OraType() means
// unknown. Callers use the type to choose date conversion and arithmetic helpers.
OraType Translator::GenExpr(const Expr& e, Scope& scope)
{
    Writer& out = *m_out;
    // Every node marks its own start, so an error inside the output maps back to the innermost
    // node.
    out.Mark(e.pos);
    switch (e.kind) {
    case ExprKind::Null:
        out << "NULL";
        return OraType();
    case ExprKind::Number:
        // Number text is written as parsed, without normalizing.
        out << e.text;
        return OraType::Number();
    case ExprKind::String:
        // The empty string is NULL.
        out << (e.text.empty() ? std::string("NULL") : QuoteLiteral(e.text));
        // The type's length is at least 1, even for the empty string written as NULL.
        return OraType::Varchar2(static_cast<int>(std::max<std::size_t>(1, e.text.size())));
    case ExprKind::DateLit: {
        DateParts d;
        // A DATE literal must be ten characters and accepted by ParseStoredDate, else 1861 at the
        // literal.
        if (e.text.size() != 10 || !ParseStoredDate(e.text, d))
            Fail(1861, std::string(), static_cast<long>(e.pos));
        out << QuoteLiteral(StoredDate(d));
        return OraType::Date();
    }
    case ExprKind::TimestampLit: {
        DateParts d;
        try {
            // The format with fractional seconds is chosen only when the text contains a dot.
            const bool fraction = e.text.find('.') != std::string::npos;
            d = ParseDateTime(e.text, fraction ? "YYYY-MM-DD HH24:MI:SS.FF" : "YYYY-MM-DD HH24:MI:SS");
        } catch (SqlError& err) {
            // A parse error is given the literal's position before it is rethrown.
            err.SetPos(static_cast<long>(e.pos));
            throw;
        }
        out << QuoteLiteral(StoredTimestamp(d));
        return OraType::Timestamp(9);
    }
    case ExprKind::Bind: {
        if (!m_allowBinds)
            Fail(1027, std::string(), static_cast<long>(e.pos));
        // Each distinct bind name is numbered at its first use, counting from 1: :x, :y, :x write
        // ?1, ?2, ?1 and record binds [x, y].
        auto it = m_bindIndex.find(e.text);
        if (it == m_bindIndex.end()) {
            m_binds.push_back(e.text);
            it = m_bindIndex.emplace(e.text, static_cast<int>(m_binds.size())).first;
        }
        out << "?" << std::to_string(it->second);
        return OraType();
    }
    case ExprKind::Column:
        return GenColumn(e, scope);
    case ExprKind::Star:
        // A bare star outside a select list item gives 936.
        Fail(936, std::string(), static_cast<long>(e.pos));
    case ExprKind::Call:
        return GenCall(e, scope);
    case ExprKind::Unary:
        if (e.text == "NOT") {
            out << "NOT (";
            GenExpr(*e.args[0], scope);
            out << ")";
            return OraType();
        } else {
            // Unary minus or plus keeps its operand's type, or NUMBER when that is unknown.
            out << "(" << e.text << " ";
            const OraType t = GenExpr(*e.args[0], scope);
            out << ")";
            return t.Known() ? t : OraType::Number();
        }
    case ExprKind::Binary:
        return GenBinary(e, scope);
    case ExprKind::Like:
        out << "(";
        GenExpr(*e.args[0], scope);
        out << (e.negated ? " NOT LIKE " : " LIKE ");
        GenExpr(*e.args[1], scope);
        if (e.args.size() > 2) {
            out << " ESCAPE ";
            GenExpr(*e.args[2], scope);
        }
        out << ")";
        return OraType();
    case ExprKind::Between: {
        out << "(";
        const OraType value = GenExpr(*e.args[0], scope);
        out << (e.negated ? " NOT BETWEEN " : " BETWEEN ");
        // Both bounds are read as dates when the tested value is date-like.
        GenComparedTo(*e.args[1], scope, value);
        out << " AND ";
        GenComparedTo(*e.args[2], scope, value);
        out << ")";
        return OraType();
    }
    case ExprKind::In:
        GenIn(e, scope, e.negated);
        return OraType();
    case ExprKind::IsNull:
        out << "(";
        GenExpr(*e.args[0], scope);
        out << (e.negated ? " IS NOT NULL)" : " IS NULL)");
        return OraType();
    case ExprKind::Exists:
        out << "EXISTS (";
        GenSelect(*e.query, &scope);
        out << ")";
        return OraType();
    case ExprKind::Quantified: {
        const bool any = e.extra == "ANY";
        // = ANY is IN, <> ALL is NOT IN.
        if ((e.text == "=" && any) || (e.text == "<>" && !any)) {
            GenIn(e, scope, !any);
            return OraType();
        }
        if (e.query)
            Unsupported(e.text + " " + e.extra + " with a subquery", static_cast<long>(e.pos));
        out << "(";
        for (std::size_t i = 1; i < e.args.size(); ++i) {
            if (i > 1)
                out << (any ? " OR " : " AND ");
            out << "(";
            GenExpr(*e.args[0], scope);
            out << " " << e.text << " ";
            GenExpr(*e.args[i], scope);
            out << ")";
        }
        out << ")";
        return OraType();
    }
    case ExprKind::Case: {
        out << "CASE";
        // Arguments are the optional operand, then WHEN/THEN pairs, then the optional ELSE; the
        // type is the first known THEN or ELSE type.
        std::size_t i = 0;
        if (e.hasOperand) {
            out << " ";
            GenExpr(*e.args[i++], scope);
        }
        const std::size_t whenEnd = e.args.size() - (e.hasElse ? 1 : 0);
        OraType type;
        for (; i < whenEnd; i += 2) {
            out << " WHEN ";
            GenExpr(*e.args[i], scope);
            out << " THEN ";
            const OraType t = GenExpr(*e.args[i + 1], scope);
            if (!type.Known())
                type = t;
        }
        if (e.hasElse) {
            out << " ELSE ";
            const OraType t = GenExpr(*e.args.back(), scope);
            if (!type.Known())
                type = t;
        }
        out << " END";
        return type;
    }
    case ExprKind::Subquery: {
        out << "(";
        std::vector<ResultColumn> cols = GenSelect(*e.query, &scope);
        out << ")";
        // A scalar subquery takes its only column's type; any other width is unknown.
        return cols.size() == 1 ? cols[0].type : OraType();
    }
    case ExprKind::List:
        out << "(";
        for (std::size_t i = 0; i < e.args.size(); ++i) {
            if (i)
                out << ", ";
            GenExpr(*e.args[i], scope);
        }
        out << ")";
        return OraType();
    case ExprKind::Cast: {
        out << "ORA_CAST(";
        GenExpr(*e.args[0], scope);
        out << ", " << QuoteLiteral(e.extra) << ")";
        // The result type is parsed from the same type text passed to ORA_CAST.
        return ParseTypeText(e.extra);
    }
    case ExprKind::Extract:
        out << "ORA_EXTRACT(" << QuoteLiteral(e.extra) << ", ";
        GenExpr(*e.args[0], scope);
        out << ")";
        return OraType::Number();
    case ExprKind::Trim:
        // Without a mode BOTH is used; without a trim character a single space is passed.
        out << "ORA_TRIM(" << QuoteLiteral(e.extra.empty() ? "BOTH" : e.extra) << ", ";
        if (e.hasOperand) {
            GenExpr(*e.args[0], scope);
            out << ", ";
        } else {
            out << "' ', ";
        }
        GenExpr(*e.args.back(), scope);
        out << ")";
        return Text4000();
    }
    return OraType();
}

// Writes the left operand and then the subquery or value list; quantified = ANY and <> ALL also
// come here, with negated set for <> ALL.
void Translator::GenIn(const Expr& e, Scope& scope, bool negated)
{
    Writer& out = *m_out;
    out << "(";
    GenExpr(*e.args[0], scope);
    out << (negated ? " NOT IN (" : " IN (");
    if (e.query) {
        GenSelect(*e.query, &scope);
    } else {
        for (std::size_t i = 1; i < e.args.size(); ++i) {
            if (i > 1)
                out << ", ";
            GenExpr(*e.args[i], scope);
        }
    }
    out << "))";
}

// Checks (+) first, then sequence pseudo-columns, then unqualified keywords, then column
// references of one, two or three parts.
OraType Translator::GenColumn(const Expr& e, Scope& scope)
{
    Writer& out = *m_out;
    const NameChain& n = e.names;
    if (e.outerJoin && !m_allowOuterMarks)
        Unsupported("the (+) operator outside WHERE conditions", static_cast<long>(e.pos));

    // Sequences: [owner.]seq.NEXTVAL / CURRVAL
    if (n.size() >= 2 && n.size() <= 3 && (IsWordName(n.back(), "NEXTVAL") || IsWordName(n.back(), "CURRVAL"))) {
        // The chain minus its last part names the sequence, e.g. HR.S.NEXTVAL resolves HR.S; a
        // non-sequence gives 2289.
        const NameChain seq(n.begin(), n.end() - 1);
        const ObjectInfo o = m_session.ResolveObject(seq, e.pos);
        if (o.type != "SEQUENCE")
            Fail(2289, std::string(), static_cast<long>(e.pos));
        out << (IsWordName(n.back(), "NEXTVAL") ? "ORA_NEXTVAL(" : "ORA_CURRVAL(") << std::to_string(o.id) << ")";
        return OraType::Number(38, 0);
    }

    // The table source a qualifier names, searching enclosing blocks too.
    auto findSource = [&](const std::string& qualifier, const Name* schema) -> Source* {
        for (Scope* sc = &scope; sc; sc = sc->parent)
            for (Source& s : sc->sources) {
                // With a schema, only an unaliased source whose path is exactly schema.table
                // matches, so an aliased table cannot be reached by owner.table.column.
                if (schema) {
                    if (s.path.size() == 2 && s.path[0].text == schema->text && s.path[1].text == qualifier &&
                        s.ref && s.ref->alias.text.empty())
                        return &s;
                } else if (s.alias == qualifier) {
                    return &s;
                }
            }
        return nullptr;
    };
    // With a source, the column is looked up in it alone. Without one, each scope from the
    // innermost outwards is searched; a second match within the same scope clears the find and the
    // search moves outward. No match gives an unknown type.
    auto columnType = [&](Source* s, const std::string& column) -> ResultColumn {
        if (s) {
            for (const ResultColumn& c : s->columns)
                if (c.name == column)
                    return c;
            return ResultColumn();
        }
        for (Scope* sc = &scope; sc; sc = sc->parent) {
            const ResultColumn* found = nullptr;
            for (Source& src : sc->sources)
                for (const ResultColumn& c : src.columns)
                    if (c.name == column)
                        found = found ? nullptr : &c;
            if (found)
                return *found;
        }
        return ResultColumn();
    };
    // Only table sources have a row id; a view, derived source or unknown qualifier gives 1445.
    auto rowidOf = [&](Source* s) -> OraType {
        if (!s || s->kind != Source::Kind::Table)
            Fail(1445, std::string(), static_cast<long>(e.pos));
        out << "ORA_ROWID(" << std::to_string(s->objectId) << ", "
            << (m_unqualifiedColumns ? std::string("rowid") : QuoteIdent(s->alias) + ".rowid") << ")";
        OraType t;
        t.name = "ROWID";
        return t;
    };

    if (n.size() == 1 && !n[0].quoted) {
        const std::string& w = n[0].text;
        // Bare ROWID requires exactly one source in this block: none gives 904, several give 918.
        // Enclosing blocks are not considered.
        if (w == "ROWID") {
            Source* only = nullptr;
            int tables = 0;
            for (Source& s : scope.sources) {
                ++tables;
                only = &s;
            }
            if (tables != 1)
                Fail(tables == 0 ? 904 : 918, tables == 0 ? "\"ROWID\"" : std::string(), static_cast<long>(e.pos));
            return rowidOf(only);
        }
        if (w == "ROWNUM") {
            // Reads the nearest block, this one or an enclosing one, that has a counter.
            Scope* owner = &scope;
            while (owner && owner->rownumKey == 0)
                owner = owner->parent;
            if (!owner)
                Unsupported("ROWNUM in this position", static_cast<long>(e.pos));
            out << "ORA_ROWNUM_CURRENT(" << std::to_string(owner->rownumKey) << ")";
            return OraType::Number();
        }
        if (w == "USER") {
            out << "ORA_USER()";
            return OraType::Varchar2(30);
        }
        if (w == "UID") {
            out << "ORA_UID()";
            return OraType::Number();
        }
        if (w == "SYSDATE" || w == "CURRENT_DATE") {
            out << "ORA_SYSDATE()";
            return OraType::Date();
        }
        if (w == "SYSTIMESTAMP" || w == "CURRENT_TIMESTAMP" || w == "LOCALTIMESTAMP") {
            out << "ORA_SYSTIMESTAMP()";
            OraType t = OraType::Timestamp(6);
            t.name = "TIMESTAMP WITH TIME ZONE";
            return t;
        }
        if (w == "LEVEL" || w == "CONNECT_BY_ROOT" || w == "CONNECT_BY_ISLEAF")
            Unsupported("CONNECT BY", static_cast<long>(e.pos));
        // Any other unquoted single name is a column, written as is even when no source has it.
        out << QuoteIdent(w);
        return columnType(nullptr, w).type;
    }
    // A quoted single name skips the keyword checks, so "SYSDATE" is a column.
    if (n.size() == 1) {
        out << QuoteIdent(n[0].text);
        return columnType(nullptr, n[0].text).type;
    }
    if (n.size() == 2) {
        Source* s = findSource(n[0].text, nullptr);
        if (IsWordName(n[1], "ROWID"))
            return rowidOf(s);
        // In RETURNING and TableExpression the qualifier is dropped.
        if (m_unqualifiedColumns)
            out << QuoteIdent(n[1].text);
        else
            out << QuoteIdent(n[0].text) << "." << QuoteIdent(n[1].text);
        // An unknown qualifier is still written as qualifier.column, with an unknown type.
        return s ? columnType(s, n[1].text).type : OraType();
    }
    if (n.size() == 3) {
        Source* s = findSource(n[1].text, &n[0]);
        if (!s)
            Fail(904, "\"" + n[0].text + "\".\"" + n[1].text + "\".\"" + n[2].text + "\"", static_cast<long>(e.pos));
        if (IsWordName(n[2], "ROWID"))
            return rowidOf(s);
        // Written through the source's alias, which for an unaliased table is its name.
        out << QuoteIdent(s->alias) << "." << QuoteIdent(n[2].text);
        return columnType(s, n[2].text).type;
    }
    // Four or more parts give 904 naming the last one.
    Fail(904, "\"" + n.back().text + "\"", static_cast<long>(e.pos));
}

OraType Translator::GenCall(const Expr& e, Scope& scope)
{
    Writer& out = *m_out;
    // A multi-part name is a stored function call, which is rejected.
    if (e.names.size() > 1) {
        std::string full;
        for (const Name& n : e.names)
            full += (full.empty() ? "" : ".") + n.text;
        Unsupported("calling the stored function " + full, static_cast<long>(e.pos));
    }
    const std::string name = e.names[0].text;
    std::vector<OraType> types;
    out << QuoteIdent(name) << "(";
    if (e.star) {
        out << "*";
    } else {
        if (e.distinct)
            out << "DISTINCT ";
        for (std::size_t i = 0; i < e.args.size(); ++i) {
            if (i)
                out << ", ";
            types.push_back(GenExpr(*e.args[i], scope));
        }
    }
    out << ")";
    if (e.over)
        GenWindow(*e.over, scope);

    // Result types come from fixed name lists; a name on none of them gives an unknown type.
    static const std::set<std::string> numeric = {
        "COUNT", "SUM", "AVG", "LENGTH", "INSTR", "TO_NUMBER", "MOD", "ABS", "CEIL", "FLOOR", "SIGN", "POWER",
        "SQRT", "EXP", "LN", "LOG", "MONTHS_BETWEEN", "ASCII", "ROW_NUMBER", "RANK", "DENSE_RANK", "NTILE",
        "PERCENT_RANK", "CUME_DIST", "STDDEV", "VARIANCE"};
    static const std::set<std::string> character = {
        "TO_CHAR", "SUBSTR", "LPAD", "RPAD", "UPPER", "LOWER", "INITCAP", "TRIM", "LTRIM", "RTRIM", "REPLACE",
        "TRANSLATE", "CONCAT", "CHR", "SYS_CONTEXT", "USERENV"};
    static const std::set<std::string> firstArg = {"NVL", "COALESCE", "GREATEST", "LEAST", "MIN", "MAX", "TRUNC",
                                                   "ROUND", "FIRST_VALUE", "LAST_VALUE", "LAG", "LEAD", "NULLIF"};
    // Positions past the end give unknown; for COUNT(*) the list is empty.
    auto typeAt = [&](std::size_t i) { return i < types.size() ? types[i] : OraType(); };
    if (numeric.count(name))
        return OraType::Number();
    if (character.count(name))
        return Text4000();
    if (name == "TO_DATE" || name == "ADD_MONTHS" || name == "LAST_DAY")
        return OraType::Date();
    if (name == "TO_TIMESTAMP")
        return OraType::Timestamp(9);
    // NVL2(x, a, b) takes a's type and DECODE(x, s1, r1, ...) takes r1's, the third argument.
    if (name == "NVL2")
        return typeAt(1);
    if (name == "DECODE")
        return typeAt(2);
    if (firstArg.count(name)) {
        OraType t = typeAt(0);
        // TRUNC and ROUND of a timestamp give a DATE.
        if ((name == "TRUNC" || name == "ROUND") && t.IsTimestamp())
            return OraType::Date();
        // An unknown argument gives an unknown result rather than a guess.
        if ((name == "TRUNC" || name == "ROUND") && !t.Known())
            return OraType();
        return t;
    }
    return OraType();
}

// Each operand is generated into its own Writer so its type is known before the wrapper is chosen.
void Translator::GenConcat(const Expr& e, Scope& scope)
{
    // a || b || c becomes one call; NULL operands count as empty text.
    std::vector<const Expr*> operands;
    std::function<void(const Expr&)> flatten = [&](const Expr& x) {
        if (x.kind == ExprKind::Binary && x.text == "||") {
            flatten(*x.args[0]);
            flatten(*x.args[1]);
        } else {
            operands.push_back(&x);
        }
    };
    flatten(e);
    Writer& out = *m_out;
    out << "ORA_CONCAT(";
    for (std::size_t i = 0; i < operands.size(); ++i) {
        if (i)
            out << ", ";
        Writer part;
        Writer* saved = m_out;
        m_out = &part;
        const OraType t = GenExpr(*operands[i], scope);
        m_out = saved;
        // An operand whose type is unknown or date-like passes through ORA_DATECHAR, so 'a' ||
        // SYSDATE becomes ORA_CONCAT('a', ORA_DATECHAR(ORA_SYSDATE())); binds count as unknown.
        const bool plain = t.Known() && !t.IsDateLike();
        if (!plain)
            out << "ORA_DATECHAR(";
        out.Append(part);
        if (!plain)
            out << ")";
    }
    out << ")";
}

OraType Translator::GenBinary(const Expr& e, Scope& scope)
{
    Writer& out = *m_out;
    const std::string& op = e.text;
    if (op == "||") {
        GenConcat(e, scope);
        return Text4000();
    }
    // Both sides are parenthesized, so the output keeps the parsed grouping.
    if (op == "AND" || op == "OR") {
        out << "(";
        GenExpr(*e.args[0], scope);
        out << " " << op << " ";
        GenExpr(*e.args[1], scope);
        out << ")";
        return OraType();
    }
    // ROWID = value finds the row by its SQLite row id.
    if (op == "=" && (IsRowidRef(*e.args[0]) != IsRowidRef(*e.args[1]))) {
        // Applies when exactly one side is a ROWID reference: e.ROWID = :r writes ("E".rowid =
        // ORA_ROWID_NUM(id, ?1)). A bare ROWID needs the block to have a single source.
        const Expr& rowidSide = IsRowidRef(*e.args[0]) ? *e.args[0] : *e.args[1];
        const Expr& valueSide = IsRowidRef(*e.args[0]) ? *e.args[1] : *e.args[0];
        Source* s = nullptr;
        if (rowidSide.names.size() == 2) {
            for (Source& src : scope.sources)
                if (src.alias == rowidSide.names[0].text)
                    s = &src;
        } else if (scope.sources.size() == 1) {
            s = &scope.sources[0];
        }
        // When no table source is found, the comparison falls through to the general form below.
        if (s && s->kind == Source::Kind::Table) {
            out << "(" << (m_unqualifiedColumns ? std::string("rowid") : QuoteIdent(s->alias) + ".rowid")
                << " = ORA_ROWID_NUM(" << std::to_string(s->objectId) << ", ";
            GenExpr(valueSide, scope);
            out << "))";
            return OraType();
        }
    }
    // Both operands are generated first so both types are known before the output form is chosen.
    Writer left, right;
    Writer* saved = m_out;
    m_out = &left;
    const OraType a = GenExpr(*e.args[0], scope);
    m_out = &right;
    const OraType b = GenExpr(*e.args[1], scope);
    m_out = saved;
    // Only NUMBER with NUMBER stays native; anything else, including unknown, uses ORA_ADD or
    // ORA_SUB. Date minus date gives NUMBER, date plus or minus a number gives DATE, two unknown
    // operands give unknown, the rest give NUMBER.
    if (op == "+" || op == "-") {
        const bool numbers = a.IsNumber() && b.IsNumber();
        if (numbers) {
            out << "(";
            out.Append(left);
            out << " " << op << " ";
            out.Append(right);
            out << ")";
            return OraType::Number();
        }
        out << (op == "+" ? "ORA_ADD(" : "ORA_SUB(");
        out.Append(left);
        out << ", ";
        out.Append(right);
        out << ")";
        if (a.IsDateLike() && b.IsDateLike())
            return OraType::Number();
        if (a.IsDateLike() || b.IsDateLike())
            return OraType::Date();
        if (!a.Known() && !b.Known())
            return OraType();
        return OraType::Number();
    }
    // Division always goes through ORA_DIV and gives NUMBER.
    if (op == "/") {
        out << "ORA_DIV(";
        out.Append(left);
        out << ", ";
        out.Append(right);
        out << ")";
        return OraType::Number();
    }
    // Text compared with a date is read in the session's date format, as on the server.
    auto operand = [&](const Writer& w, const Expr& x, const OraType& other) {
        const bool convert = ReadsAsDate(x, other);
        if (convert)
            out << "ORA_CAST(";
        out.Append(w);
        if (convert)
            out << ", " << QuoteLiteral(TypeText(other)) << ")";
    };
    // Comparisons and other operators arrive here. With date_col > :d the bind is wrapped as
    // ORA_CAST(?1, type text of date_col); multiplication never converts and returns NUMBER, every
    // other operator an unknown type.
    out << "(";
    operand(left, *e.args[0], op == "*" ? OraType() : b);
    out << " " << op << " ";
    operand(right, *e.args[1], op == "*" ? OraType() : a);
    out << ")";
    return op == "*" ? OraType::Number() : OraType();
}

// The same literal-or-bind conversion as a comparison operand, for a single expression; BETWEEN
// uses it for its bounds.
void Translator::GenComparedTo(const Expr& e, Scope& scope, const OraType& other)
{
    const bool convert = ReadsAsDate(e, other);
    if (convert)
        *m_out << "ORA_CAST(";
    GenExpr(e, scope);
    if (convert)
        *m_out << ", " << QuoteLiteral(TypeText(other)) << ")";
}

// ---- DML ----

void Translator::StoreValue(const Expr& value, Scope& scope, const ColumnDef* column, const std::string& table)
{
    // The value is captured first so it can be wrapped. Without a column it is written as is.
    Writer part;
    Writer* saved = m_out;
    m_out = &part;
    GenExpr(value, scope);
    m_out = saved;
    if (!column) {
        m_out->Append(part);
        return;
    }
    // Values are converted and checked for the column as the server would.
    *m_out << "ORA_STORE(";
    // ORA_STORE receives the value, the column's type text and a quoted "OWNER"."TABLE"."COLUMN"
    // label.
    m_out->Append(part);
    *m_out << ", " << QuoteLiteral(TypeText(column->type)) << ", "
           << QuoteLiteral(table + ".\"" + column->name + "\"") << ")";
}

// Resolves the target (a view gives 1732, any other non-table 942) and builds a one-source scope
// named by the DML alias or the table name, so WHERE, SET values and nested subqueries resolve
// against it.
Translation Translator::Dml(const ast::Dml& d)
{
    Writer out;
    m_out = &out;
    Translation t;
    const ObjectInfo target = m_session.ResolveObject(d.target, d.target.front().pos);
    if (target.type == "VIEW")
        Fail(1732, std::string(), static_cast<long>(d.target.front().pos));
    if (target.type != "TABLE")
        Fail(942, std::string(), static_cast<long>(d.target.front().pos));
    t.targetId = target.id;
    const std::vector<ColumnDef> columns = m_session.ColumnsOf(target.id);
    // Label used in ORA_STORE arguments, built from owner and name as quoted text.
    const std::string quotedTable = "\"" + target.owner + "\".\"" + target.name + "\"";
    // An unknown column gives 904 naming it.
    auto findColumn = [&](const Name& n) -> const ColumnDef* {
        for (const ColumnDef& c : columns)
            if (c.name == n.text)
                return &c;
        Fail(904, "\"" + n.text + "\"", static_cast<long>(n.pos));
    };

    m_scopes.push_back(std::make_unique<Scope>());
    Scope& scope = *m_scopes.back();
    Source s;
    s.kind = Source::Kind::Table;
    s.objectId = target.id;
    s.alias = d.alias.text.empty() ? target.name : d.alias.text;
    s.path = d.target;
    for (const ColumnDef& c : columns)
        s.columns.push_back(ResultColumn{c.name, c.type, c.nullable});
    scope.sources.push_back(std::move(s));
    const std::string alias = QuoteIdent(scope.sources[0].alias);

    out.Mark(d.pos);
    if (d.kind == DmlKind::Insert) {
        out << "INSERT INTO " << QuoteIdent(target.storage) << " AS " << alias << " (";
        std::vector<const ColumnDef*> targets;
        // With no column list, every column in ColumnsOf order is a target.
        if (d.columns.empty()) {
            for (const ColumnDef& c : columns)
                targets.push_back(&c);
        } else {
            for (const Name& n : d.columns)
                targets.push_back(findColumn(n));
        }
        for (std::size_t i = 0; i < targets.size(); ++i)
            out << (i ? ", " : "") << QuoteIdent(targets[i]->name);
        out << ") ";
        if (!d.values.empty()) {
            // More values than columns gives 913, fewer gives 947.
            if (d.values.size() != targets.size())
                Fail(d.values.size() > targets.size() ? 913 : 947, std::string(), static_cast<long>(d.values[0]->pos));
            out << "VALUES (";
            for (std::size_t i = 0; i < d.values.size(); ++i) {
                if (i)
                    out << ", ";
                StoreValue(*d.values[i], scope, targets[i], quotedTable);
            }
            out << ")";
        } else {
            // The query goes to its own Writer so it can be wrapped once its column count and
            // names are known.
            Writer sub;
            m_out = &sub;
            std::vector<ResultColumn> cols = GenSelect(*d.query, nullptr);
            m_out = &out;
            // A count mismatch is an error only when the column list is exact; after a SELECT *
            // over NATURAL or USING joins the check is skipped.
            if (cols.size() != targets.size() && m_columnsExact)
                Fail(cols.size() > targets.size() ? 913 : 947, std::string(), static_cast<long>(d.query->pos));
            std::set<std::string> names;
            for (const ResultColumn& c : cols)
                names.insert(c.name);
            // The wrapper reads columns by name, so it is used only when names are distinct and
            // counts match; a query with two columns both headed ID is inserted without ORA_STORE
            // conversion.
            if (names.size() == cols.size() && cols.size() == targets.size()) {
                out << "SELECT ";
                for (std::size_t i = 0; i < cols.size(); ++i) {
                    out << (i ? ", " : "") << "ORA_STORE(" << QuoteIdent(cols[i].name) << ", "
                        << QuoteLiteral(TypeText(targets[i]->type)) << ", "
                        << QuoteLiteral(quotedTable + ".\"" + targets[i]->name + "\"") << ")";
                }
                out << " FROM (";
                out.Append(sub);
                out << ")";
            } else {
                out.Append(sub);
            }
        }
    } else if (d.kind == DmlKind::Update) {
        out << "UPDATE " << QuoteIdent(target.storage) << " AS " << alias << " SET ";
        for (std::size_t i = 0; i < d.set.size(); ++i) {
            const Assignment& a = d.set[i];
            if (i)
                out << ", ";
            // A single column goes through StoreValue; a multi-column assignment such as (a, b) =
            // (subquery) is written without ORA_STORE.
            if (a.columns.size() == 1) {
                const ColumnDef* c = findColumn(a.columns[0]);
                out << QuoteIdent(c->name) << " = ";
                StoreValue(*a.value, scope, c, quotedTable);
            } else {
                out << "(";
                for (std::size_t k = 0; k < a.columns.size(); ++k)
                    out << (k ? ", " : "") << QuoteIdent(findColumn(a.columns[k])->name);
                out << ") = ";
                GenExpr(*a.value, scope);
            }
        }
    } else {
        out << "DELETE FROM " << QuoteIdent(target.storage) << " AS " << alias;
    }
    if (d.where) {
        out << " WHERE ";
        GenExpr(*d.where, scope);
    }
    if (d.returning) {
        out << " RETURNING ";
        // RETURNING expressions are written unqualified; each becomes a result column named after
        // the INTO target at the same index.
        m_unqualifiedColumns = true;
        for (std::size_t i = 0; i < d.returning->exprs.size(); ++i) {
            if (i)
                out << ", ";
            ResultColumn rc;
            rc.type = GenExpr(*d.returning->exprs[i], scope);
            rc.name = d.returning->into[i];
            t.columns.push_back(rc);
        }
        m_unqualifiedColumns = false;
        t.returningInto = d.returning->into;
    }
    // Binds and counter keys are copied from the translator's state.
    t.sql = out.sql;
    t.positions = out.positions;
    t.binds = m_binds;
    t.counterKeys = m_counterKeys;
    m_out = nullptr;
    return t;
}

}  // namespace localdb
