// Row validation: every way of taking the cursor off its row asks ValidateRow first, after the
// open edit was saved; a refusal keeps the cursor and the parent sees nothing of the attempt.
#include "caGridTestFixture.h"

#include <wx/textctrl.h>

using namespace gridtest;

namespace {

// Checks row validation by leaving a row through each gesture and reading the rows asked about
// from asked, with the verdict set by answer or by a validate callback. LeaveCases lists the
// gestures once so refusal and acceptance run over the same set. Label, corner and right clicks
// are asked about but keep the cursor's row even when accepted, hence leavesRow false. A refused
// attempt must keep the cursor and send none of the click, label, double-click or cell-selection
// events to the frame. The last tests fix the order: the open edit reaches the table before the
// question, and a row deleted by the answer shifts the target.
struct LeaveCase {
    const char* name;
    std::function<void(ProbeGrid&)> act;
    bool leavesRow;  // with a true answer the cursor ends on another row
};

const std::vector<LeaveCase>& LeaveCases()
{
    // A function-local static builds the list once and shares it between both loops.
    static const std::vector<LeaveCase> cases = {
        {"click on another row", [](ProbeGrid& g) { Click(g.GetGridWindow(), CellPoint(g, 8, 1)); }, true},
        {"right click on another row",
         [](ProbeGrid& g) { Click(g.GetGridWindow(), CellPoint(g, 8, 1), true); }, false},
        {"click on another row's label",
         [](ProbeGrid& g) { Click(g.GetGridRowLabelWindow(), RowLabelPoint(g, 8)); }, false},
        {"click on a column label",
         [](ProbeGrid& g) { Click(g.GetGridColLabelWindow(), ColLabelPoint(g, 2)); }, false},
        {"click on the corner",
         [](ProbeGrid& g) { Click(g.GetGridCornerLabelWindow(), wxPoint(3, 3)); }, false},
        {"Up", [](ProbeGrid& g) { Key(g, WXK_UP); }, true},
        {"Down", [](ProbeGrid& g) { Key(g, WXK_DOWN); }, true},
        {"Page Up", [](ProbeGrid& g) { Key(g, WXK_PAGEUP); }, true},
        {"Page Down", [](ProbeGrid& g) { Key(g, WXK_PAGEDOWN); }, true},
        {"Ctrl+Home", [](ProbeGrid& g) { Key(g, WXK_HOME, wxMOD_CONTROL); }, true},
        {"Ctrl+End", [](ProbeGrid& g) { Key(g, WXK_END, wxMOD_CONTROL); }, true},
        {"Ctrl+Down", [](ProbeGrid& g) { Key(g, WXK_DOWN, wxMOD_CONTROL); }, true},
        {"Return", [](ProbeGrid& g) { Key(g, WXK_RETURN); }, true},
        {"a move by code", [](ProbeGrid& g) { g.SetGridCursor(9, 1); }, true},
    };
    return cases;
}

}  // namespace

class caGridRowValidationTest : public GridTest {};

TEST_F(caGridRowValidationTest, RefusalKeepsTheCursorAndHidesTheAttemptFromTheParent)
{
    for (const LeaveCase& c : LeaveCases()) {
        SCOPED_TRACE(c.name);
        Fill(30, 4, 5, 1);
        // answer false turns every gesture into a refusal.
        grid->answer = false;
        // The counter covers each event a refused gesture could pass to the parent, so zero shows
        // the whole attempt was swallowed.
        EventCounter parent(frame, {wxEVT_GRID_CELL_LEFT_CLICK, wxEVT_GRID_CELL_RIGHT_CLICK,
                                    wxEVT_GRID_LABEL_LEFT_CLICK, wxEVT_GRID_LABEL_RIGHT_CLICK,
                                    wxEVT_GRID_CELL_LEFT_DCLICK, wxEVT_GRID_SELECT_CELL});
        c.act(*grid);
        EXPECT_EQ(Cursor(*grid), wxGridCellCoords(5, 1));
        // Exactly one question, about the row being left, for every gesture.
        EXPECT_EQ(grid->asked, std::vector<int>{5});
        EXPECT_EQ(parent.count, 0);
    }
}

TEST_F(caGridRowValidationTest, AcceptanceLetsTheMoveGoOnAfterOneQuestion)
{
    for (const LeaveCase& c : LeaveCases()) {
        SCOPED_TRACE(c.name);
        Fill(30, 4, 5, 1);
        c.act(*grid);
        EXPECT_EQ(grid->asked, std::vector<int>{5});
        // Gestures marked false are asked about but never move the cursor's row, so only the rest
        // are checked for a move.
        if (c.leavesRow)
            EXPECT_NE(grid->GetGridCursorRow(), 5);
    }
}

