// The table model and the grid's answer to its change messages, as the result table and the
// panels' tables rely on them.
#include "caGridTestFixture.h"


using namespace gridtest;

namespace {

// A table that supplies only what every table must: the base answers the rest.
class BareTable : public caGridTableBase {
public:
    int GetNumberRows() override { return 3; }
    int GetNumberCols() override { return 2; }
    wxString GetValue(int, int) override { return wxString(); }
    void SetValue(int, int, const wxString&) override {}
};

}  // namespace

// The toolkit's base asserts when a table lacks a structural operation that is called; the
// program's tables supply every one they are asked for.
TEST(caGridTableBaseTest, BaseAnswersNoRowStateAndOnlyTheStringType)
{
    BareTable table;
    EXPECT_FALSE(table.IsRowModified());
    EXPECT_FALSE(table.IsRowInserted());
    EXPECT_EQ(table.GetTypeName(0, 0), "string");
    EXPECT_TRUE(table.CanGetValueAs(0, 0, "string"));
    EXPECT_FALSE(table.CanGetValueAs(0, 0, "String"));
    EXPECT_FALSE(table.CanSetValueAs(0, 0, "long"));
}

TEST(caGridTableBaseTest, DefaultLabelsAreRowNumbersAndColumnLetters)
{
    BareTable table;
    EXPECT_EQ(table.GetRowLabelValue(0), "1");
    const std::pair<int, const char*> letters[] = {
        {0, "A"}, {25, "Z"}, {26, "AA"}, {27, "AB"}, {701, "ZZ"}, {702, "AAA"}};
    for (const auto& [col, label] : letters)
        EXPECT_EQ(table.GetColLabelValue(col), label) << col;
}

TEST(caGridTableBaseTest, MessagesCarryTheirIdsAndArguments)
{
    const std::pair<int, int> ids[] = {
        {wxGRIDTABLE_REQUEST_VIEW_GET_VALUES, 2000}, {wxGRIDTABLE_REQUEST_VIEW_SEND_VALUES, 2001},
        {wxGRIDTABLE_NOTIFY_ROWS_INSERTED, 2002},    {wxGRIDTABLE_NOTIFY_ROWS_APPENDED, 2003},
        {wxGRIDTABLE_NOTIFY_ROWS_DELETED, 2004},     {wxGRIDTABLE_NOTIFY_COLS_INSERTED, 2005},
        {wxGRIDTABLE_NOTIFY_COLS_APPENDED, 2006},    {wxGRIDTABLE_NOTIFY_COLS_DELETED, 2007}};
    for (const auto& [id, value] : ids)
        EXPECT_EQ(id, value);

    const wxGridTableMessage blank;
    EXPECT_EQ(blank.GetTableObject(), nullptr);
    EXPECT_EQ(blank.GetId(), -1);
    EXPECT_EQ(blank.GetCommandInt(), -1);
    EXPECT_EQ(blank.GetCommandInt2(), -1);
    BareTable table;
    const wxGridTableMessage msg(&table, wxGRIDTABLE_NOTIFY_ROWS_APPENDED, 4);
    EXPECT_EQ(msg.GetCommandInt(), 4);
    EXPECT_EQ(msg.GetCommandInt2(), -1);
}

// Positions outside a string table are a caller's fault the toolkit asserts on; the program
// never reads or deletes outside its tables.
TEST(caGridStringTableTest, StructuralEditsFollowTheirRules)
{
    wxGridStringTable table(3, 2);
    EXPECT_EQ(table.GetNumberCols(), 2);
    EXPECT_TRUE(table.InsertRows(5, 2));  // beyond the end: appended
    EXPECT_EQ(table.GetNumberRows(), 5);
    EXPECT_TRUE(table.DeleteRows(1, 10));  // cut to the rows that exist
    EXPECT_EQ(table.GetNumberRows(), 1);
    table.SetValue(0, 1, "x");
    EXPECT_FALSE(table.IsEmptyCell(0, 1));
    table.Clear();
    EXPECT_TRUE(table.IsEmptyCell(0, 1));
    EXPECT_EQ(table.GetNumberRows(), 1);

    table.SetColLabelValue(3, "D!");
    EXPECT_EQ(table.GetColLabelValue(2), "C");
    EXPECT_EQ(table.GetColLabelValue(3), "D!");
    EXPECT_EQ(table.GetColLabelValue(4), "E");
}

