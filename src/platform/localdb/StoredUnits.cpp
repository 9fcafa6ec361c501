// Stored PL/SQL units and triggers: the header is read for what the dictionary shows
// (parameters, trigger timing and events, type kind); the rest of the text is kept as
// written.
#include "platform/localdb/SchemaObjects.h"
#include "platform/localdb/Catalog.h"
#include "platform/localdb/Session.h"
#include "platform/localdb/SqlError.h"
#include "platform/localdb/SqliteUtil.h"
#include "platform/localdb/TranslatedTables.h"
#include <algorithm>
#include <cctype>
#include <map>

namespace localdb {

namespace {

using ast::Name;
using ast::NameChain;

// How the dictionary names a stored unit, plus its name space: specs and standalone units use 1,
// bodies 2 and triggers 3, so a package body can share its package's name.
struct Kind {
    std::string type;  // PROCEDURE, FUNCTION, PACKAGE, PACKAGE BODY, TYPE, TYPE BODY, TRIGGER
    int nameSpace = 1;
};

// Reads BODY after PACKAGE or TYPE. Any other word, such as PROCEDURE or FUNCTION, is used
// unchanged as the type text.
Kind ReadKind(Parser& p, const Token& word)
{
    if (word.IsWord("PACKAGE"))
        return p.AcceptWord("BODY") ? Kind{"PACKAGE BODY", 2} : Kind{"PACKAGE", 1};
    if (word.IsWord("TYPE"))
        return p.AcceptWord("BODY") ? Kind{"TYPE BODY", 2} : Kind{"TYPE", 1};
    if (word.IsWord("TRIGGER"))
        return Kind{"TRIGGER", 3};
    return Kind{word.text, 1};
}

// Runs, once and to completion, a statement whose only parameter ?1 is an object id.
void RunOn(sqlite3* db, const char* sql, std::int64_t id)
{
    SqliteStmt s(db, sql);
    s.Bind(1, id);
    s.Run();
}

// [owner.]name of an object the statement names; `creating` checks the owner exists.
std::pair<std::string, std::string> OwnerAndName(Session& s, Parser& p, bool creating)
{
    // Accepts NAME or OWNER.NAME: three or more parts raise ORA-00903 and a part longer than 30
    // bytes ORA-00972. Without an owner the current schema is used. Another user's schema needs
    // DBA rights (ORA-01031), and when creating, the owner must exist (ORA-01918).
    const std::size_t pos = p.Peek().pos;
    const NameChain chain = p.ParseNameChain();
    if (chain.size() > 2)
        Fail(903, std::string(), static_cast<long>(pos));
    for (const Name& n : chain)
        if (n.text.size() > 30)
            Fail(972, std::string(), static_cast<long>(n.pos));
    const std::string owner = chain.size() == 2 ? chain[0].text : s.Schema();
    if (owner != s.User() && !s.IsDba())
        Fail(1031, std::string(), static_cast<long>(pos));
    if (creating && !s.GetCatalog().FindUser(owner))
        Fail(1918, owner, static_cast<long>(pos));
    return {owner, chain.back().text};
}

std::string TrimRight(std::string t)
{
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back())))
        t.pop_back();
    return t;
}

// The text from `from` to the end, without trailing blanks and the "/" line that ends a
// unit in a script.
std::string SourceText(const std::string& sql, std::size_t from)
{
    // Drops a final line holding only "/". For "…END;\n/" the last line is "/", whose only
    // non-blank is its last character, so the text becomes "…END;". A slash that ends a line of
    // code, as in "  x := a/", has other characters before it and is kept.
    std::string t = TrimRight(sql.substr(std::min(from, sql.size())));
    if (!t.empty() && t.back() == '/') {
        const auto nl = t.find_last_of('\n', t.size() - 1);
        const std::size_t lineStart = nl == std::string::npos ? 0 : nl + 1;
        if (TrimRight(t.substr(lineStart)).find_first_not_of(" \t") == t.size() - 1 - lineStart)
            t = TrimRight(t.substr(0, lineStart));
    }
    return t;
}

void StoreSource(sqlite3* db, std::int64_t id, const std::string& text)
{
    // Old lines are deleted first. Each line is stored with its trailing newline under numbers
    // from 1, a last line without a newline is stored as is, and empty text stores no lines.
    RunOn(db, "DELETE FROM ldb_source WHERE object_id = ?1", id);
    SqliteStmt s(db, "INSERT INTO ldb_source(object_id, line, text) VALUES(?1, ?2, ?3)");
    std::size_t start = 0;
    int line = 0;
    while (start < text.size()) {
        const auto nl = text.find('\n', start);
        const std::size_t end = nl == std::string::npos ? text.size() : nl + 1;
        s.Reset();
        s.Bind(1, id).Bind(2, ++line).Bind(3, text.substr(start, end - start));
        s.Run();
        start = end;
    }
}

