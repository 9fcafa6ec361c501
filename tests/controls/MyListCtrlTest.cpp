// The report list: rows of texts behind a virtual list, and sorting by a column click.
#include "app/services/caOptions.h"
#include "controls/MyListCtrl.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

namespace {

class MyListCtrlTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so the frame exists before the list is created in
    // it. Destroying the frame also takes the list with it.
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "list");
    MyListCtrl* list = new MyListCtrl(frame, 6000, wxDefaultPosition, wxDefaultSize, wxLC_REPORT, "listCtrl");

    MyListCtrlTest()
    {
        for (const char* caption : {"Name", "Time", "Hidden"})
            list->AppendColumn(caption);
    }
    ~MyListCtrlTest() override { frame->Destroy(); }

    // Reads each row through GetItemText, the path the virtual list uses.
    std::vector<wxString> Column(int column) const
    {
        std::vector<wxString> texts;
        for (long row = 0; row < list->GetItemCount(); ++row)
            texts.push_back(list->GetItemText(row, column));
        return texts;
    }
    void ClickHeader(int column)
    {
        // m_col names the clicked column, just as a real header click would.
        wxListEvent click(wxEVT_LIST_COL_CLICK, list->GetId());
        click.m_col = column;
        click.SetEventObject(list);
        list->GetEventHandler()->ProcessEvent(click);
    }
};

// Formats a date at midnight. month0 counts from 0, so (2023, 11, 1) is 1 December 2023.
wxString DateText(int year, int month0, int day) { return caOptions::FormatParts(year, month0, day, 0, 0, 0); }

}  // namespace

TEST_F(MyListCtrlTest, RowsAreReadThroughTheToolkitsItemText)
{
    // The list is virtual even though only wxLC_REPORT was passed.
    EXPECT_TRUE(list->HasFlag(wxLC_VIRTUAL));
    list->AppendRow({"a", "1", "x"});
    list->AppendRows({{"b", "2"}, {"c", "3", "z"}});
    ASSERT_EQ(list->GetItemCount(), 3);
    EXPECT_EQ(Column(0), (std::vector<wxString>{"a", "b", "c"}));
    EXPECT_EQ(list->GetItemText(1, 2), "") << "a short row reads empty cells";

    list->SetCellText(1, 2, "y");
    // Cells outside the existing rows or columns are ignored rather than added.
    list->SetCellText(7, 0, "ignored");
    list->SetCellText(0, 9, "ignored");
    EXPECT_EQ(Column(2), (std::vector<wxString>{"x", "y", "z"}));

    list->DeleteAllRows();
    EXPECT_EQ(list->GetItemCount(), 0);
}

TEST_F(MyListCtrlTest, HeaderClickSortsDatesByValueAndTextWithoutCase)
{
    const wxString dec = DateText(2023, 11, 1), jan = DateText(2024, 0, 15), feb = DateText(2024, 1, 3);
    ASSERT_FALSE(dec.empty());
    list->SetColumnType(1, "DATE");
    list->AppendRows({{"beta", feb}, {"Alpha", dec}, {"gamma", ""}, {"alpha", jan}});
    // Selects a row so the test can see that sorting clears the selection.
    list->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);

    ClickHeader(1);
    EXPECT_EQ(Column(1), (std::vector<wxString>{"", dec, jan, feb})) << "no date first, then by date";
    EXPECT_EQ(list->GetSelectedItemCount(), 0) << "a selection would point at another row now";
    ClickHeader(1);
    EXPECT_EQ(Column(1), (std::vector<wxString>{feb, jan, dec, ""})) << "a second click reverses";

    // After the reversed date sort, the names read beta, alpha, Alpha, gamma. A stable sort that
    // ignores case therefore keeps alpha before Alpha.
    ClickHeader(0);
    EXPECT_EQ(Column(0), (std::vector<wxString>{"alpha", "Alpha", "beta", "gamma"}))
        << "case does not count and equal texts keep their order (alpha came first by date)";
}
