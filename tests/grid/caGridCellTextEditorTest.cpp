// The result grid's text editor: the column's size limits the text, emptying writes NULL, a
// column that cannot be typed in place is never written, and a double click reaches the grid.
#include "caGridCellEditorsFixture.h"

using namespace editortest;

namespace {

// Characters typed one by one into a text control, as the keyboard would.
void Type(wxTextCtrl* text, const wxString& chars)
{
    // Each character goes through the control's key handling, so a maximum length set on the
    // control applies as it would for real typing.
    for (wxUniChar c : chars) {
        wxKeyEvent key(wxEVT_CHAR);
        key.m_keyCode = static_cast<int>(c.GetValue());
        key.m_uniChar = c.GetValue();
        text->EmulateKeyPress(key);
    }
}

}  // namespace

class caGridCellTextEditorTest : public EditorTest {};

// Size 10 stops the eleventh character, and size 0 sets no limit. RAW(2) holds two bytes, which is
// four hexadecimal digits, so "0A1B2" becomes "0A1B". A stored value longer than the limit is
// shown whole and, left unchanged, is not written.
TEST_F(caGridCellTextEditorTest, TheColumnSizeLimitsTheText)
{
    struct Case {
        const char* name;
        caCellColumn column;
        const char* start;
        const char* typed;
        const char* expected;
    };
    const Case cases[] = {
        {"VARCHAR2(10) refuses an eleventh character", Column(DataType::Text, "char[11]", 10), "",
         "abcdefghijk", "abcdefghij"},
        {"a size of 0 is no limit", Column(DataType::Text, "char[1]", 0), "",
         "abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrstuvwxyz"},
        {"RAW(2) takes four hexadecimal digits", Column(DataType::Raw, "", 2), "", "0A1B2", "0A1B"},
        {"a longer stored value is shown whole, not cut", Column(DataType::Text, "char[4]", 3),
         "abcdef", "", "abcdef"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fill({c.column});
        table->Put(0, 0, wxString(c.start));
        wxTextCtrl* text = OpenText(0, 0);
        // Typed characters are appended after the existing text rather than placed before it.
        text->SetInsertionPointEnd();
        Type(text, c.typed);
        EXPECT_EQ(text->GetValue(), c.expected);
        Close();
        EXPECT_EQ(table->GetValue(0, 0), c.expected);
        // A write is expected only when the final text differs from the starting text.
        EXPECT_EQ(table->writes.size(), wxString(c.start) == c.expected ? 0u : 1u);
    }
}

// The cell already holds the full ten characters. Typing 'x' on the cursor cell starts the edit
// with just "x", replacing the text rather than being refused at the limit.
TEST_F(caGridCellTextEditorTest, TypingIntoAFullCellReplacesItsText)
{
    Fill({Column(DataType::Text, "char[11]", 10)});
    table->Put(1, 0, wxString("abcdefghij"));
    grid->SetGridCursor(1, 0);
    gridtest::Key(*grid, 'x');
    ASSERT_TRUE(grid->IsCellEditControlShown());
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(Editor(1, 0)->GetWindow())->GetValue(), "x");
    Close();
    EXPECT_EQ(table->GetValue(1, 0), "x");
}

TEST_F(caGridCellTextEditorTest, EmptyingACellWritesNull)
{
    // The second column is declared NOT NULL, so emptying it must be refused.
    Fill({Column(DataType::Text, "char[21]", 20), Column(DataType::Text, "char[21]", 20, false)});
    table->Put(0, 0, wxString("abc"));
    table->Put(0, 1, wxString("abc"));

    OpenText(0, 0)->ChangeValue("");
    Close();
    ASSERT_EQ(table->writes.size(), 1u);
    EXPECT_FALSE(table->writes[0].value.has_value());  // NULL, not an empty text
    EXPECT_TRUE(table->IsNull(0, 0));

    // An empty cell left empty is no change.
    OpenText(0, 0);
    Close();
    EXPECT_EQ(table->writes.size(), 1u);

    // A column the database declares NOT NULL keeps its value and says why.
    OutputRecorder output;
    // The recorder is created just before this edit, so it holds only the line about this refusal.
    OpenText(0, 1)->ChangeValue("");
    Close();
    EXPECT_EQ(table->writes.size(), 1u);
    EXPECT_EQ(table->GetValue(0, 1), "abc");
    ASSERT_EQ(output.lines.size(), 1u);
    EXPECT_EQ(output.lines[0].level, Output::Error);
    // The column name in the message comes from Column, which builds it as "C" followed by the
    // type text.
    EXPECT_TRUE(output.lines[0].text.EndsWith(" Column Cchar[21] cannot be NULL."));
}

