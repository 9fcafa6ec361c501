// In-place editing: the editors' split protocol, Escape, the events around an edit, and the keys
// and clicks that start, end or move an edit.
#include "caGridTestFixture.h"

#include <wx/combobox.h>
#include <wx/textctrl.h>

using namespace gridtest;

namespace {

// Drives the grid's in-place editors and checks what reaches the table and the frame's handlers.
// Each test refills the table with Fill, whose last two arguments place the cursor and whose cells
// read like "r1c1". It then opens and closes the editor by code, keys or clicks. EditorText
// fetches the control of the editor at the cursor and returns null when that control is not a
// wxTextCtrl, so callers use it only on text cells after an edit has begun.
wxTextCtrl* EditorText(wxGrid& grid)
{
    // Holding the editor in wxGridCellEditorPtr drops the reference GetCellEditor adds once this
    // function returns.
    const wxGridCellEditorPtr editor(grid.GetCellEditor(grid.GetGridCursorRow(), grid.GetGridCursorCol()));
    return dynamic_cast<wxTextCtrl*>(editor->GetWindow());
}

}  // namespace

class caGridEditingTest : public GridTest {};

TEST_F(caGridEditingTest, AnEditIsAppliedOnlyWhenTheChangeIsNotVetoed)
{
    struct Case {
        const char* name;
        bool vetoChanging, vetoChanged;
        const char* expected;
        int changedEvents;
    };
    // In the third case CHANGING lets "new" through, so the table is written and CHANGED fires
    // once; its veto then puts "r1c1" back. A veto of CHANGING instead stops the write, and
    // CHANGED never fires.
    const Case cases[] = {
        {"accepted", false, false, "new", 1},
        {"changing vetoed", true, false, "r1c1", 0},
        {"changed vetoed", false, true, "r1c1", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fill(3, 3, 1, 1);
        wxString tableWhileChanging, proposed;
        int changed = 0;
        // Reading the table from inside CHANGING shows that the old text is still stored while the
        // change is being asked about; the new text travels only in the event string.
        auto onChanging = [&](wxGridEvent& e) {
            tableWhileChanging = table->GetValue(1, 1);
            proposed = e.GetString();
            if (c.vetoChanging)
                e.Veto();
        };
        auto onChanged = [&](wxGridEvent& e) {
            ++changed;
            if (c.vetoChanged)
                e.Veto();
        };
        frame->Bind(wxEVT_GRID_CELL_CHANGING, onChanging);
        frame->Bind(wxEVT_GRID_CELL_CHANGED, onChanged);

        // Opening the editor, setting its text and closing it again is a full commit without any
        // key; DisableCellEditControl is what ends the edit and sends both events.
        grid->EnableCellEditControl();
        EditorText(*grid)->SetValue("new");
        grid->DisableCellEditControl();

        EXPECT_EQ(tableWhileChanging, "r1c1");  // EndEdit reports, it does not write
        EXPECT_EQ(proposed, "new");
        EXPECT_EQ(table->GetValue(1, 1), c.expected);
        EXPECT_EQ(changed, c.changedEvents);
        // The bound copies hold references to this pass's locals, which end with the pass, so they
        // must be unbound before the next case.
        frame->Unbind(wxEVT_GRID_CELL_CHANGING, onChanging);
        frame->Unbind(wxEVT_GRID_CELL_CHANGED, onChanged);
    }
}

TEST_F(caGridEditingTest, EscapeNeverWritesAValue)
{
    struct Case {
        const char* name;
        const char* editorType;
        const char* start;  // the cell's text when the edit begins
        std::function<void(wxWindow*)> change;
    };
    // Each case either changes the editor's control or, for the two empty numeric cells, leaves it
    // as opened, so Escape is checked both with a pending change and with none.
    const Case cases[] = {
        {"text", "string", "abc", [](wxWindow* w) { dynamic_cast<wxTextCtrl*>(w)->SetValue("xyz"); }},
        {"integer on an empty cell", "long", "", [](wxWindow*) {}},
        {"integer", "long", "12", [](wxWindow* w) { dynamic_cast<wxTextCtrl*>(w)->SetValue("13"); }},
        {"decimal on an empty cell", "double", "", [](wxWindow*) {}},
        {"choice", "choice:a,b", "a", [](wxWindow* w) { dynamic_cast<wxComboBox*>(w)->SetSelection(1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fill(3, 3, 1, 1);
        table->SetValue(1, 1, c.start);
        grid->SetCellEditor(1, 1, grid->GetDefaultEditorForType(c.editorType));
        // Reset after Fill and SetValue so only writes made during the edit are counted.
        table->writes = 0;
        EventCounter changes(frame, {wxEVT_GRID_CELL_CHANGING, wxEVT_GRID_CELL_CHANGED});

        grid->EnableCellEditControl();
        const wxGridCellEditorPtr editor(grid->GetCellEditor(1, 1));
        c.change(editor->GetWindow());
        EditorKey(*grid, WXK_ESCAPE);
        testsupport::ProcessPending();  // the editor closes after the key is handled

        EXPECT_FALSE(grid->IsCellEditControlEnabled());
        EXPECT_EQ(table->GetValue(1, 1), c.start);
        // Counting writes, not just comparing text, also catches a write of the unchanged value
        // back into the cell.
        EXPECT_EQ(table->writes, 0);
        EXPECT_EQ(changes.count, 0);
    }
}

TEST_F(caGridEditingTest, TypingOrF2OpensTheEditor)
{
    Fill(3, 3, 1, 1);
    // A printable key on a closed cell both opens the editor and becomes its first character.
    Key(*grid, 'x');
    ASSERT_TRUE(grid->IsCellEditControlShown());
    EXPECT_EQ(EditorText(*grid)->GetValue(), "x");  // the key replaces the old text
    grid->DisableCellEditControl();
    EXPECT_EQ(table->GetValue(1, 1), "x");

    grid->SetGridCursor(2, 2);
    // F2, unlike a typed key, opens the editor on the cell's current text.
    Key(*grid, WXK_F2);
    ASSERT_TRUE(grid->IsCellEditControlShown());
    EXPECT_EQ(EditorText(*grid)->GetValue(), "r2c2");
    grid->DisableCellEditControl();

    // On a read-only cell a typed key must be dropped rather than start an edit.
    grid->SetReadOnly(0, 0);
    grid->SetGridCursor(0, 0);
    Key(*grid, 'y');
    EXPECT_FALSE(grid->IsCellEditControlEnabled());
    EXPECT_EQ(table->GetValue(0, 0), "r0c0");
}

TEST_F(caGridEditingTest, EditorEventsFollowTheEditorsLife)
{
    Fill(3, 3, 1, 1);
    EventCounter created(frame, {wxEVT_GRID_EDITOR_CREATED});
    EventCounter shownHidden(frame, {wxEVT_GRID_EDITOR_SHOWN, wxEVT_GRID_EDITOR_HIDDEN});
    // Two open-close cycles give one creation of the control, then one SHOWN and one HIDDEN each.
    for (int i = 0; i < 2; ++i) {
        grid->EnableCellEditControl();
        grid->DisableCellEditControl();
    }
    EXPECT_EQ(created.count, 1);  // one control, reused for later edits
    EXPECT_EQ(shownHidden.count, 4);

    auto veto = [](wxGridEvent& e) { e.Veto(); };
    // A veto of SHOWN cancels the opening itself, so the editor reports not enabled right after
    // EnableCellEditControl.
    frame->Bind(wxEVT_GRID_EDITOR_SHOWN, veto);
    grid->EnableCellEditControl();
    EXPECT_FALSE(grid->IsCellEditControlEnabled());
    frame->Unbind(wxEVT_GRID_EDITOR_SHOWN, veto);
}

TEST_F(caGridEditingTest, SwitchingEditingOffSavesTheOpenEdit)
{
    Fill(3, 3, 1, 1);
    EventCounter changed(frame, {wxEVT_GRID_CELL_CHANGED});
    grid->EnableCellEditControl();
    EditorText(*grid)->SetValue("kept");
    // Turning editing off while an edit is open commits the edit first, with its CHANGED event,
    // before the grid becomes read-only.
    grid->EnableEditing(false);
    EXPECT_EQ(table->GetValue(1, 1), "kept");
    EXPECT_EQ(changed.count, 1);
    EXPECT_FALSE(grid->IsEditable());
    // After that a typed key no longer starts an edit.
    Key(*grid, 'z');
    EXPECT_FALSE(grid->IsCellEditControlEnabled());
}

TEST_F(caGridEditingTest, KeysMoveTheCursor)
{
    struct Case {
        const char* name;
        int key, modifiers;
        wxGridCellCoords from, to;
    };
    // Fill(10, 3, ...) gives rows 0 to 9 and columns 0 to 2, so Ctrl+End lands on (9, 2), Return
    // on row 9 has nowhere to go, and Ctrl+Down over filled cells runs to row 9.
    const Case cases[] = {
        {"Return", WXK_RETURN, 0, {2, 1}, {3, 1}},
        {"Return on the last row", WXK_RETURN, 0, {9, 1}, {9, 1}},
        {"keypad Enter", WXK_NUMPAD_ENTER, 0, {2, 1}, {3, 1}},
        {"Tab", WXK_TAB, 0, {2, 1}, {2, 2}},
        {"Shift+Tab", WXK_TAB, wxMOD_SHIFT, {2, 1}, {2, 0}},
        {"Right", WXK_RIGHT, 0, {2, 1}, {2, 2}},
        {"Ctrl+Home", WXK_HOME, wxMOD_CONTROL, {4, 2}, {0, 0}},
        {"Ctrl+End", WXK_END, wxMOD_CONTROL, {4, 0}, {9, 2}},
        {"Ctrl+Down on full cells", WXK_DOWN, wxMOD_CONTROL, {4, 0}, {9, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fill(10, 3, c.from.GetRow(), c.from.GetCol());
        Key(*grid, c.key, c.modifiers);
        EXPECT_EQ(Cursor(*grid), c.to);
    }
}

TEST_F(caGridEditingTest, EscapeClearsTheSelection)
{
    Fill(10, 3, 2, 1);
    grid->SelectBlock(1, 0, 3, 2);
    ASSERT_TRUE(grid->IsSelection());
    // With no editor open, Escape goes to the selection and empties it.
    Key(*grid, WXK_ESCAPE);
    EXPECT_FALSE(grid->IsSelection());
}

// A second, separate click on the cursor cell opens its editor when the button is released; a
// click handler that moves the cursor to the clicked cell makes the first click do the same.
TEST_F(caGridEditingTest, ReleasingTheButtonOnTheCursorCellOpensTheEditor)
{
    Fill(10, 3, 2, 1);
    // The first click only moves the cursor onto the cell; the second, separate click on the
    // cursor cell opens the editor.
    Click(grid->GetGridWindow(), CellPoint(*grid, 4, 1));
    EXPECT_EQ(Cursor(*grid), wxGridCellCoords(4, 1));
    EXPECT_FALSE(grid->IsCellEditControlEnabled());
    Click(grid->GetGridWindow(), CellPoint(*grid, 4, 1));
    EXPECT_TRUE(grid->IsCellEditControlShown());
    grid->DisableCellEditControl();

    // Skip keeps the grid's own click handling running after the cursor was moved, and that
    // handling then sees a click on the cursor cell.
    auto singleClick = [this](wxGridEvent& e) {
        grid->SetGridCursor(e.GetRow(), e.GetCol());
        e.Skip();
    };
    frame->Bind(wxEVT_GRID_CELL_LEFT_CLICK, singleClick);
    Click(grid->GetGridWindow(), CellPoint(*grid, 6, 2));
    EXPECT_EQ(Cursor(*grid), wxGridCellCoords(6, 2));
    EXPECT_TRUE(grid->IsCellEditControlShown());
    grid->DisableCellEditControl();
    frame->Unbind(wxEVT_GRID_CELL_LEFT_CLICK, singleClick);
}
