/*
 * Pins down caValue: its text form for each kind, its int and double conversions, which values
 * count as NULL, binary buffers shared between copies, and child values that move with a value but
 * are not copied.
 */
#include "db/caValue.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

// Doubles print with up to 15 significant digits (1/3 gives 0.333333333333333) and small ones in
// exponent form. Binary prints as upper-case hex pairs, and FromDecimal keeps every digit it was
// given.
TEST(caValue, ShowsItsValueAsText)
{
    const unsigned char bytes[] = {0x00, 0xAB, 0x10};
    const struct { caValue value; const char* text; } cases[] = {
        {caValue(2.0), "2"},
        {caValue(0.1), "0.1"},
        {caValue(1.0 / 3), "0.333333333333333"},
        {caValue(-2.5e-7), "-2.5e-07"},
        {caValue(std::ldexp(1.0, -126)), "1.17549435082229e-38"},  // a value, never a NULL marker
        {caValue(42), "42"},
        {caValue(-7L), "-7"},
        {caValue(5000000000L), "5000000000"},
        {caValue("text"), "text"},
        {caValue(wxString(L"\u00e9t\u00e9")), "\u00e9t\u00e9"},
        {caValue(L"wide"), "wide"},
        {caValue(), ""},
        {*caValue::FromBinary(bytes, sizeof bytes), "00AB10"},
        {*caValue::FromBinary(nullptr, 0), ""},
        {caValue::FromDecimal("123456789012345678901234567890.5"), "123456789012345678901234567890.5"},
        {caValue::FromDecimal("0.1"), "0.1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value.ToString(), wxString::FromUTF8(c.text)) << c.text;
}

// AsInt truncates toward zero (-2.7 gives -2) and reads a leading number from text ("42 rows"
// gives 42). Text with no number gives 0, and values beyond int, such as 9e99 or 5000000000, clamp
// to the int maximum.
TEST(caValue, ConvertsToIntAndDouble)
{
    const struct { caValue value; int asInt; double asDouble; } cases[] = {
        {caValue(7), 7, 7.0},
        {caValue(-2.7), -2, -2.7},
        {caValue(2.7), 2, 2.7},
        {caValue("42 rows"), 42, 42.0},
        {caValue("none"), 0, 0.0},
        {caValue("-3.75x"), -3, -3.75},
        {caValue(""), 0, 0.0},
        {caValue(), 0, 0.0},
        {caValue(9e99), std::numeric_limits<int>::max(), 9e99},
        {caValue(5000000000L), std::numeric_limits<int>::max(), 5e9},
        {caValue::FromDecimal("7369"), 7369, 7369.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.AsInt(), c.asInt) << c.value.ToString();
        EXPECT_DOUBLE_EQ(c.value.AsDouble(), c.asDouble) << c.value.ToString();
    }
}

// An empty string counts as NULL yet keeps its string kind; 0 and a single blank are not NULL.
TEST(caValue, KindsAndNull)
{
    EXPECT_TRUE(caValue(1).IsInt());
    EXPECT_TRUE(caValue(1.5).IsDouble());
    EXPECT_TRUE(caValue::FromDecimal("12").IsDouble()) << "numbers from the server are of the double kind";
    EXPECT_EQ(caValue(1L).GetKind(), caValue::kLong);
    EXPECT_TRUE(caValue().IsNull());
    const caValue empty("");
    EXPECT_TRUE(empty.IsNull());
    EXPECT_TRUE(empty.IsString()) << "an empty string keeps its kind";
    EXPECT_FALSE(caValue(0).IsNull());
    EXPECT_FALSE(caValue(" ").IsNull());
}

// Copies share one binary buffer: appending through the copy changes the first value's text to
// "0102FF".
TEST(caValue, BinaryValuesShareTheirBuffer)
{
    const unsigned char bytes[] = {0x01, 0x02};
    std::unique_ptr<caValue> first = caValue::FromBinary(bytes, sizeof bytes);
    caValue copy(*first);
    const unsigned char more = 0xFF;
    copy.AsBinary().AppendData(&more, 1);
    EXPECT_EQ(first->ToString(), "0102FF") << "the copy shares the bytes";

    caValue null;
    // AsBinary on a NULL value turns it into an empty binary value instead of failing.
    caBinaryBuffer& made = null.AsBinary();
    EXPECT_EQ(null.GetKind(), caValue::kBinary);
    EXPECT_EQ(made.GetDataLen(), 0u);
    EXPECT_EQ(null.ToString(), "");

    // Other kinds throw a plain wide C string, not an exception object, so the handler catches
    // const wchar_t*.
    for (caValue v : {caValue(1), caValue(1.0), caValue(1L), caValue("x")}) {
        try {
            v.AsBinary();
            FAIL() << "kind " << v.GetKind();
        } catch (const wchar_t* text) {
            EXPECT_STREQ(text, L"Tried to convert non binary value to binary");
        }
    }
}

// The copy constructor leaves children behind (count 0), but a move keeps them, even when the
// vector grows and moves its elements.
TEST(caValue, ChildrenStayWithTheValueNotWithCopies)
{
    caValue object("<OBJECT>");
    object.AddChild(std::make_unique<caValue>(1.0));
    object.AddChild(std::make_unique<caValue>());
    ASSERT_EQ(object.GetChildCount(), 2u);
    EXPECT_TRUE(object.GetChild(1).IsNull());
    EXPECT_EQ(caValue(object).GetChildCount(), 0u);

    std::vector<caValue> cells;
    cells.push_back(std::move(object));
    cells.emplace_back(2);
    cells.emplace_back(3);  // the vector grows and moves its values
    EXPECT_EQ(cells[0].GetChildCount(), 2u);
}
