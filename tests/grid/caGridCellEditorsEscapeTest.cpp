// Escape never writes, whatever the editor and whatever was typed.
#include "caGridCellEditorsFixture.h"

#include <wx/combo.h>

using namespace editortest;

// Each case refills the grid with a single column whose editor matches its kind.
class caGridCellEditorsEscapeTest : public EditorTest {};

// Every editor kind is covered, with a value or NULL, and with text that is changed, emptied or
// invalid. After Escape there must be no write, the stored value or NULL must be unchanged, no
// CHANGING or CHANGED event may reach the frame, and nothing may be sent to the Output pane.
TEST_F(caGridCellEditorsEscapeTest, EscapeNeverWrites)
{
    struct Case {
        const char* name;
        caCellColumn column;
        const char* start;  // nullptr: NULL
        const char* typed;
    };
    const Case cases[] = {
        {"text", Column(DataType::Text, "char[11]", 10), "abc", "xyz"},
        {"text emptied", Column(DataType::Text, "char[11]", 10), "abc", ""},
        {"NULL text", Column(DataType::Text, "char[11]", 10), nullptr, "xyz"},
        {"integer", Column(DataType::Number, "int", 22), "12", "13"},
        {"NULL integer", Column(DataType::Number, "int", 22), nullptr, "0"},
        {"decimal", Column(DataType::Number, "double", 22), "0.1", "0.2"},
        {"NULL decimal", Column(DataType::Number, "double", 22), nullptr, ""},
        {"date", Column(DataType::Date, "date"), "05-03-09", "06-03-09"},
        {"date emptied", Column(DataType::Date, "date"), "05-03-09", ""},
        {"date with bad text", Column(DataType::Date, "date"), "05-03-09", "never"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new table per case also gives an empty write log.
        Fill({c.column});
        table->Put(1, 0, c.start ? std::optional<wxString>(c.start) : std::nullopt);
        gridtest::EventCounter changes(frame, {wxEVT_GRID_CELL_CHANGING, wxEVT_GRID_CELL_CHANGED});
        OutputRecorder output;

        wxWindow* control = Open(1, 0);
        // Text and number editors give a wxTextCtrl, and date editors give a wxComboCtrl. Both
        // take the typed text through ChangeValue.
        if (auto* text = dynamic_cast<wxTextCtrl*>(control))
            text->ChangeValue(c.typed);
        else if (auto* combo = dynamic_cast<wxComboCtrl*>(control))
            combo->ChangeValue(c.typed);
        else
            FAIL() << "unexpected editor control";
        Escape();

        EXPECT_TRUE(table->writes.empty());
        EXPECT_EQ(table->IsNull(1, 0), c.start == nullptr);
        if (c.start)
            EXPECT_EQ(table->GetValue(1, 0), c.start);
        EXPECT_EQ(changes.count, 0);
        EXPECT_TRUE(output.lines.empty());
    }
}
