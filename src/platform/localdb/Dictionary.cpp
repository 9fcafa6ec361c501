/*
 * Turns the view families of DictionaryViews.h into the dictionary's list of views, built once on
 * first use and kept for the life of the process. BuildAll parses each family's column text and
 * expands it into its DBA_, ALL_ and USER_ forms, or into one view. It assembles each SQLite query
 * from a select list, the family's FROM clause and a form's filter, and numbers the views -1, -2,
 * ... in order. FindDictionaryView looks a name up through a map built lazily from that list.
 * DictionaryViewById turns a negative id back into a position, and DictionaryObject presents a
 * view as a valid view owned by SYS.
 */
#include "platform/localdb/Dictionary.h"
#include "platform/localdb/DictionaryViews.h"
#include "platform/localdb/SqlError.h"
#include "platform/localdb/SqliteUtil.h"
#include <map>
#include <set>
#include <sstream>

namespace localdb {

namespace {

struct Column {
    std::string name, type, expr;
};

std::string Trim(const std::string& s)
{
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos)
        return std::string();
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// Each non-blank line is NAME TYPE = EXPRESSION. The name runs to the first space, the type from
// there to the first " = ", and the expression is the rest, so a later " = " stays in the
// expression and a type may hold spaces. For "TEXT_LENGTH NUMBER = length(v.text)" that gives
// TEXT_LENGTH, NUMBER and length(v.text). A line with no " = " reads NULL.
std::vector<Column> ParseColumns(const char* text)
{
    std::vector<Column> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        line = Trim(line);
        if (line.empty())
            continue;
        Column c;
        const auto space = line.find(' ');
        c.name = line.substr(0, space);
        const auto eq = line.find(" = ");
        if (eq == std::string::npos) {
            c.type = Trim(line.substr(space));
            c.expr = "NULL";
        } else {
            c.type = Trim(line.substr(space, eq - space));
            c.expr = Trim(line.substr(eq + 3));
        }
        out.push_back(c);
    }
    return out;
}

// Splits a comma list into trimmed names and drops empty ones, so "INDEX_OWNER,TABLE_OWNER" gives
// two names and "" gives none.
std::set<std::string> SplitNames(const char* list)
{
    std::set<std::string> out;
    std::istringstream in(list);
    std::string name;
    while (std::getline(in, name, ','))
        if (!Trim(name).empty())
            out.insert(Trim(name));
    return out;
}

// Hidden columns leave both the column list and the select list. A type the parser does not know
// stops the build with ORA-00600 naming the view and column. The filter is joined with " AND
// (...)", which is why every FROM clause ends in a WHERE condition: "FROM ldb_objects o WHERE 1"
// with filter "o.owner = ORA_USER()" becomes "... WHERE 1 AND (o.owner = ORA_USER())".
DictionaryView Build(const std::string& name, const std::vector<Column>& columns, const std::string& from,
                     const std::set<std::string>& hide, const std::string& filter, bool dbaOnly)
{
    DictionaryView v;
    v.name = name;
    v.dbaOnly = dbaOnly;
    std::string select;
    for (const Column& c : columns) {
        if (hide.count(c.name))
            continue;
        ColumnDef d;
        d.name = c.name;
        d.type = ParseTypeText(c.type);
        if (!d.type.Known())
            Fail(600, "internal error code, arguments: [dictionary], [" + name + "." + c.name + "]");
        v.columns.push_back(d);
        select += (select.empty() ? "SELECT " : ", ") + c.expr + " AS " + QuoteIdent(c.name);
    }
    v.sql = select + " " + from + (filter.empty() ? std::string() : " AND (" + filter + ")");
    return v;
}

// What a user reads in an ALL_ view: what Session::CanAccess lets him reach. (Object
// grants are recorded, not enforced, so they open nothing here either.)
std::string AccessFilter(const std::string& owner)
{
    // owner is the owner column's SQL expression, such as o.owner, pasted into each of the three
    // tests; Build wraps the whole OR chain in parentheses.
    return owner + " = ORA_USER() OR " + owner + " IN ('SYS', 'PUBLIC') OR ORA_IS_DBA() = 1";
}

std::vector<DictionaryView> BuildAll()
{
    std::vector<DictionaryView> views;
    std::size_t count = 0;
    const ViewFamily* families = ViewFamilies(count);
    for (std::size_t i = 0; i < count; ++i) {
        const ViewFamily& f = families[i];
        const std::vector<Column> columns = ParseColumns(f.columns);
        const std::string name = f.name;
        // A family with no forms is one view under its own name, out of reach of non-DBAs exactly
        // when that name starts with DBA_, so DBA_USERS is DBA-only and ALL_USERS is not.
        if (!*f.forms) {
            views.push_back(Build(name, columns, f.from, {}, std::string(), name.compare(0, 4, "DBA_") == 0));
            continue;
        }
        std::string ownerExpr;
        if (f.owner)
            for (const Column& c : columns)
                if (c.name == f.owner)
                    ownerExpr = c.expr;
        // Views come out in the order of the letters, so "ADU" gives ALL_, DBA_ then USER_; any
        // other letter adds nothing.
        for (const char* form = f.forms; *form; ++form) {
            switch (*form) {
            case 'D':
                views.push_back(Build("DBA_" + name, columns, f.from, {}, std::string(), true));
                break;
            case 'A':
                views.push_back(Build("ALL_" + name, columns, f.from, {},
                                      f.owner ? AccessFilter(ownerExpr) : std::string(), false));
                break;
            case 'U': {
                // A USER_ view drops its owner column unless the family gives its own hide list. A
                // given list, even an empty one, replaces that, so USER_CONSTRAINTS keeps OWNER
                // and USER_IND_COLUMNS hides INDEX_OWNER and TABLE_OWNER.
                std::set<std::string> hide = f.userHide ? SplitNames(f.userHide) : std::set<std::string>();
                if (!f.userHide && f.owner)
                    hide.insert(f.owner);
                views.push_back(Build("USER_" + name, columns, f.from, hide,
                                      f.owner ? ownerExpr + " = ORA_USER()" : std::string(), false));
                break;
            }
            }
        }
    }
    // Ids follow vector order, -1 for the first view, so DictionaryViewById can index by -id - 1.
    // A family or form added anywhere but the end shifts the ids of all views after it.
    std::int64_t id = 0;
    for (DictionaryView& v : views)
        v.id = --id;
    return views;
}

const std::map<std::string, std::size_t>& ByName()
{
    static const std::map<std::string, std::size_t> index = [] {
        std::map<std::string, std::size_t> m;
        const std::vector<DictionaryView>& views = DictionaryViews();
        for (std::size_t i = 0; i < views.size(); ++i)
            m[views[i].name] = i;
        return m;
    }();
    return index;
}

}  // namespace

const std::vector<DictionaryView>& DictionaryViews()
{
    // Built on first use. The C++ rules run that initialization once even across threads, and if
    // Build throws, it is tried again on the next call.
    static const std::vector<DictionaryView> views = BuildAll();
    return views;
}

const DictionaryView* FindDictionaryView(const std::string& name)
{
    const auto& index = ByName();
    auto it = index.find(name);
    return it == index.end() ? nullptr : &DictionaryViews()[it->second];
}

const DictionaryView* DictionaryViewById(std::int64_t id)
{
    const std::vector<DictionaryView>& views = DictionaryViews();
    // Valid ids run from -1 to -size; zero, positive and lower ids give null. With 100 views, -100
    // maps to index 99.
    if (id >= 0 || static_cast<std::size_t>(-id) > views.size())
        return nullptr;
    return &views[static_cast<std::size_t>(-id - 1)];
}

ObjectInfo DictionaryObject(const DictionaryView& view)
{
    ObjectInfo o;
    // Shares the view's negative id, so DictionaryViewById finds the view again from the object.
    o.id = view.id;
    o.owner = "SYS";
    o.name = view.name;
    o.type = "VIEW";
    o.status = "VALID";
    return o;
}

}  // namespace localdb
