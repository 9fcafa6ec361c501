/*
 * Implements EXPLAIN PLAN and the display behind DBMS_XPLAN. RunExplainPlan parses the clauses and
 * translates the inner statement. It reads SQLite's EXPLAIN QUERY PLAN rows of the translation
 * into a PlanNode tree, which PlanMapper turns into a tree of Steps. That tree is flattened into
 * numbered rows and inserted into the plan table. XplanDisplay reads those rows back through
 * FormatPlan and returns them as JSON lines. PlanMapper keeps one map of co-routine names across
 * its recursive calls, so a CO-ROUTINE or MATERIALIZE row must be met before the SCAN that names
 * it.
 */
#include "platform/localdb/ExplainPlan.h"
#include "platform/localdb/OraDate.h"
#include "platform/localdb/Session.h"
#include "platform/localdb/SqlError.h"
#include "platform/localdb/SqlParser.h"
#include "platform/localdb/SqliteUtil.h"
#include "platform/localdb/TranslatedTables.h"
#include "platform/localdb/Translator.h"
#include <algorithm>
#include <cstring>
#include <map>
#include <optional>

namespace localdb {

namespace {

// One step of an Oracle plan.
struct Step {
    // operation and options fill OPERATION and OPTIONS, and the other three fill the OBJECT_
    // columns. Flatten gives each child its own row, with this step as its parent.
    std::string operation, options, owner, name, objectType;
    std::vector<Step> children;
};

Step MakeStep(const std::string& operation, const std::string& options = std::string())
{
    Step s;
    s.operation = operation;
    s.options = options;
    return s;
}

Step Wrap(const std::string& operation, const std::string& options, Step child)
{
    Step s = MakeStep(operation, options);
    s.children.push_back(std::move(child));
    return s;
}

// A row of SQLite's EXPLAIN QUERY PLAN, in its tree.
struct PlanNode {
    // id and parent are the first two columns of EXPLAIN QUERY PLAN; parent 0 marks a top-level
    // row. children point into the vector built in RunExplainPlan, which must not grow once they
    // are taken.
    int id = 0;
    int parent = 0;
    std::string detail;
    std::vector<const PlanNode*> children;
};

// compare returns nonzero when s is shorter than the prefix, so a short string gives false.
bool StartsWith(const std::string& s, const char* prefix) { return s.compare(0, std::strlen(prefix), prefix) == 0; }

// Builds Oracle steps from SQLite's plan of the translated statement.
class PlanMapper {
public:
    // SQLite's plan names the aliases of the translation.
    PlanMapper(Session& s, const std::string& translated)
        : m_s(s), m_tables(TranslatedTables(s.GetCatalog(), translated))
    {
    }

