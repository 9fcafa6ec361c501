// Conversions between the texts a test scripts and the external forms OCI hands over.
#include "StubState.h"
#include <cstdio>
#include <cstdlib>

namespace stub {

// Uppercases ASCII letters only; other bytes, including UTF-8 sequences, pass through unchanged.
std::string Upper(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// A decimal text as sign, significant digits and the power of ten of the first digit.
static bool SplitDecimal(const std::string& text, bool& negative, std::string& digits, int& power)
{
    // Only a leading minus is accepted; a plus sign, an exponent or a second point makes the text
    // invalid.
    size_t i = 0;
    negative = !text.empty() && text[0] == '-';
    if (negative)
        ++i;
    std::string all;
    int pointAt = -1;
    for (; i < text.size(); ++i) {
        if (text[i] == '.' && pointAt < 0)
            pointAt = static_cast<int>(all.size());
        else if (text[i] >= '0' && text[i] <= '9')
            all += text[i];
        else
            return false;
    }
    if (all.empty())
        return false;
    // Without a point, the point sits after the last digit.
    if (pointAt < 0)
        pointAt = static_cast<int>(all.size());
    const size_t first = all.find_first_not_of('0');
    // All zeros gives empty digits and leaves `power` untouched.
    if (first == std::string::npos) {
        digits.clear();
        return true;
    }
    const size_t last = all.find_last_not_of('0');
    digits = all.substr(first, last - first + 1);
    // For example, "0.0123" gives all "00123", pointAt 1 and first 2, so power is -2 and digits
    // "123".
    power = pointAt - static_cast<int>(first) - 1;
    return true;
}

bool EncodeNumber(const std::string& text, unsigned char* varnum)
{
    bool negative = false;
    std::string digits;
    int power = 0;
    if (!SplitDecimal(text, negative, digits, power))
        return false;
    // Zero is encoded as a single byte, 0x80.
    if (digits.empty()) {
        varnum[0] = 1;
        varnum[1] = 0x80;
        return true;
    }
    // Base-100 digits: the first pair holds the digit of power `power` and, when that power
    // is even, the one above it (a zero).
    int exponent100 = power >= 0 ? power / 2 : -((-power + 1) / 2);
    const int firstPairPower = exponent100 * 2 + 1;  // power of the first pair's tens digit
    // For example, 123 has power 2, exponent100 1 and firstPairPower 3, so padded becomes "0123",
    // the pairs are 01 and 23, and the bytes are 194, 2, 24.
    std::string padded = std::string(static_cast<size_t>(firstPairPower - power), '0') + digits;
    if (padded.size() % 2)
        padded += '0';
    // Values needing more than 20 base-100 digits are rejected.
    if (padded.size() / 2 > 20)
        return false;
    int n = 1;
    varnum[n++] = static_cast<unsigned char>(negative ? 62 - exponent100 : 193 + exponent100);
    for (size_t i = 0; i < padded.size(); i += 2) {
        const int d = (padded[i] - '0') * 10 + (padded[i + 1] - '0');
        varnum[n++] = static_cast<unsigned char>(negative ? 101 - d : d + 1);
    }
    // Negative values end with the byte 102 when there is room within the 20 digits.
    if (negative && padded.size() / 2 < 20)
        varnum[n++] = 102;
    varnum[0] = static_cast<unsigned char>(n - 1);
    return true;
}

std::string DecodeNumber(const unsigned char* varnum)
{
    const int length = varnum[0];
    const unsigned char* b = varnum + 1;
    if (length == 1 && b[0] == 0x80)
        return "0";
    // A clear top bit in the exponent byte marks a negative value.
    const bool negative = (b[0] & 0x80) == 0;
    const int exponent100 = negative ? 62 - b[0] : b[0] - 193;
    std::string digits;
    for (int i = 1; i < length; ++i) {
        if (negative && b[i] == 102)
            break;
        const int d = negative ? 101 - b[i] : b[i] - 1;
        digits += static_cast<char>('0' + d / 10);
        digits += static_cast<char>('0' + d % 10);
    }
    // digits[0] has power exponent100 * 2 + 1.
    const int topPower = exponent100 * 2 + 1;
    std::string whole, fraction;
    for (int i = 0; i < static_cast<int>(digits.size()); ++i)
        (topPower - i >= 0 ? whole : fraction) += digits[static_cast<size_t>(i)];
    // Pads zeros for the whole-number places below the last digit pair.
    for (int p = topPower - static_cast<int>(digits.size()); p >= 0; --p)
        whole += '0';
    // Adds the zeros between the point and the first digit when the value is below 0.1.
    if (topPower < -1)
        fraction.insert(0, static_cast<size_t>(-topPower - 1), '0');
    while (whole.size() > 1 && whole[0] == '0')
        whole.erase(0, 1);
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    return (negative ? "-" : "") + (whole.empty() ? "0" : whole) + (fraction.empty() ? "" : "." + fraction);
}

bool ParseDate(const std::string& text, unsigned char* b)
{
    int y, mo, d, h = 0, mi = 0, s = 0;
    // Requires at least year, month and day; the time fields default to zero when absent.
    if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &s) < 3)
        return false;
    // Century and year bytes are offset by 100, and hour, minute and second by 1; DateText undoes
    // the same offsets.
    b[0] = static_cast<unsigned char>(y / 100 + 100);
    b[1] = static_cast<unsigned char>(y % 100 + 100);
    b[2] = static_cast<unsigned char>(mo);
    b[3] = static_cast<unsigned char>(d);
    b[4] = static_cast<unsigned char>(h + 1);
    b[5] = static_cast<unsigned char>(mi + 1);
    b[6] = static_cast<unsigned char>(s + 1);
    return true;
}

