#include "platform/localdb/Ddl.h"
#include "platform/localdb/Catalog.h"
#include "platform/localdb/OraDate.h"
#include "platform/localdb/PasswordHash.h"
#include "platform/localdb/SchemaObjects.h"
#include "platform/localdb/Session.h"
#include "platform/localdb/SqlError.h"
#include "platform/localdb/SqlParser.h"
#include "platform/localdb/SqliteUtil.h"
#include "platform/localdb/StatementRunner.h"
#include "platform/localdb/Translator.h"
#include <algorithm>
#include <climits>
#include <set>

namespace localdb {

namespace {

using ast::Name;
using ast::NameChain;

// Working definition of one table: its columns in order and its constraints. It is built while
// parsing CREATE TABLE, or loaded from the catalog for ALTER TABLE, and is then turned into SQLite
// DDL by TableSql or Rebuild.
struct TableDef {
    std::vector<ColumnDef> columns;
    std::vector<ConstraintInfo> constraints;
};

// The exact condition text stored for a NOT NULL constraint. For column ENAME it is "ENAME" IS NOT
// NULL, with the name in double quotes. IsNotNullConstraint and the column-rename code compare
// against this string, so any change to the format must be made here only.
std::string NotNullCondition(const std::string& column) { return "\"" + column + "\" IS NOT NULL"; }

bool IsNotNullConstraint(const ConstraintInfo& c)
{
    // CHECK constraints parsed in this file carry no column list. Only the generated NOT NULL
    // constraints have exactly one column together with the generated condition, so a hand-written
    // CHECK never matches here even when its text is identical.
    return c.type == 'C' && c.columns.size() == 1 && c.searchCondition == NotNullCondition(c.columns[0]);
}

// Executes one parsed DDL statement. It holds the session, that session's catalog, a Parser over
// the statement's tokens and a reference to the SQL text. m_sql is only referenced, so the caller
// must keep the text alive while Run executes; Text and PasswordText slice it by token positions.
class DdlRunner {
public:
    DdlRunner(Session& s, const std::vector<Token>& tokens, const std::string& sql)
        : m_s(s), m_c(s.GetCatalog()), m_p(tokens), m_sql(sql)
    {
    }

    void Run();

private:
    // names
    void CheckLength(const Name& n) const
    {
        // Names longer than 30 characters fail with 972, reported at the name's position.
        if (n.text.size() > 30)
            Fail(972, std::string(), static_cast<long>(n.pos));
    }
    // Resolves a one- or two-part name to an (owner, name) pair. Three or more parts fail with
    // 903. An unqualified name takes the session's current schema. Writing to another owner needs
    // DBA rights (1031); the test compares with the login user, not with the current schema. When
    // creating under an explicit owner, that owner must exist as a user (1918). Example: session
    // user SCOTT writes HR.T, and SCOTT is not a DBA, so the call fails with 1031.
    std::pair<std::string, std::string> Target(const NameChain& chain, bool creating)
    {
        if (chain.size() > 2)
            Fail(903, std::string(), static_cast<long>(chain.front().pos));
        for (const Name& n : chain)
            CheckLength(n);
        // A two-part name supplies its own owner; a one-part name falls back to the session's
        // current schema.
        const std::string owner = chain.size() == 2 ? chain[0].text : m_s.Schema();
        if (owner != m_s.User() && !m_s.IsDba())
            Fail(1031, std::string(), static_cast<long>(chain.front().pos));
        if (creating && chain.size() == 2 && !m_c.FindUser(owner))
            Fail(1918, owner, static_cast<long>(chain.front().pos));
        return {owner, chain.back().text};
    }
    // Fails with 955 when any object already holds the name in the given namespace. Indexes are
    // looked up in namespace 4; tables, views and sequences are checked in namespace 1.
    void RequireFree(const std::string& owner, const std::string& name, int nameSpace, std::size_t pos)
    {
        if (m_c.Find(owner, name, nameSpace))
            Fail(955, std::string(), static_cast<long>(pos));
    }
    // Looks up an existing object of the wanted type. "ANY" accepts every type, INDEX searches
    // namespace 4 and all other types search namespace 1. Going through Target applies the same
    // part-count, length and privilege checks as creation. The error depends on the wanted type:
    // 942 for TABLE or VIEW, 2289 for SEQUENCE, 1418 for INDEX, and otherwise 4043 naming
    // owner.name.
    ObjectInfo Existing(const NameChain& chain, const char* type)
    {
        const auto [owner, name] = Target(chain, false);
        auto o = m_c.Find(owner, name, std::string(type) == "INDEX" ? 4 : 1);
        if (!o || (std::string(type) != "ANY" && o->type != type)) {
            if (std::string(type) == "TABLE" || std::string(type) == "VIEW")
                Fail(942, std::string(), static_cast<long>(chain.front().pos));
            if (std::string(type) == "SEQUENCE")
                Fail(2289, std::string(), static_cast<long>(chain.front().pos));
            if (std::string(type) == "INDEX")
                Fail(1418, std::string(), static_cast<long>(chain.front().pos));
            Fail(4043, owner + "." + name, static_cast<long>(chain.front().pos));
        }
        return *o;
    }
    // The source text of an expression exactly as written, spacing and case included. DEFAULT and
    // CHECK texts are stored this way and are parsed again later by TableSql.
    std::string Text(const ast::Expr& e) const { return m_sql.substr(e.pos, e.end - e.pos); }
    // A password as written: an unquoted one keeps its case too.
    std::string PasswordText(const Token& t) const
    {
        // For any token that is not an identifier, the token's own text is used.
        return t.kind == TokenKind::Ident ? m_sql.substr(t.pos, t.len) : t.text;
    }

    // statements
    void CreateTable(const std::pair<std::string, std::string>& name, std::size_t pos);
    void CreateIndex(bool unique);
    void CreateView(bool replace);
    void CreateSequence();
    void CreateSynonym(bool replace, bool isPublic);
    void CreateUser();
    void Drop();
    void AlterTable();
    void AlterUser();
    void AlterSequence();
    void Truncate();
    void Rename();
    void Comment();

    // pieces
    ColumnDef ParseColumn(TableDef& def, const std::string& owner, bool alter);
    bool ParseOutOfLine(TableDef& def, const std::string& owner);
    void ParseReferences(ConstraintInfo& c, const std::string& owner);
    void ParseConstraintState();
    void SkipPhysical();
    void SkipParens();
    void ParseSequenceOptions(SequenceDef& d, bool create, std::string& start);
    void FinishConstraint(ConstraintInfo& c, const std::string& owner, TableDef& def);

    // SQLite side
    std::string TableSql(const std::string& storage, const std::vector<ColumnDef>& columns,
                         const std::vector<ConstraintInfo>& constraints);
    void StoreConstraints(const ObjectInfo& table, const std::vector<ConstraintInfo>& constraints);
    void Rebuild(const ObjectInfo& table, const TableDef& def, const std::map<std::string, std::string>& from);
    void CreateIndexes(std::int64_t tableId);
    void DropTable(const ObjectInfo& table, bool cascade);
    void DropObject(const ObjectInfo& o);
    void CheckForeignKeys(const std::string& storage);