// Places the object: a new one, or the one OR REPLACE takes over with what was recorded
// about it cleared.
std::int64_t PlaceObject(Session& s, const std::string& owner, const std::string& name, const Kind& kind,
                         bool replace, std::size_t pos)
{
    // Only the unit's own name space is searched, so a spec and its body do not clash.
    Catalog& c = s.GetCatalog();
    const std::optional<ObjectInfo> existing = c.Find(owner, name, kind.nameSpace);
    if (!existing)
        return c.AddObject(owner, name, kind.type, std::string(), kind.nameSpace);
    // An existing object fails with ORA-00955 unless OR REPLACE was given and the types match;
    // CREATE OR REPLACE PROCEDURE P over a FUNCTION P still fails.
    if (!replace || existing->type != kind.type)
        Fail(955, std::string(), static_cast<long>(pos));
    // Replacing keeps the object id and clears the arguments, type details, trigger row and
    // dependencies of the old text, marking it VALID; the caller records them anew and StoreSource
    // replaces the source.
    c.TouchObject(existing->id);
    for (const char* sql : {"DELETE FROM ldb_arguments WHERE object_id = ?1", "DELETE FROM ldb_types WHERE object_id = ?1",
                            "DELETE FROM ldb_triggers WHERE object_id = ?1",
                            "DELETE FROM ldb_dependencies WHERE object_id = ?1",
                            "UPDATE ldb_objects SET status = 'VALID' WHERE object_id = ?1"})
        RunOn(s.Db(), sql, existing->id);
    return existing->id;
}

void AddDependency(sqlite3* db, std::int64_t id, std::int64_t referenced)
{
    // OR IGNORE makes recording the same pair twice harmless.
    SqliteStmt s(db, "INSERT OR IGNORE INTO ldb_dependencies(object_id, referenced_id) VALUES(?1, ?2)");
    s.Bind(1, id).Bind(2, referenced);
    s.Run();
}

// ---- parameters ----

struct Argument {
    std::string name;
    std::string mode = "IN";  // IN, OUT, IN/OUT as the dictionary writes them
    // Kept as tokens so Classify can read %TYPE attributes and qualified names.
    std::vector<Token> type;
    // Source text of the default expression; empty when there is none.
    std::string defaultText;
};

// One procedure or function header; returnType stays empty for procedures.
struct Subprogram {
    std::string name;
    bool function = false;
    std::vector<Argument> args;
    std::vector<Token> returnType;
};

// A type ends at a top-level comma, parenthesis, semicolon or :=, or before one of these words, so
// "VARCHAR2 DEFAULT 'x'" stops before DEFAULT.
bool EndsTypeText(const Token& t)
{
    static const char* const words[] = {"DEFAULT", "IS", "AS", "DETERMINISTIC", "PIPELINED", "PARALLEL_ENABLE",
                                        "RESULT_CACHE", "AUTHID", "USING", "AGGREGATE", "RETURN"};
    if (t.kind == TokenKind::End || t.IsOp(",") || t.IsOp(")") || t.IsOp(";") || t.IsOp(":="))
        return true;
    return std::any_of(std::begin(words), std::end(words), [&](const char* w) { return t.IsWord(w); });
}

// Tokens of a type up to where it ends at its own nesting level.
std::vector<Token> ReadType(Parser& p)
{
    // Parentheses are counted so the comma in "NUMBER(10,2)" stays inside the type; a closing
    // parenthesis at depth 0 ends it through EndsTypeText. An empty type raises ORA-00902.
    std::vector<Token> out;
    int depth = 0;
    while (!(depth == 0 && EndsTypeText(p.Peek())) && !p.AtEnd()) {
        if (p.Peek().IsOp("("))
            ++depth;
        else if (p.Peek().IsOp(")"))
            --depth;
        out.push_back(p.Next());
    }
    if (out.empty())
        p.Error(902);
    return out;
}

std::string ReadDefault(Parser& p, const std::string& sql)
{
    // Copies the default from the source text, so its case and spacing survive: "DEFAULT  SYSDATE
    // + 1," gives "SYSDATE + 1". It stops at a comma or closing parenthesis at depth 0; with no
    // tokens the text is empty.
    const std::size_t start = p.Peek().pos;
    std::size_t end = start;
    int depth = 0;
    while (!p.AtEnd() && !(depth == 0 && (p.Peek().IsOp(",") || p.Peek().IsOp(")")))) {
        if (p.Peek().IsOp("("))
            ++depth;
        else if (p.Peek().IsOp(")"))
            --depth;
        const Token& t = p.Next();
        end = t.pos + t.len;
    }
    return sql.substr(start, end - start);
}