TEST_F(caGridRowValidationTest, MovesWithinTheRowAskNothing)
{
    // From (5, 1), a click on column 3, Left, Tab and a move by code all stay in row 5, so nothing
    // is asked.
    Fill(30, 4, 5, 1);
    Click(grid->GetGridWindow(), CellPoint(*grid, 5, 3));
    EXPECT_EQ(Cursor(*grid), wxGridCellCoords(5, 3));
    Key(*grid, WXK_LEFT);
    EXPECT_EQ(Cursor(*grid), wxGridCellCoords(5, 2));
    Key(*grid, WXK_TAB);
    EXPECT_EQ(Cursor(*grid), wxGridCellCoords(5, 3));
    grid->SetGridCursor(5, 0);
    EXPECT_EQ(Cursor(*grid), wxGridCellCoords(5, 0));
    EXPECT_TRUE(grid->asked.empty());
}

TEST_F(caGridRowValidationTest, TheOpenEditIsInTheTableWhenTheRowIsJudged)
{
    const std::pair<const char*, std::function<void(ProbeGrid&)>> leaves[] = {
        {"click", [](ProbeGrid& g) { Click(g.GetGridWindow(), CellPoint(g, 8, 1)); }},
        {"Return in the editor", [](ProbeGrid& g) { EditorKey(g, WXK_RETURN); }},
        {"code", [](ProbeGrid& g) { g.SetGridCursor(8, 1); }},
    };
    for (const auto& [name, leave] : leaves) {
        SCOPED_TRACE(name);
        Fill(30, 4, 5, 1);
        grid->EnableCellEditControl();
        ASSERT_TRUE(grid->IsCellEditControlShown());
        const wxGridCellEditorPtr editor(grid->GetCellEditor(5, 1));
        auto* text = dynamic_cast<wxTextCtrl*>(editor->GetWindow());
        ASSERT_NE(text, nullptr);
        // The edited text is only in the editor control here; the table still holds "r5c1".
        text->SetValue("edited");

        wxString seen;
        // Reading the table from inside the check shows the edit was saved before the row was
        // judged; returning false then keeps the cursor on row 5.
        grid->validate = [&](int row) {
            seen = table->GetValue(row, 1);
            return false;
        };
        leave(*grid);

        EXPECT_EQ(seen, "edited");
        EXPECT_EQ(Cursor(*grid), wxGridCellCoords(5, 1));
        // Even when refused, leaving ends the edit, so the editor closes while the cursor stays.
        EXPECT_FALSE(grid->IsCellEditControlShown());
    }
}

// An empty new row is dropped when it is left; the cursor must still reach the row aimed at.
TEST_F(caGridRowValidationTest, DroppingTheRowBeingLeftStillReachesTheAimedRow)
{
    struct Case {
        const char* name;
        std::function<void(ProbeGrid&)> act;
        wxString expected;  // the value under the cursor afterwards
    };
    // The expected values follow row content, not index. After row 2 is deleted, old row 6 sits at
    // index 5 but still reads "r6c0", Down from row 2 reaches old row 3, now index 2, and Ctrl+End
    // reaches the last cell "r11c1".
    const Case cases[] = {
        {"click below", [](ProbeGrid& g) { Click(g.GetGridWindow(), CellPoint(g, 6, 0)); }, "r6c0"},
        {"click above", [](ProbeGrid& g) { Click(g.GetGridWindow(), CellPoint(g, 0, 0)); }, "r0c0"},
        {"Down", [](ProbeGrid& g) { Key(g, WXK_DOWN); }, "r3c0"},
        {"Up", [](ProbeGrid& g) { Key(g, WXK_UP); }, "r1c0"},
        {"Ctrl+End", [](ProbeGrid& g) { Key(g, WXK_END, wxMOD_CONTROL); }, "r11c1"},
        {"code", [](ProbeGrid& g) { g.SetGridCursor(6, 0); }, "r6c0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fill(12, 2, 2, 0);
        // The check itself deletes the row being left and passes on DeleteRows' result as its
        // answer.
        grid->validate = [this](int row) { return table->DeleteRows(row, 1); };
        c.act(*grid);
        // Twelve rows less the one dropped.
        EXPECT_EQ(table->GetNumberRows(), 11);
        EXPECT_EQ(table->GetValue(grid->GetGridCursorRow(), grid->GetGridCursorCol()), c.expected);
        EXPECT_EQ(grid->asked, std::vector<int>{2});
    }
}

TEST_F(caGridRowValidationTest, TheDoubleClickOfARefusedPressIsDroppedToo)
{
    Fill(30, 4, 5, 1);
    grid->answer = false;
    EventCounter parent(frame, {wxEVT_GRID_CELL_LEFT_DCLICK, wxEVT_GRID_CELL_LEFT_CLICK});
    const wxPoint p = CellPoint(*grid, 8, 1);
    // Press, release, double-click and release arrive as the separate events of a real double
    // click; refusing the press must also drop the double click that follows it.
    Mouse(grid->GetGridWindow(), wxEVT_LEFT_DOWN, p);
    Mouse(grid->GetGridWindow(), wxEVT_LEFT_UP, p);
    Mouse(grid->GetGridWindow(), wxEVT_LEFT_DCLICK, p);
    Mouse(grid->GetGridWindow(), wxEVT_LEFT_UP, p);
    EXPECT_EQ(parent.count, 0);
    EXPECT_EQ(Cursor(*grid), wxGridCellCoords(5, 1));
}
