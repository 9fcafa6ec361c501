// Byte-order-mark detection for text files.
#pragma once
#include <cstddef>

class EncodingDetector {
public:
    enum Kind {
        TooShort = 0,
        NoBom = 1,
        Utf8 = 2,
        Utf16LE = 3,
        Utf16BE = 4,
        Utf32LE = 5,
        Utf32BE = 6,
    };

    // Looks at no more than the first four bytes; never fails.
    static int DetectBom(const unsigned char* bytes, size_t count);

    // Length of the mark that DetectBom found (0 for TooShort and NoBom).
    static size_t BomLength(int kind);
};