std::vector<Argument> ReadArguments(Parser& p, const std::string& sql)
{
    std::vector<Argument> out;
    // No parenthesis means no parameters.
    if (!p.AcceptOp("("))
        return out;
    do {
        Argument a;
        a.name = p.ParseName().text;
        // IN OUT is written "IN/OUT", a bare OUT stays "OUT", and no mode keeps the default IN;
        // NOCOPY is read and ignored.
        if (p.AcceptWord("IN"))
            a.mode = p.AcceptWord("OUT") ? "IN/OUT" : "IN";
        else if (p.AcceptWord("OUT"))
            a.mode = "OUT";
        p.AcceptWord("NOCOPY");
        a.type = ReadType(p);
        if (p.AcceptWord("DEFAULT") || p.AcceptOp(":="))
            a.defaultText = ReadDefault(p, sql);
        out.push_back(std::move(a));
    } while (p.AcceptOp(","));
    // A list not closed by ")" raises ORA-00907.
    p.ExpectOp(")", 907);
    return out;
}

// After PROCEDURE or FUNCTION, or after the name when `name` is given: name, parameters,
// RETURN type.
Subprogram ReadSubprogram(Parser& p, const std::string& sql, bool function, const std::string* name = nullptr)
{
    Subprogram sp;
    sp.function = function;
    // For a standalone unit the name was already read together with its owner, so it is passed in
    // and not parsed again.
    sp.name = name ? *name : p.ParseName().text;
    sp.args = ReadArguments(p, sql);
    if (function) {
        p.ExpectWord("RETURN");
        sp.returnType = ReadType(p);
    }
    return sp;
}

// Every PROCEDURE and FUNCTION declared in the text from the parser's position on
// (package and type specs).
std::vector<Subprogram> ScanSubprograms(Parser& p, const std::string& sql)
{
    std::vector<Subprogram> out;
    // Tries a declaration at every token position: the parser is rewound to each index, and only
    // PROCEDURE or FUNCTION starts a read. The index moves one token at a time, so tokens inside a
    // declaration just read are scanned too.
    for (std::size_t at = p.Position();; ++at) {
        p.Rewind(at);
        const Token& t = p.Peek();
        if (t.kind == TokenKind::End)
            break;
        if (!t.IsWord("PROCEDURE") && !t.IsWord("FUNCTION"))
            continue;
        const bool function = t.IsWord("FUNCTION");
        p.Next();
        try {
            out.push_back(ReadSubprogram(p, sql, function));
        } catch (const SqlError&) {
            // Not a declaration this reader understands: the dictionary leaves it out.
        }
    }
    return out;
}

// Values of one ldb_arguments row that describe a type; empty ones are stored as NULL.
struct ArgType {
    std::string dataType, plsType, typeOwner, typeName, typeSubname;
};

// The dictionary's DATA_TYPE and PLS_TYPE of a PL/SQL type word.
bool BuiltinType(const std::string& word, ArgType& out)
{
    // First is DATA_TYPE, second PLS_TYPE: INTEGER is stored as NUMBER with PLS_TYPE INTEGER, and
    // SYS_REFCURSOR gets an empty PLS_TYPE, which StoreArguments writes as NULL.
    static const std::map<std::string, std::pair<const char*, const char*>> types = {
        {"VARCHAR2", {"VARCHAR2", "VARCHAR2"}},      {"VARCHAR", {"VARCHAR2", "VARCHAR2"}},
        {"STRING", {"VARCHAR2", "VARCHAR2"}},        {"NVARCHAR2", {"NVARCHAR2", "NVARCHAR2"}},
        {"CHAR", {"CHAR", "CHAR"}},                  {"CHARACTER", {"CHAR", "CHAR"}},
        {"NCHAR", {"NCHAR", "NCHAR"}},               {"NUMBER", {"NUMBER", "NUMBER"}},
        {"NUMERIC", {"NUMBER", "NUMBER"}},           {"DECIMAL", {"NUMBER", "NUMBER"}},
        {"DEC", {"NUMBER", "NUMBER"}},               {"INTEGER", {"NUMBER", "INTEGER"}},
        {"INT", {"NUMBER", "INTEGER"}},              {"SMALLINT", {"NUMBER", "SMALLINT"}},
        {"FLOAT", {"FLOAT", "FLOAT"}},               {"REAL", {"FLOAT", "REAL"}},
        {"DOUBLE", {"FLOAT", "DOUBLE PRECISION"}},   {"PLS_INTEGER", {"BINARY_INTEGER", "PLS_INTEGER"}},
        {"BINARY_INTEGER", {"BINARY_INTEGER", "BINARY_INTEGER"}},
        {"NATURAL", {"BINARY_INTEGER", "NATURAL"}},  {"POSITIVE", {"BINARY_INTEGER", "POSITIVE"}},
        {"BOOLEAN", {"PL/SQL BOOLEAN", "BOOLEAN"}},  {"DATE", {"DATE", "DATE"}},
        {"TIMESTAMP", {"TIMESTAMP", "TIMESTAMP"}},   {"CLOB", {"CLOB", "CLOB"}},
        {"NCLOB", {"NCLOB", "NCLOB"}},               {"BLOB", {"BLOB", "BLOB"}},
        {"BFILE", {"BFILE", "BFILE"}},               {"RAW", {"RAW", "RAW"}},
        {"LONG", {"LONG", "LONG"}},                  {"ROWID", {"ROWID", "ROWID"}},
        {"UROWID", {"UROWID", "UROWID"}},            {"BINARY_FLOAT", {"BINARY_FLOAT", "BINARY_FLOAT"}},
        {"BINARY_DOUBLE", {"BINARY_DOUBLE", "BINARY_DOUBLE"}},
        {"SYS_REFCURSOR", {"REF CURSOR", ""}},
    };
    auto it = types.find(word);
    if (it == types.end())
        return false;
    out.dataType = it->second.first;
    out.plsType = it->second.second;
    return true;
}