    Session& m_s;
    Catalog& m_c;
    Parser m_p;
    const std::string& m_sql;
};

// ---- helpers ----

void DdlRunner::SkipParens()
{
    // Consumes one balanced parenthesised group by counting depth. Nested groups such as (A (B) C)
    // are swallowed whole. Reaching the end of the tokens while still inside the group fails with
    // 907.
    m_p.ExpectOp("(");
    int depth = 1;
    while (depth > 0) {
        if (m_p.AtEnd())
            m_p.Error(907);
        const Token& t = m_p.Next();
        if (t.IsOp("("))
            ++depth;
        else if (t.IsOp(")"))
            --depth;
    }
}

// Reads and discards physical and storage clauses up to the end of the statement or a ';', so they
// have no effect on the SQLite table. A token that is not an identifier fails with 922. Any word
// not handled below is reported as Unsupported rather than skipped, so a new clause must be added
// here before it will be accepted.
void DdlRunner::SkipPhysical()
{
    // Words that may be followed by a number. The number is optional, so a bare PCTFREE is also
    // accepted.
    static const std::set<std::string> withNumber = {"PCTFREE", "PCTUSED", "INITRANS", "MAXTRANS", "FREELISTS",
                                                     "FREELIST", "PCTTHRESHOLD", "PCTVERSION", "RETENTION"};
    // Words that stand alone and take no argument.
    static const std::set<std::string> flags = {
        "LOGGING", "NOLOGGING", "NOCOMPRESS", "CACHE", "NOCACHE", "NOPARALLEL", "MONITORING", "NOMONITORING",
        "REVERSE", "NOSORT", "VISIBLE", "INVISIBLE", "ONLINE", "ROWDEPENDENCIES", "NOROWDEPENDENCIES", "NOREVERSE",
        "COMPUTE", "STATISTICS", "CHUNK"};
    while (!m_p.AtEnd() && !m_p.Peek().IsOp(";")) {
        const Token& t = m_p.Peek();
        if (t.kind != TokenKind::Ident)
            m_p.Error(922);
        const std::string w = t.text;
        if (w == "TABLESPACE") {
            m_p.Next();
            m_p.ParseName();
        } else if (withNumber.count(w)) {
            m_p.Next();
            if (m_p.Peek().kind == TokenKind::Number)
                m_p.Next();
        } else if (w == "STORAGE") {
            m_p.Next();
            SkipParens();
        } else if (w == "PARALLEL" || w == "COMPRESS") {
            m_p.Next();
            if (m_p.Peek().kind == TokenKind::Number)
                m_p.Next();
            else if (m_p.Peek().IsOp("("))
                SkipParens();
            else if (w == "COMPRESS" && m_p.AcceptWord("FOR"))
                m_p.Next();
        } else if (flags.count(w)) {
            m_p.Next();
        } else if (w == "ORGANIZATION") {
            m_p.Next();
            // Only ORGANIZATION HEAP is accepted; any other organization is reported as
            // Unsupported with the word that follows.
            if (!m_p.AcceptWord("HEAP"))
                Unsupported("ORGANIZATION " + m_p.Peek().text, static_cast<long>(m_p.Peek().pos));
        } else if (w == "SEGMENT") {
            // SEGMENT CREATION is followed by one more word, which is consumed without being
            // checked.
            m_p.Next();
            m_p.ExpectWord("CREATION");
            m_p.Next();
        } else if ((w == "ENABLE" || w == "DISABLE") && m_p.PeekWord("ROW", 1)) {
            m_p.Next();
            m_p.Next();
            m_p.ExpectWord("MOVEMENT");
        } else if (w == "LOB") {
            // LOB (columns) STORE AS [segment] [BASICFILE|SECUREFILE] [(parameters)]. A segment
            // name is read only when the next token is a name, is not '(' and is not one of the
            // two file words.
            m_p.Next();
            SkipParens();
            m_p.ExpectWord("STORE");
            m_p.ExpectWord("AS");
            if (m_p.Peek().IsName() && !m_p.Peek().IsOp("("))
                if (!(m_p.PeekWord("BASICFILE") || m_p.PeekWord("SECUREFILE")))
                    m_p.ParseName();
            m_p.AcceptWord("BASICFILE");
            m_p.AcceptWord("SECUREFILE");
            if (m_p.Peek().IsOp("("))
                SkipParens();
        } else if (w == "USING" && m_p.PeekWord("INDEX", 1)) {
            // USING INDEX alone consumes both words and nothing after them.
            m_p.Next();
            m_p.Next();
        } else {
            Unsupported("the clause " + w, static_cast<long>(t.pos));
        }
    }
}

// Skips constraint-state words after a key or check, looping until none of them remains. The
// states that keep a constraint enabled and immediate are accepted. DISABLE, DEFERRABLE and
// EXCEPTIONS are reported as Unsupported. NOT DEFERRABLE and INITIALLY IMMEDIATE are taken as
// pairs before the single-word test at the Unsupported check, so NOT DEFERRABLE never reaches it.
void DdlRunner::ParseConstraintState()
{
    for (;;) {
        if (m_p.AcceptWord("ENABLE") || m_p.AcceptWord("VALIDATE") || m_p.AcceptWord("NOVALIDATE") ||
            m_p.AcceptWord("RELY") || m_p.AcceptWord("NORELY"))
            continue;
        if (m_p.PeekWord("INITIALLY") && m_p.PeekWord("IMMEDIATE", 1)) {
            m_p.Next();
            m_p.Next();
            continue;
        }
        if (m_p.PeekWord("NOT") && m_p.PeekWord("DEFERRABLE", 1)) {
            m_p.Next();
            m_p.Next();
            continue;
        }
        if (m_p.PeekWord("DISABLE") || m_p.PeekWord("DEFERRABLE") || m_p.PeekWord("EXCEPTIONS"))
            Unsupported(m_p.Peek().text + " constraints", static_cast<long>(m_p.Peek().pos));
        // USING INDEX with storage options is accepted and has no effect. An inline (CREATE INDEX
        // ...) is reported as Unsupported.
        if (m_p.PeekWord("USING") && m_p.PeekWord("INDEX", 1)) {
            m_p.Next();
            m_p.Next();
            if (m_p.Peek().IsOp("("))
                Unsupported("USING INDEX (CREATE INDEX ...)", static_cast<long>(m_p.Peek().pos));
            // Storage of the key's index: accepted, no effect.
            while (m_p.PeekWord("TABLESPACE") || m_p.PeekWord("PCTFREE") || m_p.PeekWord("INITRANS") ||
                   m_p.PeekWord("MAXTRANS") || m_p.PeekWord("STORAGE") || m_p.PeekWord("LOGGING") ||
                   m_p.PeekWord("NOLOGGING") || m_p.PeekWord("COMPUTE")) {
                const std::string w = m_p.Next().text;
                if (w == "TABLESPACE")
                    m_p.ParseName();
                else if (w == "STORAGE")
                    SkipParens();
                else if (w == "COMPUTE")
                    m_p.ExpectWord("STATISTICS");
                else if (w != "LOGGING" && w != "NOLOGGING" && m_p.Peek().kind == TokenKind::Number)
                    m_p.Next();
            }
            continue;
        }
        return;
    }
}

// Parses REFERENCES [owner.]table [(columns)] [ON DELETE CASCADE | ON DELETE SET NULL] into c. An
// unqualified parent resolves under the child table's owner, not the session schema. The parent
// must be an accessible TABLE, otherwise the call fails with 942. The constraint records the
// referenced key's owner and name rather than the table; TableSql later reads the parent's storage
// table and key columns from that key.
void DdlRunner::ParseReferences(ConstraintInfo& c, const std::string& owner)
{
    m_p.ExpectWord("REFERENCES");
    const std::size_t pos = m_p.Peek().pos;
    const NameChain chain = m_p.ParseNameChain();
    // The parent's owner comes from a two-part name, or else from the child table's owner.
    const std::string refOwner = chain.size() == 2 ? chain[0].text : owner;
    auto parent = m_c.Find(refOwner, chain.back().text);
    if (!parent || parent->type != "TABLE" || !m_s.CanAccess(parent->owner))
        Fail(942, std::string(), static_cast<long>(pos));
    std::vector<std::string> refColumns;
    if (m_p.AcceptOp("(")) {
        do
            refColumns.push_back(m_p.ParseName().text);
        while (m_p.AcceptOp(","));
        m_p.ExpectOp(")");
    }
    // The referenced key: the primary key, or the unique key over the named columns.
    const ConstraintInfo* key = nullptr;
    const std::vector<ConstraintInfo> parentKeys = m_c.Constraints(parent->id);
    for (const ConstraintInfo& k : parentKeys) {
        // Without a column list only the primary key matches. With a list, a primary or unique key
        // matches only if its columns are equal in the same order: REFERENCES DEPT(DEPTNO, LOC)
        // does not match a key on (LOC, DEPTNO). FinishConstraint refuses two keys over the same
        // columns, so at most one key can match.
        if (refColumns.empty() ? k.type == 'P' : ((k.type == 'P' || k.type == 'U') && k.columns == refColumns))
            key = &k;
    }
    if (!key)
        Fail(refColumns.empty() ? 2268 : 2270, std::string(), static_cast<long>(pos));
    c.type = 'R';
    c.rOwner = key->owner;
    c.rName = key->name;
    // The delete rule defaults to NO ACTION. After ON, only DELETE CASCADE or DELETE SET NULL are
    // parsed.
    c.deleteRule = "NO ACTION";
    if (m_p.AcceptWord("ON")) {
        m_p.ExpectWord("DELETE");
        if (m_p.AcceptWord("CASCADE")) {
            c.deleteRule = "CASCADE";
        } else {
            m_p.ExpectWord("SET");
            m_p.ExpectWord("NULL");
            c.deleteRule = "SET NULL";
        }
    }
}

// Finishes a parsed constraint and adds it to def. It sets the owner and generates a name when
// none was given. It then rejects a name already used in the owner's catalog or within def (2264),
// a second primary key (2260), and a primary or unique key whose column list equals another key's
// (2261). During ALTER TABLE, def already holds the table's existing constraints, so new ones are
// checked against them too.
void DdlRunner::FinishConstraint(ConstraintInfo& c, const std::string& owner, TableDef& def)
{
    c.owner = owner;
    if (c.name.empty()) {
        c.name = m_c.NewConstraintName();
        c.generatedName = true;
    } else if (m_c.FindConstraint(owner, c.name)) {
        Fail(2264);
    }
    for (const ConstraintInfo& other : def.constraints) {
        if (other.name == c.name)
            Fail(2264);
        if (c.type == 'P' && other.type == 'P')
            Fail(2260);
        if ((c.type == 'P' || c.type == 'U') && (other.type == 'P' || other.type == 'U') && other.columns == c.columns)
            Fail(2261);
    }
    // Primary-key columns become NOT NULL in def. ParseColumn appends its column to def before
    // finishing the inline constraints, so an inline PRIMARY KEY also reaches its own column.
    if (c.type == 'P')
        for (ColumnDef& col : def.columns)
            if (std::find(c.columns.begin(), c.columns.end(), col.name) != c.columns.end())
                col.nullable = false;
    def.constraints.push_back(c);
}

// Parses a column definition: the name, the type, then DEFAULT clauses and inline constraints in
// any order. A duplicate column fails with 1430 under ALTER and 957 under CREATE. A bare NULL is
// accepted and ignored. CONSTRAINT name followed by NULL, or by nothing that starts a constraint,
// fails with 905. The returned copy does not show nullability set by an inline PRIMARY KEY; only
// def.columns holds that.
ColumnDef DdlRunner::ParseColumn(TableDef& def, const std::string& owner, bool alter)
{
    ColumnDef col;
    const Name name = m_p.ParseName();
    CheckLength(name);
    col.name = name.text;
    for (const ColumnDef& other : def.columns)
        if (other.name == col.name)
            Fail(alter ? 1430 : 957, std::string(), static_cast<long>(name.pos));
    col.type = m_p.ParseType();
    // Inline constraints are held back until the column is in def, so FinishConstraint can find
    // the column and mark primary-key columns as not nullable.
    std::vector<ConstraintInfo> inline_;
    for (;;) {
        if (m_p.AcceptWord("DEFAULT")) {
            const ast::ExprPtr e = m_p.ParseExpr();
            col.defaultText = Text(*e);
            continue;
        }
        ConstraintInfo c;
        if (m_p.AcceptWord("CONSTRAINT")) {
            const Name cn = m_p.ParseName();
            CheckLength(cn);
            c.name = cn.text;
        }
        // NOT NULL becomes a check constraint on this column, named or generated, with the
        // standard condition text; the column is also marked as not nullable.
        if (m_p.PeekWord("NOT") && m_p.PeekWord("NULL", 1)) {
            m_p.Next();
            m_p.Next();
            col.nullable = false;
            c.type = 'C';
            c.columns = {col.name};
            c.searchCondition = NotNullCondition(col.name);
        } else if (m_p.AcceptWord("NULL")) {
            if (!c.name.empty())
                m_p.Error(905);
            continue;
        } else if (m_p.PeekWord("PRIMARY")) {
            m_p.Next();
            m_p.ExpectWord("KEY");
            c.type = 'P';
            c.columns = {col.name};
        } else if (m_p.AcceptWord("UNIQUE")) {
            c.type = 'U';
            c.columns = {col.name};
        } else if (m_p.AcceptWord("CHECK")) {
            m_p.ExpectOp("(");
            const ast::ExprPtr e = m_p.ParseExpr();
            m_p.ExpectOp(")");
            c.type = 'C';
            // An inline CHECK stores its condition text and no column list, even though it follows
            // a single column.
            c.searchCondition = Text(*e);
        } else if (m_p.PeekWord("REFERENCES")) {
            c.columns = {col.name};
            ParseReferences(c, owner);
        } else {
            if (!c.name.empty())
                m_p.Error(905);
            break;
        }
        // Constraint states are accepted after every inline constraint, but not after DEFAULT or
        // NULL.
        ParseConstraintState();
        inline_.push_back(c);
    }
    def.columns.push_back(col);
    for (ConstraintInfo& c : inline_)
        FinishConstraint(c, owner, def);
    return col;
}

// Tries to parse a table-level constraint. The position is saved before an optional CONSTRAINT
// name. If no PRIMARY KEY, UNIQUE (, CHECK or FOREIGN KEY follows, the parser rewinds to the saved
// position and the method returns false so the caller parses a column instead. Example: CONSTRAINT
// PK PRIMARY KEY (ID) returns true, while ID NUMBER returns false with nothing consumed.
bool DdlRunner::ParseOutOfLine(TableDef& def, const std::string& owner)
{
    ConstraintInfo c;
    const std::size_t save = m_p.Position();
    if (m_p.AcceptWord("CONSTRAINT")) {
        const Name cn = m_p.ParseName();
        CheckLength(cn);
        c.name = cn.text;
    }
    // Each listed column must already be in def.columns, otherwise the call fails with 904. In
    // CREATE TABLE a table constraint must therefore come after the columns it names. Under ALTER
    // TABLE ADD, def also holds the existing columns.
    auto columnList = [&]() {
        m_p.ExpectOp("(");
        do {
            const Name n = m_p.ParseName();
            if (std::none_of(def.columns.begin(), def.columns.end(),
                             [&](const ColumnDef& col) { return col.name == n.text; }))
                Fail(904, "\"" + n.text + "\"", static_cast<long>(n.pos));
            c.columns.push_back(n.text);
        } while (m_p.AcceptOp(","));
        m_p.ExpectOp(")");
    };
    if (m_p.PeekWord("PRIMARY") && m_p.PeekWord("KEY", 1)) {
        m_p.Next();
        m_p.Next();
        c.type = 'P';
        columnList();
    } else if (m_p.PeekWord("UNIQUE") && m_p.Peek(1).IsOp("(")) {
        m_p.Next();
        c.type = 'U';
        columnList();
    } else if (m_p.PeekWord("CHECK")) {
        m_p.Next();
        m_p.ExpectOp("(");
        const ast::ExprPtr e = m_p.ParseExpr();
        m_p.ExpectOp(")");
        c.type = 'C';
        c.searchCondition = Text(*e);
    } else if (m_p.PeekWord("FOREIGN") && m_p.PeekWord("KEY", 1)) {
        m_p.Next();
        m_p.Next();
        columnList();
        // ParseReferences sets the constraint type to 'R' after the child columns have been read.
        ParseReferences(c, owner);
    } else {
        m_p.Rewind(save);
        return false;
    }
    ParseConstraintState();
    FinishConstraint(c, owner, def);
    return true;
}

// ---- SQLite tables ----

std::string DdlRunner::TableSql(const std::string& storage, const std::vector<ColumnDef>& columns,
                                const std::vector<ConstraintInfo>& constraints)
{
    // Builds the SQLite CREATE TABLE statement for a storage name. DEFAULT and CHECK texts are
    // tokenized again, parsed as Oracle expressions and translated with this column list in scope;
    // leftover tokens fail with 933. NOT NULL check constraints are left out because the column
    // carries NOT NULL itself. Example: column ID NUMBER NOT NULL with key PK(ID) gives CREATE
    // TABLE "s" ("ID" <decl> NOT NULL, CONSTRAINT "PK" PRIMARY KEY ("ID")).
    Translator translator(m_s);
    auto translate = [&](const std::string& oracleText) {
        const std::vector<Token> tokens = Tokenize(oracleText);
        Parser p(tokens);
        const ast::ExprPtr e = p.ParseExpr();
        if (!p.AtEnd())
            p.Error(933);
        return translator.TableExpression(*e, &columns, false);
    };
    std::string sql = "CREATE TABLE " + QuoteIdent(storage) + " (";
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const ColumnDef& c = columns[i];
        sql += (i ? ", " : "") + QuoteIdent(c.name) + " " + SqliteDeclaration(c.type);
        if (!c.defaultText.empty())
            sql += " DEFAULT (" + translate(c.defaultText) + ")";
        if (!c.nullable)
            sql += " NOT NULL";
    }
    for (const ConstraintInfo& c : constraints) {
        if (IsNotNullConstraint(c))
            continue;
        std::string cols;
        for (std::size_t i = 0; i < c.columns.size(); ++i)
            cols += (i ? ", " : "") + QuoteIdent(c.columns[i]);
        sql += ", CONSTRAINT " + QuoteIdent(c.name) + " ";
        if (c.type == 'P') {
            sql += "PRIMARY KEY (" + cols + ")";
        } else if (c.type == 'U') {
            sql += "UNIQUE (" + cols + ")";
        } else if (c.type == 'C') {
            sql += "CHECK (" + translate(c.searchCondition) + ")";
        } else if (c.type == 'R') {
            // A foreign key is rebuilt from its referenced key: the key gives the parent table,
            // through tableId, and the parent's column order. If either is missing, the call fails
            // with 2270.
            auto key = m_c.FindConstraint(c.rOwner, c.rName);
            auto parent = key ? m_c.FindById(key->tableId) : std::nullopt;
            if (!key || !parent)
                Fail(2270);
            std::string refCols;
            for (std::size_t i = 0; i < key->columns.size(); ++i)
                refCols += (i ? ", " : "") + QuoteIdent(key->columns[i]);
            sql += "FOREIGN KEY (" + cols + ") REFERENCES " + QuoteIdent(parent->storage) + " (" + refCols + ")";
            if (c.deleteRule == "CASCADE")
                sql += " ON DELETE CASCADE";
            else if (c.deleteRule == "SET NULL")
                sql += " ON DELETE SET NULL";
        }
    }
    return sql + ")";
}

// Replaces the table's catalog constraints. For each old primary or unique key, the index entry of
// the same name is removed too, but only when it has no storage, meaning it stands for the key and
// is not a user's CREATE INDEX. New primary and unique keys get a storage-less INDEX entry of
// their name in namespace 4, with UNIQUE ldb_ind_columns rows in key order. SQLite's own PRIMARY
// KEY and UNIQUE clauses build the real index.
void DdlRunner::StoreConstraints(const ObjectInfo& table, const std::vector<ConstraintInfo>& constraints)
{
    // Keys get an index entry of their name, as on the server.
    for (const ConstraintInfo& old : m_c.Constraints(table.id)) {
        if (old.type == 'P' || old.type == 'U')
            if (auto index = m_c.Find(old.owner, old.name, 4))
                if (index->storage.empty())
                    m_c.RemoveObject(index->id);
        m_c.RemoveConstraint(old.owner, old.name);
    }
    for (ConstraintInfo c : constraints) {
        c.tableId = table.id;
        m_c.AddConstraint(c);
        // No index entry is added when an index of that name already exists in the owner's index
        // namespace.
        if ((c.type == 'P' || c.type == 'U') && !m_c.Find(c.owner, c.name, 4)) {
            const std::int64_t id = m_c.AddObject(c.owner, c.name, "INDEX", std::string(), 4);
            SqliteStmt s(m_s.Db(), "INSERT INTO ldb_ind_columns(index_id, table_id, column_name, position, "
                                   "uniqueness) VALUES(?1, ?2, ?3, ?4, 'UNIQUE')");
            int position = 0;
            for (const std::string& col : c.columns) {
                s.Reset();
                // Positions start at 1 and follow the key's column order.
                s.Bind(1, id).Bind(2, table.id).Bind(3, col).Bind(4, ++position);
                s.Run();
            }
        }
    }
}

// Recreates the SQLite indexes for index entries of a table that have a storage name, taking the
// column order and DESC flags from ldb_ind_columns. Rebuild needs this because dropping the old
// SQLite table also drops its indexes, while the catalog entries stay. DISTINCT is used because
// ldb_ind_columns holds one row per indexed column.
void DdlRunner::CreateIndexes(std::int64_t tableId)
{
    SqliteStmt list(m_s.Db(), "SELECT DISTINCT o.object_id, o.storage_name, i.uniqueness FROM ldb_ind_columns i "
                              "JOIN ldb_objects o ON o.object_id = i.index_id WHERE i.table_id = ?1 "
                              "AND o.storage_name IS NOT NULL");
    list.Bind(1, tableId);
    auto table = m_c.FindById(tableId);
    while (list.Step()) {
        SqliteStmt cols(m_s.Db(), "SELECT column_name, descend FROM ldb_ind_columns WHERE index_id = ?1 "
                                  "ORDER BY position");
        cols.Bind(1, list.Int(0));
        std::string columns;
        while (cols.Step())
            columns += (columns.empty() ? "" : ", ") + QuoteIdent(cols.Text(0)) + (cols.Text(1) == "DESC" ? " DESC" : "");
        SqliteExec(m_s.Db(), std::string("CREATE ") + (list.Text(2) == "UNIQUE" ? "UNIQUE " : "") + "INDEX " +
                                 QuoteIdent(list.Text(1)) + " ON " + QuoteIdent(table->storage) + " (" + columns + ")");
    }
}

void DdlRunner::CheckForeignKeys(const std::string& storage)
{
    SqliteStmt check(m_s.Db(), "PRAGMA foreign_key_check(" + QuoteIdent(storage) + ")");
    if (check.Step())
        Fail(2298, storage);
}

// Changes a table by rebuilding it. A new table is created under a free temporary storage name
// from def, and the rows are copied with their rowid. Each column present in from is filled with
// its SQL expression; a column absent from from gets its default or NULL. The old table is
// dropped, the copy is renamed to the old storage name, and then the catalog, keys and indexes are
// refreshed and foreign keys are checked. Example: ADD (BONUS NUMBER DEFAULT 0) leaves BONUS out
// of from, so every existing row gets 0.
void DdlRunner::Rebuild(const ObjectInfo& table, const TableDef& def, const std::map<std::string, std::string>& from)
{
    // The temporary name comes from FreeStorageName, so it does not clash with an existing storage
    // table.
    const std::string temp = m_c.FreeStorageName(table.owner, table.name + "#rebuild");
    SqliteExec(m_s.Db(), TableSql(temp, def.columns, def.constraints));
    // Copying the rowid keeps each row's rowid unchanged across the rebuild.
    std::string target = "rowid", source = "rowid";
    for (const ColumnDef& c : def.columns) {
        auto it = from.find(c.name);
        if (it == from.end())
            continue;
        target += ", " + QuoteIdent(c.name);
        source += ", " + it->second;
    }
    SqliteExec(m_s.Db(), "INSERT INTO " + QuoteIdent(temp) + " (" + target + ") SELECT " + source + " FROM " +
                             QuoteIdent(table.storage));
    // The old table is dropped before the rename because the target name must be free.
    SqliteExec(m_s.Db(), "DROP TABLE " + QuoteIdent(table.storage));
    SqliteExec(m_s.Db(), "ALTER TABLE " + QuoteIdent(temp) + " RENAME TO " + QuoteIdent(table.storage));
    // The catalog is updated only after the SQLite table exists under its final name.
    // StoreConstraints, CreateIndexes and CheckForeignKeys all rely on that state.
    m_c.SetColumns(table.id, def.columns);
    StoreConstraints(table, def.constraints);
    CreateIndexes(table.id);
    CheckForeignKeys(table.storage);
    m_c.TouchObject(table.id);
}

// ---- CREATE ----

void DdlRunner::CreateTable(const std::pair<std::string, std::string>& name, std::size_t pos)
{
    // Handles CREATE TABLE in two forms. With a column list, each element is tried first as a
    // table constraint and otherwise parsed as a column; physical clauses are skipped, and then
    // the catalog entry, the SQLite table and the constraints are written. Without a list, the
    // statement is CREATE TABLE ... AS query. The storage name is chosen before parsing, and the
    // name must be free in namespace 1 (955).
    const auto& [owner, table] = name;
    RequireFree(owner, table, 1, pos);
    TableDef def;
    const std::string storage = m_c.FreeStorageName(owner, table);
    if (m_p.AcceptOp("(")) {
        do {
            if (!ParseOutOfLine(def, owner))
                ParseColumn(def, owner, false);
        } while (m_p.AcceptOp(","));
        m_p.ExpectOp(")");
        // A list holding only CHECK constraints parses without any column and fails here with 904.
        // Any other constraint names a column and has already failed in ParseOutOfLine.
        if (def.columns.empty())
            m_p.Error(904);
        SkipPhysical();
        const std::int64_t id = m_c.AddObject(owner, table, "TABLE", storage);
        m_c.SetColumns(id, def.columns);
        // The session's catalog version is refreshed after the new table and columns are recorded,
        // before TableSql translates defaults and checks.
        m_s.RefreshCatalogVersion();
        SqliteExec(m_s.Db(), TableSql(storage, def.columns, def.constraints));
        StoreConstraints(*m_c.FindById(id), def.constraints);
        return;
    }
    // CREATE TABLE ... [storage clauses] AS query
    while (!m_p.PeekWord("AS")) {
        const std::size_t before = m_p.Position();
        if (m_p.PeekWord("TABLESPACE") || m_p.PeekWord("PCTFREE") || m_p.PeekWord("STORAGE") ||
            m_p.PeekWord("NOLOGGING") || m_p.PeekWord("LOGGING") || m_p.PeekWord("PARALLEL") ||
            m_p.PeekWord("NOPARALLEL") || m_p.PeekWord("COMPRESS") || m_p.PeekWord("NOCOMPRESS")) {
            const std::string w = m_p.Next().text;
            if (w == "TABLESPACE")
                m_p.ParseName();
            else if (w == "STORAGE")
                SkipParens();
            else if (m_p.Peek().kind == TokenKind::Number)
                m_p.Next();
        }
        if (m_p.Position() == before)
            m_p.Error(906);
    }
    m_p.ExpectWord("AS");
    const ast::SelectPtr query = m_p.ParseQuery();
    m_p.ExpectEnd();
    Translator translator(m_s);
    translator.SetSourceText(&m_sql);
    // The query is translated to SQLite here. A query containing bind variables fails with 1027.
    const Translation t = translator.Query(*query);
    if (!t.binds.empty())
        Fail(1027);
    {
        // Column types come from a described run of the query.
        StatementRunner probe(m_s);
        // The query runs once here to learn the name, type and nullability of each column, and
        // runs a second time in the INSERT below.
        probe.Prepare(m_sql.substr(query->pos));
        probe.Execute(BindMap(), false, nullptr);
        Rows* rows = probe.GetRows();
        for (int i = 0; i < rows->ColumnCount(); ++i) {
            ColumnDef c;
            c.name = rows->Name(i);
            // An expression needs an alias to name its column.
            if (c.name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_$#") !=
                std::string::npos)
                Fail(998, std::string(), static_cast<long>(query->pos));
            Name n;
            n.text = c.name;
            n.pos = query->pos;
            CheckLength(n);
            for (const ColumnDef& other : def.columns)
                if (other.name == c.name)
                    Fail(957);
            c.type = rows->Type(i);
            c.nullable = rows->Nullable(i);
            def.columns.push_back(c);
        }
    }
    // A table made this way has no constraints. Only the NOT NULL flags taken from the query's
    // columns reach the SQLite declaration.
    const std::int64_t id = m_c.AddObject(owner, table, "TABLE", storage);
    m_c.SetColumns(id, def.columns);
    SqliteExec(m_s.Db(), TableSql(storage, def.columns, def.constraints));
    std::string columns;
    for (std::size_t i = 0; i < def.columns.size(); ++i)
        columns += (i ? ", " : "") + QuoteIdent(def.columns[i].name);
    std::string storeList;
    // Each value goes through the SQL function ORA_STORE with the column's type text and its
    // quoted "owner"."table"."column" name. The same call form is used when ALTER TABLE MODIFY
    // changes a column's type.
    for (std::size_t i = 0; i < def.columns.size(); ++i)
        storeList += (i ? ", " : "") + std::string("ORA_STORE(column") + std::to_string(i + 1) + ", " +
                     QuoteLiteral(TypeText(def.columns[i].type)) + ", " +
                     QuoteLiteral("\"" + owner + "\".\"" + table + "\".\"" + def.columns[i].name + "\"") + ")";
    // Numbered names keep duplicate headings of the query apart.
    std::string numbered;
    // A query with three columns gives WITH q(column1, column2, column3); storeList refers to
    // these names by position.
    for (std::size_t i = 0; i < def.columns.size(); ++i)
        numbered += (i ? ", " : "") + std::string("column") + std::to_string(i + 1);
    SqliteExec(m_s.Db(), "INSERT INTO " + QuoteIdent(storage) + " (" + columns + ") WITH q(" + numbered +
                             ") AS (" + t.sql + ") SELECT " + storeList + " FROM q");
}

void DdlRunner::CreateIndex(bool unique)
{
    // Handles CREATE [UNIQUE] INDEX name ON table (columns). The table is resolved through the
    // session and must be a TABLE (942), and the index name must be free in namespace 4 (955). The
    // index owner comes from the index name, so it can differ from the table's owner. The catalog
    // entry and its ldb_ind_columns rows, at positions 1 to n, are written before the SQLite index
    // is built.
    const NameChain chain = m_p.ParseNameChain();
    const auto [owner, name] = Target(chain, true);
    m_p.ExpectWord("ON");
    const std::size_t tablePos = m_p.Peek().pos;
    const NameChain tableChain = m_p.ParseNameChain();
    const ObjectInfo table = m_s.ResolveObject(tableChain, tablePos);
    if (table.type != "TABLE")
        Fail(942, std::string(), static_cast<long>(tablePos));
    RequireFree(owner, name, 4, chain.front().pos);
    const std::vector<ColumnDef> columns = m_c.Columns(table.id);
    std::vector<std::pair<std::string, bool>> keys;
    m_p.ExpectOp("(");
    do {
        // A key counts as a column only when a name is followed by ',', ')', ASC or DESC.
        // UPPER(ENAME) has '(' after the name, so it is reported as an unsupported function-based
        // index.
        if (!m_p.Peek().IsName() || !(m_p.Peek(1).IsOp(",") || m_p.Peek(1).IsOp(")") || m_p.PeekWord("ASC", 1) ||
                                      m_p.PeekWord("DESC", 1)))
            Unsupported("function-based indexes", static_cast<long>(m_p.Peek().pos));
        const Name n = m_p.ParseName();
        if (std::none_of(columns.begin(), columns.end(), [&](const ColumnDef& c) { return c.name == n.text; }))
            Fail(904, "\"" + n.text + "\"", static_cast<long>(n.pos));
        // ASC is the default and is stored as "ASC"; only DESC changes the SQLite column list.
        bool desc = m_p.AcceptWord("DESC");
        if (!desc)
            m_p.AcceptWord("ASC");
        keys.emplace_back(n.text, desc);
    } while (m_p.AcceptOp(","));
    m_p.ExpectOp(")");
    SkipPhysical();
    const std::string storage = m_c.FreeStorageName(owner, name);
    const std::int64_t id = m_c.AddObject(owner, name, "INDEX", storage, 4);
    SqliteStmt s(m_s.Db(), "INSERT INTO ldb_ind_columns(index_id, table_id, column_name, position, descend, "
                           "uniqueness) VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
    int position = 0;
    for (const auto& k : keys) {
        s.Reset();
        s.Bind(1, id).Bind(2, table.id).Bind(3, k.first).Bind(4, ++position);
        s.Bind(5, std::string(k.second ? "DESC" : "ASC")).Bind(6, std::string(unique ? "UNIQUE" : "NONUNIQUE"));
        s.Run();
    }
    std::string cols;
    for (const auto& k : keys)
        cols += (cols.empty() ? "" : ", ") + QuoteIdent(k.first) + (k.second ? " DESC" : "");
    SqliteExec(m_s.Db(), std::string("CREATE ") + (unique ? "UNIQUE " : "") + "INDEX " + QuoteIdent(storage) + " ON " +
                             QuoteIdent(table.storage) + " (" + cols + ")");
}

void DdlRunner::CreateView(bool replace)
{
    // Handles CREATE [OR REPLACE] VIEW. It parses optional column names, the query, and an
    // optional WITH READ ONLY or WITH CHECK OPTION [CONSTRAINT name], which is accepted and has no
    // effect. The query is translated with ROWNUM forbidden. The SQLite view is created or
    // replaced, column types are worked out, and then the columns, the source text and the
    // dependencies are recorded.
    const NameChain chain = m_p.ParseNameChain();
    const auto [owner, name] = Target(chain, true);
    std::vector<Name> columnNames;
    if (m_p.AcceptOp("(")) {
        do {
            columnNames.push_back(m_p.ParseName());
            CheckLength(columnNames.back());
        } while (m_p.AcceptOp(","));
        m_p.ExpectOp(")");
    }
    m_p.ExpectWord("AS");
    const std::size_t textStart = m_p.Peek().pos;
    const ast::SelectPtr query = m_p.ParseQuery();
    // The stored text runs up to the token after the query. For "CREATE VIEW V AS SELECT 1 FROM
    // DUAL ;" it stops before the ';', and any WITH clause is left out. The end is clamped because
    // that token's position can lie at or past the end of the text.
    std::size_t textEnd = m_p.Peek().pos;
    if (m_p.PeekWord("WITH")) {
        m_p.Next();
        if (m_p.AcceptWord("READ")) {
            m_p.ExpectWord("ONLY");
        } else {
            m_p.ExpectWord("CHECK");
            m_p.ExpectWord("OPTION");
        }
        if (m_p.AcceptWord("CONSTRAINT"))
            m_p.ParseName();
    }
    m_p.ExpectEnd();
    if (textEnd > m_sql.size())
        textEnd = m_sql.size();
    std::string text = m_sql.substr(textStart, textEnd - textStart);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.pop_back();

    // The view's query runs with its owner's schema for unqualified names.
    const std::string savedSchema = m_s.Schema();
    m_s.SetSchema(owner);
    Translation t;
    try {
        Translator translator(m_s);
        translator.SetSourceText(&m_sql);
        translator.ForbidRownum();
        t = translator.Query(*query);
    } catch (...) {
        m_s.SetSchema(savedSchema);
        throw;
    }
    m_s.SetSchema(savedSchema);
    if (!t.binds.empty())
        Fail(1027);
    if (t.forUpdate)
        Unsupported("FOR UPDATE in a view");

    std::optional<ObjectInfo> existing = m_c.Find(owner, name);
    // An existing object can be replaced only by OR REPLACE and only when it is a view; every
    // other case fails with 955.
    if (existing && (!replace || existing->type != "VIEW"))
        Fail(955, std::string(), static_cast<long>(chain.front().pos));
    std::string storage;
    std::int64_t id = 0;
    if (existing) {
        // SQLite has no CREATE OR REPLACE VIEW, so the old view is dropped and created again under
        // the same storage name, keeping the object id.
        SqliteExec(m_s.Db(), "DROP VIEW " + QuoteIdent(existing->storage));
        storage = existing->storage;
        id = existing->id;
        m_c.TouchObject(id);
    } else {
        storage = m_c.FreeStorageName(owner, name);
        id = m_c.AddObject(owner, name, "VIEW", storage);
    }
    std::string sql = "CREATE VIEW " + QuoteIdent(storage);
    std::vector<ResultColumn> columns = t.columns;
    if (!columnNames.empty()) {
        // A name count that differs from the query's column count fails with 1730 only when the
        // translation marks its column list as exact. Surplus names still go into the SQLite
        // column list.
        if (columnNames.size() != columns.size() && t.columnsExact)
            Fail(1730);
        sql += " (";
        for (std::size_t i = 0; i < columnNames.size(); ++i) {
            sql += (i ? ", " : "") + QuoteIdent(columnNames[i].text);
            if (i < columns.size())
                columns[i].name = columnNames[i].text;
        }
        sql += ")";
    }
    SqliteExec(m_s.Db(), sql + " AS " + t.sql);
    // Column types: the planned ones, or what SQLite tells of the view's columns.
    {
        SqliteStmt probe(m_s.Db(), "SELECT * FROM " + QuoteIdent(storage));
        const int count = sqlite3_column_count(probe.Handle());
        // When the planned column count differs from the column count SQLite reports for the view,
        // the planned columns are replaced by SQLite's names with an unknown type.
        if (columns.size() != static_cast<std::size_t>(count)) {
            columns.clear();
            for (int i = 0; i < count; ++i)
                columns.push_back(ResultColumn{sqlite3_column_name(probe.Handle(), i), OraType(), true});
        }
        for (int i = 0; i < count; ++i) {
            ResultColumn& rc = columns[static_cast<std::size_t>(i)];
            const char* table = sqlite3_column_table_name(probe.Handle(), i);
            const char* origin = sqlite3_column_origin_name(probe.Handle(), i);
            // When SQLite can trace a view column back to a column of a stored table, that catalog
            // column's type and nullability replace the planned ones. Expressions have no such
            // origin and keep their planned type, or else fall back to VARCHAR2(4000).
            if (table && origin)
                if (auto o = m_c.FindByStorage(table))
                    for (const ColumnDef& c : m_c.Columns(o->id))
                        if (c.name == origin) {
                            rc.type = c.type;
                            rc.nullable = c.nullable;
                        }
            if (!rc.type.Known())
                rc.type = OraType::Varchar2(4000);
        }
    }
    std::vector<ColumnDef> defs;
    std::set<std::string> seen;
    for (const ResultColumn& rc : columns) {
        // Two view columns with the same name fail with 957.
        if (!seen.insert(rc.name).second)
            Fail(957);
        ColumnDef c;
        c.name = rc.name;
        c.type = rc.type;
        c.nullable = rc.nullable;
        defs.push_back(c);
    }
    m_c.SetColumns(id, defs);
    SqliteStmt v(m_s.Db(), "INSERT OR REPLACE INTO ldb_views(object_id, text) VALUES(?1, ?2)");
    v.Bind(1, id).Bind(2, text);
    v.Run();
    RecordDependencies(m_s, id, t.sql);
}

void DdlRunner::ParseSequenceOptions(SequenceDef& d, bool create, std::string& start)
{
    // Reads sequence options in any order until the end of the statement or a ';'. START WITH is
    // taken only when creating. A number may carry a sign, is read as a long double, and is
    // clamped to the 64-bit range and truncated toward zero; for example MAXVALUE 1E30 becomes
    // LLONG_MAX. INCREMENT BY 0 fails with 4002, CACHE below 2 fails with 4010, NOCACHE stores 0,
    // and ORDER or NOORDER is accepted with no effect.
    auto number = [&]() -> std::int64_t {
        bool negative = false;
        if (m_p.AcceptOp("-"))
            negative = true;
        else
            m_p.AcceptOp("+");
        if (m_p.Peek().kind != TokenKind::Number)
            m_p.Error(936);
        const std::string text = m_p.Next().text;
        // Numbers are read as long double so values beyond the 64-bit range can be clamped below
        // rather than overflow here.
        long double v = std::stold(text);
        if (negative)
            v = -v;
        if (v > static_cast<long double>(LLONG_MAX))
            return LLONG_MAX;
        if (v < static_cast<long double>(LLONG_MIN))
            return LLONG_MIN;
        return static_cast<std::int64_t>(v);
    };
    bool minGiven = false, maxGiven = false;
    while (!m_p.AtEnd() && !m_p.Peek().IsOp(";")) {
        if (create && m_p.PeekWord("START")) {
            m_p.Next();
            m_p.ExpectWord("WITH");
            start = std::to_string(number());
        } else if (m_p.PeekWord("INCREMENT")) {
            m_p.Next();
            m_p.ExpectWord("BY");
            d.increment = number();
            if (d.increment == 0)
                Fail(4002);
        } else if (m_p.AcceptWord("MINVALUE")) {
            d.minValue = number();
            minGiven = true;
        } else if (m_p.AcceptWord("NOMINVALUE")) {
            // A later NOMINVALUE cancels an earlier MINVALUE in the same statement, and NOMAXVALUE
            // does the same for MAXVALUE.
            minGiven = false;
        } else if (m_p.AcceptWord("MAXVALUE")) {
            d.maxValue = number();
            maxGiven = true;
        } else if (m_p.AcceptWord("NOMAXVALUE")) {
            maxGiven = false;
        } else if (m_p.AcceptWord("CYCLE")) {
            d.cycle = true;
        } else if (m_p.AcceptWord("NOCYCLE")) {
            d.cycle = false;
        } else if (m_p.AcceptWord("CACHE")) {
            d.cache = number();
            if (d.cache < 2)
                Fail(4010);
        } else if (m_p.AcceptWord("NOCACHE")) {
            d.cache = 0;
        } else if (m_p.AcceptWord("ORDER") || m_p.AcceptWord("NOORDER")) {
        } else {
            m_p.Error(933);
        }
    }
    // Defaults are chosen after all options are read, so they follow the final increment.
    // Ascending sequences get 1 to LLONG_MAX-1. INCREMENT BY -1 gives LLONG_MIN+1 to -1. A minimum
    // that is not below the maximum fails with 4004.
    if (!minGiven && create)
        d.minValue = d.increment > 0 ? 1 : LLONG_MIN + 1;
    if (!maxGiven && create)
        d.maxValue = d.increment > 0 ? LLONG_MAX - 1 : -1;
    if (d.minValue >= d.maxValue)
        Fail(4004);
}

void DdlRunner::CreateSequence()
{
    // Handles CREATE SEQUENCE. The name must be free in namespace 1. Without START WITH, an
    // ascending sequence starts at its minimum and a descending one at its maximum. A start below
    // the minimum fails with 4006 and one above the maximum with 4008. The bounds and the start
    // are stored as decimal text.
    const NameChain chain = m_p.ParseNameChain();
    const auto [owner, name] = Target(chain, true);
    RequireFree(owner, name, 1, chain.front().pos);
    SequenceDef d;
    std::string start;
    ParseSequenceOptions(d, true, start);
    if (start.empty())
        start = std::to_string(d.increment > 0 ? d.minValue : d.maxValue);
    const std::int64_t s0 = std::stoll(start);
    if (s0 < d.minValue)
        Fail(4006);
    if (s0 > d.maxValue)
        Fail(4008);
    const std::int64_t id = m_c.AddObject(owner, name, "SEQUENCE", std::string());
    SqliteStmt s(m_s.Db(), "INSERT INTO ldb_sequences(object_id, min_value, max_value, increment_by, cycle_flag, "
                           "order_flag, cache_size, start_with) VALUES(?1, ?2, ?3, ?4, ?5, 'N', ?6, ?7)");
    s.Bind(1, id).Bind(2, std::to_string(d.minValue)).Bind(3, std::to_string(d.maxValue)).Bind(4, d.increment);
    s.Bind(5, std::string(d.cycle ? "Y" : "N")).Bind(6, d.cache).Bind(7, start);
    s.Run();
    // The SequenceStore is shared by every session of the database, so it is told about the new id
    // here. Creation and DropObject pass true, while ALTER SEQUENCE passes false.
    m_s.GetDatabase().Sequences().Forget(id, true);
}

void DdlRunner::AlterSequence()
{
    // Handles ALTER SEQUENCE. The stored definition is loaded and the given options are applied on
    // top of it, so the 4004 bound check sees old and new values combined. START WITH fails with
    // 2283 before any option is read, and the stored start value is never changed.
    const NameChain chain = m_p.ParseNameChain();
    const ObjectInfo o = Existing(chain, "SEQUENCE");
    SequenceDef d = m_s.SequenceOf(o.id);
    std::string start;
    if (m_p.PeekWord("START"))
        Fail(2283);
    ParseSequenceOptions(d, false, start);
    SqliteStmt s(m_s.Db(), "UPDATE ldb_sequences SET min_value = ?2, max_value = ?3, increment_by = ?4, "
                           "cycle_flag = ?5, cache_size = ?6 WHERE object_id = ?1");
    s.Bind(1, o.id).Bind(2, std::to_string(d.minValue)).Bind(3, std::to_string(d.maxValue)).Bind(4, d.increment);
    s.Bind(5, std::string(d.cycle ? "Y" : "N")).Bind(6, d.cache);
    s.Run();
    m_c.TouchObject(o.id);
    m_s.GetDatabase().Sequences().Forget(o.id, false);
}

void DdlRunner::CreateSynonym(bool replace, bool isPublic)
{
    // Handles CREATE [OR REPLACE] [PUBLIC] SYNONYM name FOR [owner.]object. A public synonym needs
    // a one-part name and DBA rights, and is owned by PUBLIC. An unqualified target takes the
    // creator's current schema at this moment and is stored without checking that it exists. A
    // target followed by '@' (a database link) is reported as Unsupported.
    const NameChain chain = m_p.ParseNameChain();
    std::string owner, name;
    if (isPublic) {
        if (chain.size() != 1)
            Fail(903, std::string(), static_cast<long>(chain.front().pos));
        if (!m_s.IsDba())
            Fail(1031);
        CheckLength(chain[0]);
        owner = "PUBLIC";
        name = chain[0].text;
    } else {
        std::tie(owner, name) = Target(chain, true);
    }
    m_p.ExpectWord("FOR");
    const NameChain target = m_p.ParseNameChain();
    if (m_p.Peek().IsOp("@"))
        Unsupported("database links", static_cast<long>(m_p.Peek().pos));
    m_p.ExpectEnd();
    const std::string tOwner = target.size() == 2 ? target[0].text : m_s.Schema();
    const std::string tName = target.back().text;
    auto existing = m_c.Find(owner, name);
    // Only an existing synonym can be replaced, and it is updated in place so its object id stays
    // the same; any other existing object fails with 955.
    if (existing) {
        if (!replace || existing->type != "SYNONYM")
            Fail(955, std::string(), static_cast<long>(chain.front().pos));
        SqliteStmt s(m_s.Db(), "UPDATE ldb_synonyms SET table_owner = ?2, table_name = ?3 WHERE object_id = ?1");
        s.Bind(1, existing->id).Bind(2, tOwner).Bind(3, tName);
        s.Run();
        m_c.TouchObject(existing->id);
        return;
    }
    const std::int64_t id = m_c.AddObject(owner, name, "SYNONYM", std::string());
    SqliteStmt s(m_s.Db(), "INSERT INTO ldb_synonyms(object_id, table_owner, table_name) VALUES(?1, ?2, ?3)");
    s.Bind(1, id).Bind(2, tOwner).Bind(3, tName);
    s.Run();
}

void DdlRunner::CreateUser()
{
    // Handles CREATE USER, which needs DBA rights. A name that already exists, or the name PUBLIC,
    // fails with 1920. The password must be a name or a string (988) and is stored as a salted
    // hash. QUOTA clauses are recorded as they are read, before the user row exists, inside the
    // same transaction. TEMPORARY TABLESPACE and PROFILE are read and discarded.
    if (!m_s.IsDba())
        Fail(1031);
    const Name name = m_p.ParseName(1935);
    CheckLength(name);
    if (m_c.FindUser(name.text) || name.text == "PUBLIC")
        Fail(1920, name.text, static_cast<long>(name.pos));
    m_p.ExpectWord("IDENTIFIED", 922);
    m_p.ExpectWord("BY", 922);
    const Token& pw = m_p.Next();
    if (!(pw.IsName() || pw.kind == TokenKind::String))
        Fail(988, std::string(), static_cast<long>(pw.pos));
    std::string tablespace = "USERS";
    std::string status = "OPEN";
    while (!m_p.AtEnd() && !m_p.Peek().IsOp(";")) {
        if (m_p.AcceptWord("DEFAULT")) {
            m_p.ExpectWord("TABLESPACE");
            tablespace = ReadTablespace(m_s, m_p);
        } else if (m_p.AcceptWord("TEMPORARY")) {
            m_p.ExpectWord("TABLESPACE");
            ReadTablespace(m_s, m_p);
        } else if (m_p.AcceptWord("QUOTA")) {
            RecordQuota(m_s, m_p, name.text);
        } else if (m_p.AcceptWord("PROFILE")) {
            m_p.ParseName();
        } else if (m_p.AcceptWord("PASSWORD")) {
            m_p.ExpectWord("EXPIRE");
            // Status flags combine in either order. ACCOUNT LOCK followed by PASSWORD EXPIRE moves
            // the status from LOCKED to "EXPIRED & LOCKED".
            status = status == "LOCKED" ? "EXPIRED & LOCKED" : "EXPIRED";
        } else if (m_p.AcceptWord("ACCOUNT")) {
            if (m_p.AcceptWord("LOCK"))
                status = status == "EXPIRED" ? "EXPIRED & LOCKED" : "LOCKED";
            else
                m_p.ExpectWord("UNLOCK");
        } else {
            m_p.Error(922);
        }
    }
    const PasswordHash h = HashPassword(PasswordText(pw));
    // The new user_id is one more than the largest existing id, or 1 for an empty table. New users
    // are never DBAs and can log in.
    SqliteStmt s(m_s.Db(), "INSERT INTO ldb_users(user_id, username, password_hash, password_salt, "
                           "password_iterations, account_status, is_dba, can_login, default_tablespace, created) "
                           "VALUES((SELECT coalesce(max(user_id), 0) + 1 FROM ldb_users), ?1, ?2, ?3, ?4, ?5, 0, 1, ?6, ?7)");
    s.Bind(1, name.text).BindBlob(2, h.hash.data(), static_cast<int>(h.hash.size()));
    s.BindBlob(3, h.salt.data(), static_cast<int>(h.salt.size())).Bind(4, h.iterations).Bind(5, status);
    s.Bind(6, tablespace).Bind(7, StoredDate(Now()));
    s.Run();
}

void DdlRunner::AlterUser()
{
    // Handles ALTER USER. Rights are checked per clause. A password may be set by the user
    // themselves or by a DBA, and every other clause needs DBA rights. A missing user fails with
    // 1918 before any rights check. Status changes add up across clauses, starting from the stored
    // status, and the status is written back even when unchanged. A new hash is written only when
    // IDENTIFIED BY is given.
    const Name name = m_p.ParseName(1935);
    auto user = m_c.FindUser(name.text);
    if (!user)
        Fail(1918, name.text, static_cast<long>(name.pos));
    const bool self = name.text == m_s.User();
    std::string tablespace;
    std::string status = user->status;
    std::optional<PasswordHash> hash;
    while (!m_p.AtEnd() && !m_p.Peek().IsOp(";")) {
        if (m_p.AcceptWord("IDENTIFIED")) {
            m_p.ExpectWord("BY");
            const Token& pw = m_p.Next();
            if (!(pw.IsName() || pw.kind == TokenKind::String))
                Fail(988, std::string(), static_cast<long>(pw.pos));
            if (m_p.AcceptWord("REPLACE")) {
                const Token& old = m_p.Next();
                // REPLACE checks the old password against the stored hash (28008) even for a DBA,
                // and before the rights check that follows.
                if (!VerifyPassword(PasswordText(old), PasswordHash{user->hash, user->salt, user->iterations}))
                    Fail(28008);
            }
            if (!self && !m_s.IsDba())
                Fail(1031);
            hash = HashPassword(PasswordText(pw));
            // Setting a password clears EXPIRED and keeps LOCKED. "EXPIRED & LOCKED" becomes
            // "LOCKED", and "EXPIRED" becomes "OPEN".
            if (status.find("EXPIRED") != std::string::npos)
                status = status.find("LOCKED") != std::string::npos ? "LOCKED" : "OPEN";
        } else if (m_p.AcceptWord("PASSWORD")) {
            m_p.ExpectWord("EXPIRE");
            if (!m_s.IsDba())
                Fail(1031);
            status = status.find("LOCKED") != std::string::npos ? "EXPIRED & LOCKED" : "EXPIRED";
        } else if (m_p.AcceptWord("ACCOUNT")) {
            if (!m_s.IsDba())
                Fail(1031);
            if (m_p.AcceptWord("LOCK")) {
                status = status.find("EXPIRED") != std::string::npos ? "EXPIRED & LOCKED" : "LOCKED";
            } else {
                m_p.ExpectWord("UNLOCK");
                // Unlocking keeps an expiry: "EXPIRED & LOCKED" becomes "EXPIRED".
                status = status.find("EXPIRED") != std::string::npos ? "EXPIRED" : "OPEN";
            }
        } else if (m_p.PeekWord("DEFAULT") || m_p.PeekWord("TEMPORARY")) {
            const bool isDefault = m_p.Next().IsWord("DEFAULT");
            if (!m_s.IsDba())
                Fail(1031);
            m_p.ExpectWord("TABLESPACE");
            const std::string chosen = ReadTablespace(m_s, m_p);
            // TEMPORARY TABLESPACE is read and checked through ReadTablespace, but only DEFAULT is
            // stored.
            if (isDefault)
                tablespace = chosen;
        } else if (m_p.AcceptWord("QUOTA")) {
            if (!m_s.IsDba())
                Fail(1031);
            RecordQuota(m_s, m_p, name.text);
        } else {
            m_p.Error(922);
        }
    }
    if (hash) {
        SqliteStmt s(m_s.Db(), "UPDATE ldb_users SET password_hash = ?2, password_salt = ?3, password_iterations = ?4 "
                               "WHERE user_id = ?1");
        s.Bind(1, user->id).BindBlob(2, hash->hash.data(), static_cast<int>(hash->hash.size()));
        s.BindBlob(3, hash->salt.data(), static_cast<int>(hash->salt.size())).Bind(4, hash->iterations);
        s.Run();
    }
    SqliteStmt s(m_s.Db(), "UPDATE ldb_users SET account_status = ?2, default_tablespace = coalesce(?3, "
                           "default_tablespace) WHERE user_id = ?1");
    s.Bind(1, user->id).Bind(2, status);
    // NULL makes coalesce keep the current default tablespace when the statement did not set one.
    if (tablespace.empty())
        s.BindNull(3);
    else
        s.Bind(3, tablespace);
    s.Run();
}

// ---- DROP ----

void DdlRunner::DropObject(const ObjectInfo& o)
{
    // Removes an object and its SQLite side. A view drops its SQLite view. An index drops its
    // SQLite index only when it has a storage name, since key-backed index entries have none. A
    // sequence is removed from the shared SequenceStore. Synonyms have no SQLite object. IF EXISTS
    // keeps a missing SQLite object from failing the drop.
    if (o.type == "VIEW")
        SqliteExec(m_s.Db(), "DROP VIEW IF EXISTS " + QuoteIdent(o.storage));
    else if (o.type == "INDEX" && !o.storage.empty())
        SqliteExec(m_s.Db(), "DROP INDEX IF EXISTS " + QuoteIdent(o.storage));
    else if (o.type == "SEQUENCE")
        m_s.GetDatabase().Sequences().Forget(o.id, true);
    m_c.RemoveObject(o.id);
}

void DdlRunner::DropTable(const ObjectInfo& table, bool cascade)
{
    // Foreign keys of other tables that point here block the drop with 2449 unless CASCADE
    // CONSTRAINTS was given; a table's references to itself never block it. All index entries on
    // the table are removed from the catalog, both user indexes and key-backed ones, because DROP
    // TABLE removes the SQLite indexes.
    std::vector<ConstraintInfo> children;
    for (const ConstraintInfo& c : m_c.ReferencingConstraints(table.id))
        if (c.tableId != table.id)
            children.push_back(c);
    if (!children.empty() && !cascade)
        Fail(2449);
    // Indexes of the table go with it.
    SqliteStmt idx(m_s.Db(), "SELECT DISTINCT index_id FROM ldb_ind_columns WHERE table_id = ?1");
    idx.Bind(1, table.id);
    std::vector<std::int64_t> indexes;
    while (idx.Step())
        indexes.push_back(idx.Int(0));
    for (std::int64_t id : indexes)
        if (auto o = m_c.FindById(id))
            m_c.RemoveObject(o->id);
    SqliteExec(m_s.Db(), "DROP TABLE " + QuoteIdent(table.storage));
    m_c.RemoveObject(table.id);
    // CASCADE CONSTRAINTS: the children lose their foreign keys.
    std::set<std::int64_t> rebuilt;
    // Each child table is rebuilt once, keeping all its columns and all constraints except the
    // foreign keys that pointed at the dropped table. Example: DROP TABLE DEPT CASCADE CONSTRAINTS
    // rebuilds EMP without the foreign key FK_DEPT.
    for (const ConstraintInfo& c : children) {
        if (!rebuilt.insert(c.tableId).second)
            continue;
        auto child = m_c.FindById(c.tableId);
        TableDef def;
        def.columns = m_c.Columns(child->id);
        std::map<std::string, std::string> from;
        for (const ColumnDef& col : def.columns)
            from[col.name] = QuoteIdent(col.name);
        for (const ConstraintInfo& k : m_c.Constraints(child->id))
            if (!(k.type == 'R' && std::any_of(children.begin(), children.end(), [&](const ConstraintInfo& x) {
                      return x.owner == k.owner && x.name == k.name;
                  })))
                def.constraints.push_back(k);
        Rebuild(*child, def, from);
    }
}

void DdlRunner::Drop()
{
    // Handles DROP. PUBLIC is allowed only before SYNONYM (900). Tables, views, sequences,
    // synonyms, indexes and users are handled here, stored units go to DropStoredUnit, and any
    // other kind is reported as Unsupported.
    bool isPublic = m_p.AcceptWord("PUBLIC");
    const Token& kind = m_p.Next();
    const std::string what = kind.text;
    if (isPublic && what != "SYNONYM")
        m_p.Error(900);
    // DROP USER needs DBA rights. Dropping yourself, SYS or SYSTEM fails with 1940, and a user who
    // owns objects needs CASCADE (1922). Tables are dropped first with cascade, so foreign keys in
    // other users' tables that point at them are rebuilt away. The owner's remaining objects are
    // then listed again and dropped, followed by the user's grants, quotas and user row.
    if (what == "USER") {
        if (!m_s.IsDba())
            Fail(1031);
        const Name name = m_p.ParseName(1935);
        const bool cascade = m_p.AcceptWord("CASCADE");
        m_p.ExpectEnd();
        auto user = m_c.FindUser(name.text);
        if (!user)
            Fail(1918, name.text, static_cast<long>(name.pos));
        if (name.text == m_s.User() || name.text == "SYS" || name.text == "SYSTEM")
            Fail(1940);
        std::vector<ObjectInfo> objects = m_c.ObjectsOf(name.text);
        if (!objects.empty() && !cascade)
            Fail(1922, name.text);
        for (const ObjectInfo& o : objects)
            if (o.type == "TABLE" && m_c.FindById(o.id))
                DropTable(o, true);
        for (const ObjectInfo& o : m_c.ObjectsOf(name.text))
            DropObject(o);
        for (const char* sql : {"DELETE FROM ldb_tab_privs WHERE grantee = ?1", "DELETE FROM ldb_sys_privs WHERE grantee = ?1",
                                "DELETE FROM ldb_role_privs WHERE grantee = ?1",
                                "DELETE FROM ldb_ts_quotas WHERE username = ?1"}) {
            SqliteStmt g(m_s.Db(), sql);
            g.Bind(1, name.text);
            g.Run();
        }
        SqliteStmt s(m_s.Db(), "DELETE FROM ldb_users WHERE user_id = ?1");
        s.Bind(1, user->id);
        s.Run();
        return;
    }
    if (what == "TABLE") {
        const NameChain chain = m_p.ParseNameChain();
        bool cascade = false;
        // CASCADE must be followed by CONSTRAINTS; PURGE is accepted and has no effect.
        if (m_p.AcceptWord("CASCADE")) {
            m_p.ExpectWord("CONSTRAINTS");
            cascade = true;
        }
        m_p.AcceptWord("PURGE");
        m_p.ExpectEnd();
        DropTable(Existing(chain, "TABLE"), cascade);
        return;
    }
    if (what == "VIEW" || what == "SEQUENCE" || what == "SYNONYM" || what == "INDEX") {
        const NameChain chain = m_p.ParseNameChain();
        if (what == "VIEW")
            if (m_p.AcceptWord("CASCADE"))
                m_p.ExpectWord("CONSTRAINTS");
        m_p.AcceptWord("FORCE");
        m_p.ExpectEnd();
        // DROP PUBLIC SYNONYM needs DBA rights and a one-part name. Anything other than an
        // existing public synonym fails with 1432.
        if (isPublic) {
            if (!m_s.IsDba())
                Fail(1031);
            auto o = m_c.Find("PUBLIC", chain.back().text);
            if (!o || o->type != "SYNONYM" || chain.size() != 1)
                Fail(1432);
            DropObject(*o);
            return;
        }
        if (what == "SYNONYM") {
            const auto [owner, name] = Target(chain, false);
            auto o = m_c.Find(owner, name);
            // A missing private synonym fails with 1434 instead of the usual object error.
            if (!o || o->type != "SYNONYM")
                Fail(1434);
            DropObject(*o);
            return;
        }
        const ObjectInfo o = Existing(chain, what.c_str());
        // An index with no storage belongs to a primary or unique key and cannot be dropped by
        // itself (2429).
        if (what == "INDEX" && o.storage.empty())
            Fail(2429);
        DropObject(o);
        return;
    }
    if (IsStoredUnitWord(kind)) {
        DropStoredUnit(m_s, m_p, kind);
        return;
    }
    Unsupported("DROP " + what, static_cast<long>(kind.pos));
}

// ---- ALTER TABLE ----

void DdlRunner::AlterTable()
{
    // Handles ALTER TABLE. The current definition is loaded, and from starts by mapping every
    // column to itself, so a plain Rebuild copies all data unchanged. Each branch then edits def
    // and from: RENAME TO, RENAME COLUMN, ADD, MODIFY and DROP. Any other clause is taken as
    // storage options and has no effect.
    const std::size_t pos = m_p.Peek().pos;
    const NameChain chain = m_p.ParseNameChain();
    const ObjectInfo table = Existing(chain, "TABLE");
    Target(chain, false);
    TableDef def;
    def.columns = m_c.Columns(table.id);
    def.constraints = m_c.Constraints(table.id);
    std::map<std::string, std::string> from;
    for (const ColumnDef& c : def.columns)
        from[c.name] = QuoteIdent(c.name);

    if (m_p.AcceptWord("RENAME")) {
        // Renaming the table needs a new free name in the owner's namespace 1 and a new storage
        // name; the object keeps its id.
        if (m_p.AcceptWord("TO")) {
            const Name newName = m_p.ParseName();
            CheckLength(newName);
            m_p.ExpectEnd();
            RequireFree(table.owner, newName.text, 1, newName.pos);
            const std::string storage = m_c.FreeStorageName(table.owner, newName.text);
            SqliteExec(m_s.Db(), "ALTER TABLE " + QuoteIdent(table.storage) + " RENAME TO " + QuoteIdent(storage));
            m_c.RenameObject(table.id, newName.text, storage);
            return;
        }
        m_p.ExpectWord("COLUMN");
        const Name oldName = m_p.ParseName();
        m_p.ExpectWord("TO");
        const Name newName = m_p.ParseName();
        CheckLength(newName);
        m_p.ExpectEnd();
        auto it = std::find_if(def.columns.begin(), def.columns.end(),
                               [&](const ColumnDef& c) { return c.name == oldName.text; });
        if (it == def.columns.end())
            Fail(904, "\"" + oldName.text + "\"", static_cast<long>(oldName.pos));
        if (std::any_of(def.columns.begin(), def.columns.end(), [&](const ColumnDef& c) { return c.name == newName.text; }))
            Fail(957, std::string(), static_cast<long>(newName.pos));
        it->name = newName.text;
        // Constraint column lists follow the rename. A NOT NULL condition still names the old
        // column after the rename, so IsNotNullConstraint no longer matches it; the second test
        // catches it. Example: ENAME to NAME changes "ENAME" IS NOT NULL into "NAME" IS NOT NULL.
        for (ConstraintInfo& c : def.constraints) {
            for (std::string& col : c.columns)
                if (col == oldName.text)
                    col = newName.text;
            if (IsNotNullConstraint(c) || c.searchCondition == NotNullCondition(oldName.text))
                c.searchCondition = NotNullCondition(c.columns[0]);
        }
        from.erase(oldName.text);
        // The renamed column is filled from the old column during the rebuild.
        from[newName.text] = QuoteIdent(oldName.text);
        SqliteStmt s(m_s.Db(), "UPDATE ldb_ind_columns SET column_name = ?2 WHERE table_id = ?1 AND column_name = ?3");
        s.Bind(1, table.id).Bind(2, newName.text).Bind(3, oldName.text);
        s.Run();
        // The column name is also renamed in the catalog rows of this table's own foreign keys.
        SqliteStmt f(m_s.Db(), "UPDATE ldb_cons_columns SET column_name = ?2 WHERE column_name = ?3 AND EXISTS "
                               "(SELECT 1 FROM ldb_constraints k WHERE k.owner = ldb_cons_columns.owner AND "
                               "k.constraint_name = ldb_cons_columns.constraint_name AND k.constraint_type = 'R' "
                               "AND k.table_id = ?1)");
        f.Bind(1, table.id).Bind(2, newName.text).Bind(3, oldName.text);
        f.Run();
        Rebuild(table, def, from);
        return;
    }
    if (m_p.AcceptWord("ADD")) {
        // Without parentheses ADD takes exactly one column or constraint; with them it takes a
        // list.
        const bool paren = m_p.AcceptOp("(");
        do {
            if (!ParseOutOfLine(def, table.owner)) {
                // A new column without a default is never in from, so existing rows get NULL. One
                // with a default is removed from from so SQLite applies the default.
                const ColumnDef c = ParseColumn(def, table.owner, true);
                // Existing rows take the default of a new column.
                if (!c.defaultText.empty())
                    from.erase(c.name);
            }
        } while (paren && m_p.AcceptOp(","));
        if (paren)
            m_p.ExpectOp(")");
        SkipPhysical();
        Rebuild(table, def, from);
        return;
    }
    if (m_p.AcceptWord("MODIFY")) {
        // Changing a constraint through MODIFY is reported as Unsupported.
        if (m_p.PeekWord("CONSTRAINT") || m_p.PeekWord("PRIMARY") || m_p.PeekWord("UNIQUE"))
            Unsupported("MODIFY CONSTRAINT", static_cast<long>(m_p.Peek().pos));
        const bool paren = m_p.AcceptOp("(");
        do {
            const Name name = m_p.ParseName();
            auto it = std::find_if(def.columns.begin(), def.columns.end(),
                                   [&](const ColumnDef& c) { return c.name == name.text; });
            if (it == def.columns.end())
                Fail(904, "\"" + name.text + "\"", static_cast<long>(name.pos));
            bool typeChanged = false;
            // An identifier that is not DEFAULT, NOT, NULL or CONSTRAINT is taken as a new type.
            // MODIFY (SAL DEFAULT 0) keeps the type, while MODIFY (SAL NUMBER(9,2)) changes it.
            if (m_p.Peek().kind == TokenKind::Ident && !m_p.PeekWord("DEFAULT") && !m_p.PeekWord("NOT") &&
                !m_p.PeekWord("NULL") && !m_p.PeekWord("CONSTRAINT")) {
                it->type = m_p.ParseType();
                typeChanged = true;
            }
            for (;;) {
                if (m_p.AcceptWord("DEFAULT")) {
                    const ast::ExprPtr e = m_p.ParseExpr();
                    it->defaultText = Text(*e);
                    continue;
                }
                std::string constraintName;
                if (m_p.AcceptWord("CONSTRAINT"))
                    constraintName = m_p.ParseName().text;
                if (m_p.PeekWord("NOT") && m_p.PeekWord("NULL", 1)) {
                    m_p.Next();
                    m_p.Next();
                    // A column that is already NOT NULL fails with 1442.
                    if (!it->nullable)
                        Fail(1442);
                    it->nullable = false;
                    ConstraintInfo c;
                    c.name = constraintName;
                    c.type = 'C';
                    c.columns = {it->name};
                    c.searchCondition = NotNullCondition(it->name);
                    FinishConstraint(c, table.owner, def);
                    ParseConstraintState();
                    continue;
                }
                if (m_p.AcceptWord("NULL")) {
                    // Making a column nullable fails with 1451 when it already is nullable or
                    // belongs to the primary key. Otherwise its NOT NULL check constraints are
                    // removed.
                    if (it->nullable)
                        Fail(1451);
                    for (const ConstraintInfo& c : def.constraints)
                        if (c.type == 'P' && std::find(c.columns.begin(), c.columns.end(), it->name) != c.columns.end())
                            Fail(1451);
                    it->nullable = true;
                    def.constraints.erase(std::remove_if(def.constraints.begin(), def.constraints.end(),
                                                         [&](const ConstraintInfo& c) {
                                                             return IsNotNullConstraint(c) && c.columns[0] == it->name;
                                                         }),
                                          def.constraints.end());
                    continue;
                }
                break;
            }
            // After a type change the old values are copied through ORA_STORE with the new type
            // text. A new DEFAULT alone leaves existing values as they are.
            if (typeChanged)
                from[it->name] = "ORA_STORE(" + QuoteIdent(it->name) + ", " + QuoteLiteral(TypeText(it->type)) + ", " +
                                 QuoteLiteral("\"" + table.owner + "\".\"" + table.name + "\".\"" + it->name + "\"") + ")";
        } while (paren && m_p.AcceptOp(","));
        if (paren)
            m_p.ExpectOp(")");
        m_p.ExpectEnd();
        Rebuild(table, def, from);
        return;
    }
    if (m_p.AcceptWord("DROP")) {
        std::vector<std::string> dropColumns;
        // DROP COLUMN name and DROP (name, ...) collect columns for removal below. The constraint
        // forms rebuild at once.
        if (m_p.AcceptWord("COLUMN")) {
            dropColumns.push_back(m_p.ParseName().text);
        } else if (m_p.Peek().IsOp("(")) {
            m_p.Next();
            do
                dropColumns.push_back(m_p.ParseName().text);
            while (m_p.AcceptOp(","));
            m_p.ExpectOp(")");
        } else if (m_p.AcceptWord("CONSTRAINT")) {
            const Name name = m_p.ParseName();
            const bool cascade = m_p.AcceptWord("CASCADE");
            m_p.ExpectEnd();
            auto it = std::find_if(def.constraints.begin(), def.constraints.end(),
                                   [&](const ConstraintInfo& c) { return c.name == name.text; });
            if (it == def.constraints.end())
                Fail(2443, std::string(), static_cast<long>(name.pos));
            // A foreign key of another table that points at this constraint blocks the drop with
            // 2273 unless CASCADE was given.
            for (const ConstraintInfo& child : m_c.ReferencingConstraints(table.id))
                if (child.rOwner == it->owner && child.rName == it->name && !cascade)
                    Fail(2273);
            // Dropping a NOT NULL constraint makes its column nullable.
            if (IsNotNullConstraint(*it))
                for (ColumnDef& c : def.columns)
                    if (c.name == it->columns[0])
                        c.nullable = true;
            def.constraints.erase(it);
            Rebuild(table, def, from);
            return;
        } else if (m_p.PeekWord("PRIMARY") && m_p.PeekWord("KEY", 1)) {
            m_p.Next();
            m_p.Next();
            // DROP PRIMARY KEY fails with 2441 when the table has none; CASCADE is accepted.
            m_p.AcceptWord("CASCADE");
            m_p.ExpectEnd();
            auto it = std::find_if(def.constraints.begin(), def.constraints.end(),
                                   [](const ConstraintInfo& c) { return c.type == 'P'; });
            if (it == def.constraints.end())
                Fail(2441);
            def.constraints.erase(it);
            Rebuild(table, def, from);
            return;
        } else {
            Unsupported("this ALTER TABLE DROP clause", static_cast<long>(m_p.Peek().pos));
        }
        if (m_p.AcceptWord("CASCADE"))
            m_p.ExpectWord("CONSTRAINTS");
        m_p.ExpectEnd();
        for (const std::string& name : dropColumns) {
            auto it = std::find_if(def.columns.begin(), def.columns.end(),
                                   [&](const ColumnDef& c) { return c.name == name; });
            if (it == def.columns.end())
                Fail(904, "\"" + name + "\"", static_cast<long>(pos));
            def.columns.erase(it);
            from.erase(name);
            // Constraints on the dropped column alone go with it. A key or foreign key over
            // several columns that include it fails with 12991. CHECK constraints have no column
            // list, so they are always kept. Example: dropping DEPTNO removes FK(DEPTNO), but
            // UNIQUE(DEPTNO, JOB) stops the statement.
            std::vector<ConstraintInfo> kept;
            for (const ConstraintInfo& c : def.constraints) {
                const bool uses = std::find(c.columns.begin(), c.columns.end(), name) != c.columns.end();
                if (uses && c.columns.size() > 1)
                    Fail(12991);
                if (!uses)
                    kept.push_back(c);
            }
            def.constraints = kept;
        }
        // A table left with no columns fails with 12983.
        if (def.columns.empty())
            Fail(12983);
        Rebuild(table, def, from);
        return;
    }
    // Storage changes: accepted, no effect.
    SkipPhysical();
    m_c.TouchObject(table.id);
}

void DdlRunner::Truncate()
{
    // Handles TRUNCATE TABLE. Storage words such as DROP STORAGE or REUSE STORAGE are skipped in
    // any order. Any foreign key in another table that points here fails with 2266, even if that
    // table is empty. Foreign keys are off during DDL, so this check is what keeps child rows from
    // losing their parents. SQLite has no TRUNCATE, so the rows are deleted.
    m_p.ExpectWord("TABLE");
    const NameChain chain = m_p.ParseNameChain();
    while (m_p.AcceptWord("DROP") || m_p.AcceptWord("REUSE") || m_p.AcceptWord("STORAGE") ||
           m_p.AcceptWord("PRESERVE") || m_p.AcceptWord("PURGE") || m_p.AcceptWord("MATERIALIZED") ||
           m_p.AcceptWord("VIEW") || m_p.AcceptWord("LOG")) {
    }
    m_p.ExpectEnd();
    const ObjectInfo table = Existing(chain, "TABLE");
    for (const ConstraintInfo& c : m_c.ReferencingConstraints(table.id))
        if (c.tableId != table.id)
            Fail(2266);
    SqliteExec(m_s.Db(), "DELETE FROM " + QuoteIdent(table.storage));
    m_c.TouchObject(table.id);
}

void DdlRunner::Rename()
{
    // Handles RENAME old TO new. The old name is looked up only in the current schema, and the new
    // name must be free in namespace 1. A table gets a new storage name. A view is recreated from
    // its stored SQLite text. Sequences and synonyms are renamed only in the catalog, and any
    // other object type is reported as Unsupported.
    const Name oldName = m_p.ParseName();
    m_p.ExpectWord("TO");
    const Name newName = m_p.ParseName();
    CheckLength(newName);
    m_p.ExpectEnd();
    auto o = m_c.Find(m_s.Schema(), oldName.text);
    if (!o)
        Fail(4043, oldName.text, static_cast<long>(oldName.pos));
    RequireFree(o->owner, newName.text, 1, newName.pos);
    if (o->type == "TABLE") {
        const std::string storage = m_c.FreeStorageName(o->owner, newName.text);
        SqliteExec(m_s.Db(), "ALTER TABLE " + QuoteIdent(o->storage) + " RENAME TO " + QuoteIdent(storage));
        m_c.RenameObject(o->id, newName.text, storage);
    } else if (o->type == "VIEW") {
        // SQLite cannot rename a view, so its stored CREATE text is read back. That text begins
        // with the header CreateView wrote, and the header is swapped for one with the new storage
        // name. A missing view or a different header fails with 4063.
        SqliteStmt def(m_s.Db(), "SELECT sql FROM sqlite_schema WHERE type = 'view' AND name = ?1");
        def.Bind(1, o->storage);
        if (!def.Step())
            Fail(4063, o->owner + "." + o->name);
        std::string sql = def.Text(0);
        const std::string storage = m_c.FreeStorageName(o->owner, newName.text);
        const std::string head = "CREATE VIEW " + QuoteIdent(o->storage);
        if (sql.compare(0, head.size(), head) != 0)
            Fail(4063, o->owner + "." + o->name);
        sql = "CREATE VIEW " + QuoteIdent(storage) + sql.substr(head.size());
        SqliteExec(m_s.Db(), "DROP VIEW " + QuoteIdent(o->storage));
        SqliteExec(m_s.Db(), sql);
        m_c.RenameObject(o->id, newName.text, storage);
    } else if (o->type == "SEQUENCE" || o->type == "SYNONYM") {
        m_c.RenameObject(o->id, newName.text, std::string());
    } else {
        Unsupported("RENAME of a " + o->type, static_cast<long>(oldName.pos));
    }
}

void DdlRunner::Comment()
{
    // Handles COMMENT ON TABLE t IS '...' and COMMENT ON COLUMN t.c IS '...'. The text must be a
    // string literal (1780). In the column form the last part of the name is the column, so
    // SCOTT.EMP.SAL means table SCOTT.EMP and column SAL; a one-part name fails with 904. The
    // object must be a table or view (942).
    m_p.ExpectWord("ON");
    const bool column = m_p.AcceptWord("COLUMN");
    if (!column)
        m_p.ExpectWord("TABLE");
    const NameChain chain = m_p.ParseNameChain();
    m_p.ExpectWord("IS");
    const Token& text = m_p.Next();
    if (text.kind != TokenKind::String)
        Fail(1780, std::string(), static_cast<long>(text.pos));
    m_p.ExpectEnd();
    std::string columnName;
    NameChain tableChain = chain;
    if (column) {
        if (chain.size() < 2)
            Fail(904, "\"" + chain.back().text + "\"", static_cast<long>(chain.front().pos));
        columnName = chain.back().text;
        tableChain.pop_back();
    }
    const ObjectInfo o = Existing(tableChain, "ANY");
    if (o.type != "TABLE" && o.type != "VIEW")
        Fail(942);
    if (column) {
        const std::vector<ColumnDef> cols = m_c.Columns(o.id);
        if (std::none_of(cols.begin(), cols.end(), [&](const ColumnDef& c) { return c.name == columnName; }))
            Fail(904, "\"" + columnName + "\"", static_cast<long>(chain.back().pos));
    }
    // A table comment is stored with an empty column name. Writing again replaces the earlier
    // comment, and an empty string is stored as NULL.
    SqliteStmt s(m_s.Db(), "INSERT OR REPLACE INTO ldb_comments(object_id, column_name, comments) VALUES(?1, ?2, ?3)");
    s.Bind(1, o.id).Bind(2, columnName);
    if (text.text.empty())
        s.BindNull(3);
    else
        s.Bind(3, text.text);
    s.Run();
}

// ---- dispatch ----

void DdlRunner::Run()
{
    // Dispatches on the statement's first word. CREATE accepts OR REPLACE, plus FORCE, NOFORCE or
    // NO FORCE, for every kind. OR REPLACE works only for views, synonyms and stored units; with
    // TABLE, INDEX, SEQUENCE or USER it falls through to Unsupported. After the statement one ';'
    // may follow, and any further token fails with 933.
    const Token& first = m_p.Next();
    const std::string w = first.text;
    if (w == "CREATE") {
        bool replace = false;
        if (m_p.AcceptWord("OR")) {
            m_p.ExpectWord("REPLACE");
            replace = true;
        }
        if (m_p.PeekWord("NO") && m_p.PeekWord("FORCE", 1)) {
            m_p.Next();
            m_p.Next();
        } else if (!m_p.AcceptWord("NOFORCE")) {
            m_p.AcceptWord("FORCE");
        }
        const Token& what = m_p.Next();
        if (what.IsWord("TABLE") && !replace) {
            const NameChain chain = m_p.ParseNameChain();
            const auto target = Target(chain, true);
            CreateTable(target, chain.front().pos);
        } else if ((what.IsWord("GLOBAL") || what.IsWord("PRIVATE")) && !replace) {
            Unsupported("temporary tables", static_cast<long>(what.pos));
        } else if (what.IsWord("UNIQUE") && m_p.PeekWord("INDEX") && !replace) {
            m_p.Next();
            CreateIndex(true);
        } else if (what.IsWord("INDEX") && !replace) {
            CreateIndex(false);
        } else if (what.IsWord("BITMAP")) {
            Unsupported("bitmap indexes", static_cast<long>(what.pos));
        } else if (what.IsWord("VIEW")) {
            CreateView(replace);
        } else if (what.IsWord("SEQUENCE") && !replace) {
            CreateSequence();
        } else if (what.IsWord("SYNONYM")) {
            CreateSynonym(replace, false);
        } else if (what.IsWord("PUBLIC") && m_p.AcceptWord("SYNONYM")) {
            CreateSynonym(replace, true);
        } else if (what.IsWord("USER") && !replace) {
            CreateUser();
        } else if (IsStoredUnitWord(what)) {
            CreateStoredUnit(m_s, m_p, m_sql, what, replace);
        } else {
            Unsupported("CREATE " + what.text, static_cast<long>(what.pos));
        }
    } else if (w == "DROP") {
        Drop();
    } else if (w == "ALTER") {
        const Token& what = m_p.Next();
        if (what.IsWord("TABLE"))
            AlterTable();
        else if (what.IsWord("USER"))
            AlterUser();
        else if (what.IsWord("SEQUENCE"))
            AlterSequence();
        else if (IsStoredUnitWord(what))
            AlterStoredUnit(m_s, m_p, what);
        else
            Unsupported("ALTER " + what.text, static_cast<long>(what.pos));
    } else if (w == "TRUNCATE") {
        Truncate();
    } else if (w == "RENAME") {
        Rename();
    } else if (w == "GRANT") {
        Grant(m_s, m_p);
    } else if (w == "REVOKE") {
        Revoke(m_s, m_p);
    } else if (w == "COMMENT") {
        Comment();
    } else {
        Unsupported(w, static_cast<long>(first.pos));
    }
    if (!m_p.AtEnd()) {
        m_p.AcceptOp(";");
        if (!m_p.AtEnd())
            m_p.Error(933);
    }
}

}  // namespace

bool IsDdlWord(const std::string& w)
{
    // Exact, case-sensitive membership test, so w must already be in upper case. ANALYZE, AUDIT,
    // NOAUDIT, PURGE, FLASHBACK, ASSOCIATE and DISASSOCIATE are in the set but have no branch in
    // Run, so they end there as Unsupported.
    static const std::set<std::string> words = {"CREATE", "DROP",    "ALTER", "TRUNCATE", "RENAME", "COMMENT",
                                                "GRANT",  "REVOKE",  "ANALYZE", "AUDIT", "NOAUDIT", "PURGE",
                                                "FLASHBACK", "ASSOCIATE", "DISASSOCIATE"};
    return words.count(w) != 0;
}

void ExecuteDdl(Session& session, const std::vector<Token>& tokens, const std::string& sql)
{
    sqlite3* db = session.Db();
    // Table rebuilds drop and rename tables: foreign keys and view checks wait until the
    // new table stands, then the touched tables are checked.
    SqliteExec(db, "PRAGMA foreign_keys=OFF; PRAGMA legacy_alter_table=ON;");
    try {
        session.BeginWrite();
        try {
            DdlRunner runner(session, tokens, sql);
            runner.Run();
            session.GetCatalog().BumpVersion();
            session.Commit();
        } catch (...) {
            session.Rollback();
            throw;
        }
    } catch (...) {
        SqliteExec(db, "PRAGMA foreign_keys=ON; PRAGMA legacy_alter_table=OFF;");
        session.RefreshCatalogVersion();
        throw;
    }
    SqliteExec(db, "PRAGMA foreign_keys=ON; PRAGMA legacy_alter_table=OFF;");
    session.RefreshCatalogVersion();
}

}  // namespace localdb
