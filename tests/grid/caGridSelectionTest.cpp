// Selection queries and the grid events: their types, their fields and the veto that refuses them.
#include "caGridTestFixture.h"

#include <memory>
#include <set>

using namespace gridtest;

// Exercises the grid's selection queries and the grid events that selection and clicks send to the
// frame. The first tests build blocks, columns and rows by code or by a label click and read them
// back through IsInSelection and the selection getters. The event tests first check, without any
// window, that the event types are distinct and that a clone keeps every field. With the test
// frame, they then check where clicks are reported and that a handler's Veto stops the grid's own
// response.
class caGridSelectionTest : public GridTest {};

TEST_F(caGridSelectionTest, BlocksRowsAndColumnsAnswerTheQueries)
{
    Fill(10, 4);
    // The block spans rows 1 to 2 and columns 1 to 2, and the loop checks the 4 by 4 corner so
    // that cells inside the block and on each side of it are tested.
    grid->SelectBlock(1, 1, 2, 2);
    EXPECT_TRUE(grid->IsSelection());
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            EXPECT_EQ(grid->IsInSelection(row, col), row >= 1 && row <= 2 && col >= 1 && col <= 2)
                << row << "," << col;
    ASSERT_EQ(grid->GetSelectionBlockTopLeft().size(), 1u);
    EXPECT_EQ(grid->GetSelectionBlockTopLeft()[0], wxGridCellCoords(1, 1));
    EXPECT_EQ(grid->GetSelectionBlockBottomRight()[0], wxGridCellCoords(2, 2));

    grid->SelectCol(1);
    // true adds column 3 to column 1 instead of replacing it.
    grid->SelectCol(3, true);
    EXPECT_FALSE(grid->IsInSelection(1, 2));  // the block went with the first column selection
    const wxArrayInt cols = grid->GetSelectedCols();
    ASSERT_EQ(cols.size(), 2u);
    EXPECT_EQ(cols[0], 1);
    EXPECT_EQ(cols[1], 3);

    grid->ClearSelection();
    EXPECT_FALSE(grid->IsSelection());
    EXPECT_TRUE(grid->GetSelectedCols().empty());
}

TEST_F(caGridSelectionTest, SelectingARowReplacesOrAddsAsAsked)
{
    Fill(10, 4);
    // In row mode SelectRow without the add flag replaces every earlier row, and with the flag it
    // adds one.
    grid->SetSelectionMode(wxGrid::wxGridSelectRows);
    grid->SelectRow(1);
    grid->SelectRow(2, true);
    grid->SelectRow(5, true);
    EXPECT_EQ(grid->GetSelectedRows().size(), 3u);
    // Without the flag, the three selected rows give way to row 7 alone.
    grid->SelectRow(7);
    const wxArrayInt rows = grid->GetSelectedRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], 7);
}

TEST_F(caGridSelectionTest, ARowLabelClickSelectsThatRow)
{
    Fill(10, 4, 2, 0);
    // With the cursor on row 2, a click on row 4's label selects the label's row, not the
    // cursor's.
    Click(grid->GetGridRowLabelWindow(), RowLabelPoint(*grid, 4));
    const wxArrayInt rows = grid->GetSelectedRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], 4);
}

TEST_F(caGridSelectionTest, SelectingAllOfAnEmptyGridDoesNothing)
{
    // With zero rows there is nothing to select, so no range event of either kind is sent.
    Fill(0, 4);
    EventCounter ranges(frame, {wxEVT_GRID_RANGE_SELECTED, wxEVT_GRID_RANGE_SELECTING});
    grid->SelectAll();
    EXPECT_FALSE(grid->IsSelection());
    EXPECT_EQ(ranges.count, 0);
}

TEST(caGridEventTest, TheGridEventTypesAreDistinct)
{
    const wxEventType types[] = {
        wxEVT_GRID_CELL_LEFT_CLICK,   wxEVT_GRID_CELL_RIGHT_CLICK,  wxEVT_GRID_CELL_LEFT_DCLICK,
        wxEVT_GRID_CELL_RIGHT_DCLICK, wxEVT_GRID_CELL_BEGIN_DRAG,   wxEVT_GRID_LABEL_LEFT_CLICK,
        wxEVT_GRID_LABEL_RIGHT_CLICK, wxEVT_GRID_LABEL_LEFT_DCLICK, wxEVT_GRID_LABEL_RIGHT_DCLICK,
        wxEVT_GRID_ROW_SIZE,          wxEVT_GRID_COL_SIZE,          wxEVT_GRID_COL_MOVE,
        wxEVT_GRID_RANGE_SELECT,      wxEVT_GRID_CELL_CHANGE,       wxEVT_GRID_SELECT_CELL,
        wxEVT_GRID_EDITOR_SHOWN,      wxEVT_GRID_EDITOR_HIDDEN,     wxEVT_GRID_EDITOR_CREATED};
    // A set drops duplicates, so an equal size means no two names share a type, and none may be
    // wxEVT_NULL.
    std::set<wxEventType> seen(std::begin(types), std::end(types));
    EXPECT_EQ(seen.size(), std::size(types));
    EXPECT_EQ(seen.count(wxEVT_NULL), 0u);
}

