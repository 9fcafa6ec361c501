// Cell attributes, renderers and editors by data type name, column formats, spans and batching:
// what the result grid and the panels configure their grids with.
#include "caGridTestFixture.h"

#include <wx/combobox.h>
#include <wx/spinctrl.h>

using namespace gridtest;

namespace {

// Builds a new attribute, setting each colour only when it is valid, so passing wxNullColour
// leaves that setting unset and lets a merge or a default supply it. The caller takes the new
// attribute, and each test here hands it straight to a provider.
wxGridCellAttr* Attr(const wxColour& text, const wxColour& back)
{
    auto* attr = new wxGridCellAttr;
    if (text.IsOk())
        attr->SetTextColour(text);
    if (back.IsOk())
        attr->SetBackgroundColour(back);
    return attr;
}

}  // namespace

// Cell (1,1) sets only its text colour, column 1 sets text and background, and row 1 sets both
// too. The merge takes red text from the cell, then the green background from the column, and the
// row's blue is never used. Row 2 has only a row attribute and row 3 has nothing, so the lookup
// gives back a plain attribute and then null.
TEST(caGridAttrProviderTest, CellThenColumnThenRowSettingsWinInAMergedAttribute)
{
    wxGridCellAttrProvider provider;
    provider.SetAttr(Attr(*wxRED, wxNullColour), 1, 1);
    provider.SetColAttr(Attr(*wxGREEN, *wxGREEN), 1);
    provider.SetRowAttr(Attr(*wxBLUE, *wxBLUE), 1);
    // The raw pointer is kept so the lookup below can be checked to return this very object rather
    // than a merged copy.
    wxGridCellAttr* rowOnly = Attr(wxNullColour, *wxCYAN);
    provider.SetRowAttr(rowOnly, 2);

    // The smart pointer takes the reference that GetAttr returns and releases it when the test
    // ends.
    const wxGridCellAttrPtr merged(provider.GetAttr(1, 1, wxGridCellAttr::Any));
    ASSERT_TRUE(merged);
    EXPECT_EQ(merged->GetKind(), wxGridCellAttr::Merged);
    EXPECT_EQ(merged->GetTextColour(), *wxRED);          // the cell's own
    EXPECT_EQ(merged->GetBackgroundColour(), *wxGREEN);  // the column's before the row's

    const wxGridCellAttrPtr single(provider.GetAttr(2, 0, wxGridCellAttr::Any));
    EXPECT_EQ(single.get(), rowOnly);  // a lone row attribute is handed out as it is
    EXPECT_FALSE(provider.GetAttr(3, 0, wxGridCellAttr::Any));
}

// Row attributes sit at 0, 3 and 6. Deleting three rows from row 2 removes rows 2 to 4, so the
// attribute at 3 is dropped with them and the one at 6 moves up to 3. Inserting two rows at the
// top then shifts 0 to 2 and 3 to 5.
TEST(caGridAttrProviderTest, RowAttributesMoveWithInsertedAndDeletedRows)
{
    wxGridCellAttrProvider provider;
    provider.SetRowAttr(Attr(*wxRED, wxNullColour), 0);
    provider.SetRowAttr(Attr(*wxBLUE, wxNullColour), 3);
    provider.SetRowAttr(Attr(*wxGREEN, wxNullColour), 6);
    provider.UpdateAttrRows(2, -3);  // rows 2 to 4 deleted
    // Only the Row kind is asked for, so a cell or column attribute can't hide a missing row
    // attribute; with none found the result is wxNullColour.
    auto colourAt = [&](int row) {
        const wxGridCellAttrPtr attr(provider.GetAttr(row, 0, wxGridCellAttr::Row));
        return attr ? attr->GetTextColour() : wxNullColour;
    };
    EXPECT_EQ(colourAt(0), *wxRED);
    EXPECT_EQ(colourAt(3), *wxGREEN);
    EXPECT_FALSE(colourAt(2).IsOk());
    provider.UpdateAttrRows(0, 2);  // two rows inserted at the top
    EXPECT_EQ(colourAt(2), *wxRED);
    EXPECT_EQ(colourAt(5), *wxGREEN);
}

