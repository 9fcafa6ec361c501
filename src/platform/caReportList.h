// A virtual report list over rows of texts: rows are appended, replaced and removed as
// texts, and a click on a column header sorts the rows by that column (as dates for a
// column of type "DATE", else as text without regard to case); a second click reverses.
#pragma once
#include <wx/listctrl.h>
#include <map>
#include <vector>

class caReportList : public wxListCtrl {
public:
    using Row = std::vector<wxString>;

    // The list is always a virtual report list, whatever style adds.
    caReportList(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxLC_REPORT,
                 const wxString& name = wxListCtrlNameStr);

    void AppendRow(const Row& row);
    void AppendRows(const std::vector<Row>& rows);
    void DeleteAllRows();
    // Replaces one cell; a row or column outside the list is ignored.
    void SetCellText(long row, int column, const wxString& text);
    // "DATE" sorts the column as dates in the user's formats; anything else as text.
    void SetColumnType(int column, const wxString& type);
    // The cell's text; empty outside the list.
    wxString GetCellText(long row, int column) const;
    // Sorts the rows and clears the selection.
    void SortByColumn(int column, bool ascending);

protected:
    wxString OnGetItemText(long item, long column) const override;

private:
    void OnColumnClick(wxListEvent& event);
    void ShowRowCount();

    std::vector<Row> m_rows;
    std::map<int, wxString> m_types;
    int m_sortColumn = -1;
    bool m_ascending = true;
};