ArgType Classify(Session& s, const std::string& owner, const std::vector<Token>& type)
{
    ArgType out;
    std::vector<std::string> names;
    std::string attribute;
    // Collects dotted name parts up to a % attribute; any other token, such as "(" in
    // VARCHAR2(30), ends the name.
    for (std::size_t i = 0; i < type.size(); ++i) {
        if (type[i].IsOp("%") && i + 1 < type.size()) {
            attribute = type[i + 1].text;
            break;
        }
        if (type[i].IsName())
            names.push_back(type[i].text);
        else if (!type[i].IsOp("."))
            break;
    }
    // table%ROWTYPE is recorded as a record without further detail.
    if (attribute == "ROWTYPE") {
        out.dataType = "PL/SQL RECORD";
        return out;
    }
    // col%TYPE needs table.column or owner.table.column. The column's type name is used when
    // found. An unqualified table missing from the owner's schema is also looked up under PUBLIC.
    // Anything unresolved stays UNDEFINED.
    if (attribute == "TYPE") {
        out.dataType = "UNDEFINED";
        if (names.size() == 2 || names.size() == 3) {
            const std::string tOwner = names.size() == 3 ? names[0] : owner;
            const std::string table = names[names.size() - 2];
            std::optional<ObjectInfo> o = s.TryResolveObject(tOwner, table);
            if (!o && names.size() == 2)
                o = s.TryResolveObject("PUBLIC", table);
            if (o)
                for (const ColumnDef& c : s.ColumnsOf(o->id))
                    if (c.name == names.back()) {
                        out.dataType = c.type.name;
                        out.plsType = c.type.name;
                    }
        }
        return out;
    }
    // A single builtin word; LONG followed by RAW becomes LONG RAW.
    if (!names.empty() && names.size() == 1 && BuiltinType(names[0], out)) {
        if (names[0] == "LONG" && type.size() > 1 && type[1].IsWord("RAW"))
            out.dataType = out.plsType = "LONG RAW";
        return out;
    }
    // A type of the schema, or a type declared in a package.
    out.dataType = "UNDEFINED";
    if (names.empty())
        return out;
    // A schema TYPE gives OBJECT, TABLE or VARRAY from its stored typecode and collection kind,
    // plus its owner and name. Otherwise a two-part name such as pkg.rec_t is read as a record
    // type declared in a package, with typeName the package and typeSubname the type.
    const std::string tOwner = names.size() >= 2 ? names[0] : owner;
    if (std::optional<ObjectInfo> t = s.GetCatalog().Find(tOwner, names.back()); t && t->type == "TYPE") {
        SqliteStmt q(s.Db(), "SELECT typecode, coll_type FROM ldb_types WHERE object_id = ?1");
        q.Bind(1, t->id);
        if (q.Step())
            out.dataType = q.Text(0) == "OBJECT" ? "OBJECT" : q.Text(1) == "TABLE" ? "TABLE" : "VARRAY";
        out.typeOwner = t->owner;
        out.typeName = t->name;
    } else if (names.size() == 2) {
        out.dataType = "PL/SQL RECORD";
        out.typeOwner = owner;
        out.typeName = names[0];
        out.typeSubname = names[1];
    }
    return out;
}

