/*
 * Classifies a buffer's byte-order mark from its first two to four bytes, and maps each resulting
 * Kind to the mark's length in bytes.
 */
#include "app/services/EncodingDetector.h"

int EncodingDetector::DetectBom(const unsigned char* b, size_t count)
{
    if (count < 2)
        return TooShort;
    if (count >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF)
        return Utf8;
    if (b[0] == 0xFE && b[1] == 0xFF)
        return Utf16BE;
    if (b[0] == 0xFF && b[1] == 0xFE) {
        // FF FE followed by two zero bytes is taken as UTF-32 LE rather than UTF-16 LE.
        if (count >= 4 && b[2] == 0 && b[3] == 0)
            return Utf32LE;
        return Utf16LE;
    }
    if (count >= 4 && b[0] == 0 && b[1] == 0 && b[2] == 0xFE && b[3] == 0xFF)
        return Utf32BE;
    return NoBom;
}

size_t EncodingDetector::BomLength(int kind)
{
    static const size_t lengths[] = {0, 0, 3, 2, 2, 4, 4};
    return kind >= 0 && kind <= Utf32BE ? lengths[kind] : 0;
}
