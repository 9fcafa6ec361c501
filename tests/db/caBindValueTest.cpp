// Dates and timestamps read from the server bind their exact value, whatever their display text
// dropped; a text without one is read in the display formats.
#include "db/caBindDeclaration.h"
#include "db/caBindValue.h"
#include "support/FakeDriverState.h"
#include <gtest/gtest.h>

using dbdriver::DataType;
using dbdriver::Datum;

TEST(caBindValue, AnExactDateBindsItsPartsNotItsText)
{
    testsupport::FakeBackend backend(std::make_shared<testsupport::FakeState>());
    auto declared = [](const char* text) { return ParseBindDeclarations(text).at(0); };
    const dbdriver::DateTime lastOf1899{1899, 12, 31, 23, 59, 59};
    const dbdriver::Timestamp micros{dbdriver::PlainTimestamp, {2045, 1, 2, 10, 11, 12}, 123456000, 0, 0};
    const dbdriver::Timestamp zoned{dbdriver::TimestampTz, {2045, 1, 2, 10, 11, 12}, 5, -3, -30};
    // Copies made on the way to the statement keep the exact value.
    const caValue date = caValue(caValue::FromExactDate("31-12-99 11:59 PM", {dbdriver::PlainTimestamp, lastOf1899}));

    const struct { const char* declaration; caValue value; Datum expected; } cases[] = {
        {":a<date>", date, Datum::FromDate(lastOf1899)},
        {":a<timestamp,in>", caValue::FromExactDate("02-01-45 10:11.12345", micros), Datum::FromTimestamp(micros)},
        {":a<timestamp>", caValue::FromExactDate("02-01-45 10:11.00000", zoned), Datum::FromTimestamp(zoned)},
        {":a<date>", caValue::FromExactDate("", {}), Datum::Null(DataType::Date)},
        // Without an exact value the text is read as the user typed it.
        {":a<date>", caValue("31-12-99 11:59 PM"), Datum::FromDate({1999, 12, 31, 23, 59, 0})},
    };
    for (const auto& c : cases) {
        const std::optional<Datum> got = MakeBindDatum(declared(c.declaration), c.value, backend);
        ASSERT_TRUE(got.has_value()) << c.declaration << " " << c.value.AsString();
        EXPECT_TRUE(testsupport::FakeDatumEqual(c.expected, *got))
            << c.declaration << " " << c.value.AsString() << " -> " << testsupport::FakeDatumText(*got);
    }

    caValue assigned;
    assigned = date;
    ASSERT_NE(assigned.GetExactDate(), nullptr);
    EXPECT_EQ(assigned.GetExactDate()->date, lastOf1899);
    EXPECT_EQ(assigned.AsString(), "31-12-99 11:59 PM");
    assigned = caValue("01-01-00");
    EXPECT_EQ(assigned.GetExactDate(), nullptr) << "a typed value carries no exact date";
}