void StoreArguments(Session& s, std::int64_t id, const std::string& owner, const std::vector<Subprogram>& subs)
{
    SqliteStmt ins(s.Db(), "INSERT INTO ldb_arguments(object_id, object_name, overload, subprogram_id, argument_name, "
                           "position, sequence, data_type, in_out, default_value, type_owner, type_name, "
                           "type_subname, pls_type) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14)");
    // Counts headers per name so overloads are numbered 1, 2, … in order; a name that occurs once
    // gets a NULL overload.
    std::map<std::string, int> seen;
    for (std::size_t k = 0; k < subs.size(); ++k) {
        const Subprogram& sp = subs[k];
        const long same = std::count_if(subs.begin(), subs.end(), [&](const Subprogram& x) { return x.name == sp.name; });
        const std::string overload = same > 1 ? std::to_string(++seen[sp.name]) : std::string();
        // Counts the rows that carry a type, across the return value and the parameters of one
        // subprogram.
        int sequence = 0;
        auto row = [&](const std::string& name, int position, const std::string& mode, const ArgType* type,
                       const std::string& defaultText) {
            ins.Reset();
            auto text = [&](int i, const std::string& v) {
                if (v.empty())
                    ins.BindNull(i);
                else
                    ins.Bind(i, v);
            };
            ins.Bind(1, id).Bind(2, sp.name);
            text(3, overload);
            // subprogram_id is the 1-based position of the header in the list.
            ins.Bind(4, static_cast<std::int64_t>(k + 1));
            text(5, name);
            ins.Bind(6, position).Bind(7, type ? ++sequence : 0);
            text(8, type ? type->dataType : std::string());
            ins.Bind(9, mode);
            text(10, defaultText);
            text(11, type ? type->typeOwner : std::string());
            text(12, type ? type->typeName : std::string());
            text(13, type ? type->typeSubname : std::string());
            text(14, type ? type->plsType : std::string());
            ins.Run();
        };
        // A function's return value comes first, as an unnamed row at position 0 with mode OUT.
        // For FUNCTION F(A NUMBER) RETURN DATE the rows are (position 0, sequence 1, DATE) and (A,
        // position 1, sequence 2, NUMBER).
        if (sp.function) {
            const ArgType t = Classify(s, owner, sp.returnType);
            row(std::string(), 0, "OUT", &t, std::string());
        }
        for (std::size_t i = 0; i < sp.args.size(); ++i) {
            const ArgType t = Classify(s, owner, sp.args[i].type);
            row(sp.args[i].name, static_cast<int>(i + 1), sp.args[i].mode, &t, sp.args[i].defaultText);
        }
        // A procedure without parameters has one row without a name or type, as on the server.
        if (!sp.function && sp.args.empty())
            row(std::string(), 1, "IN", nullptr, std::string());
    }
}

// ---- object types ----