// Unset settings are looked up in the attribute's default, so the blue text shows through. The
// read-only flag is not inherited from the default.
TEST(caGridAttrTest, UnsetSettingsComeFromTheDefaultButReadOnlyDoesNot)
{
    const wxGridCellAttrPtr defaults(new wxGridCellAttr);
    defaults->SetTextColour(*wxBLUE);
    defaults->SetAlignment(wxALIGN_RIGHT, wxALIGN_BOTTOM);
    defaults->SetReadOnly();
    // The constructor argument becomes the default that the attribute consults for anything it
    // does not set itself.
    const wxGridCellAttrPtr attr(new wxGridCellAttr(defaults.get()));
    EXPECT_EQ(attr->GetTextColour(), *wxBLUE);
    EXPECT_FALSE(attr->IsReadOnly());
    attr->SetAlignment(wxALIGN_CENTRE, wxALIGN_INVALID);
    int horiz = 0, vert = 0;
    attr->GetAlignment(&horiz, &vert);
    EXPECT_EQ(horiz, wxALIGN_CENTRE);
    EXPECT_EQ(vert, wxALIGN_INVALID);  // one half set: both are the attribute's own
}

class caGridTypeTest : public GridTest {};

// Renderers and editors are found by the table's data type name, with or without parameters.
// (An unknown name, "Long" or "money:2", is a programming error the toolkit asserts on.)
TEST_F(caGridTypeTest, TypeNamesGiveTheirRenderersAndEditors)
{
    // Each case pairs a data type name with two predicates that check the renderer and the editor
    // the grid gives for that name.
    struct Case {
        const char* type;
        std::function<bool(wxGridCellRenderer*)> renderer;
        std::function<bool(wxGridCellEditor*)> editor;
    };
    // The argument is a typed null pointer used only for its type. The returned predicate is true
    // when the object is non-null and casts to that class, which includes any subclass of it.
    auto is = [](auto* probe) { return [](auto* p) { return p && dynamic_cast<decltype(probe)>(p); }; };
    const Case cases[] = {
        {"string", is((wxGridCellStringRenderer*)nullptr), is((wxGridCellTextEditor*)nullptr)},
        {"long", is((wxGridCellNumberRenderer*)nullptr), is((wxGridCellNumberEditor*)nullptr)},
        {"double", is((wxGridCellFloatRenderer*)nullptr), is((wxGridCellFloatEditor*)nullptr)},
        {"bool", is((wxGridCellBoolRenderer*)nullptr), is((wxGridCellBoolEditor*)nullptr)},
        {"choice", is((wxGridCellStringRenderer*)nullptr), is((wxGridCellChoiceEditor*)nullptr)},
        {"double:10,2",
         [](wxGridCellRenderer* r) {
             // The ":10,2" suffix must reach the renderer as a width of 10 and a precision of 2.
             auto* f = dynamic_cast<wxGridCellFloatRenderer*>(r);
             return f && f->GetWidth() == 10 && f->GetPrecision() == 2;
         },
         is((wxGridCellFloatEditor*)nullptr)},
    };
    Fill(2, 2);
    for (const Case& c : cases) {
        // Labels any failure inside the loop with the type name of the case.
        SCOPED_TRACE(c.type);
        // Both lookups return new references, and the smart pointers release them at the end of
        // each pass.
        const wxGridCellRendererPtr renderer(grid->GetDefaultRendererForType(c.type));
        const wxGridCellEditorPtr editor(grid->GetDefaultEditorForType(c.type));
        EXPECT_TRUE(c.renderer(renderer.get()));
        EXPECT_TRUE(c.editor(editor.get()));
    }
    // A parameterised name is registered once and found again as the same objects.
    const wxGridCellRendererPtr first(grid->GetDefaultRendererForType("double:10,2"));
    const wxGridCellRendererPtr again(grid->GetDefaultRendererForType("double:10,2"));
    EXPECT_EQ(first.get(), again.get());
}

// The editor controls made for parameterised types carry the parameters.
TEST_F(caGridTypeTest, ParametersShapeTheEditorControls)
{
    Fill(2, 2, 0, 0);
    table->SetValue(0, 0, "42");
    // "long:0,100" gives a number editor with a range, which opens as a spin control, as checked
    // below. "choice:red,green,blue" gives a choice editor whose list comes from the
    // comma-separated parameters.
    grid->SetCellEditor(0, 0, grid->GetDefaultEditorForType("long:0,100"));
    grid->SetCellEditor(0, 1, grid->GetDefaultEditorForType("choice:red,green,blue"));

    grid->EnableCellEditControl();
    const wxGridCellEditorPtr number(grid->GetCellEditor(0, 0));
    EXPECT_TRUE(dynamic_cast<wxSpinCtrl*>(number->GetWindow()));
    // The first edit is closed before the cursor moves, so that the next EnableCellEditControl
    // opens the editor of (0,1).
    grid->DisableCellEditControl();

    grid->SetGridCursor(0, 1);
    grid->EnableCellEditControl();
    const wxGridCellEditorPtr choice(grid->GetCellEditor(0, 1));
    auto* combo = dynamic_cast<wxComboBox*>(choice->GetWindow());
    ASSERT_TRUE(combo);
    // The three comma-separated items keep their order, so index 2 is the last one.
    EXPECT_EQ(combo->GetCount(), 3u);
    EXPECT_EQ(combo->GetString(2), "blue");
    grid->DisableCellEditControl();
}