    Step Level(const std::vector<const PlanNode*>& nodes)
    {
        std::optional<Step> current;
        std::vector<Step> filters;
        std::vector<std::string> sorts;
        // Joins are left-deep in the order SQLite lists the loops: tables A, B, C give NESTED
        // LOOPS(NESTED LOOPS(A, B), C).
        auto join = [&](Step next) {
            current = current ? Step{"NESTED LOOPS", "", "", "", "", {std::move(*current), std::move(next)}} : next;
        };
        for (const PlanNode* n : nodes) {
            const std::string& d = n->detail;
            if (StartsWith(d, "CO-ROUTINE ") || StartsWith(d, "MATERIALIZE ")) {
                // Keyed by the text after the first word. The node's children are not mapped here;
                // Access maps them when a SCAN of that name comes up.
                m_subqueries[d.substr(d.find(' ') + 1)] = n;
            } else if (StartsWith(d, "SCAN ") || StartsWith(d, "SEARCH ")) {
                join(Access(*n));
            } else if (StartsWith(d, "USE TEMP B-TREE FOR ")) {
                // A temp tree whose text names GROUP BY becomes SORT GROUP BY, one naming DISTINCT
                // becomes SORT UNIQUE, and any other becomes SORT ORDER BY.
                sorts.push_back(d.find("GROUP BY") != std::string::npos ? "GROUP BY"
                                : d.find("DISTINCT") != std::string::npos ? "UNIQUE"
                                                                           : "ORDER BY");
            } else if (d == "COMPOUND QUERY") {
                join(Compound(*n));
            } else if (d.find("SUBQUERY") != std::string::npos) {
                // Each subquery's plan becomes an extra child of a FILTER over the main step.
                filters.push_back(Level(n->children));
            } else if (!n->children.empty()) {
                join(Level(n->children));
            }
        }
        // A level without an access step, such as a query without FROM, becomes FAST DUAL.
        if (!current)
            current = MakeStep("FAST DUAL");
        if (!filters.empty()) {
            Step f = Wrap("FILTER", "", std::move(*current));
            for (Step& sub : filters)
                f.children.push_back(std::move(sub));
            current = std::move(f);
        }
        // Grouping first, the final order last, as the server stacks them.
        for (const char* order : {"GROUP BY", "UNIQUE", "ORDER BY"})
            if (std::find(sorts.begin(), sorts.end(), order) != sorts.end())
                current = Wrap("SORT", order, std::move(*current));
        // With both GROUP BY and ORDER BY trees the result is SORT ORDER BY over SORT GROUP BY
        // over the join or FILTER.
        return std::move(*current);
    }

private:
    // Each child of COMPOUND QUERY is one branch. The last EXCEPT or INTERSECT seen sets the
    // operator. A UNION USING a temp tree marks a distinct union, which is shown as SORT UNIQUE
    // over UNION-ALL only while the operator stays UNION-ALL.
    Step Compound(const PlanNode& n)
    {
        std::string op = "UNION-ALL";
        bool distinct = false;
        std::vector<Step> branches;
        for (const PlanNode* c : n.children) {
            if (StartsWith(c->detail, "EXCEPT"))
                op = "MINUS";
            else if (StartsWith(c->detail, "INTERSECT"))
                op = "INTERSECTION";
            else if (StartsWith(c->detail, "UNION USING"))
                distinct = true;
            branches.push_back(Level(c->children));
        }
        Step s = MakeStep(op);
        s.children = std::move(branches);
        return distinct && op == "UNION-ALL" ? Wrap("SORT", "UNIQUE", std::move(s)) : s;
    }

    struct IndexInfo {
        std::string owner, name;
        bool unique = false;
        std::size_t columns = 0;
    };

    IndexInfo Index(const std::string& storage, const std::optional<ObjectInfo>& table)
    {
        IndexInfo info;
        info.name = storage;
        // A catalog index is unique only when min(uniqueness) over its column rows is UNIQUE;
        // columns is the number of those rows.
        if (auto o = m_s.GetCatalog().FindByStorage(storage)) {
            info.owner = o->owner;
            info.name = o->name;
            SqliteStmt q(m_s.Db(), "SELECT min(uniqueness), count(*) FROM ldb_ind_columns WHERE index_id = ?1");
            q.Bind(1, o->id);
            if (q.Step()) {
                info.unique = q.Text(0) == "UNIQUE";
                info.columns = static_cast<std::size_t>(q.Int(1));
            }
            return info;
        }
        // An index SQLite made for a key: named as the key constraint is.
        std::vector<std::string> columns;
        SqliteStmt cols(m_s.Db(), "SELECT name FROM pragma_index_info(?1) ORDER BY seqno");
        cols.Bind(1, storage);
        while (cols.Step())
            columns.push_back(cols.Text(0));
        info.unique = true;
        info.columns = columns.size();
        if (table)
            for (const ConstraintInfo& c : m_s.GetCatalog().Constraints(table->id))
                if ((c.type == 'P' || c.type == 'U') && c.columns == columns) {
                    info.owner = c.owner;
                    info.name = c.name;
                }
        return info;
    }

