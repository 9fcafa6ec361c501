// GRANT and REVOKE: object privileges, system privileges and roles, recorded in the
// catalog for the dictionary views.
#include "platform/localdb/SchemaObjects.h"
#include "platform/localdb/Catalog.h"
#include "platform/localdb/Session.h"
#include "platform/localdb/SqlError.h"
#include "platform/localdb/SqliteUtil.h"
#include <algorithm>
#include <map>
#include <set>

namespace localdb {

namespace {

using ast::NameChain;

// The object privileges each kind of object takes; ALL stands for all of them.
const std::vector<std::string>& ObjectPrivileges(const std::string& type)
{
    // A type not listed gets the empty list, so naming any privilege on it fails with 990 and ALL
    // grants nothing.
    static const std::map<std::string, std::vector<std::string>> privileges = {
        {"TABLE", {"ALTER", "DELETE", "INDEX", "INSERT", "REFERENCES", "SELECT", "UPDATE"}},
        {"VIEW", {"DELETE", "INSERT", "REFERENCES", "SELECT", "UPDATE"}},
        {"SEQUENCE", {"ALTER", "SELECT"}},
        {"PROCEDURE", {"DEBUG", "EXECUTE"}},
        {"FUNCTION", {"DEBUG", "EXECUTE"}},
        {"PACKAGE", {"DEBUG", "EXECUTE"}},
        {"TYPE", {"DEBUG", "EXECUTE", "UNDER"}},
    };
    static const std::vector<std::string> none;
    auto it = privileges.find(type);
    return it == privileges.end() ? none : it->second;
}

// One privilege or role name: words up to a comma, ON, TO or FROM.
std::string ReadPrivilege(Parser& p)
{
    std::string name;
    // Words are joined by single spaces, so "ALL PRIVILEGES" or "CREATE TABLE" is read as one
    // name; a parenthesised column list is refused.
    while (!p.AtEnd() && !p.Peek().IsOp(",") && !p.PeekWord("ON") && !p.PeekWord("TO") && !p.PeekWord("FROM")) {
        if (p.Peek().IsOp("("))
            Unsupported("column privileges", static_cast<long>(p.Peek().pos));
        if (!p.Peek().IsName())
            p.Error(990);
        name += (name.empty() ? "" : " ") + p.Next().text;
    }
    if (name.empty())
        p.Error(990);
    return name;
}

bool IsRole(sqlite3* db, const std::string& name)
{
    SqliteStmt s(db, "SELECT 1 FROM ldb_roles WHERE role = ?1");
    s.Bind(1, name);
    return s.Step();
}

// The grantees after TO or FROM: users, roles or PUBLIC.
std::vector<std::string> ReadGrantees(Session& s, Parser& p)
{
    std::vector<std::string> out;
    do {
        const ast::Name n = p.ParseName(1935);
        // PUBLIC is accepted without lookup; any other name must be a user or a role, or 1917 is
        // raised at it.
        if (n.text != "PUBLIC" && !s.GetCatalog().FindUser(n.text) && !IsRole(s.Db(), n.text))
            Fail(1917, n.text, static_cast<long>(n.pos));
        out.push_back(n.text);
    } while (p.AcceptOp(","));
    return out;
}

struct ObjectGrant {
    ObjectInfo object;
    std::vector<std::string> privileges;
};

// privileges ON object, after the privilege list was read.
ObjectGrant ReadObjectGrant(Session& s, Parser& p, const std::vector<std::string>& list)
{
    const std::size_t pos = p.Peek().pos;
    const NameChain chain = p.ParseNameChain();
    std::optional<ObjectInfo> o;
    // owner.name is looked up directly; a single name is resolved from the current schema. An
    // object with a negative id is reported as not existing (942).
    if (chain.size() == 2)
        o = s.GetCatalog().Find(chain[0].text, chain[1].text);
    else if (chain.size() == 1)
        o = s.TryResolveObject(s.Schema(), chain[0].text);
    if (!o || o->id < 0)
        Fail(942, std::string(), static_cast<long>(pos));
    // Only the owner (or a DBA) hands out rights on an object here.
    if (o->owner != s.User() && !s.IsDba())
        Fail(1031, std::string(), static_cast<long>(pos));
    const std::vector<std::string>& valid = ObjectPrivileges(o->type);
    ObjectGrant g{*o, {}};
    // ALL expands to every privilege of the object's type. Any name outside that type's list fails
    // with 990 at the object.
    for (const std::string& priv : list) {
        if (priv == "ALL" || priv == "ALL PRIVILEGES") {
            g.privileges.insert(g.privileges.end(), valid.begin(), valid.end());
        } else if (std::find(valid.begin(), valid.end(), priv) != valid.end()) {
            g.privileges.push_back(priv);
        } else {
            Fail(990, std::string(), static_cast<long>(pos));
        }
    }
    return g;
}

// A system privilege is one the DBA role holds.
bool IsSystemPrivilege(sqlite3* db, const std::string& name)
{
    SqliteStmt s(db, "SELECT 1 FROM ldb_sys_privs WHERE grantee = 'DBA' AND privilege = ?1");
    s.Bind(1, name);
    return s.Step();
}

std::vector<std::string> ReadPrivilegeList(Parser& p)
{
    std::vector<std::string> list;
    do
        list.push_back(ReadPrivilege(p));
    while (p.AcceptOp(","));
    return list;
}

// A role, or else a system privilege (ORA-00990 for neither); only DBAs grant them here.
bool CheckedRole(Session& s, const std::string& item)
{
    // The DBA check comes first, so a non-DBA gets 1031 even for an unknown name.
    if (!s.IsDba())
        Fail(1031);
    const bool role = IsRole(s.Db(), item);
    if (!role && !IsSystemPrivilege(s.Db(), item))
        Fail(990);
    return role;
}

void CheckNotSelf(Session& s, const std::vector<std::string>& grantees)
{
    // Granting to or revoking from oneself fails with 1749.
    if (std::find(grantees.begin(), grantees.end(), s.User()) != grantees.end())
        Fail(1749);
}

}  // namespace

void Grant(Session& s, Parser& p)
{
    const std::vector<std::string> list = ReadPrivilegeList(p);
    if (p.AcceptWord("ON")) {
        const ObjectGrant g = ReadObjectGrant(s, p, list);
        // Every check runs after ExpectEnd, so a syntax error is reported before a grantee check.
        p.ExpectWord("TO", 905);
        const std::vector<std::string> grantees = ReadGrantees(s, p);
        bool grantable = false;
        // WITH HIERARCHY OPTION is accepted and recorded as grantable, just like WITH GRANT
        // OPTION.
        if (p.AcceptWord("WITH")) {
            if (!p.AcceptWord("HIERARCHY"))
                p.ExpectWord("GRANT");
            p.ExpectWord("OPTION");
            grantable = true;
        }
        p.ExpectEnd();
        CheckNotSelf(s, grantees);
        SqliteStmt ins(s.Db(), "INSERT OR REPLACE INTO ldb_tab_privs(object_id, grantee, grantor, privilege, "
                               "grantable) VALUES(?1, ?2, ?3, ?4, ?5)");
        // One row per grantee and privilege: GRANT ALL ON a table TO a, b writes 7 × 2 = 14 rows.
        for (const std::string& grantee : grantees)
            for (const std::string& priv : g.privileges) {
                ins.Reset();
                ins.Bind(1, g.object.id).Bind(2, grantee).Bind(3, s.User()).Bind(4, priv);
                ins.Bind(5, std::string(grantable ? "YES" : "NO"));
                ins.Run();
            }
        return;
    }
    p.ExpectWord("TO", 905);
    const std::vector<std::string> grantees = ReadGrantees(s, p);
    bool admin = false;
    if (p.AcceptWord("WITH")) {
        p.ExpectWord("ADMIN");
        p.ExpectWord("OPTION");
        admin = true;
    }
    p.ExpectEnd();
    // Items are checked and written one at a time, so items before a failing one are already
    // inserted.
    for (const std::string& item : list) {
        const bool role = CheckedRole(s, item);
        SqliteStmt ins(s.Db(), role ? "INSERT OR REPLACE INTO ldb_role_privs(grantee, granted_role, admin_option) "
                                      "VALUES(?1, ?2, ?3)"
                                    : "INSERT OR REPLACE INTO ldb_sys_privs(grantee, privilege, admin_option) "
                                      "VALUES(?1, ?2, ?3)");
        for (const std::string& grantee : grantees) {
            ins.Reset();
            ins.Bind(1, grantee).Bind(2, item).Bind(3, std::string(admin ? "YES" : "NO"));
            ins.Run();
        }
    }
}

void Revoke(Session& s, Parser& p)
{
    const std::vector<std::string> list = ReadPrivilegeList(p);
    if (p.AcceptWord("ON")) {
        const ObjectGrant g = ReadObjectGrant(s, p, list);
        p.ExpectWord("FROM", 905);
        const std::vector<std::string> grantees = ReadGrantees(s, p);
        if (p.AcceptWord("CASCADE"))
            p.ExpectWord("CONSTRAINTS");
        else
            p.AcceptWord("FORCE");
        p.ExpectEnd();
        CheckNotSelf(s, grantees);
        SqliteStmt del(s.Db(), "DELETE FROM ldb_tab_privs WHERE object_id = ?1 AND grantee = ?2 AND privilege = ?3");
        for (const std::string& grantee : grantees)
            for (const std::string& priv : g.privileges) {
                del.Reset();
                del.Bind(1, g.object.id).Bind(2, grantee).Bind(3, priv);
                del.Run();
                // A privilege not held fails with 1927 unless the list began with ALL, so REVOKE
                // ALL removes only what exists.
                if (sqlite3_changes(s.Db()) == 0 && list.front().compare(0, 3, "ALL") != 0)
                    Fail(1927);
            }
        return;
    }
    p.ExpectWord("FROM", 905);
    const std::vector<std::string> grantees = ReadGrantees(s, p);
    p.ExpectEnd();
    for (const std::string& item : list) {
        const bool role = CheckedRole(s, item);
        SqliteStmt del(s.Db(), role ? "DELETE FROM ldb_role_privs WHERE grantee = ?1 AND granted_role = ?2"
                                    : "DELETE FROM ldb_sys_privs WHERE grantee = ?1 AND privilege = ?2");
        for (const std::string& grantee : grantees) {
            del.Reset();
            del.Bind(1, grantee).Bind(2, item);
            del.Run();
            // Nothing deleted means the grant was not held: a role raises 1951 naming both
            // parties, a system privilege raises 1952.
            if (sqlite3_changes(s.Db()) == 0) {
                if (role)
                    throw SqlError(1951, "ROLE '" + item + "' not granted to '" + grantee + "'");
                Fail(1952, grantee);
            }
        }
    }
}

}  // namespace localdb
