/*
 * Checks dbdriver::Datum: the decimal text made from doubles, integer reading from that text, the
 * accepted decimal shape and NULLs that keep their type.
 */
#include "db/driver/Datum.h"
#include <gtest/gtest.h>
#include <cmath>

using dbdriver::Datum;

// The text is the shortest that reads back as the same double, never in exponent form: 1.5e-7
// gives "0.00000015", 1e20 gives all 21 digits, and 1/3 takes 16 digits.
TEST(Datum, DoublesBecomeTheShortestExactDecimalText)
{
    const struct { double value; const char* text; } cases[] = {
        {2.0, "2"}, {0.1, "0.1"}, {-12.5, "-12.5"}, {1.0 / 3, "0.3333333333333333"},
        {1.5e-7, "0.00000015"}, {1e20, "100000000000000000000"}, {0.0, "0"},
        {123456789.123, "123456789.123"},
    };
    for (const auto& c : cases) {
        const Datum d = Datum::FromDouble(c.value);
        EXPECT_EQ(d.text, c.text) << c.value;
        EXPECT_FALSE(d.isNull);
        ASSERT_TRUE(d.AsDouble().has_value());
        EXPECT_EQ(*d.AsDouble(), c.value) << "reads back as the same double";
    }
}

// Reading works from the text, so 9007199254740993 (2^53 + 1) stays exact. A zero fraction is
// accepted, while a nonzero fraction, overflow, non-digits or empty text give no value.
TEST(Datum, AsInt64KeepsEveryDigitAndRefusesWhatDoesNotFit)
{
    const struct { const char* text; bool has; long long value; } cases[] = {
        {"9007199254740993", true, 9007199254740993LL},  // beyond a double's exact range
        {"-42", true, -42}, {"42.000", true, 42}, {"42.5", false, 0},
        {"99999999999999999999", false, 0}, {"abc", false, 0}, {"", false, 0}, {"0", true, 0},
    };
    for (const auto& c : cases) {
        const auto v = Datum::FromNumberText(c.text).AsInt64();
        EXPECT_EQ(v.has_value(), c.has) << c.text;
        if (c.has && v) {
            EXPECT_EQ(*v, c.value) << c.text;
        }
    }
    EXPECT_FALSE(Datum::Null(dbdriver::DataType::Number).AsInt64().has_value());
    // The int64 minimum is written as -max - 1 because 9223372036854775808 does not fit as a
    // literal.
    EXPECT_EQ(*Datum::FromInt(-9223372036854775807LL - 1).AsInt64(), -9223372036854775807LL - 1);
}

// Accepted: an optional leading minus, digits and at most one point, with at least one digit.
// Exponents, a plus sign, blanks and commas are refused.
TEST(Datum, DecimalTextShape)
{
    const struct { const char* text; bool ok; } cases[] = {
        {"1", true}, {"-1.25", true}, {".5", true}, {"1.", true}, {"", false}, {"-", false},
        {"1e5", false}, {"1.2.3", false}, {"+1", false}, {" 1", false}, {"1,5", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dbdriver::IsDecimalText(c.text), c.ok) << c.text;
}

TEST(Datum, NullIsAFlagOfTheType)
{
    const Datum n = Datum::Null(dbdriver::DataType::Date);
    EXPECT_TRUE(n.isNull);
    EXPECT_EQ(n.type, dbdriver::DataType::Date);
    // Unlike caValue, an empty text here is a value, not NULL.
    EXPECT_FALSE(Datum::FromText("").isNull) << "an empty text is a value here";
}