    Step Access(const PlanNode& n)
    {
        // 7 and 5 are the lengths of "SEARCH " and "SCAN ". For "SEARCH t1 USING INDEX ix (a=?)"
        // the alias is t1 and rest is "USING INDEX ix (a=?)".
        const bool search = StartsWith(n.detail, "SEARCH ");
        std::string rest = n.detail.substr(search ? 7 : 5);
        const auto space = rest.find(' ');
        const std::string alias = rest.substr(0, space);
        rest = space == std::string::npos ? std::string() : rest.substr(space + 1);
        // SQLite's "SCAN CONSTANT ROW" reads no table.
        if (alias == "CONSTANT" && rest == "ROW")
            return MakeStep("FAST DUAL");
        auto sub = m_subqueries.find(alias);
        auto table = m_tables.find(alias);
        // A co-routine name, or an alias that is not a translated table, becomes a VIEW named by
        // the alias; only co-routines get child steps.
        if (sub != m_subqueries.end() || table == m_tables.end()) {
            Step v = MakeStep("VIEW");
            v.name = alias;
            if (sub != m_subqueries.end())
                v.children.push_back(Level(sub->second->children));
            return v;
        }
        const ObjectInfo& o = table->second;
        Step access = MakeStep("TABLE ACCESS", "FULL");
        access.owner = o.owner;
        access.name = o.name;
        access.objectType = "TABLE";
        // A rowid or integer-key lookup is shown as a table access alone, with no index step.
        if (StartsWith(rest, "USING INTEGER PRIMARY KEY") || StartsWith(rest, "USING ROWID")) {
            access.options = "BY USER ROWID";
            return access;
        }
        const bool covering = StartsWith(rest, "USING COVERING INDEX ");
        if (!covering && !StartsWith(rest, "USING INDEX "))
            return access;  // a plain scan, or an index SQLite builds for this statement only
        // 21 and 12 are the lengths of "USING COVERING INDEX " and "USING INDEX ". condition keeps
        // the parenthesised part, leading space included.
        rest = rest.substr(covering ? 21 : 12);
        const auto end = rest.find(" (");
        const std::string condition = end == std::string::npos ? std::string() : rest.substr(end);
        const IndexInfo idx = Index(rest.substr(0, end), o);
        Step index = MakeStep("INDEX", "FULL SCAN");
        if (search) {
            // Subtracting '<' and '>' keeps "<=" and ">=" out of the equality count: "(a=? AND
            // b=?)" gives 2. UNIQUE SCAN needs a unique index, at least one equality per index
            // column and no comparison at all; a SCAN row keeps FULL SCAN.
            const std::size_t equal = static_cast<std::size_t>(
                std::count(condition.begin(), condition.end(), '=') -
                std::count(condition.begin(), condition.end(), '<') - std::count(condition.begin(), condition.end(), '>'));
            index.options = idx.unique && idx.columns > 0 && equal >= idx.columns &&
                                    condition.find_first_of("<>") == std::string::npos
                                ? "UNIQUE SCAN"
                                : "RANGE SCAN";
        }
        index.owner = idx.owner;
        index.name = idx.name;
        index.objectType = idx.unique ? "INDEX (UNIQUE)" : "INDEX";
        // A covering index answers alone, without a table access above it.
        if (covering)
            return index;
        access.options = "BY INDEX ROWID";
        access.children.push_back(std::move(index));
        return access;
    }