void StoreTypeDetails(Session& s, Parser& p, const std::string& sql, std::int64_t id, const std::string& owner)
{
    // Skips FORCE, OID with its value and AUTHID with its value; none of them is recorded.
    p.AcceptWord("FORCE");
    if (p.AcceptWord("OID"))
        p.Next();
    if (p.AcceptWord("AUTHID"))
        p.Next();
    std::string typecode = "OBJECT", collType, elemOwner, elemType;
    std::int64_t upperBound = -1;
    int attributes = 0;
    // The position after these clauses is kept so methods can be rescanned from there once the
    // attributes have been read.
    const std::size_t afterHeader = p.Position();
    // A subtype (UNDER supertype) stays typecode OBJECT; only its attribute list is read.
    if (p.AcceptWord("UNDER")) {
        p.ParseNameChain();
    } else {
        if (!p.AcceptWord("IS"))
            p.ExpectWord("AS");
        // TABLE OF is a nested table. VARRAY(n) OF or VARYING ARRAY(n) OF is a varying array,
        // whose bound n must be a number (ORA-00936). The comma expression makes ARRAY required
        // after VARYING.
        if (p.AcceptWord("TABLE") || p.PeekWord("VARRAY") || p.PeekWord("VARYING")) {
            typecode = "COLLECTION";
            collType = "TABLE";
            if (p.AcceptWord("VARRAY") || (p.AcceptWord("VARYING") && (p.ExpectWord("ARRAY"), true))) {
                collType = "VARYING ARRAY";
                p.ExpectOp("(", 906);
                if (p.Peek().kind != TokenKind::Number)
                    p.Error(936);
                upperBound = std::stoll(p.Next().text);
                p.ExpectOp(")", 907);
            }
            p.ExpectWord("OF");
            const std::vector<Token> elem = ReadType(p);
            ArgType builtin;
            // A builtin element type is kept as its source text, such as "VARCHAR2(30)"; a named
            // type is split into owner, defaulting to the type's owner, and name.
            if (elem.front().kind == TokenKind::Ident && BuiltinType(elem.front().text, builtin)) {
                elemType = sql.substr(elem.front().pos, elem.back().pos + elem.back().len - elem.front().pos);
            } else {
                std::vector<std::string> names;
                for (const Token& t : elem)
                    if (t.IsName())
                        names.push_back(t.text);
                elemOwner = names.size() >= 2 ? names[0] : owner;
                elemType = names.empty() ? std::string() : names.back();
            }
        } else if (!p.AcceptWord("OBJECT")) {
            // After IS or AS, anything other than OBJECT, TABLE or an array is unsupported.
            Unsupported("this kind of type", static_cast<long>(p.Peek().pos));
        }
    }
    if (typecode == "OBJECT" && p.AcceptOp("(")) {
        // Attributes: the entries of the list that declare no method.
        static const char* const methodWords[] = {"MEMBER", "STATIC", "CONSTRUCTOR", "MAP", "ORDER", "FINAL",
                                                  "NOT", "OVERRIDING", "INSTANTIABLE", "PRAGMA"};
        // Counts entries of the top-level list whose first word is not a method keyword: "(id
        // NUMBER, name VARCHAR2(30), MEMBER FUNCTION f RETURN NUMBER)" gives 2. The loop ends when
        // the closing parenthesis takes depth to -1.
        bool entryStart = true;
        int depth = 0;
        while (!p.AtEnd() && depth >= 0) {
            const Token& t = p.Next();
            if (entryStart)
                attributes += std::none_of(std::begin(methodWords), std::end(methodWords),
                                           [&](const char* w) { return t.IsWord(w); })
                                  ? 1
                                  : 0;
            entryStart = false;
            if (t.IsOp("("))
                ++depth;
            else if (t.IsOp(")"))
                --depth;
            else if (t.IsOp(",") && depth == 0)
                entryStart = true;
        }
    }
    p.Rewind(afterHeader);
    const std::vector<Subprogram> methods = ScanSubprograms(p, sql);
    SqliteStmt ins(s.Db(), "INSERT INTO ldb_types(object_id, typecode, attributes, methods, coll_type, upper_bound, "
                           "elem_type_owner, elem_type) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
    // methods is the number of headers the rescan found; the same headers become argument rows.
    ins.Bind(1, id).Bind(2, typecode).Bind(3, attributes).Bind(4, static_cast<std::int64_t>(methods.size()));
    auto text = [&](int i, const std::string& v) {
        if (v.empty())
            ins.BindNull(i);
        else
            ins.Bind(i, v);
    };
    text(5, collType);
    // A nested table or an object has no bound, stored as NULL.
    if (upperBound < 0)
        ins.BindNull(6);
    else
        ins.Bind(6, upperBound);
    text(7, elemOwner);
    text(8, elemType);
    ins.Run();
    StoreArguments(s, id, owner, methods);
}

// ---- triggers ----

void CreateTrigger(Session& s, Parser& p, const std::string& sql, std::int64_t id, std::size_t nameStart)
{
    // INSTEAD must be followed by OF; any other timing word raises ORA-00969.
    std::string timing;
    if (p.AcceptWord("BEFORE"))
        timing = "BEFORE";
    else if (p.AcceptWord("AFTER"))
        timing = "AFTER";
    else if (p.AcceptWord("INSTEAD"))
        timing = (p.ExpectWord("OF"), "INSTEAD OF");
    else
        p.Error(969);
    std::string events;
    // Events are joined as written, "INSERT OR UPDATE". Column lists of UPDATE OF are read but not
    // kept, and any other event is unsupported.
    do {
        const Token& e = p.Peek();
        if (!(e.IsWord("INSERT") || e.IsWord("UPDATE") || e.IsWord("DELETE")))
            Unsupported("triggers on " + e.text + " events", static_cast<long>(e.pos));
        events += (events.empty() ? "" : " OR ") + p.Next().text;
        if (e.IsWord("UPDATE") && p.AcceptWord("OF")) {
            do
                p.ParseName();
            while (p.AcceptOp(","));
        }
    } while (p.AcceptWord("OR"));
    p.ExpectWord("ON", 969);
    if (p.PeekWord("DATABASE") || p.PeekWord("SCHEMA"))
        Unsupported("system triggers", static_cast<long>(p.Peek().pos));
    const std::size_t tablePos = p.Peek().pos;
    const NameChain tableChain = p.ParseNameChain();
    // The table is resolved like any other object name; only tables and views are accepted
    // (ORA-00942).
    const ObjectInfo table = s.ResolveObject(tableChain, tablePos);
    if (table.type != "TABLE" && table.type != "VIEW")
        Fail(942, std::string(), static_cast<long>(tablePos));
    // INSTEAD OF is allowed only on a view (ORA-25002), and BEFORE or AFTER only on a table
    // (ORA-25001).
    if (timing == "INSTEAD OF" && table.type != "VIEW")
        Fail(25002, std::string(), static_cast<long>(tablePos));
    if (timing != "INSTEAD OF" && table.type == "VIEW")
        Fail(25001, std::string(), static_cast<long>(tablePos));
    std::string newName = "NEW", oldName = "OLD";
    // OLD and NEW aliases replace the defaults; a PARENT alias is read and discarded.
    if (p.AcceptWord("REFERENCING")) {
        while (p.PeekWord("OLD") || p.PeekWord("NEW") || p.PeekWord("PARENT")) {
            const std::string which = p.Next().text;
            p.AcceptWord("AS");
            const std::string alias = p.ParseName().text;
            if (which == "OLD")
                oldName = alias;
            else if (which == "NEW")
                newName = alias;
        }
    }
    // INSTEAD OF triggers are row level even without FOR EACH ROW.
    bool eachRow = timing == "INSTEAD OF";
    if (p.AcceptWord("FOR")) {
        p.ExpectWord("EACH");
        p.ExpectWord("ROW");
        eachRow = true;
    }
    std::string status = "ENABLED";
    if (p.AcceptWord("DISABLE"))
        status = "DISABLED";
    else
        p.AcceptWord("ENABLE");
    // The description runs from the trigger name up to WHEN or the body, whichever comes first.
    const std::size_t descriptionEnd = p.Peek().pos;
    std::string when;
    // The WHEN condition is copied from the source text without its outer parentheses; nested
    // parentheses are counted so an inner ")" does not end it.
    if (p.AcceptWord("WHEN")) {
        p.ExpectOp("(", 906);
        const std::size_t start = p.Peek().pos;
        int depth = 0;
        std::size_t end = start;
        while (!p.AtEnd() && !(depth == 0 && p.Peek().IsOp(")"))) {
            if (p.Peek().IsOp("("))
                ++depth;
            else if (p.Peek().IsOp(")"))
                --depth;
            const Token& t = p.Next();
            end = t.pos + t.len;
        }
        p.ExpectOp(")", 907);
        when = sql.substr(start, end - start);
    }
    // A trigger needs a body after its header, else ORA-00905.
    if (p.AtEnd())
        p.Error(905);
    const std::string body = SourceText(sql, p.Peek().pos);
    SqliteStmt ins(s.Db(), "INSERT INTO ldb_triggers(object_id, table_id, trigger_type, triggering_event, "
                           "base_object_type, referencing_names, when_clause, description, trigger_body, status) "
                           "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)");
    ins.Bind(1, id).Bind(2, table.id);
    // Stored as "BEFORE EACH ROW", "AFTER STATEMENT" and the like; INSTEAD OF gets no suffix.
    ins.Bind(3, timing == "INSTEAD OF" ? timing : timing + (eachRow ? " EACH ROW" : " STATEMENT"));
    ins.Bind(4, events).Bind(5, table.type);
    ins.Bind(6, "REFERENCING NEW AS " + newName + " OLD AS " + oldName);
    if (when.empty())
        ins.BindNull(7);
    else
        ins.Bind(7, when);
    // For "CREATE TRIGGER hr.t BEFORE INSERT ON emp FOR EACH ROW BEGIN …" the description is the
    // text from "hr.t" through ROW, trimmed, plus a newline.
    ins.Bind(8, TrimRight(sql.substr(nameStart, descriptionEnd - nameStart)) + "\n");
    ins.Bind(9, body).Bind(10, status);
    ins.Run();
    // The trigger depends on its table.
    AddDependency(s.Db(), id, table.id);
}

// An object in the right name space but of another type counts as absent: looking for PROCEDURE P
// when FUNCTION P exists gives nullopt.
std::optional<ObjectInfo> FindUnit(Session& s, const std::string& owner, const std::string& name, const Kind& kind)
{
    std::optional<ObjectInfo> o = s.GetCatalog().Find(owner, name, kind.nameSpace);
    if (o && o->type != kind.type)
        return std::nullopt;
    return o;
}

// Triggers raise ORA-04080 with the bare name, other units ORA-04043 with OWNER.NAME.
[[noreturn]] void NotFound(const Kind& kind, const std::string& owner, const std::string& name, std::size_t pos)
{
    if (kind.type == "TRIGGER")
        Fail(4080, name, static_cast<long>(pos));
    Fail(4043, owner + "." + name, static_cast<long>(pos));
}

// Consumes the tokens after the header; the unit's body is kept only as source text and is not
// parsed.
void SkipToEnd(Parser& p)
{
    while (!p.AtEnd())
        p.Next();
}

}  // namespace

