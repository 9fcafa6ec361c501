/*
 * Turns a list of bind-variable names and their values into a held result set of exactly one row.
 * Each name becomes a column, with its type, subtype and size taken from the value at the same
 * index, and the values vector itself is that single row.
 */
#include "db/caReturnedRow.h"

using dbdriver::DataType;
using dbdriver::Datum;

namespace {

std::vector<dbdriver::ColumnInfo> ColumnsOf(const std::vector<wxString>& names, const std::vector<Datum>& values)
{
    std::vector<dbdriver::ColumnInfo> columns;
    for (size_t i = 0; i < names.size(); ++i) {
        dbdriver::ColumnInfo c;
        c.name = names[i];
        // A name with no value at its index becomes a Text column of subtype 0 and size 0. Values
        // beyond the last name get no column.
        c.type = i < values.size() ? values[i].type : DataType::Text;
        c.subtype = i < values.size() ? values[i].subtype : 0;
        c.size = static_cast<int>(i < values.size() ? values[i].text.length() : 0);
        columns.push_back(c);
    }
    return columns;
}

}  // namespace

caReturnedRow::caReturnedRow(const std::vector<wxString>& names, const std::vector<Datum>& values)
    : HeldRows(wxString(), ColumnsOf(names, values), std::vector<std::vector<Datum>>{values}, false)
{
}