    Session& m_s;
    std::map<std::string, ObjectInfo> m_tables;              // alias -> table
    std::map<std::string, const PlanNode*> m_subqueries;      // name -> its co-routine
};

// step points into the Step tree built in RunExplainPlan, which must outlive the rows.
struct PlanRow {
    const Step* step;
    int id, parent, depth, position;
};

// Numbers in preorder: id is the count of rows already written, so a parent precedes its children
// and a subtree precedes later siblings. position counts siblings from 1.
void Flatten(const Step& s, int parent, int depth, int position, std::vector<PlanRow>& out)
{
    const int id = static_cast<int>(out.size());
    out.push_back(PlanRow{&s, id, parent, depth, position});
    int n = 0;
    for (const Step& c : s.children)
        Flatten(c, id, depth + 1, ++n, out);
}

// The plan table of EXPLAIN PLAN INTO, or PLAN_TABLE as the session resolves it.
ObjectInfo PlanTable(Session& s, const ast::NameChain& chain, std::size_t pos)
{
    // A missing object (942) or a non-table becomes 2402 at the INTO position; other errors pass
    // through unchanged.
    try {
        const ObjectInfo o = s.ResolveObject(chain, pos);
        if (o.type != "TABLE")
            Fail(2402, std::string(), static_cast<long>(pos));
        return o;
    } catch (const SqlError& e) {
        if (e.Code() == 942)
            Fail(2402, std::string(), static_cast<long>(pos));
        throw;
    }
}

// Builds one INSERT over every column of the plan table, numbered ?1 to ?n. A column whose name is
// in neither map, or whose text is empty, is bound NULL. For columns (ID, OPERATION, COST), row 0
// binds 0, its operation and NULL. All rows share one TIMESTAMP.
void InsertPlan(Session& s, const ObjectInfo& table, const std::optional<std::string>& statementId,
                const std::vector<PlanRow>& rows)
{
    std::vector<std::string> names;
    for (const ColumnDef& c : s.ColumnsOf(table.id))
        names.push_back(c.name);
    const std::string now = StoredDate(Now());
    std::string sql = "INSERT INTO " + QuoteIdent(table.storage) + " (";
    std::string values;
    for (std::size_t i = 0; i < names.size(); ++i) {
        sql += (i ? ", " : "") + QuoteIdent(names[i]);
        values += (i ? ", ?" : "?") + std::to_string(i + 1);
    }
    SqliteStmt ins(s.Db(), sql + ") VALUES (" + values + ")");
    for (const PlanRow& r : rows) {
        ins.Reset();
        const Step& st = *r.step;
        const std::map<std::string, std::string> text = {
            {"TIMESTAMP", now},        {"OPERATION", st.operation},   {"OPTIONS", st.options},
            {"OBJECT_OWNER", st.owner}, {"OBJECT_NAME", st.name},       {"OBJECT_TYPE", st.objectType},
            {"OPTIMIZER", r.id == 0 ? "ALL_ROWS" : ""},
            {"STATEMENT_ID", statementId.value_or(std::string())}};
        const std::map<std::string, int> numbers = {
            {"ID", r.id}, {"PARENT_ID", r.parent}, {"DEPTH", r.depth}, {"POSITION", r.position}};
        for (std::size_t i = 0; i < names.size(); ++i) {
            const int index = static_cast<int>(i + 1);
            auto t = text.find(names[i]);
            auto n = numbers.find(names[i]);
            // The root row (id 0) gets NULL PARENT_ID and POSITION and is the only row with
            // OPTIMIZER set.
            if (t != text.end() && !t->second.empty())
                ins.Bind(index, t->second);
            else if (n != numbers.end() && !(n->first == "PARENT_ID" && r.id == 0) &&
                     !(n->first == "POSITION" && r.id == 0))
                ins.Bind(index, n->second);
            else
                ins.BindNull(index);
        }
        ins.Run();
    }
}

std::string Pad(const std::string& s, std::size_t width, bool right)
{
    // Text already at least width long is returned unchanged, never cut.
    if (s.size() >= width)
        return s;
    return right ? std::string(width - s.size(), ' ') + s : s + std::string(width - s.size(), ' ');
}

std::vector<std::string> FormatPlan(Session& s, const ObjectInfo& table, const std::optional<std::string>& wanted,
                                    const std::string& format)
{
    const std::string from = " FROM " + QuoteIdent(table.storage);
    std::optional<std::string> id = wanted;
    // Without a wanted id the plan is the newest root row, by TIMESTAMP and then by rowid. A NULL
    // statement id stays empty and is matched below with IS NULL.
    if (!id) {
        SqliteStmt last(s.Db(), "SELECT \"STATEMENT_ID\"" + from + " WHERE \"ID\" = 0 ORDER BY \"TIMESTAMP\" DESC, "
                                                                   "rowid DESC LIMIT 1");
        if (!last.Step())
            return {"Error: cannot fetch last explain plan from " + table.name};
        if (!last.IsNull(0))
            id = last.Text(0);
    }
    struct Line {
        int id, parent;
        std::string operation, name, rows, bytes, cost;
    };
    std::vector<Line> lines;
    SqliteStmt q(s.Db(), "SELECT \"ID\", \"PARENT_ID\", \"OPERATION\", \"OPTIONS\", \"OBJECT_NAME\", \"CARDINALITY\", "
                         "\"BYTES\", \"COST\"" + from + " WHERE \"STATEMENT_ID\" IS ?1 ORDER BY \"ID\"");
    if (id)
        q.Bind(1, *id);
    else
        q.BindNull(1);
    // Rows come in ID order and Flatten numbers parents first, so a parent's depth is known before
    // its children's.
    std::map<int, int> depth;
    while (q.Step()) {
        Line l;
        l.id = static_cast<int>(q.Int(0));
        l.parent = q.IsNull(1) ? -1 : static_cast<int>(q.Int(1));
        depth[l.id] = l.parent < 0 ? 0 : depth[l.parent] + 1;
        l.operation = std::string(static_cast<std::size_t>(depth[l.id]), ' ') + q.Text(2) +
                      (q.Text(3).empty() ? "" : " " + q.Text(3));
        l.name = q.Text(4);
        l.rows = q.Text(5);
        l.bytes = q.Text(6);
        l.cost = q.Text(7);
        lines.push_back(l);
    }
    if (lines.empty())
        return {"Error: cannot fetch plan for statement_id '" + id.value_or(std::string()) + "'"};
    const bool basic = format == "BASIC";
    // The minimum widths fit the header words "Operation" and "Name".
    std::size_t opWidth = 9, nameWidth = 4;
    // Xor-then-multiply hash over each line's indented operation and its name, so the same plan
    // shape gives the same value.
    std::uint32_t hash = 2166136261u;
    for (const Line& l : lines) {
        opWidth = std::max(opWidth, l.operation.size());
        nameWidth = std::max(nameWidth, l.name.size());
        for (char c : l.operation + "|" + l.name)
            hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    auto row = [&](const std::string& id, const std::string& op, const std::string& name, const std::string& rows,
                   const std::string& bytes, const std::string& cost) {
        // The id is right-aligned in 3 places. BASIC leaves out the Rows, Bytes and Cost columns.
        std::string r = "| " + Pad(id, 3, true) + " | " + Pad(op, opWidth, false) + " | " + Pad(name, nameWidth, false) +
                        " |";
        if (!basic)
            r += " " + Pad(rows, 5, true) + " | " + Pad(bytes, 5, true) + " | " + Pad(cost, 5, true) + " |";
        return r;
    };
    const std::string header = row("Id ", "Operation", "Name", "Rows ", "Bytes", "Cost ");
    const std::string rule(header.size(), '-');
    // Hash line, a blank line, then the header and the rows framed by dashed rules as wide as the
    // header.
    std::vector<std::string> out = {"Plan hash value: " + std::to_string(hash), "", rule, header, rule};
    for (const Line& l : lines)
        out.push_back(row(std::to_string(l.id), l.operation, l.name, l.rows, l.bytes, l.cost));
    out.push_back(rule);
    return out;
}

}  // namespace

void RunExplainPlan(Session& s, const std::vector<Token>& tokens, const std::string& sql)
{
    Parser p(tokens);
    p.ExpectWord("EXPLAIN");
    p.ExpectWord("PLAN");
    std::optional<std::string> statementId;
    if (p.AcceptWord("SET")) {
        p.ExpectWord("STATEMENT_ID");
        p.ExpectOp("=");
        // STATEMENT_ID must be a string literal; an empty one is stored as NULL.
        if (p.Peek().kind != TokenKind::String)
            p.Error(1780);
        statementId = p.Next().text;
        if (statementId->empty())
            statementId.reset();
    }
    // Without INTO the table is PLAN_TABLE, and its errors point at the token after the SET
    // clause.
    ast::NameChain into{ast::Name{"PLAN_TABLE", false, p.Peek().pos}};
    const std::size_t intoPos = p.Peek().pos;
    if (p.AcceptWord("INTO"))
        into = p.ParseNameChain();
    p.ExpectWord("FOR");
    const std::size_t forPos = p.Peek().pos;
    // The inner statement is cut from the raw text and tokenized again, so its error positions
    // start at 0; they are shifted back by forPos below.
    const std::string inner = sql.substr(forPos);

    Translation t;
    dbdriver::StatementType kind = dbdriver::StatementType::Select;
    try {
        const std::vector<Token> innerTokens = Tokenize(inner);
        Parser ip(innerTokens);
        Translator translator(s);
        translator.SetSourceText(&inner);
        const Token& first = ip.Peek();
        if (first.IsWord("SELECT") || first.IsWord("WITH") || first.IsOp("(")) {
            const ast::SelectPtr q = ip.ParseQuery();
            ip.ExpectEnd();
            t = translator.Query(*q);
        } else if (first.IsWord("INSERT") || first.IsWord("UPDATE") || first.IsWord("DELETE")) {
            const std::unique_ptr<ast::Dml> d = ip.ParseDml();
            ip.ExpectEnd();
            t = translator.Dml(*d);
            kind = first.IsWord("INSERT") ? dbdriver::StatementType::Insert
                   : first.IsWord("UPDATE") ? dbdriver::StatementType::Update
                                            : dbdriver::StatementType::Delete;
        } else {
            Unsupported("EXPLAIN PLAN of " + first.text, static_cast<long>(first.pos));
        }
    } catch (SqlError& e) {
        if (e.Pos() >= 0)
            e.SetPos(e.Pos() + static_cast<long>(forPos));
        throw;
    }
    for (int key : t.counterKeys)
        s.DropCounter(key);
    // The plan table is resolved after translation, so errors in the explained statement are
    // reported first.
    const ObjectInfo table = PlanTable(s, into, intoPos);

    std::vector<PlanNode> nodes;
    {
        // Columns 0, 1 and 3 are the row id, its parent id and the detail text.
        SqliteStmt plan(s.Db(), "EXPLAIN QUERY PLAN " + t.sql);
        while (plan.Step())
            nodes.push_back(PlanNode{static_cast<int>(plan.Int(0)), static_cast<int>(plan.Int(1)), plan.Text(3), {}});
    }
    std::vector<const PlanNode*> top;
    // The vector is complete before pointers into it are taken. A parent id of 0, or one not
    // found, makes a top-level node.
    for (PlanNode& n : nodes) {
        auto parent = std::find_if(nodes.begin(), nodes.end(), [&](const PlanNode& x) { return x.id == n.parent; });
        if (parent == nodes.end() || n.parent == 0)
            top.push_back(&n);
        else
            parent->children.push_back(&n);
    }
    PlanMapper mapper(s, t.sql);
    Step root;
    switch (kind) {
    case dbdriver::StatementType::Insert:
        root = MakeStep("INSERT STATEMENT");
        if (!top.empty())
            root.children.push_back(mapper.Level(top));
        break;
    case dbdriver::StatementType::Update:
    case dbdriver::StatementType::Delete: {
        root = MakeStep(kind == dbdriver::StatementType::Update ? "UPDATE STATEMENT" : "DELETE STATEMENT");
        Step change = MakeStep(kind == dbdriver::StatementType::Update ? "UPDATE" : "DELETE");
        // The UPDATE or DELETE step names its target table only when the catalog finds t.targetId.
        if (auto target = s.GetCatalog().FindById(t.targetId)) {
            change.owner = target->owner;
            change.name = target->name;
        }
        // An empty top level still gives a child here (FAST DUAL); INSERT adds one only when
        // SQLite returned plan rows.
        change.children.push_back(mapper.Level(top));
        root.children.push_back(std::move(change));
        break;
    }
    default:
        root = MakeStep("SELECT STATEMENT");
        root.children.push_back(mapper.Level(top));
    }
    std::vector<PlanRow> rows;
    Flatten(root, -1, 0, 0, rows);

    // Only a transaction opened by this call is rolled back on failure. On success it stays open,
    // like any other insert in the session.
    const bool started = !s.InTransaction();
    s.BeginWrite();
    try {
        InsertPlan(s, table, statementId, rows);
    } catch (...) {
        if (started)
            s.Rollback();
        throw;
    }
}

void XplanDisplay(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    Session& s = *static_cast<Session*>(sqlite3_user_data(ctx));
    auto text = [&](int i) -> std::optional<std::string> {
        if (i >= argc || sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return std::nullopt;
        return std::string(reinterpret_cast<const char*>(sqlite3_value_text(argv[i])));
    };
    try {
        // The table name is read as a name, never pasted into SQL.
        const std::vector<Token> tokens = Tokenize(text(0).value_or("PLAN_TABLE"));
        Parser p(tokens);
        const ast::NameChain chain = p.ParseNameChain();
        // Anything after the name fails with 903.
        if (!p.AtEnd())
            Fail(903);
        const ObjectInfo table = s.ResolveObject(chain, 0);
        if (table.type != "TABLE")
            Fail(942);
        const std::optional<std::string> id = text(1);
        const std::string format = AsciiUpper(text(2).value_or("TYPICAL"));
        std::string json = "[";
        // An empty statement id counts as none and selects the newest plan.
        for (const std::string& line : FormatPlan(s, table, id && !id->empty() ? id : std::nullopt, format))
            json += (json.size() > 1 ? "," : "") + JsonString(line);
        json += "]";
        // SQLITE_TRANSIENT makes SQLite copy the text, since json is local.
        sqlite3_result_text(ctx, json.c_str(), static_cast<int>(json.size()), SQLITE_TRANSIENT);
    } catch (const SqlError& e) {
        sqlite3_result_error(ctx, e.Message().c_str(), -1);
    }
}

}  // namespace localdb