TEST(caGridEventTest, ACloneKeepsEveryField)
{
    wxKeyboardState keys(true, false, false, true);  // Ctrl and Meta
    // The arguments are id 7, no event object, row 3, column 4, position (10, 20), selecting, and
    // the key state.
    const wxGridEvent event(7, wxEVT_GRID_CELL_LEFT_CLICK, nullptr, 3, 4, 10, 20, true, keys);
    // Clone returns a new event owned by the caller, held here by unique_ptr.
    std::unique_ptr<wxEvent> copy(event.Clone());
    const auto& clone = static_cast<const wxGridEvent&>(*copy);
    EXPECT_EQ(clone.GetId(), 7);
    EXPECT_EQ(clone.GetRow(), 3);
    EXPECT_EQ(clone.GetCol(), 4);
    EXPECT_EQ(clone.GetPosition(), wxPoint(10, 20));
    EXPECT_TRUE(clone.Selecting());
    EXPECT_TRUE(clone.ControlDown());
    EXPECT_TRUE(clone.MetaDown());
    EXPECT_FALSE(clone.ShiftDown());

    // A default-built event has row and column -1, the same value the click events use for a
    // missing coordinate.
    const wxGridEvent blank;
    EXPECT_EQ(blank.GetRow(), -1);
    EXPECT_EQ(blank.GetCol(), -1);
}

class caGridEventRouteTest : public GridTest {};

// Clicks tell the parent where they happened: a missing coordinate is -1; id and object are
// the grid's.
TEST_F(caGridEventRouteTest, ClickEventsCarryTheirCellOrLabel)
{
    Fill(10, 4, 2, 1);
    std::vector<wxGridCellCoords> where;
    // Skip lets each click go on to the grid's default handling, so the clicks act as usual while
    // being recorded.
    auto record = [&](wxGridEvent& e) {
        EXPECT_EQ(e.GetEventObject(), grid);
        EXPECT_EQ(e.GetId(), grid->GetId());
        where.emplace_back(e.GetRow(), e.GetCol());
        e.Skip();
    };
    frame->Bind(wxEVT_GRID_CELL_LEFT_CLICK, record);
    frame->Bind(wxEVT_GRID_LABEL_LEFT_CLICK, record);
    Click(grid->GetGridWindow(), CellPoint(*grid, 2, 3));
    Click(grid->GetGridRowLabelWindow(), RowLabelPoint(*grid, 2));
    Click(grid->GetGridColLabelWindow(), ColLabelPoint(*grid, 1));
    Click(grid->GetGridCornerLabelWindow(), wxPoint(3, 3));
    // Cell (2, 3); row 2's label has no column; column 1's label has no row; the corner has
    // neither.
    const std::vector<wxGridCellCoords> expected = {{2, 3}, {2, -1}, {-1, 1}, {-1, -1}};
    EXPECT_EQ(where, expected);
}

// The program's one rule: a handler refuses a grid event by vetoing it.
TEST_F(caGridEventRouteTest, AVetoRefusesTheDefaultAction)
{
    struct Case {
        const char* name;
        wxEventTypeTag<wxGridEvent> vetoed;
        std::function<void(ProbeGrid&)> act;
        std::function<bool(ProbeGrid&)> refused;
    };
    // Refusal looks different per case: a vetoed cell click or cursor move leaves the cursor on
    // (2, 1), and a vetoed row label or corner click leaves nothing selected.
    const Case cases[] = {
        {"cell click", wxEVT_GRID_CELL_LEFT_CLICK,
         [](ProbeGrid& g) { Click(g.GetGridWindow(), CellPoint(g, 2, 3)); },
         [](ProbeGrid& g) { return Cursor(g) == wxGridCellCoords(2, 1); }},
        {"row label click", wxEVT_GRID_LABEL_LEFT_CLICK,
         [](ProbeGrid& g) { Click(g.GetGridRowLabelWindow(), RowLabelPoint(g, 2)); },
         [](ProbeGrid& g) { return !g.IsSelection(); }},
        {"corner click", wxEVT_GRID_LABEL_LEFT_CLICK,
         [](ProbeGrid& g) { Click(g.GetGridCornerLabelWindow(), wxPoint(3, 3)); },
         [](ProbeGrid& g) { return !g.IsSelection(); }},
        {"cursor move", wxEVT_GRID_SELECT_CELL, [](ProbeGrid& g) { Key(g, WXK_DOWN); },
         [](ProbeGrid& g) { return Cursor(g) == wxGridCellCoords(2, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fill(10, 4, 2, 1);
        // Each pass binds and unbinds its own veto, so the next case's event type is not vetoed as
        // well.
        auto veto = [](wxGridEvent& e) { e.Veto(); };
        frame->Bind(c.vetoed, veto);
        c.act(*grid);
        EXPECT_TRUE(c.refused(*grid));
        frame->Unbind(c.vetoed, veto);
    }
}
