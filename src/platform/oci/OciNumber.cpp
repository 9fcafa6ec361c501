/*
 * Converts between Oracle NUMBER bytes in VARNUM form and plain decimal text in both directions,
 * passing through a string or vector of base-100 digit pairs and never through a floating type.
 * VarnumToText decodes the exponent byte and the digit bytes, places the decimal point from the
 * exponent and trims padding zeros. TextToVarnum splits text at the point, pads both parts to
 * whole pairs, rounds anything beyond 20 pairs and encodes. Both functions use the same sign
 * convention, in which negative numbers store complemented exponent and digit bytes.
 */
#include "platform/oci/OciNumber.h"
#include "db/driver/Datum.h"
#include <string>
#include <vector>

namespace ociclient {

namespace {

// At most 20 base-100 digits (40 decimal digits) follow the exponent byte, and TextToVarnum
// accepts only exponents of the first pair from -65 to 62.
constexpr int kMaxDigits100 = 20;
constexpr int kMinExponent = -65;
constexpr int kMaxExponent = 62;

}  // namespace

bool VarnumToText(const unsigned char* varnum, wxString& out)
{
    // The length byte counts the exponent byte and the digit bytes after it, so anything outside
    // 1..21 is rejected before b is read.
    const int length = varnum[0];
    if (length < 1 || length > kVarnumSize - 1)
        return false;
    const unsigned char* b = varnum + 1;
    // The single-byte zero and the two infinity forms are recognized before the general decode,
    // which would misread them.
    if (length == 1 && b[0] == 0x80) {
        out = "0";
        return true;
    }
    if (length == 1 && b[0] == 0x00) {
        out = "-Inf";
        return true;
    }
    if (length == 2 && b[0] == 0xFF && b[1] == 101) {
        out = "Inf";
        return true;
    }
    // The sign comes from the top bit of the exponent byte: positive numbers store exponent + 193
    // and negative ones 62 - exponent, which reverses the encoding TextToVarnum writes.
    const bool positive = (b[0] & 0x80) != 0;
    const int exponent = positive ? b[0] - 193 : 62 - b[0];
    int count = length - 1;
    // A trailing 102 is stripped only for negative numbers, so that it is not decoded as a digit.
    if (!positive && count > 0 && b[count] == 102)
        --count;  // the terminator of a negative number
    std::string pairs;
    for (int i = 1; i <= count; ++i) {
        // Positive digits are stored plus one and negative digits as 101 minus the digit; a result
        // outside 0..99 means the bytes are not a VARNUM.
        const int d = positive ? b[i] - 1 : 101 - b[i];
        if (d < 0 || d > 99)
            return false;
        pairs += static_cast<char>('0' + d / 10);
        pairs += static_cast<char>('0' + d % 10);
    }
    // The first pair weighs 100^exponent: the point follows exponent + 1 pairs.
    const int pointPairs = exponent + 1;
    std::string whole, fraction;
    // The point falls either before all pairs (zeros go in front of the fraction), after all of
    // them (zeros go after the whole part) or inside them. Example: bytes 193, 2, 51 give exponent
    // 0 and pairs "0150", so pointPairs is 1, whole is "01", fraction is "50", and the text is 1.5
    // after trimming.
    if (pointPairs <= 0) {
        fraction = std::string(static_cast<size_t>(-pointPairs) * 2, '0') + pairs;
    } else if (static_cast<size_t>(pointPairs) * 2 >= pairs.size()) {
        whole = pairs + std::string(static_cast<size_t>(pointPairs) * 2 - pairs.size(), '0');
    } else {
        whole = pairs.substr(0, static_cast<size_t>(pointPairs) * 2);
        fraction = pairs.substr(static_cast<size_t>(pointPairs) * 2);
    }
    // Leading whole zeros and trailing fraction zeros come only from pair padding; an all-zero
    // whole part becomes empty and prints as 0.
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    const size_t lastDigit = fraction.find_last_not_of('0');
    fraction.erase(lastDigit == std::string::npos ? 0 : lastDigit + 1);
    std::string text = positive ? "" : "-";
    text += whole.empty() ? "0" : whole;
    if (!fraction.empty())
        text += "." + fraction;
    out = wxString::FromAscii(text.c_str());
    return true;
}

bool TextToVarnum(const wxString& decimal, unsigned char* varnum)
{
    // Text that fails this check returns before anything is written to varnum.
    if (!dbdriver::IsDecimalText(decimal))
        return false;
    std::string text = decimal.ToStdString();
    const bool negative = text[0] == '-';
    if (negative)
        text.erase(0, 1);
    const size_t point = text.find('.');
    std::string whole = text.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    const size_t lastDigit = fraction.find_last_not_of('0');
    fraction.erase(lastDigit == std::string::npos ? 0 : lastDigit + 1);
    // Zero of either sign, such as -0.00, is written as the same single-byte form VarnumToText
    // reads back as "0".
    if (whole.empty() && fraction.empty()) {
        varnum[0] = 1;
        varnum[1] = 0x80;
        return true;
    }
    // Padding aligns pairs on the decimal point: the whole part pads on the left and the fraction
    // on the right, so "5.5" becomes pairs 05 and 50.
    if (whole.size() % 2)
        whole.insert(0, "0");
    if (fraction.size() % 2)
        fraction += '0';
    std::vector<int> digits;  // base 100, most significant first
    for (size_t i = 0; i < whole.size(); i += 2)
        digits.push_back((whole[i] - '0') * 10 + (whole[i + 1] - '0'));
    // The first whole pair weighs 100^exponent; for example 12345 gives pairs 01 23 45 and
    // exponent 2.
    int exponent = static_cast<int>(whole.size() / 2) - 1;
    for (size_t i = 0; i < fraction.size(); i += 2)
        digits.push_back((fraction[i] - '0') * 10 + (fraction[i + 1] - '0'));
    // Leading zero pairs are dropped and each one lowers the exponent. For example 0.005 gives
    // pairs 00 50 with exponent -1, which becomes 50 with exponent -2, that is 50 × 100^-2.
    while (!digits.empty() && digits.front() == 0) {
        digits.erase(digits.begin());
        --exponent;
    }
    // The carry moves back through pairs of 99. If it runs past the first pair, a new leading 1 is
    // inserted, the last pair is dropped to keep 20, and the exponent rises by one.
    if (digits.size() > static_cast<size_t>(kMaxDigits100)) {
        // Round half away from zero at the last digit NUMBER keeps.
        const bool up = digits[kMaxDigits100] >= 50;
        digits.resize(kMaxDigits100);
        for (int i = kMaxDigits100 - 1; up && i >= 0; --i) {
            if (++digits[i] < 100)
                break;
            digits[i] = 0;
            if (i == 0) {
                digits.insert(digits.begin(), 1);
                digits.pop_back();
                ++exponent;
            }
        }
    }
    // Trailing zero pairs, including those a carry leaves behind, add no value and are not stored.
    while (!digits.empty() && digits.back() == 0)
        digits.pop_back();
    // The range is checked after rounding because a carry can push the exponent past the maximum.
    if (exponent < kMinExponent || exponent > kMaxExponent)
        return false;
    int n = 0;
    unsigned char* b = varnum + 1;
    b[n++] = static_cast<unsigned char>(negative ? 62 - exponent : exponent + 193);
    for (int d : digits)
        b[n++] = static_cast<unsigned char>(negative ? 101 - d : d + 1);
    // Negative numbers get the 102 terminator only when there are fewer than 20 digits, which is
    // the same case VarnumToText strips it in.
    if (negative && digits.size() < static_cast<size_t>(kMaxDigits100))
        b[n++] = 102;
    // The length counts the exponent byte, the digits and any terminator, at most 21, so the
    // result fits in kVarnumSize bytes.
    varnum[0] = static_cast<unsigned char>(n);
    return true;
}

}  // namespace ociclient
