/*
 * Keeps every row's texts in m_rows and shows them through a virtual report control, which asks
 * OnGetItemText for each visible cell instead of storing items itself. Each change to the row
 * count goes through ShowRowCount, and cell edits refresh only their row. Sorting reorders m_rows
 * in place, so row indexes passed to GetCellText and SetCellText always mean the current display
 * order.
 */
#include "platform/caReportList.h"

#include "app/services/caOptions.h"

#include <algorithm>

caReportList::caReportList(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                           const wxString& name)
    : wxListCtrl(parent, id, pos, size, (style & ~(wxLC_LIST | wxLC_ICON | wxLC_SMALL_ICON)) | wxLC_REPORT | wxLC_VIRTUAL,
                 wxDefaultValidator, name)
{
    Bind(wxEVT_LIST_COL_CLICK, &caReportList::OnColumnClick, this);
}

void caReportList::AppendRow(const Row& row)
{
    m_rows.push_back(row);
    ShowRowCount();
}

void caReportList::AppendRows(const std::vector<Row>& rows)
{
    m_rows.insert(m_rows.end(), rows.begin(), rows.end());
    ShowRowCount();
}

void caReportList::DeleteAllRows()
{
    m_rows.clear();
    ShowRowCount();
}

void caReportList::SetCellText(long row, int column, const wxString& text)
{
    // The column is checked against the header count, while the row may hold fewer cells; it grows
    // only as far as this column.
    if (row < 0 || static_cast<size_t>(row) >= m_rows.size() || column < 0 || column >= GetColumnCount())
        return;
    Row& cells = m_rows[row];
    if (cells.size() <= static_cast<size_t>(column))
        cells.resize(column + 1);
    cells[column] = text;
    RefreshItem(row);
}

void caReportList::SetColumnType(int column, const wxString& type) { m_types[column] = type; }

wxString caReportList::GetCellText(long row, int column) const
{
    if (row < 0 || static_cast<size_t>(row) >= m_rows.size() || column < 0 ||
        static_cast<size_t>(column) >= m_rows[row].size())
        return wxString();
    return m_rows[row][column];
}

wxString caReportList::OnGetItemText(long item, long column) const { return GetCellText(item, column); }

void caReportList::SortByColumn(int column, bool ascending)
{
    // Virtual items are positions, so a selection would point at different rows once they move.
    for (long i = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); i != -1;
         i = GetNextItem(i, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        SetItemState(i, 0, wxLIST_STATE_SELECTED);
    auto found = m_types.find(column);
    const bool dates = found != m_types.end() && found->second == "DATE";
    // A row shorter than the column sorts as an empty text.
    auto cell = [column](const Row& row) { return static_cast<size_t>(column) < row.size() ? row[column] : wxString(); };
    auto less = [&](const Row& a, const Row& b) {
        if (!dates)
            return cell(a).CmpNoCase(cell(b)) < 0;
        // Texts that are no date come first.
        const wxDateTime x = caOptions::ParseDateTime(cell(a));
        const wxDateTime y = caOptions::ParseDateTime(cell(b));
        // Any text that is not a date sorts before every date; two such texts compare as equal, so
        // the stable sort keeps their order. For example, "n/a" against a valid date gives true,
        // and "n/a" against "-" gives false both ways.
        if (!x.IsValid() || !y.IsValid())
            return !x.IsValid() && y.IsValid();
        return x.IsEarlierThan(y);
    };
    if (ascending)
        std::stable_sort(m_rows.begin(), m_rows.end(), less);
    else
        std::stable_sort(m_rows.begin(), m_rows.end(), [&](const Row& a, const Row& b) { return less(b, a); });
    m_sortColumn = column;
    m_ascending = ascending;
    Refresh();
}

void caReportList::OnColumnClick(wxListEvent& event)
{
    const int column = event.GetColumn();
    // A first click on a column sorts ascending, a second click reverses it, and a click on
    // another column starts ascending again. A negative column is not sorted.
    if (column >= 0)
        SortByColumn(column, column == m_sortColumn ? !m_ascending : true);
    event.Skip();
}

void caReportList::ShowRowCount()
{
    SetItemCount(static_cast<long>(m_rows.size()));
    Refresh();
}