// The grid follows each notification its table sends and refuses what it does not know.
class caGridTableMessageTest : public GridTest {};

TEST_F(caGridTableMessageTest, NotificationsResizeTheGridAndShiftRowAttributes)
{
    struct Case {
        const char* name;
        std::function<bool(wxGrid&)> edit;
        int rows, cols;
        int attrRow;  // where the row attribute set on row 4 is afterwards (-1: gone)
    };
    const Case cases[] = {
        {"insert 2 rows at 1", [](wxGrid& g) { return g.InsertRows(1, 2); }, 12, 3, 6},
        {"append 2 rows", [](wxGrid& g) { return g.AppendRows(2); }, 12, 3, 4},
        {"delete rows 2 to 4", [](wxGrid& g) { return g.DeleteRows(2, 3); }, 7, 3, -1},
        {"delete rows 0 to 1", [](wxGrid& g) { return g.DeleteRows(0, 2); }, 8, 3, 2},
        {"insert a column", [](wxGrid& g) { return g.InsertCols(0, 1); }, 10, 4, 4},
        {"append a column", [](wxGrid& g) { return g.AppendCols(1); }, 10, 4, 4},
        {"delete a column", [](wxGrid& g) { return g.DeleteCols(0, 1); }, 10, 2, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid->SetTable(new wxGridStringTable(10, 3), true);
        auto* attr = new wxGridCellAttr;
        attr->SetTextColour(*wxRED);
        grid->SetRowAttr(4, attr);

        EXPECT_TRUE(c.edit(*grid));
        EXPECT_EQ(grid->GetNumberRows(), c.rows);
        EXPECT_EQ(grid->GetNumberCols(), c.cols);
        for (int row = 0; row < grid->GetNumberRows(); ++row)
            EXPECT_EQ(grid->GetCellTextColour(row, 0) == *wxRED, row == c.attrRow) << row;
    }
}

// The toolkit acts on the six notifications only; the two requests are part of the message
// vocabulary but no table of the program sends them.
TEST_F(caGridTableMessageTest, MessagesOtherThanTheSixNotificationsAreNotActedOn)
{
    Fill(4, 2);
    for (int id : {int(wxGRIDTABLE_REQUEST_VIEW_GET_VALUES), int(wxGRIDTABLE_REQUEST_VIEW_SEND_VALUES), 2999}) {
        wxGridTableMessage msg(table, id, 1, 1);
        EXPECT_FALSE(grid->ProcessTableMessage(msg)) << id;
    }
    EXPECT_EQ(table->writes, 0);
    EXPECT_EQ(grid->GetNumberRows(), 4);
}

TEST_F(caGridTableMessageTest, TheCursorFollowsRowsComingAndGoing)
{
    Fill(0, 3);
    EXPECT_EQ(grid->GetGridCursorRow(), -1);
    EventCounter selected(frame, {wxEVT_GRID_SELECT_CELL});
    table->AppendRows(3);
    EXPECT_EQ(Cursor(*grid), wxGridCellCoords(0, 0));

    grid->SetGridCursor(2, 1);
    grid->asked.clear();
    table->DeleteRows(0, 1);  // a row above the cursor: the index stays, naming the next row
    EXPECT_EQ(grid->GetGridCursorRow(), 1);
    table->DeleteRows(0, 2);
    EXPECT_EQ(grid->GetGridCursorRow(), -1);
    EXPECT_TRUE(grid->asked.empty());  // table changes never ask for validation
}