// Replaces the object's dependencies with the tables found in its translated SQL; the object is
// never recorded as depending on itself.
void RecordDependencies(Session& s, std::int64_t id, const std::string& translatedSql)
{
    RunOn(s.Db(), "DELETE FROM ldb_dependencies WHERE object_id = ?1", id);
    for (const auto& table : TranslatedTables(s.GetCatalog(), translatedSql))
        if (table.second.id != id)
            AddDependency(s.Db(), id, table.second.id);
}

// Words that may follow CREATE [OR REPLACE] to make a stored unit.
bool IsStoredUnitWord(const Token& w)
{
    return w.IsWord("PROCEDURE") || w.IsWord("FUNCTION") || w.IsWord("PACKAGE") || w.IsWord("TYPE") ||
           w.IsWord("TRIGGER");
}

bool CreatesStoredUnit(const std::vector<Token>& tokens)
{
    // Recognises CREATE [OR REPLACE] followed by a unit word. "CREATE OR REPLACE TRIGGER" skips OR
    // and the next token and gives true; "CREATE TABLE" gives false.
    std::size_t i = 0;
    auto word = [&](const char* w) { return i < tokens.size() && tokens[i].IsWord(w); };
    if (!word("CREATE"))
        return false;
    ++i;
    if (word("OR")) {
        i += 2;
    }
    return i < tokens.size() && IsStoredUnitWord(tokens[i]);
}