// A Ctrl+Return key-down in the editor must leave the text unchanged and add no line feed, so
// closing the editor writes nothing.
TEST_F(caGridCellTextEditorTest, CtrlReturnPutsNoLineFeedIntoTheText)
{
    Fill({Column(DataType::Text, "char[21]", 20)}, 1);
    table->Put(0, 0, wxString("abc"));
    wxTextCtrl* text = OpenText(0, 0);
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = WXK_RETURN;
    key.SetControlDown(true);
    key.SetEventObject(text);
    text->GetEventHandler()->ProcessEvent(key);
    EXPECT_EQ(text->GetValue(), "abc");
    Close();
    EXPECT_TRUE(table->writes.empty());
}

// The column has one editor for all its rows, so `text` is also the control used for row 1. After
// each close, including one with no change, that control is left empty.
TEST_F(caGridCellTextEditorTest, AfterAnEditTheHiddenControlHoldsNoText)
{
    Fill({Column(DataType::Text, "char[21]", 20)});
    table->Put(0, 0, wxString("kept"));
    table->Put(1, 0, wxString("old"));
    wxTextCtrl* text = OpenText(0, 0);
    Close();
    EXPECT_TRUE(text->GetValue().empty());

    OpenText(1, 0)->ChangeValue("new");
    Close();
    EXPECT_TRUE(text->GetValue().empty());
    EXPECT_EQ(table->GetValue(1, 0), "new");
}

// Text, RAW, INTERVAL, number, DATE and TIMESTAMP columns are edited in place. LOB, LONG, file,
// cursor and object-like columns are not. For those, no editor is created, and Fill leaves the
// column without one.
TEST_F(caGridCellTextEditorTest, LargeValuesAreNotEditableInPlace)
{
    struct Case {
        const char* name;
        caCellColumn column;
        caCellEditKind kind;
    };
    const Case cases[] = {
        {"VARCHAR2", Column(DataType::Text, "char[11]", 10), caCellEditKind::Text},
        {"RAW", Column(DataType::Raw, "", 4), caCellEditKind::Text},
        {"INTERVAL", Column(DataType::Interval, ""), caCellEditKind::Text},
        {"NUMBER(9)", Column(DataType::Number, "int", 22), caCellEditKind::Integer},
        {"NUMBER(9,2)", Column(DataType::Number, "double", 22), caCellEditKind::Decimal},
        {"DATE", Column(DataType::Date, "date"), caCellEditKind::Date},
        {"TIMESTAMP", Column(DataType::Timestamp, "timestamp"), caCellEditKind::Date},
        {"CLOB", Column(DataType::Lob, "clob"), caCellEditKind::NotInPlace},
        {"LONG", Column(DataType::Long, "long"), caCellEditKind::NotInPlace},
        {"BFILE", Column(DataType::File, "bfile"), caCellEditKind::NotInPlace},
        {"cursor", Column(DataType::Cursor, "cursor"), caCellEditKind::NotInPlace},
        {"object", Column(DataType::Object, "object"), caCellEditKind::NotInPlace},
        {"collection", Column(DataType::Collection, "object"), caCellEditKind::NotInPlace},
        {"REF", Column(DataType::Ref, "object"), caCellEditKind::NotInPlace},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(caCellEditKindOf(c.column), c.kind);
    }
    // The null result is why Fill sets no editor attribute on such a column, so the test below
    // sets a text editor by hand.
    EXPECT_EQ(caNewCellEditor(caCellEditKind::NotInPlace), nullptr);

    // Should a text editor still be opened on such a cell, it shows the text and writes nothing.
    Fill({Column(DataType::Lob, "clob")});
    auto* attr = new wxGridCellAttr;
    attr->SetEditor(new caGridCellTextEditor);
    grid->SetColAttr(0, attr);
    table->Put(0, 0, wxString("(CLOB)"));
    wxTextCtrl* text = OpenText(0, 0);
    EXPECT_EQ(text->GetValue(), "(CLOB)");
    // The control is read-only. ChangeValue can still alter its text from code, but closing the
    // editor writes nothing and the cell keeps its value.
    EXPECT_FALSE(text->IsEditable());
    text->ChangeValue("");
    Close();
    EXPECT_TRUE(table->writes.empty());
    EXPECT_EQ(table->GetValue(0, 0), "(CLOB)");
}

// A double click inside the open editor is reported as a grid cell double click with the grid as
// the event object and the coordinates of the edited cell, here (3,2).
TEST_F(caGridCellTextEditorTest, ADoubleClickInTheEditorIsADoubleClickOnItsCell)
{
    Fill({Column(DataType::Text, "char[21]", 20), Column(DataType::Text, "char[21]", 20),
          Column(DataType::Text, "char[21]", 20)},
         5);
    std::vector<wxGridCellCoords> clicked;
    frame->Bind(wxEVT_GRID_CELL_LEFT_DCLICK, [&](wxGridEvent& e) {
        clicked.emplace_back(e.GetRow(), e.GetCol());
        EXPECT_EQ(e.GetEventObject(), grid);
    });
    wxTextCtrl* text = OpenText(3, 2);
    gridtest::Mouse(text, wxEVT_LEFT_DCLICK, wxPoint(3, 3));
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0], wxGridCellCoords(3, 2));
    Close();
}