std::string DateText(const unsigned char* b)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", (b[0] - 100) * 100 + (b[1] - 100), b[2],
                  b[3], b[4] - 1, b[5] - 1, b[6] - 1);
    return buf;
}

bool ParseTimestamp(const std::string& text, DateTimeValue& t)
{
    char fraction[16] = {0};
    char zone[16] = {0};
    const int n = std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d.%9[0-9] %15s", &t.year, &t.month, &t.day,
                              &t.hour, &t.minute, &t.second, fraction, zone);
    if (n < 6)
        return false;
    std::string f = fraction;
    // The fraction is right-padded to nine digits, so ".5" becomes 500000000.
    f.resize(9, '0');
    t.fraction = static_cast<ub4>(std::strtoul(f.c_str(), nullptr, 10));
    // A zone such as "-05:30" gives tzHour -5 and tzMinute -30. Without a zone, the tz fields keep
    // whatever the value already held.
    if (zone[0]) {
        int hh = 0, mm = 0;
        std::sscanf(zone + 1, "%d:%d", &hh, &mm);
        t.tzHour = zone[0] == '-' ? -hh : hh;
        t.tzMinute = zone[0] == '-' ? -mm : mm;
    }
    return true;
}

std::string HexDecode(const std::string& hex)
{
    std::string out;
    // An odd trailing hex digit is dropped.
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out += static_cast<char>(std::strtol(hex.substr(i, 2).c_str(), nullptr, 16));
    return out;
}

std::string HexEncode(const std::string& bytes)
{
    static const char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) {
        out += kDigits[c >> 4];
        out += kDigits[c & 15];
    }
    return out;
}

size_t Utf8Length(const std::string& s)
{
    size_t n = 0;
    // Counts every byte that is not a UTF-8 continuation byte, that is, one per character.
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80)
            ++n;
    return n;
}

// Returns the byte index where the character numbered `chars` (0-based) starts, or the string's
// size when there are fewer characters.
size_t Utf8Offset(const std::string& s, size_t chars)
{
    size_t seen = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (seen == chars)
                return i;
            ++seen;
        }
    }
    return s.size();
}

}  // namespace stub