// A column format sets the renderer for every row of that column, as row 3 of column 1 shows.
// Read-only status and background colour, by contrast, are set per cell and leave the neighbouring
// cells at their defaults.
TEST_F(caGridTypeTest, ColumnFormatsAndCellSettingsReachTheCells)
{
    Fill(4, 3);
    grid->SetColFormatFloat(1, 10, 2);
    grid->SetColFormatNumber(2);
    const wxGridCellRendererPtr floats(grid->GetCellRenderer(3, 1));
    auto* f = dynamic_cast<wxGridCellFloatRenderer*>(floats.get());
    ASSERT_TRUE(f);
    EXPECT_EQ(f->GetWidth(), 10);
    EXPECT_EQ(f->GetPrecision(), 2);
    const wxGridCellRendererPtr numbers(grid->GetCellRenderer(0, 2));
    EXPECT_TRUE(dynamic_cast<wxGridCellNumberRenderer*>(numbers.get()));

    grid->SetReadOnly(1, 0);
    EXPECT_TRUE(grid->IsReadOnly(1, 0));
    EXPECT_FALSE(grid->IsReadOnly(1, 1));
    grid->SetCellBackgroundColour(2, 0, *wxRED);
    EXPECT_EQ(grid->GetCellBackgroundColour(2, 0), *wxRED);
    EXPECT_EQ(grid->GetCellBackgroundColour(2, 1), grid->GetDefaultCellBackgroundColour());

    // Cell (0,0) spans two rows and two columns. A cell covered by a span reports a negative size
    // that points back to the spanning cell, so (1,1) gives (-1,-1): one row up and one column
    // left.
    grid->SetCellSize(0, 0, 2, 2);
    int rows = 0, cols = 0;
    grid->GetCellSize(1, 1, &rows, &cols);
    EXPECT_EQ(rows, -1);
    EXPECT_EQ(cols, -1);
}

// Batches nest by count. The row count changes at once, but the grid window's virtual size stays
// as it was until the last EndBatch brings the count back to zero. Trace: two begins give a count
// of 2, the first end gives 1 with the size unchanged, and the second end gives 0 and the size
// grows.
TEST_F(caGridTypeTest, ABatchDefersLayoutUntilItsEnd)
{
    Fill(5, 2);
    const int before = grid->GetGridWindow()->GetVirtualSize().y;
    grid->BeginBatch();
    grid->BeginBatch();
    // The rows are appended through the table, so the grid counts them immediately while its
    // layout waits for the batch to end.
    table->AppendRows(1000);
    EXPECT_EQ(grid->GetNumberRows(), 1005);
    EXPECT_EQ(grid->GetBatchCount(), 2);
    grid->EndBatch();
    EXPECT_EQ(grid->GetGridWindow()->GetVirtualSize().y, before);
    grid->EndBatch();
    EXPECT_EQ(grid->GetBatchCount(), 0);
    EXPECT_GT(grid->GetGridWindow()->GetVirtualSize().y, before);
    grid->EndBatch();  // an unmatched end does nothing
    EXPECT_EQ(grid->GetBatchCount(), 0);
}

// The toolkit caches the attribute of the cell it last looked up; a new table must not inherit it.
TEST_F(caGridTypeTest, ANewTableShowsNoneOfTheOldTablesCellSettings)
{
    // Both ways of binding a new table are checked. Each pass refills the grid first, so each
    // rebinding starts from a grid that has cell settings.
    const std::function<void(caGrid&)> rebinds[] = {
        [](caGrid& g) { g.SetTable(new TextTable(3, 3), true); },
        [](caGrid& g) { g.AssignTable(new TextTable(3, 3)); },
    };
    for (const auto& rebind : rebinds) {
        Fill(3, 3);
        grid->SetCellTextColour(1, 1, *wxRED);
        grid->SetCellEditor(1, 1, new wxGridCellNumberEditor);
        // This read looks up the attribute of (1,1), so that cell is the one the toolkit holds in
        // its cache when the table is replaced.
        ASSERT_EQ(grid->GetCellTextColour(1, 1), *wxRED);

        rebind(*grid);
        EXPECT_EQ(grid->GetCellTextColour(1, 1), grid->GetDefaultCellTextColour());
        const wxGridCellEditorPtr editor(grid->GetCellEditor(1, 1));
        // The cell now gets whatever editor the new table's type gives, not the number editor that
        // was set on the old table.
        EXPECT_FALSE(dynamic_cast<wxGridCellNumberEditor*>(editor.get()));
    }
}
