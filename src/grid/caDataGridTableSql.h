// The statements that write an edited result row back to its table by ROWID, and the names
// that go into them. Values never go into these texts: each one is a bind declaration.
#pragma once
#include "db/caColumnInfo.h"

#include <wx/string.h>
#include <vector>

namespace caRowSql {

// The table an editable result writes to: the name after the FROM of the outermost SELECT, as
// it is written there ("emp", "scott.emp", "\"Emp\""). Empty when the text is no SELECT the ROWID
// rewrite accepts (several tables, no FROM), when that FROM reads no plain table (a subquery, a
// join list) or when the name is not a well-formed name. FROMs inside parentheses (a scalar
// subquery in the select list), quotes and comments never count.
wxString TableOfQuery(const wxString& sql);

// A column name as it goes into SQL: bare when the server reads it back unchanged (upper-case
// letters, digits, _ $ #), else between double quotes.
wxString ColumnSqlName(const wxString& name);
// The bind variable of column col: its name when that is a plain word, else "DEV_C" and the
// column's number from 1.
wxString ColumnBindName(const wxString& name, int col);

// The statements; `changed` lists column indexes into `columns`, in column order.
wxString LockSql(const wxString& table);
wxString DeleteSql(const wxString& table);
wxString UpdateSql(const wxString& table, const std::vector<caColumnInfo>& columns,
                   const std::vector<int>& changed);
wxString InsertSql(const wxString& table, const std::vector<caColumnInfo>& columns,
                   const std::vector<int>& changed);

}  // namespace caRowSql
