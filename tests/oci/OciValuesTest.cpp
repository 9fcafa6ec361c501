// NUMBER and DATE in the forms OCI hands over, against the bytes Oracle documents.
#include "platform/oci/OciDateTime.h"
#include "platform/oci/OciNumber.h"
#include <gtest/gtest.h>
#include <vector>

using namespace ociclient;

namespace {

// TextToVarnum writes a length byte first, so the result holds that byte plus that many bytes.
std::vector<int> Varnum(const wxString& text)
{
    unsigned char v[kVarnumSize] = {0};
    EXPECT_TRUE(TextToVarnum(text, v)) << text;
    return std::vector<int>(v, v + 1 + v[0]);
}

// Copies the ints into a zeroed buffer, narrowing each to unsigned char, and converts back to
// text.
wxString Text(std::vector<int> bytes)
{
    unsigned char v[kVarnumSize] = {0};
    std::copy(bytes.begin(), bytes.end(), v);
    wxString out;
    EXPECT_TRUE(VarnumToText(v, out));
    return out;
}

}  // namespace

// Each case is checked both ways and must match exactly, so every text here is already in its
// normalised form.
TEST(OciNumber, KnownEncodingsBothWays)
{
    const struct {
        const char* text;
        std::vector<int> varnum;
    } cases[] = {
        {"0", {1, 0x80}},
        {"5", {2, 0xC1, 6}},
        {"-5", {3, 0x3E, 96, 102}},
        {"100", {2, 0xC2, 2}},
        {"123.45", {4, 0xC2, 2, 24, 46}},
        {"0.001", {2, 0xBF, 11}},
        {"-0.5", {3, 0x3F, 51, 102}},
        {"7369", {3, 0xC2, 74, 70}},
        {"12345678901234567890123456789012345678", {20, 0xD3, 13, 35, 57, 79, 91, 13, 35, 57, 79, 91, 13, 35, 57, 79, 91, 13, 35, 57, 79}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Varnum(c.text), c.varnum);
        EXPECT_EQ(Text(c.varnum), c.text);
    }
}

// A null `out` means the conversion must fail: "1e0" shows that exponent notation is refused. The
// other cases show leading zeros, trailing zeros and a negative zero being normalised.
TEST(OciNumber, RoundTripsKeepEveryDigitAndNormaliseTheText)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"-0", "0"},          {"000.000", "0"},        {"00012.3400", "12.34"},
        {"-1234.5", "-1234.5"}, {".5", "0.5"},           {"1e0", nullptr},
        {"1.0000000000000000000000000000000000001", "1.0000000000000000000000000000000000001"},
        {"0.000000000000000000000000000000000000000001", "0.000000000000000000000000000000000000000001"},
        // Beyond the 40 digits NUMBER keeps: rounded half away from zero, with a carry.
        {"99999999999999999999999999999999999999995", "100000000000000000000000000000000000000000"},
        {"-1.23456789012345678901234567890123456789012", "-1.23456789012345678901234567890123456789"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        unsigned char v[kVarnumSize] = {0};
        // A refused input has no bytes to read back, so the round trip is skipped.
        if (!c.out) {
            EXPECT_FALSE(TextToVarnum(c.in, v));
            continue;
        }
        ASSERT_TRUE(TextToVarnum(c.in, v));
        wxString back;
        ASSERT_TRUE(VarnumToText(v, back));
        EXPECT_EQ(back, c.out);
    }
}

TEST(OciNumber, OutOfRangeAndSpecialValues)
{
    unsigned char v[kVarnumSize] = {0};
    // 1 followed by 130 zeros is refused, while 1 followed by 125 zeros is accepted.
    EXPECT_FALSE(TextToVarnum("1" + wxString('0', 130), v));   // 1e130: beyond NUMBER
    EXPECT_TRUE(TextToVarnum("1" + wxString('0', 125), v));    // 1e125 fits
    // These one-byte and two-byte forms read back as -Inf and Inf rather than failing.
    EXPECT_EQ(Text({1, 0x00}), "-Inf");
    EXPECT_EQ(Text({2, 0xFF, 101}), "Inf");
    unsigned char bad[kVarnumSize] = {3, 0xC1, 150, 2};
    wxString out;
    // A malformed buffer makes VarnumToText return false instead of producing text.
    EXPECT_FALSE(VarnumToText(bad, out));
}

// DateToOci writes kDateSize bytes and DateFromOci reads them back. The cases include a leap day
// and a negative year.
TEST(OciDate, SevenBytesBothWaysIncludingYearsBeforeChrist)
{
    const struct {
        dbdriver::DateTime date;
        std::vector<int> bytes;
    } cases[] = {
        {{1980, 12, 17, 0, 0, 0}, {119, 180, 12, 17, 1, 1, 1}},
        {{2024, 2, 29, 23, 59, 58}, {120, 124, 2, 29, 24, 60, 59}},
        {{-4712, 1, 1, 0, 0, 0}, {53, 88, 1, 1, 1, 1, 1}},
    };
    for (const auto& c : cases) {
        unsigned char b[kDateSize] = {0};
        DateToOci(c.date, b);
        EXPECT_EQ(std::vector<int>(b, b + kDateSize), c.bytes);
        EXPECT_EQ(DateFromOci(b), c.date);
    }
}
