// The result grid's integer and decimal editors: numbers read into exact decimal text, NULL
// written as NULL, bad text refused, and what typing accepts.
#include "caGridCellEditorsFixture.h"
#include "grid/caGridCellEditorsNumberText.h"

#include <wx/spinctrl.h>

using namespace editortest;

namespace {

// Marks an input that the reader must reject. Being nullptr, it also makes `if (c.integer)` skip
// the text comparison.
const char* const refused = nullptr;

// Whether the open editor's control lets a typed character through.
bool Accepts(wxWindow* control, int ch)
{
    wxKeyEvent key(wxEVT_CHAR);
    key.m_keyCode = ch;
    key.m_uniChar = ch;
    key.SetEventObject(control);
    control->GetEventHandler()->ProcessEvent(key);
    return key.GetSkipped();
}

}  // namespace

// An accepted text is rewritten as plain exact decimal text. Spaces and a leading '+' are dropped,
// as are leading zeros and trailing fraction zeros, and "-0" becomes "0". An exponent is expanded,
// so "-2.5e+2" becomes "-250". Digits are kept at any length. Zero with a huge exponent is still
// "0", while "1e999999" is refused. The integer reader refuses a fraction or an exponent even when
// the value is whole, as with "1e3".
TEST(caNumberTextTest, TypedNumbersBecomeExactDecimalText)
{
    struct Case {
        const char* typed;
        const char* integer;  // refused: not an integer
        const char* decimal;  // refused: not a number
    };
    const Case cases[] = {
        {"42", "42", "42"},
        {" +007 ", "7", "7"},
        {"-0", "0", "0"},
        {"-2147483648", "-2147483648", "-2147483648"},
        {"123456789012345678901234567890", "123456789012345678901234567890",
         "123456789012345678901234567890"},
        {"0.10", refused, "0.1"},
        {".5", refused, "0.5"},
        {"-12.50", refused, "-12.5"},
        {"5.", refused, "5"},
        {"1.5e3", refused, "1500"},
        {"1E-3", refused, "0.001"},
        {"-2.5e+2", refused, "-250"},
        {"12345678901234567890.123456789", refused, "12345678901234567890.123456789"},
        {"1e3", refused, "1000"},
        {"0e999999", refused, "0"},
        {"1e999999", refused, refused},
        {"", refused, refused},
        {"-", refused, refused},
        {".", refused, refused},
        {"1.2.3", refused, refused},
        {"1,5", refused, refused},
        {"12a", refused, refused},
        {"1e", refused, refused},
        {"--1", refused, refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        wxString exact;
        // One output string is reused for both readers; it is compared only when the reader
        // accepts the text.
        EXPECT_EQ(caNumberText::ReadInteger(c.typed, exact), c.integer != refused);
        if (c.integer)
            EXPECT_EQ(exact, c.integer);
        EXPECT_EQ(caNumberText::ReadDecimal(c.typed, exact), c.decimal != refused);
        if (c.decimal)
            EXPECT_EQ(exact, c.decimal);
    }
    wxString exact;
    // The third argument sets the decimal separator. With ',' given, "1,5" is accepted, and the
    // exact text uses '.'.
    EXPECT_TRUE(caNumberText::ReadDecimal("1,5", exact, ','));
    EXPECT_EQ(exact, "1.5");
}

class caGridCellNumberEditorTest : public EditorTest {};

// A write happens only when the exact text differs from the stored value. "+007" over "7" and
// "0.10" over "0.1" read to the same text, so nothing is written. Text that is empty, or only
// spaces, writes NULL. Refused text leaves the cell as it was. "-2147483648" is stored as an
// ordinary number.
TEST_F(caGridCellNumberEditorTest, EditsWriteExactTextAndNull)
{
    struct Case {
        const char* name;
        bool integer;
        const char* start;  // nullptr: NULL
        const char* shown;  // what the editor opens with
        const char* typed;
        bool written;
        const char* stored;  // nullptr: NULL
    };
    const Case cases[] = {
        {"NULL integer opens empty, unchanged", true, nullptr, "", "", false, nullptr},
        {"NULL integer takes 0", true, nullptr, "", "0", true, "0"},
        {"emptied integer is NULL", true, "17", "17", "", true, nullptr},
        {"the old null marker is a number", true, "5", "5", "-2147483648", true, "-2147483648"},
        {"every digit of a long integer", true, "1", "1", "123456789012345678901234567890", true,
         "123456789012345678901234567890"},
        {"same integer spelt otherwise", true, "7", "7", "+007", false, "7"},
        {"integer refuses a fraction", true, "7", "7", "7.5", false, "7"},
        {"integer refuses an exponent", true, "7", "7", "1e3", false, "7"},
        {"NULL decimal opens empty, unchanged", false, nullptr, "", "", false, nullptr},
        {"NULL decimal takes 0", false, nullptr, "", "0", true, "0"},
        {"emptied decimal is NULL", false, "2.5", "2.5", " ", true, nullptr},
        {"0.1 opens as 0.1; 0.10 is no change", false, "0.1", "0.1", "0.10", false, "0.1"},
        {"every digit of a decimal", false, "1", "1", "12345678901234567890.123456789", true,
         "12345678901234567890.123456789"},
        {"exponent written plain", false, "1", "1", "1.5e3", true, "1500"},
        {"decimal refuses bad text", false, "3.25", "3.25", "1.2.3", false, "3.25"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fill({Column(DataType::Number, c.integer ? "int" : "double", 22)});
        table->Put(0, 0, c.start ? std::optional<wxString>(c.start) : std::nullopt);
        wxTextCtrl* text = OpenText(0, 0);
        ASSERT_TRUE(text);
        EXPECT_EQ(text->GetValue(), c.shown);
        text->ChangeValue(c.typed);
        Close();
        // One edit writes at most once.
        EXPECT_EQ(table->writes.size(), c.written ? 1u : 0u);
        EXPECT_EQ(table->IsNull(0, 0), c.stored == nullptr);
        if (c.stored)
            EXPECT_EQ(table->GetValue(0, 0), c.stored);
    }
}

// The integer editor lets through digits and signs but not '.', letters, spaces or '/'. The
// decimal editor also lets through '.' and 'e' for an exponent.
TEST_F(caGridCellNumberEditorTest, TypingAcceptsOnlyNumberCharacters)
{
    Fill({Column(DataType::Number, "int", 22), Column(DataType::Number, "double", 22)});
    wxWindow* integer = Open(0, 0);
    for (int ch : {'0', '9', '-', '+'})
        EXPECT_TRUE(Accepts(integer, ch)) << char(ch);
    for (int ch : {'.', 'x', ' ', '/'})
        EXPECT_FALSE(Accepts(integer, ch)) << char(ch);
    Close();

    wxWindow* decimal = Open(0, 1);
    for (int ch : {'0', '.', '-', 'e'})
        EXPECT_TRUE(Accepts(decimal, ch)) << char(ch);
    for (int ch : {'x', ' '})
        EXPECT_FALSE(Accepts(decimal, ch)) << char(ch);
    Close();
    EXPECT_TRUE(table->writes.empty());
}

// Emptying a NOT NULL number cell writes nothing, and each of the two columns logs one output
// line.
TEST_F(caGridCellNumberEditorTest, ANotNullColumnKeepsItsNumber)
{
    Fill({Column(DataType::Number, "int", 22, false), Column(DataType::Number, "double", 22, false)});
    table->Put(0, 0, wxString("3"));
    table->Put(0, 1, wxString("3.5"));
    OutputRecorder output;
    for (int col : {0, 1}) {
        OpenText(0, col)->ChangeValue("");
        Close();
    }
    EXPECT_TRUE(table->writes.empty());
    EXPECT_EQ(output.lines.size(), 2u);
}

TEST_F(caGridCellNumberEditorTest, ARangedIntegerUsesASpinControl)
{
    Fill({Column(DataType::Number, "int", 22)});
    // This attribute replaces the one Fill set on column 0, so the ranged editor is used for that
    // column instead.
    auto* attr = new wxGridCellAttr;
    attr->SetEditor(new caGridCellNumberEditor(1, 10));
    grid->SetColAttr(0, attr);
    table->Put(1, 0, wxString("4"));

    // A NULL cell left as it opened stays NULL.
    auto* spin = dynamic_cast<wxSpinCtrl*>(Open(0, 0));
    ASSERT_TRUE(spin);
    Close();
    EXPECT_TRUE(table->writes.empty());

    // Row 1 was given "4", which the spin control shows as the integer 4; changing it to 9 writes
    // the text "9".
    spin = dynamic_cast<wxSpinCtrl*>(Open(1, 0));
    EXPECT_EQ(spin->GetValue(), 4);
    spin->SetValue(9);
    Close();
    EXPECT_EQ(table->GetValue(1, 0), "9");
}
