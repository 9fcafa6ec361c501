/*
 * Checks the byte-order-mark detector. DetectBom takes a byte pointer and a length and returns a
 * kind, and BomLength maps each kind to the size of its mark. The cases pin the edge rules: fewer
 * than two bytes is TooShort, a mark counts only when the length covers all its bytes, and a
 * four-byte mark that begins with a two-byte one is chosen only when all four bytes are counted.
 * For example, FF FE 00 00 reads as Utf16LE at length 3 and as Utf32LE at length 4.
 */
#include "app/services/EncodingDetector.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(EncodingDetectorTest, KindOfEveryMarkAndLength)
{
    const struct {
        std::string bytes;
        size_t length;  // as handed to DetectBom, may be shorter than bytes
        int kind;
    } cases[] = {
        {"", 0, EncodingDetector::TooShort},
        {"A", 1, EncodingDetector::TooShort},
        {"\xEF\xBB\xBF", 1, EncodingDetector::TooShort},
        {"AB", 2, EncodingDetector::NoBom},
        {"select", 4, EncodingDetector::NoBom},
        {"\xEF\xBB\xBFs", 4, EncodingDetector::Utf8},
        {"\xEF\xBB\xBF", 3, EncodingDetector::Utf8},
        {"\xEF\xBB", 2, EncodingDetector::NoBom},
        {"\xEF\xBC\xBF", 3, EncodingDetector::NoBom},
        {std::string("\xFF\xFE\x41\x00", 4), 3, EncodingDetector::Utf16LE},
        {std::string("\xFF\xFE\x41\x00", 4), 4, EncodingDetector::Utf16LE},
        {"\xFF\xFE", 2, EncodingDetector::Utf16LE},
        {std::string("\xFF\xFE\x00\x41", 4), 4, EncodingDetector::Utf16LE},
        {std::string("\xFF\xFE\x00\x00", 4), 3, EncodingDetector::Utf16LE},
        {std::string("\xFF\xFE\x00\x00", 4), 4, EncodingDetector::Utf32LE},
        {"\xFF\xFF", 2, EncodingDetector::NoBom},
        {"\xFE\xFF", 2, EncodingDetector::Utf16BE},
        {std::string("\xFE\xFF\x00\x41", 4), 4, EncodingDetector::Utf16BE},
        {"\xFE\xFE", 2, EncodingDetector::NoBom},
        {std::string("\x00\x00\xFE\xFF", 4), 4, EncodingDetector::Utf32BE},
        {std::string("\x00\x00\xFE\xFF", 4), 3, EncodingDetector::NoBom},
        {std::string("\x00\x41", 2), 2, EncodingDetector::NoBom},
    };
    // SCOPED_TRACE labels any failure with the bytes and the length, since every case shares one
    // EXPECT.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes) + " length " + std::to_string(c.length));
        EXPECT_EQ(c.kind, EncodingDetector::DetectBom(reinterpret_cast<const unsigned char*>(c.bytes.data()),
                                                      c.length));
    }
}

TEST(EncodingDetectorTest, MarkLengthOfEachKind)
{
    // Indexed by kind value, from 0 up to Utf32BE.
    const size_t lengths[] = {0, 0, 3, 2, 2, 4, 4};
    for (int kind = 0; kind <= EncodingDetector::Utf32BE; ++kind)
        EXPECT_EQ(lengths[kind], EncodingDetector::BomLength(kind)) << kind;
    // Values outside the range give 0 on both sides.
    EXPECT_EQ(0u, EncodingDetector::BomLength(-1));
    EXPECT_EQ(0u, EncodingDetector::BomLength(7));
}

}  // namespace