void CreateStoredUnit(Session& s, Parser& p, const std::string& sql, const Token& word, bool replace)
{
    // Order matters. Kind and name are read first, and a body checks that its spec exists
    // (ORA-04043) before anything is written. Then the object is placed and the per-kind details
    // are read from the tokens after the name.
    const Kind kind = ReadKind(p, word);
    const std::size_t namePos = p.Peek().pos;
    const auto [owner, name] = OwnerAndName(s, p, true);
    // A body needs its spec.
    std::optional<ObjectInfo> spec;
    if (kind.type == "PACKAGE BODY" || kind.type == "TYPE BODY") {
        spec = FindUnit(s, owner, name, Kind{kind.type == "PACKAGE BODY" ? "PACKAGE" : "TYPE", 1});
        if (!spec)
            Fail(4043, owner + "." + name, static_cast<long>(namePos));
    }
    const std::int64_t id = PlaceObject(s, owner, name, kind, replace, namePos);
    if (spec)
        AddDependency(s.Db(), id, spec->id);
    if (kind.type == "PROCEDURE" || kind.type == "FUNCTION") {
        // A standalone unit's name was already read by OwnerAndName, so it is passed in; package
        // specs scan for declared subprograms. Bodies record only the dependency on their spec and
        // their source.
        StoreArguments(s, id, owner, {ReadSubprogram(p, sql, kind.type == "FUNCTION", &name)});
    } else if (kind.type == "PACKAGE") {
        StoreArguments(s, id, owner, ScanSubprograms(p, sql));
    } else if (kind.type == "TYPE") {
        StoreTypeDetails(s, p, sql, id, owner);
    } else if (kind.type == "TRIGGER") {
        CreateTrigger(s, p, sql, id, namePos);
    }
    // Source starts at the unit word, so "CREATE OR REPLACE" is left out and the text begins with
    // PROCEDURE, PACKAGE and so on.
    StoreSource(s.Db(), id, SourceText(sql, word.pos));
    SkipToEnd(p);
}

void AlterStoredUnit(Session& s, Parser& p, const Token& word)
{
    Kind kind = ReadKind(p, word);
    const std::size_t pos = p.Peek().pos;
    const auto [owner, name] = OwnerAndName(s, p, false);
    std::optional<ObjectInfo> o = FindUnit(s, owner, name, kind);
    if (!o)
        NotFound(kind, owner, name, pos);
    // ALTER TRIGGER … ENABLE or DISABLE only changes the stored status.
    if (kind.type == "TRIGGER" && (p.PeekWord("ENABLE") || p.PeekWord("DISABLE"))) {
        SqliteStmt u(s.Db(), "UPDATE ldb_triggers SET status = ?2 WHERE object_id = ?1");
        u.Bind(1, o->id).Bind(2, std::string(p.Next().IsWord("ENABLE") ? "ENABLED" : "DISABLED"));
        u.Run();
        p.ExpectEnd();
        return;
    }
    // Anything else must be COMPILE (ORA-00922), with an optional DEBUG; COMPILE BODY on a package
    // or type switches the lookup to the body in name space 2.
    p.ExpectWord("COMPILE", 922);
    p.AcceptWord("DEBUG");
    if ((kind.type == "PACKAGE" || kind.type == "TYPE") && p.AcceptWord("BODY")) {
        kind = Kind{kind.type + " BODY", 2};
        o = FindUnit(s, owner, name, kind);
        if (!o)
            NotFound(kind, owner, name, pos);
    }
    // Units are never compiled here: compiling only confirms them.
    SkipToEnd(p);
    // Confirming means touching the object and setting it VALID, whatever its status was.
    s.GetCatalog().TouchObject(o->id);
    RunOn(s.Db(), "UPDATE ldb_objects SET status = 'VALID' WHERE object_id = ?1", o->id);
}

void DropStoredUnit(Session& s, Parser& p, const Token& word)
{
    const Kind kind = ReadKind(p, word);
    const std::size_t pos = p.Peek().pos;
    const auto [owner, name] = OwnerAndName(s, p, false);
    // DROP TYPE accepts FORCE or VALIDATE and ignores them; the end of the statement is checked
    // before any lookup.
    if (kind.type == "TYPE") {
        if (!p.AcceptWord("FORCE"))
            p.AcceptWord("VALIDATE");
    }
    p.ExpectEnd();
    std::optional<ObjectInfo> o = FindUnit(s, owner, name, kind);
    if (!o)
        NotFound(kind, owner, name, pos);
    // A spec takes its body with it.
    if (kind.type == "PACKAGE" || kind.type == "TYPE")
        if (std::optional<ObjectInfo> body = FindUnit(s, owner, name, Kind{kind.type + " BODY", 2}))
            s.GetCatalog().RemoveObject(body->id);
    // For a PACKAGE or TYPE the body has already been removed; the spec or standalone unit goes
    // last.
    s.GetCatalog().RemoveObject(o->id);
}

}  // namespace localdb
